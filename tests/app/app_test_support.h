#pragma once
// Tools of the program's tests: a diagram and an envelope engine that the
// tests script, a fixture with one shown main window, modal boxes recorded and
// closed while an action runs, files written on the fly, and pixels.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <VESK/Kernel.h>

#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Diagram_polygons.h"
#include "MyWindow.h"
#include "Qt_widget.h"
#include "Qt_widget_kernel.h"
#include "Shared_state.h"
#include "Start_up.h"
#include "Surface_diagram.h"

namespace app_test {

using K = VESK::Kernel;

// A diagram given by its counts and what it draws; a face marked whole_plane
// is the window polygon, as a planes diagram without edges gives it.
struct Stub_face {
  VESK::Color color;
  std::vector<Polygon> outer;
  std::vector<Polygon> holes;
  bool whole_plane = false;
};

class Stub_diagram : public Surface_diagram {
 public:
  std::size_t v = 4, h = 8, f = 2, inf = 4;
  std::vector<std::pair<double, double>> points;
  std::vector<Stub_face> faces;
  std::vector<VESK::Segment_2<K>> segments;

  std::size_t number_of_vertices() const override { return v; }
  std::size_t number_of_halfedges() const override { return h; }
  std::size_t number_of_faces() const override { return f; }
  std::size_t number_of_vertices_at_infinity() const override { return inf; }
  void clear() override {
    v = 4, h = 8, f = 2, inf = 4;
    points.clear();
    faces.clear();
    segments.clear();
  }
  void for_each_finite_point(const std::function<void(double, double)>& fn) const override {
    for (const auto& [x, y] : points) fn(x, y);
  }
  void for_each_face(const VESK::Qt_widget& w,
                     const std::function<void(const Face_picture&)>& fn) const override {
    for (const Stub_face& s : faces) {
      Face_picture p{s.color, s.outer, s.holes};
      if (s.whole_plane) p.outer = {window_polygon(w)};
      fn(p);
    }
  }
  void draw_edges(VESK::Qt_widget& w) const override {
    for (const auto& s : segments) w << s;
  }
  void draw_vertices(VESK::Qt_widget& w) const override {
    for (const auto& [x, y] : points) w << VESK::Point_2<K>(x, y);
  }
};

// Triangles become their projections, taken as disjoint faces; spheres get
// their real envelope; planes become one face over the whole plane in the
// first plane's colour. Tests that need other diagrams script them.
class Stub_engine : public Envelope_engine {
 public:
  std::function<std::unique_ptr<Surface_diagram>(const std::list<Colored_triangle>&)> on_triangles;
  std::function<std::unique_ptr<Surface_diagram>(const std::list<Colored_sphere>&)> on_spheres;
  std::function<std::unique_ptr<Surface_diagram>(const std::list<Colored_plane>&)> on_planes;
  std::list<Colored_triangle> last_triangles;
  std::list<Colored_sphere> last_spheres;
  std::list<Colored_plane> last_planes;
  int computations = 0;

  std::unique_ptr<Surface_diagram> empty_triangles_diagram() const override {
    return std::make_unique<Stub_diagram>();
  }
  std::unique_ptr<Surface_diagram> empty_spheres_diagram() const override {
    return std::make_unique<Stub_diagram>();
  }
  std::unique_ptr<Surface_diagram> empty_planes_diagram() const override {
    return std::make_unique<Stub_diagram>();
  }
  std::unique_ptr<Surface_diagram> triangles_envelope(
      const std::list<Colored_triangle>& s) const override;
  std::unique_ptr<Surface_diagram> spheres_envelope(const std::list<Colored_sphere>& s) const override;
  std::unique_ptr<Surface_diagram> planes_envelope(const std::list<Colored_plane>& s) const override;
};

std::unique_ptr<Stub_diagram> projected_triangles(const std::list<Colored_triangle>& s);
std::unique_ptr<Stub_diagram> whole_plane(const VESK::Color& c);

// A modal box seen while an action ran.
struct Box {
  QString title;
  QString text;
  QString name;
};

// Runs the action; every modal box that opens meanwhile is recorded and
// closed.
std::vector<Box> closing_boxes(const std::function<void()>& action);

// Pixels of a widget's current picture.
QImage picture(QWidget& w);
int count_color(const QImage& img, QColor c);
QColor qcolor(const VESK::Color& c);

void left_press(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton);

// The action of a menu of the window's menu bar, by menu title and entry text.
QAction* menu_entry(QMainWindow& w, const QString& menu, const QString& entry);

// A started main window (as main starts it) over a Stub_engine, with a file
// chooser that answers `chosen`, empty diagrams and the flags of start-up.
class App_window_test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file in the test's temporary folder and returns its path.
  QString write_file(const std::string& name, const std::string& text);
  // Chooses the path and triggers the menu entry, recording the boxes.
  std::vector<Box> open_file(const QString& entry, const QString& path);
  // Waits until the window's timer has drawn the current state.
  bool drawn(MyWindow& w) {
    return QTest::qWaitFor([&w] { return w.old_state() == current_state; }, 3000);
  }

  Stub_engine* engine = nullptr;
  std::unique_ptr<MyWindow> window;
  QString chosen;
  std::vector<QString> start_dirs;
  std::unique_ptr<QTemporaryDir> dir;
};

}  // namespace app_test
