#pragma once
// The mouse-coordinates tool: while active, the main window's status bar shows
// the world coordinates of the pointer. It never takes events from the user
// layers.

#include <QMainWindow>
#include <QPointer>

#include "Qt_widget_layer.h"

namespace VESK {

class Qt_widget_show_mouse_coordinates : public Qt_widget_layer {
 public:
  explicit Qt_widget_show_mouse_coordinates(QMainWindow& main_window, QObject* parent = nullptr,
                                            const char* name = nullptr);

  void mouseMoveEvent(QMouseEvent* e) override;
  void deactivation_hook() override;

 private:
  QPointer<QMainWindow> main_window_;
};

}  // namespace VESK
