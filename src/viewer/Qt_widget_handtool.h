#pragma once
// The hand tool: a drag with the left button pans the window by the dragged
// distance, shown while dragging as a gray line from the press point with the
// world offsets beside the pointer (both in exclusive-or, erased by drawing
// them again). The cursor is an open hand, closed while dragging.

#include <QCursor>
#include <QString>

#include "Qt_widget_layer.h"

namespace VESK {

class Qt_widget_handtool : public Qt_widget_layer {
 public:
  explicit Qt_widget_handtool(QObject* parent = nullptr, const char* name = nullptr);

  bool is_dragging() const { return dragging_; }
  const QCursor& open_hand() const { return open_hand_; }
  const QCursor& closed_hand() const { return closed_hand_; }

  void draw() override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void activation_hook() override;
  void deactivation_hook() override;

 protected:
  void timerEvent(QTimerEvent* e) override;

 private:
  QString offset_text(int x, int y) const;

  QCursor old_cursor_;
  // Pixel points; set by the first counted press.
  int first_x_ = 0, first_y_ = 0;
  int x2_ = 0, y2_ = 0;
  bool first_draw_ = true;  // no feedback on screen
  bool dragging_ = false;
  QString last_text_;
  QCursor open_hand_, closed_hand_;
  int timer_id_ = 0;
};

}  // namespace VESK
