/*
 * Keeps a list of view windows and a current position in it. Signals of the widget drive the
 * slots: a range change appends through save(), while back and forth move the position and go
 * through restore_view(), which puts the stored window on the widget without recording it. The
 * slots end by emitting both availability signals, which the toolbar uses to enable its buttons.
 */
#include "Qt_widget_history.h"

#include "Qt_widget.h"

namespace VESK {

Qt_widget_history::Qt_widget_history(Qt_widget* widget, const char* name)
    : QObject(widget), widget_(widget) {
  if (name) setObjectName(QString::fromUtf8(name));
  // Only this connection is kept, so restore_view() can cut it while internal_add_to_history still
  // reaches save().
  save_connection_ = connect(widget, &Qt_widget::rangesChanged, this, &Qt_widget_history::save);
  connect(widget, &Qt_widget::internal_back, this, &Qt_widget_history::backward);
  connect(widget, &Qt_widget::internal_forth, this, &Qt_widget_history::forward);
  connect(widget, &Qt_widget::internal_add_to_history, this, &Qt_widget_history::save);
  connect(widget, &Qt_widget::internal_clear_history, this, &Qt_widget_history::clear);
}

bool Qt_widget_history::backward_available() const {
  return current_ != atoms_.end() && current_ != atoms_.begin();
}

bool Qt_widget_history::forward_available() const {
  return current_ != atoms_.end() && std::next(current_) != atoms_.end();
}

// Each step and change reports the real state afterwards, also when the step
// could not move.
void Qt_widget_history::save() {
  if (!widget_) return;
  // Recording after a step back drops the forward branch: with A, B, C and current at B, saving D
  // leaves A, B, D.
  if (current_ != atoms_.end()) atoms_.erase(std::next(current_), atoms_.end());
  atoms_.push_back(std::make_unique<History_atom>(widget_->x_min(), widget_->x_max(),
                                                  widget_->y_min(), widget_->y_max()));
  current_ = std::prev(atoms_.end());
  emit backwardAvaillable(backward_available());
  emit forwardAvaillable(false);
}

void Qt_widget_history::backward() {
  if (backward_available()) {
    --current_;
    restore_view();
  }
  emit forwardAvaillable(forward_available());
  emit backwardAvaillable(backward_available());
}

void Qt_widget_history::forward() {
  if (forward_available()) {
    ++current_;
    restore_view();
  }
  emit backwardAvaillable(backward_available());
  emit forwardAvaillable(forward_available());
}

void Qt_widget_history::clear() {
  atoms_.clear();
  // Clearing the list has invalidated the iterator; end() marks the empty list, which save() tests
  // before it calls std::next.
  current_ = atoms_.end();
  emit backwardAvaillable(false);
  emit forwardAvaillable(false);
}

// The shown window must not be recorded again: the widget's rangesChanged()
// is cut off from save() while it is set.
void Qt_widget_history::restore_view() {
  if (!widget_) return;
  const History_atom& a = **current_;
  disconnect(save_connection_);
  widget_->set_view_window(a.x_lo, a.x_hi, a.y_lo, a.y_hi, false);
  save_connection_ =
      connect(widget_.data(), &Qt_widget::rangesChanged, this, &Qt_widget_history::save);
  widget_->redraw();
}

}  // namespace VESK
