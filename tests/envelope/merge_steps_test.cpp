// The steps of a merge after the overlay, on merged diagrams made by hand
// with origins into two input diagrams: the edge-splitting observer, the
// decisions of edges, faces and vertices over which one input is empty, the
// own flag bits, the surface lists, and the removal of edges and vertices
// that separate nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Envelope_test_tools.h"
#include "support/Recording_observer.h"

namespace VESK::test {
namespace {

using Diagram = Envelope_diagram_2<Data_traits>;
using Dc = Envelope_divide_and_conquer_3<Data_traits, Diagram>;
using Vertex_handle = Diagram::Vertex_handle;
using Halfedge_handle = Diagram::Halfedge_handle;
using Face_handle = Diagram::Face_handle;
using F = Envelope_pm_flags;
using D = Envelope_decision;

// The triangle (0,0), (4,0), (0,4) shifted by dx, every record of it
// carrying s, the unbounded face empty.
struct Triangle_diagram {
  explicit Triangle_diagram(Diagram& d, int dx, const Surface& s) {
    const auto v0 = d.insert_in_face_interior(seg<Diagram>(dx, 0, dx + 4, 0), d.unbounded_face());
    const auto v1 = d.insert_from_left_vertex(seg<Diagram>(dx, 0, dx, 4), d.handle(v0->source()));
    d.insert_at_vertices(seg<Diagram>(dx + 4, 0, dx, 4), d.handle(v0->target()),
                         d.handle(v1->target()));
    for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h) h->set_single_surface(s);
    for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v) v->set_single_surface(s);
    for (auto f = d.faces_begin(); f != d.faces_end(); ++f) {
      if (f == d.unbounded_face())
        f->set_empty_data();
      else
        f->set_single_surface(s);
    }
  }
};

// The feature of d at the same place as the record of r: the vertex at the
// same point, the halfedge with the same ends, the face whose boundary
// holds such a halfedge, else the unbounded face.
Vertex_handle same_vertex(Diagram& d, const Diagram::Vertex& v) {
  for (auto w = d.vertices_begin(); w != d.vertices_end(); ++w)
    if (Kernel::equal(w->point(), v.point())) return w;
  return Vertex_handle();
}
Halfedge_handle same_halfedge(Diagram& d, const Diagram::Halfedge& h) {
  for (auto g = d.halfedges_begin(); g != d.halfedges_end(); ++g)
    if (Kernel::equal(g->source()->point(), h.source()->point()) &&
        Kernel::equal(g->target()->point(), h.target()->point()))
      return g;
  return Halfedge_handle();
}

// The merge by hand of two inputs whose triangles lie apart, as the overlay
// would leave it: every record's origin i is the feature of input i at its
// place.
void set_origins_apart(Diagram& r, Diagram* in[2]) {
  for (int i = 0; i < 2; ++i) {
    for (auto v = r.vertices_begin(); v != r.vertices_end(); ++v) {
      const Vertex_handle w = same_vertex(*in[i], *v);
      if (w != Vertex_handle())
        v->set_origin(i, w);
      else
        v->set_origin(i, in[i]->unbounded_face());
    }
    for (auto h = r.halfedges_begin(); h != r.halfedges_end(); ++h) {
      const Halfedge_handle g = same_halfedge(*in[i], *h);
      if (g != Halfedge_handle())
        h->set_origin(i, g);
      else
        h->set_origin(i, in[i]->unbounded_face());
    }
    for (auto f = r.faces_begin(); f != r.faces_end(); ++f) {
      Face_handle g = in[i]->unbounded_face();
      if (f != r.unbounded_face()) {
        const Halfedge_handle k = same_halfedge(*in[i], *f->outer_halfedge());
        if (k != Halfedge_handle()) g = in[i]->handle(k->face());
      }
      f->set_origin(i, g);
    }
  }
}

TEST(Envelope_merge_steps, triangles_apart_are_decided_without_comparison) {
  //  (0,4)          (10,4)
  //  | s0 \         | s1 \ .
  //  (0,0)-(4,0)    (10,0)-(14,0)
  Data_traits traits;
  Diagram a(&traits), b(&traits), r(&traits);
  Triangle_diagram ta(a, 0, plane_surface(0, 0, 1, 0));
  Triangle_diagram tb(b, 10, plane_surface(0, 0, 2, 1));
  Triangle_diagram t0(r, 0, plane_surface(0, 0, 9, 9));
  Triangle_diagram t1(r, 10, plane_surface(0, 0, 9, 9));
  Diagram* in[2] = {&a, &b};
  set_origins_apart(r, in);

  Dc dc(&traits);
  std::list<Halfedge_handle> edges;
  dc.decide_edges(r, edges);
  EXPECT_TRUE(edges.empty());
  std::list<Face_handle> faces;
  dc.decide_faces(r, faces);
  EXPECT_TRUE(faces.empty());
  dc.decide_vertices(r);

  auto side = [](const Kernel::Point_2& p) {
    return to_qpoint(p).x < 8 ? D::FIRST_LOWER : D::SECOND_LOWER;
  };
  for (auto h = r.halfedges_begin(); h != r.halfedges_end(); ++h)
    EXPECT_EQ(h->decision(), side(h->target()->point()));
  for (auto v = r.vertices_begin(); v != r.vertices_end(); ++v)
    EXPECT_EQ(v->decision(), side(v->point()));
  for (auto f = r.faces_begin(); f != r.faces_end(); ++f) {
    if (f == r.unbounded_face()) {
      EXPECT_EQ(f->decision(), D::BOTH);
      EXPECT_TRUE(f->has_empty_data());
    } else {
      EXPECT_EQ(f->decision(), side(f->outer_halfedge()->target()->point()));
    }
  }

  dc.update_envelope_data(r);
  for (auto f = r.faces_begin(); f != r.faces_end(); ++f) {
    if (f == r.unbounded_face()) continue;
    const bool first = side(f->outer_halfedge()->target()->point()) == D::FIRST_LOWER;
    EXPECT_EQ(tags(*f), (std::vector<int>{first ? 0 : 1}));
  }
  for (auto h = r.halfedges_begin(); h != r.halfedges_end(); ++h)
    EXPECT_EQ(tags(*h).size(), 1u);
  EXPECT_TRUE(arr_is_valid(r));
}

// An edge whose both origins carry surfaces is queued unless one of its
// halfedges shares a surface with its face in both inputs.
TEST(Envelope_merge_steps, edges_over_both_inputs_are_queued_unless_a_face_decides_them) {
  Data_traits traits;
  Diagram a(&traits), b(&traits), r(&traits);
  Triangle_diagram ta(a, 0, plane_surface(0, 0, 1, 0));
  Triangle_diagram tb(b, 0, plane_surface(0, 0, 2, 1));
  Triangle_diagram tr(r, 0, plane_surface(0, 0, 9, 9));
  Diagram* in[2] = {&a, &b};
  set_origins_apart(r, in);  // the same triangle in both: every origin a feature of it
  const Halfedge_handle bottom = halfedge_between(r, 0, 0, 4, 0);
  bottom->twin()->set_flag(F::SHARES_WITH_FACE_0 | F::SHARES_WITH_FACE_1, true);
  const Halfedge_handle left = halfedge_between(r, 0, 4, 0, 0);
  left->set_flag(F::SHARES_WITH_FACE_0, true);  // one input only: still queued

  Dc dc(&traits);
  std::list<Halfedge_handle> edges;
  dc.decide_edges(r, edges);
  EXPECT_EQ(edges.size(), 2u);
  for (Halfedge_handle h : edges) {
    EXPECT_NE(h, bottom);
    EXPECT_NE(h, r.handle(bottom->twin()));
  }
  EXPECT_EQ(bottom->decision(), D::UNDECIDED);

  std::list<Face_handle> faces;
  dc.decide_faces(r, faces);
  ASSERT_EQ(faces.size(), 1u);  // the triangle's face; the outer one is empty in both
  EXPECT_NE(faces.front(), r.unbounded_face());
  EXPECT_EQ(r.unbounded_face()->decision(), D::BOTH);

  // Vertices over both inputs are compared at their points: s0 is lower.
  dc.decide_vertices(r);
  for (auto v = r.vertices_begin(); v != r.vertices_end(); ++v)
    EXPECT_EQ(v->decision(), D::FIRST_LOWER);
}

// ------------------------------------------------------------------ splitting an edge

TEST(Envelope_merge_steps, a_split_edge_hands_its_data_to_its_pieces) {
  Data_traits traits;
  Diagram a(&traits), b(&traits), r(&traits);
  Triangle_diagram ta(a, 0, plane_surface(0, 0, 1, 0));
  const Halfedge_handle e = r.insert_in_face_interior(seg<Diagram>(0, 0, 4, 0), r.unbounded_face());
  auto* t1 = e->twin();
  e->set_origin(0, halfedge_between(a, 0, 0, 4, 0));
  t1->set_origin(0, halfedge_between(a, 4, 0, 0, 0));
  e->set_origin(1, b.unbounded_face());  // empty data
  t1->set_origin(1, b.unbounded_face());
  b.unbounded_face()->set_empty_data();
  e->set_decision(D::FIRST_LOWER);
  t1->set_decision(D::FIRST_LOWER);
  e->set_flags(F::EQUAL_TO_FACE_0 | F::SHARES_WITH_FACE_1 | F::EQUAL_TO_TARGET_1 |
               F::TARGET_SHARES_WITH_FACE_0);
  t1->set_flags(F::SHARES_WITH_FACE_0);
  const std::uint32_t e_before = e->flags(), t1_before = t1->flags();

  Keep_edge_data_observer<Diagram> keep(r);
  Recording_observer<Diagram> rec(r, "r", nullptr, std::make_shared<Record_namer>());
  Diagram::X_monotone_curve_2 c1, c2;
  Data_traits::split(e->curve(), Kernel::Point_2(1, 0), c1, c2);
  r.split_edge(e, c1, c2);
  ASSERT_TRUE(arr_is_valid(r));
  const auto names = rec.names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "after_split_edge"), 1);

  auto* v = e->target();
  auto* e2 = e->next();
  auto* t2 = e2->twin();
  for (auto* x : {static_cast<Dcel_info<Surface>*>(v), static_cast<Dcel_info<Surface>*>(e2),
                  static_cast<Dcel_info<Surface>*>(t2)})
    EXPECT_EQ(x->decision(), D::FIRST_LOWER);
  Halfedge_handle o;
  ASSERT_TRUE(v->origin(0).assign(o));
  EXPECT_EQ(o, halfedge_between(a, 0, 0, 4, 0));
  ASSERT_TRUE(t2->origin(0).assign(o));
  EXPECT_EQ(o, halfedge_between(a, 4, 0, 0, 0));
  Face_handle of;
  EXPECT_TRUE(e2->origin(1).assign(of));

  EXPECT_EQ(e2->flags(), e_before);  // face bits and the old target's bits
  EXPECT_EQ(t1->flags(), t1_before);  // its target did not change
  // e and t2 end at v, inside the edge of input 0 and in a face of input 1
  EXPECT_EQ(e->flags(), F::EQUAL_TO_FACE_0 | F::SHARES_WITH_FACE_1 | F::EQUAL_TO_TARGET_0 |
                            F::EQUAL_TO_TARGET_1 | F::SHARES_WITH_TARGET_0 |
                            F::TARGET_SHARES_WITH_FACE_1);
  EXPECT_EQ(t2->flags(), F::SHARES_WITH_FACE_0 | F::EQUAL_TO_TARGET_0 | F::EQUAL_TO_TARGET_1 |
                             F::SHARES_WITH_TARGET_0 | F::TARGET_SHARES_WITH_FACE_0);
}

// ------------------------------------------------------------------ own bits

struct Bits_case {
  const char* id;
  D dx, dy;                   // decisions of the halfedge and of its face
  std::uint32_t per_origin;   // of the halfedge
  bool equal, shares;         // the expected own bits
};

const Bits_case bits_cases[] = {
    {"first_equal", D::FIRST_LOWER, D::FIRST_LOWER, F::EQUAL_TO_FACE_0 | F::SHARES_WITH_FACE_0,
     true, true},
    {"first_other_origin_bits", D::FIRST_LOWER, D::FIRST_LOWER,
     F::EQUAL_TO_FACE_1 | F::SHARES_WITH_FACE_1, false, false},
    {"second_equal", D::SECOND_LOWER, D::SECOND_LOWER, F::EQUAL_TO_FACE_1 | F::SHARES_WITH_FACE_1,
     true, true},
    {"both_need_both_equal", D::BOTH, D::BOTH, F::EQUAL_TO_FACE_0, false, false},
    {"both_equal", D::BOTH, D::BOTH, F::EQUAL_TO_FACE_0 | F::EQUAL_TO_FACE_1, true, false},
    // BOTH on both sides: one shared surface in either input is enough
    {"both_share_in_one", D::BOTH, D::BOTH, F::SHARES_WITH_FACE_1, false, true},
    {"edge_both_face_first", D::BOTH, D::FIRST_LOWER, F::EQUAL_TO_FACE_0 | F::SHARES_WITH_FACE_0,
     false, true},
    {"edge_both_face_second", D::BOTH, D::SECOND_LOWER, F::SHARES_WITH_FACE_0, false, false},
    {"edge_first_face_both", D::FIRST_LOWER, D::BOTH, F::SHARES_WITH_FACE_0, false, true},
    {"opposite_decisions", D::SECOND_LOWER, D::FIRST_LOWER,
     F::EQUAL_TO_FACE_0 | F::EQUAL_TO_FACE_1 | F::SHARES_WITH_FACE_0 | F::SHARES_WITH_FACE_1,
     false, false},
};

class Own_bits_table : public testing::TestWithParam<Bits_case> {};

TEST_P(Own_bits_table, from_decisions_and_per_origin_bits) {
  const Bits_case& c = GetParam();
  Data_traits traits;
  Diagram r(&traits);
  const Halfedge_handle h = r.insert_in_face_interior(seg<Diagram>(0, 0, 4, 0), r.unbounded_face());
  h->set_decision(c.dx);
  h->twin()->set_decision(c.dx);
  h->set_flags(c.per_origin);
  r.unbounded_face()->set_decision(c.dy);
  Dc(&traits).compute_equal_data_flags(r);
  EXPECT_EQ(h->get_flag(F::EQUAL_TO_FACE), c.equal);
  EXPECT_EQ(h->get_flag(F::SHARES_WITH_FACE), c.shares);
}

INSTANTIATE_TEST_SUITE_P(Envelope, Own_bits_table, testing::ValuesIn(bits_cases),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(Envelope_merge_steps, target_and_isolated_vertex_bits) {
  Data_traits traits;
  Diagram r(&traits);
  const Halfedge_handle h = r.insert_in_face_interior(seg<Diagram>(0, 0, 4, 0), r.unbounded_face());
  const Vertex_handle iso = r.dcel_new_vertex(Kernel::Point_2(9, 9));
  r.dcel_add_isolated_vertex(r.unbounded_face(), iso);
  for (auto* x : {Diagram::record(h), h->twin()}) x->set_decision(D::BOTH);
  h->target()->set_decision(D::FIRST_LOWER);
  h->source()->set_decision(D::SECOND_LOWER);
  r.unbounded_face()->set_decision(D::BOTH);
  iso->set_decision(D::BOTH);
  h->set_flags(F::EQUAL_TO_TARGET_0 | F::SHARES_WITH_TARGET_0 | F::TARGET_SHARES_WITH_FACE_0);
  h->twin()->set_flags(F::SHARES_WITH_TARGET_0 | F::TARGET_SHARES_WITH_FACE_1);
  iso->set_flags(F::EQUAL_TO_FACE_0 | F::EQUAL_TO_FACE_1 | F::SHARES_WITH_FACE_1);
  Dc(&traits).compute_equal_data_flags(r);
  // h: 0 against its target -1: shares in input 0, never equal
  EXPECT_FALSE(h->get_flag(F::EQUAL_TO_TARGET));
  EXPECT_TRUE(h->get_flag(F::SHARES_WITH_TARGET));
  EXPECT_TRUE(h->get_flag(F::TARGET_SHARES_WITH_FACE));  // -1 against 0, input 0
  // the twin: 0 against its target 1: input 1 only, which it lacks
  EXPECT_FALSE(h->twin()->get_flag(F::SHARES_WITH_TARGET));
  EXPECT_TRUE(h->twin()->get_flag(F::TARGET_SHARES_WITH_FACE));  // 1 against 0, input 1
  EXPECT_TRUE(iso->get_flag(F::EQUAL_TO_FACE));
  EXPECT_TRUE(iso->get_flag(F::SHARES_WITH_FACE));
}

// ------------------------------------------------------------------ surface lists

TEST(Envelope_merge_steps, surface_lists_follow_the_decisions) {
  Data_traits traits;
  Diagram a(&traits), b(&traits), r(&traits);
  a.unbounded_face()->set_single_surface(plane_surface(0, 0, 0, 1));
  std::vector<Surface> two = {plane_surface(0, 0, 0, 2), plane_surface(0, 0, 0, 3)};
  b.unbounded_face()->add_surfaces(two.begin(), two.end());
  const Face_handle f = r.unbounded_face();
  f->set_origin(0, a.unbounded_face());
  f->set_origin(1, b.unbounded_face());
  f->set_single_surface(plane_surface(0, 0, 0, 7));
  const Dc dc(&traits);
  struct Case {
    D decision;
    std::vector<int> tags;
  };
  for (const Case& c : {Case{D::BOTH, {1, 2, 3}}, Case{D::SECOND_LOWER, {2, 3}},
                        Case{D::FIRST_LOWER, {1}}, Case{D::UNDECIDED, {1}}}) {
    f->set_decision(c.decision);
    dc.update_envelope_data(r);
    EXPECT_EQ(tags(*f), c.tags) << "decision " << stored(c.decision);
    EXPECT_TRUE(f->is_data_set());
  }
}

// ------------------------------------------------------------------ removal

// (0,2)--(2,2)--(4,2)   one input's face split by the middle edge, every
//   |      |      |     record decided -1 with the equal bits of input 0:
// (0,0)--(2,0)--(4,0)   the middle edge goes, then its two ends, whose edges
//                       are collinear; the corners stay.
TEST(Envelope_merge_steps, edges_and_vertices_that_separate_nothing_go) {
  for (const bool equal_in_both : {false, true}) {
    for (const D d : {D::FIRST_LOWER, D::BOTH}) {
      SCOPED_TRACE(std::string("decision ") + std::to_string(stored(d)) +
                   (equal_in_both ? ", equal bits of both inputs" : ", of input 0"));
      Data_traits traits;
      Diagram r(&traits);
      const Halfedge_handle bottom =
          r.insert_in_face_interior(seg<Diagram>(0, 0, 2, 0), r.unbounded_face());
      const auto b2 = r.insert_from_left_vertex(seg<Diagram>(2, 0, 4, 0), r.handle(bottom->target()));
      const auto right = r.insert_from_left_vertex(seg<Diagram>(4, 0, 4, 2), r.handle(b2->target()));
      const auto t1 = r.insert_from_right_vertex(seg<Diagram>(2, 2, 4, 2), r.handle(right->target()));
      const auto t2 = r.insert_from_right_vertex(seg<Diagram>(0, 2, 2, 2), r.handle(t1->target()));
      r.insert_at_vertices(seg<Diagram>(0, 0, 0, 2), r.handle(bottom->source()), r.handle(t2->target()));
      r.insert_at_vertices(seg<Diagram>(2, 0, 2, 2), r.handle(bottom->target()), r.handle(t1->target()));
      ASSERT_TRUE(arr_is_valid(r));
      ASSERT_EQ(r.number_of_faces(), 4u);

      const std::uint32_t eq = equal_in_both
                                   ? F::EQUAL_TO_FACE_0 | F::EQUAL_TO_FACE_1 |
                                         F::EQUAL_TO_TARGET_0 | F::EQUAL_TO_TARGET_1
                                   : F::EQUAL_TO_FACE_0 | F::EQUAL_TO_TARGET_0;
      for (auto h = r.halfedges_begin(); h != r.halfedges_end(); ++h) {
        h->set_decision(d);
        h->set_flags(eq);
      }
      for (auto v = r.vertices_begin(); v != r.vertices_end(); ++v) v->set_decision(d);
      for (auto f = r.faces_begin(); f != r.faces_end(); ++f) f->set_decision(d);
      r.unbounded_face()->set_decision(D::SECOND_LOWER);  // the outer boundary separates

      Recording_observer<Diagram> rec(r, "r", nullptr, std::make_shared<Record_namer>());
      const Dc dc(&traits);
      dc.remove_unneeded_edges(r);
      ASSERT_TRUE(arr_is_valid(r));
      dc.remove_unneeded_vertices(r);
      ASSERT_TRUE(arr_is_valid(r));
      const bool removable = d == D::FIRST_LOWER || equal_in_both;
      const auto names = rec.names();
      EXPECT_EQ(std::count(names.begin(), names.end(), "after_remove_edge"), removable ? 1 : 0);
      EXPECT_EQ(std::count(names.begin(), names.end(), "after_merge_edge"), removable ? 2 : 0);
      EXPECT_EQ(r.number_of_faces(), removable ? 3u : 4u);
      EXPECT_EQ(r.number_of_vertices() - r.number_of_vertices_at_infinity(), removable ? 4u : 6u);
      if (removable) {
        EXPECT_NE(halfedge_between(r, 0, 0, 4, 0), Halfedge_handle());
        EXPECT_NE(halfedge_between(r, 4, 2, 0, 2), Halfedge_handle());
      }
    }
  }
}

// An edge hanging into a face: removed with its free end when that end
// agrees, its other end left isolated with the bits of the halfedge that
// ended there; an isolated vertex that agrees with its face goes too.
TEST(Envelope_merge_steps, an_antenna_goes_and_leaves_an_isolated_vertex) {
  Data_traits traits;
  Diagram r(&traits);
  const Halfedge_handle h = r.insert_in_face_interior(seg<Diagram>(0, 0, 2, 0), r.unbounded_face());
  const Vertex_handle extra = r.dcel_new_vertex(Kernel::Point_2(5, 5));
  r.dcel_add_isolated_vertex(r.unbounded_face(), extra);
  for (auto* x : {Diagram::record(h), h->twin()}) x->set_decision(D::FIRST_LOWER);
  r.unbounded_face()->set_decision(D::FIRST_LOWER);
  h->source()->set_decision(D::FIRST_LOWER);
  h->target()->set_decision(D::SECOND_LOWER);  // differs: stays
  extra->set_decision(D::FIRST_LOWER);
  extra->set_flags(F::EQUAL_TO_FACE_0);
  h->twin()->set_flags(F::EQUAL_TO_FACE_0 | F::EQUAL_TO_TARGET_0);
  h->set_flags(F::EQUAL_TO_FACE_0 | F::EQUAL_TO_FACE_1 | F::EQUAL_TO_TARGET_1 |
               F::TARGET_SHARES_WITH_FACE_0);
  auto* kept = h->target();

  const Dc dc(&traits);
  dc.remove_unneeded_edges(r);
  ASSERT_TRUE(arr_is_valid(r));
  EXPECT_EQ(r.number_of_halfedges(), 8u);
  ASSERT_EQ(r.number_of_isolated_vertices(), 2u);
  EXPECT_TRUE(kept->is_isolated());
  EXPECT_FALSE(kept->get_flag(F::EQUAL_TO_FACE_0));  // h lacked EQUAL_TO_TARGET_0
  EXPECT_TRUE(kept->get_flag(F::EQUAL_TO_FACE_1));
  EXPECT_TRUE(kept->get_flag(F::SHARES_WITH_FACE_0));
  EXPECT_FALSE(kept->get_flag(F::SHARES_WITH_FACE_1));

  dc.remove_unneeded_vertices(r);
  ASSERT_TRUE(arr_is_valid(r));
  ASSERT_EQ(r.number_of_isolated_vertices(), 1u);
  EXPECT_EQ(to_qpoint(r.vertices_begin()->point()), (Qpoint{2, 0}));
}

}  // namespace
}  // namespace VESK::test
