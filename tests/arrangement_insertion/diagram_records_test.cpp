// The whole round on a minimization diagram's instantiation (the library's
// linear traits over the lazy kernel, records carrying diagram data): curves
// in through their zones and points in, the faces numbered and searched
// breadth first, an edge split at a point and merged back, and everything
// removed again.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <boost/graph/breadth_first_search.hpp>

#include <VESK/Arr_dual_graph.h>
#include <VESK/Arr_face_index_map.h>
#include <VESK/Arr_insertion.h>
#include <VESK/Envelope_3/Envelope_pm_dcel.h>
#include <VESK/Kernel.h>
#include <VESK/Linear_traits_2.h>

#include "support/Arr_validator.h"

namespace VESK::test {
namespace {

using K = Kernel;
using Traits = Linear_traits_2<K>;
using Diagram = Arrangement_2<Traits, Envelope_pm_dcel<Traits, int>>;
using Curve = Traits::X_monotone_curve_2;

struct Count_faces : boost::default_bfs_visitor {
  std::set<const Diagram::Face*>* seen;
  std::size_t* visits;
  void discover_vertex(Diagram::Face_handle f, const Diagram&) const {
    seen->insert(Diagram::record(f));
    ++*visits;
  }
};

//    \  |  /
//  ---\-+-/---    three lines through one point, a horizontal line below and
//      \|/        a triangle above: 8 unbounded faces and bounded ones
//  -----+-----
TEST(Diagram_round, InsertNumberSearchMergeRemove) {
  Diagram arr;
  Arr_hole_descent_point_location<Diagram> pl(arr);
  const std::vector<Curve> curves{
      Curve(K::Line_2(K::Point_2(0, 0), K::Point_2(1, 1))),
      Curve(K::Line_2(K::Point_2(0, 0), K::Point_2(1, -1))),
      Curve(K::Line_2(K::Point_2(0, 0), K::Point_2(0, 1))),
      Curve(K::Line_2(K::Point_2(0, -3), K::Point_2(1, -3))),
      Curve(K::Segment_2(K::Point_2(-2, 5), K::Point_2(2, 5))),
      Curve(K::Segment_2(K::Point_2(2, 5), K::Point_2(0, 8))),
      Curve(K::Segment_2(K::Point_2(0, 8), K::Point_2(-2, 5))),
  };
  Arr_face_index_map<Diagram> index(arr);
  for (const Curve& c : curves) {
    Arr_insertion_zone_visitor<Diagram> vis;
    insert_curve_with_zone(arr, c, pl, vis);
    ASSERT_TRUE(arr_is_valid(arr));
  }
  insert_point(arr, K::Point_2(10, 1), pl);
  EXPECT_EQ(arr.number_of_vertices_at_infinity(), 4u + 8u);
  EXPECT_EQ(index.number_of_faces(), arr.number_of_faces() - 1);

  std::set<const Diagram::Face*> seen;
  std::size_t visits = 0;
  Count_faces vis;
  vis.seen = &seen;
  vis.visits = &visits;
  boost::breadth_first_search(
      arr, arr.unbounded_face(),
      boost::visitor(vis).vertex_index_map(Arr_face_index_map_ref<Diagram>(index)));
  EXPECT_EQ(visits, arr.number_of_faces() - 1);
  EXPECT_EQ(seen.size(), visits);

  // A point inside the triangle's base splits it; merging gives it back.
  const auto before = arr.number_of_halfedges();
  auto m = insert_point(arr, K::Point_2(1, 5), pl);
  ASSERT_TRUE(arr_is_valid(arr));
  ASSERT_EQ(m->degree(), 2u);
  Diagram::Halfedge_handle e1 = arr.handle(m->halfedge());
  Diagram::Halfedge_handle e2 = arr.handle(m->halfedge()->next());
  Curve merged;
  Traits::merge(e1->curve(), e2->curve(), merged);
  auto h = arr.merge_edge(e1, e2, merged);
  ASSERT_NE(h, Diagram::Halfedge_handle());
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(arr.number_of_halfedges(), before);

  while (arr.number_of_halfedges() > 8) {
    arr.remove_edge(arr.halfedges_begin());
    ASSERT_TRUE(arr_is_valid(arr));
    ASSERT_EQ(index.number_of_faces(), arr.number_of_faces() - 1);
  }
  while (arr.number_of_isolated_vertices() > 0) arr.remove_isolated_vertex(arr.vertices_begin());
  EXPECT_TRUE(arr.is_empty());
  EXPECT_EQ(arr.number_of_vertices_at_infinity(), 4u);
  EXPECT_TRUE(arr_is_valid(arr));
}

}  // namespace
}  // namespace VESK::test
