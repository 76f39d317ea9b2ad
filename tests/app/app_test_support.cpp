/*
 * Fakes and drivers for the window tests. The fixture installs a scripted engine and a file
 * chooser, then shows one main window; a test triggers a menu entry, and the engine records its
 * input and answers with a scripted or default diagram. Actions that may open a modal box run
 * inside closing_boxes, since the box would otherwise block the test. Drawing is checked by
 * counting pixels of a grabbed picture.
 */
#include "app_test_support.h"

#include <QMouseEvent>

#include "Envelope_engine_kinds.h"

namespace app_test {

std::unique_ptr<Stub_diagram> projected_triangles(const std::list<Colored_triangle>& s) {
  auto d = std::make_unique<Stub_diagram>();
  if (s.empty()) return d;
  // The frame alone counts 4, 8 and 2; each triangle adds 3 vertices, 6 halfedges and 1 face, so
  // two triangles give 10, 20 and 4. Corners or edges that triangles share are counted once per
  // triangle.
  d->v = 4 + 3 * s.size();
  d->h = 8 + 6 * s.size();
  d->f = 2 + s.size();
  for (const auto& [t, c] : s) {
    Stub_face face{c, {{}}, {}};
    for (int i = 0; i < 3; ++i) {
      const double x = VESK::to_double(t.vertex(i).x()), y = VESK::to_double(t.vertex(i).y());
      d->points.emplace_back(x, y);
      face.outer[0].emplace_back(x, y);
      const int j = (i + 1) % 3;
      d->segments.emplace_back(
          VESK::Point_2<K>(t.vertex(i).x(), t.vertex(i).y()),
          VESK::Point_2<K>(t.vertex(j).x(), t.vertex(j).y()));
    }
    d->faces.push_back(face);
  }
  return d;
}

// The outer boundary stays empty because for_each_face fills in the window polygon at drawing
// time. The counts keep their frame-only defaults.
std::unique_ptr<Stub_diagram> whole_plane(const VESK::Color& c) {
  auto d = std::make_unique<Stub_diagram>();
  Stub_face face{c, {}, {}, true};
  d->faces.push_back(face);
  return d;
}

std::unique_ptr<Surface_diagram> Stub_engine::triangles_envelope(
    const std::list<Colored_triangle>& s) const {
  auto* self = const_cast<Stub_engine*>(this);
  // Recorded before the script runs, so a script that throws still leaves its input and the raised
  // count behind.
  self->last_triangles = s;
  ++self->computations;
  if (on_triangles) return on_triangles(s);
  return projected_triangles(s);
}

// The real envelope of the spheres unless scripted: their diagrams are
// cheap, and the drawing of arcs is what the window tests look at.
std::unique_ptr<Surface_diagram> Stub_engine::spheres_envelope(
    const std::list<Colored_sphere>& s) const {
  auto* self = const_cast<Stub_engine*>(this);
  self->last_spheres = s;
  ++self->computations;
  if (on_spheres) return on_spheres(s);
  return spheres_lower_envelope(s);
}

std::unique_ptr<Surface_diagram> Stub_engine::planes_envelope(
    const std::list<Colored_plane>& s) const {
  auto* self = const_cast<Stub_engine*>(this);
  self->last_planes = s;
  ++self->computations;
  if (on_planes) return on_planes(s);
  // An empty list has no front() to take a colour from.
  if (s.empty()) return std::make_unique<Stub_diagram>();
  return whole_plane(s.front().second);
}

// The timer fires inside the event loop that a modal box runs, which lets the blocked action go
// on. An action that never runs an event loop yields an empty list.
std::vector<Box> closing_boxes(const std::function<void()>& action) {
  std::vector<Box> boxes;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&boxes] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    Box b{w->windowTitle(), {}, w->objectName()};
    if (auto* m = qobject_cast<QMessageBox*>(w)) b.text = m->text();
    boxes.push_back(b);
    // done(0) ends a dialog as rejected, so a file dialog reports a cancel.
    if (auto* d = qobject_cast<QDialog*>(w))
      d->done(0);
    else
      w->close();
  });
  timer.start();
  action();
  timer.stop();
  return boxes;
}

// RGB32 pixels read back with full alpha, as QColor::rgb() gives it, so count_color can compare
// whole values.
QImage picture(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

int count_color(const QImage& img, QColor c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) == c.rgb()) ++n;
  return n;
}

QColor qcolor(const VESK::Color& c) { return QColor(c.red(), c.green(), c.blue()); }

// sendEvent returns only after the handlers have run, including any modal box they open.
void left_press(QWidget* w, QPoint p, Qt::MouseButton b) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), w->mapToGlobal(QPointF(p)), b, b,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), w->mapToGlobal(QPointF(p)), b,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Texts are compared with their ampersands, as in "&File"; the first match wins, and null means
// none.
QAction* menu_entry(QMainWindow& w, const QString& menu, const QString& entry) {
  for (QAction* m : w.menuBar()->actions()) {
    if (m->text() != menu || !m->menu()) continue;
    for (QAction* a : m->menu()->actions())
      if (a->text() == entry) return a;
  }
  return nullptr;
}

void App_window_test::SetUp() {
  auto e = std::make_unique<Stub_engine>();
  // Taken before the move; it stays valid only while this engine is installed.
  engine = e.get();
  set_envelope_engine(std::move(e));
  reset_diagrams();
  MyWindow::set_colour_seed(12345u);
  MyWindow::set_default_file_chooser(
      [this](QWidget*, const QString& caption, const QString& start) {
        EXPECT_EQ(caption, QStringLiteral("Choose a file"));
        start_dirs.push_back(start);
        return chosen;
      });
  dir = std::make_unique<QTemporaryDir>();
  // as before main: the first window's buttons start in these
  show_vertices = show_edges = false;
  show_faces = true;
  window = std::make_unique<MyWindow>(600, 400);
  start_main_window(*window);
  // A fatal failure here skips the test body, but TearDown still runs.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void App_window_test::TearDown() {
  MyWindow::set_main_window(nullptr);
  window.reset();
  // The fixture's window is already destroyed, so it is not deleted twice. deleteLater only posts
  // a request, which the next line carries out at once.
  for (QWidget* w : QApplication::topLevelWidgets()) w->deleteLater();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The chooser captures this fixture and must not outlive it.
  MyWindow::set_default_file_chooser(nullptr);
  MyWindow::set_colour_seed(std::nullopt);
}

QString App_window_test::write_file(const std::string& name, const std::string& text) {
  const QString path = dir->filePath(QString::fromStdString(name));
  // The temporary stream closes at the end of the statement, so the file is complete before its
  // path is returned.
  std::ofstream(path.toStdString()) << text;
  return path;
}

std::vector<Box> App_window_test::open_file(const QString& entry, const QString& path) {
  // Set before the trigger, as the chooser reads it during the action; a null path acts as a
  // cancel.
  chosen = path;
  QAction* a = menu_entry(*window, QStringLiteral("&File"), entry);
  EXPECT_NE(a, nullptr) << entry.toStdString();
  if (!a) return {};
  return closing_boxes([a] { a->trigger(); });
}

}  // namespace app_test
