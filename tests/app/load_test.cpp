// Loading files through the menu: the fitted window, the history, the other
// diagram cleared and the counter advanced on success; on every failure a
// warning box "Open" with the reason (also on the error stream) and nothing
// else changed. The statistics box from presses on the viewer.

#include <QCursor>
#include <QFile>
#include <QMouseEvent>
#include <QToolButton>

#include <VESK/Support/Random.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "Qt_widget_handtool.h"
#include "Qt_widget_history.h"
#include "Qt_widget_standard_toolbar.h"
#include "Qt_layer_show_statitics.h"
#include "app_test_support.h"

namespace app_test {
namespace {

using Load = App_window_test;

const char* const one_triangle = "1\n0 0 0  1 0 0  0 1 1\n";

TEST_F(Load, OneTriangleFitsTheWindowWithATenthMargin) {
  planes_diagram = whole_plane(VESK::GREEN);
  const int before = current_state;
  const QString path = write_file("one.txt", one_triangle);
  EXPECT_TRUE(open_file("&Open Triangles File", path).empty());
  EXPECT_EQ(window->last_file_name(), path);
  ASSERT_EQ(engine->last_triangles.size(), 1u);
  EXPECT_GE(engine->last_triangles.front().second.red(), 128);
  EXPECT_TRUE(planes_diagram->is_empty());
  EXPECT_EQ(current_state, before + 1);
  VESK::Qt_widget& w = *window->widget();
  // [-0.1, 1.1] in y, widened in x about 0.5
  EXPECT_NEAR(w.y_min(), -0.1, 1e-12);
  EXPECT_NEAR(w.y_max(), 1.1, 1e-12);
  EXPECT_LT(w.x_min(), -0.1);
  EXPECT_NEAR(w.x_min() + w.x_max(), 1.0, 1e-12);
  EXPECT_EQ(window->standard_toolbar()->history()->atoms().size(), 1u);
  EXPECT_NE(w.cursor().shape(), Qt::WaitCursor);
  // the next dialog starts at the path chosen last
  open_file("&Open Triangles File", QString());
  EXPECT_EQ(start_dirs.back(), path);
}

// A single finite vertex, or vertices on one vertical or horizontal line,
// give a margin of 10 where the extent is 0.
TEST_F(Load, ZeroExtentsGetAMarginOfTen) {
  struct Case {
    const char* id;
    std::vector<std::pair<double, double>> points;
    double x_lo, x_hi, y_lo, y_hi;  // as requested, before widening
  };
  const Case cases[] = {
      {"one-point", {{2, 3}}, -8, 12, -7, 13},
      {"vertical", {{1, 0}, {1, 5}, {1, 2}}, -9, 11, -0.5, 5.5},
      {"descending", {{4, 4}, {2, 2}, {0, 0}}, -0.4, 4.4, -0.4, 4.4},
  };
  for (const Case& c : cases) {
    engine->on_triangles = [&c](const std::list<Colored_triangle>&) {
      auto d = std::make_unique<Stub_diagram>();
      d->v = 4 + c.points.size();
      d->h = 8 + 2 * c.points.size();
      d->points = c.points;
      return d;
    };
    ASSERT_TRUE(open_file("&Open Triangles File", write_file("t.txt", one_triangle)).empty());
    VESK::Qt_widget& w = *window->widget();
    // the requested window is shown whole and centred
    EXPECT_NEAR((w.x_min() + w.x_max()) / 2, (c.x_lo + c.x_hi) / 2, 1e-9) << c.id;
    EXPECT_NEAR((w.y_min() + w.y_max()) / 2, (c.y_lo + c.y_hi) / 2, 1e-9) << c.id;
    EXPECT_LE(w.x_min(), c.x_lo + 1e-9) << c.id;
    EXPECT_LE(w.y_min(), c.y_lo + 1e-9) << c.id;
    const bool one_side_exact = std::abs(w.x_min() - c.x_lo) < 1e-9 ||
                                std::abs(w.y_min() - c.y_lo) < 1e-9;
    EXPECT_TRUE(one_side_exact) << c.id;
  }
}

TEST_F(Load, PlanesWithoutFiniteVertexKeepTheWindow) {
  ASSERT_TRUE(open_file("&Open Triangles File", write_file("t.txt", one_triangle)).empty());
  VESK::Qt_widget& w = *window->widget();
  const double x_lo = w.x_min(), y_hi = w.y_max();
  ASSERT_TRUE(open_file("&Open Planes File", write_file("p.txt", "1  0 0 1 0")).empty());
  EXPECT_EQ(engine->last_planes.size(), 1u);
  EXPECT_TRUE(triangles_diagram->is_empty());
  EXPECT_DOUBLE_EQ(w.x_min(), x_lo);
  EXPECT_DOUBLE_EQ(w.y_max(), y_hi);
}

TEST_F(Load, NonPositiveCountLoadsAnEmptyDiagram) {
  ASSERT_TRUE(open_file("&Open Triangles File", write_file("t.txt", one_triangle)).empty());
  const int before = current_state;
  EXPECT_TRUE(open_file("&Open Triangles File", write_file("zero.txt", "-2")).empty());
  EXPECT_TRUE(triangles_diagram->is_empty());
  EXPECT_EQ(current_state, before + 1);
}

TEST_F(Load, CancelChangesNothing) {
  const Surface_diagram* shown = triangles_diagram.get();
  const int before = current_state;
  EXPECT_TRUE(open_file("&Open Triangles File", QString()).empty());
  EXPECT_EQ(triangles_diagram.get(), shown);
  EXPECT_EQ(current_state, before);
  EXPECT_TRUE(window->last_file_name().isNull());
  EXPECT_EQ(engine->computations, 0);
}

// Without a chooser of the test's, the window asks through Qt's dialog.
TEST_F(Load, TheDefaultChooserIsQtsOpenFileDialog) {
  MyWindow::set_default_file_chooser(nullptr);
  MyWindow other(600, 400);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  const auto boxes = closing_boxes([&] { menu_entry(other, "&File", "&Open Planes File")->trigger(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Choose a file"));
  EXPECT_EQ(boxes[0].name, QStringLiteral("open file dialog"));
  EXPECT_TRUE(other.last_file_name().isNull());  // closed: cancelled
  EXPECT_EQ(engine->computations, 0);
}

// Every failure: the box, the message on the error stream, and the earlier
// diagram, view, history, counter, cursor and lock as they were.
enum class Path { file, missing, fifo };

struct Failure_case {
  const char* id;
  const char* entry;
  const char* text;  // the file's contents when it is a file
  const char* message;
  Path path = Path::file;
};

// Shown by its id in test listings.
inline void PrintTo(const Failure_case& c, std::ostream* os) { *os << c.id; }

const Failure_case failure_cases[] = {
    {"no-file", "&Open Triangles File", nullptr, "Can't open file", Path::missing},
    // opening a named pipe would wait for a writer for ever
    {"fifo-triangles", "&Open Triangles File", nullptr, "Can't open file", Path::fifo},
    {"fifo-planes", "&Open Planes File", nullptr, "Can't open file", Path::fifo},
    {"fraction-count", "&Open Planes File", "1.5 0 0 1",
     "Can't read file: the surface count is missing or not a number"},
    {"bad-count", "&Open Triangles File", "x 0 0 0",
     "Can't read file: the surface count is missing or not a number"},
    {"empty-file", "&Open Planes File", "",
     "Can't read file: the surface count is missing or not a number"},
    {"truncated", "&Open Triangles File", "2 0 0 0 1 0 0 0 1 1  0 0 0 1 0",
     "Can't read file: surface 2 of 2 is incomplete (the file ends inside it)"},
    {"bad-number", "&Open Triangles File", "1 0 0 0 1 0 0 0 one 1",
     "Can't read file: surface 1 of 1 is not valid (number 8 of 9)"},
    {"zero-denominator", "&Open Planes File", "2  0 0 1 0  1 1 1/0 -1",
     "Can't read file: surface 2 of 2 is not valid (number 3 of 4)"},
    {"null-plane", "&Open Planes File", "3  0 0 1 0  0 0 0 1  1 0 1 0",
     "Can't read file: surface 2 of 3 is not valid (a, b and c are all 0)"},
    {"huge-count", "&Open Triangles File", "2000000000 0 0 0 1 0 0 0 1 1",
     "Can't read file: surface 2 of 2000000000 is missing (the file ends before it)"},
    {"sphere-bad-count", "&Open Spheres File", "two 0 0 0 1",
     "Can't read file: the surface count is missing or not a number"},
    {"sphere-truncated", "&Open Spheres File", "2  0 0 0 1  1 1 1",
     "Can't read file: surface 2 of 2 is incomplete (the file ends inside it)"},
    {"sphere-decimal", "&Open Spheres File", "1  0 0 0 1.5",
     "Can't read file: surface 1 of 1 is not valid (number 4 of 4)"},
    {"sphere-zero-denominator", "&Open Spheres File", "1  0 0/0 0 1",
     "Can't read file: surface 1 of 1 is not valid (number 2 of 4)"},
    {"sphere-no-disc", "&Open Spheres File", "5  0 0 0 1  1 1 1 0  2 2 2 1  3 3 3 1  4 4 4 1",
     "Can't read file: surface 2 of 5 is not valid (the squared radius is not positive)"},
    {"sphere-huge-count", "&Open Spheres File", "4000000000 0 0 0 1",
     "Can't read file: surface 2 of 4000000000 is missing (the file ends before it)"},
    {"engine-throws", "&Open Triangles File", "1 0 0 0 1 0 0 0 1 1",
     "Can't compute the lower envelope: undecidable"},
};

class Failed_load : public App_window_test,
                    public ::testing::WithParamInterface<Failure_case> {};

TEST_P(Failed_load, ShowsTheReasonAndChangesNothing) {
  const Failure_case& c = GetParam();
  ASSERT_TRUE(open_file("&Open Triangles File", write_file("good.txt", one_triangle)).empty());
  ASSERT_TRUE(drawn(*window));
  VESK::Qt_widget& w = *window->widget();
  w.set_view_window(0, 2, 0, 1);
  const Surface_diagram* shown = triangles_diagram.get();
  const Surface_diagram* spheres = spheres_diagram.get();
  const Surface_diagram* planes = planes_diagram.get();
  const double x_lo = w.x_min(), x_hi = w.x_max(), y_lo = w.y_min(), y_hi = w.y_max();
  const std::size_t history = window->standard_toolbar()->history()->atoms().size();
  const int before = current_state;
  const QImage before_picture = picture(w);
  if (std::string(c.id) == "engine-throws")
    engine->on_triangles = [](const std::list<Colored_triangle>&) -> std::unique_ptr<Surface_diagram> {
      throw std::runtime_error("undecidable");
    };

  QString path;
  switch (c.path) {
    case Path::file: path = write_file("bad.txt", c.text); break;
    case Path::missing: path = dir->filePath("missing.txt"); break;
    case Path::fifo:
      path = dir->filePath("pipe");
      ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
      break;
  }
  // Should the load open the pipe, this writer lets it go on, so that the
  // test fails instead of hanging.
  std::atomic<bool> done = false, opened = false;
  std::thread writer([&] {
    if (c.path != Path::fifo) return;
    while (!done) {
      const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        opened = true;
        ::close(fd);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  testing::internal::CaptureStderr();
  const auto boxes = open_file(c.entry, path);
  const std::string err = testing::internal::GetCapturedStderr();
  done = true;
  writer.join();
  EXPECT_FALSE(opened) << c.id << ": the load opened the pipe";

  ASSERT_EQ(boxes.size(), 1u) << c.id;
  EXPECT_EQ(boxes[0].title, QStringLiteral("Open")) << c.id;
  EXPECT_EQ(boxes[0].text.toStdString(), c.message) << c.id;
  EXPECT_NE(err.find(c.message), std::string::npos) << c.id << ": " << err;
  EXPECT_EQ(triangles_diagram.get(), shown) << c.id;
  EXPECT_EQ(spheres_diagram.get(), spheres) << c.id;
  EXPECT_EQ(planes_diagram.get(), planes) << c.id;
  EXPECT_FALSE(triangles_diagram->is_empty()) << c.id;
  EXPECT_EQ(current_state, before) << c.id;
  EXPECT_EQ(w.x_min(), x_lo);
  EXPECT_EQ(w.x_max(), x_hi);
  EXPECT_EQ(w.y_min(), y_lo);
  EXPECT_EQ(w.y_max(), y_hi);
  EXPECT_EQ(window->standard_toolbar()->history()->atoms().size(), history) << c.id;
  EXPECT_EQ(window->last_file_name(), path) << c.id;
  EXPECT_NE(w.cursor().shape(), Qt::WaitCursor) << c.id;
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.id;
  // unlocked: a drawing operation reaches the screen at once
  w.redraw();
  EXPECT_EQ(picture(w), before_picture) << c.id;
  w.set_pen_color(Qt::white);
  w.draw_segment(0.1, 0.5, 1.9, 0.5);
  EXPECT_GT(count_color(picture(w), Qt::white), 20) << c.id;
}

INSTANTIATE_TEST_SUITE_P(Files, Failed_load, ::testing::ValuesIn(failure_cases),
                         [](const auto& info) {
                           std::string id = info.param.id;
                           for (char& ch : id)
                             if (ch == '-') ch = '_';
                           return id;
                         });

// While the envelope is computed the wait cursor shows over the whole
// application; a click that arrives meanwhile is dropped, not answered with a
// box once the load is over; afterwards the cursor is back and a click is
// answered again.
TEST_F(Load, WaitCursorWhileComputingAndInputMeanwhileDropped) {
  VESK::Qt_widget* w = window->widget();
  const QPointF at(20, 20);
  std::optional<Qt::CursorShape> during;
  engine->on_triangles = [&](const std::list<Colored_triangle>& s) -> std::unique_ptr<Surface_diagram> {
    const QCursor* c = QApplication::overrideCursor();
    during = c ? c->shape() : Qt::ArrowCursor;
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, w->mapToGlobal(at),
                                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, at, w->mapToGlobal(at),
                                                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    return projected_triangles(s);
  };
  EXPECT_TRUE(open_file("&Open Triangles File", write_file("t.txt", one_triangle)).empty());
  EXPECT_EQ(during, Qt::WaitCursor);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(closing_boxes([] { QCoreApplication::processEvents(); }).empty());
  EXPECT_EQ(closing_boxes([&] { left_press(w, QPoint(20, 20)); }).size(), 1u);
}

// The whole road with the program's own engine: one triangle read, its
// envelope computed, the window fitted to it, the picture drawn on the next
// tick, and its size on a press.
TEST_F(Load, OneTriangleThroughTheProgramsEngine) {
  set_envelope_engine(make_envelope_engine());
  engine = nullptr;  // the stub is gone
  reset_diagrams();
  ASSERT_TRUE(drawn(*window));
  ASSERT_TRUE(open_file("&Open Triangles File", write_file("one.txt", one_triangle)).empty());
  VESK::Qt_widget& w = *window->widget();
  EXPECT_NEAR(w.y_min(), -0.1, 1e-12);
  EXPECT_NEAR(w.y_max(), 1.1, 1e-12);
  EXPECT_NEAR(w.x_min() + w.x_max(), 1.0, 1e-12);
  ASSERT_TRUE(drawn(*window));
  VESK::Random replay(12345);  // the fixture's colour seed
  const QImage img = picture(w);
  EXPECT_EQ(img.pixelColor(w.to_pixel_x(0.2), w.to_pixel_y(0.2)), qcolor(replay.surface_color()));
  EXPECT_EQ(img.pixelColor(w.to_pixel_x(0.8), w.to_pixel_y(0.8)), QColor(Qt::black));
  const auto boxes = closing_boxes([&] { left_press(&w, QPoint(10, 10)); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("|V|=3 |E|=3 |F|=2"));
}

// The size formulas over the counts the arrangement keeps, fictitious frame
// included.
TEST(Statistics, CountsFiniteVerticesRealEdgesAndFaces) {
  struct Case {
    const char* id;
    std::size_t v, h, f, inf;
    const char* text;
  };
  const Case cases[] = {
      {"frame-only", 4, 8, 2, 4, "|V|=0 |E|=0 |F|=0"},
      // one triangle: 3 vertices, 3 edges, the triangle and the outside
      {"one-triangle", 7, 14, 3, 4, "|V|=3 |E|=3 |F|=2"},
      // two non-parallel planes: one line, 6 vertices at infinity
      //   \ | /       the line splits two frame sides
      {"two-planes", 6, 14, 3, 6, "|V|=0 |E|=1 |F|=2"},
      {"two-triangles", 10, 20, 4, 4, "|V|=6 |E|=6 |F|=3"},
  };
  for (const Case& c : cases) {
    Stub_diagram d;
    d.v = c.v, d.h = c.h, d.f = c.f, d.inf = c.inf;
    EXPECT_EQ(diagram_size_text(d).toStdString(), c.text) << c.id;
  }
}

TEST_F(Load, APressShowsTheShownDiagramsSize) {
  ASSERT_TRUE(open_file("&Open Triangles File", write_file("t.txt", one_triangle)).empty());
  VESK::Qt_widget* w = window->widget();
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
    const auto boxes = closing_boxes([&] { left_press(w, QPoint(20, 20), b); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Diagram size"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("|V|=3 |E|=3 |F|=2"));
  }
  // with the planes diagram shown
  ASSERT_TRUE(open_file("&Open Planes File", write_file("p.txt", "1 0 0 1 0")).empty());
  const auto boxes = closing_boxes([&] { left_press(w, QPoint(20, 20)); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("|V|=0 |E|=0 |F|=0"));
}

TEST_F(Load, APressWithTheHandToolPansAndOpensNoBox) {
  VESK::Qt_widget* w = window->widget();
  auto* hand = window->standard_toolbar()->findChild<QToolButton*>(QStringLiteral("handtool"));
  ASSERT_NE(hand, nullptr);
  QTest::mouseClick(hand, Qt::LeftButton);
  ASSERT_TRUE(w->standard_layer_takes_events());
  const double x_lo = w->x_min();
  const auto boxes = closing_boxes([&] {
    const auto send = [w](QEvent::Type t, QPoint p, Qt::MouseButtons held) {
      QMouseEvent e(t, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, held,
                    Qt::NoModifier);
      QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(150, 100), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(150, 100), Qt::NoButton);
  });
  EXPECT_TRUE(boxes.empty());
  EXPECT_NE(w->x_min(), x_lo);
}

}  // namespace
}  // namespace app_test
