// The y-order of points and x-monotone conic arcs: at a point's x, just
// right and left of a common point (slopes, curvatures, third derivatives,
// vertical tangents and the bulge bits), and over a common x-range; over the
// exact-real library and the MPFR stand-in.

#include "support/Conic_test_traits.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <vector>

namespace {

using VESK::Comparison_result;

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


  static Xarc single(const Arc& arc) {
    const std::vector<Xarc> xs = pieces(arc);
    EXPECT_EQ(xs.size(), 1u);
    return xs.at(0);
  }

  using Coefficients = std::array<int, 6>;  // r, s, t, u, v, w

  // The upper or lower half of a whole ellipse.
  static Xarc half(const Coefficients& c, bool upper) {
    for (const Xarc& x : pieces(Arc(c[0], c[1], c[2], c[3], c[4], c[5])))
      if (x.has_flag(upper ? Xarc::BULGES_UP : Xarc::BULGES_DOWN)) return x;
    ADD_FAILURE() << "no such half";
    return Xarc();
  }

  static Xarc segment(int x1, int y1, int x2, int y2) {
    // The line through both points: (y1 - y2) x + (x2 - x1) y + x1 y2 - x2 y1.
    return single(Arc(0, 0, 0, y1 - y2, x2 - x1, x1 * y2 - x2 * y1, 0, pt(x1, y1), pt(x2, y2)));
  }

  // The sign of y1 - y2 of the two arcs at x, from their values there.
  static int order_at(const Xarc& c1, const Xarc& c2, const A& x) {
    const Point at_x(x, 0);
    return c1.point_at_x(at_x).cy().compare(c2.point_at_x(at_x).cy());
  }

  static void PointsAgainstArcs() {
    const Xarc vertical = segment(0, 1, 0, 3);
    const Xarc upper = half({1, 1, 0, 0, 0, -1}, true);
    struct Case {
      const char* id;
      const Xarc* arc;
      Point p;
      Comparison_result expected;
    };
    const Case cases[] = {
        {"below_vertical", &vertical, Point(0, 0), VESK::SMALLER},
        {"inside_vertical", &vertical, Point(0, 2), VESK::EQUAL},
        {"upper_end_of_vertical", &vertical, Point(0, 3), VESK::EQUAL},
        {"above_vertical", &vertical, Point(0, 4), VESK::LARGER},
        {"above_half", &upper, Point(0, 2), VESK::LARGER},
        {"below_half", &upper, Point(A(1) / 2, 0), VESK::SMALLER},
        {"above_left_end", &upper, Point(-1, 1), VESK::LARGER},
        {"below_right_end", &upper, Point(1, -1), VESK::SMALLER},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.id);
      EXPECT_EQ(Traits::compare_y_at_x(k.p, *k.arc), k.expected);
    }
    // A point of the arc that carries none of its ids learns the id.
    const Point on(A(3) / 5, A(4) / 5);
    EXPECT_EQ(Traits::compare_y_at_x(on, upper), VESK::EQUAL);
    EXPECT_TRUE(on.has_generating_conic(upper.conic_id()));
  }

  static void VerticalArcs() {
    //      |  /
    //      | /
    //  ----o/      vertical (0,0)-(0,1), slanted (0,0)-(1,1), left (-1,-1)-(0,0)
    const Xarc vertical = segment(0, 0, 0, 1);
    const Xarc slanted = segment(0, 0, 1, 1);
    const Xarc from_left = segment(-1, -1, 0, 0);
    const Point o(0, 0);
    EXPECT_EQ(Traits::compare_y_at_x_right(vertical, slanted, o), VESK::LARGER);
    EXPECT_EQ(Traits::compare_y_at_x_right(slanted, vertical, o), VESK::SMALLER);
    EXPECT_EQ(Traits::compare_y_at_x_right(vertical, vertical, o), VESK::EQUAL);
    EXPECT_EQ(Traits::compare_y_at_x_left(vertical, from_left, o), VESK::SMALLER);
    EXPECT_EQ(Traits::compare_y_at_x_left(from_left, vertical, o), VESK::LARGER);
    EXPECT_EQ(Traits::compare_y_at_x_left(vertical, vertical, o), VESK::EQUAL);
  }

  struct Beside_case {
    const char* id;
    Xarc c1, c2;
    Point p;
    bool right;
    Comparison_result expected;
  };

  // Checks the comparison both ways round and, where the arcs differ beside
  // p, against their values at x = p.x +- 2^-20.
  static void check_beside(const Beside_case& k) {
    SCOPED_TRACE(k.id);
    const auto cmp = k.right ? &Traits::compare_y_at_x_right : &Traits::compare_y_at_x_left;
    EXPECT_EQ(cmp(k.c1, k.c2, k.p), k.expected);
    EXPECT_EQ(cmp(k.c2, k.c1, k.p), VESK::opposite(k.expected));
    if (k.expected == VESK::EQUAL || k.c1.is_vertical() || k.c2.is_vertical()) return;
    const A step = A(1) / A(1 << 20);
    const A x = k.right ? k.p.x() + step : k.p.x() - step;
    EXPECT_EQ(order_at(k.c1, k.c2, x), k.expected) << "values beside the point";
  }

  static void NonVerticalTangents() {
    // The unit circle and x^2 + y^2 - y = 0, tangent from inside at (0, 1).
    const Xarc unit_upper = half({1, 1, 0, 0, 0, -1}, true);
    const Xarc inner_upper = half({1, 1, 0, 0, -1, 0}, true);
    const Beside_case cases[] = {
        {"lines_right", segment(-1, -1, 1, 1), segment(-1, 0, 1, 0), Point(0, 0), true, VESK::LARGER},
        {"lines_left", segment(-1, -1, 1, 1), segment(-1, 0, 1, 0), Point(0, 0), false, VESK::SMALLER},
        {"curvature_right", unit_upper, inner_upper, Point(0, 1), true, VESK::LARGER},
        {"curvature_left", unit_upper, inner_upper, Point(0, 1), false, VESK::LARGER},
        {"halves_of_one_circle", unit_upper, half({1, 1, 0, 0, 0, -1}, false), Point(-1, 0), true,
         VESK::LARGER},
    };
    for (const Beside_case& k : cases) check_beside(k);
  }

  static void BothTangentsVertical() {
    // Circles through (0, 0) with a vertical tangent there: to the right
    // x^2 + y^2 - x (A), x^2 + y^2 - 2x (B), x^2 + y^2 + xy - x (C, which
    // agrees with A to second order); to the left their mirror images A', B',
    // C' (x -> -x).
    //      B   A          A'  B'
    //     ( (  o          o  ) )
    const Coefficients A = {1, 1, 0, -1, 0, 0}, B = {1, 1, 0, -2, 0, 0}, C = {1, 1, 1, -1, 0, 0};
    const Coefficients Am = {1, 1, 0, 1, 0, 0}, Bm = {1, 1, 0, 2, 0, 0}, Cm = {1, 1, -1, 1, 0, 0};
    const Point o(0, 0);
    const Beside_case cases[] = {
        {"one_conic_halves", half(A, true), half(A, false), o, true, VESK::LARGER},
        {"curvature_right_upper", half(A, true), half(B, true), o, true, VESK::SMALLER},
        {"curvature_right_lower", half(A, false), half(B, false), o, true, VESK::LARGER},
        {"curvature_left_upper", half(Am, true), half(Bm, true), o, false, VESK::SMALLER},
        {"curvature_left_lower", half(Am, false), half(Bm, false), o, false, VESK::LARGER},
        // Equal curvature: the third derivatives decide, never negated.
        {"third_order_right_upper", half(A, true), half(C, true), o, true, VESK::LARGER},
        {"third_order_right_lower", half(A, false), half(C, false), o, true, VESK::LARGER},
        {"third_order_left_upper", half(Am, true), half(Cm, true), o, false, VESK::LARGER},
        {"third_order_left_lower", half(Am, false), half(Cm, false), o, false, VESK::LARGER},
        // Opposite bulges.
        {"up_against_down", half(A, true), half(B, false), o, true, VESK::LARGER},
    };
    for (const Beside_case& k : cases) check_beside(k);
  }

  static void ContactOfOrderFourComparesEqual() {
    // x^2 + y^2 - x and 2x^2 + y^2 - x agree at (0, 0) up to third order
    // although they differ: the comparison cannot tell them apart.
    const Coefficients A = {1, 1, 0, -1, 0, 0}, D = {2, 1, 0, -1, 0, 0};
    for (bool upper : {true, false}) {
      SCOPED_TRACE(upper);
      EXPECT_EQ(Traits::compare_y_at_x_right(half(A, upper), half(D, upper), Point(0, 0)),
                VESK::EQUAL);
    }
  }

  static void OverACommonRange() {
    const Xarc upper = half({1, 1, 0, 0, 0, -1}, true);
    const Xarc lower = half({1, 1, 0, 0, 0, -1}, false);
    const Xarc high = segment(-5, 2, 5, 2);
    EXPECT_EQ(Traits::compare_y_position(upper, lower), VESK::LARGER);  // common left end
    EXPECT_EQ(Traits::compare_y_position(lower, upper), VESK::SMALLER);
    EXPECT_EQ(Traits::compare_y_position(high, upper), VESK::LARGER);   // left end further left
    EXPECT_EQ(Traits::compare_y_position(upper, high), VESK::SMALLER);
  }
};

template <class Traits>
class CompareYAtX : public ::testing::Test {};
template <class Traits>
class CompareYAtXBeside : public ::testing::Test {};
template <class Traits>
class CompareYPosition : public ::testing::Test {};
TYPED_TEST_SUITE(CompareYAtX, vesk_test::Conic_traits_types);
TYPED_TEST_SUITE(CompareYAtXBeside, vesk_test::Conic_traits_types);
TYPED_TEST_SUITE(CompareYPosition, vesk_test::Conic_traits_types);

TYPED_TEST(CompareYAtX, PointsAgainstArcs) {
  Cases<TypeParam>::PointsAgainstArcs();
}
TYPED_TEST(CompareYAtXBeside, VerticalArcs) {
  Cases<TypeParam>::VerticalArcs();
}
TYPED_TEST(CompareYAtXBeside, NonVerticalTangents) {
  Cases<TypeParam>::NonVerticalTangents();
}
TYPED_TEST(CompareYAtXBeside, BothTangentsVertical) {
  Cases<TypeParam>::BothTangentsVertical();
}
TYPED_TEST(CompareYAtXBeside, ContactOfOrderFourComparesEqual) {
  Cases<TypeParam>::ContactOfOrderFourComparesEqual();
}
TYPED_TEST(CompareYPosition, OverACommonRange) {
  Cases<TypeParam>::OverACommonRange();
}

}  // namespace
