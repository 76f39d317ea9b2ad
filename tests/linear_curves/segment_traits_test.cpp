// Segment curves and their traits.

#include <VESK/Segment_traits_2.h>

#include "curve_checks.h"

namespace VESK {
namespace {

using K = Kernel;
using P = K::Point_2;
using T = Segment_traits_2<K>;
using C = T::X_monotone_curve_2;
using test::Qpoint;
using test::to_qpoint;

// Collects the results in a vector so that a case can check how many there are; an empty vector
// means that the curves do not meet.
std::vector<Object> intersect(const C& a, const C& b) {
  std::vector<Object> out;
  T::intersect(a, b, std::back_inserter(out));
  return out;
}

// The default multiplicity of 1 covers two lines that cross at one point; the collinear pair that
// meets in a shared end overrides it with 0. For CURVE the multiplicity is not read.
struct Intersect_case {
  const char* id;
  C cv1, cv2;
  enum { NOTHING, POINT, CURVE } kind;
  Qpoint a{}, b{};   // POINT: a; CURVE: source a, target b
  unsigned multiplicity = 1;
};

// Each case runs with the arguments in both orders against one expectation, so the point, the
// multiplicity and the direction of an overlap may not depend on which curve comes first.
TEST(SegmentTraits, Intersect) {
  const Intersect_case cases[] = {
      // (0,0)-(2,2) and (1,1)-(3,0): the second starts on the first
      {"crossing at an end", C(P(0, 0), P(2, 2)), C(P(1, 1), P(3, 0)), Intersect_case::POINT, {1, 1}},
      //  |  vertical (1,1)-(1,3) on the diagonal's point (1,1)
      {"vertical at its lower end", C(P(1, 3), P(1, 1)), C(P(0, 0), P(2, 2)), Intersect_case::POINT, {1, 1}},
      {"crossing", C(P(0, 0), P(2, 2)), C(P(0, 2), P(2, 0)), Intersect_case::POINT, {1, 1}},
      {"lines cross outside", C(P(0, 0), P(1, 1)), C(P(2, 0), P(3, 5)), Intersect_case::NOTHING},
      {"parallel", C(P(0, 0), P(2, 0)), C(P(0, 1), P(2, 1)), Intersect_case::NOTHING},
      {"collinear disjoint", C(P(0, 0), P(1, 0)), C(P(2, 0), P(3, 0)), Intersect_case::NOTHING},
      // (0,0)---(1,0)---(2,0)  touching collinear: multiplicity 0
      {"collinear touching", C(P(0, 0), P(1, 0)), C(P(2, 0), P(1, 0)), Intersect_case::POINT, {1, 0}, {}, 0},
      // overlaps: opposite directions give a right-directed overlap, equal
      // directions keep theirs
      {"overlap, opposite directions", C(P(0, 0), P(2, 0)), C(P(3, 0), P(1, 0)), Intersect_case::CURVE, {1, 0}, {2, 0}},
      {"overlap, both right", C(P(0, 0), P(2, 0)), C(P(1, 0), P(3, 0)), Intersect_case::CURVE, {1, 0}, {2, 0}},
      {"overlap, both left", C(P(2, 0), P(0, 0)), C(P(3, 0), P(1, 0)), Intersect_case::CURVE, {2, 0}, {1, 0}},
      {"vertical overlap, opposite", C(P(0, 0), P(0, 2)), C(P(0, 3), P(0, 1)), Intersect_case::CURVE, {0, 1}, {0, 2}},
      {"containment", C(P(0, 0), P(4, 4)), C(P(1, 1), P(3, 3)), Intersect_case::CURVE, {1, 1}, {3, 3}},
  };
  for (const auto& c : cases) {
    for (bool swapped : {false, true}) {
      const C& first = swapped ? c.cv2 : c.cv1;
      const C& second = swapped ? c.cv1 : c.cv2;
      std::vector<Object> got = intersect(first, second);
      std::string id = std::string(c.id) + (swapped ? " swapped" : "");
      T::Intersection_point ip;
      C overlap;
      switch (c.kind) {
        case Intersect_case::NOTHING:
          EXPECT_TRUE(got.empty()) << id;
          break;
        case Intersect_case::POINT:
          // The size is asserted before got[0] is read, as an empty vector has no such element. A
          // failed ASSERT also leaves the whole test, so the remaining cases do not run.
          ASSERT_EQ(got.size(), 1u) << id;
          ASSERT_TRUE(got[0].assign(ip)) << id;
          EXPECT_EQ(to_qpoint(ip.first), c.a) << id;
          EXPECT_EQ(ip.second, c.multiplicity) << id;
          break;
        case Intersect_case::CURVE:
          ASSERT_EQ(got.size(), 1u) << id;
          ASSERT_TRUE(got[0].assign(overlap)) << id;
          EXPECT_EQ(to_qpoint(overlap.source()), c.a) << id;
          EXPECT_EQ(to_qpoint(overlap.target()), c.b) << id;
          // The overlap must carry the very line handle of the first argument, not an equal line
          // built anew. This is the one expectation that follows the argument order: in the
          // swapped round it is the line of cv2.
          EXPECT_TRUE(overlap.supporting_line().identical(first.supporting_line())) << id;
          break;
      }
    }
  }
}

TEST(SegmentTraits, CompareYAtX) {
  // The vertical segment is built from the top down, so its source is the upper end. The cases
  // below thus also prove that the answer goes by the y-range and not by the direction.
  const C vertical(P(1, 2), P(1, 0)), diagonal(P(0, 0), P(2, 2));
  struct Case { const char* id; const C& cv; P p; Comparison_result r; } cases[] = {
      {"vertical, on the lower end", vertical, P(1, 0), EQUAL},
      {"vertical, on the upper end", vertical, P(1, 2), EQUAL},
      {"vertical, between", vertical, P(1, 1), EQUAL},
      {"vertical, below both", vertical, P(1, -1), SMALLER},
      {"vertical, above both", vertical, P(1, 3), LARGER},
      {"diagonal, below", diagonal, P(1, 0), SMALLER},
      {"diagonal, on", diagonal, P(1, 1), EQUAL},
      {"diagonal, above", diagonal, P(2, 3), LARGER},
  };
  for (const auto& c : cases) EXPECT_EQ(T::compare_y_at_x(c.p, c.cv), c.r) << c.id;
}

TEST(SegmentTraits, CompareYAtXIsExactForDecimalInput) {
  // collinear only in exact arithmetic
  C cv(test::point("0", "0.1"), test::point("0.3", "0.4"));
  // The line has slope 1, so at x = 0.2 it passes through y = 0.3 exactly. In doubles 0.1 + 0.2
  // gives a value slightly above 0.3, and a rounded test would put the point below the curve.
  EXPECT_EQ(T::compare_y_at_x(test::point("0.2", "0.3"), cv), EQUAL);
  // The point lies 1e-17 above the line, less than the spacing of doubles near 0.3. Both strings
  // would round to the same double, so LARGER is possible only if the decimal text is read
  // exactly.
  EXPECT_EQ(T::compare_y_at_x(test::point("0.2", "0.30000000000000001"), cv), LARGER);
}

TEST(SegmentTraits, OrderNextToAPointAndOverARange) {
  const C vertical(P(0, 0), P(0, 2)), vertical2(P(0, 0), P(0, 1));
  const C steep(P(0, 0), P(2, 2)), flat(P(0, 0), P(2, 1));
  const P o(0, 0);
  // The two vertical segments have lengths 2 and 1 and still compare equal: next to the point only
  // the direction counts, not how far a curve reaches.
  EXPECT_EQ(T::compare_y_at_x_right(vertical, vertical2, o), EQUAL);
  // A vertical curve counts as steeper than a non-vertical one, so it is above to the right of the
  // point and below to the left, as a very steep line through o would be.
  EXPECT_EQ(T::compare_y_at_x_right(vertical, flat, o), LARGER);
  EXPECT_EQ(T::compare_y_at_x_left(vertical, flat, o), SMALLER);
  EXPECT_EQ(T::compare_y_at_x_right(steep, flat, o), LARGER);

  struct Case { const char* id; C cv1, cv2; Comparison_result r; } cases[] = {
      {"shared left end, by slopes", steep, flat, LARGER},
      {"shared left end, the vertical one is above", vertical, flat, LARGER},
      // (0,1)------(2,1)
      //     (1,0)------(3,0)
      {"cv1 starts first", C(P(0, 1), P(2, 1)), C(P(1, 0), P(3, 0)), LARGER},
      // cv1's left end (1,1) lies on cv2
      {"cv1 starts on cv2", C(P(1, 1), P(2, 0)), C(P(0, 0), P(2, 2)), EQUAL},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(T::compare_y_position(c.cv1, c.cv2), c.r) << c.id;
    // Swapping the curves must mirror the result, also where it is EQUAL. That case is not a tie
    // of the curves as a whole: at x = 1.5 cv1 has y = 0.5 and cv2 has 1.5, but the decision is
    // taken at x = 1, where cv1 starts on cv2.
    EXPECT_EQ(T::compare_y_position(c.cv2, c.cv1), opposite(c.r)) << c.id << " swapped";
  }
}

TEST(SegmentTraits, RangesAndFlags) {
  const C leftwards(P(3, 1), P(1, 1));
  EXPECT_FALSE(leftwards.is_directed_right());
  // The left endpoint of a curve directed left is its target. The identity test demands the stored
  // handle itself, which an equal point made anew would not satisfy.
  EXPECT_TRUE(T::left_endpoint(leftwards).identical(leftwards.target()));
  EXPECT_TRUE(T::right_endpoint(leftwards).identical(leftwards.source()));
  // The x-range [1, 3] is closed, so both end abscissas belong to it, and the y of the query (7
  // and -7 here) plays no part.
  EXPECT_TRUE(T::is_in_x_range(leftwards, P(1, 7)));
  EXPECT_TRUE(T::is_in_x_range(leftwards, P(3, -7)));
  EXPECT_FALSE(T::is_in_x_range(leftwards, P(4, 1)));
  const C vertical(P(2, 5), P(2, 0));
  EXPECT_TRUE(T::is_vertical(vertical));
  EXPECT_TRUE(vertical.is_in_y_range(P(2, 0)));
  EXPECT_FALSE(vertical.is_in_y_range(P(2, 6)));
  // The x-range of the vertical curve is the single value 2, which lies within [1, 3].
  EXPECT_TRUE(T::do_x_ranges_overlap(leftwards, vertical));
  EXPECT_TRUE(T::do_x_ranges_overlap(leftwards, C(P(3, 0), P(5, 0))));  // touching at x = 3
  EXPECT_FALSE(T::do_x_ranges_overlap(leftwards, C(P(4, 0), P(5, 0))));
  EXPECT_TRUE(C(P(1, 1), P(1, 1)).is_degenerate());
}

TEST(SegmentTraits, CopiesShareTheHandles) {
  P s(0, 0), t(4, 2);
  C cv(s, t);
  EXPECT_TRUE(cv.source().identical(s));
  // Taken as a baseline, so that the checks below depend only on how the count changes and not on
  // how many holders a new curve's line has.
  const int line_count = cv.supporting_line().use_count();
  {
    C copy = cv;
    EXPECT_TRUE(copy.supporting_line().identical(cv.supporting_line()));
    EXPECT_EQ(cv.supporting_line().use_count(), line_count + 1);
    // The three holders are s itself, cv and copy.
    EXPECT_EQ(s.use_count(), 3);
    C other(P(9, 9), P(8, 8));
    other = cv;  // one curve record changed by assignment
    EXPECT_TRUE(other.target().identical(t));
    // Assignment makes other the fourth holder, and its former points are replaced. When copy and
    // other leave the block, the count must fall back to 2, for s and cv.
    EXPECT_EQ(s.use_count(), 4);
  }
  EXPECT_EQ(s.use_count(), 2);
  EXPECT_EQ(cv.supporting_line().use_count(), line_count);
}

TEST(SegmentTraits, SplitAndMerge) {
  const C cv(P(4, 2), P(0, 0));  // directed left
  const P m(2, 1);
  C c1, c2;
  // The parts are ordered by position and not by direction: c1 gets the left part, (0,0) to (2,1),
  // although cv starts at (4,2). Both keep the line handle and the leftward direction of cv.
  T::split(cv, m, c1, c2);
  EXPECT_TRUE(T::right_endpoint(c1).identical(m));
  EXPECT_TRUE(T::left_endpoint(c2).identical(m));
  EXPECT_TRUE(T::left_endpoint(c1).identical(cv.target()));
  EXPECT_TRUE(c1.supporting_line().identical(cv.supporting_line()));
  EXPECT_FALSE(c2.is_directed_right());

  for (bool swapped : {false, true}) {
    const C& a = swapped ? c2 : c1;
    const C& b = swapped ? c1 : c2;
    ASSERT_TRUE(T::are_mergeable(a, b));
    C merged;
    T::merge(a, b, merged);
    EXPECT_EQ(to_qpoint(merged.left()), (Qpoint{0, 0})) << swapped;
    EXPECT_EQ(to_qpoint(merged.right()), (Qpoint{4, 2})) << swapped;
  }
  // opposite orientations of one line still merge
  const C right_part(P(2, 1), P(4, 2));
  EXPECT_TRUE(T::are_mergeable(c1, right_part));
  EXPECT_FALSE(T::are_mergeable(c1, C(P(3, 1), P(5, 1))));  // not touching
  // This segment does touch c1 at (2,1), but its slope is 2 against 1/2, so a shared end alone is
  // not enough to merge.
  EXPECT_FALSE(T::are_mergeable(c1, C(P(2, 1), P(3, 3))));  // another line
}

TEST(SegmentTraits, RandomIntersectionsAgreeWithTheExactOracle) {
  // The lambda makes s the source and q the target, so the pieces' own directions reach the
  // curves.
  test::check_random_intersections<T>(4101, false, 4, [](const test::Linear_piece& p) {
    return C(test::from_qpoint(p.s), test::from_qpoint(p.q));
  });
}

}  // namespace
}  // namespace VESK
