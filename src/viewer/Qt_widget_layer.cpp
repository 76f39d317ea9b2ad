/*
 * Keeps a layer's active flag. Binding, check-box states and direct calls all go through
 * activate() and deactivate(), which ignore a request for the state already held, so the hook and
 * then the signal run once per change.
 */
#include "Qt_widget_layer.h"

#include "Qt_widget.h"

namespace VESK {

Qt_widget_layer::Qt_widget_layer(QObject* parent, const char* name) : QObject(parent) {
  if (name) setObjectName(QString::fromUtf8(name));
}

void Qt_widget_layer::bind_to_widget(Qt_widget* w) {
  // Set first, because activation hooks read widget().
  widget_ = w;
  activate();
}

bool Qt_widget_layer::event(QEvent* e) {
  QObject::event(e);
  return true;
}

void Qt_widget_layer::stateChanged(int state) {
  if (state == 2)
    activate();
  else if (state == 0)
    deactivate();
}

bool Qt_widget_layer::activate() {
  if (active_) return false;
  active_ = true;
  activation_hook();
  emit activated(this);
  return true;
}

bool Qt_widget_layer::deactivate() {
  if (!active_) return false;
  active_ = false;
  deactivation_hook();
  emit deactivated(this);
  return true;
}

}  // namespace VESK
