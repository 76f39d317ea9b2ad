// Point location against an exact brute-force oracle on random arrangements,
// built piece by piece through the insertions at known places (the validator
// runs after every operation).

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <VESK/Arrangement_2.h>

#include "support/Arr_random_arrangements.h"
#include "support/Arr_test_insertion.h"
#include "support/Arr_test_traits.h"
#include "support/Arr_validator.h"
#include "support/Recording_observer.h"

namespace VESK::test {
namespace {

using namespace VESK::test;

mpq_class half(int n) {
  mpq_class q(n, 2);
  q.canonicalize();
  return q;
}

template <class Arr>
void check_location(const Arr& arr, const std::vector<Qcurve>& pieces,
                    const std::vector<Qpoint>& points, const Qpoint& p) {
  SCOPED_TRACE(::testing::Message() << "query " << p);
  Arr_hole_descent_point_location<Arr> pl(arr);
  const Object obj = pl.locate(p);
  typename Arr::Vertex_const_handle v;
  typename Arr::Halfedge_const_handle h;
  typename Arr::Face_const_handle f;
  switch (expected_cell(p, pieces, points)) {
    case Cell_kind::vertex:
      ASSERT_TRUE(assign(v, obj)) << "expected a vertex";
      EXPECT_EQ(v->point(), p);
      break;
    case Cell_kind::edge:
      ASSERT_TRUE(assign(h, obj)) << "expected an edge";
      EXPECT_TRUE(h->curve().contains(p));
      break;
    case Cell_kind::face: {
      ASSERT_TRUE(assign(f, obj)) << "expected a face";
      const auto in = faces_containing(arr, p);
      ASSERT_EQ(in.size(), 1u) << "the faces' boundaries do not partition the plane";
      EXPECT_EQ(in[0], Arr::record(f));
      break;
    }
  }
}

// Builds the arrangement of the pieces of `curves` and `points` (isolated, or
// on pieces' ends), in random order, then splits edges at `on_edges`, checking
// the structure after each step and point location at the end.
template <class Arr>
void run_random_case(unsigned seed, const Curve_mix& mix, int n_points, int n_on_edges) {
  std::mt19937 rng(seed);
  const std::vector<Qcurve> curves = random_curves(rng, mix);
  std::uniform_int_distribution<int> coord(mix.lo, mix.hi);
  std::vector<Qpoint> points;
  for (int i = 0; i < n_points; ++i) points.emplace_back(coord(rng), coord(rng));
  std::vector<Qcurve> pieces = cut_at_crossings(curves, points);
  // Points on curves become piece ends; the others stay isolated.
  std::vector<Qpoint> on_edges;
  {
    std::vector<Qcurve> all = cut_at_crossings(curves);
    for (int i = 0; i < n_on_edges && !pieces.empty(); ++i) {
      const Qcurve& c =
          pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(rng)];
      if (!c.has_left() || !c.has_right()) continue;
      Qpoint m((c.left().x + c.right().x) / 2, (c.left().y + c.right().y) / 2);
      if (std::find(on_edges.begin(), on_edges.end(), m) == on_edges.end()) on_edges.push_back(m);
    }
  }
  SCOPED_TRACE(::testing::Message() << "seed " << seed << "\n" << describe(curves, points));

  // One operation list: pieces and points, shuffled.
  std::vector<int> ops(pieces.size() + points.size());
  for (std::size_t i = 0; i < ops.size(); ++i) ops[i] = int(i);
  std::shuffle(ops.begin(), ops.end(), rng);

  Arr arr;
  Recording_observer<Arr> obs(arr);
  for (int op : ops) {
    obs.clear_log();
    if (op < int(pieces.size())) {
      const Qcurve& c = pieces[op];
      SCOPED_TRACE(::testing::Message() << "inserting " << c);
      std::optional<Qpoint> inner;
      if (!c.has_left() && !c.has_right()) inner = c.left();
      const auto h = insert_non_crossing(arr, c, inner);
      ASSERT_TRUE(arr_is_valid(arr));
      ASSERT_EQ(orientation_errors(arr), "");
      ASSERT_EQ(rotation_errors(arr), "");
      ASSERT_EQ(notice_nesting_errors(obs.names()), "");
      // The result runs left to right.
      EXPECT_TRUE(h->is_directed_right());
    } else {
      SCOPED_TRACE(::testing::Message() << "inserting point " << points[op - pieces.size()]);
      insert_point(arr, points[op - pieces.size()]);
      ASSERT_TRUE(arr_is_valid(arr));
      ASSERT_EQ(notice_nesting_errors(obs.names()), "");
    }
  }
  for (const Qpoint& m : on_edges) {
    SCOPED_TRACE(::testing::Message() << "splitting at " << m);
    insert_point(arr, m);
    ASSERT_TRUE(arr_is_valid(arr));
  }
  std::vector<Qpoint> all_points = points;
  all_points.insert(all_points.end(), on_edges.begin(), on_edges.end());
  std::vector<Qcurve> final_pieces = cut_at_crossings(curves, all_points);

  // Every piece is an edge; every point a vertex.
  std::size_t n_edges = 0;
  for (auto e = arr.edges_begin(); e != arr.edges_end(); ++e) ++n_edges;
  EXPECT_EQ(n_edges, final_pieces.size());

  // Queries: a half-integer grid around the input, the vertices and the pieces'
  // midpoints.
  std::vector<Qpoint> queries;
  for (int x = 2 * mix.lo - 2; x <= 2 * mix.hi + 2; ++x)
    for (int y = 2 * mix.lo - 2; y <= 2 * mix.hi + 2; ++y) queries.emplace_back(half(x), half(y));
  for (auto v = arr.vertices_begin(); v != arr.vertices_end(); ++v) queries.push_back(v->point());
  for (const Qcurve& c : final_pieces)
    if (c.has_left() && c.has_right())
      queries.emplace_back((c.left().x + c.right().x) / 2, (c.left().y + c.right().y) / 2);
  for (const Qpoint& q : queries) {
    check_location(arr, final_pieces, all_points, q);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Traits whose side comparisons refuse vertical curves, as the conic traits'
// do: the arrangement must handle vertical curves itself before asking.
struct Non_vertical_side_traits : Exact_segment_traits {
  static Comparison_result compare_y_at_x_right(const Qcurve& a, const Qcurve& b, const Qpoint& p) {
    if (a.is_vertical() || b.is_vertical()) throw std::logic_error("vertical curve compared");
    return Exact_segment_traits::compare_y_at_x_right(a, b, p);
  }
  static Comparison_result compare_y_at_x_left(const Qcurve& a, const Qcurve& b, const Qpoint& p) {
    if (a.is_vertical() || b.is_vertical()) throw std::logic_error("vertical curve compared");
    return Exact_segment_traits::compare_y_at_x_left(a, b, p);
  }
};

using Segment_arr = Arrangement_2<Exact_segment_traits>;
using Plane_arr = Arrangement_2<Exact_linear_traits>;

TEST(Point_location, RandomSegmentArrangements) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    Curve_mix mix;
    mix.segments = 3 + int(seed % 8);
    run_random_case<Segment_arr>(seed, mix, 4, 3);
    if (HasFatalFailure()) return;
  }
}

// Many short segments on a small grid: trees, antennas and shared leftmost
// vertices.
TEST(Point_location, DenseSegmentArrangements) {
  for (unsigned seed = 500; seed <= 560; ++seed) {
    Curve_mix mix;
    mix.segments = 10;
    mix.hi = 3;
    run_random_case<Segment_arr>(seed, mix, 3, 2);
    if (HasFatalFailure()) return;
  }
}

TEST(Point_location, VerticalCurvesNeverReachTheSideComparisons) {
  for (unsigned seed = 600; seed <= 620; ++seed) {
    Curve_mix mix;
    mix.segments = 9;
    mix.hi = 4;
    run_random_case<Arrangement_2<Non_vertical_side_traits>>(seed, mix, 2, 2);
    if (HasFatalFailure()) return;
  }
}

TEST(Point_location, RandomSegmentArrangementsInPlaneDiagrams) {
  // Bounded curves in an arrangement whose traits allow ends at infinity.
  for (unsigned seed = 100; seed <= 115; ++seed) {
    Curve_mix mix;
    mix.segments = 6;
    run_random_case<Plane_arr>(seed, mix, 3, 2);
    if (HasFatalFailure()) return;
  }
}

TEST(Point_location, RandomPlaneDiagramsWithRaysAndLines) {
  for (unsigned seed = 200; seed <= 260; ++seed) {
    Curve_mix mix;
    mix.segments = int(seed % 4);
    mix.rays = 1 + int(seed % 3);
    mix.lines = int(seed % 3);
    run_random_case<Plane_arr>(seed, mix, 3, 2);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace VESK::test
