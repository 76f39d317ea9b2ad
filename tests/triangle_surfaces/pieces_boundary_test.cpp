// The xy-monotone pieces of triangles for both envelopes, and the projected
// boundary of a piece with its sides.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "support/Triangle_surface_tools.h"

namespace VESK::test {
namespace {

// A piece as vertex indices of the input triangle: {i, j} for the segment
// surface from vertex i to vertex j, {-1, -1} for the triangle itself.
using Piece = std::pair<int, int>;
constexpr Piece WHOLE{-1, -1};

struct Pieces_case {
  const char* id;
  IP v[3];
  std::vector<Piece> lower, upper;
  bool warns = false;
};

// Pictures show the vertical plane of the triangle, horizontal axis along
// the plane, z up.
const Pieces_case pieces_cases[] = {
    // not vertical: its own piece for both envelopes
    {"non_vertical", {{0, 0, 0}, {4, 0, 0}, {0, 4, 1}}, {WHOLE}, {WHOLE}},
    // w0          w0 above w1 (one projection): lower keeps w1, upper w0
    // |  \ .
    // |   w2
    // w1 /
    {"w0_over_w1", {{0, 0, 3}, {0, 0, 1}, {4, 0, 2}}, {{1, 2}}, {{0, 2}}},
    // w2 above w1, both at the far end
    {"w1_under_w2", {{0, 0, 2}, {4, 0, 1}, {4, 0, 3}}, {{0, 1}}, {{0, 2}}},
    // w0 above w2, P2 = P0: the pair keeps the second vertex w1
    {"w0_over_w2", {{4, 0, 3}, {0, 0, 2}, {4, 0, 1}}, {{2, 1}}, {{0, 1}}},
    // equal heights above one point: the second of the pair
    {"equal_heights", {{0, 0, 1}, {0, 0, 1}, {4, 0, 0}}, {{1, 2}}, {{1, 2}}},
    // w0       w2     middle vertex below: two pieces for the lower envelope
    //    \   /
    //     w1
    {"w1_below", {{0, 0, 2}, {2, 0, 0}, {4, 0, 2}}, {{0, 1}, {1, 2}}, {{0, 2}}},
    //     w1          middle vertex above: two pieces for the upper envelope
    //    /  \ .
    // w0      w2
    {"w1_above", {{0, 0, 2}, {2, 0, 4}, {4, 0, 2}}, {{0, 2}}, {{0, 1}, {1, 2}}},
    // w0 -- w1 -- w2  collinear in space: the one segment between the ends
    {"w1_on", {{0, 0, 2}, {2, 0, 2}, {4, 0, 2}}, {{0, 2}}, {{0, 2}}},
    // middle vertex w2 below
    {"w2_below", {{0, 0, 2}, {4, 0, 2}, {2, 0, 0}}, {{0, 2}, {2, 1}}, {{0, 1}}},
    // middle vertex w0 above
    {"w0_above", {{2, 0, 4}, {0, 0, 2}, {4, 0, 2}}, {{1, 2}}, {{1, 0}, {0, 2}}},
    // the plane x = y, then the same triangle run the other way along it
    {"diagonal_below", {{0, 0, 2}, {2, 2, 0}, {4, 4, 2}}, {{0, 1}, {1, 2}}, {{0, 2}}},
    {"diagonal_reversed", {{4, 4, 2}, {2, 2, 0}, {0, 0, 2}}, {{0, 1}, {1, 2}}, {{0, 2}}},
    // the plane x = 1, the middle vertex above
    {"x_plane_above", {{1, 4, 0}, {1, 2, 5}, {1, -3, 0}}, {{0, 2}}, {{0, 1}, {1, 2}}},
    // a plane of slope 2: middle vertex below
    {"steep_plane_below", {{0, 0, 0}, {1, 2, -3}, {3, 6, 0}}, {{0, 1}, {1, 2}}, {{0, 2}}},
    // all three above one point, or one point in space: no piece, one warning
    {"projects_to_point", {{1, 1, 0}, {1, 1, 3}, {1, 1, -1}}, {}, {}, true},
    {"one_point", {{2, 3, 4}, {2, 3, 4}, {2, 3, 4}}, {}, {}, true},
};

class Pieces_table : public testing::TestWithParam<Pieces_case> {};

TEST_P(Pieces_table, pieces_share_the_vertices_they_name) {
  const Pieces_case& c = GetParam();
  const Tri t = triangle(c.v[0], c.v[1], c.v[2]);
  const Tri_traits traits;
  for (const bool lower : {true, false}) {
    SCOPED_TRACE(lower ? "lower" : "upper");
    std::list<Tri> out;
    testing::internal::CaptureStderr();
    traits.make_xy_monotone(t, lower, std::back_inserter(out));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.warns ? 1 : 0) << err;

    const std::vector<Piece>& want = lower ? c.lower : c.upper;
    ASSERT_EQ(out.size(), want.size());
    auto it = out.begin();
    for (const Piece& w : want) {
      const Tri& piece = *it++;
      if (w == WHOLE) {
        EXPECT_FALSE(piece.is_segment());
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(piece.vertex(i).identical(t.vertex(i)));
        continue;
      }
      EXPECT_TRUE(piece.is_segment());
      EXPECT_TRUE(piece.is_vertical());
      EXPECT_TRUE(piece.vertex(0).identical(t.vertex(w.first))) << "first end " << w.first;
      EXPECT_TRUE(piece.vertex(1).identical(t.vertex(w.second))) << "second end " << w.second;
      EXPECT_TRUE(piece.vertex(2).identical(t.vertex(w.second)));
      // The piece's plane is vertical and holds both ends.
      EXPECT_TRUE(plane_is_vertical(piece.plane()));
      EXPECT_EQ(oriented_side(piece.plane(), piece.vertex(0)), ZERO);
      EXPECT_EQ(oriented_side(piece.plane(), piece.vertex(1)), ZERO);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Triangle_surfaces, Pieces_table, testing::ValuesIn(pieces_cases),
                         [](const auto& info) { return std::string(info.param.id); });

// On seeded random vertical triangles: the lowest (highest) point of the
// triangle above any point of its projection is the lowest (highest) point
// of its pieces there, and every piece lies in the triangle's projection.
TEST(Triangle_surfaces, pieces_keep_the_lower_and_upper_boundary) {
  const Tri_traits traits;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    Random_triangles gen(seed, 3);
    const Q_triangle q = gen.triangle(false);
    const Tri t = to_tri(q);
    if (!t.is_vertical()) continue;
    for (const bool lower : {true, false}) {
      std::vector<Tri> pieces;
      traits.make_xy_monotone(t, lower, std::back_inserter(pieces));
      ASSERT_FALSE(pieces.empty());
      // Sample the projected segment at its vertices and at thirds between them.
      std::vector<Qpoint> samples;
      for (int i = 0; i < 3; ++i)
        for (int k = 0; k <= 3; ++k) {
          const Qpoint a = xy(q.v[i]), b = xy(q.v[(i + 1) % 3]);
          const mpq_class s = mpq_class(k) / 3;
          samples.push_back({a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)});
        }
      for (const Qpoint& p : samples) {
        const auto want = triangle_height(q, p, lower);
        ASSERT_TRUE(want.has_value());
        std::optional<mpq_class> got;
        for (const Tri& piece : pieces) {
          const auto z = triangle_height(to_q_triangle(piece), p, lower);
          if (z && (!got || (lower ? *z < *got : *z > *got))) got = z;
        }
        ASSERT_TRUE(got.has_value()) << "seed " << seed << " triangle " << q << " at " << p;
        EXPECT_EQ(*got, *want) << "seed " << seed << " triangle " << q << " at " << p
                               << (lower ? " lower" : " upper");
      }
    }
  }
}

// ------------------------------------------------------------------ boundary

struct Boundary_case {
  const char* id;
  IP v[3];
  int sides[3];  // of the edges (P0, P1), (P1, P2), (P2, P0)
};

const Boundary_case boundary_cases[] = {
    // P2            counterclockwise: above (P0, P1), below (P1, P2), and on
    // |  \          the side of larger x of the vertical edge (P2, P0)
    // P0--P1
    {"ccw_right_angle", {{0, 0, 0}, {4, 0, 1}, {0, 4, 2}}, {+1, -1, -1}},
    // the same triangle clockwise
    {"cw_right_angle", {{0, 0, 0}, {0, 4, 2}, {4, 0, 1}}, {-1, -1, +1}},
    // P1 left of the vertical edge (P0, P2): +1 there
    //        P2
    //   P1   |
    //        P0
    {"vertical_edge_left", {{4, 0, 0}, {0, 2, 0}, {4, 4, 0}}, {+1, -1, +1}},
};

class Boundary_table : public testing::TestWithParam<Boundary_case> {};

TEST_P(Boundary_table, edges_in_order_with_their_sides) {
  const Boundary_case& c = GetParam();
  const Tri t = triangle(c.v[0], c.v[1], c.v[2]);
  std::vector<Object> out;
  Tri_traits().projected_boundary(t, std::back_inserter(out));
  ASSERT_EQ(out.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    Tri_traits::Boundary_curve b;
    ASSERT_TRUE(out[i].assign(b));
    EXPECT_EQ(to_qpoint(b.first.source()), xy(to_q3(c.v[i])));
    EXPECT_EQ(to_qpoint(b.first.target()), xy(to_q3(c.v[(i + 1) % 3])));
    EXPECT_EQ(b.second, c.sides[i]) << "edge " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Triangle_surfaces, Boundary_table, testing::ValuesIn(boundary_cases),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(Triangle_surfaces, segment_surface_boundary_is_one_curve_with_no_side) {
  const Tri s = segment_surface({3, 1, 0}, {-1, 2, 5});
  std::vector<Object> out;
  Tri_traits().projected_boundary(s, std::back_inserter(out));
  ASSERT_EQ(out.size(), 1u);
  Tri_traits::Boundary_curve b;
  ASSERT_TRUE(out[0].assign(b));
  EXPECT_EQ(b.second, ZERO);
  EXPECT_EQ(to_qpoint(b.first.source()), (Qpoint{3, 1}));
  EXPECT_EQ(to_qpoint(b.first.target()), (Qpoint{-1, 2}));
}

// Random non-vertical triangles: three curves, each side +1 or -1, +1 exactly
// when the opposite projected vertex lies left of the edge run from its left
// end to its right end.
TEST(Triangle_surfaces, boundary_sides_on_random_triangles) {
  Random_triangles gen(7, 4);
  for (int n = 0; n < 400; ++n) {
    const Q_triangle q = gen.non_vertical();
    std::vector<Object> out;
    Tri_traits().projected_boundary(to_tri(q), std::back_inserter(out));
    ASSERT_EQ(out.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      Tri_traits::Boundary_curve b;
      ASSERT_TRUE(out[i].assign(b));
      Qpoint l = xy(q.v[i]), r = xy(q.v[(i + 1) % 3]);
      if (r < l) std::swap(l, r);
      const int want = orient2(l, r, xy(q.v[(i + 2) % 3]));
      ASSERT_NE(want, 0);
      EXPECT_EQ(b.second, want) << "triangle " << q << " edge " << i;
    }
  }
}

}  // namespace
}  // namespace VESK::test
