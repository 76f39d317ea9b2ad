// Projected intersections of two pieces: a table of configurations in both
// argument orders, and seeded random pairs of non-vertical triangles against
// an exact oracle.

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/Triangle_surface_tools.h"

namespace VESK::test {
namespace {

// A triangle (three vertices) or a segment surface (two).
struct Surface {
  int n;
  IP v[3];
  Tri make() const { return n == 2 ? segment_surface(v[0], v[1]) : triangle(v[0], v[1], v[2]); }
};
Surface T(IP a, IP b, IP c) { return {3, {a, b, c}}; }
Surface S(IP a, IP b) { return {2, {a, b, b}}; }

enum Kind { NOTHING, POINT, CURVE };

struct Answer {
  Kind kind = NOTHING;
  Qpoint a, b;  // the point, or the curve's ends in xy order
};

Answer answer_of(const std::vector<Object>& out) {
  Answer r;
  if (out.empty()) return r;
  EXPECT_EQ(out.size(), 1u);
  Kernel::Point_2 p;
  if (out[0].assign(p)) {
    r.kind = POINT;
    r.a = to_qpoint(p);
    return r;
  }
  Tri_traits::Intersection_curve c;
  EXPECT_TRUE(out[0].assign(c)) << "neither a point nor a curve";
  EXPECT_EQ(c.second, 1u);
  r.kind = CURVE;
  r.a = to_qpoint(c.first.left());
  r.b = to_qpoint(c.first.right());
  EXPECT_TRUE(r.a < r.b);
  return r;
}

struct Intersection_case {
  const char* id;
  Surface s1, s2;
  Kind kind;
  Qpoint a, b;
};

// The base triangle B of many cases lies in z = 0:
//   (0,8)
//   |   \ .
//   (0,0)--(8,0)
const Surface B = T({0, 0, 0}, {8, 0, 0}, {0, 8, 0});

const Intersection_case intersection_cases[] = {
    // coplanar and overlapping, in either orientation: no curve
    {"coplanar_overlap", B, T({1, 1, 0}, {9, 1, 0}, {1, 9, 0}), NOTHING, {}, {}},
    {"coplanar_opposite", B, T({1, 1, 0}, {1, 9, 0}, {9, 1, 0}), NOTHING, {}, {}},
    {"coplanar_tilted", T({0, 0, 0}, {4, 0, 4}, {0, 4, 0}), T({1, 1, 1}, {1, 2, 1}, {2, 1, 2}),
     NOTHING, {}, {}},
    // a vertex of the upper triangle rests on B's interior
    {"touch_at_vertex", B, T({1, 1, 0}, {3, 1, 5}, {1, 3, 5}), POINT, {1, 1}, {}},
    // vertex on vertex
    {"touch_vertex_on_vertex", B, T({8, 0, 0}, {9, 1, 3}, {9, -1, 3}), POINT, {8, 0}, {}},
    // the tilted triangle z = y - 2 crosses B along y = 2, from x = 1 to x = 4
    {"crossing", B, T({1, 1, -1}, {5, 1, -1}, {1, 5, 3}), CURVE, {1, 2}, {4, 2}},
    // the same crossing clipped by B's edge x = 0
    {"crossing_clipped", B, T({-3, 1, -1}, {5, 1, -1}, {-3, 5, 3}), CURVE, {0, 2}, {3, 2}},
    // an edge of the second triangle lies in B's plane (two zero vertices)
    {"edge_in_plane", B, T({1, 1, 0}, {3, 1, 0}, {2, 2, 4}), CURVE, {1, 1}, {3, 1}},
    // the same edge partly outside B
    {"edge_in_plane_clipped", B, T({-2, 1, 0}, {3, 1, 0}, {2, 2, 4}), CURVE, {0, 1}, {3, 1}},
    // B's own edge shared
    {"shared_edge", B, T({0, 0, 0}, {8, 0, 0}, {4, -3, 5}), CURVE, {0, 0}, {8, 0}},
    // parallel above, and far away (disjoint boxes)
    {"parallel_above", B, T({1, 1, 1}, {3, 1, 1}, {1, 3, 1}), NOTHING, {}, {}},
    {"far_away", B, T({20, 20, 0}, {21, 20, 0}, {20, 21, 0}), NOTHING, {}, {}},
    // the planes cross, but the common line misses the second triangle
    {"line_misses", B, T({1, 1, 1}, {3, 1, 2}, {1, 3, 3}), NOTHING, {}, {}},
    // two vertical triangles crossing along a vertical segment: a point
    {"vertical_crossing", T({-2, 0, 0}, {2, 0, 0}, {0, 0, 4}), T({0, -2, 0}, {0, 2, 0}, {0, 0, 4}),
     POINT, {0, 0}, {}},
    // segment surfaces in one vertical plane (y = 0): crossing, overlapping,
    // meeting at an end, parallel
    {"segments_cross", S({0, 0, 0}, {4, 0, 4}), S({0, 0, 4}, {4, 0, 0}), POINT, {2, 0}, {}},
    {"segments_overlap", S({0, 0, 0}, {4, 0, 4}), S({6, 0, 6}, {2, 0, 2}), CURVE, {2, 0}, {4, 0}},
    {"segments_meet_at_end", S({0, 0, 0}, {2, 0, 2}), S({2, 0, 2}, {4, 0, 0}), POINT, {2, 0}, {}},
    {"segments_parallel", S({0, 0, 0}, {4, 0, 0}), S({0, 0, 1}, {4, 0, 1}), NOTHING, {}, {}},
    {"segments_collinear_apart", S({0, 0, 0}, {1, 0, 1}), S({3, 0, 3}, {4, 0, 4}), NOTHING, {}, {}},
    // in the diagonal vertical plane x = y
    {"segments_cross_diagonal", S({0, 0, 0}, {4, 4, 4}), S({0, 0, 4}, {4, 4, 0}), POINT, {2, 2}, {}},
    // crossing in space but in different vertical planes: nothing
    {"segments_other_planes", S({0, 0, 0}, {4, 0, 4}), S({2, -2, 2}, {2, 2, 2}), NOTHING, {}, {}},
    // a segment surface piercing B, lying in B, partly in B, above B
    {"segment_pierces", B, S({1, 1, -1}, {3, 3, 1}), POINT, {2, 2}, {}},
    {"segment_in_plane", B, S({1, 1, 0}, {3, 2, 0}), CURVE, {1, 1}, {3, 2}},
    {"segment_in_plane_clipped", B, S({-2, 1, 0}, {2, 1, 0}), CURVE, {0, 1}, {2, 1}},
    {"segment_above", B, S({1, 1, 1}, {3, 2, 1}), NOTHING, {}, {}},
    {"segment_ends_on", B, S({2, 2, 0}, {3, 3, 4}), POINT, {2, 2}, {}},
};

class Intersection_table : public testing::TestWithParam<Intersection_case> {};

TEST_P(Intersection_table, both_orders) {
  const Intersection_case& c = GetParam();
  const Tri s1 = c.s1.make(), s2 = c.s2.make();
  const Tri_traits traits;
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "swapped" : "as given");
    std::vector<Object> out;
    if (swapped)
      traits.projected_intersections(s2, s1, std::back_inserter(out));
    else
      traits.projected_intersections(s1, s2, std::back_inserter(out));
    const Answer r = answer_of(out);
    ASSERT_EQ(r.kind, c.kind);
    if (c.kind == NOTHING) continue;
    EXPECT_EQ(r.a, c.a);
    if (c.kind == CURVE) {
      EXPECT_EQ(r.b, c.b);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Triangle_surfaces, Intersection_table,
                         testing::ValuesIn(intersection_cases),
                         [](const auto& info) { return std::string(info.param.id); });

// ------------------------------------------------------------------ oracle

// For two non-vertical triangles in distinct planes the intersection is the
// hull of the points where a vertex or an edge of one meets the other: the
// vertices lying on the other triangle, and the crossings of edges with the
// other's plane that lie in the other triangle.
struct Affine {  // z - (plane's height) as a function of the point
  mpq_class ax, ay, az, d;
  mpq_class at(const Q3& p) const { return ax * p.x + ay * p.y + az * p.z + d; }
};

Affine plane_of(const Q_triangle& t) {
  const Q3 &p = t.v[0], &q = t.v[1], &r = t.v[2];
  const mpq_class ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z;
  const mpq_class vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
  Affine h{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx, 0};
  h.d = -(h.ax * p.x + h.ay * p.y + h.az * p.z);
  return h;
}

bool on_triangle(const Q_triangle& t, const Affine& h, const Q3& p) {
  return sgn(h.at(p)) == 0 && in_triangle(xy(t.v[0]), xy(t.v[1]), xy(t.v[2]), xy(p));
}

std::vector<Q3> meeting_points(const Q_triangle& a, const Q_triangle& b) {
  std::vector<Q3> out;
  const Affine hb = plane_of(b);
  for (int i = 0; i < 3; ++i) {
    const Q3 &u = a.v[i], &w = a.v[(i + 1) % 3];
    if (on_triangle(b, hb, u)) out.push_back(u);
    const mpq_class fu = hb.at(u), fw = hb.at(w);
    if (sgn(fu) * sgn(fw) < 0) {
      const mpq_class s = fu / (fu - fw);
      const Q3 x{u.x + s * (w.x - u.x), u.y + s * (w.y - u.y), u.z + s * (w.z - u.z)};
      if (on_triangle(b, hb, x)) out.push_back(x);
    }
  }
  return out;
}

TEST(Triangle_surfaces, intersections_of_random_triangles_against_oracle) {
  const Tri_traits traits;
  int curves = 0, points = 0;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    Random_triangles gen(seed, 3);
    std::vector<Q_triangle> ts;
    for (int i = 0; i < 26; ++i) ts.push_back(gen.non_vertical());
    for (std::size_t i = 0; i < ts.size(); ++i)
      for (std::size_t j = i + 1; j < ts.size(); ++j) {
        const Affine h1 = plane_of(ts[i]), h2 = plane_of(ts[j]);
        // coplanar: parallel normals and a common point
        const bool parallel = sgn(h1.ay * h2.az - h1.az * h2.ay) == 0 &&
                              sgn(h1.az * h2.ax - h1.ax * h2.az) == 0 &&
                              sgn(h1.ax * h2.ay - h1.ay * h2.ax) == 0;
        const bool coplanar = parallel && sgn(h2.at(ts[i].v[0])) == 0;
        std::vector<Q3> pts = meeting_points(ts[i], ts[j]);
        for (const Q3& p : meeting_points(ts[j], ts[i])) pts.push_back(p);
        Answer want;
        if (!coplanar && !pts.empty()) {
          Qpoint lo = xy(pts[0]), hi = lo;
          for (const Q3& p : pts) {
            if (xy(p) < lo) lo = xy(p);
            if (hi < xy(p)) hi = xy(p);
          }
          want.kind = lo == hi ? POINT : CURVE;
          want.a = lo;
          want.b = hi;
        }
        std::vector<Object> out;
        traits.projected_intersections(to_tri(ts[i]), to_tri(ts[j]), std::back_inserter(out));
        const Answer got = answer_of(out);
        ASSERT_EQ(got.kind, want.kind)
            << "seed " << seed << "\n  " << ts[i] << "\n  " << ts[j];
        if (want.kind == NOTHING) continue;
        (want.kind == POINT ? points : curves)++;
        EXPECT_EQ(got.a, want.a) << "seed " << seed << "\n  " << ts[i] << "\n  " << ts[j];
        if (want.kind == CURVE) {
          EXPECT_EQ(got.b, want.b) << "seed " << seed << "\n  " << ts[i] << "\n  " << ts[j];
        }
      }
  }
  // The generator must have produced both kinds for the check to mean much.
  EXPECT_GT(curves, 50);
  EXPECT_GT(points, 10);
}

}  // namespace
}  // namespace VESK::test
