// Planar constructions: lines through points, points on lines and rays,
// opposite objects, midpoints.

#include <gtest/gtest.h>

#include "support/Kernel_2_tools.h"

namespace VESK {
namespace {

using K = Kernel;
using P = K::Point_2;
using L = K::Line_2;
using test::to_mpq;

// Compares the numbers themselves, not the line as a set: (0, 2, 0) would fail against (0, 1, 0)
// although both are y = 0.
void expect_coefficients(const L& l, int a, int b, int c, const char* id) {
  EXPECT_EQ(to_mpq(l.a()), a) << id;
  EXPECT_EQ(to_mpq(l.b()), b) << id;
  EXPECT_EQ(to_mpq(l.c()), c) << id;
}

void expect_point(const P& p, const mpq_class& x, const mpq_class& y, const std::string& id) {
  EXPECT_EQ(to_mpq(p.x()), x) << id;
  EXPECT_EQ(to_mpq(p.y()), y) << id;
}

// In the general row, from (1, 2) to (4, 3), a = 2 - 3 = -1, b = 4 - 1 = 3 and c = -(a * 1 + b *
// 2) = -5.
TEST(PlanarConstructions, LineThroughTwoPoints) {
  struct Case { const char* id; P p, q; int a, b, c; } cases[] = {
      {"towards +x", P(0, 0), P(1, 0), 0, 1, 0},
      {"towards -x", P(1, 0), P(0, 0), 0, -1, 0},
      {"towards +y", P(0, 0), P(0, 1), -1, 0, 0},
      {"towards -y", P(0, 1), P(0, 0), 1, 0, 0},
      {"equal points: the null line", P(3, 4), P(3, 4), 0, 0, 0},
      {"diagonal", P(0, 0), P(1, 1), -1, 1, 0},
      {"general", P(1, 2), P(4, 3), -1, 3, -5},
  };
  for (const auto& c : cases) {
    L l(c.p, c.q);
    expect_coefficients(l, c.a, c.b, c.c, c.id);
    if (c.a == 0 && c.b == 0) continue;
    // the positive side lies left of the walk from p to q
    P left = c.p + K::Vector_2(-(c.q.y() - c.p.y()), c.q.x() - c.p.x());
    // The point left is p plus q - p turned a quarter to the left. In the general row it is (1, 2)
    // + (-1, 3) = (0, 5), where -x + 3 y - 5 is 10. The opposite line keeps its points and swaps
    // its sides.
    EXPECT_EQ(K::oriented_side(l, left), ON_POSITIVE_SIDE) << c.id;
    EXPECT_EQ(K::oriented_side(l.opposite(), left), ON_NEGATIVE_SIDE) << c.id;
    EXPECT_EQ(K::oriented_side(l, c.q), ON_ORIENTED_BOUNDARY) << c.id;
  }
}

TEST(PlanarConstructions, LineThroughAPointWithADirection) {
  L l(P(1, 2), K::Direction_2(K::FT(3), K::FT(-1)));
  EXPECT_EQ(to_mpq(l.direction().dx()), 3);
  EXPECT_EQ(to_mpq(l.direction().dy()), -1);
  EXPECT_EQ(K::oriented_side(l, P(4, 1)), ON_ORIENTED_BOUNDARY);
}

// One index step moves by (b, -a). For x = 2, with a = 1 and b = 0, that is (0, -1), so index 1
// lies below index 0. Index 0 need not be the first point given: the diagonal has (1, 1) there.
TEST(PlanarConstructions, PointsOnLinesFollowTheDirection) {
  const L diagonal(P(0, 0), P(1, 1));
  expect_point(diagonal.point(0), 1, 1, "diagonal 0");
  expect_point(diagonal.point(1), 2, 2, "diagonal 1");
  expect_point(diagonal.point(-1), 0, 0, "diagonal -1");
  const L x_is_2(1, 0, -2);
  expect_point(x_is_2.point(0), 2, 1, "x = 2, index 0");
  expect_point(x_is_2.point(1), 2, 0, "x = 2, index 1");
  expect_point(x_is_2.point(), 2, 1, "x = 2, no index");
}

#ifndef NDEBUG
TEST(PlanarConstructionsDeathTest, TheNullLineHasNoPoints) {
  L null_line(P(3, 4), P(3, 4));
  EXPECT_DEATH((void)null_line.point(0), "null line");
}
#endif

TEST(PlanarConstructions, RayPointsAndOpposite) {
  P s(1, 1), t(2, 3);
  K::Ray_2 r(s, t);
  EXPECT_TRUE(r.point(0).identical(s));
  EXPECT_TRUE(r.point(1).identical(t));
  expect_point(r.point(2), 3, 5, "point(2)");
  // Index i stands for s + i (t - s), here (1, 1) - (1, 2) = (0, -1), which is also the second
  // point of the opposite ray below.
  expect_point(r.point(-1), 0, -1, "point(-1)");
  K::Ray_2 o = r.opposite();
  EXPECT_TRUE(o.source().identical(s));
  expect_point(o.second_point(), 0, -1, "opposite");
  K::Ray_2 from_vector(s, t - s);
  expect_point(from_vector.second_point(), 2, 3, "from a vector");
  L support = r.supporting_line();
  EXPECT_EQ(K::oriented_side(support, P(3, 5)), ON_ORIENTED_BOUNDARY);
  EXPECT_EQ(K::oriented_side(support, P(0, 5)), ON_POSITIVE_SIDE);
}

TEST(PlanarConstructions, MidpointIsExact) {
  expect_point(K::midpoint(P(0, 0), P(1, 1)), mpq_class(1, 2), mpq_class(1, 2), "midpoint");
  // The decimals are given as text because the doubles 0.1 and 0.2 are not exactly 1/10 and 2/10,
  // and the midpoint must be exactly 3/20.
  K::Segment_2 s(test::point("0.1", "0"), test::point("0.2", "1"));
  expect_point(K::midpoint(s), mpq_class(3, 20), mpq_class(1, 2), "segment midpoint");
}

TEST(PlanarConstructions, VectorArithmetic) {
  K::Vector_2 v = P(5, 7) - P(1, 2);
  expect_point(P(0, 0) + v, 4, 5, "p + (q - r)");
  expect_point(K::translated_point(P(1, 1), -v), -3, -4, "p - v");
  expect_point(P(0, 0) + K::FT(3) * v, 12, 15, "3 v");
}

}  // namespace
}  // namespace VESK
