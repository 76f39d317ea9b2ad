// The zone walk and its visitor protocol: what is reported, in which order, with
// which ends, and how the walk goes on when the visitor inserts nothing
// (crossing versus touching by multiplicity, isolated vertices, overlaps, ends
// at infinity). Every inserting case ends with the structural validator.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <VESK/Arr_insertion.h>
#include <VESK/Arrangement_2.h>

#include "support/Arr_validator.h"
#include "support/Arr_zone_test_traits.h"
#include "support/Recording_observer.h"
#include "support/Recording_zone_visitor.h"

namespace VESK::test {
namespace {

using Seg_arr = Arrangement_2<Exact_zone_segment_traits>;
using Plane_arr = Arrangement_2<Exact_zone_linear_traits>;

template <class Arr>
void insert(Arr& arr, const Qcurve& c) {
  Arr_hole_descent_point_location<Arr> pl(arr);
  Arr_insertion_zone_visitor<Arr> vis;
  insert_curve_with_zone(arr, c, pl, vis);
}

template <class Arr>
void build(Arr& arr, const std::vector<Qcurve>& curves) {
  for (const Qcurve& c : curves) {
    insert(arr, c);
    ASSERT_TRUE(arr_is_valid(arr));
  }
}

// The walk of cv over the arrangement made of `curves` (and isolated points),
// as the visitor saw it.
template <class Arr>
Recording_zone_visitor<Arr> walk(Arr& arr, const Qcurve& cv, bool inserting) {
  Recording_zone_visitor<Arr> vis(inserting);
  Arr_hole_descent_point_location<Arr> pl(arr);
  insert_curve_with_zone(arr, cv, pl, vis);
  return vis;
}

struct Zone_case {
  const char* id;
  std::vector<Qcurve> curves;
  std::vector<Qpoint> points;
  Qcurve cv;
  bool inserting;
  Lines expected;
};
void PrintTo(const Zone_case& c, std::ostream* os) { *os << c.id; }

class Zone_protocol : public ::testing::TestWithParam<Zone_case> {};

TEST_P(Zone_protocol, ReportsEachPieceWithItsEnds) {
  const Zone_case& c = GetParam();
  Seg_arr arr;
  build(arr, c.curves);
  Arr_hole_descent_point_location<Seg_arr> pl(arr);
  for (const Qpoint& p : c.points) insert_point(arr, p, pl);
  const auto vis = walk(arr, c.cv, c.inserting);
  EXPECT_EQ(vis.lines, c.expected);
  EXPECT_TRUE(arr_is_valid(arr));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Zone_protocol,
    ::testing::Values(
        //   a----b      wholly inside one face: one piece, no right handles
        Zone_case{"inside_a_face",
                  {},
                  {},
                  seg(0, 0, 2, 1),
                  true,
                  {"init", "subcurve [(0, 0) (2, 1)] f0 lv=- lhe=- rv=- rhe=-"}},
        //   a====b----c   starting at a and leaving along the edge a-b: the
        //                 overlap first, then the rest from b
        Zone_case{"overlap_from_start_vertex",
                  {seg(0, 0, 4, 0)},
                  {},
                  seg(0, 0, 6, 0),
                  true,
                  {"init", "overlap [(0, 0) (4, 0)] (0, 0)>(4, 0) lv=(0, 0) rv=(4, 0)",
                   "subcurve [(4, 0) (6, 0)] f0 lv=(4, 0) lhe=(0, 0)>(4, 0) rv=- rhe=-"}},
        //      /        leaving its start vertex a beside the edge there: the
        //     a----     vertex is not met again, one piece from a
        Zone_case{"leaves_its_start_vertex",
                  {seg(0, 0, 4, 4)},
                  {},
                  seg(0, 0, 4, 0),
                  false,
                  {"init", "subcurve [(0, 0) (4, 0)] f0 lv=(0, 0) lhe=(4, 4)>(0, 0) rv=- rhe=-"}},
        //       b
        //      /|       ending exactly on the vertex b: the last piece has b as
        //     a |       right_v, and nothing follows
        //       |
        Zone_case{"ends_on_a_vertex",
                  {seg(2, -1, 2, 1)},
                  {},
                  seg(0, 0, 2, 1),
                  false,
                  {"init", "subcurve [(0, 0) (2, 1)] f0 lv=- lhe=- rv=(2, 1) rhe=-"}},
        //   a---.---b    through the isolated vertex: a piece ends there and the
        //               next starts there, in the vertex's face
        Zone_case{"through_an_isolated_vertex",
                  {},
                  {Qpoint(2, 0)},
                  seg(0, 0, 4, 0),
                  true,
                  {"init", "subcurve [(0, 0) (2, 0)] f0 lv=- lhe=- rv=(2, 0) rhe=-",
                   "subcurve [(2, 0) (4, 0)] f0 lv=(2, 0) lhe=(0, 0)>(2, 0) rv=- rhe=-"}},
        Zone_case{"through_an_isolated_vertex_nothing_inserted",
                  {},
                  {Qpoint(2, 0)},
                  seg(0, 0, 4, 0),
                  false,
                  {"init", "subcurve [(0, 0) (2, 0)] f0 lv=- lhe=- rv=(2, 0) rhe=-",
                   "subcurve [(2, 0) (4, 0)] f0 lv=(2, 0) lhe=- rv=- rhe=-"}},
        //   .----.      from one isolated vertex to another: both ends known as
        //               vertices without a predecessor
        Zone_case{"between_isolated_vertices",
                  {},
                  {Qpoint(0, 0), Qpoint(2, 1)},
                  seg(0, 0, 2, 1),
                  true,
                  {"init", "subcurve [(0, 0) (2, 1)] f0 lv=(0, 0) lhe=- rv=(2, 1) rhe=-"}},
        Zone_case{"from_an_isolated_vertex",
                  {},
                  {Qpoint(0, 0)},
                  seg(0, 0, 2, 1),
                  true,
                  {"init", "subcurve [(0, 0) (2, 1)] f0 lv=(0, 0) lhe=- rv=- rhe=-"}},
        //   a---.---|---b   the isolated vertex lies left of the crossing: it is
        //           |       taken first, and the edge's crossing is found again
        Zone_case{"isolated_vertex_before_a_crossing",
                  {seg(4, -1, 4, 1)},
                  {Qpoint(2, 0)},
                  seg(0, 0, 6, 0),
                  false,
                  {"init", "subcurve [(0, 0) (2, 0)] f0 lv=- lhe=- rv=(2, 0) rhe=-",
                   "subcurve [(2, 0) (4, 0)] f0 lv=(2, 0) lhe=- rv=- rhe=(4, -1)>(4, 1)",
                   "subcurve [(4, 0) (6, 0)] f0 lv=- lhe=(4, 1)>(4, -1) rv=- rhe=-"}},
        //   a-------b      strictly inside an edge: two new vertices, the part
        //     c===d        between them takes the curve
        Zone_case{"overlap_inside_an_edge",
                  {seg(0, 0, 6, 0)},
                  {},
                  seg(2, 0, 4, 0),
                  true,
                  {"init", "overlap [(2, 0) (4, 0)] (0, 0)>(6, 0) lv=- rv=-"}},
        //   a=======b      covering a whole edge: only the curve is replaced
        Zone_case{"overlap_of_a_whole_edge",
                  {seg(0, 0, 6, 0)},
                  {},
                  seg(6, 0, 0, 0),
                  true,
                  {"init", "overlap [(0, 0) (6, 0)] (0, 0)>(6, 0) lv=(0, 0) rv=(6, 0)"}},
        //   c---a====b---d  running over an edge in the middle of the curve
        Zone_case{"overlap_in_the_middle",
                  {seg(2, 0, 4, 0)},
                  {},
                  seg(0, 0, 6, 0),
                  true,
                  {"init", "subcurve [(0, 0) (2, 0)] f0 lv=- lhe=- rv=(2, 0) rhe=-",
                   "overlap [(2, 0) (4, 0)] (2, 0)>(4, 0) lv=(2, 0) rv=(4, 0)",
                   "subcurve [(4, 0) (6, 0)] f0 lv=(4, 0) lhe=(2, 0)>(4, 0) rv=- rhe=-"}}),
    [](const auto& info) { return std::string(info.param.id); });

//   +-------+
//   |   S   |    a segment crossing the left and the right side of a square.
// --+-------+--  With crossings (odd multiplicity) the walk goes from the
//   |       |    unbounded face into the square; reported as a touching (even)
//   +-------+    it stays in the face it was in.
TEST(Zone_multiplicity, CrossingChangesTheFaceTouchingDoesNot) {
  for (unsigned m : {1u, 3u, 2u}) {
    SCOPED_TRACE(m);
    Seg_arr arr;
    build(arr, {seg(0, 0, 4, 0), seg(4, 0, 4, 4), seg(4, 4, 0, 4), seg(0, 4, 0, 0)});
    auto uf = arr.unbounded_face();
    auto square = arr.handle((*uf->holes_begin())->twin()->face());
    Zone_test_log::forced_multiplicity = m;
    const auto vis = walk(arr, seg(-2, 2, 6, 2), false);
    Zone_test_log::forced_multiplicity = 0;
    ASSERT_EQ(vis.faces.size(), 3u);
    EXPECT_EQ(vis.faces[0], uf);
    EXPECT_EQ(vis.faces[1], m % 2 == 1 ? square : uf);
    if (m % 2 == 1) {
      EXPECT_EQ(vis.faces[2], uf);
    }
  }
}

// Each edge curve is intersected with the walked curve at most once per walk,
// also across the splits the visitor makes: the right part of a split edge
// keeps its remaining intersections.
TEST(Zone_cache, EachEdgeCurveIsIntersectedOnce) {
  Seg_arr arr;
  //   a diagonal over a grid of segments
  build(arr, {seg(0, 1, 8, 1), seg(0, 3, 8, 3), seg(0, 5, 8, 5), seg(1, 0, 1, 8), seg(3, 0, 3, 8),
              seg(5, 0, 5, 8), seg(0, 0, 8, 8)});
  const Qcurve cv = seg(0, 7, 8, 0);
  Zone_test_log::intersected.clear();
  insert(arr, cv);
  ASSERT_TRUE(arr_is_valid(arr));
  std::vector<std::string> seen;
  for (const Qcurve& c : Zone_test_log::intersected) seen.push_back(print_value(c));
  std::vector<std::string> sorted = seen;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
      << "an edge curve was intersected twice";
  EXPECT_FALSE(seen.empty());
}

// A walk the visitor stops after its first report.
TEST(Zone_protocol_stop, DoneStopsTheWalk) {
  Seg_arr arr;
  build(arr, {seg(2, -1, 2, 1), seg(4, -1, 4, 1)});
  Recording_zone_visitor<Seg_arr> vis(false);
  vis.stop_after = 1;
  Arr_hole_descent_point_location<Seg_arr> pl(arr);
  insert_curve_with_zone(arr, seg(0, 0, 6, 0), pl, vis);
  EXPECT_EQ(vis.kinds(), (Lines{"init", "subcurve"}));
}

// ------------------------------------------------------------ plane diagrams

struct Plane_zone_case {
  const char* id;
  std::vector<Qcurve> curves;
  Qcurve cv;
  Lines expected_kinds;
  std::size_t edges_after;  // curve edges after inserting cv
};
void PrintTo(const Plane_zone_case& c, std::ostream* os) { *os << c.id; }

class Plane_zone : public ::testing::TestWithParam<Plane_zone_case> {};

TEST_P(Plane_zone, EndsAtInfinity) {
  const Plane_zone_case& c = GetParam();
  Plane_arr arr;
  build(arr, c.curves);
  const auto vis = walk(arr, c.cv, true);
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(vis.kinds(), c.expected_kinds) << testing::PrintToString(vis.lines);
  EXPECT_EQ(arr.number_of_halfedges() / 2 - arr.number_of_vertices_at_infinity(), c.edges_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Plane_zone,
    ::testing::Values(
        //  <=========>   a line on an existing line: one overlap reaching infinity
        Plane_zone_case{"line_on_a_line", {line(0, 0, 1, 1)}, line(2, 2, 3, 3),
                        {"init", "overlap"}, 1},
        //  <----+---->   a line crossing a line
        //       |
        Plane_zone_case{"line_across_a_line", {line(0, 0, 1, 0)}, line(0, -1, 0, 1),
                        {"init", "subcurve", "subcurve"}, 4},
        //  a ray from inside a triangle out through its side to infinity
        Plane_zone_case{"ray_out_of_a_triangle",
                        {seg(0, 0, 6, 0), seg(6, 0, 3, 6), seg(3, 6, 0, 0)},
                        ray(3, 2, 10, 2),
                        {"init", "subcurve", "subcurve"}, 6},
        //  a ray from infinity ending on a segment's end
        Plane_zone_case{"ray_onto_a_vertex", {seg(0, 0, 2, 2)}, ray(0, 0, -1, 3),
                        {"init", "subcurve"}, 2},
        //  a ray running along the end part of a line and beyond its vertex
        Plane_zone_case{"ray_along_a_ray", {ray(0, 0, 1, 0)}, ray(-2, 0, -1, 0),
                        {"init", "subcurve", "overlap"}, 2}),
    [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace VESK::test
