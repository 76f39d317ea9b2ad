// Conic arcs and conic points: classification, construction with the stored
// (possibly negated) coefficients, the side line of hyperbolic arcs, the
// points at an x or a y, vertical tangency points and membership; over the
// exact-real library and the MPFR stand-in.

#include "support/Conic_test_traits.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using KAVU::BigInt;
using KAVU::BigRat;
using Conic = VESK::Rational_conic<BigRat>;

template <class Traits>
struct Cases : vesk_test::Conic_names<Traits> {
  using N = vesk_test::Conic_names<Traits>;
  using typename N::A;
  using typename N::Alg_point;
  using typename N::Arc;
  using typename N::Point;
  using typename N::Xarc;
  using N::at;
  using N::pieces;
  using N::pt;

  static A root(int n) { return sqrt(A(n)); }

  static void expect_coefficients(const Arc& a, std::array<int, 6> c) {
    const BigInt* got[6] = {&a.r(), &a.s(), &a.t(), &a.u(), &a.v(), &a.w()};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(*got[i], BigInt(c[i])) << "coefficient " << i;
  }

  static bool same_point(const Alg_point& p, const Alg_point& q) {
    return p.cx().compare(q.cx()) == 0 && p.cy().compare(q.cy()) == 0;
  }

  static void ClassificationTable() {
    struct Case {
      const char* id;
      std::array<int, 6> rstuvw;
      int type, orientation;
      bool empty, trivial, degenerate;
    };
    const Case cases[] = {
        {"hyperbola", {1, -1, 0, 0, 0, -1}, -1, 1, false, false, false},
        {"hyperbola_line_pair", {1, -1, 0, 0, 0, 0}, -1, 0, false, false, true},
        {"ellipse", {1, 1, 0, 0, 0, -1}, 1, -1, false, false, false},
        {"ellipse_empty", {1, 1, 0, 0, 0, 1}, 1, 1, true, false, true},
        {"ellipse_point", {1, 1, 0, 0, 0, 0}, 1, -1, false, false, true},
        {"ellipse_negative_r", {-1, -1, 0, 0, 0, 1}, 1, 1, false, false, false},
        {"ellipse_negative_r_empty", {-1, -1, 0, 0, 0, -1}, 1, -1, true, false, true},
        {"parabola", {1, 0, 0, 0, -1, 0}, 0, -1, false, false, false},
        {"parabola_negative_r", {-1, 0, 0, 0, 1, 0}, 0, 1, false, false, false},
        {"parallel_lines", {1, 0, 0, 0, 0, -1}, 0, 0, false, false, true},
        {"double_line", {1, 0, 0, 0, 0, 0}, 0, 1, false, false, true},
        {"parallel_lines_empty", {1, 0, 0, 0, 0, 1}, 0, 1, true, false, true},
        {"parabola_in_y", {0, 1, 0, -1, 0, 0}, 0, -1, false, false, false},
        {"parallel_lines_in_y", {0, 1, 0, 0, 0, -1}, 0, 0, false, false, true},
        {"empty_lines_in_y", {0, 2, 0, 0, 0, 3}, 0, 1, true, false, true},
        {"line", {0, 0, 0, 1, 1, -1}, 0, 0, false, false, true},
        {"constant", {0, 0, 0, 0, 0, -1}, 0, -1, true, false, true},
        {"nothing", {0, 0, 0, 0, 0, 0}, 0, 1, false, true, true},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.id);
      const auto& c = k.rstuvw;
      const Conic conic(c[0], c[1], c[2], c[3], c[4], c[5]);
      EXPECT_EQ(conic.type(), k.type);
      EXPECT_EQ(conic.orientation(), k.orientation);
      EXPECT_EQ(conic.is_empty(), k.empty);
      EXPECT_EQ(conic.is_trivial(), k.trivial);
      EXPECT_EQ(conic.is_degenerate(), k.degenerate);
    }
  }

  static void WholeCirclesAreClockwiseEllipses() {
    struct Case {
      const char* id;
      int x0, y0, r2;
      std::array<int, 6> stored;
    };
    const Case cases[] = {
        {"radius_2", 1, 2, 4, {1, 1, 0, -2, -4, 1}},
        {"point_circle", 0, 0, 0, {1, 1, 0, 0, 0, 0}},
        // Classified empty with orientation +1: stored negated.
        {"negative_squared_radius", 0, 0, -1, {-1, -1, 0, 0, 0, -1}},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.id);
      const Arc a(vesk_test::Rational_circle{{k.x0, k.y0}, k.r2});
      expect_coefficients(a, k.stored);
      EXPECT_EQ(a.orientation(), -1);
      EXPECT_EQ(a.info(), Arc::VALID_ARC | Arc::FULL_CONIC);
      EXPECT_EQ(a.side_line(), nullptr);
    }
  }

  static void WholeConicsFromRationalCoefficients() {
    struct Case {
      const char* id;
      std::array<BigRat, 6> rstuvw;
      int orientation;
      std::array<int, 6> stored;
      int info;
    };
    const BigRat half(BigInt(1), BigInt(2));
    const Case cases[] = {
        {"hyperbola_is_no_whole_arc", {1, -1, 0, 0, 0, -1}, 1, {1, -1, 0, 0, 0, -1}, 0},
        {"scaled_circle", {half, half, 0, 0, 0, -half}, -1, {1, 1, 0, 0, 0, -1}, 3},
        {"negative_circle", {-1, -1, 0, 0, 0, 1}, 1, {-1, -1, 0, 0, 0, 1}, 3},
        {"parabola", {1, 0, 0, 0, -1, 0}, -1, {1, 0, 0, 0, -1, 0}, 0},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.id);
      const auto& c = k.rstuvw;
      const Arc a(c[0], c[1], c[2], c[3], c[4], c[5]);
      EXPECT_EQ(a.orientation(), k.orientation);
      expect_coefficients(a, k.stored);
      EXPECT_EQ(a.info(), k.info);
    }
  }

  static void ArcsWithEndpoints() {
    // The parabola y = x^2 from (-1, 1) to (1, 1), counter-clockwise: the
    // classification gives -1, so the stored coefficients are negated; the
    // vertical through the chord's midpoint meets the arc at its vertex.
    const Arc parabola(1, 0, 0, 0, -1, 0, 1, pt(-1, 1), pt(1, 1));
    EXPECT_TRUE(parabola.is_valid());
    EXPECT_FALSE(parabola.is_full_conic());
    expect_coefficients(parabola, {-1, 0, 0, 0, 1, 0});
    EXPECT_TRUE(parabola.lies_strictly_inside_arc(pt(0, 0)));

    const Arc off_conic(1, 1, 0, 0, 0, -1, 1, pt(1, 0), pt(1, 1));
    EXPECT_EQ(off_conic.info(), 0);
    expect_coefficients(off_conic, {-1, -1, 0, 0, 0, 1});

    // x^2 - y^2 = 1 from (sqrt 2, 1) to (sqrt 2, -1) through (1, 0): the side
    // line x = 0 keeps the arc on the right branch; the left branch's
    // (-sqrt 2, 1) makes a left turn with the ends too.
    const Arc branch(1, -1, 0, 0, 0, -1, 1, pt(root(2), 1), pt(root(2), -1));
    ASSERT_TRUE(branch.is_valid());
    ASSERT_NE(branch.side_line(), nullptr);
    EXPECT_EQ(branch.side_line()->side, VESK::POSITIVE);
    EXPECT_EQ(branch.side_line()->b.sign(), 0);
    EXPECT_EQ(branch.side_line()->c.sign(), 0);
    EXPECT_TRUE(branch.lies_on_arc(pt(1, 0)));
    EXPECT_FALSE(branch.lies_on_arc(pt(-root(2), 1)));

    // y^2 - x^2 = 1, rotated a quarter turn: its branches lie above and below
    // the side line y = 0. The arc from (-1, sqrt 2) to (1, sqrt 2) through
    // (0, 1), counter-clockwise.
    const Arc upper(-1, 1, 0, 0, 0, -1, 1, pt(-1, root(2)), pt(1, root(2)));
    ASSERT_TRUE(upper.is_valid());
    EXPECT_EQ(upper.side_line()->a.sign(), 0);
    EXPECT_TRUE(upper.lies_on_arc(pt(0, 1)));
    EXPECT_FALSE(upper.lies_on_arc(pt(0, -1)));

    // x y = 1, whose branches are split by x + y = 0, in both orientations.
    for (int orientation : {1, -1}) {
      SCOPED_TRACE(orientation);
      const Alg_point a = orientation > 0 ? pt(A(1) / 2, 2) : pt(2, A(1) / 2);
      const Alg_point b = orientation > 0 ? pt(2, A(1) / 2) : pt(A(1) / 2, 2);
      const Arc xy(0, 0, 1, 0, 0, -1, orientation, a, b);
      ASSERT_TRUE(xy.is_valid());
      EXPECT_TRUE(xy.lies_on_arc(pt(1, 1)));
      EXPECT_FALSE(xy.lies_on_arc(pt(-1, -1)));
      // Between the same ends the other way round lies the unbounded rest of
      // the branch, which no axis-parallel line through the chord's midpoint
      // meets.
      EXPECT_FALSE(Arc(0, 0, 1, 0, 0, -1, -orientation, a, b).is_valid());
    }
  }

  static void LinePairSegments() {
    // x^2 - y^2 = 0: the lines y = x and y = -x.
    const Arc on_one_line(1, -1, 0, 0, 0, 0, 0, pt(1, 1), pt(2, 2));
    ASSERT_TRUE(on_one_line.is_valid());
    EXPECT_EQ(on_one_line.side_line()->side, VESK::ZERO);
    EXPECT_TRUE(on_one_line.lies_strictly_inside_arc(pt(A(3) / 2, A(3) / 2)));
    EXPECT_FALSE(on_one_line.lies_strictly_inside_arc(pt(A(3) / 2, A(-3) / 2)));
    EXPECT_FALSE(on_one_line.lies_strictly_inside_arc(pt(3, 3)));

    const Arc across(1, -1, 0, 0, 0, 0, 0, pt(1, 1), pt(1, -1));
    EXPECT_EQ(across.info(), 0);
  }

  static void PointsAtXAndY() {
    struct Case {
      const char* id;
      Arc arc;
      A x;
      std::vector<int> ys;  // in the order written
    };
    const Arc circle(vesk_test::Rational_circle{{1, 2}, 4});  // s = 1
    const Arc negated(-1, -1, 0, 0, 0, 1);                    // s = -1
    const Case cases[] = {
        {"centre_lower_first", circle, 1, {0, 4}},
        {"outside", circle, 4, {}},
        {"leftmost", circle, -1, {2}},
        {"negated_upper_first", negated, 0, {1, -1}},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.id);
      Alg_point ps[2];
      ASSERT_EQ(k.arc.points_at_x(pt(k.x, 77), ps), static_cast<int>(k.ys.size()));
      for (std::size_t i = 0; i < k.ys.size(); ++i) {
        EXPECT_EQ(ps[i].cx().compare(k.x), 0);
        EXPECT_EQ(ps[i].cy().compare(k.ys[i]), 0) << i;
      }
    }
    // Only the points of the arc are kept: the upper half of the unit circle
    // (clockwise from (-1, 0) to (1, 0)) has one point at y = 1/2 ... two.
    const Arc upper(1, 1, 0, 0, 0, -1, -1, pt(-1, 0), pt(1, 0));
    Alg_point ps[2];
    EXPECT_EQ(upper.points_at_x(pt(0, 0), ps), 1);
    EXPECT_TRUE(same_point(ps[0], pt(0, 1)));
    EXPECT_EQ(upper.points_at_y(pt(0, A(-1) / 2), ps), 0);
    ASSERT_EQ(upper.points_at_y(pt(0, A(1) / 2), ps), 2);
    EXPECT_EQ(ps[0].cx().compare(-root(3) / 2), 0);
  }

  static void VerticalTangencyPoints() {
    Alg_point ps[2];
    const Arc circle(vesk_test::Rational_circle{{1, 2}, 4});
    ASSERT_EQ(circle.vertical_tangency_points(ps), 2);
    EXPECT_TRUE(same_point(ps[0], pt(-1, 2)));
    EXPECT_TRUE(same_point(ps[1], pt(3, 2)));

    // A tilted ellipse x^2 + x y + y^2 = 3, tangents at (-2, 1) and (2, -1).
    const Arc tilted(1, 1, 1, 0, 0, -3);
    ASSERT_EQ(tilted.vertical_tangency_points(ps), 2);
    EXPECT_TRUE(same_point(ps[0], pt(-2, 1)));
    EXPECT_TRUE(same_point(ps[1], pt(2, -1)));

    // Clockwise from the bottom through the leftmost point to the rightmost:
    // only the leftmost point lies strictly inside.
    const Arc three_quarters(1, 1, 0, 0, 0, -1, -1, pt(0, -1), pt(1, 0));
    ASSERT_EQ(three_quarters.vertical_tangency_points(ps), 1);
    EXPECT_TRUE(same_point(ps[0], pt(-1, 0)));

    const Arc segment(0, 0, 0, 1, -1, 0, 0, pt(0, 0), pt(1, 1));
    ASSERT_TRUE(segment.is_valid());
    EXPECT_EQ(segment.vertical_tangency_points(ps), 0);
  }

  static void EndpointsLieOnTheArcButNotStrictlyInside() {
    const Arc upper(1, 1, 0, 0, 0, -1, -1, pt(-1, 0), pt(1, 0));
    const Alg_point end_copy = pt(1, 0);  // a record of its own
    EXPECT_FALSE(end_copy.identical(upper.target().point()));
    EXPECT_TRUE(upper.lies_on_arc(end_copy));
    EXPECT_FALSE(upper.lies_strictly_inside_arc(end_copy));
    EXPECT_FALSE(upper.lies_on_arc(pt(0, -1)));
  }

  static void CopiesOwnTheirSideLine() {
    const Arc branch(1, -1, 0, 0, 0, -1, 1, pt(root(2), 1), pt(root(2), -1));
    Arc copy(branch);
    ASSERT_NE(copy.side_line(), nullptr);
    EXPECT_NE(copy.side_line(), branch.side_line());
    Arc assigned;
    assigned = branch;
    assigned = assigned;
    ASSERT_NE(assigned.side_line(), nullptr);
    EXPECT_EQ(assigned.side_line()->side, VESK::POSITIVE);
    assigned = Arc(vesk_test::Rational_circle{{0, 0}, 1});
    EXPECT_EQ(assigned.side_line(), nullptr);
  }

  static void GeneratingConics() {
    Point p(1, 2);
    p.add_generating_conic(0);
    EXPECT_TRUE(p.generating_conics().empty());
    EXPECT_FALSE(p.has_generating_conic(0));
    p.add_generating_conic(7);
    p.add_generating_conic(7);
    EXPECT_EQ(p.generating_conics().size(), 2u);
    EXPECT_TRUE(p.has_generating_conic(7));
    // Ids beyond 32 bits stay apart from their low halves.
    const VESK::Conic_id big = (VESK::Conic_id{1} << 32) + 7;
    EXPECT_FALSE(p.has_generating_conic(big));
    p.add_generating_conic(big);
    EXPECT_TRUE(p.has_generating_conic(big));
  }
};

template <class Traits>
class RationalConic : public ::testing::Test {};
template <class Traits>
class ConicArc : public ::testing::Test {};
template <class Traits>
class ConicPoint : public ::testing::Test {};
TYPED_TEST_SUITE(RationalConic, vesk_test::Conic_traits_types);
TYPED_TEST_SUITE(ConicArc, vesk_test::Conic_traits_types);
TYPED_TEST_SUITE(ConicPoint, vesk_test::Conic_traits_types);

TYPED_TEST(RationalConic, ClassificationTable) {
  Cases<TypeParam>::ClassificationTable();
}
TYPED_TEST(ConicArc, WholeCirclesAreClockwiseEllipses) {
  Cases<TypeParam>::WholeCirclesAreClockwiseEllipses();
}
TYPED_TEST(ConicArc, WholeConicsFromRationalCoefficients) {
  Cases<TypeParam>::WholeConicsFromRationalCoefficients();
}
TYPED_TEST(ConicArc, ArcsWithEndpoints) {
  Cases<TypeParam>::ArcsWithEndpoints();
}
TYPED_TEST(ConicArc, LinePairSegments) {
  Cases<TypeParam>::LinePairSegments();
}
TYPED_TEST(ConicArc, PointsAtXAndY) {
  Cases<TypeParam>::PointsAtXAndY();
}
TYPED_TEST(ConicArc, VerticalTangencyPoints) {
  Cases<TypeParam>::VerticalTangencyPoints();
}
TYPED_TEST(ConicArc, EndpointsLieOnTheArcButNotStrictlyInside) {
  Cases<TypeParam>::EndpointsLieOnTheArcButNotStrictlyInside();
}
TYPED_TEST(ConicArc, CopiesOwnTheirSideLine) {
  Cases<TypeParam>::CopiesOwnTheirSideLine();
}
TYPED_TEST(ConicPoint, GeneratingConics) {
  Cases<TypeParam>::GeneratingConics();
}

}  // namespace
