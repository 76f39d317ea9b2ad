/*
 * Recentres the view on a left click and animates the cursor while the tool is active. Activation
 * saves the widget's cursor and starts a timer, each tick shows the next frame, and deactivation
 * stops the timer and puts the saved cursor back.
 */
#include "Qt_widget_focus.h"

#include <QPixmap>

#include "Qt_widget.h"
#include "Qt_widget_tool_input.h"
#include "icons/focus_frame1_32.xpm"
#include "icons/focus_frame2_32.xpm"
#include "icons/focus_frame3_32.xpm"

namespace VESK {

// Each frame's mask is the transparent part of its image.
Qt_widget_focus::Qt_widget_focus(QObject* parent, const char* name)
    : Qt_widget_layer(parent, name),
      frames_{QCursor(QPixmap(focus_frame1_32_xpm), 16, 16),
              QCursor(QPixmap(focus_frame2_32_xpm), 16, 16),
              QCursor(QPixmap(focus_frame3_32_xpm), 16, 16)} {}

void Qt_widget_focus::activation_hook() {
  Qt_widget* w = widget();
  if (!w) return;
  old_cursor_ = w->cursor();
  timer_id_ = startTimer(200);
  state_ = 1;
}

void Qt_widget_focus::deactivation_hook() {
  // A timer left running would replace the restored cursor at its next tick.
  if (timer_id_ != 0) killTimer(timer_id_);
  timer_id_ = 0;
  if (Qt_widget* w = widget()) w->setCursor(old_cursor_);
}

void Qt_widget_focus::timerEvent(QTimerEvent*) {
  Qt_widget* w = widget();
  if (!w || state_ < 1 || state_ > 3) return;
  w->setCursor(frames_[state_ - 1]);
  // Runs 1, 2, 3, 1; the index into frames_ is one less.
  state_ = state_ % 3 + 1;
}

void Qt_widget_focus::mousePressEvent(QMouseEvent* e) {
  Qt_widget* w = widget();
  if (!is_plain_left_button(e) || !w) return;
  const QPoint p = e->position().toPoint();
  w->center_view_on(w->to_world_x(p.x()), w->to_world_y(p.y()));
}

}  // namespace VESK
