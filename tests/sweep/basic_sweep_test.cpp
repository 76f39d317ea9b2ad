// The basic sweep and its records: event order, left and right curve order,
// the visitor protocol as a recording visitor saw it, and the subcurve trees.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>

#include "support/Exact_linear_traits.h"
#include "support/Lazy_curves.h"
#include "support/Random_curves.h"
#include "support/Recording_sweep_visitor.h"

namespace VESK::test {
namespace {

template <class Tr>
struct Plain_sweep {
  using Subcurve = Plain_subcurve<Tr>;
  using Event = Plain_event<Tr>;
  using Visitor = Recording_sweep_visitor<Tr, Subcurve, Event>;
  using Sweep = Basic_sweep_line_2<Tr, Visitor, Subcurve, Event>;
};

using Seg = Plain_sweep<Exact_segment_traits>;
using Lin = Plain_sweep<Exact_linear_traits>;
using Lazy_seg = Plain_sweep<Lazy_segment_traits>;
using Lazy_lin = Plain_sweep<Lazy_linear_traits>;

// The same input as test curves or as the library's curves.
template <class Tr>
auto as_curves(const std::vector<Qcurve>& cs) {
  if constexpr (std::is_same_v<Tr, Lazy_segment_traits>) {
    std::vector<Lazy_segment> out;
    for (const Qcurve& c : cs) out.push_back(to_lazy_segment(c));
    return out;
  } else if constexpr (std::is_same_v<Tr, Lazy_linear_traits>) {
    std::vector<Lazy_linear> out;
    for (const Qcurve& c : cs) out.push_back(to_lazy_linear(c));
    return out;
  } else {
    return cs;
  }
}
template <class Tr>
auto as_points(const std::vector<Qpoint>& ps) {
  if constexpr (std::is_same_v<typename Tr::Point_2, Qpoint>) {
    return ps;
  } else {
    std::vector<Lazy_point> out;
    for (const Qpoint& p : ps) out.push_back(to_lazy(p));
    return out;
  }
}
inline Qpoint as_q(const Qpoint& p) { return p; }
inline Qpoint as_q(const Lazy_point& p) { return to_q(p); }

template <class S>
std::vector<std::string> handled(const typename S::Visitor& v) {
  std::vector<std::string> out;
  for (const std::string& l : v.log())
    if (l.rfind("before_handle_event ", 0) == 0) out.push_back(l.substr(20, l.find(" attr") - 20));
  return out;
}

TEST(BasicSweep, NoInputCallsOnlyTheFrameHooks) {
  Exact_segment_traits tr;
  Seg::Visitor v;
  std::vector<Qcurve> none;
  std::vector<Qpoint> no_points;
  {
    Seg::Sweep s(&tr, &v);
    s.sweep(none.begin(), none.end(), no_points.begin(), no_points.end());
    EXPECT_EQ(s.number_of_allocated_events(), 0u);
  }
  EXPECT_EQ(v.log(), (std::vector<std::string>{"before_sweep", "after_sweep"}));
}

// The event order with ends at infinity:
//
//   R1 <----------* (0,1)           V1 ^ (2,3)..+inf
//                                      |
//   p (-10^6, 0)            p (2,0) *    * (3,0) --------> R3
//                                                  * (4,5) / R4
//   R2 (slope 1) <-* (0,-1)         V2 | (2,-3)..-inf
template <class S, class Tr>
void check_event_order_with_ends_at_infinity() {
  Tr tr;
  typename S::Visitor v;
  const auto curves = as_curves<Tr>({ray(0, 1, -1, 1), ray(0, -1, -1, -2), ray(2, 3, 2, 4),
                                     ray(2, -3, 2, -4), ray(3, 0, 4, 0), ray(4, 5, 5, 6)});
  const auto points = as_points<Tr>({Qpoint(2, 0), Qpoint(-1000000, 0)});
  {
    typename S::Sweep s(&tr, &v);
    s.sweep(curves.begin(), curves.end(), points.begin(), points.end());
  }
  const std::vector<std::string> expected{
      "[x:-1 y:-1 <(-1, -2) (0, -1)]]",  // R2 at x = -inf, below R1 there
      "[x:-1 y:0 <(-1, 1) (0, 1)]]",
      "(-1000000, 0)",
      "(0, -1)",
      "(0, 1)",
      "[x:0 y:-1 <(2, -4) (2, -3)]]",  // x = 2: y = -inf first
      "(2, -3)",
      "(2, 0)",
      "(2, 3)",
      "[x:0 y:1 [(2, 3) (2, 4)>]",  // y = +inf last
      "(3, 0)",
      "(4, 5)",
      "[x:1 y:0 [(3, 0) (4, 0)>]",  // x = +inf by the y-order there
      "[x:1 y:1 [(4, 5) (5, 6)>]",
  };
  EXPECT_EQ(handled<S>(v), expected);
}

TEST(BasicSweep, EventOrderWithEndsAtInfinity) {
  check_event_order_with_ends_at_infinity<Lin, Exact_linear_traits>();
  check_event_order_with_ends_at_infinity<Lazy_lin, Lazy_linear_traits>();
}

// A line and a vertical line cannot both be swept (they cross), so each of
// the full lines is swept alone: its two ends are events at infinity.
TEST(BasicSweep, FullLinesGiveTwoEventsAtInfinity) {
  struct Case {
    const char* id;
    Qcurve cv;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases{
      {"horizontal", line(0, 0, 1, 0), {"[x:-1 y:0 <(0, 0) (1, 0)>]", "[x:1 y:0 <(0, 0) (1, 0)>]"}},
      {"vertical", line(0, 0, 0, 1), {"[x:0 y:-1 <(0, 0) (0, 1)>]", "[x:0 y:1 <(0, 0) (0, 1)>]"}},
      {"positive slope", line(0, 0, 1, 1),
       {"[x:-1 y:-1 <(0, 0) (1, 1)>]", "[x:1 y:1 <(0, 0) (1, 1)>]"}},
      {"negative slope", line(0, 0, 1, -1),
       {"[x:-1 y:1 <(0, 0) (1, -1)>]", "[x:1 y:-1 <(0, 0) (1, -1)>]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Exact_linear_traits tr;
    Lin::Visitor v;
    std::vector<Qcurve> curves{c.cv};
    Lin::Sweep s(&tr, &v);
    s.sweep(curves.begin(), curves.end());
    EXPECT_EQ(handled<Lin>(v), c.events);
  }
}

//   (0,0) *----* (1,1) ----* (2,0)     a shared end: one event, both bits
TEST(BasicSweep, SharedEndIsOneEventWithBothCurves) {
  Exact_segment_traits tr;
  Seg::Visitor v(true);
  std::vector<Qcurve> curves{seg(1, 1, 2, 0), seg(0, 0, 1, 1)};
  Seg::Sweep s(&tr, &v);
  s.sweep(curves.begin(), curves.end());
  ASSERT_EQ(v.records().size(), 3u);
  const auto& mid = v.records()[1];
  EXPECT_EQ(mid.point, Qpoint(1, 1));
  EXPECT_EQ(mid.attribute, 0x903u);
  EXPECT_EQ(mid.left, std::vector<Qcurve>{seg(0, 0, 1, 1)});
  EXPECT_EQ(mid.right, std::vector<Qcurve>{seg(1, 1, 2, 0)});
  EXPECT_EQ(v.handled_events()[1]->point(), Qpoint(1, 1));
  // Kept events live until the sweep is destroyed.
  EXPECT_EQ(s.number_of_allocated_events(), 3u);
}

// A fan around (0,0): the event sequence and add_subcurve curves are the same
// for every input order; which curve reports update_event is not.
//
//   (-2,1)  (0,2)  (2,2)
//        `.   |   .'
//   (-2,0)--- * ---(2,0)
//        .'   |
//  (-2,-1)  (0,-2)
template <class S, class Tr>
void check_fan_in_every_input_order() {
  Tr tr;
  const auto fan = as_curves<Tr>({seg(0, 0, -2, 1), seg(0, 0, -2, 0), seg(0, 0, -2, -1),
                                  seg(0, 0, 0, 2), seg(0, 0, 0, -2), seg(0, 0, 2, 2),
                                  seg(0, 0, 2, 0)});
  std::vector<int> perm(fan.size());
  std::iota(perm.begin(), perm.end(), 0);
  std::vector<std::string> reference;
  int runs = 0;
  do {
    std::remove_const_t<decltype(fan)> input;
    for (int i : perm) input.push_back(fan[i]);
    typename S::Visitor v;
    {
      typename S::Sweep s(&tr, &v);
      s.sweep(input.begin(), input.end());
      EXPECT_EQ(s.number_of_allocated_events(), 0u);
    }
    if (reference.empty()) {
      reference = v.order_free_log();
      // At the centre the left curves come bottom to top, and so do the
      // right curves (the vertical one is the highest just right of it).
      const auto at = std::find(reference.begin(), reference.end(),
                                "before_handle_event (0, 0) attr 0x903");
      ASSERT_NE(at, reference.end());
      const std::vector<std::string> left(at + 1, at + 5);
      // Just left of the point a vertical curve is below every other one.
      EXPECT_EQ(left, (std::vector<std::string>{"add_subcurve [(0, -2) (0, 0)]",
                                                "add_subcurve [(-2, -1) (0, 0)]",
                                                "add_subcurve [(-2, 0) (0, 0)]",
                                                "add_subcurve [(-2, 1) (0, 0)]"}));
      EXPECT_EQ(*(at + 5),
                "after_handle_event (0, 0) hint end right [(0, 0) (2, 0)] [(0, 0) (2, 2)] "
                "[(0, 0) (0, 2)]");
    } else {
      ASSERT_EQ(v.order_free_log(), reference) << "permutation " << runs;
    }
    ++runs;
  } while (std::next_permutation(perm.begin(), perm.end()));
  EXPECT_EQ(runs, 5040);
}

TEST(BasicSweep, FanGivesOneEventSequenceInEveryInputOrder) {
  check_fan_in_every_input_order<Seg, Exact_segment_traits>();
  check_fan_in_every_input_order<Lazy_seg, Lazy_segment_traits>();
}

//   (0,0) *-------*-------* (4,0)      the point (4,0) joins the end's event;
//                 p (2,0)              the point (2,0) lies inside the segment
TEST(BasicSweep, IsolatedPointsOnAnEndAndInsideACurve) {
  Exact_segment_traits tr;
  Seg::Visitor v(true);
  std::vector<Qcurve> curves{seg(0, 0, 4, 0)};
  std::vector<Qpoint> points{Qpoint(4, 0), Qpoint(2, 0)};
  Seg::Sweep s(&tr, &v);
  s.sweep(curves.begin(), curves.end(), points.begin(), points.end());
  const std::vector<std::string> expected{
      "before_sweep",
      "update_event (4, 0) point (4, 0) old",
      "update_event (2, 0) point (2, 0) new",
      "before_handle_event (0, 0) attr 0x901",
      "after_handle_event (0, 0) hint end right [(0, 0) (4, 0)]",
      "before_handle_event (2, 0) attr 0x904",
      "after_handle_event (2, 0) hint [(0, 0) (4, 0)] on_curve right",
      "before_handle_event (4, 0) attr 0x906",
      "add_subcurve [(0, 0) (4, 0)]",
      "after_handle_event (4, 0) hint end right",
      "after_sweep"};
  EXPECT_EQ(v.log(), expected);
}

// The insert hint of an event without left curves: below the curve above it.
//
//   (0,4) *---------------* (6,4)
//            p (2,2)
//   (0,0) *---------------* (6,0)
TEST(BasicSweep, HintOfAnEventBetweenTwoCurves) {
  Exact_segment_traits tr;
  Seg::Visitor v;
  std::vector<Qcurve> curves{seg(0, 0, 6, 0), seg(0, 4, 6, 4)};
  std::vector<Qpoint> points{Qpoint(2, 2), Qpoint(3, 5), Qpoint(3, -1)};
  Seg::Sweep s(&tr, &v);
  s.sweep(curves.begin(), curves.end(), points.begin(), points.end());
  const auto& log = v.log();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "after_handle_event (2, 2) hint [(0, 4) (6, 4)] right"),
            log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "after_handle_event (3, -1) hint [(0, 0) (6, 0)] right"),
            log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "after_handle_event (3, 5) hint end right"),
            log.end());
}

// A traits operation that throws in the middle of the sweep leaves it; the
// sweep's destructor still frees every event and subcurve (the sanitizer
// run checks for leaks).
struct Throwing_traits : Exact_segment_traits {
  mutable int calls_left = 0;
  Comparison_result compare_y_at_x(const Qpoint& p, const Qcurve& cv) const {
    if (--calls_left < 0) throw std::runtime_error("traits failure");
    return Exact_segment_traits::compare_y_at_x(p, cv);
  }
};

TEST(BasicSweep, ThrowingTraitsLeakNothing) {
  using S = Plain_sweep<Throwing_traits>;
  const std::vector<Qcurve> curves{seg(0, 0, 6, 0), seg(0, 4, 6, 4), seg(1, 1, 2, 2),
                                   seg(3, 1, 4, 2), seg(2, 3, 5, 3)};
  for (int budget = 0; budget < 6; ++budget) {
    SCOPED_TRACE(budget);
    Throwing_traits tr;
    tr.calls_left = budget;
    S::Visitor v(budget % 2 == 0);
    S::Sweep s(&tr, &v);
    EXPECT_THROW(s.sweep(curves.begin(), curves.end()), std::runtime_error);
  }
}

// Random interior-disjoint segments, rays and lines: the handled events are
// the distinct curve ends and points in the event order, each with the
// right attribute bits, and every event's left and right curves come bottom
// to top; the status line is empty at the end.
template <class S, class Tr>
void check_random_sweep(std::uint32_t seed, bool unbounded) {
  Random_curves gen(seed);
  Random_curve_options o;
  o.grid = 6;
  o.attempts = 40;
  o.rays_and_lines = unbounded;
  const std::vector<Qcurve> curves = gen.curves(o);
  const std::vector<Qpoint> points = gen.points_off(curves, 3, 6);
  SCOPED_TRACE(describe_input(seed, curves));
  Tr tr;
  typename S::Visitor v;
  typename S::Sweep s(&tr, &v);
  s.sweep(curves.begin(), curves.end(), points.begin(), points.end());

  // Oracle: the finite events are the distinct finite ends and points in
  // lexicographic order; events at infinity are checked by count and by
  // their neighbours' x where they have one.
  std::vector<Qpoint> finite;
  std::size_t infinite = 0;
  for (const Qcurve& c : curves) {
    if (c.has_left()) finite.push_back(c.left()); else ++infinite;
    if (c.has_right()) finite.push_back(c.right()); else ++infinite;
  }
  for (const Qpoint& p : points) finite.push_back(p);
  std::sort(finite.begin(), finite.end(),
            [](const Qpoint& a, const Qpoint& b) { return q_compare_xy(a, b) == SMALLER; });
  finite.erase(std::unique(finite.begin(), finite.end()), finite.end());

  std::vector<Qpoint> seen;
  std::size_t seen_infinite = 0;
  int phase = 0;  // 0: x = -inf, 1: finite x, 2: x = +inf
  using Record = typename S::Visitor::Event_record;
  const Record* prev = nullptr;
  for (const Record& rec : v.records()) {
    const Record* e = &rec;
    const int xb = e->x_boundary;
    ASSERT_GE(xb + 1, phase) << "events at x = -inf / finite / +inf out of order";
    phase = xb + 1;
    if (e->is_finite()) {
      seen.push_back(e->point);
    } else {
      ++seen_infinite;
      ASSERT_EQ(e->left.size() + e->right.size(), 1u);
    }
    const Qcurve* incident = e->left.empty() ? (e->right.empty() ? nullptr : &e->right.front())
                                             : &e->left.front();
    if constexpr (std::is_same_v<Tr, Exact_linear_traits>) {
      // y = +-inf after a finite event: its vertical line is not left of it.
      if (prev != nullptr && !e->is_finite() && xb == 0 && prev->is_finite()) {
        ASSERT_NE(tr.compare_x_at_y(prev->point, *incident), LARGER);
      }
      // Same x: the y = -inf event of a vertical line comes before its
      // finite events, the y = +inf event after them.
      if (prev != nullptr && !e->is_finite() && e->y_boundary == -1 && xb == 0 &&
          prev->is_finite()) {
        ASSERT_EQ(tr.compare_x_at_y(prev->point, *incident), SMALLER);
      }
    }
    // Bottom-to-top order of the left curves (just left of the point) and
    // of the right curves (just right of it).
    if (e->is_finite()) {
      for (std::size_t i = 0; i + 1 < e->left.size(); ++i)
        ASSERT_EQ(tr.compare_y_at_x_left(e->left[i], e->left[i + 1], e->point), SMALLER);
      for (std::size_t i = 0; i + 1 < e->right.size(); ++i)
        ASSERT_EQ(tr.compare_y_at_x_right(e->right[i], e->right[i + 1], e->point), SMALLER);
      std::uint32_t bits = 0x900;
      for (const Qcurve& c : curves) {
        if (c.has_left() && c.left() == e->point) bits |= 0x1;
        if (c.has_right() && c.right() == e->point) bits |= 0x2;
      }
      if (std::find(points.begin(), points.end(), e->point) != points.end()) bits |= 0x4;
      ASSERT_EQ(e->attribute, bits) << e->point;
      // The curves at the event are exactly those with an end there.
      std::size_t ends_here = 0;
      for (const Qcurve& c : curves) ends_here += q_is_end_of(c, e->point) ? 1 : 0;
      ASSERT_EQ(e->left.size() + e->right.size(), ends_here);
    }
    prev = e;
  }
  EXPECT_EQ(seen, finite);
  EXPECT_EQ(seen_infinite, infinite);
  EXPECT_TRUE(s.is_status_line_empty());

  // The library's traits see the same events with the same curves.
  using Lazy = std::conditional_t<std::is_same_v<Tr, Exact_linear_traits>, Lazy_lin, Lazy_seg>;
  using Lazy_traits = std::conditional_t<std::is_same_v<Tr, Exact_linear_traits>,
                                         Lazy_linear_traits, Lazy_segment_traits>;
  Lazy_traits lazy_tr;
  typename Lazy::Visitor lazy_v;
  const auto lazy_curves = as_curves<Lazy_traits>(curves);
  const auto lazy_points = as_points<Lazy_traits>(points);
  {
    typename Lazy::Sweep lazy_s(&lazy_tr, &lazy_v);
    lazy_s.sweep(lazy_curves.begin(), lazy_curves.end(), lazy_points.begin(), lazy_points.end());
  }
  ASSERT_EQ(lazy_v.records().size(), v.records().size());
  for (std::size_t i = 0; i < v.records().size(); ++i) {
    const auto& a = v.records()[i];
    const auto& b = lazy_v.records()[i];
    ASSERT_EQ(a.attribute, b.attribute) << "event " << i;
    ASSERT_EQ(a.left.size(), b.left.size()) << "event " << i;
    ASSERT_EQ(a.right.size(), b.right.size()) << "event " << i;
    if (a.is_finite()) {
      ASSERT_EQ(a.point, to_q(b.point)) << "event " << i;
    }
  }
}

TEST(BasicSweep, RandomSegmentsAgainstTheOracle) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) check_random_sweep<Seg, Exact_segment_traits>(seed, false);
}

TEST(BasicSweep, RandomRaysAndLinesAgainstTheOracle) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) check_random_sweep<Lin, Exact_linear_traits>(seed, true);
}

// ---- the records -------------------------------------------------------

using Ev = Seg::Event;
using Sc = Seg::Subcurve;

// Overlap tree: t = (a, u), u = (b, c), with leaves a, b, c.
struct Tree : ::testing::Test {
  Sc a, b, c, d, u, t;
  void SetUp() override {
    u.set_originating_subcurves(&b, &c);
    t.set_originating_subcurves(&a, &u);
  }
  template <class F>
  std::vector<Sc*> list(F f) {
    std::vector<Sc*> out;
    f(std::back_inserter(out));
    return out;
  }
};

TEST_F(Tree, NodesAndLeaves) {
  EXPECT_EQ(list([&](auto o) { t.collect_nodes(o); }), (std::vector<Sc*>{&t, &a, &u, &b, &c}));
  EXPECT_EQ(list([&](auto o) { t.collect_leaves(o); }), (std::vector<Sc*>{&a, &b, &c}));
  EXPECT_EQ(list([&](auto o) { a.collect_leaves(o); }), (std::vector<Sc*>{&a}));
  EXPECT_TRUE(t.has_node(&t));
  EXPECT_TRUE(a.has_node(&a));
  EXPECT_TRUE(t.has_node(&u));
  EXPECT_FALSE(t.has_leaf(&u));
  EXPECT_TRUE(t.has_leaf(&c));
  EXPECT_FALSE(u.has_node(&a));
  EXPECT_TRUE(u.shares_leaf_with(&t));
  EXPECT_FALSE(u.shares_leaf_with(&a));
  EXPECT_FALSE(u.shares_leaf_with(&d));
}

TEST_F(Tree, NodesOutsideAnotherTree) {
  struct Case {
    const char* id;
    Sc* of;
    Sc* other;
    std::vector<Sc*> expected;
  };
  Sc v;  // v = (a, b): shares a and b with t
  v.set_originating_subcurves(&a, &b);
  const std::vector<Case> cases{
      {"disjoint: t's children", &t, &d, {&a, &u}},
      {"other is u: a, then u's leaves", &t, &u, {&a, &b, &c}},
      {"other holds a and b", &t, &v, {&a, &u}},
      {"leaf held by other", &a, &t, {&a}},
      {"leaf not held", &d, &t, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(list([&](auto o) { k.of->collect_nodes_outside(k.other, o); }), k.expected);
  }
}

// Random overlap forests, chains deeper than the walks' frame stack among
// them: the tree tests agree with the node and leaf lists.
TEST(TreeTests, RandomForestsAgreeWithTheNodeAndLeafLists) {
  const auto nodes = [](const Sc* s) {
    std::vector<Sc*> out;
    s->collect_nodes(std::back_inserter(out));
    return out;
  };
  const auto leaves = [](const Sc* s) {
    std::vector<Sc*> out;
    s->collect_leaves(std::back_inserter(out));
    return out;
  };
  const auto holds = [](const std::vector<Sc*>& v, const Sc* s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const std::size_t n_leaves = 3 + rng() % 6;
    const std::size_t n_inner = seed % 4 == 0 ? 90 : 1 + rng() % 12;
    std::vector<Sc> pool(n_leaves + n_inner);
    for (std::size_t i = n_leaves; i < pool.size(); ++i) {
      // Every fourth forest is one long chain, each link down child 1 or child 2.
      Sc* x = &pool[seed % 4 == 0 ? i - 1 : rng() % i];
      Sc* y = &pool[rng() % n_leaves];
      if (rng() % 2 == 0) std::swap(x, y);
      pool[i].set_originating_subcurves(x, y);
    }
    for (const Sc& p : pool) {
      const std::vector<Sc*> p_nodes = nodes(&p), p_leaves = leaves(&p);
      for (const Sc& q : pool) {
        const std::vector<Sc*> q_leaves = leaves(&q);
        bool shared = false;
        for (Sc* l : p_leaves) shared = shared || holds(q_leaves, l);
        ASSERT_EQ(p.has_node(&q), holds(p_nodes, &q)) << &p - pool.data() << " " << &q - pool.data();
        ASSERT_EQ(p.has_leaf(&q), holds(p_leaves, &q)) << &p - pool.data() << " " << &q - pool.data();
        ASSERT_EQ(p.shares_leaf_with(&q), shared) << &p - pool.data() << " " << &q - pool.data();
      }
    }
  }
}

TEST_F(Tree, LeftCurveRules) {
  Ev e;
  e.add_curve_to_left(&a);
  e.add_curve_to_left(&d);
  e.add_curve_to_left(&a);  // already listed
  EXPECT_EQ(std::vector<Sc*>(e.left_curves().begin(), e.left_curves().end()),
            (std::vector<Sc*>{&a, &d}));
  e.add_curve_to_left(&t);  // t's tree holds a: takes a's place
  EXPECT_EQ(std::vector<Sc*>(e.left_curves().begin(), e.left_curves().end()),
            (std::vector<Sc*>{&t, &d}));
  e.add_curve_to_left(&b);  // held by t's tree: unchanged
  EXPECT_EQ(e.number_of_left_curves(), 2u);
  EXPECT_TRUE(e.adjacent_on_left(&d, &t));
  EXPECT_FALSE(e.adjacent_on_left(&d, &a));
  e.drop_left_curve_sharing_leaf(&u);
  EXPECT_EQ(std::vector<Sc*>(e.left_curves().begin(), e.left_curves().end()),
            (std::vector<Sc*>{&d}));
}

TEST_F(Tree, RightCurveRules) {
  Exact_segment_traits tr;
  a.set_curve(seg(0, 0, 2, 2));
  b.set_curve(seg(0, 0, 2, 0));
  c.set_curve(seg(0, 0, 4, 4));  // overlaps a to the right of (0,0)
  Ev e;
  e.set_point(Qpoint(0, 0));
  e.set_attribute(0x900);
  EXPECT_FALSE(e.add_curve_to_right(&a, &tr).first);  // empty: appended
  const auto [below, pos_b] = e.add_curve_to_right(&b, &tr);
  EXPECT_FALSE(below);
  EXPECT_EQ(*pos_b, &b);
  EXPECT_EQ(e.right_curves().front(), &b);
  const auto [overlap, pos] = e.add_curve_to_right(&c, &tr);
  EXPECT_TRUE(overlap);
  EXPECT_EQ(*pos, &a);
  EXPECT_EQ(e.number_of_right_curves(), 2u);
  EXPECT_TRUE(e.comes_later_on_right(&a, &b));
  EXPECT_FALSE(e.comes_later_on_right(&b, &a));

  // At infinity a second right curve is an overlap, not inserted.
  Ev inf;
  inf.set_boundary_attributes(-1, 0);
  EXPECT_FALSE(inf.add_curve_to_right(&a, &tr).first);
  EXPECT_TRUE(inf.add_curve_to_right(&b, &tr).first);
  EXPECT_EQ(inf.number_of_right_curves(), 1u);
  EXPECT_EQ(inf.attribute(), 0x880u);
}

}  // namespace
}  // namespace VESK::test
