// Drawing the sphere diagrams' curves and points: conic arcs sampled over
// the visible columns only, segments of orientation 0, points with
// exact-real coordinates.

#include <gtest/gtest.h>

#include <VESK/Cartesian.h>
#include <VESK/KAVU/Expr.h>

#include <vector>

#include "Qt_widget_conics.h"
#include "support/Conic_test_traits.h"
#include "viewer_test_support.h"

using VESK::Qt_widget;
using viewer_test::count_color;
using viewer_test::picture;
using viewer_test::shown_widget;
using Traits = vesk_test::Mpfr_conic_traits;
using Arc = Traits::Curve_2;
using Xarc = Traits::X_monotone_curve_2;
using Rat = KAVU::BigRat;

namespace {

const QColor white(255, 255, 255), black(0, 0, 0);

// The lower and upper halves of x² + y² = r2, in that order.
std::vector<Xarc> halves(const Rat& r2) {
  std::vector<VESK::Object> pieces;
  Traits::make_x_monotone(Arc(1, 1, 0, 0, 0, -r2), std::back_inserter(pieces));
  std::vector<Xarc> out;
  for (const VESK::Object& o : pieces) {
    Xarc a;
    if (o.assign(a)) out.push_back(a);
  }
  if (out.size() == 2 && out[0].has_flag(Xarc::BULGES_UP)) std::swap(out[0], out[1]);
  return out;
}

// A 200 x 200 viewer of [-1, 1]^2 (100 pixels per unit), white, drawing with
// a cosmetic pen.
class Conic_drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    w = shown_widget(200, 200);
    ASSERT_TRUE(w);
    w->set_view_window(-1, 1, -1, 1);
    ASSERT_DOUBLE_EQ(w->x_scale(), 100);
    w->current_painter().setPen(QPen(black, 0));
  }
  QPolygonF samples(const Xarc& a) {
    double lo, hi;
    VESK::visible_x_range(*w, lo, hi);
    return VESK::arc_polyline_in_x_range(a, *w, lo, hi);
  }
  int inked(const QImage& img, QRect r) {
    return r.width() * r.height() - count_color(img, white, r);
  }

  std::unique_ptr<Qt_widget> w;
};

// The lower half of x² + y² = 1/4 spans the columns 50 to 150: one step per
// column, from its left end to its right end.
//
//      (-1/2,0) `-.___.-' (1/2,0)
TEST_F(Conic_drawing, ArcAcrossTheWindowHasOnePointPerColumn) {
  const std::vector<Xarc> h = halves(Rat(KAVU::BigInt(1), KAVU::BigInt(4)));
  ASSERT_EQ(h.size(), 2u);
  const QPolygonF s = samples(h[0]);
  ASSERT_EQ(s.size(), 102);
  EXPECT_EQ(s.front(), QPointF(-0.5, 0));
  EXPECT_EQ(s.back(), QPointF(0.5, 0));
  for (qsizetype i = 1; i < s.size(); ++i) EXPECT_LE(s[i].x() - s[i - 1].x(), 0.01 + 1e-12);
  *w << h[0];
  w->repaint();
  const QImage img = picture(*w);
  EXPECT_GT(inked(img, QRect(98, 148, 5, 4)), 0);  // the bottom, (0, -1/2)
  EXPECT_EQ(inked(img, QRect(0, 0, 200, 100)), 0);  // nothing above y = 0
}

// Zoomed 10^8 times onto (0.3, -0.4) of x² + y² = 1/4, the arc spans 10^8
// columns; a redraw samples only the visible ones and still shows the arc.
TEST_F(Conic_drawing, DeepZoomSamplesOnlyTheVisibleColumns) {
  const std::vector<Xarc> h = halves(Rat(KAVU::BigInt(1), KAVU::BigInt(4)));
  ASSERT_EQ(h.size(), 2u);
  w->set_view_window(0.3 - 1e-6, 0.3 + 1e-6, -0.4 - 1e-6, -0.4 + 1e-6);
  const QPolygonF s = samples(h[0]);
  EXPECT_GE(s.size(), w->width());
  EXPECT_LE(s.size(), w->width() + 4);
  *w << h[0];
  w->repaint();
  const QImage img = picture(*w);
  EXPECT_GT(inked(img, QRect(95, 95, 11, 11)), 0);
  // the upper half, out of sight above, shares the visible columns only
  EXPECT_LE(samples(h[1]).size(), w->width() + 4);
  // an arc wholly beside the window gives nothing
  w->set_view_window(2, 3, 0, 1);
  EXPECT_TRUE(samples(h[0]).isEmpty());
}

// x = 1/2 from (1/2, -1/2) to (1/2, 1/2): a line, column 150.
TEST_F(Conic_drawing, ArcOfOrientationZeroIsASegment) {
  using P = Traits::Alg_kernel::Point_2;
  const vesk_test::Mpfr_real half(Rat(KAVU::BigInt(1), KAVU::BigInt(2)));
  const Arc seg(0, 0, 0, 2, 0, -1, 0, P(half, -1 * half), P(half, half));
  std::vector<VESK::Object> pieces;
  Traits::make_x_monotone(seg, std::back_inserter(pieces));
  ASSERT_EQ(pieces.size(), 1u);
  Xarc a;
  ASSERT_TRUE(pieces[0].assign(a));
  *w << a;
  const QImage img = picture(*w);
  EXPECT_EQ(inked(img, QRect(150, 50, 1, 101)), 101);
  EXPECT_EQ(inked(img, QRect(0, 0, 200, 200)), 101);
}

// The disc x² + y² <= 1/4 as a face: the lower half run left to right, the
// upper half right to left.
QPolygonF disc_polygon(const std::vector<Xarc>& h, const Qt_widget& w) {
  QPolygonF polygon;
  VESK::append_face_arc(polygon, h[0], true, w);
  VESK::append_face_arc(polygon, h[1], false, w);
  return polygon;
}

TEST_F(Conic_drawing, FaceFillKeptInsideTheWindowWhenArcsAreCut) {
  const std::vector<Xarc> h = halves(Rat(KAVU::BigInt(1), KAVU::BigInt(4)));
  ASSERT_EQ(h.size(), 2u);
  w->current_painter().setBrush(QColor(0, 0, 0));
  auto fill = [&] {
    w->redraw();
    w->draw_polygon(disc_polygon(h, *w));
    return picture(*w);
  };
  // whole: the disc's pixels from column 50 to 150
  QImage img = fill();
  EXPECT_GT(inked(img, QRect(99, 99, 3, 3)), 8);
  EXPECT_EQ(inked(img, QRect(0, 0, 45, 200)) + inked(img, QRect(156, 0, 44, 200)), 0);
  // the window [0.2, 0.7] x [-0.25, 0.25]: the disc's left part is cut away
  // beyond the left side, and the fill inside the window is unchanged
  //   |####)  |
  w->set_view_window(0.2, 0.7, -0.25, 0.25);
  const QPolygonF cut = disc_polygon(h, *w);
  EXPECT_LE(cut.size(), 2 * (w->width() + 4));
  img = fill();
  EXPECT_GT(inked(img, QRect(0, 90, 20, 20)), 390);     // x near 0.2, inside
  EXPECT_EQ(inked(img, QRect(140, 0, 60, 200)), 0);    // x beyond 0.55, outside
  // ten million times deeper at (0.3, -0.4): inside lies up and left
  w->set_view_window(0.3 - 1e-6, 0.3 + 1e-6, -0.4 - 1e-6, -0.4 + 1e-6);
  EXPECT_LE(disc_polygon(h, *w).size(), 2 * (w->width() + 4));
  img = fill();
  EXPECT_EQ(inked(img, QRect(50, 50, 10, 10)), 100);
  EXPECT_EQ(inked(img, QRect(140, 140, 10, 10)), 0);
}

// (sqrt(2)/2, 0) in exact reals: a disc of the point size at pixel (170, 100).
TEST_F(Conic_drawing, PointWithExactRealCoordinatesIsADisc) {
  using Expr_kernel = VESK::Cartesian<KAVU::Expr>;
  const VESK::_Conic_point_2<Expr_kernel> p(KAVU::sqrt(KAVU::Expr(2)) / KAVU::Expr(2), KAVU::Expr(0));
  *w << p;
  const QImage img = picture(*w);
  EXPECT_GT(inked(img, QRect(168, 98, 5, 5)), 8);
  EXPECT_EQ(inked(img, QRect(0, 0, 200, 200)), inked(img, QRect(166, 96, 9, 9)));
}

}  // namespace
