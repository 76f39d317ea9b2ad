// The intersecting sweep: crossings, weak intersections and overlaps as a
// recording visitor saw them, the pair set, the failure of a broken overlap,
// and random crossing curves against an exact oracle of all pairwise
// intersections.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <VESK/Sweep_line_2/Sweep_line_2.h>

#include "support/Exact_intersecting_traits.h"
#include "support/Lazy_curves.h"
#include "support/Recording_sweep_visitor.h"

namespace VESK::test {
namespace {

// Records also the pieces themselves: after an event is handled its left
// curves already hold what goes on to the right.
template <class Tr>
class Piece_recording_visitor
    : public Recording_sweep_visitor<Tr, Plain_subcurve<Tr>, Plain_event<Tr>> {
 public:
  using Base = Recording_sweep_visitor<Tr, Plain_subcurve<Tr>, Plain_event<Tr>>;
  void add_subcurve(const typename Tr::X_monotone_curve_2& cv, Plain_subcurve<Tr>* sc) {
    Base::add_subcurve(cv, sc);
    m_pieces.push_back(cv);
    std::vector<Plain_subcurve<Tr>*> leaves;
    sc->collect_leaves(std::back_inserter(leaves));
    m_leaves.push_back(leaves.size());
  }
  const std::vector<typename Tr::X_monotone_curve_2>& piece_curves() const { return m_pieces; }
  // For each piece, the number of input curves its subcurve stands for.
  const std::vector<std::size_t>& piece_leaves() const { return m_leaves; }

 private:
  std::vector<typename Tr::X_monotone_curve_2> m_pieces;
  std::vector<std::size_t> m_leaves;
};

template <class Tr>
struct Crossing_sweep {
  using Subcurve = Plain_subcurve<Tr>;
  using Event = Plain_event<Tr>;
  using Visitor = Piece_recording_visitor<Tr>;
  using Sweep = Sweep_line_2<Tr, Visitor, Subcurve, Event>;
};

using Seg = Crossing_sweep<Intersecting_segment_traits>;
using Lin = Crossing_sweep<Intersecting_linear_traits>;
using Lazy_seg = Crossing_sweep<Lazy_segment_traits>;
using Lazy_lin = Crossing_sweep<Lazy_linear_traits>;

constexpr std::uint32_t INTERSECTION = 0x10, WEAK = 0x20, OVERLAP = 0x40;

std::vector<Xcurve> with_ids(const std::vector<Qcurve>& cs) {
  std::vector<Xcurve> out;
  for (std::size_t i = 0; i < cs.size(); ++i) out.emplace_back(cs[i], static_cast<int>(i));
  return out;
}

std::string text(const Qcurve& c) {
  std::ostringstream os;
  os << c;
  return os.str();
}

// One run of the sweep over the test traits, with what it told its visitor.
template <class S, class Tr>
struct Sweep_run {
  Tr traits;
  typename S::Visitor visitor;
  std::uint32_t buckets = 0;

  explicit Sweep_run(const std::vector<Qcurve>& cs) {
    const std::vector<Xcurve> input = with_ids(cs);
    typename S::Sweep s(&traits, &visitor);
    s.sweep(input.begin(), input.end());
    buckets = s.tested_pairs().bucket_count();
    EXPECT_TRUE(s.is_status_line_empty());
    EXPECT_EQ(s.number_of_allocated_events(), 0u);
  }

  std::vector<std::string> pieces() const {
    std::vector<std::string> out;
    for (const std::string& l : visitor.log())
      if (l.rfind("add_subcurve ", 0) == 0) out.push_back(l.substr(13));
    return out;
  }
  const typename S::Visitor::Event_record& at(const Qpoint& p) const {
    for (const auto& r : visitor.records())
      if (r.is_finite() && r.point == p) return r;
    throw std::runtime_error("no event at the point");
  }
  bool logged(const std::string& line) const {
    return std::find(visitor.log().begin(), visitor.log().end(), line) != visitor.log().end();
  }
};

using Seg_run = Sweep_run<Seg, Intersecting_segment_traits>;

std::vector<std::string> texts(const std::vector<Xcurve>& cs) {
  std::vector<std::string> out;
  for (const Xcurve& c : cs) out.push_back(text(c));
  return out;
}

// ---- the edge cases, each with its picture ----------------------------

//   (0,2) .     . (2,2)
//          `. .'
//           (1,1)          one event, crossing; the order flips
//          .' `.
//   (0,0) '     ` (2,0)
TEST(IntersectingSweep, CrossingExchangesTheOrder) {
  Seg_run r({seg(0, 0, 2, 2), seg(0, 2, 2, 0)});
  const auto& e = r.at(Qpoint(1, 1));
  EXPECT_EQ(e.attribute, 0x900u | INTERSECTION);
  EXPECT_EQ(e.left.size(), 2u);
  EXPECT_EQ(texts(e.right), (std::vector<std::string>{"[(1, 1) (2, 0)]", "[(1, 1) (2, 2)]"}));
  EXPECT_EQ(r.pieces(), (std::vector<std::string>{"[(0, 0) (1, 1)]", "[(0, 2) (1, 1)]",
                                                   "[(1, 1) (2, 0)]", "[(1, 1) (2, 2)]"}));
  EXPECT_EQ(r.visitor.records().size(), 5u);
}

//   (0,0) *------*(4,0)    common left end, common right end: the shared
//          \    /          point is skipped, no event is added
//           (2,-2)
TEST(IntersectingSweep, CommonEndsAreNoNewEvents) {
  struct Case {
    const char* id;
    std::vector<Qcurve> curves;
  };
  const std::vector<Case> cases{
      {"common left end", {seg(0, 0, 4, 0), seg(0, 0, 2, -2)}},
      {"common right end", {seg(0, 0, 4, 0), seg(2, -2, 4, 0)}},
      {"closed triangle", {seg(0, 0, 4, 0), seg(0, 0, 2, -2), seg(2, -2, 4, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Seg_run r(c.curves);
    for (const auto& e : r.visitor.records()) EXPECT_EQ(e.attribute & (INTERSECTION | WEAK), 0u);
    EXPECT_EQ(r.pieces().size(), c.curves.size());
    // Every pair that became neighbours was intersected once.
    for (const auto& [pair, n] : r.traits.calls()) EXPECT_EQ(n, 1);
  }
}

//            * (2,2)
//            |             T-junction: the vertical end lies inside the
//   (0,0) *--*--* (4,0)    horizontal segment, which is split there
TEST(IntersectingSweep, EndInsideAnotherCurveIsAWeakIntersection) {
  struct Case {
    const char* id;
    std::vector<Qcurve> curves;
    Qpoint at;
    std::uint32_t bits;
  };
  const std::vector<Case> cases{
      {"starts on it", {seg(0, 0, 4, 0), seg(2, 0, 2, 2)}, Qpoint(2, 0), 0x901u | WEAK},
      {"ends on it", {seg(0, 0, 4, 0), seg(1, 2, 2, 0)}, Qpoint(2, 0), 0x902u | WEAK},
      {"found by neighbours", {seg(0, 0, 4, 0), seg(1, 2, 2, 0), seg(0, 1, 4, 1)},
       Qpoint(2, 0), 0x902u | WEAK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Seg_run r(c.curves);
    EXPECT_EQ(r.at(c.at).attribute & ~INTERSECTION, c.bits);
    EXPECT_TRUE(r.logged("update_event (2, 0) through [(0, 0) (4, 0)]"));
    const auto p = r.pieces();
    EXPECT_NE(std::find(p.begin(), p.end(), "[(0, 0) (2, 0)]"), p.end());
    EXPECT_NE(std::find(p.begin(), p.end(), "[(2, 0) (4, 0)]"), p.end());
  }
}

//   (0,0) *====*====*----* (6,0)     a = [0,4], b = [2,6]: one overlap
//              2    4                subcurve from 2 to 4, a alone before,
//                                    b alone after
TEST(IntersectingSweep, PartialOverlapBecomesOneSubcurve) {
  Seg_run r({seg(0, 0, 4, 0), seg(2, 0, 6, 0)});
  EXPECT_EQ(r.pieces(),
            (std::vector<std::string>{"[(0, 0) (2, 0)]", "[(2, 0) (4, 0)]", "[(4, 0) (6, 0)]"}));
  EXPECT_EQ(r.visitor.piece_leaves(), (std::vector<std::size_t>{1, 2, 1}));
  EXPECT_TRUE(r.at(Qpoint(2, 0)).attribute & OVERLAP);
  EXPECT_TRUE(r.at(Qpoint(4, 0)).attribute & OVERLAP);
  EXPECT_EQ(r.at(Qpoint(2, 0)).right.size(), 1u);
  EXPECT_EQ(r.at(Qpoint(4, 0)).left.size(), 1u);
  EXPECT_EQ(r.at(Qpoint(4, 0)).right.size(), 1u);
}

//   (0,0) *=========*-----* (6,0)    a = [0,6], b = [0,3] from one left
//                   3                end: merged while the queue is built
TEST(IntersectingSweep, OverlapFromACommonLeftEnd) {
  for (const bool b_first : {false, true}) {
    SCOPED_TRACE(b_first ? "short curve first" : "long curve first");
    const std::vector<Qcurve> cs = b_first ? std::vector<Qcurve>{seg(0, 0, 3, 0), seg(0, 0, 6, 0)}
                                           : std::vector<Qcurve>{seg(0, 0, 6, 0), seg(0, 0, 3, 0)};
    Seg_run r(cs);
    EXPECT_EQ(r.pieces(), (std::vector<std::string>{"[(0, 0) (3, 0)]", "[(3, 0) (6, 0)]"}));
    EXPECT_EQ(r.visitor.piece_leaves(), (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(r.at(Qpoint(0, 0)).attribute, 0x901u | OVERLAP);
    EXPECT_EQ(r.at(Qpoint(0, 0)).right.size(), 1u);
    // The long curve goes on from the end of the overlap.
    EXPECT_EQ(r.at(Qpoint(3, 0)).right.size(), 1u);
    EXPECT_TRUE(r.at(Qpoint(3, 0)).attribute & WEAK);
  }
}

//   a  *=====*=====*=====*=====*       three curves in a row:
//   b     0  *=====*=====*  |           a [0,8], b [2,6], c [4,10]
//   c        2     *=====*=====*      pieces tile [0,10] once
//            4     6     8     10
TEST(IntersectingSweep, ThreeOverlappingCurvesTileTheirRange) {
  const std::vector<std::vector<Qcurve>> orders{
      {seg(0, 0, 8, 0), seg(2, 0, 6, 0), seg(4, 0, 10, 0)},
      {seg(4, 0, 10, 0), seg(2, 0, 6, 0), seg(0, 0, 8, 0)},
      {seg(0, 0, 8, 0), seg(0, 0, 6, 0), seg(0, 0, 10, 0)},  // all from one end
      {seg(0, 0, 8, 0), seg(0, 0, 8, 0), seg(0, 0, 8, 0)},   // three copies
  };
  const std::vector<std::vector<std::string>> expected{
      {"[(0, 0) (2, 0)]", "[(2, 0) (4, 0)]", "[(4, 0) (6, 0)]", "[(6, 0) (8, 0)]",
       "[(8, 0) (10, 0)]"},
      {"[(0, 0) (2, 0)]", "[(2, 0) (4, 0)]", "[(4, 0) (6, 0)]", "[(6, 0) (8, 0)]",
       "[(8, 0) (10, 0)]"},
      {"[(0, 0) (6, 0)]", "[(6, 0) (8, 0)]", "[(8, 0) (10, 0)]"},
      {"[(0, 0) (8, 0)]"},
  };
  // The third curve merges with the overlap of the first two: a tree of
  // two levels with three leaves.
  const std::vector<std::vector<std::size_t>> leaves{
      {1, 2, 3, 2, 1}, {1, 2, 3, 2, 1}, {3, 2, 1}, {3}};
  for (std::size_t i = 0; i < orders.size(); ++i) {
    SCOPED_TRACE(i);
    Seg_run r(orders[i]);
    EXPECT_EQ(r.pieces(), expected[i]);
    EXPECT_EQ(r.visitor.piece_leaves(), leaves[i]);
  }
}

//         c (1,3)            a and b are neighbours, c passes between them
//   a ----\------- (6,2)     and leaves again: a and b meet again but are
//          \ /               not intersected a second time
//   b ------X----- (6,0)
TEST(IntersectingSweep, NeighboursMeetingAgainAreNotIntersectedTwice) {
  Seg_run r({seg(0, 2, 6, 2), seg(0, 0, 6, 0), seg(1, 3, 4, -1), seg(2, 4, 5, -2)});
  for (const auto& [pair, n] : r.traits.calls())
    EXPECT_EQ(n, 1) << "curves " << pair.first << " and " << pair.second;
  EXPECT_EQ(r.traits.calls().count({0, 1}), 1u);
}

TEST(IntersectingSweep, NoCurvesLeavesThePairSetWithoutBuckets) {
  Seg_run r({});
  EXPECT_EQ(r.buckets, 0u);
  EXPECT_EQ(r.visitor.log(), (std::vector<std::string>{"before_sweep", "after_sweep"}));
}

// Traits whose comparisons see an overlap that intersect does not find.
struct Lying_traits : Intersecting_segment_traits {
  template <class Out>
  Out intersect(const Xcurve& a, const Xcurve& b, Out out) const {
    if (a.id >= 2 && b.id >= 2) return out;
    return Intersecting_segment_traits::intersect(a, b, out);
  }
};

// The first pair overlaps (an overlap subcurve exists when the second pair
// fails); the sweep throws and frees everything it made.
TEST(IntersectingSweep, OverlapThatIntersectDeniesIsABrokenPrecondition) {
  using S = Crossing_sweep<Lying_traits>;
  Lying_traits tr;
  S::Visitor v;
  const std::vector<Xcurve> input =
      with_ids({seg(0, 0, 4, 0), seg(0, 0, 2, 0), seg(5, 5, 9, 5), seg(5, 5, 7, 5)});
  S::Sweep s(&tr, &v);
  EXPECT_THROW(s.sweep(input.begin(), input.end()), std::logic_error);
  EXPECT_EQ(s.number_of_overlap_subcurves(), 1u);
}

// ---- ends at infinity ---------------------------------------------------

//   <------------ line y = 0 ------------->
//          (0,-2) ray up through the line: a crossing at (0,0)
//   (1,0) ray to the right, on the line: an overlap to +infinity
TEST(IntersectingSweep, RaysAndLinesCrossAndOverlap) {
  Sweep_run<Lin, Intersecting_linear_traits> r({line(0, 0, 1, 0), ray(0, -2, 0, -1), ray(1, 0, 2, 0)});
  EXPECT_EQ(r.at(Qpoint(0, 0)).attribute & INTERSECTION, INTERSECTION);
  EXPECT_TRUE(r.at(Qpoint(1, 0)).attribute & OVERLAP);
  const auto p = r.pieces();
  EXPECT_EQ(std::count(p.begin(), p.end(), "[(1, 0) (2, 0)>"), 1);
  EXPECT_EQ(p.size(), 5u);
}

//   x = 0:  line ----------------------------->
//           ray  <-- from y = -inf to (0,5)
//           ray  <-- from y = -inf to (0,-1)
// All three start at one event at infinity; the line and the long ray go
// on together from (0,-1), where their common part starts although both
// whole curves come from infinity.
TEST(IntersectingSweep, OverlapOfCurvesFromInfinityStartsAtTheFiniteEvent) {
  Sweep_run<Lin, Intersecting_linear_traits> r(
      {line(0, 0, 0, 1), ray(0, 5, 0, 4), ray(0, -1, 0, -2)});
  EXPECT_EQ(r.pieces(),
            (std::vector<std::string>{"<(0, -2) (0, -1)]", "[(0, -1) (0, 5)]", "[(0, 5) (0, 6)>"}));
  EXPECT_EQ(r.visitor.piece_leaves(), (std::vector<std::size_t>{3, 2, 1}));
}

// ---- random crossing curves against the oracle -------------------------

template <class S, class Tr>
void check_against_the_oracle(const std::vector<Qcurve>& curves) {
  const Q_arrangement_oracle oracle(curves);
  Sweep_run<S, Tr> r(curves);

  // The finite events are the oracle's points, in order.
  std::vector<Qpoint> seen;
  std::size_t infinite = 0;
  std::map<std::pair<int, Q_curve_key>, int> infinite_ends;  // (end, line) of oracle pieces
  for (const Qcurve& c : oracle.pieces) {
    const Qcurve l = Qcurve::line(c.left(), c.right());
    if (!c.has_left()) infinite_ends[{0, q_key(l)}]++;
    if (!c.has_right()) infinite_ends[{1, q_key(l)}]++;
  }
  for (const auto& e : r.visitor.records()) {
    if (!e.is_finite()) {
      ++infinite;
      ASSERT_EQ(e.left.size() + e.right.size(), 1u);
      continue;
    }
    seen.push_back(e.point);
    // The curves at an event are the oracle pieces ending and starting there.
    std::size_t ending = 0, starting = 0;
    for (const Qcurve& c : oracle.pieces) {
      if (c.has_right() && c.right() == e.point) ++ending;
      if (c.has_left() && c.left() == e.point) ++starting;
    }
    ASSERT_EQ(e.left.size(), ending) << e.point;
    ASSERT_EQ(e.right.size(), starting) << e.point;
    // A crossing of two curves at no curve end.
    if (std::binary_search(oracle.crossings.begin(), oracle.crossings.end(), e.point, q_less_xy) &&
        std::none_of(curves.begin(), curves.end(),
                     [&](const Qcurve& c) { return q_is_end_of(c, e.point); })) {
      ASSERT_TRUE(e.attribute & INTERSECTION) << e.point;
    }
  }
  ASSERT_EQ(seen, oracle.points);
  ASSERT_EQ(infinite, infinite_ends.size());

  // The reported pieces are the oracle's, each exactly once.
  std::multiset<Q_curve_key> reported, expected;
  for (const Qcurve& c : oracle.pieces) expected.insert(q_key(c));
  for (const Xcurve& c : r.visitor.piece_curves()) reported.insert(q_key(c));
  ASSERT_EQ(reported, expected);

  // No pair of subcurves was intersected twice.
  for (const auto& [pair, n] : r.traits.calls())
    ASSERT_EQ(n, 1) << "curves " << pair.first << " and " << pair.second;

  // The library's traits see the same events.
  using Lazy = std::conditional_t<std::is_same_v<Tr, Intersecting_linear_traits>, Lazy_lin, Lazy_seg>;
  using Lazy_traits = std::conditional_t<std::is_same_v<Tr, Intersecting_linear_traits>,
                                         Lazy_linear_traits, Lazy_segment_traits>;
  Lazy_traits lazy_tr;
  typename Lazy::Visitor lazy_v;
  if constexpr (std::is_same_v<Lazy_traits, Lazy_linear_traits>) {
    std::vector<Lazy_linear> lazy;
    for (const Qcurve& c : curves) lazy.push_back(to_lazy_linear(c));
    typename Lazy::Sweep s(&lazy_tr, &lazy_v);
    s.sweep(lazy.begin(), lazy.end());
  } else {
    std::vector<Lazy_segment> lazy;
    for (const Qcurve& c : curves) lazy.push_back(to_lazy_segment(c));
    typename Lazy::Sweep s(&lazy_tr, &lazy_v);
    s.sweep(lazy.begin(), lazy.end());
  }
  ASSERT_EQ(lazy_v.records().size(), r.visitor.records().size());
  for (std::size_t i = 0; i < r.visitor.records().size(); ++i) {
    const auto& a = r.visitor.records()[i];
    const auto& b = lazy_v.records()[i];
    ASSERT_EQ(a.attribute, b.attribute) << "event " << i;
    ASSERT_EQ(a.left.size(), b.left.size()) << "event " << i;
    ASSERT_EQ(a.right.size(), b.right.size()) << "event " << i;
    if (a.is_finite()) {
      ASSERT_EQ(a.point, to_q(b.point)) << "event " << i;
    }
  }
}

template <class S, class Tr>
void check_random(std::uint32_t seed, bool unbounded, int most_on_a_line = 2) {
  const std::vector<Qcurve> curves = random_crossing_curves(seed, 12, 3, unbounded, most_on_a_line);
  SCOPED_TRACE(describe_input(seed, curves));
  check_against_the_oracle<S, Tr>(curves);
}

TEST(IntersectingSweep, RandomSegmentsAgainstTheOracle) {
  for (std::uint32_t seed = 1; seed <= 400; ++seed)
    check_random<Seg, Intersecting_segment_traits>(seed, false);
}

TEST(IntersectingSweep, RandomRaysAndLinesAgainstTheOracle) {
  for (std::uint32_t seed = 1; seed <= 400; ++seed)
    check_random<Lin, Intersecting_linear_traits>(seed, true);
}

// Points where more curves meet than an event holds in place, and more
// than 64 leave to the right: n segments crossing at the origin, n more
// ending there from the left and n starting there, all through one point.
//    \ | /
//   --(0,0)--   n of each kind, slopes k / 7 for k = 1 .. n
//    / | \     (through the origin, ending there, starting there)
TEST(IntersectingSweep, CrowdedPointsAgainstTheOracle) {
  for (const int n : {3, 5, 40, 70}) {
    SCOPED_TRACE(n);
    std::vector<Qcurve> curves;
    for (int k = 1; k <= n; ++k) {
      curves.push_back(Qcurve::segment(Qpoint(-7, -k), Qpoint(7, k)));       // across
      curves.push_back(Qcurve::segment(Qpoint(-7, k + n), Qpoint(0, 0)));    // ending
      curves.push_back(Qcurve::segment(Qpoint(0, 0), Qpoint(7, -k - n)));    // starting
    }
    check_against_the_oracle<Seg, Intersecting_segment_traits>(curves);
  }
}

// Three or more curves on one line, some of them unbounded: every stretch of
// the line is still reported once.
TEST(IntersectingSweep, RandomRaysAndLinesManyOnOneLineAgainstTheOracle) {
  for (std::uint32_t seed = 1; seed <= 400; ++seed)
    check_random<Lin, Intersecting_linear_traits>(seed, true, 12);
}

// ---- curve ends at points given up front ---------------------------------

// The finite curve ends as distinct points in xy order, and for each curve
// the indices of its right and left end among them.
template <class S, class Tr>
std::pair<std::vector<Qpoint>, std::vector<typename S::Sweep::End_points>> end_points(
    const Tr& tr, const std::vector<Xcurve>& input) {
  const auto finite = [&](const Xcurve& cv, int end) {
    if constexpr (Unbounded_sweep_traits<Tr>)
      return tr.infinite_in_x(cv, end) == 0 && tr.infinite_in_y(cv, end) == 0;
    else
      return true;
  };
  const auto less = [&](const Qpoint& a, const Qpoint& b) { return tr.compare_xy(a, b) == SMALLER; };
  std::vector<Qpoint> points;
  for (const Xcurve& cv : input) {
    if (finite(cv, 0)) points.push_back(tr.left_endpoint(cv));
    if (finite(cv, 1)) points.push_back(tr.right_endpoint(cv));
  }
  std::sort(points.begin(), points.end(), less);
  points.erase(std::unique(points.begin(), points.end(),
                           [&](const Qpoint& a, const Qpoint& b) { return !less(a, b); }),
               points.end());
  const auto index = [&](const Qpoint& p) {
    return static_cast<std::size_t>(std::lower_bound(points.begin(), points.end(), p, less) -
                                    points.begin());
  };
  std::vector<typename S::Sweep::End_points> ends;
  for (const Xcurve& cv : input) {
    typename S::Sweep::End_points e;
    if (finite(cv, 1)) e.right = index(tr.right_endpoint(cv));
    if (finite(cv, 0)) e.left = index(tr.left_endpoint(cv));
    ends.push_back(e);
  }
  return {points, ends};
}

// Given up front or found by queue searches, the curve ends make the same
// events and the visitor hears the same calls in the same order, over
// crossings, shared ends, overlaps and ends at infinity.
template <class S, class Tr>
void check_end_points_up_front(std::uint32_t seed, bool unbounded, int most_on_a_line) {
  const std::vector<Qcurve> curves = random_crossing_curves(seed, 12, 3, unbounded, most_on_a_line);
  SCOPED_TRACE(describe_input(seed, curves));
  const Sweep_run<S, Tr> searched(curves);
  Tr tr;
  typename S::Visitor v;
  const std::vector<Xcurve> input = with_ids(curves);
  auto [points, ends] = end_points<S>(tr, input);
  const std::vector<Qpoint> isolated;
  {
    typename S::Sweep s(&tr, &v);
    s.sweep_with_end_points(input.begin(), input.end(), points, ends, isolated.begin(),
                            isolated.end());
    EXPECT_EQ(s.number_of_allocated_events(), 0u);
  }
  EXPECT_EQ(v.log(), searched.visitor.log());
}

TEST(IntersectingSweep, EndPointsGivenUpFrontChangeNothing) {
  for (std::uint32_t seed = 1; seed <= 150; ++seed) {
    check_end_points_up_front<Seg, Intersecting_segment_traits>(seed, false, 2);
    check_end_points_up_front<Lin, Intersecting_linear_traits>(seed, true, 2);
    check_end_points_up_front<Lin, Intersecting_linear_traits>(seed, true, 12);
  }
}

TEST(IntersectingSweep, EndPointsUpFrontThatDoNotFitAreRefused) {
  Intersecting_segment_traits tr;
  const std::vector<Xcurve> input = with_ids({seg(0, 0, 2, 2), seg(0, 2, 2, 0)});
  const auto [points, ends] = end_points<Seg>(tr, input);
  const std::vector<Qpoint> isolated;
  struct Case {
    const char* id;
    std::vector<Qpoint> points;
    std::vector<Seg::Sweep::End_points> ends;
  };
  std::vector<Qpoint> with_spare = points;
  with_spare.push_back(Qpoint(5, 5));  // after every end, so still in order
  const std::vector<Case> cases{
      {"an end missing", points, {ends[0]}},
      {"a point that ends no curve", with_spare, ends},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Seg::Visitor v;
    Seg::Sweep s(&tr, &v);
    EXPECT_THROW(s.sweep_with_end_points(input.begin(), input.end(), c.points, c.ends,
                                         isolated.begin(), isolated.end()),
                 std::logic_error);
  }
}

}  // namespace
}  // namespace VESK::test
