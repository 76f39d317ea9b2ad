// The overlay traits: the vertex shortcut of the point order, intersections
// only between a red and a blue curve with both origins carried, the order in
// which the base intersection gets its curves, splits and curve ends.

#include <gtest/gtest.h>

#include <list>
#include <utility>
#include <vector>

#include <VESK/Arrangement_2.h>
#include <VESK/Overlay_2/Overlay_meta_traits.h>
#include <VESK/Sweep_line_2/Arr_sweep_insertion_impl.h>

#include "support/Lazy_curves.h"
#include "support/Recording_overlay_functor.h"

namespace VESK::test {
namespace {

using Seg_arr = Arrangement_2<Lazy_segment_traits>;

// The segment traits, counting point comparisons and recording the curves
// each intersection is given, in order.
struct Counting_segment_traits : Lazy_segment_traits {
  mutable int compare_xy_calls = 0;
  mutable std::vector<std::pair<Qcurve, Qcurve>> intersected;
  Comparison_result compare_xy(const Lazy_point& p, const Lazy_point& q) const {
    ++compare_xy_calls;
    return Lazy_segment_traits::compare_xy(p, q);
  }
  template <class Out>
  Out intersect(const Lazy_segment& a, const Lazy_segment& b, Out out) const {
    intersected.emplace_back(to_qcurve(a), to_qcurve(b));
    return Lazy_segment_traits::intersect(a, b, out);
  }
};

using Traits = Overlay_meta_traits<Counting_segment_traits, Seg_arr, Seg_arr>;
using Curve = Traits::X_monotone_curve_2;
using Point = Traits::Point_2;

// A red arrangement and a blue one, each of a few segments.
struct Overlay_traits_test : ::testing::Test {
  Lazy_segment_traits arr_traits;
  Seg_arr red{&arr_traits}, blue{&arr_traits};
  Counting_segment_traits base;
  Traits tr{&base};

  void SetUp() override {
    //   red:  (0,0)-(4,4)  (4,4)-(8,0)      blue: (0,3)-(3,0)  (2,2)-(6,6)
    add(red, {seg(0, 0, 4, 4), seg(4, 4, 8, 0)});
    add(blue, {seg(0, 3, 3, 0), seg(2, 2, 6, 6)});
  }
  static void add(Seg_arr& arr, const std::vector<Qcurve>& cs) {
    std::list<Lazy_segment> l;
    for (const Qcurve& c : cs) l.push_back(to_lazy_segment(c));
    insert_non_intersecting_curves_impl(arr, std::as_const(l).begin(), std::as_const(l).end());
  }
  // The right-to-left halfedge of the edge of arr whose curve is c.
  static const Seg_arr::Halfedge* edge(const Seg_arr& arr, const Qcurve& c) {
    for (auto it = arr.edges_begin(); it != arr.edges_end(); ++it) {
      const Seg_arr::Halfedge* h = Seg_arr::record(it);
      if (to_qcurve(h->curve()) == c) return h->is_directed_right() ? h->twin() : h;
    }
    return nullptr;
  }
  Curve red_curve(const Qcurve& c) const { return Curve(to_lazy_segment(c), edge(red, c), nullptr); }
  Curve blue_curve(const Qcurve& c) const { return Curve(to_lazy_segment(c), nullptr, edge(blue, c)); }
};

TEST_F(Overlay_traits_test, PointsOnOneVertexAreEqualWithoutComparison) {
  const Curve a = red_curve(seg(0, 0, 4, 4)), b = red_curve(seg(4, 4, 8, 0));
  // The right end of a and the left end of b are the red vertex (4,4).
  base.compare_xy_calls = 0;
  EXPECT_EQ(tr.compare_xy(tr.construct_max_vertex(a), tr.construct_min_vertex(b)), EQUAL);
  EXPECT_EQ(base.compare_xy_calls, 0);
  // Two different red vertices: by coordinates, never equal.
  EXPECT_EQ(tr.compare_xy(tr.construct_min_vertex(a), tr.construct_max_vertex(b)), SMALLER);
  EXPECT_EQ(base.compare_xy_calls, 1);
}

TEST_F(Overlay_traits_test, PointsWithBothVerticesAndAcrossColoursCompareByCoordinates) {
  const Curve r = red_curve(seg(0, 0, 4, 4));
  const Curve b = blue_curve(seg(2, 2, 6, 6));
  // A point with a vertex of each input (as the end of an overlap curve has).
  const Point both(to_lazy(Qpoint(4, 4)), make_object(r.red_halfedge()->source()),
                   make_object(b.blue_halfedge()->target()));
  base.compare_xy_calls = 0;
  EXPECT_EQ(tr.compare_xy(both, tr.construct_max_vertex(r)), EQUAL);
  EXPECT_EQ(base.compare_xy_calls, 1);
  // A red vertex and a blue vertex: (4,4) against (2,2).
  EXPECT_EQ(tr.compare_xy(tr.construct_max_vertex(r), tr.construct_min_vertex(b)), LARGER);
  EXPECT_EQ(base.compare_xy_calls, 2);
}

TEST_F(Overlay_traits_test, OnlyRedAndBlueAreIntersected) {
  const Curve r1 = red_curve(seg(0, 0, 4, 4)), r2 = red_curve(seg(4, 4, 8, 0));
  const Curve b1 = blue_curve(seg(0, 3, 3, 0)), b2 = blue_curve(seg(2, 2, 6, 6));
  const Curve rb(to_lazy_segment(seg(2, 2, 4, 4)), r1.red_halfedge(), b2.blue_halfedge());
  EXPECT_EQ(rb.color(), Traits::RED_AND_BLUE);
  struct Case {
    const char* id;
    const Curve *a, *b;
  };
  for (const Case& c : {Case{"red red", &r1, &r2}, Case{"blue blue", &b1, &b2},
                        Case{"red, red and blue", &r2, &rb}}) {
    SCOPED_TRACE(c.id);
    std::vector<Object> out;
    tr.intersect(*c.a, *c.b, std::back_inserter(out));
    EXPECT_TRUE(out.empty());
  }
  EXPECT_TRUE(base.intersected.empty());

  // A crossing: the point carries both halfedges, multiplicity as given.
  std::vector<Object> out;
  tr.intersect(r1, b1, std::back_inserter(out));
  ASSERT_EQ(out.size(), 1u);
  const auto x = object_cast<Traits::Intersection_point>(out[0]);
  EXPECT_EQ(to_q(x.first), Qpoint(mpq_class(3, 2), mpq_class(3, 2)));
  EXPECT_EQ(x.second, 1u);
  EXPECT_EQ(x.first.red_halfedge(), r1.red_halfedge());
  EXPECT_EQ(x.first.blue_halfedge(), b1.blue_halfedge());

  // An overlap: one red-and-blue curve over the common part.
  out.clear();
  tr.intersect(b2, r1, std::back_inserter(out));
  ASSERT_EQ(out.size(), 1u);
  const Curve ov = object_cast<Curve>(out[0]);
  EXPECT_EQ(ov.color(), Traits::RED_AND_BLUE);
  EXPECT_EQ(to_qcurve(ov.base()), seg(2, 2, 4, 4));
  EXPECT_EQ(ov.red_halfedge(), r1.red_halfedge());
  EXPECT_EQ(ov.blue_halfedge(), b2.blue_halfedge());
}

TEST_F(Overlay_traits_test, TheBaseGetsTheCurvesInOneOrder) {
  const Curve r1 = red_curve(seg(0, 0, 4, 4)), b1 = blue_curve(seg(0, 3, 3, 0));
  const Curve b2 = blue_curve(seg(2, 2, 6, 6));
  std::vector<Object> out;
  // Different left ends: the one with the larger left end first.
  tr.intersect(r1, b2, std::back_inserter(out));
  tr.intersect(b2, r1, std::back_inserter(out));
  // Left ends on one vertical, (0,0) < (0,3): b1 first.
  tr.intersect(r1, b1, std::back_inserter(out));
  tr.intersect(b1, r1, std::back_inserter(out));
  ASSERT_EQ(base.intersected.size(), 4u);
  EXPECT_EQ(base.intersected[0], base.intersected[1]);
  EXPECT_EQ(base.intersected[0].first, seg(2, 2, 6, 6));
  EXPECT_EQ(base.intersected[2], base.intersected[3]);
  EXPECT_EQ(base.intersected[2].first, seg(0, 3, 3, 0));
  // The same left end: the second argument goes first.
  const Curve r3 = red_curve(seg(4, 4, 8, 0));
  const Curve b3(to_lazy_segment(seg(4, 4, 6, 6)), nullptr, b2.blue_halfedge());
  base.intersected.clear();
  tr.intersect(r3, b3, std::back_inserter(out));
  tr.intersect(b3, r3, std::back_inserter(out));
  ASSERT_EQ(base.intersected.size(), 2u);
  EXPECT_EQ(base.intersected[0].first, seg(4, 4, 6, 6));
  EXPECT_EQ(base.intersected[1].first, seg(4, 4, 8, 0));
}

TEST_F(Overlay_traits_test, SplitsAndEndsKeepTheOrigins) {
  const Curve r1 = red_curve(seg(0, 0, 4, 4)), b2 = blue_curve(seg(2, 2, 6, 6));
  const Curve rb(to_lazy_segment(seg(2, 2, 4, 4)), r1.red_halfedge(), b2.blue_halfedge());
  Curve left, right;
  tr.split(rb, Point(to_lazy(Qpoint(3, 3)), Object(), Object()), left, right);
  for (const Curve* c : {&left, &right}) {
    EXPECT_EQ(c->color(), Traits::RED_AND_BLUE);
    EXPECT_EQ(c->red_halfedge(), r1.red_halfedge());
    EXPECT_EQ(c->blue_halfedge(), b2.blue_halfedge());
  }
  EXPECT_EQ(to_qcurve(left.base()), seg(2, 2, 3, 3));
  EXPECT_EQ(to_qcurve(right.base()), seg(3, 3, 4, 4));

  // The ends of a blue curve: no red object, the blue edge's end vertices.
  const Point lo = tr.construct_min_vertex(b2), hi = tr.construct_max_vertex(b2);
  EXPECT_TRUE(lo.red_object().is_empty());
  EXPECT_EQ(lo.blue_vertex(), b2.blue_halfedge()->target());
  EXPECT_EQ(hi.blue_vertex(), b2.blue_halfedge()->source());
  EXPECT_EQ(to_q(lo), Qpoint(2, 2));
  // The ends of an overlap curve carry the vertices of the whole edges.
  const Point rb_hi = tr.construct_max_vertex(rb);
  EXPECT_EQ(to_q(rb_hi), Qpoint(4, 4));
  EXPECT_EQ(rb_hi.blue_vertex(), b2.blue_halfedge()->source());  // (6,6)
  EXPECT_EQ(to_q(rb_hi.blue_vertex()->point()), Qpoint(6, 6));
}

}  // namespace
}  // namespace VESK::test
