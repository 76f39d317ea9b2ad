#pragma once
// Which mouse presses and releases the standard tools count.

#include <QMouseEvent>

namespace VESK {

// The left button with none of Shift, Control and Alt held.
inline bool is_plain_left_button(const QMouseEvent* e) {
  return e->button() == Qt::LeftButton &&
         !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace VESK
