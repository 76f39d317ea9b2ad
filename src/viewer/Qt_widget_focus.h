#pragma once
// The focus tool: a left click centres the window on the clicked point at the
// current scales. While active its cursor cycles through three frames, one
// every 200 ms.

#include <QCursor>

#include "Qt_widget_layer.h"

namespace VESK {

class Qt_widget_focus : public Qt_widget_layer {
 public:
  explicit Qt_widget_focus(QObject* parent = nullptr, const char* name = nullptr);

  int frame_state() const { return state_; }
  const QCursor& frame(int i) const { return frames_[i]; }

  void mousePressEvent(QMouseEvent* e) override;
  void activation_hook() override;
  void deactivation_hook() override;

 protected:
  void timerEvent(QTimerEvent* e) override;

 private:
  QCursor frames_[3];
  int state_ = 0;  // the frame shown next, 1 to 3; 0 before the first activation
  QCursor old_cursor_;
  int timer_id_ = 0;
};

}  // namespace VESK
