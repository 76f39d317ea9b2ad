/*
 * Turns each mouse move into a status bar message with the pointer's position in world
 * coordinates, and clears the message when the layer is switched off.
 */
#include "Qt_widget_show_mouse_coordinates.h"

#include <QMouseEvent>
#include <QStatusBar>

#include "Qt_widget.h"

namespace VESK {

Qt_widget_show_mouse_coordinates::Qt_widget_show_mouse_coordinates(QMainWindow& main_window,
                                                                   QObject* parent,
                                                                   const char* name)
    : Qt_widget_layer(parent, name), main_window_(&main_window) {}

void Qt_widget_show_mouse_coordinates::mouseMoveEvent(QMouseEvent* e) {
  Qt_widget* w = widget();
  if (!w || !main_window_) return;
  const QPoint p = e->position().toPoint();
  // Each value has up to 15 significant digits, left-aligned and padded to 20 characters: 1.5 gets
  // 17 trailing spaces, which keeps y= at the same character position.
  main_window_->statusBar()->showMessage(QString("x=%1 y=%2")
                                             .arg(w->to_world_x(p.x()), -20, 'g', 15)
                                             .arg(w->to_world_y(p.y()), -20, 'g', 15));
}

void Qt_widget_show_mouse_coordinates::deactivation_hook() {
  if (main_window_) main_window_->statusBar()->clearMessage();
}

}  // namespace VESK
