// The viewer widget: scales and windows, conversions, zoom and re-centring,
// the lock protocol and the redraw sequence.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>

#include "viewer_test_support.h"

using VESK::Qt_widget;
using viewer_test::shown_widget;

namespace {

// One row: widget size, requested window, expected common scale, expected shown window. For
// 600x400 and [-1, 1]^2 the axes allow 600 / 2 = 300 and 400 / 2 = 200 pixels per unit; the
// smaller one wins, so x shows 600 / 200 = 3 units, from -1.5 to 1.5. Rows are filled by position,
// so the field order matters.
struct Scale_case {
  const char* id;
  int width, height;
  double x_lo, x_hi, y_lo, y_hi;
  double scale;
  double shown_x_lo, shown_x_hi, shown_y_lo, shown_y_hi;
};

// The requested window is shown whole, widened along one axis; below one
// pixel per unit the half extents are whole units.
const Scale_case scale_cases[] = {
    {"600x400 unit square", 600, 400, -1, 1, -1, 1, 200, -1.5, 1.5, -1, 1},
    {"100x100 [0,1000]^2", 100, 100, 0, 1000, 0, 1000, 0.1, 0, 1000, 0, 1000},
    {"101x100 [0,1000]^2", 101, 100, 0, 1000, 0, 1000, 0.1, -5, 1005, 0, 1000},
    {"400x600 tall", 400, 600, -1, 1, -1, 1, 200, -1, 1, -1.5, 1.5},
    {"300x300 fractional", 300, 300, 0, 1000, 0, 1000, 0.3, 0, 1000, 0, 1000},
    // hx = trunc(103 / 0.1) / 2 = 1030 / 2 = 515 (integer division)
    {"103x100 odd", 103, 100, 0, 1000, 0, 1000, 0.1, -15, 1015, 0, 1000},
};

class Scales : public ::testing::TestWithParam<Scale_case> {};

TEST_P(Scales, RequestedWindowIsWidenedToTheAspectRatio) {
  const Scale_case& c = GetParam();
  auto w = shown_widget(c.width, c.height);
  ASSERT_TRUE(w);
  w->set_view_window(c.x_lo, c.x_hi, c.y_lo, c.y_hi);
  EXPECT_DOUBLE_EQ(w->x_scale(), c.scale);
  EXPECT_DOUBLE_EQ(w->y_scale(), c.scale);
  // The window grows evenly about its centre: at 101x100 and scale 0.1 the x half extent is 1010 /
  // 2 = 505, giving 500 - 505 = -5 and 500 + 505 = 1005.
  EXPECT_DOUBLE_EQ(w->x_min(), c.shown_x_lo);
  EXPECT_DOUBLE_EQ(w->x_max(), c.shown_x_hi);
  EXPECT_DOUBLE_EQ(w->y_min(), c.shown_y_lo);
  EXPECT_DOUBLE_EQ(w->y_max(), c.shown_y_hi);
}

INSTANTIATE_TEST_SUITE_P(Table, Scales, ::testing::ValuesIn(scale_cases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique: "100x100 [0,1000]^2" becomes
                           // "100x100__0_1000__2". A new row needs an id that is still distinct
                           // after this replacement.
                           std::string s = info.param.id;
                           for (char& ch : s)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return s;
                         });

TEST(Widget, NewWidgetShowsTheUnitSquareWidenedOnFirstShow) {
  Qt_widget w;
  w.resize(600, 400);
  EXPECT_EQ(w.windowTitle(), "VESK::Qt_widget");
  // hidden: the scales are stale, the window is the requested one
  EXPECT_DOUBLE_EQ(w.x_min(), -1);
  w.show();
  // The widened window is checked only after exposure, because the scales are first computed when
  // the widget is shown.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_DOUBLE_EQ(w.x_scale(), 200);
  EXPECT_DOUBLE_EQ(w.x_min(), -1.5);
  EXPECT_DOUBLE_EQ(w.x_max(), 1.5);
  EXPECT_EQ(w.sizeHint(), QSize(600, 400));
}

TEST(Widget, ConversionsTruncateTowardsZero) {
  auto w = shown_widget(300, 300);
  ASSERT_TRUE(w);
  w->set_view_window(0, 1000, 0, 1000);
  ASSERT_DOUBLE_EQ(w->x_scale(), 0.3);
  EXPECT_DOUBLE_EQ(w->to_world_x(7), 23);  // 23.33 truncated below one pixel per unit
  double out = 0;
  w->to_world_y(7, out);
  // Pixel y runs downwards, so the truncated distance 23 is taken off the top edge, 1000.
  EXPECT_DOUBLE_EQ(out, 1000 - 23);
  EXPECT_EQ(w->to_pixel_x(500), 150);
  // The upper edge of the window maps to pixel row 0.
  EXPECT_EQ(w->to_pixel_y(1000), 0);

  auto v = shown_widget(200, 200);
  ASSERT_TRUE(v);
  v->set_view_window(0, 100, 0, 100);
  ASSERT_DOUBLE_EQ(v->x_scale(), 2);
  // At 2 pixels per unit nothing is truncated: 7 / 2 = 3.5.
  EXPECT_DOUBLE_EQ(v->to_world_x(7), 3.5);
  EXPECT_EQ(v->to_pixel_x(3.99), 7);     // 7.98 truncated
  EXPECT_EQ(v->to_pixel_x(-0.4), 0);     // -0.8 truncated towards zero
  // (100 - 99.6) * 2 = 0.8, which truncates to 0.
  EXPECT_EQ(v->to_pixel_y(99.6), 0);
}

TEST(Widget, FarCoordinatesAreClampedNotOverflowed) {
  auto w = shown_widget(200, 200);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->to_pixel_x(1e300), Qt_widget::pixel_limit);
  EXPECT_EQ(w->to_pixel_x(-1e300), -Qt_widget::pixel_limit);
  // The sign flips against x: a world point far below the window has a large positive pixel row.
  EXPECT_EQ(w->to_pixel_y(-1e300), Qt_widget::pixel_limit);
  // Converting NaN to int is undefined in C++, so it needs a fixed result too; here that is the
  // negative limit.
  EXPECT_EQ(w->to_pixel_x(std::nan("")), -Qt_widget::pixel_limit);
}

TEST(Widget, ZoomInThenOutRestoresScalesAndWindow) {
  auto w = shown_widget(600, 400);
  ASSERT_TRUE(w);
  w->set_view_window(-1, 1, -1, 1);
  // Attached after set_view_window, so only the zooms below are counted.
  QSignalSpy ranges(w.get(), &Qt_widget::rangesChanged);
  w->zoom_view(2);
  EXPECT_DOUBLE_EQ(w->x_scale(), 400);
  // Half of 600 / 400 = 1.5 units is 0.75 on each side of the unchanged centre 0.
  EXPECT_DOUBLE_EQ(w->x_min(), -0.75);
  EXPECT_DOUBLE_EQ(w->y_max(), 0.5);
  w->zoom_view(2);
  w->zoom_view(0.5);
  w->zoom_view(0.5);
  // The scale went 200, 400, 800, 400, 200. Factors that are powers of two keep the arithmetic
  // exact, so the old window returns without drift.
  EXPECT_DOUBLE_EQ(w->x_scale(), 200);
  EXPECT_DOUBLE_EQ(w->x_min(), -1.5);
  EXPECT_DOUBLE_EQ(w->x_max(), 1.5);
  EXPECT_DOUBLE_EQ(w->y_min(), -1);
  EXPECT_DOUBLE_EQ(w->y_max(), 1);
  EXPECT_EQ(ranges.count(), 4);
  // ratios that would break the scales are refused
  w->zoom_view(0);
  w->zoom_view(-2);
  w->zoom_view(std::numeric_limits<double>::infinity());
  EXPECT_DOUBLE_EQ(w->x_scale(), 200);
  // A refused ratio emits nothing either.
  EXPECT_EQ(ranges.count(), 4);
}

TEST(Widget, ResizeAfterZoomOrShiftKeepsTheNewWindow) {
  auto w = shown_widget(400, 400);
  ASSERT_TRUE(w);
  w->set_view_window(-1, 1, -1, 1);
  w->zoom_view(2);  // [-0.5, 0.5]^2
  w->shift_view(1, 0);
  QSignalSpy ranges(w.get(), &Qt_widget::rangesChanged);
  w->resize(400, 200);
  // Runs the event loop briefly so that the resize is handled before the checks.
  QTest::qWait(10);
  // the requested window [0.5, 1.5] x [-0.5, 0.5] widened to 2:1
  EXPECT_DOUBLE_EQ(w->x_scale(), 200);
  EXPECT_DOUBLE_EQ(w->x_min(), 0);
  EXPECT_DOUBLE_EQ(w->x_max(), 2);
  EXPECT_DOUBLE_EQ(w->y_min(), -0.5);
  EXPECT_EQ(ranges.count(), 0);  // a resize announces nothing
}

TEST(Widget, CentreViewOnKeepsScalesAndIsIgnoredWhileStale) {
  auto w = shown_widget(200, 100);
  ASSERT_TRUE(w);
  // A 2:1 window in a 2:1 widget fits exactly at scale 100, so later half extents are 1 and 0.5.
  w->set_view_window(0, 2, 0, 1);
  w->center_view_on(10, 20);
  EXPECT_DOUBLE_EQ(w->x_scale(), 100);
  EXPECT_DOUBLE_EQ(w->x_min(), 9);
  EXPECT_DOUBLE_EQ(w->x_max(), 11);
  EXPECT_DOUBLE_EQ(w->y_min(), 19.5);

  Qt_widget hidden;
  hidden.resize(200, 100);
  QSignalSpy ranges(&hidden, &Qt_widget::rangesChanged);
  hidden.center_view_on(10, 20);
  // The widget was never shown, so the call leaves the initial window in place and announces
  // nothing.
  EXPECT_DOUBLE_EQ(hidden.x_min(), -1);
  EXPECT_EQ(ranges.count(), 0);
}

TEST(Widget, DegenerateWindowsAreIgnored) {
  auto w = shown_widget(200, 200);
  ASSERT_TRUE(w);
  w->set_view_window(0, 4, 0, 4);
  // Starts after the valid window was set, so a count of 0 means that every call below was
  // dropped.
  QSignalSpy ranges(w.get(), &Qt_widget::rangesChanged);
  w->set_view_window(1, 1, 2, 2);                       // no extent at all
  w->set_view_window(3, 1, 0, 4);                       // negative extent
  w->set_view_window(0, std::nan(""), 0, 1);            // not finite
  w->set_view_window(0, 1, 5, 5, true);                 // fixed ranges need both extents
  w->shift_view(std::nan(""), 1);
  w->center_view_on(0, std::numeric_limits<double>::infinity());
  EXPECT_EQ(ranges.count(), 0);
  EXPECT_DOUBLE_EQ(w->x_max(), 4);
  // one zero extent is widened by the other
  w->set_view_window(0, 0, 0, 2);
  // Only y limits the scale, 200 / 2 = 100; x then gets 200 / 100 = 2 units about 0.
  EXPECT_DOUBLE_EQ(w->x_scale(), 100);
  EXPECT_DOUBLE_EQ(w->x_min(), -1);
  EXPECT_DOUBLE_EQ(w->x_max(), 1);
}

TEST(Widget, FixedRangesShowTheWindowExactly) {
  auto w = shown_widget(200, 100);
  ASSERT_TRUE(w);
  w->set_view_window(0, 10, 0, 10, true);
  // Each axis has its own scale, 200 / 10 and 100 / 10, and neither is widened.
  EXPECT_DOUBLE_EQ(w->x_scale(), 20);
  EXPECT_DOUBLE_EQ(w->y_scale(), 10);
  EXPECT_DOUBLE_EQ(w->x_max(), 10);
  EXPECT_DOUBLE_EQ(w->y_max(), 10);
}

// A widget without area gives no scale: it waits like a hidden one.
TEST(Widget, ZeroSizeWidgetWaitsForAnArea) {
  QWidget parent;
  parent.resize(200, 200);
  // The parent deletes this child, so the test must not.
  auto* w = new Qt_widget(&parent);
  w->setGeometry(0, 0, 0, 50);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  ASSERT_TRUE(w->isVisible());
  int redraws = 0;
  QObject::connect(w, &Qt_widget::redraw_on_back, [&] { ++redraws; });
  w->set_view_window(-1, 1, -1, 1);
  // The window is stored but no redraw happens, since a width of 0 would give a scale of 0.
  EXPECT_EQ(redraws, 0);
  EXPECT_TRUE(std::isfinite(w->x_min()));
  EXPECT_DOUBLE_EQ(w->x_min(), -1);
  w->resize(100, 50);
  QTest::qWait(10);
  // min(100 / 2, 50 / 2) = 25, so x shows 100 / 25 = 4 units. The stored window takes effect with
  // this resize, in a single redraw.
  EXPECT_DOUBLE_EQ(w->x_scale(), 25);
  EXPECT_DOUBLE_EQ(w->x_min(), -2);
  EXPECT_EQ(redraws, 1);
}

TEST(Widget, RedrawEmitsItsSignalsAroundTheLayersInOrder) {
  auto w = shown_widget(100, 100);
  ASSERT_TRUE(w);
  // Declared before the layers, so it outlives the pointers they hold to it.
  std::vector<std::string> log;
  viewer_test::Recording_layer user("user", &log), standard("std", &log), off("off", &log);
  w->add_layer(&user);
  w->add_layer(&off);
  // Stays attached but inactive, so "off.draw" must be missing from the expected sequence.
  off.deactivate();
  w->add_standard_layer(&standard);
  QObject::connect(w.get(), &Qt_widget::redraw_on_back, [&] { log.push_back("back"); });
  QObject::connect(w.get(), &Qt_widget::custom_redraw, [&] { log.push_back("custom"); });
  QObject::connect(w.get(), &Qt_widget::redraw_on_front, [&] { log.push_back("front"); });
  QObject::connect(w.get(), &Qt_widget::s_paintEvent, [&] { log.push_back("paint"); });
  // Drops whatever the set-up above logged, leaving just the one redraw.
  log.clear();
  w->redraw();
  const std::vector<std::string> expected = {"back", "user.draw", "std.draw", "custom", "front",
                                             "paint"};
  EXPECT_EQ(log, expected);
}

// Nested locks with many drawing calls reach the screen once.
TEST(Widget, NestedLocksGiveOneRepaint) {
  auto w = shown_widget(200, 200);
  ASSERT_TRUE(w);
  // Lets paint events still pending from the show pass before counting starts.
  QTest::qWait(10);
  int paints = 0;
  QObject::connect(w.get(), &Qt_widget::s_paintEvent, [&] { ++paints; });
  w->lock();
  w->lock();
  for (int i = 0; i < 100; ++i) w->draw_segment(-0.9, -0.9 + i * 0.018, 0.9, 0.9 - i * 0.018);
  w->unlock();
  // The count fell from 2 to 1, so the drawing is still held back.
  EXPECT_EQ(paints, 0);
  w->unlock();
  // The outermost unlock paints before it returns; no event loop runs in between.
  EXPECT_EQ(paints, 1);
  // unlocked, each drawing call repaints; an unlock at 0 stays at 0 and repaints
  w->draw_segment(-0.5, 0, 0.5, 0);
  EXPECT_EQ(paints, 2);
  w->unlock();
  EXPECT_EQ(paints, 3);
  // Had the extra unlock upset the count, this call would not repaint at once.
  w->draw_segment(-0.5, 0, 0.5, 0);
  EXPECT_EQ(paints, 4);
}

TEST(Widget, PenFillAndBackground) {
  auto w = shown_widget(50, 50);
  ASSERT_TRUE(w);
  // The reference is kept across the calls below, which change the state of this same painter.
  QPainter& p = w->current_painter();
  EXPECT_EQ(p.pen().width(), 2);
  EXPECT_EQ(p.pen().color(), QColor(Qt::black));
  w->set_pen_color(QColor(1, 2, 3));
  EXPECT_EQ(p.pen().color(), QColor(1, 2, 3));
  EXPECT_EQ(p.pen().width(), 2);
  p.setBrush(QColor(9, 9, 9));
  w->set_fill_enabled(false);
  EXPECT_EQ(p.brush().style(), Qt::NoBrush);
  w->set_fill_enabled(true);
  // Switching the fill off replaced the brush by NoBrush, and switching it on brings back the
  // earlier colour.
  EXPECT_EQ(p.brush().color(), QColor(9, 9, 9));

  w->setBackgroundColor(QColor(10, 20, 30));
  const QImage img = viewer_test::picture(*w);
  EXPECT_EQ(img.pixelColor(25, 25), QColor(10, 20, 30));
  // a repaint keeps the pen but not the raster operation
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  w->repaint();
  EXPECT_EQ(p.compositionMode(), QPainter::CompositionMode_SourceOver);
  EXPECT_EQ(p.pen().color(), QColor(1, 2, 3));
}

TEST(Widget, ColoursFromTheKernelsColor) {
  auto w = shown_widget(40, 40);
  ASSERT_TRUE(w);
  *w << VESK::Color(10, 20, 30, 7);
  EXPECT_EQ(w->current_painter().pen().color(), QColor(10, 20, 30));  // alpha ignored
  EXPECT_EQ(w->current_painter().pen().width(), 2);
  *w << VESK::Background_color(VESK::BLUE) << VESK::RED;
  // The wrapper type sends blue to the background, while the plain colour after it sets the pen.
  EXPECT_EQ(w->backgroundColor(), QColor(0, 0, 255));
  EXPECT_EQ(w->current_painter().pen().color(), QColor(255, 0, 0));
  EXPECT_EQ(viewer_test::picture(*w).pixelColor(20, 20), QColor(0, 0, 255));
}

TEST(Widget, MetaObjectNames) {
  Qt_widget w;
  viewer_test::Recording_layer l("l");
  EXPECT_STREQ(w.metaObject()->className(), "VESK::Qt_widget");
  // Recording_layer has no Q_OBJECT macro, so its meta object is that of the base class.
  EXPECT_STREQ(l.metaObject()->className(), "VESK::Qt_widget_layer");
}

TEST(Widget, BackAndForthOnlyAnnounce) {
  Qt_widget w;
  QSignalSpy back(&w, &Qt_widget::internal_back), forth(&w, &Qt_widget::internal_forth);
  // Both calls return true and emit one signal each, even on a widget that was never shown.
  EXPECT_TRUE(w.back());
  EXPECT_TRUE(w.forth());
  EXPECT_EQ(back.count(), 1);
  EXPECT_EQ(forth.count(), 1);
}

}  // namespace
