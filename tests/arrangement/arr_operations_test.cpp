// Creating vertices and edges, inserting curves at known places, splitting
// edges, and the placement decisions they rest on. Every case ends with the
// structural validator and checks what the observers were told.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <VESK/Arrangement_2.h>

#include "support/Arr_random_arrangements.h"
#include "support/Arr_test_insertion.h"
#include "support/Arr_test_traits.h"
#include "support/Arr_validator.h"
#include "support/Recording_observer.h"

namespace VESK::test {
namespace {

using Seg_arr = Arrangement_2<Exact_segment_traits>;
using Plane_arr = Arrangement_2<Exact_linear_traits>;

template <class Arr>
typename Arr::Vertex_handle vertex_at(Arr& arr, const Qpoint& p) {
  for (auto v = arr.vertices_begin(); v != arr.vertices_end(); ++v)
    if (v->point() == p) return v;
  return {};
}

// The incoming halfedge at v whose source is the point s.
template <class Arr>
typename Arr::Halfedge_handle into(Arr& arr, const Qpoint& s, const Qpoint& v) {
  for (auto h = arr.halfedges_begin(); h != arr.halfedges_end(); ++h)
    if (!h->target()->has_null_point() && !h->source()->has_null_point() &&
        h->target()->point() == v && h->source()->point() == s)
      return h;
  return {};
}

template <class H>
std::size_t cycle_length(const H* first) {
  std::size_t n = 0;
  const H* h = first;
  do {
    ++n;
    h = h->next();
  } while (h != first && n < 1000);
  return n;
}

// ------------------------------------------------------------ elementary operations

//   a ---- b     one segment between two new vertices in the unbounded face
TEST(Dcel_operations, SegmentInTheUnboundedFaceIsANewHole) {
  for (Comparison_result res : {SMALLER, LARGER}) {
    Seg_arr arr;
    Recording_observer<Seg_arr> obs(arr);
    auto a = arr.dcel_new_vertex(Qpoint(0, 0));
    auto b = arr.dcel_new_vertex(Qpoint(2, 0));
    const Qcurve cv = seg(0, 0, 2, 0);
    auto h = res == SMALLER ? arr.dcel_insert_in_face_interior(cv, arr.unbounded_face(), a, b, res)
                            : arr.dcel_insert_in_face_interior(cv, arr.unbounded_face(), b, a, res);
    ASSERT_TRUE(arr_is_valid(arr));
    EXPECT_EQ(h->next(), h->twin());
    EXPECT_EQ(h->twin()->next(), Seg_arr::record(h));
    EXPECT_TRUE(h->is_on_hole());
    EXPECT_EQ(h->face_word(), h->twin()->face_word());
    EXPECT_EQ(h->is_directed_right(), res == SMALLER);
    EXPECT_EQ(arr.unbounded_face()->number_of_holes(), 1u);
    EXPECT_EQ(arr.number_of_holes(), 2u);
    if (res == SMALLER) {
      EXPECT_EQ(obs.log(),
                (Lines{"before_create_vertex (0, 0)", "after_create_vertex (0, 0)",
                       "before_create_vertex (2, 0)", "after_create_vertex (2, 0)",
                       "before_create_edge [(0, 0) (2, 0)] (0, 0) (2, 0)",
                       "after_create_edge (0, 0)>(2, 0)", "before_add_hole f0 (0, 0)>(2, 0)",
                       "after_add_hole (0, 0)>(2, 0)"}));
    }
  }
}

//   a ---- b ---- c     an antenna from b, which has degree 1
TEST(Dcel_operations, AntennaAtADegreeOneVertex) {
  Seg_arr arr;
  auto h0 = insert_non_crossing(arr, seg(0, 0, 2, 0));
  auto prev = h0;  // into b
  auto old_next = prev->next();
  auto c = arr.dcel_new_vertex(Qpoint(4, 1));
  auto h = arr.dcel_insert_from_vertex(seg(2, 0, 4, 1), prev, c, SMALLER);
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(prev->next(), Seg_arr::record(h));
  EXPECT_EQ(h->next(), h->twin());
  EXPECT_EQ(h->twin()->next(), old_next);
  EXPECT_EQ(cycle_length(Seg_arr::record(h)), 4u);
}

//        c
//       / \        three segments one after another; the third closes the
//      a---b       triangle: the new face's outer cycle runs counterclockwise,
//                  the old face keeps a clockwise hole.
TEST(Dcel_operations, TriangleClosingAFace) {
  Seg_arr arr;
  insert_non_crossing(arr, seg(0, 0, 4, 0));
  insert_non_crossing(arr, seg(4, 0, 2, 3));
  Recording_observer<Seg_arr> obs(arr);
  auto h = insert_non_crossing(arr, seg(0, 0, 2, 3));
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(obs.names(), (Lines{"before_create_edge", "before_split_face", "after_split_face",
                                "after_create_edge"}));
  EXPECT_EQ(obs.log()[2].substr(obs.log()[2].size() - 4), "hole");
  EXPECT_EQ(arr.number_of_faces(), 3u);
  auto uf = arr.unbounded_face();
  ASSERT_EQ(uf->number_of_holes(), 1u);
  auto* hole = *uf->holes_begin();
  EXPECT_LT(cycle_area(hole), 0);
  auto* inner = hole->twin()->face();
  EXPECT_FALSE(inner->is_unbounded());
  EXPECT_GT(cycle_area(inner->outer_halfedge()), 0);
  EXPECT_TRUE(h->face() == inner || h->twin()->face() == inner);
}

//     +------------+
//     |  o  a--b   |    an isolated vertex and a hole inside the triangle move
//     |            |    into its face when the triangle closes; the one outside
//     +------------+    stays.   (x)  outside
TEST(Dcel_operations, HolesAndIsolatedVerticesMoveIntoANewFace) {
  Seg_arr arr;
  insert_point(arr, Qpoint(3, 2));
  insert_non_crossing(arr, seg(4, 1, 5, 1));
  insert_point(arr, Qpoint(20, 20));
  insert_non_crossing(arr, seg(-3, 8, -2, 9));
  insert_non_crossing(arr, seg(0, 0, 10, 0));
  insert_non_crossing(arr, seg(10, 0, 5, 8));
  Recording_observer<Seg_arr> obs(arr);
  insert_non_crossing(arr, seg(0, 0, 5, 8));
  ASSERT_TRUE(arr_is_valid(arr));
  const Lines names = obs.names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "before_move_hole"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "before_move_isolated_vertex"), 1);
  auto uf = arr.unbounded_face();
  EXPECT_EQ(uf->number_of_holes(), 2u);
  EXPECT_EQ(uf->number_of_isolated_vertices(), 1u);
  auto* tri = vertex_at(arr, Qpoint(3, 2))->isolated_face();
  EXPECT_NE(tri, Seg_arr::record(uf));
  EXPECT_EQ(tri->number_of_holes(), 1u);
  EXPECT_EQ(tri->number_of_isolated_vertices(), 1u);
  EXPECT_EQ((*tri->holes_begin())->face(), tri);
}

//   a--b   c--d   joined by b--c: two holes become one (the first kept)
TEST(Dcel_operations, JoiningHoles) {
  Seg_arr arr;
  insert_non_crossing(arr, seg(0, 0, 1, 0));
  insert_non_crossing(arr, seg(3, 0, 4, 0));
  Recording_observer<Seg_arr> obs(arr);
  const auto holes = arr.number_of_holes();
  arr.insert_at_vertices(seg(1, 0, 3, 0), vertex_at(arr, Qpoint(1, 0)),
                         vertex_at(arr, Qpoint(3, 0)));
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(arr.number_of_holes(), holes - 1);
  EXPECT_EQ(obs.names(), (Lines{"before_create_edge", "before_merge_holes", "after_merge_holes",
                                "after_create_edge"}));
}

//   +-------+
//   |  a--b |   a hole joined to the outer boundary of its face loses its record
//   +-------+
TEST(Dcel_operations, JoiningAHoleToTheOuterBoundary) {
  Seg_arr arr;
  for (const Qcurve& c : {seg(0, 0, 6, 0), seg(6, 0, 6, 4), seg(6, 4, 0, 4), seg(0, 4, 0, 0)})
    insert_non_crossing(arr, c);
  insert_non_crossing(arr, seg(2, 2, 3, 2));
  Recording_observer<Seg_arr> obs(arr);
  const auto holes = arr.number_of_holes();
  arr.insert_at_vertices(seg(3, 2, 6, 4), vertex_at(arr, Qpoint(3, 2)),
                         vertex_at(arr, Qpoint(6, 4)));
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(arr.number_of_holes(), holes - 1);
  EXPECT_EQ(obs.names(), (Lines{"before_create_edge", "before_remove_hole", "after_remove_hole",
                                "after_create_edge"}));
}

//   a ------ b   split at m; b keeps degree 1 and its incident halfedge is the new one
TEST(Dcel_operations, SplittingAnEdgeAtADegreeOneTarget) {
  Seg_arr arr;
  auto e = insert_non_crossing(arr, seg(0, 0, 4, 0));
  auto* b = e->target();
  Recording_observer<Seg_arr> obs(arr);
  auto r = arr.split_edge(e, seg(0, 0, 1, 0), seg(1, 0, 4, 0));
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_TRUE(r == e);
  EXPECT_EQ(b->degree(), 1u);
  EXPECT_EQ(b->halfedge(), e->next());
  EXPECT_EQ(e->target()->point(), Qpoint(1, 0));
  EXPECT_EQ(e->curve(), seg(0, 0, 1, 0));
  EXPECT_EQ(e->next()->curve(), seg(1, 0, 4, 0));
  EXPECT_EQ(e->next()->is_directed_right(), e->is_directed_right());
  EXPECT_EQ(obs.log(),
            (Lines{"before_create_vertex (1, 0)", "after_create_vertex (1, 0)",
                   "before_split_edge (0, 0)>(4, 0) (1, 0) [(0, 0) (1, 0)] [(1, 0) (4, 0)]",
                   "after_split_edge (0, 0)>(1, 0) (1, 0)>(4, 0)"}));
}

// c1 left of c2, e directed right to left: e keeps c2 (the part at its source).
TEST(Dcel_operations, SplitEdgeGivesEThePartAtItsSource) {
  Seg_arr arr;
  auto e = insert_non_crossing(arr, seg(0, 0, 4, 2))->twin();
  auto r = arr.split_edge(arr.handle(e), seg(0, 0, 2, 1), seg(2, 1, 4, 2));
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(r->curve(), seg(2, 1, 4, 2));
  EXPECT_EQ(r->next()->curve(), seg(0, 0, 2, 1));
  EXPECT_FALSE(r->is_directed_right());
}

TEST(Dcel_operations, SplittingAFrameEdge) {
  Plane_arr arr;
  auto* e = arr.unbounded_face()->outer_halfedge();  // the top side, right to left
  Recording_observer<Plane_arr> obs(arr);
  auto v = arr.dcel_new_vertex_at_infinity(0, 1);
  auto r = arr.split_fictitious_edge(arr.handle(e), v);
  EXPECT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(arr.number_of_vertices(), 5u);
  EXPECT_EQ(arr.number_of_vertices_at_infinity(), 5u);
  EXPECT_EQ(arr.number_of_halfedges(), 10u);
  EXPECT_TRUE(r->has_null_curve());
  EXPECT_TRUE(r->next()->has_null_curve());
  EXPECT_EQ(r->target(), Plane_arr::record(v));
  EXPECT_EQ(r->next()->source(), Plane_arr::record(v));
  EXPECT_EQ(obs.names(), (Lines{"before_create_vertex_at_infinity", "after_create_vertex_at_infinity",
                                "before_split_fictitious_edge", "after_split_fictitious_edge"}));
}

// ------------------------------------------------------------ insertion at known places

TEST(Known_places, FullLineGivesTwoUnboundedFaces) {
  for (const Qcurve& cv :
       {line(0, 0, 1, 1), line(0, 0, 1, 0), line(2, 0, 2, 1), line(0, 5, 3, 1)}) {
    SCOPED_TRACE(::testing::Message() << cv);
    Plane_arr arr;
    auto h = arr.insert_in_face_interior(cv, arr.unbounded_face());
    ASSERT_TRUE(arr_is_valid(arr));
    EXPECT_EQ(arr.number_of_vertices_at_infinity(), 6u);
    EXPECT_EQ(arr.number_of_faces(), 3u);
    EXPECT_TRUE(h->is_directed_right());
    EXPECT_NE(h->face(), h->twin()->face());
    EXPECT_TRUE(h->face()->is_unbounded());
    EXPECT_TRUE(h->twin()->face()->is_unbounded());
  }
}

TEST(Known_places, RayFromANewPointIsAnAntenna) {
  for (const Qcurve& cv : {ray(0, 0, 1, 1), ray(0, 0, -1, 1), ray(0, 0, 0, -1), ray(1, 1, 5, 1)}) {
    SCOPED_TRACE(::testing::Message() << cv);
    Plane_arr arr;
    Recording_observer<Plane_arr> obs(arr);
    auto h = arr.insert_in_face_interior(cv, arr.unbounded_face());
    ASSERT_TRUE(arr_is_valid(arr));
    EXPECT_EQ(arr.number_of_vertices(), 6u);
    EXPECT_EQ(arr.number_of_vertices_at_infinity(), 5u);
    EXPECT_EQ(arr.number_of_halfedges(), 12u);
    EXPECT_EQ(arr.number_of_faces(), 2u);
    EXPECT_EQ(h->face(), h->twin()->face());
    EXPECT_TRUE(h->is_directed_right());
    const Lines n = obs.names();
    EXPECT_EQ(std::count(n.begin(), n.end(), "before_split_fictitious_edge"), 1);
    EXPECT_EQ(std::count(n.begin(), n.end(), "before_split_face"), 0);
  }
}

// insert_from_right_vertex returns the halfedge that starts at the given vertex,
// for an isolated vertex or one with edges and a finite or infinite left end.
TEST(Known_places, InsertFromRightVertexStartsAtTheVertex) {
  struct Case {
    const char* id;
    bool isolated;
    Qcurve cv;
  };
  const Case cases[] = {
      {"isolated, finite left", true, seg(-2, 1, 0, 0)},
      {"isolated, left at infinity", true, ray(0, 0, -1, 2)},
      {"with edges, finite left", false, seg(-2, 1, 0, 0)},
      {"with edges, left at infinity", false, ray(0, 0, -1, -2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Plane_arr arr;
    auto v = insert_point(arr, Qpoint(0, 0));
    if (!c.isolated) insert_non_crossing(arr, seg(0, 0, 3, 0));
    auto h = arr.insert_from_right_vertex(c.cv, v);
    ASSERT_TRUE(arr_is_valid(arr));
    EXPECT_EQ(h->source(), Plane_arr::record(v));
    EXPECT_FALSE(h->is_directed_right());
  }
}

//   a   b    two isolated vertices of one face become the ends of a new hole;
//            the dropped records send no notice
TEST(Known_places, InsertAtTwoIsolatedVertices) {
  Seg_arr arr;
  auto a = insert_point(arr, Qpoint(0, 0));
  auto b = insert_point(arr, Qpoint(3, 1));
  Recording_observer<Seg_arr> obs(arr);
  auto h = arr.insert_at_vertices(seg(3, 1, 0, 0), b, a);
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(h->source(), Seg_arr::record(b));
  EXPECT_EQ(arr.number_of_isolated_vertices(), 0u);
  EXPECT_EQ(arr.unbounded_face()->number_of_holes(), 1u);
  EXPECT_EQ(obs.names(), (Lines{"before_create_edge", "after_create_edge", "before_add_hole",
                                "after_add_hole"}));
}

//       c             the path a-b-c is a hole; closing it by a--c puts the
//      / \            counterclockwise side into the new face whichever
//     a---b           predecessor comes first, and the result runs from
//                     prev1's target to prev2's target
TEST(Known_places, ClosingACycleInsideAHole) {
  for (bool a_first : {true, false}) {
    SCOPED_TRACE(a_first ? "a first" : "c first");
    Seg_arr arr;
    insert_non_crossing(arr, seg(0, 0, 4, 0));
    insert_non_crossing(arr, seg(4, 0, 2, 3));
    auto pa = into(arr, Qpoint(4, 0), Qpoint(0, 0));
    auto pc = into(arr, Qpoint(4, 0), Qpoint(2, 3));
    auto h = a_first ? arr.insert_at_vertices(seg(0, 0, 2, 3), pa, pc)
                     : arr.insert_at_vertices(seg(0, 0, 2, 3), pc, pa);
    ASSERT_TRUE(arr_is_valid(arr));
    EXPECT_EQ(h->source()->point(), a_first ? Qpoint(0, 0) : Qpoint(2, 3));
    auto uf = arr.unbounded_face();
    ASSERT_EQ(uf->number_of_holes(), 1u);
    EXPECT_LT(cycle_area(*uf->holes_begin()), 0);
  }
}

//       c
//      / \           the same with antennas at the leftmost vertex a, inside and
//   e-a  d \         outside the new face: the part of the cycle visits a more
//      \----b        than once
TEST(Known_places, ClosingACycleWithAntennasAtTheLeftmostVertex) {
  struct Case {
    const char* id;
    std::vector<Qcurve> antennas;
  };
  const Case cases[] = {
      {"inside", {seg(0, 0, 2, 1)}},
      {"outside below", {seg(0, 0, 2, -2)}},
      {"outside above", {seg(0, 0, 1, 4)}},
      {"inside and outside", {seg(0, 0, 2, 1), seg(0, 0, 2, -2), seg(0, 0, 1, 4)}},
      {"to the left", {seg(-2, 0, 0, 0), seg(0, 0, 2, 1)}},
  };
  for (const Case& c : cases) {
    for (int order = 0; order < 3; ++order) {
      SCOPED_TRACE(::testing::Message() << c.id << ", order " << order);
      Seg_arr arr;
      insert_non_crossing(arr, seg(0, 0, 4, 0));
      insert_non_crossing(arr, seg(4, 0, 2, 3));
      for (const Qcurve& a : c.antennas) insert_non_crossing(arr, a);
      ASSERT_TRUE(arr_is_valid(arr));
      const Qcurve cv = seg(0, 0, 2, 3);
      auto va = vertex_at(arr, Qpoint(0, 0));
      auto vc = vertex_at(arr, Qpoint(2, 3));
      // The orientation test against the sign of the closed cycle's area, for
      // both parts of the hole.
      {
        auto pa = arr.find_place_around_vertex(va, cv, false);
        auto pc = arr.find_place_around_vertex(vc, cv, true);
        for (auto [p1, p2] : {std::pair{pa, pc}, std::pair{pc, pa}}) {
          mpq_class area = 0;
          const auto* e = Seg_arr::record(p2);
          do {
            e = e->next();
            const Qpoint& u = e->source()->point();
            const Qpoint& w = e->target()->point();
            area += u.x * w.y - w.x * u.y;
          } while (e != Seg_arr::record(p1));
          const Qpoint& u = p1->target()->point();
          const Qpoint& w = p2->target()->point();
          area += u.x * w.y - w.x * u.y;
          EXPECT_EQ(arr.cycle_part_is_counterclockwise(p1, p2, cv), area > 0);
        }
      }
      Seg_arr::Halfedge_handle h;
      if (order == 0) {
        h = arr.insert_at_vertices(cv, va, vc);
      } else {
        auto pa = arr.find_place_around_vertex(va, cv, false);
        auto pc = arr.find_place_around_vertex(vc, cv, true);
        h = order == 1 ? arr.insert_at_vertices(cv, pa, pc) : arr.insert_at_vertices(cv, pc, pa);
      }
      ASSERT_TRUE(arr_is_valid(arr));
      EXPECT_EQ(h->source()->point(), order == 2 ? Qpoint(2, 3) : Qpoint(0, 0));
      for (const auto& f : arr.dcel().faces()) {
        if (f.is_fictitious()) continue;
        auto* g = const_cast<Seg_arr::Face*>(&f);
        if (!f.is_unbounded()) {
          EXPECT_GT(cycle_area(g->outer_halfedge()), 0);
        }
        for (auto it = g->holes_begin(); it != g->holes_end(); ++it) EXPECT_LE(cycle_area(*it), 0);
      }
    }
  }
}

// A predecessor that cannot be found (the new curve overlaps an edge at the
// vertex) is a broken precondition: it throws before changing anything.
TEST(Known_places, MissingPlaceThrows) {
  Seg_arr arr;
  insert_non_crossing(arr, seg(0, 0, 2, 2));
  insert_non_crossing(arr, seg(0, 0, 3, -1));
  const auto nv = arr.number_of_vertices();
  EXPECT_THROW(arr.insert_from_left_vertex(seg(0, 0, 1, 1), vertex_at(arr, Qpoint(0, 0))),
               std::logic_error);
  EXPECT_EQ(arr.number_of_vertices(), nv);
  EXPECT_TRUE(arr_is_valid(arr));
  // An end at infinity whose face does not reach the frame there.
  Plane_arr plane;
  for (const Qcurve& c : {seg(0, 0, 6, 0), seg(6, 0, 6, 4), seg(6, 4, 0, 4), seg(0, 4, 0, 0)})
    insert_non_crossing(plane, c);
  auto inner = Qpoint(3, 2);
  auto f = locate_or_split(plane, inner).face;
  EXPECT_THROW(plane.insert_in_face_interior(ray(3, 2, 4, 2), f), std::logic_error);
  EXPECT_TRUE(arr_is_valid(plane));
}

// Plane diagrams: the overloads that take the frame halfedges or predecessors.
TEST(Known_places, PlaneOverloadsWithFrameHalfedges) {
  {
    // A full line y = 1 given its left-side and right-side frame halfedges.
    Plane_arr arr;
    auto* uf = arr.unbounded_face()->outer_halfedge();  // top side, right to left
    auto* left_side = uf->next();                       // top-left down to bottom-left
    auto* right_side = left_side->next()->next();       // bottom-right up to top-right
    auto h = arr.insert_in_face_interior(line(0, 1, 1, 1), arr.handle(left_side),
                                         arr.handle(right_side));
    ASSERT_TRUE(arr_is_valid(arr));
    EXPECT_EQ(arr.number_of_vertices_at_infinity(), 6u);
    EXPECT_EQ(arr.number_of_faces(), 3u);
    EXPECT_TRUE(h->is_directed_right());
    EXPECT_EQ(h->source()->x_boundary(), -1);
    EXPECT_EQ(h->target()->x_boundary(), 1);
  }
  {
    // A ray from (0,0) to the right, given only its right-side frame halfedge.
    Plane_arr arr;
    auto* right_side = arr.unbounded_face()->outer_halfedge()->next()->next()->next();
    auto h = arr.insert_in_face_interior(ray(0, 0, 1, 0), Plane_arr::Halfedge_handle(),
                                         arr.handle(right_side));
    ASSERT_TRUE(arr_is_valid(arr));
    EXPECT_TRUE(h->is_directed_right());
    EXPECT_EQ(h->source()->point(), Qpoint(0, 0));
  }
  {
    // From a vertex with edges, given the predecessor (and the frame halfedge).
    Plane_arr arr;
    auto v = insert_point(arr, Qpoint(0, 0));
    insert_non_crossing(arr, seg(0, 0, 3, 0));
    const Qcurve up_left = ray(0, 0, -1, 1);
    auto prev = arr.find_place_around_vertex(v, up_left, true);
    ASSERT_TRUE(prev != Plane_arr::Halfedge_handle());
    auto fl = arr.find_frame_edge_for_end(arr.handle(prev->face()), up_left, 0, -1, 1);
    ASSERT_TRUE(fl != Plane_arr::Halfedge_handle());
    auto h = arr.insert_from_right_vertex(up_left, prev, fl);
    ASSERT_TRUE(arr_is_valid(arr));
    EXPECT_EQ(h->source(), Plane_arr::record(v));
    const Qcurve down = ray(0, 0, 0, -1);
    auto h2 = arr.insert_from_right_vertex(down, arr.locate_curve_end_around_vertex(v, down));
    ASSERT_TRUE(arr_is_valid(arr));
    EXPECT_EQ(h2->source(), Plane_arr::record(v));
    const Qcurve right_up = seg(0, 0, 2, 5);
    auto h3 = arr.insert_from_left_vertex(right_up, arr.locate_curve_end_around_vertex(v, right_up));
    ASSERT_TRUE(arr_is_valid(arr));
    EXPECT_EQ(h3->source(), Plane_arr::record(v));
    EXPECT_EQ(Plane_arr::record(v)->degree(), 4u);
  }
}

// The sweep inserts a hole into a face it knows to be wrong and moves it later.
TEST(Known_places, MovingHolesAndIsolatedVerticesByHand) {
  Seg_arr arr;
  for (const Qcurve& c : {seg(0, 0, 6, 0), seg(6, 0, 3, 6), seg(0, 0, 3, 6)})
    insert_non_crossing(arr, c);
  ASSERT_TRUE(arr_is_valid(arr));
  auto uf = arr.unbounded_face();
  auto* tri = (*uf->holes_begin())->twin()->face();
  auto a = arr.dcel_new_vertex(Qpoint(2, 1));
  auto b = arr.dcel_new_vertex(Qpoint(3, 1));
  auto h = arr.dcel_insert_in_face_interior(seg(2, 1, 3, 1), uf, a, b, SMALLER);
  auto iso = arr.dcel_new_vertex(Qpoint(3, 3));
  arr.dcel_add_isolated_vertex(uf, iso);
  ASSERT_TRUE(arr_is_valid(arr));
  Recording_observer<Seg_arr> obs(arr);
  arr.dcel_move_hole(uf, arr.handle(tri), h);
  arr.dcel_move_isolated_vertex(uf, arr.handle(tri), iso);
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(h->face(), tri);
  EXPECT_EQ(iso->isolated_face(), tri);
  EXPECT_EQ(uf->number_of_holes(), 1u);
  EXPECT_EQ(obs.names(), (Lines{"before_move_hole", "after_move_hole", "before_move_isolated_vertex",
                                "after_move_isolated_vertex"}));
}

// compare_vertices_xy orders vertices at infinity by their place on the frame.
TEST(Vertex_comparisons, VerticesAtInfinity) {
  Plane_arr arr;
  for (const Qcurve& c : {ray(0, 0, -1, -1), ray(0, 3, -1, 3), ray(1, 5, 0, 6), ray(5, 5, 5, 6),
                       ray(7, 7, 7, 8), ray(5, 3, 5, 2), ray(7, 1, 7, 0), ray(8, 0, 9, -1),
                       ray(8, 4, 9, 4), ray(8, 8, 9, 9)}) {
    insert_non_crossing(arr, c);
    ASSERT_TRUE(arr_is_valid(arr));
  }
  ASSERT_TRUE(arr_is_valid(arr));
  std::vector<const Plane_arr::Vertex*> v;
  for (const auto& x : arr.dcel().vertices()) v.push_back(&x);
  // Sorted by the arrangement's order, the frame reads: left side bottom to
  // top, then the top and bottom vertices by their x (bottom first), then the
  // right side bottom to top.
  std::sort(v.begin(), v.end(), [&](auto* p, auto* q) { return arr.compare_vertices_xy(p, q) == SMALLER; });
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    EXPECT_EQ(arr.compare_vertices_xy(v[i], v[i + 1]), SMALLER);
    EXPECT_EQ(arr.compare_vertices_xy(v[i + 1], v[i]), LARGER);
  }
  EXPECT_EQ(v.front(), arr._corner(0));
  EXPECT_EQ(v.back(), arr._corner(3));
  std::vector<std::string> seq;
  for (auto* x : v)
    seq.push_back(x->has_null_point() ? std::to_string(x->boundary_flags()) : print_value(x->point()));
  EXPECT_EQ(seq, (Lines{"5",      "5",      "1",      "9", "9", "(0, 0)", "(0, 3)", "(1, 5)",
                        "4",      "(5, 3)", "(5, 5)", "8", "4", "(7, 1)", "(7, 7)", "8",
                        "(8, 0)", "(8, 4)", "(8, 8)", "6", "6", "2",      "10",     "10"}));
}

// ------------------------------------------------------------ placement

TEST(Placement, AroundAVertex) {
  Seg_arr arr;
  auto v = insert_point(arr, Qpoint(0, 0));
  EXPECT_TRUE(arr.find_place_around_vertex(v, seg(0, 0, 1, 1), false) == Seg_arr::Halfedge_handle());
  insert_non_crossing(arr, seg(0, 0, 2, 1));
  // Degree one: the only incoming halfedge, whatever the curve.
  for (const Qcurve& c : {seg(0, 0, 1, 5), seg(-1, 3, 0, 0), seg(0, -4, 0, 0)}) {
    auto p = arr.find_place_around_vertex(v, c, !(c.left() == Qpoint(0, 0)));
    ASSERT_TRUE(p != Seg_arr::Halfedge_handle());
    EXPECT_EQ(p->target(), Seg_arr::record(v));
  }
  insert_non_crossing(arr, seg(-2, 1, 0, 0));
  // Overlapping an incident curve near v.
  EXPECT_TRUE(arr.find_place_around_vertex(v, seg(0, 0, 4, 2), false) == Seg_arr::Halfedge_handle());
  // A vertical curve up from v goes between the left curve and the right one
  // (clockwise: up, right, left).
  auto up = arr.insert_from_left_vertex(seg(0, 0, 0, 3), v);
  ASSERT_TRUE(arr_is_valid(arr));
  auto down = arr.insert_from_right_vertex(seg(0, -3, 0, 0), v);
  ASSERT_TRUE(arr_is_valid(arr));
  // Clockwise around v the outgoing curves are: up, right (2,1), down, left (-2,1).
  std::vector<Qpoint> order;
  const auto* first = up->twin();  // into v along the vertical up
  const auto* h = first;
  do {
    order.push_back(h->source()->point());
    h = h->next()->twin();
  } while (h != first);
  EXPECT_EQ(order, (std::vector<Qpoint>{Qpoint(0, 3), Qpoint(2, 1), Qpoint(0, -3), Qpoint(-2, 1)}));
  (void)down;
}

TEST(Placement, LiesBetweenClockwise) {
  Exact_segment_traits traits;
  Arr_traits_basic_adaptor_2<Exact_segment_traits> g(&traits);
  const Qpoint p(0, 0);
  const Qcurve r_hi = seg(0, 0, 2, 2), r_lo = seg(0, 0, 2, -1), l_hi = seg(-2, 2, 0, 0),
            l_lo = seg(-2, -1, 0, 0), up = seg(0, 0, 0, 2), down = seg(0, -2, 0, 0);
  struct Case {
    const char* id;
    Qcurve cv;
    bool cvr;
    Qcurve c1;
    bool c1r;
    Qcurve c2;
    bool c2r;
    bool result, eq1, eq2;
  };
  const Case cases[] = {
      {"right, between right hi and lo", seg(0, 0, 2, 0), true, r_hi, true, r_lo, true, true, false, false},
      {"right, outside right lo to hi", seg(0, 0, 2, 0), true, r_lo, true, r_hi, true, false, false, false},
      {"left, inside right lo to hi", l_hi, false, r_lo, true, r_hi, true, true, false, false},
      {"up first among right", up, true, r_hi, true, r_lo, true, false, false, false},
      {"up between left and right", up, true, l_hi, false, r_hi, true, true, false, false},
      {"down last among left", down, false, r_lo, true, l_lo, false, true, false, false},
      {"equal to cv1", r_hi, true, r_hi, true, l_lo, false, false, true, false},
      {"coinciding cv1 cv2: all else between", l_lo, false, r_hi, true, r_hi, true, true, false, false},
      {"coinciding cv1 cv2 and cv", r_hi, true, r_hi, true, r_hi, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    bool e1 = false, e2 = false;
    EXPECT_EQ(g.lies_between_clockwise(c.cv, c.cvr, c.c1, c.c1r, c.c2, c.c2r, p, e1, e2), c.result);
    EXPECT_EQ(e1, c.eq1);
    EXPECT_EQ(e2, c.eq2);
  }
}

TEST(Placement, StepsBetweenHalfedges) {
  Seg_arr arr;
  auto a = insert_non_crossing(arr, seg(0, 0, 2, 0));
  auto b = insert_non_crossing(arr, seg(5, 0, 6, 0));
  const auto* h = Seg_arr::record(a);
  EXPECT_EQ(Seg_arr::steps_between_halfedges(h, h), 0u);
  EXPECT_EQ(Seg_arr::steps_between_halfedges(h, h->next()), 1u);
  EXPECT_EQ(Seg_arr::steps_between_halfedges(h, Seg_arr::record(b)), 0u);
  EXPECT_EQ(Seg_arr::steps_between_halfedges_on_cycle(h, Seg_arr::record(b)), ~0u);
  EXPECT_EQ(Seg_arr::steps_between_halfedges_on_cycle(h, h->next()), 1u);
}

// An end at infinity that coincides with an existing vertex at infinity is
// located at it; one between two of them on the inward frame halfedge there.
TEST(Placement, UnboundedEndsOnTheFrame) {
  Plane_arr arr;
  arr.insert_in_face_interior(ray(0, 0, 1, 1), arr.unbounded_face());
  arr.insert_in_face_interior(ray(0, 5, 1, 5), arr.unbounded_face());
  ASSERT_TRUE(arr_is_valid(arr));
  Plane_arr::Vertex_const_handle v;
  Plane_arr::Halfedge_const_handle h;
  const Object same = arr.locate_unbounded_curve_end(ray(3, 3, 4, 4), 1);
  ASSERT_TRUE(assign(v, same));
  EXPECT_EQ(v->boundary_flags(), 10u);
  EXPECT_FALSE(arr.is_corner(Plane_arr::record(v)));
  const Object between = arr.locate_unbounded_curve_end(ray(0, 3, 1, 3), 1);
  ASSERT_TRUE(assign(h, between));
  EXPECT_TRUE(h->has_null_curve());
  EXPECT_FALSE(h->is_on_hole());
  EXPECT_EQ(h->source()->x_boundary(), 1);
}

// An oblique ray's end at infinity carries the flags of the corner beyond it;
// the corner is recognised by its record and answers at once.
TEST(Placement, CornersAreNotCurveEnds) {
  Plane_arr arr;
  const Qcurve up_right = ray(0, 0, 1, 1);
  auto tr = arr.top_right_vertex();
  EXPECT_EQ(arr.incident_curve_of_vertex(Plane_arr::record(tr)), nullptr);
  EXPECT_FALSE(arr.curve_end_is_at_vertex(Plane_arr::record(tr), up_right, 1));
  arr.insert_in_face_interior(up_right, arr.unbounded_face());
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_FALSE(arr.curve_end_is_at_vertex(Plane_arr::record(tr), up_right, 1));
  bool found = false;
  for (const auto& v : arr.dcel().vertices())
    if (v.boundary_flags() == 10u && !arr.is_corner(&v)) {
      found = true;
      EXPECT_TRUE(arr.curve_end_is_at_vertex(&v, ray(2, 2, 3, 3), 1));
      EXPECT_FALSE(arr.curve_end_is_at_vertex(&v, ray(2, 3, 3, 4), 1));
    }
  EXPECT_TRUE(found);
}

// ------------------------------------------------------------ point location cases

//   +-----------+
//   | +-------+ |    p inside a hole of a hole: the innermost face
//   | |   p   | |
//   | +-------+ |
//   +-----------+
TEST(Point_location_cases, NestedHolesAndTheEmptyDiagram) {
  Seg_arr arr;
  Arr_hole_descent_point_location<Seg_arr> pl(arr);
  Seg_arr::Face_const_handle f;
  ASSERT_TRUE(assign(f, pl.locate(Qpoint(1, 1))));
  EXPECT_TRUE(f == arr.unbounded_face());
  for (const Qcurve& c :
       {seg(0, 0, 10, 0), seg(10, 0, 10, 10), seg(10, 10, 0, 10), seg(0, 10, 0, 0), seg(3, 3, 7, 3),
        seg(7, 3, 7, 7), seg(7, 7, 3, 7), seg(3, 7, 3, 3)}) {
    insert_non_crossing(arr, c);
    ASSERT_TRUE(arr_is_valid(arr));
  }
  Seg_arr::Face_const_handle inner, middle, outer;
  ASSERT_TRUE(assign(inner, pl.locate(Qpoint(5, 5))));
  ASSERT_TRUE(assign(middle, pl.locate(Qpoint(5, 1))));
  ASSERT_TRUE(assign(outer, pl.locate(Qpoint(5, 20))));
  EXPECT_TRUE(outer == arr.unbounded_face());
  EXPECT_FALSE(inner == middle);
  EXPECT_FALSE(middle == outer);
  EXPECT_EQ(Seg_arr::record(middle)->number_of_holes(), 1u);
  EXPECT_FALSE(inner->is_unbounded());
}

TEST(Point_location_cases, FixedCases) {
  Plane_arr arr;
  insert_non_crossing(arr, ray(0, 0, 0, 1));   // vertical ray up from the origin
  insert_non_crossing(arr, seg(2, 0, 4, 0));
  insert_non_crossing(arr, seg(4, 0, 3, 2));
  insert_non_crossing(arr, seg(2, 0, 3, 2));
  insert_non_crossing(arr, seg(3, 1, 3, 0));  // an antenna up from the bottom side
  insert_point(arr, Qpoint(10, 10));
  ASSERT_TRUE(arr_is_valid(arr));
  Arr_hole_descent_point_location<Plane_arr> pl(arr);
  Plane_arr::Vertex_const_handle v;
  Plane_arr::Halfedge_const_handle h;
  Plane_arr::Face_const_handle f;
  EXPECT_TRUE(assign(f, pl.locate(Qpoint(0, -1))));  // below the vertical ray
  EXPECT_TRUE(f == arr.unbounded_face());
  EXPECT_TRUE(assign(h, pl.locate(Qpoint(0, 7))));   // on it
  EXPECT_TRUE(assign(v, pl.locate(Qpoint(0, 0))));
  EXPECT_TRUE(assign(v, pl.locate(Qpoint(10, 10))));
  EXPECT_TRUE(assign(f, pl.locate(Qpoint(3, 3))));   // above the triangle, below nothing
  Plane_arr::Face_const_handle inside;
  EXPECT_TRUE(assign(inside, pl.locate(Qpoint(mpq_class(5, 2), mpq_class(1, 2)))));
  EXPECT_FALSE(inside == f);
  EXPECT_TRUE(assign(h, pl.locate(Qpoint(3, mpq_class(1, 2)))));  // on the vertical piece
}

}  // namespace
}  // namespace VESK::test
