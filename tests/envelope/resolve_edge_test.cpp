// Edge resolution on a hand-made merge: one edge from (0,0) to (8,0) whose
// origins are the edges of two one-edge diagrams carrying a surface each.
// The projected intersection of the two surfaces is scripted, so that every
// configuration along the edge can be posed; the comparisons are the
// triangle traits' own. The order of split points is checked on its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Envelope_test_tools.h"
#include "support/Recording_observer.h"

namespace VESK::test {
namespace {

// The triangle traits with a projected intersection given by the test.
struct Scripted_traits : Data_traits {
  std::vector<Object> script;
  template <class OutputIterator>
  OutputIterator projected_intersections(const Surface&, const Surface&,
                                         OutputIterator out) const {
    for (const Object& o : script) *out++ = o;
    return out;
  }
};

using Diagram = Envelope_diagram_2<Scripted_traits>;
using Visitor = Envelope_element_visitor_3<Scripted_traits, Diagram>;
using Halfedge_handle = Diagram::Halfedge_handle;
using Curve = Scripted_traits::X_monotone_curve_2;
using F = Envelope_pm_flags;

Object point_at(int x, int y) { return make_object(Kernel::Point_2(x, y)); }
Object curve_of(int x1, int y1, int x2, int y2) {
  return make_object(std::pair<Curve, unsigned>(seg<Diagram>(x1, y1, x2, y2), 1u));
}

// One edge (0,0)-(8,0) in diagram d, every record carrying s (the faces
// empty).
Halfedge_handle one_edge(Diagram& d, const Surface& s) {
  Halfedge_handle h = d.insert_in_face_interior(seg<Diagram>(0, 0, 8, 0), d.unbounded_face());
  h->set_single_surface(s);
  h->twin()->set_single_surface(s);
  h->source()->set_single_surface(s);
  h->target()->set_single_surface(s);
  d.unbounded_face()->set_empty_data();
  return h;
}

struct Edge_merge {
  Scripted_traits traits;
  Diagram a{&traits}, b{&traits}, r{&traits};
  Halfedge_handle e;

  Edge_merge(const Surface& s1, const Surface& s2, std::vector<Object> script,
             bool shares_at_ends) {
    traits.script = std::move(script);
    Halfedge_handle ha = one_edge(a, s1), hb = one_edge(b, s2);
    e = r.insert_in_face_interior(seg<Diagram>(0, 0, 8, 0), r.unbounded_face());
    e->set_origin(0, ha);
    e->set_origin(1, hb);
    e->twin()->set_origin(0, a.handle(ha->twin()));
    e->twin()->set_origin(1, b.handle(hb->twin()));
    e->source()->set_origin(0, a.handle(ha->source()));
    e->source()->set_origin(1, b.handle(hb->source()));
    e->target()->set_origin(0, a.handle(ha->target()));
    e->target()->set_origin(1, b.handle(hb->target()));
    r.unbounded_face()->set_origin(0, a.unbounded_face());
    r.unbounded_face()->set_origin(1, b.unbounded_face());
    if (shares_at_ends) {
      for (auto* g : {Diagram::record(e), e->twin()})
        g->set_flag(F::SHARES_WITH_TARGET_0 | F::SHARES_WITH_TARGET_1, true);
    }
  }

  struct Result {
    std::vector<int> pieces, inner_vertices;
    int source = 0, target = 0;
  };
  // The decisions along the edge from left to right; checks that both
  // halfedges of each piece agree and that every piece keeps the origins.
  Result read() {
    Result out;
    Halfedge_handle h;
    for (auto g = r.halfedges_begin(); g != r.halfedges_end(); ++g)
      if (to_qpoint(g->source()->point()) == Qpoint{0, 0}) h = g;
    out.source = stored(h->source()->decision());
    for (;;) {
      EXPECT_EQ(h->decision(), h->twin()->decision());
      EXPECT_FALSE(h->origin(0).is_empty());
      EXPECT_FALSE(h->twin()->origin(1).is_empty());
      out.pieces.push_back(stored(h->decision()));
      if (to_qpoint(h->target()->point()) == Qpoint{8, 0}) break;
      out.inner_vertices.push_back(stored(h->target()->decision()));
      EXPECT_FALSE(h->target()->origin(0).is_empty());
      h = r.handle(h->next());
    }
    out.target = stored(h->target()->decision());
    return out;
  }
};

struct Edge_case {
  const char* id;
  int s1[3], s2[3];  // planes z = a x + b y + c
  std::vector<Object> script;
  bool shares_at_ends;
  std::vector<int> pieces, inner;
  int source, target;  // 2: left undecided
};

// s1 below s2: (0,0,1) against (0,0,2). Crossing planes: z = x - 4 against 0.
const std::vector<Edge_case>& edge_cases() {
  static const std::vector<Edge_case> cases = {
      // S ------------ T   nothing meets: one comparison, the ends follow it
      {"no_intersection", {0, 0, 1}, {0, 0, 2}, {}, true, {-1}, {}, -1, -1},
      {"no_intersection_no_bits", {0, 0, 1}, {0, 0, 2}, {}, false, {-1}, {}, 2, 2},
      // a point off the edge and a curve that misses it: as if nothing met
      {"point_off_edge", {0, 0, 1}, {0, 0, 2}, {point_at(4, 1)}, true, {-1}, {}, -1, -1},
      {"curve_misses", {0, 0, 1}, {0, 0, 2}, {curve_of(0, 1, 8, 3)}, true, {-1}, {}, -1, -1},
      //        |
      // S -----x------ T   one crossing at (4,0): two pieces, opposite results
      //        |
      {"crossing", {1, 0, -4}, {0, 0, 0}, {curve_of(4, -2, 4, 2)}, true, {-1, 1}, {0}, -1, 1},
      {"point_inside", {1, 0, -4}, {0, 0, 0}, {point_at(4, 0)}, true, {-1, 1}, {0}, -1, 1},
      // S ---[=====]--- T  an overlap in the middle: compare, 0, compare
      {"overlap_middle", {0, 0, 1}, {0, 0, 2}, {curve_of(2, 0, 5, 0)}, true, {-1, 0, -1}, {0, 0},
       -1, -1},
      // [==============]   along the whole edge (or beyond it): no split, 0
      {"overlap_whole", {0, 0, 1}, {0, 0, 2}, {curve_of(0, 0, 8, 0)}, true, {0}, {}, 0, 0},
      {"overlap_beyond", {0, 0, 1}, {0, 0, 2}, {curve_of(-3, 0, 10, 0)}, true, {0}, {}, 0, 0},
      // x------------- T   a crossing at the source: no split; the source on
      //                    the intersection gets 0, the target the edge's
      {"crossing_at_source", {0, 0, 1}, {0, 0, 2}, {curve_of(0, -2, 0, 2)}, true, {-1}, {}, 0, -1},
      {"crossing_at_target", {0, 0, 1}, {0, 0, 2}, {point_at(8, 0)}, true, {-1}, {}, -1, 0},
      // S -[===][==]-- T   two overlaps meeting at (4,0): both pieces 0
      {"overlaps_meet", {0, 0, 1}, {0, 0, 2}, {curve_of(1, 0, 4, 0), curve_of(4, 0, 6, 0)}, true,
       {-1, 0, 0, -1}, {0, 0, 0}, -1, -1},
      // the same point twice splits once
      {"point_twice", {1, 0, -4}, {0, 0, 0}, {point_at(4, 0), curve_of(4, -1, 4, 1)}, true,
       {-1, 1}, {0}, -1, 1},
  };
  return cases;
}

void PrintTo(const Edge_case& c, std::ostream* os) { *os << c.id; }

class Resolve_edge_table : public testing::TestWithParam<Edge_case> {};

TEST_P(Resolve_edge_table, pieces_and_vertices) {
  const Edge_case& c = GetParam();
  for (const bool from_right : {false, true}) {
    SCOPED_TRACE(from_right ? "given the right-to-left halfedge" : "given the left-to-right one");
    Edge_merge m(plane_surface(c.s1[0], c.s1[1], c.s1[2], 0),
                 plane_surface(c.s2[0], c.s2[1], c.s2[2], 1), c.script, c.shares_at_ends);
    Keep_edge_data_observer<Diagram> keep(m.r);
    Recording_observer<Diagram> rec(m.r, "r", nullptr, std::make_shared<Record_namer>());
    const Visitor visitor(&m.traits);
    visitor.resolve_edge(from_right ? m.r.handle(m.e->twin()) : m.e, m.r);
    ASSERT_TRUE(arr_is_valid(m.r));
    const auto names = rec.names();
    EXPECT_EQ(static_cast<std::size_t>(std::count(names.begin(), names.end(), "after_split_edge")),
              c.pieces.size() - 1);
    const Edge_merge::Result got = m.read();
    EXPECT_EQ(got.pieces, c.pieces);
    EXPECT_EQ(got.inner_vertices, c.inner);
    EXPECT_EQ(got.source, c.source);
    EXPECT_EQ(got.target, c.target);
  }
}

INSTANTIATE_TEST_SUITE_P(Envelope, Resolve_edge_table, testing::ValuesIn(edge_cases()),
                         [](const auto& info) { return std::string(info.param.id); });

// The upper envelope negates every compared decision and keeps the zeros.
TEST(Envelope_resolve_edge, upper_envelope_negates_compared_decisions) {
  Edge_merge m(plane_surface(1, 0, -4, 0), plane_surface(0, 0, 0, 1),
               {curve_of(2, 0, 3, 0), point_at(4, 0)}, true);
  Keep_edge_data_observer<Diagram> keep(m.r);
  const Visitor visitor(&m.traits, Envelope_type::UPPER);
  visitor.resolve_edge(m.e, m.r);
  const Edge_merge::Result got = m.read();
  // z1 - z2 = x - 4: lower-envelope pieces would be -1, 0, -1, 1
  EXPECT_EQ(got.pieces, (std::vector<int>{1, 0, 1, -1}));
}

// An origin without surfaces is a broken precondition: refused, not read.
TEST(Envelope_resolve_edge, an_origin_without_surface_is_refused) {
  Edge_merge m(plane_surface(0, 0, 1, 0), plane_surface(0, 0, 2, 1), {}, true);
  Diagram::Halfedge_handle ha;
  ASSERT_TRUE(m.e->origin(0).assign(ha));
  ha->set_empty_data();
  const Visitor visitor(&m.traits);
  EXPECT_THROW(visitor.resolve_edge(m.e, m.r), std::logic_error);
  // An origin that holds no feature at all.
  m.e->set_origin(0, Object());
  EXPECT_THROW(visitor.origin_surface(m.e, 0), Bad_object_cast);
}

// ------------------------------------------------------------------ split order

TEST(Envelope_split_points, order_is_strict_and_weak) {
  using SP = Visitor::Split_point;
  const Visitor::Split_point_less less;
  const Kernel::Point_2 p(2, 3), q(2, 4), p2(2, 3);
  const SP start{p, 1, 0}, plain{p, 0, 0}, end{p2, 0, 1}, later{q, 1, 0};
  for (const SP& a : {start, plain, end, later}) EXPECT_FALSE(less(a, a));
  EXPECT_TRUE(less(start, plain));
  EXPECT_TRUE(less(plain, end));
  EXPECT_TRUE(less(start, end));
  EXPECT_FALSE(less(end, start));
  EXPECT_TRUE(less(end, later));  // the point first
  EXPECT_FALSE(less(later, start));

  // Many records at few points sort without reading outside the vector, and
  // come out grouped by point with starts before plain points before ends.
  std::mt19937 gen(11);
  std::vector<SP> v;
  for (int i = 0; i < 200; ++i) {
    const int k = std::uniform_int_distribution<int>(0, 2)(gen);
    const int x = std::uniform_int_distribution<int>(0, 3)(gen);
    v.push_back({Kernel::Point_2(x, 0), static_cast<unsigned char>(k == 0),
                 static_cast<unsigned char>(k == 2)});
  }
  std::sort(v.begin(), v.end(), less);
  for (std::size_t i = 1; i < v.size(); ++i) {
    const Comparison_result c = Kernel::compare_xy(v[i - 1].point, v[i].point);
    ASSERT_NE(c, LARGER);
    if (c == EQUAL) {
      ASSERT_LE(v[i - 1].rank(), v[i].rank());
    }
  }
}

}  // namespace
}  // namespace VESK::test
