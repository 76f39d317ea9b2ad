// Planar predicates: tables of the edge cases, exactness beyond doubles.

#include <gtest/gtest.h>

#include "support/Kernel_2_tools.h"

namespace VESK {
namespace {

using K = Kernel;
using P = K::Point_2;
using L = K::Line_2;
using S = K::Segment_2;
using test::number;
using test::point;

// One row of the slope table. A line ax + by + c = 0 with b not 0 has slope -a/b, so L(-2, 1, 0)
// is y = 2x with slope 2. The id is printed when the row fails.
struct Slope_case {
  const char* id;
  L l1, l2;
  Comparison_result expected;
};

// Slopes are compared with their sign, and a vertical line ranks above every other slope while two
// verticals are equal. Neither c nor the orientation of a line matters: (-1, 1, 0) and (1, -1, 5)
// both have slope 1.
TEST(PlanarPredicates, CompareSlopes) {
  const Slope_case cases[] = {
      {"two horizontal", L(0, 1, 0), L(0, -2, 3), EQUAL},
      {"horizontal, vertical", L(0, 1, 0), L(1, 0, 0), SMALLER},
      {"vertical, horizontal", L(-1, 0, 2), L(0, 1, 0), LARGER},
      {"two vertical", L(1, 0, 0), L(-1, 0, 2), EQUAL},
      {"slope 1 vs -1", L(-1, 1, 0), L(1, 1, 0), LARGER},
      {"slope 2 vs 3", L(-2, 1, 0), L(-3, 1, 0), SMALLER},
      {"slope -2 vs -3", L(2, 1, 0), L(3, 1, 0), LARGER},
      {"slope 1 vs 1 reversed", L(-1, 1, 0), L(1, -1, 5), EQUAL},
      {"horizontal vs slope -1", L(0, 1, 0), L(1, 1, 0), LARGER},
      {"slope 3 vs vertical", L(-3, 1, 0), L(1, 0, 0), SMALLER},
  };
  for (const Slope_case& c : cases) {
    EXPECT_EQ(K::compare_slopes(c.l1, c.l2), c.expected) << c.id;
    // Swapping the lines must mirror the answer; EQUAL is its own opposite, so those rows have to
    // stay EQUAL.
    EXPECT_EQ(K::compare_slopes(c.l2, c.l1), opposite(c.expected)) << c.id << " swapped";
  }
}

TEST(PlanarPredicates, EqualLinesAreEqualOrientedLines) {
  // Lines are equal when their coefficients differ by a positive factor. A negative factor keeps
  // the points but turns the direction round, so (1, 1, 0) and (-1, -1, 0) differ. The rows with a
  // = 0 or b = 0 catch a comparison of ratios that relies on one fixed coefficient.
  struct Case { const char* id; L l1, l2; bool equal; } cases[] = {
      {"proportional", L(1, 1, 0), L(2, 2, 0), true},
      {"opposite orientation", L(1, 1, 0), L(-1, -1, 0), false},
      {"horizontal proportional", L(0, 1, -1), L(0, 2, -2), true},
      {"parallel", L(1, 1, 0), L(1, 1, 1), false},
      {"general proportional", L(1, 2, 3), L(2, 4, 6), true},
      {"crossing", L(1, 2, 0), L(2, 1, 0), false},
      {"vertical opposite", L(1, 0, -1), L(-1, 0, 1), false},
  };
  for (const auto& c : cases) EXPECT_EQ(K::equal(c.l1, c.l2), c.equal) << c.id;
}

TEST(PlanarPredicates, Orientation) {
  EXPECT_EQ(orientation(P(0, 0), P(1, 0), P(0, 1)), LEFT_TURN);
  EXPECT_EQ(orientation(P(0, 0), P(0, 1), P(1, 0)), RIGHT_TURN);
  EXPECT_EQ(orientation(P(0, 0), P(1, 1), P(3, 3)), COLLINEAR);
  // The same collinear triple again, through the kernel's static function instead of the free one.
  EXPECT_EQ(K::orientation(P(0, 0), P(1, 1), P(3, 3)), COLLINEAR);
}

TEST(PlanarPredicates, AreOrderedAlongLine) {
  // The order is not strict: q may coincide with p or r. The points of each row are collinear. In
  // the vertical rows the abscissas are all 0, so only the ordinates can decide, and they run
  // downwards from p to r.
  struct Case { const char* id; P p, q, r; bool ordered; } cases[] = {
      {"p == q, r anywhere", P(1, 1), P(1, 1), P(-5, -5), true},
      {"q == r", P(0, 0), P(2, 2), P(2, 2), true},
      {"between", P(0, 0), P(1, 1), P(2, 2), true},
      {"beyond r", P(0, 0), P(3, 3), P(2, 2), false},
      {"before p", P(0, 0), P(-1, -1), P(2, 2), false},
      {"vertical, between", P(0, 2), P(0, 1), P(0, 0), true},
      {"vertical, beyond", P(0, 2), P(0, 3), P(0, 0), false},
  };
  for (const auto& c : cases) EXPECT_EQ(K::are_ordered_along_line(c.p, c.q, c.r), c.ordered) << c.id;
}

TEST(PlanarPredicates, DoIntersect) {
  // Segments are closed, so touching at one point counts as meeting, and a segment with equal ends
  // stands for that point. In the last row the x ranges overlap, but the second segment starts at
  // (1,1) and rises, so it stays above y = 0.
  struct Case { const char* id; S s1, s2; bool meet; } cases[] = {
      // (0,1)---(1,1)
      //           |
      //         (1,0)        sharing only an end point
      {"shared end", S(P(0, 1), P(1, 1)), S(P(1, 1), P(1, 0)), true},
      // (0,0)-(1,0)  (2,0)-(3,0)
      {"collinear disjoint", S(P(0, 0), P(1, 0)), S(P(2, 0), P(3, 0)), false},
      // (0,0)---(1,0)==(2,0)---(3,0)
      {"collinear overlap", S(P(0, 0), P(2, 0)), S(P(1, 0), P(3, 0)), true},
      //  \ /
      //   X     the diagonals of the square [0,2]^2
      //  / \.
      {"crossing", S(P(0, 0), P(2, 2)), S(P(0, 2), P(2, 0)), true},
      {"apart", S(P(0, 0), P(1, 1)), S(P(2, 0), P(3, -1)), false},
      {"point on segment", S(P(1, 1), P(1, 1)), S(P(0, 0), P(2, 2)), true},
      {"point beside segment", S(P(1, 0), P(1, 0)), S(P(0, 0), P(2, 2)), false},
      {"nested, apart", S(P(0, 0), P(4, 0)), S(P(1, 1), P(2, 1)), false},
      {"nested, touching", S(P(0, 0), P(4, 0)), S(P(1, 1), P(2, 0)), true},
      {"interleaved, not meeting", S(P(0, 0), P(2, 0)), S(P(1, 1), P(3, 5)), false},
  };
  for (const auto& c : cases) {
    // Both segments with their ends exchanged: the answer may depend neither on the order of the
    // arguments nor on the direction of the segments.
    S r1(c.s1.target(), c.s1.source()), r2(c.s2.target(), c.s2.source());
    EXPECT_EQ(do_intersect(c.s1, c.s2), c.meet) << c.id;
    EXPECT_EQ(do_intersect(c.s2, c.s1), c.meet) << c.id << " swapped";
    EXPECT_EQ(do_intersect(r1, r2), c.meet) << c.id << " reversed";
  }
}

TEST(PlanarPredicates, ComparisonsAtAnAbscissaAndAnOrdinate) {
  const L vertical(1, 0, -2), horizontal(0, 1, -1), diagonal(-1, 1, 0);  // x=2, y=1, y=x
  // The points lie left of, on and right of x = 2. A vertical line has no single y at a given x,
  // and the predicate answers EQUAL wherever the point is; a horizontal line behaves the same way
  // for x at a given y.
  for (const P& p : {P(0, 0), P(2, 5), P(3, -1)}) {
    EXPECT_EQ(K::compare_y_at_x(p, vertical), EQUAL);
    EXPECT_EQ(K::compare_x_at_y(p, horizontal), EQUAL);
    EXPECT_EQ(K::compare_y_at_x(p, vertical, diagonal), EQUAL);
    EXPECT_EQ(K::compare_x_at_y(p, horizontal, diagonal), EQUAL);
  }
  // the point (0,1) lies above y = x and left of it; reversing the line
  // changes nothing
  EXPECT_EQ(K::compare_y_at_x(P(0, 1), diagonal), LARGER);
  // opposite() negates a and b, so the sign of b has to enter the result; otherwise this answer
  // would flip to SMALLER.
  EXPECT_EQ(K::compare_y_at_x(P(0, 1), diagonal.opposite()), LARGER);
  EXPECT_EQ(K::compare_x_at_y(P(0, 1), diagonal), SMALLER);
  EXPECT_EQ(K::compare_x_at_y(P(0, 1), vertical), SMALLER);
  // at x = 3: y = 1 is below y = x; at y = 3: x = 2 is left of y = x
  EXPECT_EQ(K::compare_y_at_x(P(3, 0), horizontal, diagonal), SMALLER);
  // At x = 0 the horizontal line has y = 1 and the diagonal y = 0, hence LARGER, again with a
  // reversed line.
  EXPECT_EQ(K::compare_y_at_x(P(0, 0), horizontal, diagonal.opposite()), LARGER);
  EXPECT_EQ(K::compare_x_at_y(P(0, 3), vertical, diagonal), SMALLER);
  // For (0,1) the line -x + y gives 1, which is positive. Unlike the comparisons above, the
  // oriented side does change when the line is reversed.
  EXPECT_EQ(K::oriented_side(diagonal, P(0, 1)), ON_POSITIVE_SIDE);
  EXPECT_EQ(oriented_side(diagonal.opposite(), P(0, 1)), ON_NEGATIVE_SIDE);
}

TEST(PlanarPredicates, PointOrderAndEquality) {
  EXPECT_EQ(K::compare_xy(P(0, 1), P(0, 2)), SMALLER);
  EXPECT_EQ(K::compare_xy(P(1, 0), P(0, 2)), LARGER);
  EXPECT_TRUE(K::less_xy(P(0, 1), P(0, 2)));
  EXPECT_EQ(K::compare_x(P(0, 1), P(0, 2)), EQUAL);
  EXPECT_EQ(K::compare_y(P(5, 1), P(0, 2)), SMALLER);
  // equal values built separately are decided by their exact values
  EXPECT_TRUE(K::equal(point("0.1", "0.3"), point("1/10", "3/10")));
  // Both ordinates round to the same double, so only the exact values can tell these points apart.
  EXPECT_FALSE(K::equal(point("0.1", "0.3"), point("0.1", "0.30000000000000001")));
}

// Exact decimals whose nearest doubles are not collinear.
TEST(PlanarPredicates, DecisionsBeyondDoublePrecisionAreExact) {
  P p = point("0", "0.1"), q = point("0.1", "0.2"), r = point("0.2", "0.3");
  // The overload on doubles sees rounded coordinates and finds a turn, which shows that the input
  // is hard enough for the exact checks below to mean something.
  EXPECT_NE(orientation(0.0, 0.1, 0.1, 0.2, 0.2, 0.3), COLLINEAR);
  EXPECT_EQ(orientation(p, q, r), COLLINEAR);
  EXPECT_EQ(K::compare_y_at_x(r, L(p, q)), EQUAL);
  EXPECT_TRUE(K::are_ordered_along_line(p, q, r));
  // a coefficient that is zero only exactly: b = 0.1 * 3 - 0.3
  K::FT b = number("0.1") * K::FT(3) - number("0.3");
  // In double arithmetic 0.1 * 3 - 0.3 is about 5.6e-17 and not 0, so a rounded zero test would
  // deny that this line is vertical.
  EXPECT_TRUE(K::is_vertical(L(K::FT(1), b, K::FT(0))));
  EXPECT_FALSE(K::is_horizontal(L(K::FT(1), b, K::FT(0))));
  EXPECT_EQ(K::compare_slopes(L(K::FT(1), b, K::FT(0)), L(1, 0, 7)), EQUAL);
}

// The zero tests behind is_vertical, is_horizontal and compare_slopes are
// decided by intervals that exclude 0: the coefficients (products of
// rationals that are no doubles, so their intervals are not points) never
// get exact values.
TEST(PlanarPredicates, ZeroTestsAwayFromZeroNeedNoExactValue) {
  // a is 0.3 and b is -0.21, so the slope is 0.3 / 0.21 = 1 / 0.7.
  const K::FT a = number("0.1") * K::FT(3), b = number("-0.3") * number("0.7");
  const L l(a, b, K::FT(0));
  EXPECT_FALSE(K::is_vertical(l));
  EXPECT_FALSE(K::is_horizontal(l));
  EXPECT_EQ(K::compare_slopes(l, L(0, 1, 0)), LARGER);  // slope 1/0.7 over horizontal
  // This has to come after the three predicates, because it looks at what they left behind in the
  // numbers: an exact value forced by one of them would show up here.
  EXPECT_FALSE(a.ptr()->has_exact() || b.ptr()->has_exact());
}

}  // namespace
}  // namespace VESK
