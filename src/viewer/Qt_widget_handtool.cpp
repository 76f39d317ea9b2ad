/*
 * Pans the view by dragging with the left button. A press fixes the anchor pixel, each move
 * replaces the line and offset text drawn from it, and the release shifts the window by the
 * dragged distance. Moves paint in XOR mode and remember what they drew last in order to erase it.
 * A timer keeps the cursor in step with dragging_.
 */
#include "Qt_widget_handtool.h"

#include <QPixmap>
#include <QTimerEvent>

#include "Qt_widget.h"
#include "Qt_widget_tool_input.h"
#include "icons/hand_closed_32.xpm"
#include "icons/hand_open_32.xpm"

namespace VESK {

Qt_widget_handtool::Qt_widget_handtool(QObject* parent, const char* name)
    : Qt_widget_layer(parent, name),
      open_hand_(QPixmap(hand_open_32_xpm), 16, 16),
      closed_hand_(QPixmap(hand_closed_32_xpm), 16, 16) {}

void Qt_widget_handtool::activation_hook() {
  Qt_widget* w = widget();
  if (!w) return;
  old_cursor_ = w->cursor();
  w->setCursor(open_hand_);
  first_draw_ = true;
  timer_id_ = startTimer(100);
}

void Qt_widget_handtool::deactivation_hook() {
  if (timer_id_ != 0) killTimer(timer_id_);
  timer_id_ = 0;
  if (Qt_widget* w = widget()) w->setCursor(old_cursor_);
}

void Qt_widget_handtool::timerEvent(QTimerEvent*) {
  if (Qt_widget* w = widget()) w->setCursor(dragging_ ? closed_hand_ : open_hand_);
}

// Makes the next move skip its erasing pass, which on a repainted picture would add the old line
// instead of removing it.
void Qt_widget_handtool::draw() { first_draw_ = true; }

void Qt_widget_handtool::mousePressEvent(QMouseEvent* e) {
  if (!is_plain_left_button(e) || !widget()) return;
  widget()->setCursor(closed_hand_);
  // A further press during a drag keeps the first anchor.
  if (dragging_) return;
  const QPoint p = e->position().toPoint();
  first_x_ = p.x();
  first_y_ = p.y();
  dragging_ = true;
}

// The pointer's offset from the press point in world units, under the labels
// dx and dy; the first 49 characters are what both numbers need at width 20.
QString Qt_widget_handtool::offset_text(int x, int y) const {
  const Qt_widget& w = *widget();
  const double dx = w.to_world_x(x) - w.to_world_x(first_x_);
  const double dy = w.to_world_y(y) - w.to_world_y(first_y_);
  // The labels and numbers take 4 + 20 + 5 + 20 = 49 characters; a wider number pushes the end of
  // the text off.
  return (QString::asprintf(" dx=%20.6f", dx) + QString::asprintf(", dy=%20.6f", dy)).left(49);
}

void Qt_widget_handtool::mouseMoveEvent(QMouseEvent* e) {
  Qt_widget* w = widget();
  if (!dragging_ || !w) return;
  const QPoint p = e->position().toPoint();
  const QColor gray(100, 100, 100), green(0, 255, 0);
  QPainter& painter = w->current_painter();
  const QPainter::CompositionMode old_mode = painter.compositionMode();
  // Painting the same line and text again in XOR brings back the pixels below, so both passes must
  // use the same colours and positions.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  w->lock();
  w->set_pen_color(gray);
  if (!first_draw_) {
    painter.drawLine(first_x_, first_y_, x2_, y2_);
    w->set_pen_color(green);
    painter.drawText(x2_, y2_, last_text_);
    w->set_pen_color(gray);
  }
  const QString text = offset_text(p.x(), p.y());
  painter.drawLine(first_x_, first_y_, p.x(), p.y());
  w->set_pen_color(green);
  painter.drawText(p.x(), p.y(), text);
  w->unlock();
  // Other drawing code shares this painter and must not inherit XOR.
  painter.setCompositionMode(old_mode);
  last_text_ = text;
  x2_ = p.x();
  y2_ = p.y();
  first_draw_ = false;
}

void Qt_widget_handtool::mouseReleaseEvent(QMouseEvent* e) {
  // A release without a counted press has no point to pan from.
  Qt_widget* w = widget();
  if (!is_plain_left_button(e) || !dragging_ || !w) return;
  w->setCursor(open_hand_);
  const QPoint p = e->position().toPoint();
  dragging_ = false;
  // Press minus release: grabbing world x 10 and letting go at 15 gives -5.
  w->shift_view(w->to_world_x(first_x_) - w->to_world_x(p.x()),
                w->to_world_y(first_y_) - w->to_world_y(p.y()));
}

}  // namespace VESK
