// Drawing kernel objects and curves: clipping at the window, far coordinates,
// point styles and exclusive-or filling, checked on the pixels of grab().

#include <gtest/gtest.h>

#include <random>

#include "Qt_widget_clip.h"
#include "Qt_widget_curves.h"
#include "Qt_widget_kernel.h"
#include "viewer_test_support.h"

using VESK::Qt_widget;
using viewer_test::count_color;
using viewer_test::picture;
using viewer_test::shown_widget;
using K = VESK::Kernel;
using Point = VESK::Point_2<K>;
using Dpoint = VESK::Simple_cartesian<double>::Point_2;

namespace {

const QColor white(255, 255, 255), black(0, 0, 0), red(255, 0, 0);

// A 200 x 200 viewer of [-1, 1]^2 (100 pixels per unit), white, drawing with
// a cosmetic pen so that single pixels can be checked.
class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    w = shown_widget(200, 200);
    ASSERT_TRUE(w);
    w->set_view_window(-1, 1, -1, 1);
    ASSERT_DOUBLE_EQ(w->x_scale(), 100);
    thin();
  }
  void thin(QColor c = black) { w->current_painter().setPen(QPen(c, 0)); }
  bool ink(const QImage& img, int x, int y) { return img.pixelColor(x, y) != white; }
  int inked(const QImage& img) { return 200 * 200 - count_color(img, white, img.rect()); }

  std::unique_ptr<Qt_widget> w;
};

// Ends outside the window are cut at its edges; ends 10^14 pixels away, far
// beyond any int, give the same picture. (Clipping is in doubles: ends so far
// away that the window is below their rounding cannot be placed exactly.)
//
//   (-10,0) ----+==========+---- (10,0)
//               |  window  |
TEST_F(Drawing, SegmentCrossingTheWindowIsCutAtItsEdges) {
  *w << VESK::Segment_2<K>(Point(-10.0, 0.0), Point(10.0, 0.0));
  const QImage near = picture(*w);
  EXPECT_TRUE(ink(near, 0, 100));
  EXPECT_TRUE(ink(near, 199, 100));
  EXPECT_EQ(inked(near), 200);
  w->redraw();
  *w << VESK::Segment_2<K>(Point(-1e12, 0.0), Point(1e12, 0.0));
  EXPECT_EQ(picture(*w), near);
  w->redraw();
  *w << VESK::Segment_2<K>(Point(-1e300, 1e300), Point(1e300, -1e300));  // converts safely
  *w << VESK::Segment_2<K>(Point(-1e300, -0.5), Point(0.0, -0.5));
  const QImage far = picture(*w);
  EXPECT_TRUE(ink(far, 0, 150));
  EXPECT_TRUE(ink(far, 99, 150));
  EXPECT_FALSE(ink(far, 120, 150));
}

TEST_F(Drawing, SegmentBesideTheWindowDrawsAndRepaintsNothing) {
  int paints = 0;
  QObject::connect(w.get(), &Qt_widget::s_paintEvent, [&] { ++paints; });
  *w << VESK::Segment_2<K>(Point(-5.0, -0.5), Point(-2.0, 0.5));
  EXPECT_EQ(paints, 0);
  *w << VESK::Segment_2<K>(Point(-0.5, -0.5), Point(0.5, 0.5));  // inside, unchanged
  EXPECT_EQ(paints, 1);
  const QImage img = picture(*w);
  EXPECT_TRUE(ink(img, 50, 150));
  EXPECT_TRUE(ink(img, 100, 100));
  EXPECT_FALSE(ink(img, 20, 180));
}

// (-2,0) to (0,2) touches the window only at its corner (-1,1): a point
// marker (a disc of the point size) at pixel (0,0).
TEST_F(Drawing, SegmentTouchingACornerIsAPointMarker) {
  thin(red);
  *w << VESK::Segment_2<K>(Point(-2.0, 0.0), Point(0.0, 2.0));
  const QImage img = picture(*w);
  EXPECT_GT(count_color(img, red, QRect(0, 0, 3, 3)), 0);
  EXPECT_EQ(count_color(img, red, img.rect()), count_color(img, red, QRect(0, 0, 3, 3)));
}

struct Style_case {
  const char* id;
  int style, size;
  // pixels relative to (px, py) that must be inked / must stay blank
  std::vector<QPoint> inked, blank;
  int count;  // inked pixels in all, -1 when not checked
};

// Point at world (-0.875, 0.875), pixel (12, 12).
const Style_case style_cases[] = {
    {"pixel", 0, 4, {{0, 0}}, {{1, 0}, {0, 1}}, 1},
    {"cross", 1, 4, {{-2, -2}, {2, 2}, {-2, 2}, {2, -2}, {0, 0}}, {{0, -2}, {2, 0}}, 9},
    {"plus", 2, 4, {{0, -2}, {0, 2}, {-2, 0}, {2, 0}}, {{-2, -2}, {2, 2}}, 9},
    {"circle", 3, 4, {{-2, 0}}, {{0, 0}}, -1},
    {"disc", 4, 4, {{0, 0}, {-2, 0}}, {{-3, 0}}, -1},
    {"disc of size 5", 4, 5, {{0, 0}, {-2, 0}, {3, 0}}, {{-3, 0}, {4, 0}}, -1},
    {"rectangle", 5, 4, {{-2, -2}, {2, 2}}, {{0, 0}}, 16},
    {"box", 6, 4, {{-2, -2}, {0, 0}, {2, 2}}, {{3, 3}}, 25},
    {"unknown", 7, 4, {}, {{0, 0}}, 0},
};

class Point_styles : public Drawing, public ::testing::WithParamInterface<Style_case> {};

TEST_P(Point_styles, PointIsDrawnInTheWidgetsStyle) {
  const Style_case& c = GetParam();
  w->set_point_style(c.style);
  w->set_point_size(c.size);
  QPainter& p = w->current_painter();
  p.setBrush(QColor(1, 2, 3));
  *w << Point(-0.875, 0.875);
  EXPECT_EQ(p.brush().color(), QColor(1, 2, 3));  // the caller's brush comes back
  const QImage img = picture(*w);
  for (const QPoint& d : c.inked)
    EXPECT_TRUE(ink(img, 12 + d.x(), 12 + d.y())) << d.x() << "," << d.y();
  for (const QPoint& d : c.blank)
    EXPECT_FALSE(ink(img, 12 + d.x(), 12 + d.y())) << d.x() << "," << d.y();
  if (c.count >= 0) {
    EXPECT_EQ(inked(img), c.count);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Point_styles, ::testing::ValuesIn(style_cases),
                         [](const auto& info) {
                           std::string s = info.param.id;
                           for (char& ch : s)
                             if (ch == ' ') ch = '_';
                           return s;
                         });

TEST_F(Drawing, RaysAndLines) {
  // a vertical ray up from the centre reaches y_max
  *w << VESK::Ray_2<K>(Point(0.0, 0.0), Point(0.0, 0.5));
  QImage img = picture(*w);
  EXPECT_TRUE(ink(img, 100, 1));
  EXPECT_TRUE(ink(img, 100, 99));
  EXPECT_FALSE(ink(img, 100, 150));
  // a ray with two equal points draws nothing
  w->redraw();
  *w << VESK::Ray_2<K>(Point(0.5, 0.5), Point(0.5, 0.5));
  w->repaint();
  EXPECT_EQ(inked(picture(*w)), 0);
  // slope 1 through the centre: |c| = |b|, from the bottom edge to the top edge
  w->redraw();
  *w << VESK::Line_2<K>(Point(0.0, 0.0), Point(1.0, 1.0));
  w->repaint();
  img = picture(*w);
  EXPECT_GT(count_color(img, black, QRect(0, 196, 4, 4)), 0);
  EXPECT_GT(count_color(img, black, QRect(196, 0, 4, 4)), 0);
  EXPECT_TRUE(ink(img, 100, 100));
  EXPECT_FALSE(ink(img, 199, 199));
  // a line far from the window shows nothing and converts nothing out of range
  w->redraw();
  *w << VESK::Line_2<K>(Point(0.0, 1e300), Point(1.0, 1e300));
  *w << VESK::Line_2<K>(Point(1e300, 0.0), Point(1e300, 1.0));
  w->repaint();
  EXPECT_EQ(inked(picture(*w)), 0);
}

// After a deep zoom the source of the ray lies 10^12 pixels away; the ray
// still runs along its own direction through the window, and one that points
// away from the window is not drawn back into it.
//
//        / (into the window)        source far away, pointing away: nothing
//      /
//   source (-1e4, -1e4)
TEST_F(Drawing, RayFromFarOutsideKeepsItsDirection) {
  w->set_view_window(-1e-6, 1e-6, -1e-6, 1e-6);
  thin();
  *w << VESK::Ray_2<K>(Point(-1e4, -1e4), Point(-1e4 + 1, -1e4 + 1));
  w->repaint();
  QImage img = picture(*w);
  EXPECT_TRUE(ink(img, 100, 100));
  EXPECT_TRUE(ink(img, 180, 20));
  EXPECT_TRUE(ink(img, 20, 180));
  EXPECT_FALSE(ink(img, 180, 180));
  EXPECT_FALSE(ink(img, 20, 20));
  w->redraw();
  *w << VESK::Ray_2<K>(Point(1e4, 1e4), Point(1e4 + 1, 1e4 + 1));
  *w << VESK::Ray_2<K>(Point(-1e4, 0.0), Point(-1e4 - 1, 0.0));
  w->repaint();
  EXPECT_EQ(inked(picture(*w)), 0);
}


std::vector<Dpoint> square(double r, double cx = 0, double cy = 0) {
  return {Dpoint(cx - r, cy - r), Dpoint(cx + r, cy - r), Dpoint(cx + r, cy + r),
          Dpoint(cx - r, cy + r)};
}

// A face with a hole, filled in exclusive-or over black: the hole shows what
// lies behind; a face inside the hole keeps its colour in either order.
//
//   +-----------+
//   |  face     |
//   |  +-----+  |
//   |  | [f] |  |   [f] the nested face
//   |  +-----+  |
//   +-----------+
TEST_F(Drawing, ExclusiveOrFaceWithHoleShowsTheHole) {
  const QColor face(200, 40, 0), nested(0, 60, 220);
  auto draw_face = [&] {
    QPainter& p = w->current_painter();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setBrush(face);
    *w << square(0.8) << square(0.3);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  };
  auto draw_nested = [&] {
    QPainter& p = w->current_painter();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setBrush(nested);
    *w << square(0.1);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  };
  w->setBackgroundColor(black);
  w->redraw();
  w->lock();
  draw_face();
  draw_nested();
  w->unlock();
  const QImage one = picture(*w);
  EXPECT_EQ(one.pixelColor(100, 50), face);     // in the ring
  EXPECT_EQ(one.pixelColor(100, 78), black);    // in the hole
  EXPECT_EQ(one.pixelColor(100, 100), nested);  // the nested face
  EXPECT_EQ(one.pixelColor(5, 5), black);       // outside
  w->redraw();
  w->lock();
  draw_nested();
  draw_face();
  w->unlock();
  EXPECT_EQ(picture(*w), one);
}

// Polygons reaching far beyond the window are clipped in doubles first; the
// odd-even fill inside the window is unchanged.
//
//   huge U around the window:      +--+      +--+
//                                  |  | win  |  |
//                                  |  +------+  |   (the window sits in the
//                                  +------------+    notch, the arms cover its sides)
TEST_F(Drawing, FarPolygonsAreClippedBeforeConversion) {
  QPainter& p = w->current_painter();
  p.setBrush(QColor(0, 0, 255));
  const double F = 1e300;
  *w << std::vector<Dpoint>{Dpoint(-F, -F), Dpoint(F, -F), Dpoint(F, F), Dpoint(-F, F)};
  QImage img = picture(*w);
  EXPECT_EQ(count_color(img, QColor(0, 0, 255), img.rect()), 200 * 200);
  w->redraw();
  // a U whose notch x in [-0.5, 0.5], y above -0.5, holds the window's middle
  *w << std::vector<Dpoint>{Dpoint(-F, -F), Dpoint(F, -F), Dpoint(F, F), Dpoint(0.5, F),
                            Dpoint(0.5, -0.5), Dpoint(-0.5, -0.5), Dpoint(-0.5, F),
                            Dpoint(-F, F)};
  img = picture(*w);
  EXPECT_EQ(img.pixelColor(100, 50), white);
  EXPECT_EQ(img.pixelColor(20, 50), QColor(0, 0, 255));
  EXPECT_EQ(img.pixelColor(180, 50), QColor(0, 0, 255));
  EXPECT_EQ(img.pixelColor(100, 180), QColor(0, 0, 255));
}

TEST_F(Drawing, CurvesDrawAsTheirKernelObjects) {
  using Seg = VESK::Arr_segment_2<K>;
  using Lin = VESK::Arr_linear_object_2<K>;
  const VESK::Segment_2<K> s(Point(-2.0, -0.3), Point(0.4, 0.9));
  const VESK::Ray_2<K> r(Point(0.2, -0.2), Point(0.0, 0.3));
  const VESK::Line_2<K> l(Point(-0.2, 0.1), Point(0.7, -0.4));
  auto image_of = [&](auto draw) {
    w->redraw();
    draw();
    w->repaint();
    return picture(*w);
  };
  EXPECT_EQ(image_of([&] { *w << Seg(s.source(), s.target()); }), image_of([&] { *w << s; }));
  EXPECT_EQ(image_of([&] { *w << Lin(s); }), image_of([&] { *w << s; }));
  EXPECT_EQ(image_of([&] { *w << Lin(r); }), image_of([&] { *w << r; }));
  EXPECT_EQ(image_of([&] { *w << Lin(l); }), image_of([&] { *w << l; }));
  EXPECT_GT(inked(image_of([&] { *w << Lin(l); })), 150);
}

// Odd-even membership of a point in a polygon.
bool odd_even_inside(const QPolygonF& poly, double x, double y) {
  bool in = false;
  for (qsizetype i = 0, n = poly.size(); i < n; ++i) {
    const QPointF a = poly[i], b = poly[(i + 1) % n];
    if ((a.y() > y) != (b.y() > y) && x < a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()))
      in = !in;
  }
  return in;
}

double distance_to_boundary(const QPolygonF& poly, double x, double y) {
  double best = 1e300;
  for (qsizetype i = 0, n = poly.size(); i < n; ++i) {
    const QPointF a = poly[i], b = poly[(i + 1) % n];
    const double dx = b.x() - a.x(), dy = b.y() - a.y(), len2 = dx * dx + dy * dy;
    double t = len2 == 0 ? 0 : ((x - a.x()) * dx + (y - a.y()) * dy) / len2;
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, std::hypot(x - a.x() - t * dx, y - a.y() - t * dy));
  }
  return best;
}

// Random polygons on a small integer grid (shared, collinear and repeated
// vertices, edges along the box) clipped to the box [2,6] x [1,5]: every
// sample point inside the box that is not on an edge has the same odd-even
// membership in the clipped polygon as in the original.
TEST(Clip, PolygonClippingKeepsOddEvenMembershipInsideTheBox) {
  const VESK::Clip_box box{2, 1, 6, 5};
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> coord(-1, 8), count(3, 9);
    QPolygonF poly;
    for (int i = 0, n = count(gen); i < n; ++i) poly << QPointF(coord(gen), coord(gen));
    const QPolygonF clipped = VESK::clip_polygon(poly, box);
    for (const QPointF& p : clipped) ASSERT_TRUE(box.contains(p.x(), p.y())) << "seed " << seed;
    for (double x = 2.05; x < 6; x += 0.3)
      for (double y = 1.07; y < 5; y += 0.3) {
        if (distance_to_boundary(poly, x, y) < 1e-9) continue;
        ASSERT_EQ(odd_even_inside(clipped, x, y), odd_even_inside(poly, x, y))
            << "seed " << seed << " at (" << x << ", " << y << ")";
      }
  }
}

struct Range_case {
  const char* id;
  double rx, ry, dx, dy, t0, t1;  // in
  bool kept;
  double out0, out1;
};

// Against the box [0,10]^2.
const Range_case range_cases[] = {
    {"crossing", -5, 5, 20, 0, 0, 1, true, 0.25, 0.75},
    {"corner", -10, 0, 10, 10, 0, 1, true, 1, 1},
    {"beside", -5, 10, 5, 5, 0, 1, false, 0, 0},
    {"vertical beside", 20, -5, 0, 25, 0, 1, false, 0, 0},
    {"ray in", -10, 5, 1, 0, 0, INFINITY, true, 10, 20},
    {"ray away", 20, 5, 1, 0, 0, INFINITY, false, 0, 0},
};

TEST(Clip, ParameterRange) {
  const VESK::Clip_box box{0, 0, 10, 10};
  for (const Range_case& c : range_cases) {
    double t0 = c.t0, t1 = c.t1;
    const bool kept = VESK::clip_parameter_range(c.rx, c.ry, c.dx, c.dy, box, t0, t1);
    EXPECT_EQ(kept, c.kept) << c.id;
    if (kept && c.kept) {
      EXPECT_DOUBLE_EQ(t0, c.out0) << c.id;
      EXPECT_DOUBLE_EQ(t1, c.out1) << c.id;
    }
  }
}

}  // namespace
