// Spatial objects and predicates: sharing of records, the index rules of
// vertex(i), the ends in xyz order, and the predicates as tables of cases.
// Every table runs over the lazy kernel and the double kernel (small integers
// keep the doubles exact).

#include "Kernels_3.h"

#include <VESK/Kernel_io.h>

#include <gtest/gtest.h>

#include <sstream>

namespace k3test {
namespace {

using VESK::EQUAL;
using VESK::LARGER;
using VESK::NEGATIVE;
using VESK::POSITIVE;
using VESK::SMALLER;
using VESK::ZERO;

// The fixture holds no state; it exists so that each typed test below is instantiated once per
// kernel in Kernels, which the body reads as TypeParam. A check that fits just one kind of number
// type must therefore sit behind if constexpr.
template <class K>
class Spatial_objects : public ::testing::Test {};
TYPED_TEST_SUITE(Spatial_objects, Kernels);

// The use counts checked here are exact, so a further named copy of p, or a longer life for q or
// s, changes the expected numbers.
TYPED_TEST(Spatial_objects, CopiesShareRecordsAndConstructionsShareNumbers) {
  using K = TypeParam;
  using FT = typename K::FT;
  const FT x(1), y(2);
  const typename K::Point_3 p(x, y, 7);  // z as an integer constant
  EXPECT_TRUE(same(p.z(), FT(7)));
  const typename K::Point_3 half(x, y, 0.5);  // a double is no integer constant
  EXPECT_TRUE(same(half.z(), FT(1) / FT(2)));
  {
    const typename K::Point_3 q = p;
    EXPECT_TRUE(q.identical(p));
    EXPECT_EQ(p.use_count(), 2u);
    // The segment lives in the inner block so that whatever it holds of p's record is given back
    // before the count is checked again.
    typename K::Segment_3 s(p, q);
    EXPECT_TRUE(s.source().identical(p));
    EXPECT_TRUE(s.target().identical(p));
  }
  // The end of the block destroyed q and s, which leaves p as the sole holder of its record. A
  // reference not given back by either would show here as a count above 1.
  EXPECT_EQ(p.use_count(), 1u);
  typename K::Point_3 r = p;
  r = r;  // self-assignment keeps the record
  EXPECT_TRUE(r.identical(p));
  // p and r make two. An unbalanced take or release in the self-assignment would show as another
  // count, even though p keeps the record alive.
  EXPECT_EQ(p.use_count(), 2u);
  // Built-in numbers have no identical() member, so this part must be discarded at compile time
  // for them; a plain if would not compile.
  if constexpr (!std::is_arithmetic_v<FT>) {
    EXPECT_TRUE(p.x().identical(x));  // the number is shared, not copied
    const typename K::Point_3 origin;
    EXPECT_TRUE(origin.x().identical(origin.z()));  // the one default number
  }
}

TYPED_TEST(Spatial_objects, VertexIndexRules) {
  using K = TypeParam;
  const auto a = P<K>(1, 0, 0), b = P<K>(0, 1, 0), c = P<K>(0, 0, 1);
  const typename K::Triangle_3 t(a, b, c);
  struct Case {
    int i;
    int expected;  // 0 a, 1 b, 2 c
  };
  // The index is reduced modulo 3 to a remainder from 0 to 2, so 4 gives 1 and -4 gives 2. The
  // language's own % gives -1 for both -1 and -4 and -2 for -2, so those rows fail if the sign is
  // not corrected.
  for (const Case& k : {Case{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 1}, {5, 2}, {-1, 2}, {-2, 1},
                        {-3, 0}, {-4, 2}}) {
    const typename K::Point_3 expected = k.expected == 0 ? a : (k.expected == 1 ? b : c);
    EXPECT_TRUE(t.vertex(k.i).identical(expected)) << "triangle vertex " << k.i;
  }
  const typename K::Segment_3 s(a, b);
  // Comparing the remainder with 0 is right for negative i too: -3 % 2 is -1, which is not 0, so
  // the expected end is b. A comparison with 1 would pick a there.
  for (int i : {-3, -2, -1, 0, 1, 2, 3})
    EXPECT_TRUE(s.vertex(i).identical(i % 2 == 0 ? a : b)) << "segment vertex " << i;
}

TYPED_TEST(Spatial_objects, SegmentEndsInXyzOrder) {
  using K = TypeParam;
  // x and y tie, so z alone orders the ends, 5 before 6. The segment is then built in both
  // directions to show that min and max ignore its direction.
  const auto lo = P<K>(0, 5, 5), hi = P<K>(0, 5, 6);
  const typename K::Segment_3 up(lo, hi), down(hi, lo);
  EXPECT_TRUE(up.min().identical(lo));
  EXPECT_TRUE(up.max().identical(hi));
  EXPECT_TRUE(down.min().identical(lo));
  EXPECT_TRUE(down.max().identical(hi));
  // Equal ends in two records: min is the target, max the source.
  const auto s = P<K>(1, 1, 1), t = P<K>(1, 1, 1);
  // The coordinates cannot tell these ends apart, so the checks go by record. Even on a tie, min
  // and max together give back both ends, not one of them twice.
  const typename K::Segment_3 point(s, t);
  EXPECT_TRUE(point.min().identical(t));
  EXPECT_TRUE(point.max().identical(s));
}

TYPED_TEST(Spatial_objects, CompareXyz) {
  using K = TypeParam;
  struct Case {
    const char* id;
    IP p, q;
    VESK::Comparison_result expected;
  };
  // In the first two rows a later coordinate points the other way: for "x decides", y and z are 9
  // against -9 and would give LARGER if they were looked at before x.
  const Case cases[] = {
      {"x decides", {0, 9, 9}, {1, -9, -9}, SMALLER},
      {"y decides", {0, 1, 5}, {0, 2, -9}, SMALLER},
      {"z decides", {3, 3, 4}, {3, 3, 2}, LARGER},
      {"equal values", {2, -1, 0}, {2, -1, 0}, EQUAL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(K::compare_xyz(P<K>(c.p), P<K>(c.q)), c.expected) << c.id;
    // The strict order must be false for EQUAL as well as for LARGER.
    EXPECT_EQ(K::less_xyz(P<K>(c.p), P<K>(c.q)), c.expected == SMALLER) << c.id;
  }
  const auto p = P<K>(4, 4, 4);
  // Here both arguments share one record, while the "equal values" row compares two separate
  // records.
  EXPECT_EQ(K::compare_xyz(p, p), EQUAL);
}

TYPED_TEST(Spatial_objects, Orientation) {
  using K = TypeParam;
  struct Case {
    const char* id;
    IP p, q, r, s;
    // The sign is that of the determinant of q - p, r - p and s - p. For "tilted" these are (1, 0,
    // 0), (0, 1, 1) and (0, -1, 6), giving 1 * (1 * 6 - 1 * (-1)) = 7, hence POSITIVE. Swapping
    // two points flips it.
    VESK::Orientation expected;
  };
  //  s above the counterclockwise triangle p q r of z = 0 seen from above.
  const Case cases[] = {
      {"above", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, POSITIVE},
      {"below", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, -1}, NEGATIVE},
      {"p q swapped", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, NEGATIVE},
      {"q r swapped", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, NEGATIVE},
      {"coplanar", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {7, -3, 0}, ZERO},
      {"three collinear", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 5, 1}, ZERO},
      {"tilted", {1, 2, 3}, {2, 2, 3}, {1, 3, 4}, {1, 1, 9}, POSITIVE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VESK::orientation(P<K>(c.p), P<K>(c.q), P<K>(c.r), P<K>(c.s)), c.expected) << c.id;
    EXPECT_EQ(VESK::coplanar(P<K>(c.p), P<K>(c.q), P<K>(c.r), P<K>(c.s)), c.expected == ZERO)
        << c.id;
    // s on the positive side of the plane through p, q, r.
    const typename K::Plane_3 h(P<K>(c.p), P<K>(c.q), P<K>(c.r));
    // Collinear points span no plane, so there is no side to ask for. This leaves out the "three
    // collinear" row, whose orientation is still checked above.
    if (!VESK::collinear(P<K>(c.p), P<K>(c.q), P<K>(c.r))) {
      EXPECT_EQ(VESK::oriented_side(h, P<K>(c.s)), c.expected) << c.id;
    }
  }
}

// The projections are tried in the order xy, yz, xz, and the first in which the points are not
// collinear gives the sign; ZERO means that none is left. The sign is not that of a normal vector:
// for "y=0 ccw in xz" the cross product of q - p and r - p is (0, -1, 0), yet the answer is
// POSITIVE.
TYPED_TEST(Spatial_objects, CoplanarOrientationUsesTheFirstProperProjection) {
  using K = TypeParam;
  struct Case {
    const char* id;
    IP p, q, r;
    VESK::Orientation expected;
  };
  const Case cases[] = {
      // xy decides: counterclockwise seen from +z.
      {"xy ccw", {0, 0, 7}, {1, 0, -3}, {0, 1, 2}, POSITIVE},
      {"xy cw", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, NEGATIVE},
      // plane x = 0: xy projection is a line, (y, z) decides.
      {"x=0 ccw in yz", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, POSITIVE},
      {"x=0 cw in yz", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, NEGATIVE},
      // plane y = 0: xy and yz are lines, (x, z) decides.
      {"y=0 ccw in xz", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, POSITIVE},
      {"y=0 cw in xz", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, NEGATIVE},
      // plane x = y: yz decides.
      {"x=y", {0, 0, 0}, {1, 1, 0}, {0, 0, 1}, POSITIVE},
      {"vertical line x=y=0", {0, 0, 0}, {0, 0, 1}, {0, 0, 5}, ZERO},
      {"collinear", {1, 2, 3}, {2, 4, 6}, {3, 6, 9}, ZERO},
      {"three equal points", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, ZERO},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VESK::coplanar_orientation(P<K>(c.p), P<K>(c.q), P<K>(c.r)), c.expected) << c.id;
}

TYPED_TEST(Spatial_objects, CollinearAndBetween) {
  using K = TypeParam;
  struct Case {
    const char* id;
    IP p, q, r;
    bool collinear, q_between;  // q_between only for collinear cases
  };
  // Ends count as between, hence true for "p = q" and "q = r". In "off in z only" the xy
  // projections (0, 0), (1, 1), (2, 2) are collinear, so a test that stops at xy would wrongly
  // accept the row.
  const Case cases[] = {
      {"q inside", {0, 0, 0}, {1, 2, 3}, {2, 4, 6}, true, true},
      {"q beyond r", {0, 0, 0}, {3, 6, 9}, {2, 4, 6}, true, false},
      {"q before p", {0, 0, 0}, {-1, -2, -3}, {2, 4, 6}, true, false},
      {"p = q", {1, 1, 1}, {1, 1, 1}, {5, 0, 0}, true, true},
      {"q = r", {5, 0, 0}, {1, 1, 1}, {1, 1, 1}, true, true},
      {"vertical, z orders", {0, 0, 0}, {0, 0, 2}, {0, 0, 3}, true, true},
      {"vertical, q outside", {0, 0, 0}, {0, 0, 4}, {0, 0, 3}, true, false},
      {"off in z only", {0, 0, 0}, {1, 1, 1}, {2, 2, 3}, false, false},
      {"off in xy", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, false, false},
  };
  for (const Case& c : cases) {
    const auto p = P<K>(c.p), q = P<K>(c.q), r = P<K>(c.r);
    EXPECT_EQ(VESK::collinear(p, q, r), c.collinear) << c.id;
    // The order along a line is asked for collinear points only. lies_between and has_on must find
    // out collinearity themselves, so they run on every row and answer false for the others.
    if (c.collinear) {
      EXPECT_EQ(VESK::are_ordered_along_line(p, q, r), c.q_between) << c.id;
      // Betweenness does not depend on the direction, so exchanging p and r must keep the answer.
      EXPECT_EQ(VESK::are_ordered_along_line(r, q, p), c.q_between) << c.id;
    }
    EXPECT_EQ(VESK::lies_between(p, q, r), c.collinear && c.q_between) << c.id;
    EXPECT_EQ(typename K::Segment_3(p, r).has_on(q), c.collinear && c.q_between) << c.id;
  }
}

TYPED_TEST(Spatial_objects, SegmentHasOn) {
  using K = TypeParam;
  const typename K::Segment_3 s(P<K>(0, 0, 0), P<K>(2, 2, 2));
  EXPECT_TRUE(s.has_on(P<K>(0, 0, 0)));
  EXPECT_TRUE(s.has_on(P<K>(2, 2, 2)));
  EXPECT_TRUE(s.has_on(P<K>(1, 1, 1)));
  EXPECT_FALSE(s.has_on(P<K>(3, 3, 3)));  // on the line beyond the target
  // This point matches the inner point (1, 1, 1) in x and y and misses the segment in z alone.
  EXPECT_FALSE(s.has_on(P<K>(1, 1, 0)));
  // A segment of length zero contains its one point and nothing else.
  const typename K::Segment_3 point(P<K>(1, 1, 1), P<K>(1, 1, 1));
  EXPECT_TRUE(point.has_on(P<K>(1, 1, 1)));
  EXPECT_FALSE(point.has_on(P<K>(1, 1, 2)));
}

TYPED_TEST(Spatial_objects, PlanesSidesAndEquality) {
  using K = TypeParam;
  const auto h = H<K>(1, 2, -1, 3);  // x + 2y - z + 3 = 0
  // The side is the sign of the left-hand side at the point: 0 - 3 + 3 = 0 here, 1 + 3 = 4 for (1,
  // 0, 0), and -9 + 3 = -6 for (0, 0, 9). The opposite plane negates the coefficients, which turns
  // -6 into 6.
  EXPECT_EQ(VESK::oriented_side(h, P<K>(0, 0, 3)), ZERO);
  EXPECT_EQ(VESK::oriented_side(h, P<K>(1, 0, 0)), POSITIVE);
  EXPECT_EQ(VESK::oriented_side(h, P<K>(0, 0, 9)), NEGATIVE);
  EXPECT_EQ(VESK::oriented_side(h.opposite(), P<K>(0, 0, 9)), POSITIVE);

  // Vertical means that the coefficient of z is zero; the constant 5 plays no part.
  EXPECT_TRUE(VESK::plane_is_vertical(H<K>(1, 1, 0, 5)));
  EXPECT_FALSE(VESK::plane_is_vertical(H<K>(0, 0, 1, 0)));

  struct Case {
    const char* id;
    int p[4], q[4];
    bool equal;
  };
  // Planes are equal when one row of coefficients is a positive multiple of the other. A factor of
  // -1 gives the same set of points but swapped sides, so it counts as different. In "general
  // shifted" the factor is 2 for the normal, but 7 * 2 = 14 is not 13.
  const Case cases[] = {
      {"x = 1 scaled", {1, 0, 0, -1}, {2, 0, 0, -2}, true},
      {"x = 1 opposite", {1, 0, 0, -1}, {-1, 0, 0, 1}, false},
      {"x = 1 and x = 2", {1, 0, 0, -1}, {1, 0, 0, -2}, false},
      {"z = 0 scaled", {0, 0, 1, 0}, {0, 0, 3, 0}, true},
      {"y + z = 1 scaled", {0, 1, 1, -1}, {0, 2, 2, -2}, true},
      {"normals differ", {1, 1, 0, 0}, {1, 2, 0, 0}, false},
      {"normals opposite in b only", {0, 1, 0, 0}, {0, -1, 0, 0}, false},
      {"general scaled", {2, -3, 5, 7}, {4, -6, 10, 14}, true},
      {"general shifted", {2, -3, 5, 7}, {4, -6, 10, 13}, false},
  };
  for (const Case& c : cases) {
    const auto p = H<K>(c.p[0], c.p[1], c.p[2], c.p[3]);
    const auto q = H<K>(c.q[0], c.q[1], c.q[2], c.q[3]);
    EXPECT_EQ(p == q, c.equal) << c.id;
    EXPECT_EQ(q == p, c.equal) << c.id;
    EXPECT_EQ(p != q, !c.equal) << c.id;
    // The function on bare coefficients must agree with the operator on plane objects in every
    // row.
    EXPECT_EQ(VESK::equal_planes(p.a(), p.b(), p.c(), p.d(), q.a(), q.b(), q.c(), q.d()), c.equal)
        << c.id;
  }
  const typename K::Plane_3 shared = h;
  EXPECT_TRUE(shared == h);
  EXPECT_FALSE(shared != h);
}

TYPED_TEST(Spatial_objects, LinePoints) {
  using K = TypeParam;
  using FT = typename K::FT;
  const auto p = P<K>(1, 2, 3);
  const typename K::Vector_3 v(FT(1), FT(0), FT(-2));
  const typename K::Line_3 l(p, v);
  EXPECT_TRUE(l.point().identical(p));
  // point(i) is the base point plus i times the direction, so i = -2 gives (1 - 2, 2, 3 + 4) =
  // (-1, 2, 7).
  EXPECT_TRUE(point_is<K>(l.point(0), 1, 2, 3));
  EXPECT_TRUE(point_is<K>(l.point(1), 2, 2, 1));
  EXPECT_TRUE(point_is<K>(l.point(-2), -1, 2, 7));
  const typename K::Vector_3 d = l.direction();
  // The direction comes back in a record of its own, so it can be compared with v by value but not
  // by identity.
  EXPECT_FALSE(d.identical(v));
  EXPECT_TRUE(same(d.z(), FT(-2)));
  const typename K::Line_3 sl = typename K::Segment_3(p, P<K>(0, 0, 0)).supporting_line();
  // Reaching the target at i = 1 shows that the direction is target minus source, here (-1, -2,
  // -3), without any scaling.
  EXPECT_TRUE(point_is<K>(sl.point(1), 0, 0, 0));
}

TYPED_TEST(Spatial_objects, BoxesOfTrianglesAndTheirOverlap) {
  using K = TypeParam;
  // No single vertex supplies all the bounds: the first gives xmin, ymin and zmax, the second zmin
  // and xmax, the third ymax.
  const auto t = T<K>({1, -2, 3}, {4, 0, -1}, {2, 5, 0});
  const VESK::Box_3 b = t.bbox();
  EXPECT_EQ(b.xmin(), 1);
  EXPECT_EQ(b.ymin(), -2);
  EXPECT_EQ(b.zmin(), -1);
  EXPECT_EQ(b.xmax(), 4);
  EXPECT_EQ(b.ymax(), 5);
  EXPECT_EQ(b.zmax(), 3);

  struct Case {
    const char* id;
    VESK::Box_3 p, q;
    bool overlap;
  };
  const VESK::Box_3 unit(0, 0, 0, 1, 1, 1);
  // Boxes are closed, so a common face or a single common corner counts as overlap. A gap along
  // one axis is enough to separate them, as in "apart in z only", where the x and y ranges
  // coincide.
  const Case cases[] = {
      {"same", unit, unit, true},
      {"inside", unit, {0.25, 0.25, 0.25, 0.5, 0.5, 0.5}, true},
      {"shared face x = 1", unit, {1, 0, 0, 2, 1, 1}, true},
      {"shared face z = 0", unit, {0, 0, -1, 1, 1, 0}, true},
      {"shared corner", unit, {1, 1, 1, 2, 2, 2}, true},
      {"apart in x", unit, {1.5, 0, 0, 2, 1, 1}, false},
      {"apart in y", unit, {0, -3, 0, 1, -0.5, 1}, false},
      {"apart in z only", unit, {0, 0, 2, 1, 1, 3}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VESK::boxes_overlap(c.p, c.q), c.overlap) << c.id;
    EXPECT_EQ(VESK::boxes_overlap(c.q, c.p), c.overlap) << c.id;
  }
  // The sum is the smallest box around both. Its x and y ranges grow to take in -1 and 3, while z
  // keeps 0 to 1 because 0.5 to 0.75 lies inside.
  const VESK::Box_3 u = unit + VESK::Box_3(-1, 0.5, 0.5, 0.5, 3, 0.75);
  EXPECT_EQ(u.xmin(), -1);
  EXPECT_EQ(u.ymax(), 3);
  EXPECT_EQ(u.zmin(), 0);
  EXPECT_EQ(u.zmax(), 1);
}

// Lazy numbers decide beyond double precision: points that are coplanar only
// in exact arithmetic, and boxes that enclose the exact values.
TEST(Spatial_lazy, PredicatesAreExactBeyondDoubles) {
  using K = Lazy_kernel;
  using FT = K::FT;
  // Coordinates are read from text because a literal 0.1 in the source would be rounded to a
  // double before the kernel saw it.
  auto read = [](const char* text) {
    std::istringstream in(text);
    K::Point_3 p;
    in >> p;
    return p;
  };
  // s = p + q - r in the plane of p, q, r, with 1/3 and 0.1 not doubles.
  const K::Point_3 p = read("1/3 0.1 0"), q = read("0 1/3 0.1"), r = read("0.1 0 1/3");
  // s is the fourth corner of a parallelogram, so it is coplanar by construction. Here p, q and r
  // each have the coordinate sum 1/3 + 0.1 = 13/30, and so does s; they lie in the plane x + y + z
  // = 13/30.
  const K::Point_3 s(p.x() + q.x() - r.x(), p.y() + q.y() - r.y(), p.z() + q.z() - r.z());
  EXPECT_EQ(VESK::orientation(p, q, r, s), ZERO);
  // Raising z by a billionth raises the coordinate sum by as much and takes the point off that
  // plane.
  const K::Point_3 s_up(s.x(), s.y(), s.z() + FT(1) / FT(1000000000));
  EXPECT_NE(VESK::orientation(p, q, r, s_up), ZERO);
  // A third of a segment lies on it; a nudged point does not.
  const K::Segment_3 seg(p, q);
  const K::Point_3 third(p.x() + (q.x() - p.x()) / FT(3), p.y() + (q.y() - p.y()) / FT(3),
                         p.z() + (q.z() - p.z()) / FT(3));
  EXPECT_TRUE(seg.has_on(third));
  // 1 << 30 still fits a 32-bit int, and its inverse is a nudge of about 9.3e-10.
  EXPECT_FALSE(seg.has_on(K::Point_3(third.x(), third.y(), third.z() + FT(1) / FT(1 << 30))));

  const K::Triangle_3 t(p, q, r);
  // The box has double bounds and 1/3 is no double, so the checks are inequalities: the box must
  // enclose the exact x range from 0 to 1/3, and the limit 0.3334 keeps it from being needlessly
  // wide.
  const VESK::Box_3 b = t.bbox();
  EXPECT_LE(b.xmin(), 0.0);
  EXPECT_GE(b.xmax(), 1.0 / 3.0);
  EXPECT_LT(b.xmax(), 0.3334);
}

}  // namespace
}  // namespace k3test
