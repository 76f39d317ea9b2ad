// A zone walk whose visitor asks for the edge ends to be classified against
// the walked line first builds the same arrangement as the general walk: the
// same notices with the same exact values, in the same order, on random
// arrangements whose vertices are constructed crossings, walked by curves
// that pass exactly through their vertices. Where the walk crosses at an old
// vertex, the new edges' curves end at that vertex's own point.
//
// Also: an edge split where a piece starts after a piece left out is not
// intersected again.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <VESK/Arr_insertion.h>
#include <VESK/Arrangement_2.h>
#include <VESK/Kernel.h>
#include <VESK/Linear_traits_2.h>

#include "support/Arr_random_arrangements.h"
#include "support/Arr_validator.h"
#include "support/Arr_zone_test_traits.h"
#include "support/Lazy_curves.h"
#include "support/Recording_observer.h"

namespace VESK::test {
namespace {

using K = Kernel;
using Arr = Arrangement_2<Lazy_linear_traits>;
using Point = K::Point_2;
using Curve = Lazy_linear;

// Inserts everything, or leaves out the pieces in the unbounded face (as the
// face resolution of an envelope leaves out those outside the copied face).
template <class A, bool Classify>
class Test_visitor : public Arr_insertion_zone_visitor<A> {
  using Base = Arr_insertion_zone_visitor<A>;

 public:
  static constexpr bool classify_boundary_vertices = Classify;
  explicit Test_visitor(bool skip_unbounded) : skip_unbounded_(skip_unbounded) {}

  typename Base::Result found_subcurve(const typename A::X_monotone_curve_2& cv,
                                       typename A::Face_handle face,
                                       typename A::Vertex_handle left_v,
                                       typename A::Halfedge_handle left_he,
                                       typename A::Vertex_handle right_v,
                                       typename A::Halfedge_handle right_he) {
    if (skip_unbounded_ && face->is_unbounded()) return {typename A::Halfedge_handle(), false};
    return Base::found_subcurve(cv, face, left_v, left_he, right_v, right_he);
  }

 private:
  bool skip_unbounded_;
};

// The walk classifies only where both the visitor asks and the curves are
// straight; the test traits over mpq_class, not built on the straight-curve
// base, keep the general walk.
static_assert(Arr_zone_computation<Arr, Test_visitor<Arr, true>>::classified_crossings);
static_assert(Arr_zone_computation<Arrangement_2<Lazy_segment_traits>,
                                   Test_visitor<Arrangement_2<Lazy_segment_traits>,
                                                true>>::classified_crossings);
static_assert(!Arr_zone_computation<Arr, Test_visitor<Arr, false>>::classified_crossings);
static_assert(!Arr_zone_computation<Arr, Arr_insertion_zone_visitor<Arr>>::classified_crossings);
static_assert(!Arr_zone_computation<Arrangement_2<Exact_zone_segment_traits>,
                                    Test_visitor<Arrangement_2<Exact_zone_segment_traits>,
                                                 true>>::classified_crossings);

enum class Through {
  two_vertices,
  vertex_and_point,
  vertical_at_vertex,
  ray_from_vertex,
  segment_between_vertices,
  // From a vertex to a point that is rarely one: the walk may end inside a
  // face, with vertices on the line beyond it.
  segment_to_point
};

struct Crossing_case {
  const char* id;
  Curve_mix mix;
  Through through;
  bool skip_unbounded;
};
void PrintTo(const Crossing_case& c, std::ostream* os) { *os << c.id; }

std::vector<Point> finite_points(const Arr& arr) {
  std::vector<Point> out;
  for (auto v = arr.vertices_begin(); v != arr.vertices_end(); ++v)
    if (!v->has_null_point()) out.push_back(v->point());
  return out;
}

// The walked curve, from the vertices of arr (by position, so that two
// arrangements built alike give equal curves) and a random step; nothing when
// the two vertices picked coincide.
std::optional<Curve> walked_curve(const Arr& arr, Through through, std::size_t i, std::size_t j,
                                  int dx, int dy) {
  const std::vector<Point> pts = finite_points(arr);
  if (pts.empty()) return std::nullopt;
  const Point& p = pts[i % pts.size()];
  const Point& q = pts[j % pts.size()];
  const Point off(p.x() + K::FT(dx), p.y() + K::FT(dy));
  switch (through) {
    case Through::vertex_and_point:
      return Curve(K::Line_2(p, off));
    case Through::vertical_at_vertex:
      return Curve(K::Line_2(p, Point(p.x(), p.y() + K::FT(1))));
    case Through::segment_to_point:
      return Curve(K::Segment_2(p, off));
    case Through::two_vertices:
    case Through::ray_from_vertex:
    case Through::segment_between_vertices:
      break;
  }
  if (K::equal(p, q)) return std::nullopt;
  if (through == Through::two_vertices) return Curve(K::Line_2(p, q));
  if (through == Through::ray_from_vertex) return Curve(K::Ray_2(p, q));
  return Curve(K::Segment_2(p, q));
}

std::string exact_text(const Arr& arr) {
  std::ostringstream os;
  for (auto v = arr.vertices_begin(); v != arr.vertices_end(); ++v)
    if (!v->has_null_point()) os << "v " << to_q(v->point()) << '\n';
  for (auto e = arr.edges_begin(); e != arr.edges_end(); ++e)
    if (!e->has_null_curve()) os << "e " << print_value(e->curve()) << '\n';
  os << "faces " << arr.number_of_faces() << " holes " << arr.number_of_holes() << " iso "
     << arr.number_of_isolated_vertices();
  return os.str();
}

class Vertex_crossings : public ::testing::TestWithParam<Crossing_case> {};

TEST_P(Vertex_crossings, SameArrangementAsTheGeneralWalk) {
  const Crossing_case& c = GetParam();
  for (unsigned seed = 0; seed < 40; ++seed) {
    std::mt19937 rng(seed);
    const std::vector<Qcurve> base = random_curves(rng, c.mix);
    std::uniform_int_distribution<std::size_t> pick(0, 1000);
    std::uniform_int_distribution<int> step(-3, 3);
    const std::size_t i = pick(rng), j = pick(rng);
    const int dx = step(rng), dy = step(rng) | 1;

    Arr general, classified;
    for (Arr* a : {&general, &classified}) {
      for (const Qcurve& q : base) {
        Arr_hole_descent_point_location<Arr> pl(*a);
        Arr_insertion_zone_visitor<Arr> vis;
        insert_curve_with_zone(*a, to_lazy_linear(q), pl, vis);
      }
    }
    const std::optional<Curve> cv_general = walked_curve(general, c.through, i, j, dx, dy);
    const std::optional<Curve> cv_classified =
        walked_curve(classified, c.through, i, j, dx, dy);
    if (!cv_general) continue;

    Recording_observer<Arr> log_general(general);
    Recording_observer<Arr> log_classified(classified);
    {
      Arr_hole_descent_point_location<Arr> pl(general);
      Test_visitor<Arr, false> vis(c.skip_unbounded);
      insert_curve_with_zone(general, *cv_general, pl, vis);
    }
    {
      Arr_hole_descent_point_location<Arr> pl(classified);
      Test_visitor<Arr, true> vis(c.skip_unbounded);
      insert_curve_with_zone(classified, *cv_classified, pl, vis);
    }
    const std::string input = "seed " + std::to_string(seed) + ", curve " +
                              print_value(*cv_general) + ", base " + testing::PrintToString(base);
    ASSERT_TRUE(arr_is_valid(general)) << input;
    ASSERT_TRUE(arr_is_valid(classified)) << input;
    ASSERT_EQ(log_classified.lines, log_general.lines) << input;
    ASSERT_EQ(exact_text(classified), exact_text(general)) << input;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Random, Vertex_crossings,
    ::testing::Values(
        Crossing_case{"segments_two_vertices", {8, 0, 0, 0, 6}, Through::two_vertices, false},
        Crossing_case{"mixed_two_vertices", {5, 2, 2, -3, 6}, Through::two_vertices, false},
        Crossing_case{"mixed_two_vertices_face_only", {5, 2, 2, -3, 6}, Through::two_vertices,
                      true},
        Crossing_case{"segments_vertex_and_point", {8, 0, 0, 0, 6}, Through::vertex_and_point,
                      false},
        Crossing_case{"mixed_vertex_and_point_face_only", {5, 2, 1, -3, 6},
                      Through::vertex_and_point, true},
        Crossing_case{"vertical_at_vertex", {6, 1, 1, 0, 6}, Through::vertical_at_vertex,
                      false},
        Crossing_case{"ray_from_vertex", {6, 2, 1, -3, 6}, Through::ray_from_vertex, false},
        Crossing_case{"segment_between_vertices_face_only", {8, 1, 0, 0, 6},
                      Through::segment_between_vertices, true},
        Crossing_case{"segment_to_point", {8, 1, 1, 0, 6}, Through::segment_to_point, false},
        Crossing_case{"segment_to_point_face_only", {8, 1, 1, 0, 6}, Through::segment_to_point,
                      true}),
    [](const auto& info) { return std::string(info.param.id); });

// A diagonal through the constructed corners of a square of crossing
// segments: its edges end at the corners' own points.
TEST(Vertex_crossings_at_corners, NewEdgesEndAtTheVertexPoints) {
  //      |     |
  //   ---+-----x---
  //      |   / |
  //      | /   |
  //   ---x-----+---
  //      |     |
  Arr arr;
  for (const Qcurve& q : {seg(-1, 0, 5, 0), seg(-1, 4, 5, 4), seg(0, -1, 0, 5), seg(4, -1, 4, 5)}) {
    Arr_hole_descent_point_location<Arr> pl(arr);
    Arr_insertion_zone_visitor<Arr> vis;
    insert_curve_with_zone(arr, to_lazy_linear(q), pl, vis);
  }
  const Curve diagonal(K::Line_2(Point(-1, -1), Point(5, 5)));
  {
    Arr_hole_descent_point_location<Arr> pl(arr);
    Test_visitor<Arr, true> vis(false);
    insert_curve_with_zone(arr, diagonal, pl, vis);
  }
  ASSERT_TRUE(arr_is_valid(arr));
  int corner_ends = 0;
  for (auto e = arr.halfedges_begin(); e != arr.halfedges_end(); ++e) {
    if (e->has_null_curve() || e->target()->has_null_point()) continue;
    if (!K::equal(e->curve().supporting_line(), diagonal.supporting_line())) continue;
    const Point& end = e->is_directed_right() ? e->curve().right() : e->curve().left();
    EXPECT_TRUE(end.identical(e->target()->point())) << to_q(end);
    ++corner_ends;
  }
  // Two corners, each reached by the diagonal's pieces from both sides.
  EXPECT_EQ(corner_ends, 4);
}

// ------------------------------------------------------------ a piece left out

using Seg_arr = Arrangement_2<Exact_zone_segment_traits>;

// A segment through a triangle whose outside pieces are left out: the edge AC
// split where the inside piece starts keeps its remaining intersections, so
// the walk, back outside, does not intersect AC's right part again, whichever
// part keeps the edge's record.
struct Left_out_case {
  const char* id;
  std::vector<Qcurve> triangle;
  Qcurve cv;
  // AC's line: a x + b y = c.
  long a, b, c;
};
void PrintTo(const Left_out_case& c, std::ostream* os) { *os << c.id; }

class Zone_cache_after_left_out_piece : public ::testing::TestWithParam<Left_out_case> {};

TEST_P(Zone_cache_after_left_out_piece, SplitEdgeIsNotIntersectedAgain) {
  const Left_out_case& c = GetParam();
  Seg_arr arr;
  for (const Qcurve& q : c.triangle) {
    Arr_hole_descent_point_location<Seg_arr> pl(arr);
    Arr_insertion_zone_visitor<Seg_arr> vis;
    insert_curve_with_zone(arr, q, pl, vis);
  }
  Zone_test_log::intersected.clear();
  {
    Arr_hole_descent_point_location<Seg_arr> pl(arr);
    Test_visitor<Seg_arr, false> vis(true);
    insert_curve_with_zone(arr, c.cv, pl, vis);
  }
  ASSERT_TRUE(arr_is_valid(arr));
  // The frame's four edges, the triangle's three, the two splits and the
  // inside piece.
  EXPECT_EQ(arr.number_of_halfedges(), 2u * 10);
  auto on_ac = [&](const Qpoint& p) { return c.a * p.x + c.b * p.y == c.c; };
  int intersected_on_ac = 0;
  for (const Qcurve& q : Zone_test_log::intersected)
    if (on_ac(q.left()) && on_ac(q.right())) ++intersected_on_ac;
  EXPECT_EQ(intersected_on_ac, 1) << testing::PrintToString(Zone_test_log::intersected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Zone_cache_after_left_out_piece,
    ::testing::Values(
        //            C          the inside lies below AC: AC's part right of
        //          / |          the split keeps the record
        //   ---- x --x----
        //      /     |
        //     A------B
        Left_out_case{"inside_below", {seg(0, 0, 10, 0), seg(10, 0, 10, 10), seg(0, 0, 10, 10)},
                      seg(-2, 3, 14, 5), 1, -1, 0},
        //     A------B          the inside lies above AC: its part left of
        //      \       \ .       the split keeps the record
        //   ---- x ----x---
        //          \     \ .
        //               C
        Left_out_case{"inside_above",
                      {seg(0, 10, 10, 10), seg(10, 10, 14, 0), seg(0, 10, 14, 0)},
                      seg(-2, 7, 14, 5), 5, 7, 70}),
    [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace VESK::test
