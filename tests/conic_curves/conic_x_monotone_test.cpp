// x-monotone conic arcs: the cut at vertical tangency points with the flag
// bits and the shared new id, the value at an x, membership that teaches a
// point its conic, the supporting-conic and same-arc tests, split, merge and
// the polyline of the drawing; over the exact-real library and the MPFR
// stand-in.

#include "support/Conic_test_traits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

using VESK::Conic_id;

// Holds the checks on x-monotone conic arcs as static functions of one class template, each run by
// a typed test below for every traits type in the shared list. A check builds a conic arc from
// integer coefficients, lets pieces() cut it, and compares the ends, flag bits and conic ids of
// the results with values worked out by hand. Ids come from the process-wide
// VESK::conic_id_counter, so every cut moves state that all checks share. A check that compares an
// id with the counter must therefore read it before the next cut.
template <class Traits>
struct Cases : vesk_test::Conic_names<Traits> {
  using N = vesk_test::Conic_names<Traits>;
  using typename N::A;
  using typename N::Arc;
  using typename N::Point;
  using typename N::Xarc;
  using N::at;
  using N::pieces;
  using N::pt;

  // Divides in the number type, not in int, so half(3) is 3/2 and not 1.
  static A half(int n) { return A(n) / A(2); }
  static Arc unit_circle() { return Arc(vesk_test::Rational_circle{{0, 0}, 1}); }

  static void UnitCircleHalvesShareOneNewId() {
    const std::vector<Xarc> halves = pieces(unit_circle());
    // Read straight after the cut, while the counter still holds the id that cut drew.
    const Conic_id id = VESK::conic_id_counter;
    ASSERT_EQ(halves.size(), 2u);
    const Xarc& upper = halves[0];
    const Xarc& lower = halves[1];
    EXPECT_TRUE(at(upper.source(), -1, 0) && at(upper.target(), 1, 0));
    EXPECT_TRUE(at(lower.source(), 1, 0) && at(lower.target(), -1, 0));
    // Compares the whole bit set, so a stray extra flag fails just as a missing one does.
    EXPECT_EQ(upper.info(), Xarc::VALID_ARC | Xarc::RIGHTWARD_ARC | Xarc::CURVED_ARC |
                                Xarc::PLUS_ROOT_ARC | Xarc::BULGES_UP);
    EXPECT_EQ(lower.info(), Xarc::VALID_ARC | Xarc::CURVED_ARC | Xarc::BULGES_DOWN);
    for (const Xarc& h : halves) {
      EXPECT_EQ(h.conic_id(), id);
      EXPECT_TRUE(h.source().has_generating_conic(id));
      EXPECT_TRUE(h.target().has_generating_conic(id));
    }
    // Ids belong to a cut and not to an equation: the same circle cut again gets the next id.
    EXPECT_EQ(pieces(unit_circle())[0].conic_id(), id + 1);
  }

  static void FirstIdOfAProcessIsOne() {
    // The threadsafe style starts the test program anew for the child, so its counter begins at 0.
    // A plain fork would inherit whatever earlier tests had drawn.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the verdict out of the child. The counter is read before the cut,
    // since the cut itself moves it; nothing earlier in this test may cut a conic either.
    EXPECT_EXIT(
        {
          const bool fresh = VESK::conic_id_counter == 0;
          std::exit(fresh && pieces(unit_circle())[0].conic_id() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }

  // With squared radius 0 the circle is the single point (0, 0), and with -1 it has no real point.
  // Both must give an empty list rather than a degenerate piece.
  static void CirclesWithoutTwoTangencyPointsGiveNoPieces() {
    for (int r2 : {0, -1}) {
      SCOPED_TRACE(r2);
      EXPECT_TRUE(pieces(Arc(vesk_test::Rational_circle{{0, 0}, r2})).empty());
    }
  }

  static void ArcsCutAtTheirTangencyPoints() {
    struct Case {
      const char* id;
      int orientation;
      int sx, sy, tx, ty;
      std::vector<std::pair<int, int>> ends;  // the cut points, in order
    };
    // On x^2 + y^2 = 25:
    //        (-3,4)  (3,4)
    //   (-5,0)             (5,0)
    //            (0,-5)
    const Case cases[] = {
        {"clockwise_over_both", -1, 3, 4, -3, 4, {{3, 4}, {5, 0}, {-5, 0}, {-3, 4}}},
        {"counter_clockwise_over_both", 1, -3, 4, 3, 4, {{-3, 4}, {-5, 0}, {5, 0}, {3, 4}}},
        {"clockwise_over_one", -1, 0, -5, 3, 4, {{0, -5}, {-5, 0}, {3, 4}}},
        {"none_inside", -1, -3, 4, 3, 4, {{-3, 4}, {3, 4}}},
    };
    // Neighbouring entries of ends are the source and target of one piece, so n pieces need n + 1
    // entries. Clockwise from (3, 4) to (-3, 4) passes (5, 0) and then (-5, 0), which makes three
    // pieces.
    for (const Case& k : cases) {
      SCOPED_TRACE(k.id);
      const Arc arc(1, 1, 0, 0, 0, -25, k.orientation, pt(k.sx, k.sy), pt(k.tx, k.ty));
      ASSERT_TRUE(arc.is_valid());
      const std::vector<Xarc> xs = pieces(arc);
      // Must stop the check on a mismatch, because the loop reads k.ends[i + 1].
      ASSERT_EQ(xs.size() + 1, k.ends.size());
      for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_TRUE(at(xs[i].source(), k.ends[i].first, k.ends[i].second)) << i;
        EXPECT_TRUE(at(xs[i].target(), k.ends[i + 1].first, k.ends[i + 1].second)) << i;
        EXPECT_EQ(xs[i].conic_id(), VESK::conic_id_counter);
        // Every piece is x-monotone: its conic's midpoint root lies on it.
        const Point m = Traits::midpoint(xs[i].source(), xs[i].target());
        // For the piece from (3, 4) to (5, 0) the midpoint is (4, 2). Only its x counts: the
        // circle has y = 3 and y = -3 there, and the piece must pick 3.
        EXPECT_TRUE(xs[i].lies_on_arc(xs[i].point_at_x(m))) << i;
      }
    }
  }

  static void SegmentsAreOnePiece() {
    struct Case {
      const char* id;
      int u, v, w;
      int sx, sy, tx, ty;
      int info;
    };
    // For a vertical segment y decides the direction: (1, 2) to (1, 0) runs downward and so lacks
    // RIGHTWARD_ARC.
    const Case cases[] = {
        {"slanted", 1, -1, 0, 0, 0, 1, 1, Xarc::VALID_ARC | Xarc::RIGHTWARD_ARC | Xarc::LINEAR_ARC},
        {"vertical_down", 1, 0, -1, 1, 2, 1, 0,
         Xarc::VALID_ARC | Xarc::LINEAR_ARC | Xarc::VERTICAL_ARC},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.id);
      const Arc arc(0, 0, 0, k.u, k.v, k.w, 0, pt(k.sx, k.sy), pt(k.tx, k.ty));
      const std::vector<Xarc> xs = pieces(arc);
      ASSERT_EQ(xs.size(), 1u);
      EXPECT_EQ(xs[0].info(), k.info);
    }
    // A vertical segment of the line pair x^2 - 1 = 0.
    const Arc pair_segment(1, 0, 0, 0, 0, -1, 0, pt(1, 0), pt(1, 3));
    ASSERT_TRUE(pair_segment.is_valid());
    // The conic has degree two, so LINEAR_ARC is absent although the segment is straight. Running
    // upward from (1, 0) to (1, 3) counts as rightward.
    EXPECT_EQ(pieces(pair_segment)[0].info(),
              Xarc::VALID_ARC | Xarc::RIGHTWARD_ARC | Xarc::VERTICAL_ARC);
  }

  static void PointAtX() {
    const std::vector<Xarc> halves = pieces(unit_circle());
    // The y of 77 lies far off the circle and shows that only the x of the query is used. At x =
    // 1/2 the circle gives y^2 = 3/4.
    const Point x_half(half(1), 77);
    EXPECT_TRUE(at(Point(halves[0].point_at_x(x_half)), half(1), sqrt(A(3)) / 2));
    EXPECT_TRUE(at(Point(halves[1].point_at_x(x_half)), half(1), -sqrt(A(3)) / 2));
    // The clockwise lower half stored negated: s < 0 swaps which root is which.
    const Xarc negated = pieces(Arc(1, 1, 0, 0, 0, -1, 1, pt(-1, 0), pt(1, 0)))[0];
    // Counter-clockwise from (-1, 0) the circle passes (0, -1), so this is the lower half even
    // though it runs rightward.
    EXPECT_TRUE(negated.has_flag(Xarc::BULGES_DOWN));
    EXPECT_TRUE(at(Point(negated.point_at_x(x_half)), half(1), -sqrt(A(3)) / 2));
    // y = x^2 (s = 0), a line, and a segment of the line pair y^2 = x^2.
    const Xarc parabola = pieces(Arc(1, 0, 0, 0, -1, 0, 1, pt(-1, 1), pt(1, 1)))[0];
    // Without a y^2 term the equation is linear in y: 1/4 - y = 0.
    EXPECT_TRUE(at(Point(parabola.point_at_x(x_half)), half(1), A(1) / 4));
    const Xarc line = pieces(Arc(0, 0, 0, 1, 2, -2, 0, pt(0, 1), pt(2, 0)))[0];
    // x + 2y - 2 = 0 at x = 1/2 leaves 2y = 3/2.
    EXPECT_TRUE(at(Point(line.point_at_x(x_half)), half(1), A(3) / 4));
    const Xarc pair = pieces(Arc(1, -1, 0, 0, 0, 0, 0, pt(0, 0), pt(-2, 2)))[0];
    // Straight, yet flagged as curved, since its conic x^2 - y^2 = 0 has a y^2 term and two roots
    // at an x. At x = -1 these are 1 and -1, and the ends (0, 0) and (-2, 2) select 1.
    EXPECT_TRUE(pair.has_flag(Xarc::CURVED_ARC));
    EXPECT_TRUE(at(Point(pair.point_at_x(Point(-1, 0))), -1, 1));
  }

  static void ContainsTeachesPointsTheirConic() {
    const std::vector<Xarc> halves = pieces(unit_circle());
    const Conic_id id = halves[0].conic_id();
    struct Case {
      const char* id;
      Point p;
      bool on_upper, learns_id;
    };
    // Learning depends on the whole conic, membership on the arc. (0, -1) satisfies the equation
    // and gets the id but is not on the upper half, so a known id alone must not count as
    // membership. (0, 2) leaves 4 - 1 = 3 and learns nothing.
    const Case cases[] = {
        {"inside", Point(0, 1), true, true},
        {"other_half", Point(0, -1), false, true},
        {"off_conic", Point(0, 2), false, false},
        {"end_copy", Point(1, 0), true, true},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.id);
      Point p = k.p;
      EXPECT_EQ(halves[0].contains(p), k.on_upper);
      EXPECT_EQ(p.has_generating_conic(id), k.learns_id);
      // The second test answers the same from the id.
      EXPECT_EQ(halves[0].contains(p), k.on_upper);
    }
  }

  static void SupportingConicsAndSameArcs() {
    const std::vector<Xarc> halves = pieces(unit_circle());
    // The same upper half from its own conic (scaled, another id), and the
    // same half traversed the other way.
    const Xarc scaled = pieces(Arc(2, 2, 0, 0, 0, -2, -1, pt(-1, 0), pt(1, 0)))[0];
    // Counter-clockwise from (1, 0) leads over (0, 1), so this is again the upper half, only with
    // source and target exchanged.
    const Xarc reversed = pieces(Arc(1, 1, 0, 0, 0, -1, 1, pt(1, 0), pt(-1, 0)))[0];
    const Xarc other = pieces(Arc(vesk_test::Rational_circle{{1, 0}, 1}))[0];
    const Xarc seg = pieces(Arc(0, 0, 0, 0, 1, 0, 0, pt(-1, 0), pt(1, 0)))[0];
    const Xarc seg_back = pieces(Arc(0, 0, 0, 0, 2, 0, 0, pt(3, 0), pt(2, 0)))[0];
    const Xarc seg_other = pieces(Arc(0, 0, 0, 1, -1, 0, 0, pt(0, 0), pt(1, 1)))[0];
    // With different ids the tests below cannot rest on equal ids; they have to recognise
    // coefficients that differ by the factor 2.
    EXPECT_NE(scaled.conic_id(), halves[0].conic_id());
    EXPECT_TRUE(halves[0].shares_supporting_conic(scaled));
    EXPECT_TRUE(halves[0].is_same_arc(scaled));
    EXPECT_TRUE(halves[0].is_same_arc(reversed));
    EXPECT_FALSE(halves[0].is_same_arc(halves[1]));
    EXPECT_FALSE(halves[0].shares_supporting_conic(other));
    EXPECT_FALSE(halves[0].shares_supporting_conic(seg));
    // The segments are disjoint, over [-1, 1] and [2, 3], and run in opposite directions, but y =
    // 0 and 2y = 0 are the same line.
    EXPECT_TRUE(seg.shares_supporting_conic(seg_back));
    EXPECT_FALSE(seg.shares_supporting_conic(seg_other));
  }

  static void SplitAndMerge() {
    const std::vector<Xarc> halves = pieces(unit_circle());
    const Conic_id id = halves[0].conic_id();
    // The lower half runs leftward: source (1, 0), target (-1, 0).
    const Xarc& lower = halves[1];
    const Point p(0, -1);
    Xarc c1, c2;
    // The first result is the left part whatever the direction of the arc. As this one runs
    // leftward, c1 holds its second half, from (0, -1) to (-1, 0).
    Traits::split(lower, p, c1, c2);
    EXPECT_TRUE(at(c1.source(), 0, -1) && at(c1.target(), -1, 0));
    EXPECT_TRUE(at(c2.source(), 1, 0) && at(c2.target(), 0, -1));
    EXPECT_TRUE(at(Traits::left_endpoint(c1), -1, 0));
    EXPECT_TRUE(at(Traits::right_endpoint(c2), 1, 0));
    EXPECT_TRUE(c1.source().has_generating_conic(id));
    EXPECT_TRUE(c2.target().has_generating_conic(id));
    // The ends of the new pieces know the conic, but the caller's point must stay as it was.
    EXPECT_FALSE(p.has_generating_conic(id));
    EXPECT_EQ(c1.info(), lower.info());

    ASSERT_TRUE(Traits::are_mergeable(c1, c2));
    ASSERT_TRUE(Traits::are_mergeable(c2, c1));
    // The two share (-1, 0), but as the left end of both. Joined there they would turn back in x
    // and no longer be x-monotone.
    EXPECT_FALSE(Traits::are_mergeable(c1, halves[0]));  // apart, on one conic
    // The order of the arguments must not matter: both ways restore the ends and the leftward
    // direction of the lower half.
    for (const auto& [a, b] : {std::pair(c1, c2), std::pair(c2, c1)}) {
      Xarc m;
      Traits::merge(a, b, m);
      EXPECT_TRUE(m.is_same_arc(lower));
      EXPECT_EQ(m.info(), lower.info());
    }
  }

  static void XRanges() {
    const std::vector<Xarc> unit = pieces(unit_circle());
    const std::vector<Xarc> touching = pieces(Arc(vesk_test::Rational_circle{{2, 0}, 1}));
    const std::vector<Xarc> apart = pieces(Arc(vesk_test::Rational_circle{{3, 0}, 1}));
    // The ranges are [-1, 1] and [1, 3], and a single common x already counts as overlap. The
    // circle around (3, 0) spans [2, 4] and misses the first range.
    EXPECT_TRUE(Traits::do_x_ranges_overlap(unit[0], touching[1]));
    EXPECT_TRUE(Traits::do_x_ranges_overlap(touching[0], unit[1]));
    EXPECT_FALSE(Traits::do_x_ranges_overlap(unit[0], apart[0]));
    // The range is closed and the y of the point plays no part: x = 1 is the right end, and 5 is
    // ignored.
    EXPECT_TRUE(Traits::is_in_x_range(unit[0], Point(1, 5)));
    EXPECT_FALSE(Traits::is_in_x_range(unit[0], Point(half(3), 0)));
  }

  static void PolylineApproximation() {
    using Polyline = std::vector<std::pair<double, double>>;
    Polyline upper;
    pieces(unit_circle())[0].polyline_approximation(4, std::back_inserter(upper));
    // Four steps give five points, evenly spaced in x by 2 / 4 = 0.5.
    ASSERT_EQ(upper.size(), 5u);
    const double xs[] = {-1, -0.5, 0, 0.5, 1};
    for (int i = 0; i < 5; ++i) {
      EXPECT_DOUBLE_EQ(upper[i].first, xs[i]);
      EXPECT_NEAR(upper[i].second, std::sqrt(1 - xs[i] * xs[i]), 1e-15);
    }
    const Xarc seg = pieces(Arc(0, 0, 0, 1, -1, 0, 0, pt(1, 1), pt(0, 0)))[0];
    for (int n : {0, 4}) {
      Polyline line;
      seg.polyline_approximation(n, std::back_inserter(line));
      // A segment yields just its two ends for either n, ordered left to right although this one
      // starts at (1, 1).
      EXPECT_EQ(line, (Polyline{{0, 0}, {1, 1}}));
    }
    Polyline ends;
    pieces(unit_circle())[1].polyline_approximation(0, std::back_inserter(ends));
    // With n = 0 a curved arc also shrinks to its ends, left end first even for this leftward
    // half.
    EXPECT_EQ(ends, (Polyline{{-1, 0}, {1, 0}}));
  }
};

// The fixtures are empty and only give the test suites their names. Each has to be registered with
// the type list before the first TYPED_TEST that uses it.
template <class Traits>
class MakeXMonotone : public ::testing::Test {};
template <class Traits>
class XMonotoneArc : public ::testing::Test {};
TYPED_TEST_SUITE(MakeXMonotone, vesk_test::Conic_traits_types);
TYPED_TEST_SUITE(XMonotoneArc, vesk_test::Conic_traits_types);

TYPED_TEST(MakeXMonotone, UnitCircleHalvesShareOneNewId) {
  Cases<TypeParam>::UnitCircleHalvesShareOneNewId();
}
TYPED_TEST(MakeXMonotone, FirstIdOfAProcessIsOne) {
  Cases<TypeParam>::FirstIdOfAProcessIsOne();
}
TYPED_TEST(MakeXMonotone, CirclesWithoutTwoTangencyPointsGiveNoPieces) {
  Cases<TypeParam>::CirclesWithoutTwoTangencyPointsGiveNoPieces();
}
TYPED_TEST(MakeXMonotone, ArcsCutAtTheirTangencyPoints) {
  Cases<TypeParam>::ArcsCutAtTheirTangencyPoints();
}
TYPED_TEST(MakeXMonotone, SegmentsAreOnePiece) {
  Cases<TypeParam>::SegmentsAreOnePiece();
}
TYPED_TEST(XMonotoneArc, PointAtX) {
  Cases<TypeParam>::PointAtX();
}
TYPED_TEST(XMonotoneArc, ContainsTeachesPointsTheirConic) {
  Cases<TypeParam>::ContainsTeachesPointsTheirConic();
}
TYPED_TEST(XMonotoneArc, SupportingConicsAndSameArcs) {
  Cases<TypeParam>::SupportingConicsAndSameArcs();
}
TYPED_TEST(XMonotoneArc, SplitAndMerge) {
  Cases<TypeParam>::SplitAndMerge();
}
TYPED_TEST(XMonotoneArc, XRanges) {
  Cases<TypeParam>::XRanges();
}
TYPED_TEST(XMonotoneArc, PolylineApproximation) {
  Cases<TypeParam>::PolylineApproximation();
}

}  // namespace
