// The zone visitor of face resolution on a square face f, by itself: what it
// inserts, what it leaves outside f, the bits of the new edges, and the
// features it names for the decisions.
//
//   (0,4)-----(4,4)
//     |    f    |      curves: across f from bottom to top (and beyond),
//     |         |      ending inside f, and outside f
//   (0,0)-----(4,0)

#include <gtest/gtest.h>

#include <VESK/Arr_insertion.h>
#include <VESK/Envelope_3/Resolved_face_zone_visitor.h>

#include "Envelope_test_tools.h"

namespace VESK::test {
namespace {

using Diagram = Envelope_diagram_2<Data_traits>;
using Zone = Resolved_face_zone_visitor<Diagram>;
using F = Envelope_pm_flags;

struct Resolved_face_zone : testing::Test {
  Data_traits traits;
  Diagram d{&traits};
  Diagram::Face_handle f;

  // share: every boundary halfedge shares both origins' data with its face
  // and with its target.
  void build(bool share) {
    insert_non_intersecting_curve(d, seg<Diagram>(0, 0, 4, 0));
    insert_non_intersecting_curve(d, seg<Diagram>(4, 0, 4, 4));
    insert_non_intersecting_curve(d, seg<Diagram>(4, 4, 0, 4));
    insert_non_intersecting_curve(d, seg<Diagram>(0, 4, 0, 0));
    for (auto g = d.faces_begin(); g != d.faces_end(); ++g)
      if (!g->is_unbounded()) f = g;
    if (share)
      for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h)
        h->set_flags(F::SHARES_WITH_FACE_0 | F::SHARES_WITH_FACE_1 | F::TARGET_SHARES_WITH_FACE_0 |
                     F::TARGET_SHARES_WITH_FACE_1);
  }

  // Edges with a curve (the frame has four without).
  std::size_t edges() const { return d.number_of_halfedges() / 2 - 4; }

  Zone::New_features insert(const Diagram::X_monotone_curve_2& cv, unsigned m) {
    Zone::New_features out;
    Zone zone(d, f);
    zone.set_current_multiplicity(m);
    Arr_hole_descent_point_location<Diagram> pl(d);
    insert_curve_with_zone(d, cv, pl, zone);
    zone.collect_new_features(out);
    return out;
  }
};

TEST_F(Resolved_face_zone, a_curve_across_splits_the_face_and_only_its_inner_piece_becomes_an_edge) {
  for (bool share : {false, true}) {
    d.clear();
    build(share);
    const Zone::New_features n = insert(seg<Diagram>(2, -1, 2, 5), 3);
    ASSERT_TRUE(arr_is_valid(d));
    EXPECT_EQ(edges(), 7u);  // 4 sides, 2 of them split, the new edge
    ASSERT_EQ(n.intersection_edges.size(), 1u);
    EXPECT_EQ(n.intersection_edges.front().second, 3u);
    EXPECT_EQ(n.result_faces.size(), 2u);
    EXPECT_TRUE(n.overlap_edges.empty());
    const auto* h = n.intersection_edges.front().first;
    const std::uint32_t face_bits =
        F::EQUAL_TO_FACE_0 | F::EQUAL_TO_FACE_1 | F::SHARES_WITH_FACE_0 | F::SHARES_WITH_FACE_1;
    EXPECT_EQ(h->flags() & face_bits, face_bits);
    EXPECT_EQ(h->twin()->flags() & face_bits, face_bits);
    // The crossing vertices count as on the intersection only where the split
    // edge shares both origins' data with the face.
    EXPECT_EQ(n.intersection_vertices.size(), share ? 2u : 0u) << share;
  }
}

TEST_F(Resolved_face_zone, a_curve_ending_inside_leaves_the_face_whole_with_free_ends) {
  build(false);
  const Zone::New_features n = insert(seg<Diagram>(1, 1, 3, 2), 1);
  ASSERT_TRUE(arr_is_valid(d));
  ASSERT_EQ(n.intersection_edges.size(), 1u);
  EXPECT_EQ(n.result_faces.size(), 1u);
  EXPECT_EQ(n.intersection_vertices.size(), 2u);
  const auto* h = n.intersection_edges.front().first;
  EXPECT_EQ(h->face(), h->twin()->face());
  const std::uint32_t target_bits = F::EQUAL_TO_TARGET_0 | F::EQUAL_TO_TARGET_1 |
                                    F::SHARES_WITH_TARGET_0 | F::SHARES_WITH_TARGET_1 |
                                    F::TARGET_SHARES_WITH_FACE_0 | F::TARGET_SHARES_WITH_FACE_1;
  EXPECT_EQ(h->flags() & target_bits, target_bits);
  EXPECT_EQ(h->twin()->flags() & target_bits, target_bits);
}

TEST_F(Resolved_face_zone, curves_outside_or_along_the_boundary_add_no_edge) {
  build(true);
  Zone::New_features n = insert(seg<Diagram>(5, 0, 6, 3), 1);
  EXPECT_EQ(edges(), 4u);
  EXPECT_TRUE(n.intersection_edges.empty());
  EXPECT_TRUE(n.intersection_vertices.empty());
  // Along the bottom side from corner to corner: the side is an overlap edge,
  // seen from f; both corners are reached.
  n = insert(seg<Diagram>(0, 0, 4, 0), 1);
  ASSERT_TRUE(arr_is_valid(d));
  EXPECT_EQ(edges(), 4u);
  EXPECT_TRUE(n.intersection_edges.empty());
  ASSERT_EQ(n.overlap_edges.size(), 1u);
  EXPECT_EQ(n.overlap_edges.front()->face(), Diagram::record(f));
  EXPECT_EQ(n.intersection_vertices.size(), 2u);
}

}  // namespace
}  // namespace VESK::test
