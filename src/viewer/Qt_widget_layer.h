#pragma once
// A layer plugs drawing and input handling into a Qt_widget. It draws when the
// widget redraws and receives the widget's input events, but only while it is
// active. A layer belongs to whoever created it; the widget only lists it.
//
// Activation protocol: activate() and deactivate() return whether the state
// changed; the flag is changed before the hook runs, so a hook sees the new
// state; neither redraws the widget. Attaching a layer to a widget activates it.
// Derived layers declare no meta-object of their own.

#include <QObject>
#include <QPointer>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace VESK {

class Qt_widget;

class Qt_widget_layer : public QObject {
  Q_OBJECT

 public:
  explicit Qt_widget_layer(QObject* parent = nullptr, const char* name = nullptr);

  bool is_active() const { return active_; }
  // For a standard layer: while it is active, the widget's user layers get no
  // input events.
  bool takes_events() const { return takes_events_; }
  void set_takes_events(bool on) { takes_events_ = on; }
  Qt_widget* widget() const { return widget_; }

  // Remembers the widget and activates the layer when it is inactive.
  void bind_to_widget(Qt_widget* w);

  // The widget hands its input events to these while the layer is active.
  virtual void mousePressEvent(QMouseEvent*) {}
  virtual void mouseReleaseEvent(QMouseEvent*) {}
  virtual void wheelEvent(QWheelEvent*) {}
  virtual void mouseDoubleClickEvent(QMouseEvent*) {}
  virtual void mouseMoveEvent(QMouseEvent*) {}
  virtual void keyPressEvent(QKeyEvent*) {}
  virtual void keyReleaseEvent(QKeyEvent*) {}
  virtual void enterEvent(QEvent*) {}
  virtual void leaveEvent(QEvent*) {}
  virtual void activation_hook() {}
  virtual void deactivation_hook() {}

  // Lets QObject handle e; always reports it handled.
  bool event(QEvent* e) override;

 public slots:
  virtual void draw() {}
  // 2 activates, 0 deactivates, anything else (a tri-state middle) does nothing.
  void stateChanged(int state);
  bool activate();
  bool deactivate();

 signals:
  void activated(Qt_widget_layer* layer);
  void deactivated(Qt_widget_layer* layer);

 private:
  bool takes_events_ = false;
  bool active_ = false;
  QPointer<Qt_widget> widget_;
};

}  // namespace VESK
