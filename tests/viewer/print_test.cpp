// Printing the viewer: the user layers' picture reaches the page as on the
// screen, exclusive-or filling included; the standard layers do not.

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "Qt_widget_kernel.h"
#include "viewer_test_support.h"

using VESK::Qt_widget;
using viewer_test::Recording_layer;
using viewer_test::picture;
using viewer_test::shown_widget;
using Dpoint = VESK::Simple_cartesian<double>::Point_2;

namespace {

// The black background makes the exclusive-or easy to predict: red 200 over 0 gives 200, and a
// second pass over it gives 200 xor 200 = 0, black again.
const QColor face(200, 60, 20), black(0, 0, 0), band(0, 255, 0);

// A square of half side r around the origin, counter-clockwise from its lower left corner.
std::vector<Dpoint> square(double r) {
  return {Dpoint(-r, -r), Dpoint(r, -r), Dpoint(r, r), Dpoint(-r, r)};
}

// A face with a hole drawn in exclusive-or by a user layer, and a
// rubber-band-like rectangle drawn by a standard layer.
//
//   +-----------------+
//   | [band]          |
//   |   +---------+   |
//   |   | +-----+ |   |
//   |   | | hole| |   |
//   |   | +-----+ |   |
//   |   +---------+   |
//   +-----------------+
class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    w = shown_widget(300, 200);
    ASSERT_TRUE(w);
    w->setBackgroundColor(black);
    // 200 pixels for 2 units give 100 pixels per unit, so 300 pixels show 3 units. The square of
    // half side 0.8 then covers x pixels 70 to 230 and y pixels 20 to 180, the hole x 120 to 180
    // and y 70 to 130.
    w->set_view_window(-1, 1, -1, 1);  // [-1.5, 1.5] x [-1, 1]
    user.on_draw = [](Qt_widget& v) {
      QPainter& p = v.current_painter();
      p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p.setBrush(face);
      // The second square lies inside the first, so its area is painted twice and returns to the
      // background colour: that is the hole.
      v << square(0.8) << square(0.3);
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      v.set_pen_color(QColor(0, 0, 255));
      v.draw_segment(-2, -0.9, 2, -0.9);
    };
    // Drawn in pixels rather than world coordinates, covering x 10 to 39 and y 10 to 29.
    standard.on_draw = [](Qt_widget& v) { v.current_painter().fillRect(10, 10, 30, 20, band); };
    w->add_layer(&user);
    w->add_standard_layer(&standard);
    w->redraw();
  }
  // Prints to a PDF file; returns the printer's resolution, 0 when cancelled.
  int print_to(const QString& pdf, bool accept = true) {
    // Filled in by the setup callback, which runs inside print_to_ps().
    int dpi = 0;
    w->set_printer_setup([&](QPrinter& printer, QWidget* parent) {
      EXPECT_EQ(parent, w.get());
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      // Puts the origin at the paper's corner instead of inside the margins, so that page pixel
      // (x, y) can be compared with screen pixel (x, y).
      printer.setFullPage(true);
      dpi = printer.resolution();
      return accept;
    });
    w->print_to_ps();
    return accept ? dpi : 0;
  }

  std::unique_ptr<Qt_widget> w;
  Recording_layer user{"user"}, standard{"standard"};
  QTemporaryDir dir;
};

// Allows each channel to differ by up to 12 levels: 200 against 188 passes, 200 against 187 does
// not.
bool close_to(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 &&
         std::abs(a.blue() - b.blue()) <= 12;
}

TEST_F(Printing, PageShowsTheScreensPictureWithoutTheStandardLayers) {
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "no pdftoppm";
  const QImage screen = picture(*w);
  ASSERT_EQ(screen.pixelColor(150, 40), face);   // the face's ring
  ASSERT_EQ(screen.pixelColor(150, 100), black);  // its hole
  ASSERT_EQ(screen.pixelColor(20, 15), band);     // the standard layer
  const QString pdf = dir.filePath("view.pdf");
  const int dpi = print_to(pdf);
  ASSERT_GT(dpi, 0);
  QProcess render;
  // Rendering at the printer's own resolution makes one printer unit one image pixel, so no
  // rescaling enters the comparison. With -singlefile the output is page.png, without a page
  // number.
  render.start("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf,
                            dir.filePath("page")});
  ASSERT_TRUE(render.waitForFinished(60000));
  ASSERT_EQ(render.exitCode(), 0);
  const QImage page(dir.filePath("page.png"));
  ASSERT_FALSE(page.isNull());
  ASSERT_GE(page.width(), 300);
  ASSERT_GE(page.height(), 200);
  // the user layers' picture, pixel for pixel where it is not an edge
  int compared = 0;
  // The sampled coordinates stay at least two pixels inside the 300 x 200 picture, so the 5 x 5
  // neighbourhood below never leaves the image.
  for (int y = 2; y < 198; y += 3)
    for (int x = 2; x < 298; x += 3) {
      const QColor s = screen.pixelColor(x, y);
      bool edge = false;
      // A pixel counts as an edge when any neighbour within two pixels has another colour;
      // rendering may blend or shift colours there.
      for (int dy = -2; dy <= 2 && !edge; ++dy)
        for (int dx = -2; dx <= 2 && !edge; ++dx)
          edge = screen.pixelColor(x + dx, y + dy) != s;
      // The excluded rectangle is the standard layer's band with a margin of two pixels, as the
      // page must not show it.
      if (edge || QRect(8, 8, 34, 24).contains(x, y)) continue;
      ++compared;
      ASSERT_TRUE(close_to(page.pixelColor(x, y), s))
          << "at (" << x << ", " << y << "): page " << page.pixelColor(x, y).name().toStdString()
          << ", screen " << s.name().toStdString();
    }
  // Keeps the loop from passing by skipping nearly everything: it visits 66 rows of 99 samples,
  // 6534 in all.
  EXPECT_GT(compared, 3000);
  EXPECT_TRUE(close_to(page.pixelColor(150, 100), black));  // the hole, on paper too
  EXPECT_TRUE(close_to(page.pixelColor(20, 15), black));    // no standard layer
  // printing leaves the screen's painter in place
  w->set_pen_color(QColor(255, 255, 255));
  // At 100 pixels per unit y = 0.95 is 0.05 below the top, pixel row 5, where the next check
  // looks.
  w->draw_segment(-1.4, 0.95, 1.4, 0.95);
  EXPECT_EQ(picture(*w).pixelColor(150, 5), QColor(255, 255, 255));
}

// A setup that returns false must stop the printing before a file is written or a redraw signal is
// sent, and must leave the picture unchanged.
TEST_F(Printing, CancelledSetupPrintsNothing) {
  const QImage screen = picture(*w);
  const QString pdf = dir.filePath("none.pdf");
  int redraws = 0;
  QObject::connect(w.get(), &Qt_widget::redraw_on_back, [&] { ++redraws; });
  print_to(pdf, false);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(picture(*w), screen);
}

// The fixture's own layers are attached too but have no log, so only u and s could appear. The
// missing "s.draw" shows that the standard layer was left out.
TEST_F(Printing, PrintingEmitsTheRedrawSignalsAndDrawsOnlyUserLayers) {
  std::vector<std::string> log;
  Recording_layer u("u", &log), s("s", &log);
  w->add_layer(&u);
  w->add_standard_layer(&s);
  QObject::connect(w.get(), &Qt_widget::redraw_on_back, [&] { log.push_back("back"); });
  QObject::connect(w.get(), &Qt_widget::custom_redraw, [&] { log.push_back("custom"); });
  QObject::connect(w.get(), &Qt_widget::redraw_on_front, [&] { log.push_back("front"); });
  log.clear();
  print_to(dir.filePath("signals.pdf"));
  const std::vector<std::string> expected = {"back", "u.draw", "custom", "front"};
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(QFile::exists(dir.filePath("signals.pdf")));
}

}  // namespace
