#pragma once
// The toolbar every main window gives its viewer: history back and forth, zoom
// in and out, an exclusive group of tool buttons that switch the standard tool
// layers (a second click on the active tool switches it off), and a toggle for
// the mouse-coordinates display.
//
// The tools are standard layers of the widget: while the zoom-rectangle, focus
// or hand tool is active it takes the input events from the user layers. A
// tool is active exactly while its button is on.

#include <QButtonGroup>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include <memory>

class QMainWindow;

namespace VESK {

class Qt_widget;
class Qt_widget_focus;
class Qt_widget_handtool;
class Qt_widget_history;
class Qt_widget_show_mouse_coordinates;
class Qt_widget_zoomrect;

class Qt_widget_standard_toolbar : public QToolBar {
  Q_OBJECT

 public:
  // With a main window the toolbar is one of its toolbars, and the
  // mouse-coordinates tool writes to its status bar.
  Qt_widget_standard_toolbar(Qt_widget* widget, QMainWindow* main_window = nullptr,
                             const char* name = nullptr);
  ~Qt_widget_standard_toolbar() override;

  Qt_widget_history* history() const { return history_; }
  QButtonGroup* button_group() const { return button_group_.get(); }
  Qt_widget_zoomrect* zoomrect() const { return zoomrect_; }
  Qt_widget_focus* focus_tool() const { return focus_; }
  Qt_widget_handtool* handtool() const { return handtool_; }
  Qt_widget_show_mouse_coordinates* mouse_coordinates() const { return mouse_coordinates_; }

 public slots:
  void back();
  void forward();
  void clear_history();

 private slots:
  void zoomin();
  void zoomout();
  void group_clicked(int i);

 private:
  QToolButton* add_button(const char* name, const QString& label, const QIcon& icon);

  QPointer<Qt_widget> widget_;
  QPointer<Qt_widget_history> history_;
  std::unique_ptr<QButtonGroup> button_group_;
  QToolButton* nolayer_button_ = nullptr;
  // Per toolbar: with one value for all toolbars, two windows would disturb
  // each other's second-click rule.
  int last_clicked_ = 0;
  Qt_widget_zoomrect* zoomrect_ = nullptr;
  Qt_widget_focus* focus_ = nullptr;
  Qt_widget_handtool* handtool_ = nullptr;
  Qt_widget_show_mouse_coordinates* mouse_coordinates_ = nullptr;
};

}  // namespace VESK
