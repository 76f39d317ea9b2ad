/*
 * Turns a press, moves and a release into a new view window, with dragging_ telling whether a
 * press is open and first_draw_ whether a band has yet to be drawn. The press fixes one corner,
 * moves go to draw_band(), and the release converts both corners to world coordinates. Activation
 * saves the widget's cursor and focus policy, and deactivation puts them back.
 */
#include "Qt_widget_zoomrect.h"

#include <QKeyEvent>

#include <algorithm>

#include "Qt_widget.h"
#include "Qt_widget_tool_input.h"

namespace VESK {

Qt_widget_zoomrect::Qt_widget_zoomrect(QObject* parent, const char* name)
    : Qt_widget_layer(parent, name) {}

void Qt_widget_zoomrect::activation_hook() {
  Qt_widget* w = widget();
  if (!w) return;
  // strong focus, so that Escape reaches the widget
  old_policy_ = w->focusPolicy();
  w->setFocusPolicy(Qt::StrongFocus);
  old_cursor_ = w->cursor();
  w->setCursor(Qt::CrossCursor);
  first_draw_ = true;
}

void Qt_widget_zoomrect::deactivation_hook() {
  Qt_widget* w = widget();
  if (!w) return;
  w->setCursor(old_cursor_);
  w->setFocusPolicy(old_policy_);
  dragging_ = false;
  w->redraw();
}

// A redraw has wiped the band, so the next move must not erase it again; in exclusive-or that
// would paint a stray rectangle.
void Qt_widget_zoomrect::draw() { first_draw_ = true; }

void Qt_widget_zoomrect::mousePressEvent(QMouseEvent* e) {
  // A press during an open drag, such as after a release that gave no rectangle, keeps the first
  // corner.
  if (!is_plain_left_button(e) || dragging_) return;
  const QPoint p = e->position().toPoint();
  first_x_ = p.x();
  first_y_ = p.y();
  dragging_ = true;
}

void Qt_widget_zoomrect::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  const QPoint p = e->position().toPoint();
  draw_band(p.x(), p.y(), false);
}

void Qt_widget_zoomrect::mouseReleaseEvent(QMouseEvent* e) {
  // A release without a counted press has no corner to zoom from.
  if (!is_plain_left_button(e) || !dragging_ || !widget()) return;
  const QPoint p = e->position().toPoint();
  // a rectangle without width or height: the drag goes on
  if (p.x() == first_x_ || p.y() == first_y_) return;
  Qt_widget& w = *widget();
  // Read before the window changes, because the pixel mapping depends on it. A drag may go in any
  // direction, hence the min and max below.
  const double wx0 = w.to_world_x(first_x_), wy0 = w.to_world_y(first_y_);
  const double wx1 = w.to_world_x(p.x()), wy1 = w.to_world_y(p.y());
  dragging_ = false;
  w.set_view_window(std::min(wx0, wx1), std::max(wx0, wx1), std::min(wy0, wy1),
                    std::max(wy0, wy1), false);
}

void Qt_widget_zoomrect::keyPressEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Escape || !dragging_) return;
  // With erase_only, draw_band() draws without testing first_draw_, so the caller has to.
  if (!first_draw_) draw_band(x2_, y2_, true);
  first_draw_ = true;
  dragging_ = false;
}

void Qt_widget_zoomrect::leaveEvent(QEvent*) {
  if (!dragging_) return;
  if (!first_draw_) draw_band(x2_, y2_, true);
  first_draw_ = true;
}

void Qt_widget_zoomrect::draw_band(int x, int y, bool erase_only) {
  Qt_widget* w = widget();
  if (!w) return;
  auto band = [this](int bx, int by) {
    return QRectF(first_x_, first_y_, bx - first_x_, by - first_y_).normalized();
  };
  w->set_fill_enabled(false);
  QPainter& p = w->current_painter();
  const QPainter::CompositionMode old_mode = p.compositionMode();
  const QColor old_color = p.pen().color();
  // Exclusive-or with this green flips only the green bits: a green value of 40 becomes 215, and
  // drawing again gives 40 back.
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  w->lock();
  w->set_pen_color(QColor(0, 255, 0));
  if (!first_draw_ || erase_only) p.drawRect(band(x2_, y2_));
  if (!erase_only) p.drawRect(band(x, y));
  w->unlock();
  w->set_pen_color(old_color);
  p.setCompositionMode(old_mode);
  if (erase_only) return;
  x2_ = x;
  y2_ = y;
  first_draw_ = false;
}

}  // namespace VESK
