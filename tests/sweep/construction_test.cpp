// Building arrangements by sweep and adding curves to them by sweep: the
// construction and addition visitors over the library's segment and linear
// traits, checked against an independent face oracle (segments), against
// each other (segments, rays, lines), and for what the arrangement's
// observers were told.

#include <gtest/gtest.h>

#include <list>
#include <sstream>

#include <VESK/Arr_insertion.h>
#include <VESK/Arrangement_2.h>
#include <VESK/Sweep_line_2/Arr_sweep_insertion_impl.h>

#include "support/Arr_canonical.h"
#include "support/Arr_test_insertion.h"
#include "support/Lazy_curves.h"
#include "support/Random_curves.h"
#include "support/Sweep_arrangement_checks.h"

namespace VESK::test {
namespace {

using Seg_arr = Arrangement_2<Lazy_segment_traits>;
using Lin_arr = Arrangement_2<Lazy_linear_traits>;

template <class Arr>
auto lazy_list(const std::vector<Qcurve>& cs) {
  std::list<typename Arr::X_monotone_curve_2> out;
  for (const Qcurve& c : cs) {
    if constexpr (std::is_same_v<Arr, Seg_arr>) out.push_back(to_lazy_segment(c));
    else out.push_back(to_lazy_linear(c));
  }
  return out;
}

template <class Arr>
void insert_all(Arr& arr, const std::vector<Qcurve>& cs) {
  const auto l = lazy_list<Arr>(cs);
  insert_non_intersecting_curves_impl(arr, l.begin(), l.end());
  check_sweep_arrangement(arr);
}

// The ways of building one input: one construction sweep; an addition
// sweep of the second half into the arrangement of the first; one addition
// sweep per curve; and, without any sweep, one curve at a time through its
// zone.
template <class Arr>
struct Builds {
  typename Arr::Traits_2 traits;
  Arr whole{&traits}, halves{&traits}, one_by_one{&traits}, zoned{&traits};

  explicit Builds(const std::vector<Qcurve>& cs) {
    insert_all(whole, cs);
    const std::size_t h = cs.size() / 2;
    insert_all(halves, std::vector<Qcurve>(cs.begin(), cs.begin() + h));
    insert_all(halves, std::vector<Qcurve>(cs.begin() + h, cs.end()));
    for (const Qcurve& c : cs) insert_all(one_by_one, {c});
    for (const auto& c : lazy_list<Arr>(cs)) {
      Arr_hole_descent_point_location<Arr> pl(zoned);
      Arr_insertion_zone_visitor<Arr> visitor;
      insert_curve_with_zone(zoned, c, pl, visitor);
      check_sweep_arrangement(zoned);
    }
  }
};

// A log of what the construction told the arrangement's observers.
template <class Arr>
class Change_log : public Arr_observer<Arr> {
 public:
  using Base = Arr_observer<Arr>;
  using typename Base::Face_handle;
  using typename Base::Halfedge_handle;
  using typename Base::Vertex_handle;
  explicit Change_log(Arr& arr) : Base(arr) {}
  std::vector<std::string> lines;

  void before_global_change() override { lines.push_back("before_global_change"); }
  void after_global_change() override { lines.push_back("after_global_change"); }
  void after_create_edge(Halfedge_handle e) override {
    lines.push_back("create_edge " + text(e->source()) + " " + text(e->target()));
  }
  void after_split_face(Face_handle f, Face_handle g, bool was_hole) override {
    std::ostringstream os;
    os << "split_face " << (f->is_unbounded() ? "U" : "B") << ' '
       << (g->is_unbounded() ? "U" : "B") << (was_hole ? " hole" : "");
    lines.push_back(os.str());
  }
  void after_move_hole(Halfedge_handle e) override { lines.push_back("move_hole " + text(e->target())); }
  void after_add_isolated_vertex(Vertex_handle v) override {
    lines.push_back("add_isolated_vertex " + text(Arr::record(v)));
  }
  void after_move_isolated_vertex(Vertex_handle v) override {
    lines.push_back("move_isolated_vertex " + text(Arr::record(v)));
  }
  void after_split_fictitious_edge(Halfedge_handle, Halfedge_handle) override {
    lines.push_back("split_fictitious_edge");
  }

 private:
  template <class V>
  std::string text(const V* v) {
    return Arr_canonical<Arr>(*this->arrangement()).vertex_text(v);
  }
};

std::vector<std::string> lines_starting(const std::vector<std::string>& log, const std::string& p) {
  std::vector<std::string> out;
  for (const std::string& l : log)
    if (l.rfind(p, 0) == 0) out.push_back(l);
  return out;
}

// ---- segments --------------------------------------------------------------

struct Segment_case {
  const char* id;
  std::vector<Qcurve> curves;
  std::vector<std::string> splits;  // split_face lines, in order
  int moved_holes;
};

TEST(ConstructionSweep, SegmentConfigurationsAgainstTheOracle) {
  const std::vector<Segment_case> cases{
      //        (2,3)
      //        /  \           the third insertion, at the rightmost vertex,
      //   (0,0)----(4,0)      closes the triangle below the last curve
      {"triangle", {seg(0, 0, 4, 0), seg(4, 0, 2, 3), seg(2, 3, 0, 0)}, {"split_face U B hole"}, 0},
      //          (5,9)
      //         /     \        the inner triangle's index waits below the
      //        / (5,4) \       outer upper edge and moves with it; the inner
      //       / (4,2)(6,2)\    face closes first and receives nothing
      //   (0,0)-----------(10,0)
      {"nested triangles",
       {seg(0, 0, 10, 0), seg(10, 0, 5, 9), seg(5, 9, 0, 0), seg(4, 2, 6, 2), seg(6, 2, 5, 4),
        seg(5, 4, 4, 2)},
       {"split_face U B hole", "split_face U B hole"},
       1},
      //   (0,0) fan: c0 to (3,3) topmost, c1 to (1,0), c2 to (2,-2), inserted
      //   c1, c2, c0 at their right ends; closed by (1,0)-(2,-2)-(3,3)
      {"fan inserted out of order",
       {seg(0, 0, 3, 3), seg(0, 0, 1, 0), seg(0, 0, 2, -2), seg(1, 0, 2, -2), seg(2, -2, 3, 3)},
       {"split_face U B hole", "split_face U B hole"},
       0},
      //   a square with a diagonal and a triangle beside it, sharing a vertex
      {"square with diagonal and neighbour",
       {seg(0, 0, 2, 0), seg(2, 0, 2, 2), seg(2, 2, 0, 2), seg(0, 2, 0, 0), seg(0, 0, 2, 2),
        seg(2, 2, 4, 1), seg(4, 1, 2, 0)},
       {"split_face U B hole", "split_face U B hole", "split_face U B hole"},
       0},
      //        (1,3)          the closing segment (4,-2)-(4,2) is added last
      //       /    (4,2)     to a tree; the outer side of the cycle visits
      //   (0,0)--<  |        (0,0) twice (round the antenna to (1,3)) and is
      //            (4,-2)    the shorter side: it must stay a hole
      {"cycle closed round an antenna at its leftmost vertex",
       {seg(0, 0, 4, -2), seg(0, 0, 4, 2), seg(0, 0, 1, 3), seg(4, 2, 3, 1), seg(4, 2, 3, 0),
        seg(4, -2, 3, -1), seg(4, -2, 1, 0), seg(4, -2, 4, 2)},
       {"split_face U B hole"},
       0},
      //   vertical pieces: a rectangle with a vertical antenna inside
      {"rectangle with antenna",
       {seg(0, 0, 4, 0), seg(4, 0, 4, 3), seg(4, 3, 0, 3), seg(0, 3, 0, 0), seg(2, 1, 2, 2)},
       {"split_face U B hole"},
       1},
  };
  for (const Segment_case& c : cases) {
    SCOPED_TRACE(c.id);
    Lazy_segment_traits tr;
    Seg_arr arr(&tr);
    Change_log<Seg_arr> log(arr);
    insert_all(arr, c.curves);
    EXPECT_EQ(canonical_faces(arr), oracle_faces(c.curves, {}));
    EXPECT_EQ(lines_starting(log.lines, "split_face"), c.splits);
    EXPECT_EQ(static_cast<int>(lines_starting(log.lines, "move_hole").size()), c.moved_holes);
    EXPECT_EQ(lines_starting(log.lines, "create_edge").size(), c.curves.size());
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front(), "before_global_change");
    EXPECT_EQ(log.lines.back(), "after_global_change");
    // The same input added to an arrangement that already has the first
    // curve, or all but the last, takes the addition path and gives the same
    // faces.
    Seg_arr added(&tr);
    insert_all(added, {c.curves.front()});
    insert_all(added, std::vector<Qcurve>(c.curves.begin() + 1, c.curves.end()));
    EXPECT_EQ(canonical_faces(added), canonical_faces(arr));
    Seg_arr closed(&tr);
    insert_all(closed, std::vector<Qcurve>(c.curves.begin(), c.curves.end() - 1));
    insert_all(closed, {c.curves.back()});
    EXPECT_EQ(canonical_faces(closed), canonical_faces(arr));
  }
}

// Many nested squares: relocation walks the stack of components without
// recursion, and each square ends as a hole of the one directly around it.
TEST(ConstructionSweep, DeeplyNestedComponents) {
  std::vector<Qcurve> cs;
  const int depth = 300;
  for (int i = 0; i < depth; ++i) {
    const long a = i, b = 2 * depth - i;
    cs.push_back(seg(a, a, b, a));
    cs.push_back(seg(b, a, b, b));
    cs.push_back(seg(b, b, a, b));
    cs.push_back(seg(a, b, a, a));
  }
  Lazy_segment_traits tr;
  Seg_arr arr(&tr);
  insert_all(arr, cs);
  EXPECT_EQ(canonical_faces(arr), oracle_faces(cs, {}));
  EXPECT_EQ(arr.number_of_faces(), std::size_t(depth) + 2);
}

// The holes of a face come in the pre-order of relocation: a moved hole is
// followed by the components seen below it, before the next component seen
// below the closing edge.
//
//   (0,10) +----------------------+ (10,10)
//          |  H1 ----      H2 --  |
//          |    C1 -              |
//   (0,0)  +----------------------+ (10,0)
TEST(ConstructionSweep, HoleOrderIsThePreOrderOfRelocation) {
  Lazy_segment_traits tr;
  Seg_arr arr(&tr);
  insert_all(arr, {seg(0, 0, 10, 0), seg(10, 0, 10, 10), seg(10, 10, 0, 10), seg(0, 10, 0, 0),
                   seg(1, 8, 4, 8), seg(2, 5, 3, 5), seg(6, 9, 8, 9)});
  Arr_canonical<Seg_arr> text(arr);
  std::vector<std::string> holes;
  for (auto it = arr.faces_begin(); it != arr.faces_end(); ++it) {
    auto* f = Seg_arr::record(it);
    if (f->is_unbounded()) continue;
    for (auto h = f->holes_begin(); h != f->holes_end(); ++h) holes.push_back(text.cycle_text(*h));
  }
  EXPECT_EQ(holes, (std::vector<std::string>{"((1, 8) (4, 8) )", "((2, 5) (3, 5) )",
                                             "((6, 9) (8, 9) )"}));
}

// Isolated points given to the construction sweep: each is put into the top
// face and moved when a face closes around it.
//
//   (0,4) +--------+ (4,4)
//         |  p(1,1)|   q (6,1) outside
//   (0,0) +--------+ (4,0)
TEST(ConstructionSweep, IsolatedPointsMoveIntoTheirFaces) {
  using Sub = Arr_sweep_construction<Seg_arr>;
  Lazy_segment_traits tr;
  Seg_arr arr(&tr);
  Change_log<Seg_arr> log(arr);
  const std::vector<Qcurve> cs{seg(0, 0, 4, 0), seg(4, 0, 4, 4), seg(4, 4, 0, 4), seg(0, 4, 0, 0)};
  const std::vector<Qpoint> ps{Qpoint(1, 1), Qpoint(6, 1), Qpoint(2, 3)};
  const auto curves = lazy_list<Seg_arr>(cs);
  std::vector<Lazy_point> points;
  for (const Qpoint& p : ps) points.push_back(to_lazy(p));
  {
    typename Sub::Visitor visitor(&arr);
    typename Sub::Sweep sweep(arr.traits(), &visitor);
    sweep.sweep(curves.begin(), curves.end(), points.begin(), points.end());
  }
  check_sweep_arrangement(arr);
  EXPECT_EQ(canonical_faces(arr), oracle_faces(cs, ps));
  EXPECT_EQ(lines_starting(log.lines, "move_isolated_vertex"),
            (std::vector<std::string>{"move_isolated_vertex (1, 1)", "move_isolated_vertex (2, 3)"}));
}

// The addition path with existing isolated vertices and existing faces.
struct Addition_case {
  const char* id;
  std::vector<Qcurve> existing;
  std::vector<Qpoint> points;  // isolated vertices of the existing arrangement
  std::vector<Qcurve> added;
};

TEST(AdditionSweep, IsolatedVerticesAndFacesAgainstTheOracle) {
  const std::vector<Addition_case> cases{
      //   +-----+      a square of new curves closes round an existing
      //   |  p  |      isolated vertex, which moves in by a point-in-face
      //   +-----+      test; q stays outside
      {"new cycle round an isolated vertex", {seg(10, 10, 11, 10)}, {Qpoint(1, 1), Qpoint(5, 1)},
       {seg(0, 0, 2, 0), seg(2, 0, 2, 2), seg(2, 2, 0, 2), seg(0, 2, 0, 0)}},
      //   p (2,2)      a new curve ending at an existing isolated vertex turns
      //  /             it into an edge end
      {"curve ending at an isolated vertex", {seg(5, 0, 6, 0)}, {Qpoint(2, 2)}, {seg(0, 0, 2, 2)}},
      {"curve between two isolated vertices", {}, {Qpoint(0, 0), Qpoint(3, 1)}, {seg(0, 0, 3, 1)}},
      //   +--------+   a new segment inside a bounded face: its face is the
      //   |  ----  |   face below the first existing edge above it
      //   +--------+
      {"segment inside a bounded face",
       {seg(0, 0, 6, 0), seg(6, 0, 6, 4), seg(6, 4, 0, 4), seg(0, 4, 0, 0)}, {},
       {seg(2, 2, 4, 2)}},
      //   +--------+   a diagonal of new curves between existing vertices
      //   | p  /   |   splits the square on its outer boundary; the
      //   |  / [] q|   isolated vertices and the hole on the new side move
      //   +--------+
      {"diagonal splits a face with holes and points",
       {seg(0, 0, 8, 0), seg(8, 0, 8, 8), seg(8, 8, 0, 8), seg(0, 8, 0, 0), seg(4, 1, 7, 1),
        seg(7, 1, 7, 4), seg(7, 4, 4, 1)},
       {Qpoint(1, 6), Qpoint(7, 6), Qpoint(6, 2)},
       {seg(0, 0, 8, 8)}},
  };
  for (const Addition_case& c : cases) {
    SCOPED_TRACE(c.id);
    Lazy_segment_traits tr;
    Seg_arr arr(&tr);
    insert_all(arr, c.existing);
    for (const Qpoint& p : c.points) insert_point(arr, to_lazy(p));
    EXPECT_TRUE(arr_is_valid(arr));
    insert_all(arr, c.added);
    std::vector<Qcurve> all = c.existing;
    all.insert(all.end(), c.added.begin(), c.added.end());
    std::vector<Qpoint> left;
    for (const Qpoint& p : c.points) {
      bool on_end = false;
      for (const Qcurve& k : all) on_end = on_end || q_is_end_of(k, p);
      if (!on_end) left.push_back(p);
    }
    EXPECT_EQ(canonical_faces(arr), oracle_faces(all, left));
    EXPECT_EQ(arr.number_of_isolated_vertices(), left.size());
  }
}

// ---- rays and lines ------------------------------------------------------

struct Linear_case {
  const char* id;
  std::vector<Qcurve> existing;  // empty: the construction path alone
  std::vector<Qcurve> added;
  std::size_t faces;             // besides the fictitious face
  std::size_t bounded_faces;
};

TEST(ConstructionSweep, LinearConfigurationsOnBothPaths) {
  const std::vector<Linear_case> cases{
      // ------------ (a full line: two unbounded faces)
      {"line", {}, {line(0, 0, 1, 0)}, 2, 0},
      //      |      (a vertical line: the face west of it is the new one)
      {"vertical line", {}, {line(0, 0, 0, 1)}, 2, 0},
      //   <------* (0,1)
      //             `. (2,0)      two leftward rays closed by segments to
      //   <------* (0,-1)         (2,0): the face between them is unbounded
      {"rays closed to the right", {ray(0, 1, -1, 1), ray(0, -1, -1, -1)},
       {seg(0, 1, 2, 0), seg(0, -1, 2, 0)}, 2, 0},
      //   *--*  (0,3)-(2,3)
      //   ---------------- y = 0 added: the face below the line is unbounded
      {"line below existing edges", {seg(0, 3, 2, 3), seg(2, 3, 1, 5)}, {line(-1, 0, 1, 0)}, 2, 0},
      //        (0,0)
      //       /     \           a V of downward rays through (-1,-1) and
      //  (-1,-1)-----(1,-1)     (1,-1), closed by a new segment: the face
      //     /           \       below it is unbounded, the triangle bounded
      {"V closed by a segment",
       {seg(0, 0, -1, -1), seg(0, 0, 1, -1), ray(-1, -1, -2, -2), ray(1, -1, 2, -2)},
       {seg(-1, -1, 1, -1)}, 3, 1},
      //   two rays to x = -inf and +inf above a new horizontal line: the
      //   frame steps past their vertices, the line's ends split below them
      {"rays above a new line", {ray(0, 2, -1, 2), ray(1, 3, 2, 3)}, {line(0, 0, 1, 0)}, 2, 0},
      //   <----- (0,2)    three rays to x = -inf: each event's halfedge is
      //   <----- (1,1)    the left-side piece just above its vertex; the
      //   <----- (0,0)    rays stay antennas of the one face
      {"rays on the left side", {}, {ray(0, 0, -1, 0), ray(1, 1, -1, 1), ray(0, 2, -1, 2)}, 1, 0},
      //   ----- y = 2, y = 1, y = 0: three parallel lines, four faces
      {"parallel lines", {}, {line(0, 0, 1, 0), line(0, 1, 1, 1), line(0, 2, 1, 2)}, 4, 0},
      //    /\   |       a triangle left of a vertical line: its index waits in
      //   /__\  |       the top-face list, goes to the top piece left of the
      //          |       line's upper end, and the triangle becomes a hole
      //                  of the face west of the line
      {"triangle west of a vertical line", {seg(-4, 0, -2, 0), seg(-2, 0, -3, 2), seg(-3, 2, -4, 0)},
       {line(0, 0, 0, 1)}, 3, 1},
      //   |   /\        a triangle east of the vertical line stays in the
      //   |  /__\       face east of it
      {"triangle east of a vertical line", {seg(4, 0, 2, 0), seg(2, 0, 3, 2), seg(3, 2, 4, 0)},
       {line(0, 0, 0, 1)}, 3, 1},
      //   a vertical ray up and one down joined by a segment, and a
      //   vertical line beside them
      {"vertical rays and a vertical line",
       {ray(0, 1, 0, 2), ray(0, -1, 0, -2)}, {line(1, 0, 1, 1), seg(0, 1, 0, -1)}, 3, 0},
  };
  for (const Linear_case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<Qcurve> all = c.existing;
    all.insert(all.end(), c.added.begin(), c.added.end());
    Lazy_linear_traits tr;
    // Construction path: everything at once.
    Lin_arr whole(&tr);
    insert_all(whole, all);
    EXPECT_EQ(whole.number_of_faces() - 1, c.faces);
    std::size_t bounded = 0;
    for (auto f = whole.faces_begin(); f != whole.faces_end(); ++f)
      bounded += Lin_arr::record(f)->is_unbounded() ? 0 : 1;
    EXPECT_EQ(bounded, c.bounded_faces);
    // Addition path: the new curves into the existing ones, and one curve
    // at a time.
    if (!c.existing.empty()) {
      Lin_arr added(&tr);
      insert_all(added, c.existing);
      insert_all(added, c.added);
      EXPECT_EQ(canonical_faces(added), canonical_faces(whole));
    }
    Lin_arr one_by_one(&tr);
    for (const Qcurve& k : all) insert_all(one_by_one, {k});
    EXPECT_EQ(canonical_faces(one_by_one), canonical_faces(whole));
    EXPECT_EQ(canonical_faces(whole, true), oracle_linear_faces(all, {}));
  }
}

// An empty range: the construction path inserts nothing, the addition path
// sweeps the existing edges and inserts nothing; both send the two notices.
TEST(ConstructionSweep, EmptyRangeOnBothPaths) {
  Lazy_segment_traits tr;
  for (const bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "frame only" : "with edges");
    Seg_arr arr(&tr);
    if (!empty) insert_all(arr, {seg(0, 0, 2, 0), seg(2, 0, 1, 2), seg(1, 2, 0, 0)});
    const auto before = canonical_faces(arr);
    Change_log<Seg_arr> log(arr);
    insert_all(arr, {});
    EXPECT_EQ(canonical_faces(arr), before);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"before_global_change", "after_global_change"}));
  }
}

// The clockwise steps from an event's halfedge to the predecessor of a right
// curve, as its right curves get their edges (flags counted from the top).
TEST(ConstructionEvent, HalfedgeJumpCounts) {
  using Sc = Arr_construction_curve<Exact_segment_traits, int*>;
  using Ev = Arr_construction_event_of<Exact_segment_traits, int*>;
  struct Case {
    const char* id;
    bool has_left;
    std::vector<int> order;     // right curves (0 topmost) in insertion order
    std::vector<int> expected;  // jump count of each insertion
    std::vector<bool> topmost;  // is_topmost_inserted before each insertion
  };
  const std::vector<Case> cases{
      // c1, c2, c0 below a vertex without left curves: c1 first (-1, nothing
      // inserted), c2 one step below c1 (1 - 1 = 0), c0 after the lowest (2 - 1).
      {"no left curves, c1 c2 c0", false, {1, 2, 0}, {-1, 0, 1}, {true, false, true}},
      {"no left curves, top down", false, {0, 1, 2}, {-1, 0, 1}, {true, false, false}},
      {"no left curves, bottom up", false, {2, 1, 0}, {-1, 0, 1}, {true, true, true}},
      // With left curves every inserted curve above is passed.
      {"left curves, c1 c2 c0", true, {1, 2, 0}, {0, 1, 0}, {true, false, true}},
      {"left curves, bottom up", true, {2, 1, 0}, {0, 0, 0}, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Sc s[3], left;
    Ev e;
    for (int k = 2; k >= 0; --k) e.right_curves().push_back(&s[k]);  // bottom to top
    if (c.has_left) e.left_curves().push_back(&left);
    e.resize_inserted_right_curves();
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      EXPECT_EQ(e.is_topmost_inserted(&s[c.order[i]]), c.topmost[i]) << "insertion " << i;
      EXPECT_EQ(e.halfedge_jump_count(&s[c.order[i]]), c.expected[i]) << "insertion " << i;
    }
  }
}

// ---- random differential ----------------------------------------------------

TEST(ConstructionSweep, RandomSegmentsFourWaysAndTheOracle) {
  for (std::uint32_t seed = 1; seed <= 80; ++seed) {
    Random_curves gen(seed);
    Random_curve_options o;
    o.grid = 5;
    o.attempts = 70;
    const std::vector<Qcurve> cs = gen.curves(o);
    SCOPED_TRACE(describe_input(seed, cs));
    Builds<Seg_arr> b(cs);
    const auto expected = oracle_faces(cs, {});
    ASSERT_EQ(canonical_faces(b.whole), expected);
    ASSERT_EQ(canonical_faces(b.halves), expected);
    ASSERT_EQ(canonical_faces(b.one_by_one), expected);
    ASSERT_EQ(canonical_faces(b.zoned), expected);
  }
}

TEST(ConstructionSweep, RandomRaysAndLinesFourWaysAndTheOracle) {
  for (std::uint32_t seed = 1; seed <= 80; ++seed) {
    Random_curves gen(seed);
    Random_curve_options o;
    o.grid = 5;
    o.attempts = 30;
    o.rays_and_lines = true;
    const std::vector<Qcurve> cs = gen.curves(o);
    SCOPED_TRACE(describe_input(seed, cs));
    Builds<Lin_arr> b(cs);
    const auto whole = canonical_faces(b.whole);
    ASSERT_EQ(canonical_faces(b.halves), whole);
    ASSERT_EQ(canonical_faces(b.one_by_one), whole);
    ASSERT_EQ(canonical_faces(b.zoned), whole);
    ASSERT_EQ(canonical_faces(b.whole, true), oracle_linear_faces(cs, {}));
  }
}

// Isolated points: the construction sweep given them directly, against the
// addition sweep of the second half of the curves into an arrangement that
// holds the first half and the points as isolated vertices (and, for
// segments, the oracle).
template <class Arr>
void check_random_with_points(bool unbounded) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Random_curves gen(seed);
    Random_curve_options o;
    o.grid = 5;
    o.attempts = unbounded ? 25 : 50;
    o.rays_and_lines = unbounded;
    const std::vector<Qcurve> cs = gen.curves(o);
    const std::vector<Qpoint> ps = gen.points_off(cs, 4, 5);
    SCOPED_TRACE(describe_input(seed, cs));
    typename Arr::Traits_2 tr;
    Arr direct(&tr);
    {
      using Holder = Arr_sweep_construction<Arr>;
      const auto curves = lazy_list<Arr>(cs);
      std::vector<Lazy_point> points;
      for (const Qpoint& p : ps) points.push_back(to_lazy(p));
      typename Holder::Visitor visitor(&direct);
      typename Holder::Sweep sweep(direct.traits(), &visitor);
      sweep.sweep(curves.begin(), curves.end(), points.begin(), points.end());
    }
    check_sweep_arrangement(direct);
    Arr added(&tr);
    const std::size_t h = cs.size() / 2;
    insert_all(added, std::vector<Qcurve>(cs.begin(), cs.begin() + h));
    for (const Qpoint& p : ps) insert_point(added, to_lazy(p));
    insert_all(added, std::vector<Qcurve>(cs.begin() + h, cs.end()));
    ASSERT_EQ(canonical_faces(added), canonical_faces(direct));
    if (unbounded) {
      ASSERT_EQ(canonical_faces(direct, true), oracle_linear_faces(cs, ps));
    } else {
      ASSERT_EQ(canonical_faces(direct), oracle_faces(cs, ps));
    }
  }
}

TEST(AdditionSweep, RandomSegmentsWithIsolatedPoints) { check_random_with_points<Seg_arr>(false); }
TEST(AdditionSweep, RandomRaysAndLinesWithIsolatedPoints) { check_random_with_points<Lin_arr>(true); }

// A vertex with more curves on each side than an event holds in place, and
// more than 64 to its right: fans into and out of the origin, closed into
// triangles by vertical chains, built the four ways and against the oracle.
//   (-7,n) |\      /| (7,n)
//          | \    / |
//          |  (0,0) |
//          | /    \ |
//  (-7,-n) |/      \| (7,-n)
TEST(ConstructionSweep, CrowdedVertexFourWaysAndTheOracle) {
  for (const int n : {2, 3, 40}) {
    SCOPED_TRACE(n);
    std::vector<Qcurve> cs;
    for (int k = -n; k <= n; ++k) {
      cs.push_back(seg(0, 0, 7, k));
      cs.push_back(seg(-7, k, 0, 0));
      if (k < n) {
        cs.push_back(seg(7, k, 7, k + 1));
        cs.push_back(seg(-7, k, -7, k + 1));
      }
    }
    Builds<Seg_arr> b(cs);
    const auto expected = oracle_faces(cs, {});
    EXPECT_EQ(canonical_faces(b.whole), expected);
    EXPECT_EQ(canonical_faces(b.halves), expected);
    EXPECT_EQ(canonical_faces(b.one_by_one), expected);
    EXPECT_EQ(canonical_faces(b.zoned), expected);
  }
}

}  // namespace
}  // namespace VESK::test
