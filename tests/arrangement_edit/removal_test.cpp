// Removing edges (the four cases, with the choice of the part that stays the
// outer boundary and of the face that survives), vertices at infinity going with
// the rays and lines that ended there, merging two edges in every twin
// orientation, removing isolated vertices and replacing points and curves.
// Every step ends with the structural validator and checks the notices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <VESK/Arrangement_2.h>

#include "support/Arr_test_insertion.h"
#include "support/Arr_test_traits.h"
#include "support/Arr_validator.h"
#include "support/Recording_observer.h"

namespace VESK::test {
namespace {

using Seg_arr = Arrangement_2<Exact_segment_traits>;
using Plane_arr = Arrangement_2<Exact_linear_traits>;

template <class Arr>
void build(Arr& arr, const std::vector<Qcurve>& curves) {
  for (const Qcurve& c : curves) {
    const bool inner = !c.has_left() && !c.has_right();
    insert_non_crossing(arr, c,
                              inner ? std::optional<Qpoint>(Qpoint((c.left().x + c.right().x) / 2,
                                                             (c.left().y + c.right().y) / 2))
                                    : std::nullopt);
    ASSERT_TRUE(arr_is_valid(arr));
  }
}

// The halfedge from the finite point s to the finite point t.
template <class Arr>
typename Arr::Halfedge_handle he(Arr& arr, const Qpoint& s, const Qpoint& t) {
  for (auto h = arr.halfedges_begin(); h != arr.halfedges_end(); ++h)
    if (!h->source()->has_null_point() && !h->target()->has_null_point() &&
        h->source()->point() == s && h->target()->point() == t)
      return h;
  ADD_FAILURE() << "no halfedge " << s << ">" << t;
  return {};
}

template <class Arr>
typename Arr::Vertex_handle vertex_at(Arr& arr, const Qpoint& p) {
  for (auto v = arr.vertices_begin(); v != arr.vertices_end(); ++v)
    if (v->point() == p) return v;
  return {};
}

// The points of a cycle's targets, from h.
template <class H>
std::vector<std::string> cycle_points(const H* h) {
  std::vector<std::string> out;
  const H* e = h;
  do {
    out.push_back(e->target()->has_null_point() ? "~" : print_value(e->target()->point()));
    e = e->next();
  } while (e != h && out.size() < 100);
  return out;
}
template <class H>
bool cycle_has(const H* h, const Qpoint& p) {
  const H* e = h;
  do {
    if (!e->target()->has_null_point() && e->target()->point() == p) return true;
    e = e->next();
  } while (e != h);
  return false;
}

struct Counts {
  std::size_t v, he, f, holes, iso;
  friend bool operator==(const Counts&, const Counts&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << "V" << c.v << " H" << c.he << " F" << c.f << " holes" << c.holes << " iso" << c.iso;
  }
};
template <class Arr>
Counts counts(const Arr& arr) {
  return {arr.number_of_vertices(), arr.number_of_halfedges(), arr.number_of_faces(),
          arr.number_of_holes(), arr.number_of_isolated_vertices()};
}

// ------------------------------------------------------------ the four cases

struct Removal_case {
  const char* id;
  std::vector<Qcurve> curves;
  Qpoint from, to;  // the halfedge passed
  bool remove_source, remove_target;
  Counts after;
  Lines notices;  // names only; empty: not checked
};
void PrintTo(const Removal_case& c, std::ostream* os) { *os << c.id; }

class Dcel_remove_edge : public ::testing::TestWithParam<Removal_case> {};

TEST_P(Dcel_remove_edge, CountsNoticesAndValidity) {
  const Removal_case& c = GetParam();
  Seg_arr arr;
  build(arr, c.curves);
  Recording_observer<Seg_arr> obs(arr);
  arr.remove_edge(he(arr, c.from, c.to), c.remove_source, c.remove_target);
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(counts(arr), c.after);
  if (!c.notices.empty()) {
    EXPECT_EQ(obs.names(), c.notices);
  }
}

const Lines kHoleBoth{"before_remove_edge",   "before_remove_hole",  "after_remove_hole",
                      "before_remove_vertex", "after_remove_vertex", "before_remove_vertex",
                      "after_remove_vertex",  "after_remove_edge"};
const Lines kHoleNone{"before_remove_edge",         "before_remove_hole",
                      "after_remove_hole",          "before_add_isolated_vertex",
                      "after_add_isolated_vertex",  "before_add_isolated_vertex",
                      "after_add_isolated_vertex",  "after_remove_edge"};

INSTANTIATE_TEST_SUITE_P(
    Cases, Dcel_remove_edge,
    ::testing::Values(
        //   a ---- b      the edge is a whole hole of the unbounded face
        Removal_case{"hole_both", {seg(0, 0, 2, 0)}, Qpoint(0, 0), Qpoint(2, 0), true, true,
                     {4, 8, 2, 1, 0}, kHoleBoth},
        Removal_case{"hole_none", {seg(0, 0, 2, 0)}, Qpoint(2, 0), Qpoint(0, 0), false, false,
                     {6, 8, 2, 1, 2}, kHoleNone},
        Removal_case{"hole_target_only", {seg(0, 0, 2, 0)}, Qpoint(0, 0), Qpoint(2, 0), false, true,
                     {5, 8, 2, 1, 1}, {}},
        //   a ---- b
        //           \     an antenna: c dangles from b
        //            c
        Removal_case{"antenna_to_dangling",
                     {seg(0, 0, 2, 0), seg(2, 0, 3, -1)}, Qpoint(2, 0), Qpoint(3, -1), true, true,
                     {6, 10, 2, 2, 0},
                     {"before_remove_edge", "before_remove_vertex", "after_remove_vertex",
                      "after_remove_edge"}},
        Removal_case{"antenna_from_dangling",
                     {seg(0, 0, 2, 0), seg(2, 0, 3, -1)}, Qpoint(3, -1), Qpoint(2, 0), true, false,
                     {6, 10, 2, 2, 0}, {}},
        // The antenna made first: its halfedge represents the hole, and the
        // representative must move to a halfedge that stays.
        Removal_case{"antenna_holding_the_hole_representative",
                     {seg(2, 0, 3, -1), seg(0, 0, 2, 0)}, Qpoint(3, -1), Qpoint(2, 0), true, true,
                     {6, 10, 2, 2, 0}, {}},
        Removal_case{"antenna_isolated",
                     {seg(0, 0, 2, 0), seg(2, 0, 3, -1)}, Qpoint(3, -1), Qpoint(2, 0), false, true,
                     {7, 10, 2, 2, 1},
                     {"before_remove_edge", "before_add_isolated_vertex",
                      "after_add_isolated_vertex", "after_remove_edge"}},
        //   +--------+
        //   |  +--+  |   a bridge from the outer square's corner to the inner
        //   |  +--+  |   square's: the inner ring becomes a hole of the ring face
        //   | /      |
        //   +--------+
        Removal_case{"bridge_outer",
                     {seg(0, 0, 10, 0), seg(10, 0, 10, 10), seg(10, 10, 0, 10), seg(0, 10, 0, 0),
                      seg(3, 3, 6, 3), seg(6, 3, 6, 6), seg(6, 6, 3, 6), seg(3, 6, 3, 3),
                      seg(0, 0, 3, 3)},
                     Qpoint(0, 0), Qpoint(3, 3), true, true, {12, 24, 4, 3, 0},
                     {"before_remove_edge", "before_add_hole", "after_add_hole",
                      "after_remove_edge"}},
        Removal_case{"bridge_outer_twin",
                     {seg(0, 0, 10, 0), seg(10, 0, 10, 10), seg(10, 10, 0, 10), seg(0, 10, 0, 0),
                      seg(3, 3, 6, 3), seg(6, 3, 6, 6), seg(6, 6, 3, 6), seg(3, 6, 3, 3),
                      seg(0, 0, 3, 3)},
                     Qpoint(3, 3), Qpoint(0, 0), true, true, {12, 24, 4, 3, 0}, {}},
        //   +--+      +--+
        //   |  |------|  |   a bridge between two squares, both in the
        //   +--+      +--+   unbounded face: its hole splits into two
        Removal_case{"bridge_hole",
                     {seg(0, 0, 2, 0), seg(2, 0, 2, 2), seg(2, 2, 0, 2), seg(0, 2, 0, 0),
                      seg(5, 0, 7, 0), seg(7, 0, 7, 2), seg(7, 2, 5, 2), seg(5, 2, 5, 0),
                      seg(2, 2, 5, 2)},
                     Qpoint(2, 2), Qpoint(5, 2), true, true, {12, 24, 4, 3, 0},
                     {"before_remove_edge", "before_split_hole", "after_split_hole",
                      "after_remove_edge"}},
        Removal_case{"bridge_hole_twin",
                     {seg(0, 0, 2, 0), seg(2, 0, 2, 2), seg(2, 2, 0, 2), seg(0, 2, 0, 0),
                      seg(5, 0, 7, 0), seg(7, 0, 7, 2), seg(7, 2, 5, 2), seg(5, 2, 5, 0),
                      seg(2, 2, 5, 2)},
                     Qpoint(5, 2), Qpoint(2, 2), true, true, {12, 24, 4, 3, 0}, {}},
        //   +----+----+     two squares sharing a side; the left one holds an
        //   | .  |  - |     isolated vertex, the right one a small segment
        //   +----+----+     (a hole): both go over to the surviving face
        Removal_case{"merge_with_holes",
                     {seg(0, 0, 4, 0), seg(4, 0, 8, 0), seg(8, 0, 8, 4), seg(8, 4, 4, 4),
                      seg(4, 4, 0, 4), seg(0, 4, 0, 0), seg(4, 0, 4, 4), seg(5, 2, 7, 2)},
                     Qpoint(4, 0), Qpoint(4, 4), true, true, {12, 22, 3, 3, 0},
                     {"before_remove_edge", "before_merge_face", "before_move_hole",
                      "after_move_hole", "after_merge_face", "after_remove_edge"}}),
    [](const auto& info) { return std::string(info.param.id); });

//   +----+----+    the merge moves the hole and the isolated vertex of the face
//   | .  |  - |    that disappears; whichever twin is passed, the face with the
//   +----+----+    edge on its outer boundary and the hole's face are reported
TEST(Dcel_remove_edge_faces, MergeMovesHolesAndIsolatedVertices) {
  for (bool pass_twin : {false, true}) {
    Seg_arr arr;
    build(arr, {seg(0, 0, 4, 0), seg(4, 0, 8, 0), seg(8, 0, 8, 4), seg(8, 4, 4, 4),
                seg(4, 4, 0, 4), seg(0, 4, 0, 0), seg(4, 0, 4, 4), seg(5, 2, 7, 2)});
    insert_point(arr, Qpoint(2, 2));
    auto e = pass_twin ? he(arr, Qpoint(4, 4), Qpoint(4, 0)) : he(arr, Qpoint(4, 0), Qpoint(4, 4));
    auto gone = e->twin()->face();
    auto kept = e->face();
    auto f = arr.remove_edge(e);
    ASSERT_TRUE(arr_is_valid(arr));
    EXPECT_EQ(Seg_arr::record(f), kept);
    EXPECT_NE(Seg_arr::record(f), gone);
    EXPECT_EQ(f->number_of_holes(), 1u);
    EXPECT_EQ(f->number_of_isolated_vertices(), 1u);
    EXPECT_FALSE(f->is_unbounded());
  }
}

//        c
//       / \       one side of a triangle lying in the unbounded face: the
//      a---b      triangle's face disappears into the unbounded face, which
//                 keeps its unbounded bit, whichever twin is passed
TEST(Dcel_remove_edge_faces, TriangleSideMergesIntoTheUnboundedFace) {
  for (bool pass_inner : {false, true}) {
    Seg_arr arr;
    build(arr, {seg(0, 0, 4, 0), seg(4, 0, 2, 3), seg(2, 3, 0, 0)});
    auto uf = arr.unbounded_face();
    auto e = he(arr, Qpoint(0, 0), Qpoint(4, 0));
    if ((e->face() == Seg_arr::record(uf)) == pass_inner) e = arr.handle(e->twin());
    Recording_observer<Seg_arr> obs(arr);
    auto f = arr.remove_edge(e);
    ASSERT_TRUE(arr_is_valid(arr));
    EXPECT_EQ(f, uf);
    EXPECT_TRUE(f->is_unbounded());
    EXPECT_EQ(arr.number_of_faces(), 2u);
    EXPECT_EQ(obs.names(), (Lines{"before_remove_edge", "before_merge_face", "after_merge_face",
                                  "after_remove_edge"}));
  }
}

// The bridge: the ring that holds the lexicographically smallest vertex stays
// the outer boundary, the other ring becomes a hole represented by next(e) of
// the halfedge actually removed, whichever twin is passed.
TEST(Dcel_remove_edge_faces, BridgeKeepsTheLeftmostRingOutside) {
  for (bool pass_twin : {false, true}) {
    Seg_arr arr;
    build(arr, {seg(0, 0, 10, 0), seg(10, 0, 10, 10), seg(10, 10, 0, 10), seg(0, 10, 0, 0),
                seg(3, 3, 6, 3), seg(6, 3, 6, 6), seg(6, 6, 3, 6), seg(3, 6, 3, 3),
                seg(0, 0, 3, 3)});
    auto e = pass_twin ? he(arr, Qpoint(3, 3), Qpoint(0, 0)) : he(arr, Qpoint(0, 0), Qpoint(3, 3));
    auto ring = arr.handle(e->face());
    auto f = arr.remove_edge(e);
    ASSERT_TRUE(arr_is_valid(arr));
    EXPECT_EQ(f, ring);
    EXPECT_TRUE(cycle_has(f->outer_halfedge(), Qpoint(0, 0)));
    EXPECT_FALSE(cycle_has(f->outer_halfedge(), Qpoint(3, 3)));
    ASSERT_EQ(f->number_of_holes(), 1u);
    EXPECT_TRUE(cycle_has(*f->holes_begin(), Qpoint(3, 3)));
    EXPECT_EQ((*f->holes_begin())->source()->point(), Qpoint(3, 3));
  }
}

// ------------------------------------------------------------ vertices at infinity

struct Plane_case {
  const char* id;
  std::vector<Qcurve> curves;  // the last one is removed
  std::size_t inf_before_last;
};
void PrintTo(const Plane_case& c, std::ostream* os) { *os << c.id; }

class Plane_removal : public ::testing::TestWithParam<Plane_case> {};

// Removing the last curve brings back the arrangement as it was before it came.
TEST_P(Plane_removal, RemovingAnUnboundedCurveRestoresTheFrame) {
  const Plane_case& c = GetParam();
  Plane_arr arr;
  build(arr, std::vector<Qcurve>(c.curves.begin(), c.curves.end() - 1));
  const Counts before = counts(arr);
  ASSERT_EQ(arr.number_of_vertices_at_infinity(), c.inf_before_last);
  build(arr, {c.curves.back()});
  // The halfedge of the last curve.
  typename Plane_arr::Halfedge_handle last;
  for (auto h = arr.halfedges_begin(); h != arr.halfedges_end(); ++h)
    if (h->curve() == c.curves.back()) last = h;
  ASSERT_NE(last, typename Plane_arr::Halfedge_handle());
  Recording_observer<Plane_arr> obs(arr);
  arr.remove_edge(last, false, true);
  ASSERT_TRUE(arr_is_valid(arr));
  Counts now = counts(arr);
  // A finite end of the last curve that had no other edge stays isolated.
  EXPECT_EQ(arr.number_of_vertices_at_infinity(), c.inf_before_last);
  EXPECT_EQ(now.he, before.he);
  EXPECT_EQ(now.f, before.f);
  const Lines names = obs.names();
  EXPECT_NE(std::find(names.begin(), names.end(), "before_merge_fictitious_edge"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "after_remove_vertex_at_infinity"), names.end());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Plane_removal,
    ::testing::Values(
        //   o------>      a ray alone
        Plane_case{"ray", {ray(0, 0, 1, 1)}, 4},
        //   <------->     a line alone: two faces merge, two vertices at infinity go
        Plane_case{"line", {line(0, 0, 1, 2)}, 4},
        //   |
        //   |   a vertical line
        Plane_case{"vertical_line", {line(1, 0, 1, 1)}, 4},
        //   a ray leaving the end of a segment
        Plane_case{"ray_from_segment", {seg(-2, 0, 0, 0), ray(0, 0, 3, 1)}, 4},
        //   a line below another line
        Plane_case{"line_beside_line", {line(0, 0, 1, 0), line(0, 2, 1, 2)}, 6}),
    [](const auto& info) { return std::string(info.param.id); });

// Curve by curve back to the empty frame.
TEST(Plane_removal_all, RaysAndLinesBackToTheEmptyFrame) {
  Plane_arr arr;
  build(arr, {line(0, 0, 1, 0), ray(0, 2, 1, 3), ray(0, 2, -1, 4), ray(3, -1, 3, -2)});
  while (arr.number_of_halfedges() > 8) {
    typename Plane_arr::Halfedge_handle h = arr.halfedges_begin();
    arr.remove_edge(h);
    ASSERT_TRUE(arr_is_valid(arr));
  }
  while (arr.number_of_isolated_vertices() > 0) {
    auto v = arr.vertices_begin();
    arr.remove_isolated_vertex(v);
    ASSERT_TRUE(arr_is_valid(arr));
  }
  EXPECT_TRUE(arr.is_empty());
  EXPECT_EQ(arr.number_of_faces(), 2u);
  EXPECT_EQ(arr.number_of_vertices_at_infinity(), 4u);
}

// ------------------------------------------------------------ merge_edge

struct Merge_case {
  const char* id;
  std::vector<Qcurve> curves;  // hold the edges a-m and m-b
  Qpoint a, m, b;
  Qcurve merged;
};
void PrintTo(const Merge_case& c, std::ostream* os) { *os << c.id; }

class Merge_edge : public ::testing::TestWithParam<Merge_case> {};

// e1 one halfedge of a-m, e2 one of m-b, in all four combinations: the result
// runs from a to b, carries the merged curve, and the direction bits agree with
// the order of the ends.
TEST_P(Merge_edge, AllFourTwinOrientations) {
  const Merge_case& c = GetParam();
  for (int orientation = 0; orientation < 4; ++orientation) {
    SCOPED_TRACE(orientation);
    Seg_arr arr;
    build(arr, c.curves);
    const Counts before = counts(arr);
    auto e1 = orientation & 1 ? he(arr, c.m, c.a) : he(arr, c.a, c.m);
    auto e2 = orientation & 2 ? he(arr, c.b, c.m) : he(arr, c.m, c.b);
    Recording_observer<Seg_arr> obs(arr);
    auto h = arr.merge_edge(e1, e2, c.merged);
    ASSERT_TRUE(arr_is_valid(arr));
    ASSERT_NE(h, typename Seg_arr::Halfedge_handle());
    EXPECT_EQ(h->source()->point(), c.a);
    EXPECT_EQ(h->target()->point(), c.b);
    EXPECT_EQ(h->curve(), c.merged);
    EXPECT_EQ(h->is_directed_right(), q_compare_xy(c.a, c.b) == SMALLER);
    EXPECT_EQ(vertex_at(arr, c.m), typename Seg_arr::Vertex_handle());
    EXPECT_EQ(counts(arr), (Counts{before.v - 1, before.he - 2, before.f, before.holes, 0}));
    EXPECT_EQ(obs.names(), (Lines{"before_merge_edge", "before_remove_vertex",
                                  "after_remove_vertex", "after_merge_edge"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Merge_edge,
                         ::testing::Values(
                             //   a ---- m ---- b      two collinear segments, free ends
                             Merge_case{"free",
                                        {seg(0, 0, 2, 0), seg(2, 0, 4, 0)},
                                        Qpoint(0, 0),
                                        Qpoint(2, 0),
                                        Qpoint(4, 0),
                                        seg(0, 0, 4, 0)},
                             //   b ---- m ---- a      the same, named right to left
                             Merge_case{"free_leftward",
                                        {seg(0, 0, 2, 0), seg(2, 0, 4, 0)},
                                        Qpoint(4, 0),
                                        Qpoint(2, 0),
                                        Qpoint(0, 0),
                                        seg(0, 0, 4, 0)},
                             //   +--m--+      the split bottom side of a closed square
                             //   |     |
                             //   +-----+
                             Merge_case{"in_square",
                                        {seg(0, 0, 2, 0), seg(2, 0, 4, 0), seg(4, 0, 4, 4),
                                         seg(4, 4, 0, 4), seg(0, 4, 0, 0)},
                                        Qpoint(0, 0),
                                        Qpoint(2, 0),
                                        Qpoint(4, 0),
                                        seg(0, 0, 4, 0)},
                             //   a vertical side split in two
                             Merge_case{"vertical",
                                        {seg(0, 0, 0, 2), seg(0, 2, 0, 4), seg(0, 4, 3, 2),
                                         seg(3, 2, 0, 0)},
                                        Qpoint(0, 4),
                                        Qpoint(0, 2),
                                        Qpoint(0, 0),
                                        seg(0, 0, 0, 4)}),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(Merge_edge_refused, EdgesWithoutACommonVertex) {
  Seg_arr arr;
  build(arr, {seg(0, 0, 2, 0), seg(3, 0, 5, 0)});
  Recording_observer<Seg_arr> obs(arr);
  auto h = arr.merge_edge(he(arr, Qpoint(0, 0), Qpoint(2, 0)), he(arr, Qpoint(3, 0), Qpoint(5, 0)),
                          seg(0, 0, 5, 0));
  EXPECT_EQ(h, typename Seg_arr::Halfedge_handle());
  EXPECT_TRUE(obs.log().empty());
  EXPECT_EQ(arr.number_of_halfedges(), 12u);
  EXPECT_TRUE(arr_is_valid(arr));
}

// ------------------------------------------------------------ isolated vertices, points, curves

TEST(Vertex_and_curve_edits, RemoveIsolatedVertexReturnsItsFace) {
  Seg_arr arr;
  build(arr, {seg(0, 0, 4, 0), seg(4, 0, 2, 3), seg(2, 3, 0, 0)});
  auto v = insert_point(arr, Qpoint(2, 1));
  auto inner = arr.handle(v->isolated_face());
  Recording_observer<Seg_arr> obs(arr);
  auto f = arr.remove_isolated_vertex(v);
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(f, inner);
  EXPECT_EQ(f->number_of_isolated_vertices(), 0u);
  EXPECT_EQ(obs.names(), (Lines{"before_remove_vertex", "after_remove_vertex"}));
}

TEST(Vertex_and_curve_edits, ModifyVertexAndEdgeKeepTheRecords) {
  Seg_arr arr;
  build(arr, {seg(0, 0, 2, 0)});
  auto v = vertex_at(arr, Qpoint(0, 0));
  Recording_observer<Seg_arr> obs(arr);
  // The same point as another record: the vertex takes the given point.
  auto w = arr.modify_vertex(v, Qpoint(0, 0));
  EXPECT_EQ(w, v);
  auto e = he(arr, Qpoint(0, 0), Qpoint(2, 0));
  const Qcurve replacement = Qcurve::segment(Qpoint(2, 0), Qpoint(0, 0));
  auto g = arr.modify_edge(e, replacement);
  EXPECT_EQ(g, e);
  EXPECT_EQ(e->twin()->curve(), replacement);
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(obs.names(), (Lines{"before_modify_vertex", "after_modify_vertex", "before_modify_edge",
                                "after_modify_edge"}));
}

TEST(Vertex_and_curve_edits, BrokenPreconditionsAreRefused) {
  Seg_arr arr;
  build(arr, {seg(0, 0, 2, 0)});
  EXPECT_THROW(arr.remove_isolated_vertex(vertex_at(arr, Qpoint(0, 0))), std::logic_error);
  EXPECT_THROW(arr.dcel_remove_vertex_at_infinity(arr.bottom_left_vertex()), std::logic_error);
  EXPECT_THROW(arr.remove_edge(arr.handle(arr._corner(0)->halfedge())), std::logic_error);
  EXPECT_TRUE(arr_is_valid(arr));
}

}  // namespace
}  // namespace VESK::test
