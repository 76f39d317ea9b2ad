// Spatial constructions and the intersections of planes with lines, segments
// and planes, as tables of cases over both kernels. Results are checked by
// their kind and, for lines, by lying in both planes.

#include "Kernels_3.h"

#include <gtest/gtest.h>

namespace k3test {
namespace {

using VESK::NEGATIVE;
using VESK::POSITIVE;
using VESK::ZERO;

// Constructions divide, so only the lazy kernel is exact here.
template <class K>
class Spatial_constructions : public ::testing::Test {};
TYPED_TEST_SUITE(Spatial_constructions, ::testing::Types<Lazy_kernel>);

// Compares the coefficients one by one and not up to a factor, so scale and orientation are
// checked as well: (0, 0, 2, 0) does not pass for (0, 0, 1, 0), although both describe z = 0.
template <class K>
::testing::AssertionResult plane_is(const typename K::Plane_3& h, int a, int b, int c, int d) {
  using FT = typename K::FT;
  if (same(h.a(), FT(a)) && same(h.b(), FT(b)) && same(h.c(), FT(c)) && same(h.d(), FT(d)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "coefficients differ from (" << a << ',' << b << ','
                                       << c << ',' << d << ')';
}

TYPED_TEST(Spatial_constructions, PlaneThroughThreePointsAndItsOpposite) {
  using K = TypeParam;
  const typename K::Plane_3 h(P<K>(0, 0, 0), P<K>(1, 0, 0), P<K>(0, 1, 0));
  // The normal is (1,0,0) × (0,1,0) = (0,0,1), and d is 0 because the plane passes through the
  // origin.
  EXPECT_TRUE(plane_is<K>(h, 0, 0, 1, 0));
  EXPECT_TRUE(plane_is<K>(h.opposite(), 0, 0, -1, 0));
  // Through (1,0,0), (0,1,0), (0,0,1): x + y + z = 1, seen counterclockwise.
  const typename K::Plane_3 g(P<K>(1, 0, 0), P<K>(0, 1, 0), P<K>(0, 0, 1));
  // (-1,1,0) × (-1,0,1) = (1,1,1), and d = -(1·1 + 1·0 + 1·0) = -1 from the first point.
  EXPECT_TRUE(plane_is<K>(g, 1, 1, 1, -1));
  // The supporting plane takes the corners in their order, so it has the same coefficients,
  // orientation included.
  EXPECT_TRUE(plane_is<K>(T<K>({1, 0, 0}, {0, 1, 0}, {0, 0, 1}).supporting_plane(), 1, 1, 1, -1));
  // Collinear points give the null plane.
  EXPECT_TRUE(plane_is<K>(typename K::Plane_3(P<K>(0, 0, 0), P<K>(1, 1, 1), P<K>(2, 2, 2)), 0,
                          0, 0, 0));
}

TYPED_TEST(Spatial_constructions, BasesAndTwoDimensionalCoordinates) {
  using K = TypeParam;
  using FT = typename K::FT;
  // z = 0: base1 = (1,0,0), base2 = n × base1 = (0,1,0).
  const auto z0 = H<K>(0, 0, 1, 0);
  // Adding a base vector to the origin makes it a point, so that point_is can check it.
  EXPECT_TRUE(point_is<K>(P<K>(0, 0, 0) + z0.base1(), 1, 0, 0));
  EXPECT_TRUE(point_is<K>(P<K>(0, 0, 0) + z0.base2(), 0, 1, 0));
  const typename K::Point_2 q = z0.to_2d(P<K>(3, 4, 0));
  EXPECT_TRUE(same(q.x(), FT(3)));
  EXPECT_TRUE(same(q.y(), FT(4)));

  // to_3d(to_2d(p)) = p for points of planes of every direction.
  struct Case {
    const char* id;
    // The coefficients a, b, c, d of the plane. Some rows have one or two zeros in the normal, so
    // a basis built from a fixed pair of coefficients would break down on one of them.
    int h[4];
    IP on[3];  // points of the plane
  };
  const Case cases[] = {
      {"z = 0", {0, 0, 1, 0}, {{3, 4, 0}, {-1, 0, 0}, {0, 0, 0}}},
      {"z = 2, downward", {0, 0, -1, 2}, {{1, 1, 2}, {-5, 3, 2}, {0, 0, 2}}},
      {"x = -1", {1, 0, 0, 1}, {{-1, 2, 3}, {-1, 0, 0}, {-1, -4, 7}}},
      {"y = 3", {0, 2, 0, -6}, {{1, 3, 1}, {0, 3, 0}, {-2, 3, 5}}},
      {"x = y", {1, -1, 0, 0}, {{1, 1, 0}, {2, 2, 5}, {-3, -3, 1}}},
      {"x + y + z = 1", {1, 1, 1, -1}, {{1, 0, 0}, {0, 1, 0}, {2, 2, -3}}},
      {"2x - y + 3z = 4", {2, -1, 3, -4}, {{2, 0, 0}, {0, -4, 0}, {1, 1, 1}}},
  };
  for (const Case& c : cases) {
    const auto h = H<K>(c.h[0], c.h[1], c.h[2], c.h[3]);
    const typename K::Vector_3 n = h.orthogonal_vector(), b1 = h.base1(), b2 = h.base2();
    auto dot = [](const typename K::Vector_3& u, const typename K::Vector_3& v) {
      return FT(u.x() * v.x() + u.y() * v.y() + u.z() * v.z());
    };
    // Both base vectors must be parallel to the plane. A null b2 would pass the two dot product
    // checks, so it is ruled out separately.
    EXPECT_TRUE(same(dot(n, b1), FT(0))) << c.id;
    EXPECT_TRUE(same(dot(n, b2), FT(0))) << c.id;
    EXPECT_FALSE(same(dot(b2, b2), FT(0))) << c.id;
    EXPECT_EQ(VESK::oriented_side(h, h.point()), ZERO) << c.id;
    for (const IP& ip : c.on) {
      const auto p = P<K>(ip);
      // This guards the table itself: a point off the plane could not come back from two
      // coordinates, and the round trip would fail for the wrong reason. For example, (1,1,1) fits
      // the last row, since 2 - 1 + 3 - 4 = 0.
      ASSERT_EQ(VESK::oriented_side(h, p), ZERO) << c.id << " " << ip;
      const auto back = h.to_3d(h.to_2d(p));
      EXPECT_EQ(K::compare_xyz(back, p), VESK::EQUAL) << c.id << " " << ip;
    }
  }
}

// The null plane (0, 0, 0, d) has no point and no coordinates; nothing divides
// by zero.
TYPED_TEST(Spatial_constructions, NullPlaneConstructionsDoNotDivide) {
  using K = TypeParam;
  using FT = typename K::FT;
  // With a zero normal every denominator made from a, b and c would be 0, so the results are fixed
  // values: the origin for a point and (0, 0) for the coordinates, whatever point is passed in.
  const auto h = H<K>(0, 0, 0, 5);
  EXPECT_TRUE(point_is<K>(h.point(), 0, 0, 0));
  const typename K::Point_2 q = h.to_2d(P<K>(1, 2, 3));
  EXPECT_TRUE(same(q.x(), FT(0)));
  EXPECT_TRUE(same(q.y(), FT(0)));
  EXPECT_TRUE(point_is<K>(h.to_3d(q), 0, 0, 0));
}

// Two distinct points in a plane put the whole line in it. The third, on the other side of
// point(0), also covers negative parameters.
template <class K>
::testing::AssertionResult line_lies_in(const typename K::Line_3& l, const typename K::Plane_3& h) {
  for (int i : {0, 1, -3})
    if (VESK::oriented_side(h, l.point(i)) != ZERO)
      return ::testing::AssertionFailure() << "point " << i << " of the line is off the plane";
  return ::testing::AssertionSuccess();
}

TYPED_TEST(Spatial_constructions, PlaneAndLine) {
  using K = TypeParam;
  using FT = typename K::FT;
  using Line = typename K::Line_3;
  using Vec = typename K::Vector_3;
  const auto z0 = H<K>(0, 0, 1, 0);
  // Vertical line through (0,0,5) going down: num 5, den -1, the origin.
  VESK::Object o = VESK::intersection(z0, Line(P<K>(0, 0, 5), Vec(FT(0), FT(0), FT(-1))));
  typename K::Point_3 p;
  // assign succeeds only when the object holds this kind of result, so it doubles as the check of
  // the kind. It is an ASSERT because p has no useful value after a failure.
  ASSERT_TRUE(VESK::assign(p, o));
  EXPECT_TRUE(point_is<K>(p, 0, 0, 0));
  // The line in the plane: the line itself.
  const Line in(P<K>(0, 0, 0), Vec(FT(1), FT(0), FT(0)));
  Line l;
  ASSERT_TRUE(VESK::assign(l, VESK::intersection(z0, in)));
  // identical asks for the same record, so the input line has to be handed back and not rebuilt
  // from equal numbers.
  EXPECT_TRUE(l.identical(in));
  // Parallel above the plane: nothing.
  EXPECT_TRUE(VESK::intersection(z0, Line(P<K>(0, 0, 1), Vec(FT(1), FT(0), FT(0)))).is_empty());
  // A slanted plane, den not 1: x + y + 2z = 4 with the line (0,0,0) + t(1,1,1): t = 1.
  ASSERT_TRUE(VESK::assign(
      p, VESK::intersection(H<K>(1, 1, 2, -4), Line(P<K>(0, 0, 0), Vec(FT(1), FT(1), FT(1))))));
  // At the start x + y + 2z - 4 is -4, and each step of t adds 1 + 1 + 2 = 4, so t = 4 / 4 = 1.
  EXPECT_TRUE(point_is<K>(p, 1, 1, 1));
  ASSERT_TRUE(VESK::assign(
      p, VESK::intersection(H<K>(0, 0, 3, -1), Line(P<K>(2, 0, 0), Vec(FT(0), FT(1), FT(1))))));
  // 3z = 1 gives t = 1/3. No double equals 1/3, so the expected value is built as a quotient of
  // kernel numbers.
  EXPECT_TRUE(point_is<K>(p, 2, FT(1) / FT(3), FT(1) / FT(3)));
}

TYPED_TEST(Spatial_constructions, PlaneAndSegmentByTheSidesOfItsEnds) {
  using K = TypeParam;
  // What a row expects: no result, one of the segment's own ends, the segment itself, or a newly
  // computed point inside it.
  enum Kind { nothing, source, target, whole, crossing };
  struct Case {
    const char* id;
    IP s, t;
    Kind kind;
  };
  // The plane z = 0; sides are the signs of z.
  const Case cases[] = {
      {"0 0: in the plane", {0, 0, 0}, {3, 1, 0}, whole},
      {"0 +: source touches", {1, 1, 0}, {1, 1, 4}, source},
      {"0 -: source touches", {1, 1, 0}, {2, 1, -4}, source},
      {"- -: below", {0, 0, -1}, {5, 5, -2}, nothing},
      {"- 0: target touches", {0, 0, -1}, {2, 2, 0}, target},
      {"- +: crossing", {0, 0, -1}, {0, 0, 1}, crossing},
      {"+ -: crossing", {2, 4, 3}, {2, 4, -1}, crossing},
      {"+ 0: target touches", {0, 0, 2}, {7, 7, 0}, target},
      {"+ +: above", {0, 0, 2}, {0, 0, 1}, nothing},
  };
  // The rows cover all nine pairs of signs that the two ends can have.
  const auto z0 = H<K>(0, 0, 1, 0);
  for (const Case& c : cases) {
    const typename K::Segment_3 s = S<K>(c.s, c.t);
    const VESK::Object o = VESK::intersection(z0, s);
    typename K::Point_3 p;
    typename K::Segment_3 got;
    switch (c.kind) {
      case nothing:
        EXPECT_TRUE(o.is_empty()) << c.id;
        break;
      case source:
        ASSERT_TRUE(VESK::assign(p, o)) << c.id;
        // An end that touches the plane is returned as it is, sharing its record; a computed point
        // with equal coordinates would not pass.
        EXPECT_TRUE(p.identical(s.source())) << c.id;
        break;
      case target:
        ASSERT_TRUE(VESK::assign(p, o)) << c.id;
        EXPECT_TRUE(p.identical(s.target())) << c.id;
        break;
      case whole:
        ASSERT_TRUE(VESK::assign(got, o)) << c.id;
        EXPECT_TRUE(got.identical(s)) << c.id;
        break;
      case crossing:
        ASSERT_TRUE(VESK::assign(p, o)) << c.id;
        // The table does not give the crossing point. Lying on both the plane and the segment
        // fixes it, because the ends are strictly on opposite sides and only one point can satisfy
        // both.
        EXPECT_EQ(VESK::oriented_side(z0, p), ZERO) << c.id;
        EXPECT_TRUE(s.has_on(p)) << c.id;
    }
  }
  typename K::Point_3 p;
  // One crossing with known coordinates: the ends are equally far from the plane, so the result is
  // the midpoint.
  ASSERT_TRUE(VESK::assign(p, VESK::intersection(z0, S<K>({0, 0, -1}, {0, 0, 1}))));
  EXPECT_TRUE(point_is<K>(p, 0, 0, 0));
}

TYPED_TEST(Spatial_constructions, PlaneAndPlane) {
  using K = TypeParam;
  // Crossing planes give a line, planes with the same points give the first argument, and distinct
  // parallel planes give nothing.
  enum Kind { nothing, first_plane, line };
  struct Case {
    const char* id;
    int p[4], q[4];
    Kind kind;
  };
  const Case cases[] = {
      {"z=0, x=0: the y axis (xz determinant)", {0, 0, 1, 0}, {1, 0, 0, 0}, line},
      {"x=1, y=2: vertical line (xy determinant)", {1, 0, 0, -1}, {0, 1, 0, -2}, line},
      {"y=1, z=3: along x (yz determinant)", {0, 1, 0, -1}, {0, 0, 1, -3}, line},
      {"general pair", {1, 2, 3, -4}, {-2, 1, 1, 5}, line},
      {"z=0, 2z=0: the same plane", {0, 0, 1, 0}, {0, 0, 2, 0}, first_plane},
      {"z=0, -z=0: opposite orientation", {0, 0, 1, 0}, {0, 0, -1, 0}, first_plane},
      {"x+y=1 twice scaled", {1, 1, 0, -1}, {3, 3, 0, -3}, first_plane},
      {"z=0, z=1: parallel", {0, 0, 1, 0}, {0, 0, 1, -1}, nothing},
      {"y=0, y=2: parallel", {0, 1, 0, 0}, {0, -1, 0, 2}, nothing},
  };
  // In each of the first three rows just one of the three 2×2 determinants of the normals is not
  // 0, so each row forces a different one to be the divisor. The normals (0,0,1) and (1,0,0), for
  // example, leave only xz, with 0·0 - 1·1 = -1.
  for (const Case& c : cases) {
    const auto p = H<K>(c.p[0], c.p[1], c.p[2], c.p[3]);
    const auto q = H<K>(c.q[0], c.q[1], c.q[2], c.q[3]);
    const VESK::Object o = VESK::intersection(p, q);
    typename K::Plane_3 h;
    typename K::Line_3 l;
    switch (c.kind) {
      case nothing:
        EXPECT_TRUE(o.is_empty()) << c.id;
        break;
      case first_plane:
        ASSERT_TRUE(VESK::assign(h, o)) << c.id;
        // The result is the record of p even when q is scaled or oriented the other way, so the
        // order of the arguments matters here.
        EXPECT_TRUE(h.identical(p)) << c.id;
        break;
      case line:
        ASSERT_TRUE(VESK::assign(l, o)) << c.id;
        // The planes are not parallel, so lying in both of them determines the line. Its direction
        // is left open here and is checked on one example below.
        EXPECT_TRUE(line_lies_in<K>(l, p)) << c.id;
        EXPECT_TRUE(line_lies_in<K>(l, q)) << c.id;
    }
  }
  // z = 0 and x = 0 give the y axis along the opposite of n1 × n2 = (0, 1, 0).
  typename K::Line_3 l;
  ASSERT_TRUE(VESK::assign(l, VESK::intersection(H<K>(0, 0, 1, 0), H<K>(1, 0, 0, 0))));
  EXPECT_TRUE(point_is<K>(l.point(0), 0, 0, 0));
  // point(1) is point(0) plus the direction, so this fixes the sign as well as the length.
  EXPECT_TRUE(point_is<K>(l.point(1), 0, -1, 0));
}

TYPED_TEST(Spatial_constructions, TriangleHasOn) {
  using K = TypeParam;
  using FT = typename K::FT;
  struct Case {
    const char* id;
    IP a, b, c;
    IP p;
    bool on;
  };
  //   (0,4,z)
  //    |`.        the tilted triangle A B C over this one, in z = x + 2y + 1
  //    |  `.
  //    |____`(4,0,z)
  //  (0,0,z)
  const IP A{0, 0, 1}, B{4, 0, 5}, C{0, 4, 9};
  // The misses beside the tilted triangle lie in its plane, so they test the edges: (3,2) has x +
  // y = 5, beyond the edge x + y = 4. The row above the inside has the right x and y and tests the
  // plane alone. The vertical triangle projects to a segment in the xy plane, so that projection
  // cannot decide it.
  const Case cases[] = {
      {"vertex 0", A, B, C, A, true},
      {"vertex 2", A, B, C, C, true},
      {"on edge AB", A, B, C, {2, 0, 3}, true},
      {"on edge BC", A, B, C, {2, 2, 7}, true},
      {"inside", A, B, C, {1, 1, 4}, true},
      {"just outside BC", A, B, C, {3, 2, 8}, false},
      {"beyond a vertex on an edge's line", A, B, C, {5, 0, 6}, false},
      {"above the inside", A, B, C, {1, 1, 5}, false},
      {"cw order, inside", A, C, B, {1, 1, 4}, true},
      {"vertical triangle, inside", {0, 0, 0}, {2, 2, 0}, {0, 0, 4}, {1, 1, 1}, true},
      {"vertical triangle, beside", {0, 0, 0}, {2, 2, 0}, {0, 0, 4}, {1, 0, 1}, false},
      // Degenerate triangles stand for the segment or point they cover.
      {"collinear, on the hull", {0, 0, 0}, {4, 4, 4}, {1, 1, 1}, {3, 3, 3}, true},
      {"collinear, beyond the hull", {0, 0, 0}, {4, 4, 4}, {1, 1, 1}, {5, 5, 5}, false},
      {"collinear, off the line", {0, 0, 0}, {4, 4, 4}, {1, 1, 1}, {1, 1, 0}, false},
      {"two equal corners", {1, 2, 3}, {1, 2, 3}, {3, 2, 1}, {2, 2, 2}, true},
      {"one point, on it", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, true},
      {"one point, elsewhere", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 4}, false},
  };
  // In the collinear rows the third corner lies between the other two, so the hull runs from
  // (0,0,0) to (4,4,4). The point (3,3,3) is in it although it is beyond (1,1,1), which catches a
  // test against the wrong pair of corners.
  for (const Case& c : cases)
    EXPECT_EQ(T<K>(c.a, c.b, c.c).has_on(P<K>(c.p)), c.on) << c.id;
  // A point on an edge at a third: not a double in the lazy kernel.
  if constexpr (!std::is_arithmetic_v<FT>) {
    const auto t = T<K>(A, B, C);
    // x + y = 4/3 + 8/3 = 4 puts the point on edge BC, two thirds of the way from B to C, and z
    // follows from x + 2y + 1. Any rounding would move it off the plane or the edge.
    const typename K::Point_3 third(FT(4) / FT(3), FT(8) / FT(3), FT(1) + FT(4) / FT(3) +
                                                                     FT(16) / FT(3));
    EXPECT_TRUE(t.has_on(third));
  }
}

TYPED_TEST(Spatial_constructions, ProjectionsToTheXyPlane) {
  using K = TypeParam;
  using FT = typename K::FT;
  const auto p = P<K>(3, -2, 7);
  const typename K::Point_2 q = VESK::project_xy(p);
  EXPECT_TRUE(same(q.x(), FT(3)));
  EXPECT_TRUE(same(q.y(), FT(-2)));
  // A double has no identical member, so this check is compiled only for number types that are
  // classes. It shows that the projection passes the coordinate on without making a new number.
  if constexpr (!std::is_arithmetic_v<FT>) {
    EXPECT_TRUE(q.x().identical(p.x()));
  }
  // The line (1,1,5) + t(2,1,-1) projects to the line through (1,1) along (2,1):
  // a = -1, b = 2, c = 1·1 - 1·2 = -1.
  const typename K::Line_3 l(P<K>(1, 1, 5), typename K::Vector_3(FT(2), FT(1), FT(-1)));
  const typename K::Line_2 m = VESK::project_xy(l);
  // The coefficients are compared unscaled, which also fixes the direction: (b, -a) = (2, 1) is
  // the direction of l without its z. The point (3,2), reached at t = 1, satisfies -3 + 4 - 1 = 0.
  EXPECT_TRUE(same(m.a(), FT(-1)));
  EXPECT_TRUE(same(m.b(), FT(2)));
  EXPECT_TRUE(same(m.c(), FT(-1)));
}

}  // namespace
}  // namespace k3test
