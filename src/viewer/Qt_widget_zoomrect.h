#pragma once
// The zoom-rectangle tool: a drag with the left button shows a rubber band
// (drawn in exclusive-or, so drawing it again erases it) and the release sets
// the widget's window to the dragged rectangle, widened to the aspect ratio.
// Escape cancels a drag; leaving the widget hides the band but keeps the drag.

#include <QCursor>

#include "Qt_widget_layer.h"

namespace VESK {

class Qt_widget_zoomrect : public Qt_widget_layer {
 public:
  explicit Qt_widget_zoomrect(QObject* parent = nullptr, const char* name = nullptr);

  bool is_dragging() const { return dragging_; }

  void draw() override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void activation_hook() override;
  void deactivation_hook() override;

 private:
  // Draws the band to (x, y) after erasing the one on screen; with erase_only
  // only the band on screen is drawn again, which removes it.
  void draw_band(int x, int y, bool erase_only);

  // Pixel corners; set by the first counted press.
  int first_x_ = 0, first_y_ = 0;
  int x2_ = 0, y2_ = 0;
  bool first_draw_ = true;  // no band on screen
  bool dragging_ = false;
  Qt::FocusPolicy old_policy_ = Qt::NoFocus;
  QCursor old_cursor_;
};

}  // namespace VESK
