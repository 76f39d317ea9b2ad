// The triangle–triangle and triangle–segment tests on named configurations,
// each checked in both argument orders and under the rotations and
// reflections of the corners (which must not change the answer).

#include "Kernels_3.h"

#include <gtest/gtest.h>

#include <array>

namespace k3test {
namespace {

// Runs two shared tables of small integer configurations through do_intersect, once for each
// kernel type in Kernels. The tables do not depend on the kernel: a test body picks a row,
// permutes its corners through orders, builds the kernel's own objects with T<K> and S<K>, and
// compares the answer with the row's meet flag. The fixture is empty, since it only carries the
// type parameter and the rows are constant data.
template <class K>
class Do_intersect_table : public ::testing::Test {};
// Has to come before the TYPED_TEST bodies, which refer to the type list it defines.
TYPED_TEST_SUITE(Do_intersect_table, Kernels);

// One pair of triangles with the expected answer. Triangles count as closed: a single common point
// on a corner or an edge is enough for meet to be true, as in the row where the two share only
// (2,0,0).
struct Triangle_case {
  const char* id;
  // The braces nest three deep: the std::array, the plain array inside it, then one corner. A new
  // row needs the same depth.
  std::array<IP, 3> a, b;
  bool meet;
};

// The six orders of three corners.
constexpr int orders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};

// A false row should miss for a reason that can be worked out by hand. In "b's segment on the line
// misses a", b's edges cross z=0 at (3,3,0) and (3.5,3,0), where x+y is 6 and 6.5, beyond a's edge
// x+y=4. In "z=0 star of David" no corner lies inside the other triangle, so only the edges show
// the overlap: at y=4, a spans x from 2 to 4 and b from 0 to 6. The coplanar rows use three planes
// because a projection that suits one flattens another to a line.
const Triangle_case triangle_cases[] = {
    // Apart.
    {"parallel planes z=0, z=1", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{0, 0, 1}, {4, 0, 1}, {0, 4, 1}}}, false},
    {"b above a's plane, crossing it elsewhere",
     {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}}, {{{5, 5, -1}, {6, 5, 1}, {5, 6, 1}}}, false},
    // Touching.
    //   z=0:  a = (0,0) (2,0) (0,2);  b stands on a's corner (2,0,0).
    {"share only a vertex", {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}}, {{{2, 0, 0}, {3, 0, 1}, {2, 1, 1}}}, true},
    {"b's corner on a's edge", {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}}, {{{1, 0, 0}, {1, -1, 1}, {1, 1, 1}}}, true},
    {"b's corner inside a", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{1, 1, 0}, {1, 1, 3}, {2, 1, 3}}}, true},
    {"share an edge, folded", {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}}, {{{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}}, true},
    // Crossing.
    {"b pierces a", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{1, 1, -1}, {1, 1, 1}, {2, 1, 1}}}, true},
    {"interlocked edges", {{{0, 0, 0}, {4, 0, 0}, {2, 0, 4}}}, {{{2, -2, 1}, {2, 2, 1}, {2, 0, -3}}}, true},
    {"b's segment on the line misses a", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{3, 3, -1}, {3, 3, 1}, {4, 3, 1}}}, false},
    // Coplanar, z = 0 (xy projection), x = 0 (yz) and y = 0 (xz).
    {"z=0 overlapping", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{1, 1, 0}, {5, 1, 0}, {1, 5, 0}}}, true},
    {"z=0 nested", {{{0, 0, 0}, {8, 0, 0}, {0, 8, 0}}}, {{{1, 1, 0}, {2, 1, 0}, {1, 2, 0}}}, true},
    {"z=0 apart", {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}}, {{{2, 2, 0}, {4, 2, 0}, {2, 4, 0}}}, false},
    {"z=0 touching corners", {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}}, {{{2, 0, 0}, {4, 0, 0}, {3, 1, 0}}}, true},
    {"z=0 star of David", {{{0, 0, 0}, {6, 0, 0}, {3, 6, 0}}}, {{{0, 4, 0}, {6, 4, 0}, {3, -2, 0}}}, true},
    {"x=0 overlapping", {{{0, 0, 0}, {0, 4, 0}, {0, 0, 4}}}, {{{0, 1, 1}, {0, 5, 1}, {0, 1, 5}}}, true},
    {"x=0 apart", {{{0, 0, 0}, {0, 2, 0}, {0, 0, 2}}}, {{{0, 2, 2}, {0, 4, 2}, {0, 2, 4}}}, false},
    {"y=0 overlapping", {{{0, 0, 0}, {4, 0, 0}, {0, 0, 4}}}, {{{1, 0, 1}, {5, 0, 1}, {1, 0, 5}}}, true},
    {"y=0 apart", {{{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}}, {{{2, 0, 2}, {4, 0, 2}, {2, 0, 4}}}, false},
    // Degenerate triangles: taken as the segment or point they cover.
    //   a = (0,1,0) (1,0,0) (1,1,0) in z = 0; b covers the segment (0,0,0)-(1,1,1),
    //   which meets z = 0 only at the origin, outside a.
    {"segment-like b beside a", {{{0, 1, 0}, {1, 0, 0}, {1, 1, 0}}}, {{{1, 1, 1}, {1, 1, 1}, {0, 0, 0}}}, false},
    {"segment-like b through a", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{1, 1, 1}, {1, 1, -1}, {1, 1, 0}}}, true},
    {"collinear b crossing a in its plane", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{-1, 1, 0}, {5, 1, 0}, {2, 1, 0}}}, true},
    {"collinear b in a's plane, outside", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{3, 3, 0}, {5, 5, 0}, {4, 4, 0}}}, false},
    {"point b inside a", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}}, true},
    {"point b beside a in its plane", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{3, 3, 0}, {3, 3, 0}, {3, 3, 0}}}, false},
    {"point b above a", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}}, false},
    {"two crossing segments", {{{0, 0, 0}, {2, 2, 2}, {1, 1, 1}}}, {{{2, 0, 0}, {0, 2, 2}, {0, 2, 2}}}, true},
    {"two skew segments", {{{0, 0, 0}, {2, 0, 0}, {1, 0, 0}}}, {{{0, 1, 1}, {0, 1, -1}, {0, 1, 0}}}, false},
    {"two collinear segments apart", {{{0, 0, 0}, {1, 1, 1}, {0, 0, 0}}}, {{{2, 2, 2}, {3, 3, 3}, {2, 2, 2}}}, false},
    {"two equal points", {{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}}, {{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}}, true},
};

// Each row gives 6 x 6 corner orders times two argument orders, 72 checks per kernel. EXPECT
// rather than ASSERT lets the remaining orders run after a mismatch, so the log shows whether one
// order or the whole configuration is wrong.
TYPED_TEST(Do_intersect_table, TriangleTriangle) {
  using K = TypeParam;
  for (const Triangle_case& c : triangle_cases) {
    // The first three entries of orders are rotations and keep the triangle's sense; the last
    // three reverse it, which flips its normal. The two loops are independent, so equal and
    // opposite normals are both covered.
    for (const auto& oa : orders) {
      for (const auto& ob : orders) {
        const auto ta = T<K>(c.a[oa[0]], c.a[oa[1]], c.a[oa[2]]);
        const auto tb = T<K>(c.b[ob[0]], c.b[ob[1]], c.b[ob[2]]);
        EXPECT_EQ(VESK::do_intersect(ta, tb), c.meet) << c.id;
        // Catches an answer that depends on which triangle comes first, for instance when only one
        // of the two has a corner inside the other or only one is degenerate.
        EXPECT_EQ(VESK::do_intersect(tb, ta), c.meet) << c.id << ", swapped";
      }
    }
  }
}

// One triangle t and one segment from s to e. Both are closed, so a segment that only starts on
// the triangle meets it: (1,1,0)-(3,5,7) touches z=0 at its first end and counts.
struct Segment_case {
  const char* id;
  std::array<IP, 3> t;
  // Neither end is special, because the test also runs the segment backwards. Equal ends are
  // allowed and stand for a point.
  IP s, e;
  bool meet;
};

//        (0,4)
//         |`.        the triangle of z = 0 (xy projection),
//         |  `.      or of x = 0 / y = 0 where the id says so
//         |____`
//    (0,0)    (4,0)
const Segment_case segment_cases[] = {
    {"pierces the inside", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {1, 1, -1}, {1, 1, 1}, true},
    {"passes beside", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {3, 3, -1}, {3, 3, 1}, false},
    {"through an edge", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {2, 0, -1}, {2, 0, 1}, true},
    {"through a vertex", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {0, 4, -1}, {0, 4, 1}, true},
    {"ends on the inside", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {1, 1, 0}, {3, 5, 7}, true},
    {"ends short of the plane", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {1, 1, 1}, {1, 1, 3}, false},
    {"ends in the plane outside", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {5, 5, 0}, {1, 1, 2}, false},
    {"in the plane, crossing", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {-1, 1, 0}, {5, 1, 0}, true},
    {"in the plane, inside", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {1, 1, 0}, {2, 1, 0}, true},
    {"in the plane, outside", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {3, 3, 0}, {5, 1, 0}, false},
    {"in the plane, along an edge", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {-2, 0, 0}, {1, 0, 0}, true},
    {"in the plane, on an edge's line beyond", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {5, 0, 0}, {6, 0, 0}, false},
    {"in the plane, touching a vertex", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {4, 0, 0}, {6, 2, 0}, true},
    {"x=0, crossing", {{{0, 0, 0}, {0, 4, 0}, {0, 0, 4}}}, {0, -1, 1}, {0, 5, 1}, true},
    {"x=0, outside", {{{0, 0, 0}, {0, 4, 0}, {0, 0, 4}}}, {0, 3, 3}, {0, 5, 1}, false},
    {"y=0, crossing", {{{0, 0, 0}, {4, 0, 0}, {0, 0, 4}}}, {1, 0, -1}, {1, 0, 5}, true},
    {"y=0, outside", {{{0, 0, 0}, {4, 0, 0}, {0, 0, 4}}}, {3, 0, 3}, {1, 0, 5}, false},
    // Degenerate segments and triangles.
    {"point inside", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {1, 1, 0}, {1, 1, 0}, true},
    {"point on a vertex", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {4, 0, 0}, {4, 0, 0}, true},
    {"point in the plane outside", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {3, 3, 0}, {3, 3, 0}, false},
    {"point off the plane", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {1, 1, 1}, {1, 1, 1}, false},
    {"collinear triangle crossed", {{{0, 0, 0}, {4, 4, 0}, {2, 2, 0}}}, {0, 4, 0}, {4, 0, 0}, true},
    {"collinear triangle, skew segment", {{{0, 0, 0}, {4, 4, 0}, {2, 2, 0}}}, {0, 4, 1}, {4, 0, 1}, false},
    {"collinear triangle, segment beyond its hull", {{{0, 0, 0}, {4, 4, 0}, {2, 2, 0}}}, {5, 5, 0}, {6, 6, 0}, false},
    {"point triangle on the segment", {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}}, {0, 0, 0}, {2, 2, 2}, true},
    {"point triangle beside the segment", {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}}, {0, 0, 0}, {2, 2, 3}, false},
};

// Each row gives six corner orders times two directions, 12 checks per kernel. The triangle is the
// first argument throughout. As a worked miss, "in the plane, outside" runs from (3,3,0) to
// (5,1,0) along x+y=6, while the triangle ends at x+y=4. "point triangle beside the segment"
// misses narrowly: at x=1 the segment has z=1.5, not 1.
TYPED_TEST(Do_intersect_table, TriangleSegment) {
  using K = TypeParam;
  for (const Segment_case& c : segment_cases) {
    for (const auto& o : orders) {
      const auto t = T<K>(c.t[o[0]], c.t[o[1]], c.t[o[2]]);
      EXPECT_EQ(VESK::do_intersect(t, S<K>(c.s, c.e)), c.meet) << c.id;
      // Reversing the segment swaps which end is above the plane and which below, so an answer
      // tied to the sign at the first end would fail here. For point segments both calls are the
      // same.
      EXPECT_EQ(VESK::do_intersect(t, S<K>(c.e, c.s)), c.meet) << c.id << ", reversed";
    }
  }
}

}  // namespace
}  // namespace k3test
