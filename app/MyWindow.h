#pragma once
// The main window: a viewer of the shown diagram with the File and Help
// menus, the viewer's standard toolbar and a toolbar of three show toggles.
// Every main window redraws its viewer on a 200 ms timer when current_state
// differs from the value it last drew. The first window made with
// set_main_window ends the event loop when it is closed.
//
// A file load reads and computes into a new diagram; only a load that
// succeeds clears the view history, puts the new diagram in place and fits
// the world window to it. A load that fails in any way shows a warning box
// "Open" (and writes the message to the error stream) and leaves every
// diagram, the view and its history as they were; only the remembered path
// changes. While a load reads and computes, the wait cursor shows over the
// whole application and input is dropped; the cursor comes back on every
// path.

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>

#include "Qt_layer_show_diag.h"
#include "Qt_layer_show_statitics.h"

class QTimer;
class QToolBar;
class QToolButton;
class Surface_diagram;

namespace VESK {
class Qt_widget;
class Qt_widget_standard_toolbar;
}  // namespace VESK

class MyWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Asks for a file to open; an empty string means cancelled.
  using File_chooser =
      std::function<QString(QWidget* parent, const QString& caption, const QString& start)>;

  MyWindow(int width, int height);
  ~MyWindow() override;

  VESK::Qt_widget* widget() const { return widget_; }
  VESK::Qt_widget_standard_toolbar* standard_toolbar() const { return stoolbar_; }
  QToolBar* features_toolbar() const { return features_; }
  QToolButton* vertices_button() const { return vertices_button_; }
  QToolButton* edges_button() const { return edges_button_; }
  QToolButton* faces_button() const { return faces_button_; }
  QTimer* timer() const { return timer_; }
  const QString& last_file_name() const { return last_file_name_; }
  int old_state() const { return old_state_; }

  // The window whose closing ends the event loop.
  static void set_main_window(MyWindow* w);
  // For every window made afterwards; the default is Qt's open-file dialog.
  static void set_default_file_chooser(File_chooser chooser);
  // A fixed seed for the colours of every later load; none: the current time.
  static void set_colour_seed(std::optional<std::uint32_t> seed);

  bool read_triangles_file(std::unique_ptr<Surface_diagram>& diagram);
  bool read_spheres_file(std::unique_ptr<Surface_diagram>& diagram);
  bool read_planes_file(std::unique_ptr<Surface_diagram>& diagram);

 public slots:
  void open_triangles_file();
  void open_spheres_file();
  void open_planes_file();
  void new_instance();
  void clear_all_diags();
  void show_v_pressed();
  void show_e_pressed();
  void show_f_pressed();

 private slots:
  void about();
  void aboutQt();
  void howto();
  void new_window();
  void timer_done();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // Reads the file into a new diagram or throws with the message to show.
  using Loader = std::function<std::unique_ptr<Surface_diagram>(std::istream& in)>;
  bool read_surface_file(std::unique_ptr<Surface_diagram>& diagram, const Loader& load);
  void fit_window(const Surface_diagram& diagram);
  void report_open_failure(const QString& text);
  QToolButton* add_show_button(const char* name, const char* const xpm[], bool on,
                               void (MyWindow::*slot)());

  VESK::Qt_widget* widget_ = nullptr;
  VESK::Qt_widget_standard_toolbar* stoolbar_ = nullptr;
  QToolBar* features_ = nullptr;
  QToolButton* vertices_button_ = nullptr;
  QToolButton* edges_button_ = nullptr;
  QToolButton* faces_button_ = nullptr;
  QTimer* timer_ = nullptr;
  Qt_layer_show_diag diagram_layer_;
  Qt_layer_show_statitics statistics_layer_;
  int old_state_ = 0;
  QString last_file_name_;
  File_chooser choose_file_;
};
