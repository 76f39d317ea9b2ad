// The face index map while faces are split and merged, its copies and
// assignments, the out-edges of a face in the dual graph, and the Boost Graph
// Library's breadth-first search over it. After every step the map's numbering
// is checked to be dense and consistent, and the arrangement valid.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <boost/graph/breadth_first_search.hpp>

#include <VESK/Arr_dual_graph.h>
#include <VESK/Arr_face_index_map.h>
#include <VESK/Arrangement_2.h>

#include "support/Arr_random_arrangements.h"
#include "support/Arr_test_insertion.h"
#include "support/Arr_test_traits.h"
#include "support/Arr_validator.h"

namespace {

using namespace VESK;
using arr_test::Q_linear_traits;
using arr_test::Q_segment_traits;
using arr_test::Qcv;
using arr_test::Qpt;
using arr_test::seg;
using test::arr_is_valid;

using Seg_arr = Arrangement_2<Q_segment_traits>;
using Plane_arr = Arrangement_2<Q_linear_traits>;
using Map = Arr_face_index_map<Seg_arr>;


template <class Arr>
typename Arr::Halfedge_handle he(Arr& arr, const Qpt& s, const Qpt& t) {
  for (auto h = arr.halfedges_begin(); h != arr.halfedges_end(); ++h)
    if (h->source()->point() == s && h->target()->point() == t) return h;
  ADD_FAILURE() << "no halfedge " << s << ">" << t;
  return {};
}

// Indices 0 .. n-1 on the faces, index[reverse[i]] = i, null entries beyond n.
template <class Arr>
::testing::AssertionResult dense(Arr& arr, const Arr_face_index_map<Arr>& m) {
  const unsigned n = m.number_of_faces();
  if (n != arr.number_of_faces() - 1)
    return ::testing::AssertionFailure() << "n = " << n << " for " << arr.number_of_faces() - 1
                                         << " faces";
  if (m.reverse_table_size() < n) return ::testing::AssertionFailure() << "short reverse table";
  std::set<unsigned> seen;
  for (auto f = arr.faces_begin(); f != arr.faces_end(); ++f) {
    const unsigned i = m.index(f);
    if (i >= n || !seen.insert(i).second)
      return ::testing::AssertionFailure() << "index " << i << " out of range or shared";
    if (m.face(i) != f) return ::testing::AssertionFailure() << "reverse[" << i << "] is another face";
  }
  for (unsigned i = 0; i < n; ++i)
    if (m.index(m.face(i)) != i) return ::testing::AssertionFailure() << "index[reverse[i]] != i";
  for (std::size_t i = n; i < m.reverse_table_size(); ++i)
    if (m.face(unsigned(i)) != typename Arr::Face_handle())
      return ::testing::AssertionFailure() << "entry " << i << " beyond n is not null";
  return ::testing::AssertionSuccess();
}

// The faces in the order a breadth-first search from the unbounded face
// discovers them.
template <class Arr>
struct Discover : boost::default_bfs_visitor {
  std::vector<typename Arr::Face_handle>* out;
  template <class V, class G>
  void discover_vertex(V v, const G&) const {
    out->push_back(v);
  }
};

template <class Arr>
std::vector<typename Arr::Face_handle> bfs_faces(Arr& arr, const Arr_face_index_map<Arr>& m) {
  std::vector<typename Arr::Face_handle> found;
  Discover<Arr> vis;
  vis.out = &found;
  boost::breadth_first_search(arr, arr.unbounded_face(),
                              boost::visitor(vis).vertex_index_map(Arr_face_index_map_ref<Arr>(m)));
  return found;
}

// Every face exactly once.
template <class Arr>
::testing::AssertionResult bfs_visits_every_face_once(Arr& arr, const Arr_face_index_map<Arr>& m) {
  const auto found = bfs_faces(arr, m);
  std::set<const typename Arr::Face*> faces;
  for (const auto& f : found) faces.insert(Arr::record(f));
  if (found.size() != arr.number_of_faces() - 1 || faces.size() != found.size())
    return ::testing::AssertionFailure() << "discovered " << found.size() << " (" << faces.size()
                                         << " distinct) of " << arr.number_of_faces() - 1;
  for (auto f = arr.faces_begin(); f != arr.faces_end(); ++f)
    if (!faces.count(&*f)) return ::testing::AssertionFailure() << "a face was never reached";
  return ::testing::AssertionSuccess();
}

//   +--+--+-- ... --+
//   |  |  |         |   k unit squares in a row: k + 1 faces
//   +--+--+-- ... --+
void add_square(Seg_arr& arr, long i) {
  test::insert_non_crossing(arr, seg(i, 0, i + 1, 0));
  test::insert_non_crossing(arr, seg(i, 1, i + 1, 1));
  test::insert_non_crossing(arr, seg(i + 1, 0, i + 1, 1));
}
void row_of_squares(Seg_arr& arr, long k) {
  test::insert_non_crossing(arr, seg(0, 0, 0, 1));
  for (long i = 0; i < k; ++i) add_square(arr, i);
}

// ------------------------------------------------------------ growing and shrinking

TEST(Face_index_map, EmptyArrangement) {
  Seg_arr arr;
  Map m(arr);
  EXPECT_EQ(m.number_of_faces(), 1u);
  EXPECT_EQ(m.reverse_table_size(), 32u);
  EXPECT_EQ(m.index(arr.unbounded_face()), 0u);
  EXPECT_TRUE(dense(arr, m));
  EXPECT_TRUE(bfs_visits_every_face_once(arr, m));
}

// 40 faces: a reverse table of exactly 40 entries; the next split doubles it
// past the count (82) and gives the new face index 40.
TEST(Face_index_map, GrowsOnSplits) {
  Seg_arr arr;
  row_of_squares(arr, 39);
  Map m(arr);
  EXPECT_EQ(m.number_of_faces(), 40u);
  EXPECT_EQ(m.reverse_table_size(), 40u);
  add_square(arr, 39);
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(m.number_of_faces(), 41u);
  EXPECT_EQ(m.reverse_table_size(), 82u);
  // Left to right along the bottom: the new square lies on its left.
  auto new_face = arr.handle(he(arr, Qpt(39, 0), Qpt(40, 0))->face());
  EXPECT_EQ(m.index(new_face), 40u);
  EXPECT_TRUE(dense(arr, m));
  EXPECT_TRUE(bfs_visits_every_face_once(arr, m));
}

// Merging away faces one by one: the table halves once less than half of it
// is used (82 -> 41), and never again below 64 entries.
TEST(Face_index_map, ShrinksOnMerges) {
  Seg_arr arr;
  row_of_squares(arr, 39);
  Map m(arr);
  add_square(arr, 39);
  ASSERT_EQ(m.reverse_table_size(), 82u);
  std::vector<std::size_t> sizes;
  for (long i = 39; i >= 1; --i) {
    arr.remove_edge(he(arr, Qpt(i, 0), Qpt(i, 1)), false, false);
    ASSERT_TRUE(arr_is_valid(arr));
    ASSERT_TRUE(dense(arr, m)) << "after removing x = " << i;
    sizes.push_back(m.reverse_table_size());
  }
  EXPECT_EQ(sizes.front(), 41u);
  EXPECT_EQ(sizes.back(), 41u);
  EXPECT_EQ(m.number_of_faces(), 2u);
  EXPECT_TRUE(bfs_visits_every_face_once(arr, m));
}

// Merging away the face with the last index only lowers n; merging away
// another moves the last face into the freed index.
TEST(Face_index_map, MergeKeepsIndicesDense) {
  Seg_arr arr;
  row_of_squares(arr, 3);  // faces in creation order: unbounded, squares 0, 1, 2
  Map m(arr);
  auto square = [&](long i) { return arr.handle(he(arr, Qpt(i, 0), Qpt(i + 1, 0))->face()); };
  auto s0 = square(0), s1 = square(1);
  ASSERT_EQ(m.index(square(2)), 3u);
  // The right side of square 2 (upwards: the square on its left, the unbounded
  // face behind it on a hole): square 2, the last index, goes.
  arr.remove_edge(he(arr, Qpt(3, 0), Qpt(3, 1)));
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_TRUE(dense(arr, m));
  EXPECT_EQ(m.index(arr.unbounded_face()), 0u);
  EXPECT_EQ(m.index(s0), 1u);
  EXPECT_EQ(m.index(s1), 2u);
  // Between squares 0 and 1, passed downwards: square 1 survives, square 0
  // goes, and square 1 takes its index.
  arr.remove_edge(he(arr, Qpt(1, 1), Qpt(1, 0)));
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_TRUE(dense(arr, m));
  EXPECT_EQ(m.index(s1), 1u);
  EXPECT_EQ(m.number_of_faces(), 2u);
}

//   +--+--+        c          the removed side's halfedge lies on the outer
//   |  |  |       / \         boundary of the triangle's face and its twin on
//   +--+--+      a---b        a hole of the unbounded face: the triangle's face
//                             (the first face of the notice) is the one that
//                             goes, and its index must be the one forgotten
TEST(Face_index_map, MergeForgetsTheFaceThatVanishes) {
  Seg_arr arr;
  test::insert_non_crossing(arr, seg(10, 0, 14, 0));
  test::insert_non_crossing(arr, seg(14, 0, 12, 3));
  test::insert_non_crossing(arr, seg(12, 3, 10, 0));
  row_of_squares(arr, 2);
  Map m(arr);
  ASSERT_TRUE(dense(arr, m));
  auto e = he(arr, Qpt(10, 0), Qpt(14, 0));
  if (e->face() == Seg_arr::record(arr.unbounded_face())) e = arr.handle(e->twin());
  ASSERT_TRUE(e->twin()->is_on_hole());
  // A face that does not hold the last index vanishes, so the last face moves.
  ASSERT_NE(m.index(arr.handle(e->face())), m.number_of_faces() - 1);
  arr.remove_edge(e);
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_TRUE(dense(arr, m));
  EXPECT_TRUE(bfs_visits_every_face_once(arr, m));
}

// ------------------------------------------------------------ observer life

TEST(Face_index_map, CopiesAndAssignmentsRenumber) {
  Seg_arr arr;
  row_of_squares(arr, 3);
  Map m(arr);
  Map copy(m);
  EXPECT_EQ(copy.arrangement(), &arr);
  EXPECT_TRUE(dense(arr, copy));
  add_square(arr, 3);
  EXPECT_TRUE(dense(arr, m));
  EXPECT_TRUE(dense(arr, copy));

  // Self-assignment keeps the map attached and numbered.
  Map& alias = m;
  m = alias;
  EXPECT_EQ(m.arrangement(), &arr);
  EXPECT_TRUE(dense(arr, m));

  // A detached map knows no face; its copy is detached too.
  m.detach();
  EXPECT_EQ(m.number_of_faces(), 0u);
  Map detached_copy(m);
  EXPECT_EQ(detached_copy.arrangement(), nullptr);
  EXPECT_EQ(detached_copy.number_of_faces(), 0u);
  add_square(arr, 4);  // the detached maps hear nothing
  EXPECT_EQ(m.number_of_faces(), 0u);

  // Assignment from an attached map attaches and renumbers.
  Seg_arr other;
  row_of_squares(other, 1);
  Map on_other(other);
  m = on_other;
  EXPECT_EQ(m.arrangement(), &other);
  EXPECT_TRUE(dense(other, m));
  // ... and from a detached one detaches.
  copy = detached_copy;
  EXPECT_EQ(copy.arrangement(), nullptr);
  EXPECT_EQ(copy.number_of_faces(), 0u);

  m.detach();
  m.attach(arr);
  EXPECT_TRUE(dense(arr, m));
  arr.clear();
  EXPECT_EQ(m.number_of_faces(), 1u);
  EXPECT_TRUE(dense(arr, m));
}

// ------------------------------------------------------------ out-edges and search

//   +--------+
//   |  a--b  |   the out-edges of the square's face: its four sides from its
//   +--------+   outer halfedge on, then the two halfedges of the hole
TEST(Face_out_edges, OuterBoundaryFirstThenHoles) {
  Seg_arr arr;
  for (const Qcv& c : {seg(0, 0, 6, 0), seg(6, 0, 6, 4), seg(6, 4, 0, 4), seg(0, 4, 0, 0),
                       seg(2, 2, 4, 2)})
    test::insert_non_crossing(arr, c);
  auto inner = arr.handle(he(arr, Qpt(2, 2), Qpt(4, 2))->face());
  std::vector<const Seg_arr::Halfedge*> got;
  for (auto [it, end] = out_edges(inner, arr); it != end; ++it) got.push_back(Seg_arr::record(*it));
  ASSERT_EQ(got.size(), 6u);
  const auto* outer = inner->outer_halfedge();
  EXPECT_EQ(got[0], outer);
  EXPECT_EQ(got[1], outer->next());
  EXPECT_EQ(got[3], outer->next()->next()->next());
  const auto* rep = *inner->holes_begin();
  EXPECT_EQ(got[4], rep);
  EXPECT_EQ(got[5], rep->next());
  for (const auto* h : got) EXPECT_EQ(source(arr.handle(const_cast<Seg_arr::Halfedge*>(h)), arr), inner);
  EXPECT_EQ(out_degree(inner, arr), 6u);
}

//   (0,4)----(6,4)
//     |  a--b  |     a square with a segment a = (2,2), b = (4,2) inside and
//     |        |     an antenna (6,0)-(8,0) outside: the out-edges of each
//   (0,0)----(6,0)--(8,0)   face in both modes, in the order of the walk
TEST(Face_out_edges, BoundaryAndTwinModes) {
  Seg_arr arr;
  for (const Qcv& c : {seg(0, 0, 6, 0), seg(6, 0, 6, 4), seg(6, 4, 0, 4), seg(0, 4, 0, 0),
                       seg(2, 2, 4, 2), seg(6, 0, 8, 0)})
    test::insert_non_crossing(arr, c);
  ASSERT_TRUE(arr_is_valid(arr));
  using Edge = std::pair<Qpt, Qpt>;
  auto e = [](int x0, int y0, int x1, int y1) { return Edge(Qpt(x0, y0), Qpt(x1, y1)); };
  const auto inner = arr.handle(he(arr, Qpt(2, 2), Qpt(4, 2))->face());
  const auto outer = arr.handle(he(arr, Qpt(6, 0), Qpt(0, 0))->face());
  struct Case {
    const char* id;
    Seg_arr::Face_handle face;
    Out_edge mode;
    std::vector<Edge> edges;  // as source > target, in any order
  };
  const Case cases[] = {
      {"square, boundary", inner, Out_edge::boundary,
       {e(0, 0, 6, 0), e(6, 0, 6, 4), e(6, 4, 0, 4), e(0, 4, 0, 0), e(2, 2, 4, 2), e(4, 2, 2, 2)}},
      {"square, twin", inner, Out_edge::twin,
       {e(6, 0, 0, 0), e(6, 4, 6, 0), e(0, 4, 6, 4), e(0, 0, 0, 4), e(4, 2, 2, 2), e(2, 2, 4, 2)}},
      {"outside, boundary", outer, Out_edge::boundary,
       {e(6, 0, 0, 0), e(6, 4, 6, 0), e(0, 4, 6, 4), e(0, 0, 0, 4), e(6, 0, 8, 0), e(8, 0, 6, 0)}},
      {"outside, twin", outer, Out_edge::twin,
       {e(0, 0, 6, 0), e(6, 0, 6, 4), e(6, 4, 0, 4), e(0, 4, 0, 0), e(8, 0, 6, 0), e(6, 0, 8, 0)}},
  };
  for (const Case& c : cases) {
    std::vector<Seg_arr::Halfedge_handle> got, walked;
    for (auto [it, end] = face_out_edges(arr, c.face, c.mode); it != end; ++it) got.push_back(*it);
    for (auto [it, end] = face_out_edges(arr, c.face); it != end; ++it) walked.push_back(*it);
    std::vector<Edge> seen;
    for (const auto& h : got) seen.emplace_back(h->source()->point(), h->target()->point());
    EXPECT_TRUE(seen.size() == c.edges.size() &&
                std::is_permutation(seen.begin(), seen.end(), c.edges.begin()))
        << c.id;
    // the same walk: the i-th out-edge is the i-th boundary halfedge or its twin
    ASSERT_EQ(got.size(), walked.size()) << c.id;
    for (std::size_t i = 0; i < got.size(); ++i) {
      const auto* h = Seg_arr::record(walked[i]);
      EXPECT_EQ(h->face(), Seg_arr::record(c.face)) << c.id << " " << i;
      EXPECT_EQ(Seg_arr::record(got[i]), c.mode == Out_edge::twin ? h->twin() : h) << c.id << " " << i;
    }
  }
}

//   \           one line in a plane diagram: each of the two unbounded faces
//    \          has one out-edge, the line's halfedge on its side; the frame
//     \         halfedges on their boundaries are skipped
TEST(Face_out_edges, FrameHalfedgesAreSkipped) {
  Plane_arr arr;
  test::insert_non_crossing(arr, Qcv::line(Qpt(0, 0), Qpt(1, -1)), Qpt(0, 0));
  Arr_face_index_map<Plane_arr> m(arr);
  ASSERT_EQ(m.number_of_faces(), 2u);
  for (auto f = arr.faces_begin(); f != arr.faces_end(); ++f) {
    std::vector<Plane_arr::Halfedge_handle> got;
    for (auto [it, end] = out_edges(Plane_arr::Face_handle(f), arr); it != end; ++it)
      got.push_back(*it);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0]->has_null_curve());
    EXPECT_EQ(source(got[0], arr), Plane_arr::Face_handle(f));
    EXPECT_NE(target(got[0], arr), Plane_arr::Face_handle(f));
  }
  EXPECT_TRUE(bfs_visits_every_face_once(arr, m));
}

// Random arrangements of segments (with shared ends, vertical pieces and
// isolated points), grown and then taken apart with a map attached: after
// every step the numbering is dense, and the search reaches every face once.
TEST(Face_index_map, RandomGrowthAndRemoval) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    std::mt19937 rng(seed);
    const auto curves = arr_test::random_curves(rng, {12, 0, 0, 0, 8});
    const auto pieces = arr_test::cut_at_crossings(curves);
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + arr_test::describe(curves, {}));
    Seg_arr arr;
    Map m(arr);
    for (const Qcv& p : pieces) {
      test::insert_non_crossing(arr, p);
      ASSERT_TRUE(arr_is_valid(arr));
      ASSERT_TRUE(dense(arr, m));
    }
    test::insert_point(arr, Qpt(mpq_class(1, 3), mpq_class(2, 7)));
    ASSERT_TRUE(bfs_visits_every_face_once(arr, m));
    std::uniform_int_distribution<int> coin(0, 1);
    while (arr.number_of_halfedges() > 8) {
      std::vector<Seg_arr::Halfedge_handle> edges;
      for (auto e = arr.edges_begin(); e != arr.edges_end(); ++e) edges.push_back(arr.handle(&*e));
      auto e = edges[std::uniform_int_distribution<std::size_t>(0, edges.size() - 1)(rng)];
      if (coin(rng)) e = arr.handle(e->twin());
      arr.remove_edge(e, coin(rng) == 1, coin(rng) == 1);
      ASSERT_TRUE(arr_is_valid(arr));
      ASSERT_TRUE(dense(arr, m));
      ASSERT_TRUE(bfs_visits_every_face_once(arr, m));
    }
  }
}

}  // namespace
