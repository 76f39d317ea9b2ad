/*
 * Shows a viewer widget, feeds it hand-built input and records what reaches a layer. A test first
 * gets an exposed widget, then sends events through QApplication::sendEvent, which delivers them
 * before it returns, so results can be checked on the next line without running the event loop.
 * Recording_layer appends to a vector that the test owns; layers and signal handlers can share it,
 * which makes their relative order comparable. Drawing is checked separately, on pixels taken from
 * a grabbed image.
 */
#pragma once
// Tools of the viewer tests: shown widgets, synthetic input events, pixels of
// grab(), and a layer that records what it was told.

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Qt_widget.h"
#include "Qt_widget_layer.h"

namespace viewer_test {

// A top-level viewer of the given size, shown and exposed.
inline std::unique_ptr<VESK::Qt_widget> shown_widget(int width, int height) {
  auto w = std::make_unique<VESK::Qt_widget>();
  w->resize(width, height);
  w->show();
  // A timeout gives null and destroys the widget, so callers assert the pointer before using it.
  if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
  return w;
}

inline void mouse(QWidget* w, QEvent::Type type, QPoint p,
                  Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Qt reports the buttons held after the event: a press includes its own button, a release no
  // longer does.
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
  QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, modifiers);
  QApplication::sendEvent(w, &e);
}

inline void press(QWidget* w, QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
  mouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, m);
}
inline void release(QWidget* w, QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
  mouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, m);
}
inline void move(QWidget* w, QPoint p) {
  // Built here because mouse() would pass its default left button, while a Qt move event carries
  // NoButton.
  QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
inline void key(QWidget* w, int k) {
  QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

inline QImage picture(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Counts the pixels of a colour inside a rectangle.
inline int count_color(const QImage& img, QColor c, QRect r) {
  int n = 0;
  // Clipping keeps pixelColor() inside the image; a rectangle wholly outside becomes empty and
  // counts 0.
  r = r.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.pixelColor(x, y).rgb() == c.rgb()) ++n;
  return n;
}

// A layer that logs the calls it gets, as short words, and can draw through a
// function.
class Recording_layer : public VESK::Qt_widget_layer {
 public:
  // The log is not owned and must outlive the layer; with null nothing is recorded.
  explicit Recording_layer(std::string id, std::vector<std::string>* log = nullptr)
      : id_(std::move(id)), log_(log) {}

  std::function<void(VESK::Qt_widget&)> on_draw;
  int activations = 0, deactivations = 0;

  void draw() override {
    note("draw");
    if (on_draw && widget()) on_draw(*widget());
  }
  void mousePressEvent(QMouseEvent*) override { note("press"); }
  void mouseReleaseEvent(QMouseEvent*) override { note("release"); }
  void mouseMoveEvent(QMouseEvent*) override { note("move"); }
  void wheelEvent(QWheelEvent*) override { note("wheel"); }
  void keyPressEvent(QKeyEvent*) override { note("key"); }
  void enterEvent(QEvent*) override { note("enter"); }
  void leaveEvent(QEvent*) override { note("leave"); }
  bool event(QEvent* e) override {
    // The number is the QEvent::Type value, so a mouse press gives "event:2".
    note("event:" + std::to_string(int(e->type())));
    return Qt_widget_layer::event(e);
  }
  void activation_hook() override {
    ++activations;
    // Records the state seen inside the hook, which shows whether the flag changed before or after
    // the call.
    note(is_active() ? "on-hook(active)" : "on-hook(inactive)");
  }
  void deactivation_hook() override {
    ++deactivations;
    note(is_active() ? "off-hook(active)" : "off-hook(inactive)");
  }

 private:
  void note(const std::string& what) {
    if (log_) log_->push_back(id_ + "." + what);
  }
  std::string id_;
  std::vector<std::string>* log_;
};

}  // namespace viewer_test
