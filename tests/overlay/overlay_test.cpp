// The overlay of two arrangements: what the data functor was told for the
// edge cases, checked by point location in the inputs, the structural
// validator on every result, and random arrangements against one
// arrangement of all their curves: cut at every crossing by an exact oracle,
// and inserted one by one through the arrangement's zone.

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <VESK/Arr_insertion.h>
#include <VESK/Arrangement_2.h>
#include <VESK/Overlay_2.h>
#include <VESK/Sweep_line_2/Arr_sweep_insertion_impl.h>

#include "support/Arr_canonical.h"
#include "support/Exact_intersecting_traits.h"
#include "support/Lazy_curves.h"
#include "support/Random_curves.h"
#include "support/Recording_overlay_functor.h"

namespace VESK::test {
namespace {

using Seg_arr = Arrangement_2<Lazy_segment_traits>;
using Lin_arr = Arrangement_2<Lazy_linear_traits>;

template <class Arr>
typename Arr::X_monotone_curve_2 lazy_curve(const Qcurve& c) {
  if constexpr (std::is_same_v<Arr, Seg_arr>) return to_lazy_segment_q(c);
  else return to_lazy_linear_q(c);
}

// Curves that meet only at common ends, then isolated points off them.
template <class Arr>
void build(Arr& arr, const std::vector<Qcurve>& curves, const std::vector<Qpoint>& points) {
  std::list<typename Arr::X_monotone_curve_2> l;
  for (const Qcurve& c : curves) l.push_back(lazy_curve<Arr>(c));
  if (!l.empty()) insert_non_intersecting_curves_impl(arr, std::as_const(l).begin(), std::as_const(l).end());
  for (const Qpoint& p : points) {
    const auto at = locate_cell(arr, p);
    ASSERT_EQ(at.first, 'F') << "an isolated test point on a curve";
    auto* f = const_cast<typename Arr::Face*>(static_cast<const typename Arr::Face*>(at.second));
    const auto v = arr.dcel_new_vertex(to_lazy_q(p));
    arr.dcel_add_isolated_vertex(arr.handle(f), v);
  }
  ASSERT_TRUE(arr_is_valid(arr));
}

template <class Arr>
struct Overlay_run {
  using Functor = Recording_overlay_functor<Arr, Arr, Arr>;
  typename Arr::Traits_2 traits;
  Arr red{&traits}, blue{&traits}, result{&traits};
  Functor fn;

  Overlay_run(const std::vector<Qcurve>& rc, const std::vector<Qpoint>& rp,
              const std::vector<Qcurve>& bc, const std::vector<Qpoint>& bp) {
    build(red, rc, rp);
    build(blue, bc, bp);
    overlay(red, blue, result, fn);
    EXPECT_TRUE(overlay_reports_are_sound(red, blue, result, fn));
    EXPECT_TRUE(arr_is_valid(red));
    EXPECT_TRUE(arr_is_valid(blue));
  }
  std::vector<std::string> sorted_log() const {
    std::vector<std::string> l = fn.log;
    std::sort(l.begin(), l.end());
    return l;
  }
};

struct Overlay_case {
  const char* id;
  std::vector<Qcurve> red;
  std::vector<Qpoint> red_points;
  std::vector<Qcurve> blue;
  std::vector<Qpoint> blue_points;
  std::vector<std::string> calls;  // sorted "V|E|F <red> <blue>" lines
};

// Cases of bounded curves, run over the segment and the linear traits.
const std::vector<Overlay_case>& bounded_cases() {
  static const std::vector<Overlay_case> cases{
      // Two empty arrangements: only the unbounded face.
      {"empty x empty", {}, {}, {}, {}, {"F face face"}},
      //   (0,2)*          red triangle, blue empty: its vertices and edges
      //       | `.        in the blue unbounded face, the inner face and
      //   (0,0)*---*(2,0) the outer face
      {"red triangle x empty",
       {seg(0, 0, 2, 0), seg(2, 0, 0, 2), seg(0, 2, 0, 0)},
       {},
       {},
       {},
       {"E halfedge face", "E halfedge face", "E halfedge face", "F face face", "F face face",
        "V vertex face", "V vertex face", "V vertex face"}},
      //   (-4,4)*-------*(4,4)    red edge above, red edge below; a blue
      //          b (0,1)          isolated vertex between them, in the red
      //   (-4,0)*-------*(4,0)    face below the upper edge
      {"blue isolated vertex inside a red face",
       {seg(-4, 0, 4, 0), seg(-4, 4, 4, 4), seg(-4, 0, -4, 4), seg(4, 0, 4, 4)},
       {},
       {},
       {Qpoint(0, 1)},
       {"E halfedge face", "E halfedge face", "E halfedge face", "E halfedge face", "F face face",
        "F face face", "V face vertex", "V vertex face", "V vertex face", "V vertex face",
        "V vertex face"}},
      //   red (0,0)-(2,0), blue (0,0)-(0,2): one shared vertex
      {"red and blue vertex at one point",
       {seg(0, 0, 2, 0)},
       {},
       {seg(0, 0, 0, 2)},
       {},
       {"E face halfedge", "E halfedge face", "F face face", "V face vertex", "V vertex face",
        "V vertex vertex"}},
      //            * (1,2)
      //   blue     |           a blue edge through the red vertex (1,0)
      //   (0,0)*---*---*(2,0)  where two red edges meet
      //            |
      //            * (1,-2)    (red: (0,0)-(1,0)-(2,0); blue: the vertical)
      {"blue edge through a red vertex",
       {seg(0, 0, 1, 0), seg(1, 0, 2, 0)},
       {},
       {seg(1, -2, 1, 2)},
       {},
       {"E face halfedge", "E face halfedge", "E halfedge face", "E halfedge face", "F face face",
        "V face vertex", "V face vertex", "V vertex face", "V vertex face", "V vertex halfedge"}},
      //   (0,0) red to (2,2), blue (0,2) to (2,0): one crossing, four edges
      {"crossing",
       {seg(0, 0, 2, 2)},
       {},
       {seg(0, 2, 2, 0)},
       {},
       {"E face halfedge", "E face halfedge", "E halfedge face", "E halfedge face", "F face face",
        "V face vertex", "V face vertex", "V halfedge halfedge", "V vertex face",
        "V vertex face"}},
      //   red (0,0)-(4,0), blue (2,0)-(6,0): the shared part is one edge
      {"partial overlap",
       {seg(0, 0, 4, 0)},
       {},
       {seg(2, 0, 6, 0)},
       {},
       {"E face halfedge", "E halfedge face", "E halfedge halfedge", "F face face",
        "V face vertex", "V halfedge vertex", "V vertex face", "V vertex halfedge"}},
      //   red (0,0)-(4,0), blue (2,0)-(2,2): a T-junction on the red edge
      {"T-junction",
       {seg(0, 0, 4, 0)},
       {},
       {seg(2, 0, 2, 2)},
       {},
       {"E face halfedge", "E halfedge face", "E halfedge face", "F face face", "V face vertex",
        "V halfedge vertex", "V vertex face", "V vertex face"}},
      //   a red square and a blue square crossing each other, with an
      //   isolated red point inside the blue one and a blue one on a red
      //   vertex's place... of a red isolated vertex: one vertex for both
      {"squares with isolated points",
       {seg(0, 0, 4, 0), seg(4, 0, 4, 4), seg(4, 4, 0, 4), seg(0, 4, 0, 0)},
       {Qpoint(5, 5), Qpoint(9, 9)},
       {seg(2, 2, 6, 2), seg(6, 2, 6, 6), seg(6, 6, 2, 6), seg(2, 6, 2, 2)},
       {Qpoint(9, 9), Qpoint(1, 1)},
       {}},
  };
  return cases;
}

template <class Arr>
void run_bounded_cases() {
  for (const Overlay_case& c : bounded_cases()) {
    SCOPED_TRACE(c.id);
    Overlay_run<Arr> r(c.red, c.red_points, c.blue, c.blue_points);
    if (!c.calls.empty()) {
      EXPECT_EQ(r.sorted_log(), c.calls);
    }
    // The face after the sweep comes last; each edge after its vertices.
    EXPECT_EQ(r.fn.log.back(), "F face face");
  }
}

TEST(Overlay, EdgeCasesOverSegments) { run_bounded_cases<Seg_arr>(); }
TEST(Overlay, EdgeCasesOverLinearObjects) { run_bounded_cases<Lin_arr>(); }

TEST(Overlay, TriangleOverEmptyReportsTheInnerFaceWithBothInputFaces) {
  Overlay_run<Seg_arr> r({seg(0, 0, 2, 0), seg(2, 0, 0, 2), seg(0, 2, 0, 0)}, {}, {}, {});
  ASSERT_EQ(r.fn.faces.size(), 2u);
  const auto* blue_unbounded = Seg_arr::record(r.blue.unbounded_face());
  for (const auto& f : r.fn.faces) EXPECT_TRUE(Named_cell<Seg_arr>(f.blue).record == blue_unbounded);
  // The first face is the triangle's inside: a bounded red face.
  const auto* red_inner = static_cast<const Seg_arr::Face*>(Named_cell<Seg_arr>(r.fn.faces[0].red).record);
  EXPECT_FALSE(red_inner->is_unbounded());
  EXPECT_TRUE(Named_cell<Seg_arr>(r.fn.faces[1].red).record == Seg_arr::record(r.red.unbounded_face()));
}

// ---- plane diagrams ---------------------------------------------------------

const std::vector<Overlay_case>& unbounded_cases() {
  static const std::vector<Overlay_case> cases{
      //   blue -------------- y = 10
      //   red  -------------- y = 0      three faces: (lower, lower),
      //                                  (upper, lower), (upper, upper)
      {"parallel lines", {line(0, 0, 1, 0)}, {}, {line(0, 10, 1, 10)}, {}, {
           "E face halfedge", "E halfedge face", "F face face", "F face face", "F face face"}},
      //        blue |
      //   red ------+------ y = 0       a line crossing a vertical line
      //             |
      {"line and vertical line", {line(0, 0, 1, 0)}, {}, {line(0, 0, 0, 1)}, {},
       {"E face halfedge", "E face halfedge", "E halfedge face", "E halfedge face", "F face face",
        "F face face", "F face face", "F face face", "V halfedge halfedge"}},
      //   a blue vertical line alone: the faces left and right of it
      {"vertical line over empty", {}, {}, {line(3, 0, 3, 1)}, {},
       {"E face halfedge", "F face face", "F face face"}},
      //   rays from both inputs along y = x, overlapping from (1,1) to
      //   infinity; a red vertical segment crossed by a blue line
      {"overlapping rays", {ray(0, 0, 1, 1), seg(3, -5, 3, 1)}, {Qpoint(-3, 5)},
       {ray(1, 1, 2, 2), line(0, -2, 1, -2)}, {Qpoint(5, 0)}, {}},
      //   red and blue rays from (0,0) interleaved around it
      {"fan at a shared point", {ray(0, 0, 1, 1), ray(0, 0, 1, -2), ray(0, 0, 0, 1)}, {},
       {ray(0, 0, 1, 0), ray(0, 0, -1, 3), ray(0, 0, -2, -1)}, {Qpoint(4, 1)}, {}},
  };
  return cases;
}

TEST(Overlay, PlaneDiagrams) {
  for (const Overlay_case& c : unbounded_cases()) {
    SCOPED_TRACE(c.id);
    Overlay_run<Lin_arr> r(c.red, c.red_points, c.blue, c.blue_points);
    if (!c.calls.empty()) {
      EXPECT_EQ(r.sorted_log(), c.calls);
    }
  }
}

// red y = 0, blue y = 10: the red line's edge lies in the blue face below
// the blue line, the blue line's edge in the red face above the red line.
TEST(Overlay, ParallelLinesSeeTheFacesBetweenThem) {
  Overlay_run<Lin_arr> r({line(0, 0, 1, 0)}, {}, {line(0, 10, 1, 10)}, {});
  ASSERT_EQ(r.fn.edges.size(), 2u);
  for (const auto& e : r.fn.edges) {
    const Named_cell<Lin_arr> red(e.red), blue(e.blue);
    const bool red_edge = red.kind == 'H';
    const auto at = red_edge ? locate_cell(r.blue, Qpoint(0, 5)) : locate_cell(r.red, Qpoint(0, 5));
    EXPECT_TRUE((red_edge ? blue : red).holds(at));
  }
}

TEST(Overlay, ResultMustBeNeitherInput) {
  Lazy_linear_traits tr;
  Lin_arr a(&tr), b(&tr);
  build(a, {line(0, 0, 1, 0)}, {});
  Recording_overlay_functor<Lin_arr, Lin_arr, Lin_arr> fn;
  EXPECT_THROW(overlay(a, b, a, fn), std::logic_error);
  EXPECT_THROW(overlay(a, b, b, fn), std::logic_error);
  EXPECT_TRUE(fn.log.empty());
  EXPECT_EQ(a.number_of_halfedges(), 8u + 2u + 4u);  // untouched: the frame split twice, one edge
  EXPECT_TRUE(arr_is_valid(a));
}

// ---- random arrangements against one arrangement of all their pieces ---

// Blue curves for the red ones, with overlaps forced in: blue copies of red
// curves and of pieces along their lines, where they fit among the blue
// curves.
std::vector<Qcurve> blue_curves(Random_curves& gen, const Random_curve_options& o,
                                const std::vector<Qcurve>& rc) {
  std::vector<Qcurve> bc = gen.curves(o);
  for (std::size_t i = 0; i < rc.size(); i += 2) {
    const Qcurve& c = rc[i];
    const Qpoint from = q_step(c, c.left(), gen.pick(3) - 1);
    const Qcurve candidate =
        gen.pick(3) == 0 ? c : Qcurve::segment(from, q_step(c, from, 1 + gen.pick(2)));
    if (std::all_of(bc.begin(), bc.end(),
                    [&](const Qcurve& d) { return q_interiors_disjoint(candidate, d); }))
      bc.push_back(candidate);
  }
  return bc;
}

// Pieces of all the curves cut at every crossing and at the isolated points
// on them; isolated points on no curve stay isolated.
struct Cut_input {
  std::vector<Qcurve> pieces;
  std::vector<Qpoint> points;
};
inline Cut_input cut_everything(const std::vector<Qcurve>& curves, std::vector<Qpoint> isolated) {
  std::sort(isolated.begin(), isolated.end(), q_less_xy);
  isolated.erase(std::unique(isolated.begin(), isolated.end()), isolated.end());
  const Q_arrangement_oracle oracle(curves);
  Cut_input out;
  for (const Qpoint& p : isolated) {
    bool on = false;
    for (const Qcurve& c : oracle.pieces) on = on || q_lies_on(c, p);
    if (!on) out.points.push_back(p);
  }
  for (const Qcurve& c : oracle.pieces) {
    std::optional<Qpoint> from = q_left(c);
    for (const Qpoint& p : isolated) {
      if (!q_lies_on(c, p) || q_is_end_of(c, p)) continue;
      out.pieces.push_back(q_piece(c, from, p));
      from = p;
    }
    out.pieces.push_back(q_piece(c, from, q_right(c)));
  }
  return out;
}

template <class Arr>
std::vector<Q_curve_key> edge_keys(const Arr& arr) {
  std::vector<Q_curve_key> out;
  for (auto it = arr.edges_begin(); it != arr.edges_end(); ++it)
    out.push_back(q_key(to_qcurve(Arr::record(it)->curve())));
  std::sort(out.begin(), out.end());
  return out;
}
template <class Arr>
std::vector<Qpoint> finite_points(const Arr& arr) {
  std::vector<Qpoint> out;
  for (auto it = arr.vertices_begin(); it != arr.vertices_end(); ++it)
    if (!Arr::record(it)->is_at_infinity()) out.push_back(to_q(Arr::record(it)->point()));
  std::sort(out.begin(), out.end(), q_less_xy);
  return out;
}

template <class Arr>
void check_random_overlay(std::uint32_t seed, bool unbounded) {
  Random_curves gen(seed);
  Random_curve_options o;
  o.grid = 5;
  o.attempts = 12;
  o.rays_and_lines = unbounded;
  const std::vector<Qcurve> rc = gen.curves(o);
  const std::vector<Qcurve> bc = blue_curves(gen, o, rc);
  const std::vector<Qpoint> rp = gen.points_off(rc, 2, 5);
  const std::vector<Qpoint> bp = gen.points_off(bc, 2, 5);
  SCOPED_TRACE(describe_input(seed, rc) + " | blue " + describe_input(seed, bc));
  Overlay_run<Arr> r(rc, rp, bc, bp);

  std::vector<Qcurve> all = rc;
  all.insert(all.end(), bc.begin(), bc.end());
  std::vector<Qpoint> points = rp;
  points.insert(points.end(), bp.begin(), bp.end());
  const Cut_input cut = cut_everything(all, points);
  typename Arr::Traits_2 tr;
  Arr reference(&tr);
  build(reference, cut.pieces, cut.points);

  // The arrangement's own zone insertion of every curve, then the points.
  Arr zoned(&tr);
  const Arr_hole_descent_point_location<Arr> pl(zoned);
  for (const Qcurve& c : all) {
    Arr_insertion_zone_visitor<Arr> vis;
    insert_curve_with_zone(zoned, lazy_curve<Arr>(c), pl, vis);
  }
  for (const Qpoint& p : points) insert_point(zoned, to_lazy_q(p), pl);
  ASSERT_TRUE(arr_is_valid(zoned));

  for (Arr* other : {&reference, &zoned}) {
    SCOPED_TRACE(other == &zoned ? "zone insertion" : "oracle pieces");
    EXPECT_EQ(finite_points(r.result), finite_points(*other));
    EXPECT_EQ(edge_keys(r.result), edge_keys(*other));
    EXPECT_EQ(r.result.number_of_faces(), other->number_of_faces());
    EXPECT_EQ(r.result.number_of_isolated_vertices(), other->number_of_isolated_vertices());
    if constexpr (std::is_same_v<Arr, Seg_arr>) {
      EXPECT_EQ(canonical_faces(r.result), canonical_faces(*other));
    }
  }
}

// Segment traits that record the curves of every intersection.
struct Recording_intersect_traits : Lazy_segment_traits {
  mutable std::vector<std::pair<Qcurve, Qcurve>> intersected;
  template <class Out>
  Out intersect(const Lazy_segment& a, const Lazy_segment& b, Out out) const {
    intersected.emplace_back(to_qcurve(a), to_qcurve(b));
    return Lazy_segment_traits::intersect(a, b, out);
  }
};

// The one input edge (as a test curve) that holds the whole curve c.
int holding_edge(const std::vector<Qcurve>& edges, const Qcurve& c) {
  int found = -1;
  for (std::size_t i = 0; i < edges.size(); ++i)
    if (q_lies_on(edges[i], c.left()) && q_lies_on(edges[i], c.right()) && q_same_line(edges[i], c)) {
      if (found >= 0) return -2;
      found = static_cast<int>(i);
    }
  return found;
}

// The overlay sweep intersects a red edge and a blue edge at most once.
TEST(Overlay, NoRedBluePairIsIntersectedTwice) {
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    Random_curves gen(seed);
    Random_curve_options o;
    o.grid = 5;
    o.attempts = 14;
    const std::vector<Qcurve> rc = gen.curves(o), bc = blue_curves(gen, o, rc);
    SCOPED_TRACE(describe_input(seed, rc) + " | blue " + describe_input(seed, bc));
    Lazy_segment_traits tr;
    Seg_arr red(&tr), blue(&tr);
    build(red, rc, {});
    build(blue, bc, {});
    Recording_intersect_traits counting;
    Arrangement_2<Recording_intersect_traits> result(&counting);
    Recording_overlay_functor<Seg_arr, Seg_arr, Arrangement_2<Recording_intersect_traits>> fn;
    overlay(red, blue, result, fn);
    std::map<std::pair<int, int>, int> calls;
    for (const auto& [a, b] : counting.intersected) {
      // One curve of each pair lies on a red edge, the other on a blue one.
      int r = holding_edge(rc, a), bl = holding_edge(bc, b);
      if (r < 0 || bl < 0) r = holding_edge(rc, b), bl = holding_edge(bc, a);
      ASSERT_GE(r, 0);
      ASSERT_GE(bl, 0);
      ++calls[{r, bl}];
    }
    for (const auto& [pair, n] : calls)
      EXPECT_EQ(n, 1) << "red edge " << rc[pair.first] << ", blue edge " << bc[pair.second];
  }
}

TEST(Overlay, RandomSegmentArrangementsAgainstOneArrangementOfAllPieces) {
  for (std::uint32_t seed = 1; seed <= 150; ++seed) check_random_overlay<Seg_arr>(seed, false);
}

TEST(Overlay, RandomPlaneArrangementsAgainstOneArrangementOfAllPieces) {
  for (std::uint32_t seed = 1; seed <= 150; ++seed) check_random_overlay<Lin_arr>(seed, true);
}

}  // namespace
}  // namespace VESK::test
