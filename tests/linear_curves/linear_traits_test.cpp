// Linear curves (segments, rays, lines) and their traits: boundary codes,
// orders at infinity, and every rule for missing ends.

#include <VESK/Linear_traits_2.h>

#include "curve_checks.h"

namespace VESK {
namespace {

using K = Kernel;
using P = K::Point_2;
using L = K::Line_2;
using T = Linear_traits_2<K>;
using C = T::X_monotone_curve_2;
using test::Qpoint;
using test::to_qpoint;

C line(int x0, int y0, int x1, int y1) { return C(L(P(x0, y0), P(x1, y1))); }
C ray(int x0, int y0, int x1, int y1) { return C(K::Ray_2(P(x0, y0), P(x1, y1))); }
C seg(int x0, int y0, int x1, int y1) { return C(K::Segment_2(P(x0, y0), P(x1, y1))); }

std::vector<Object> intersect(const C& a, const C& b) {
  std::vector<Object> out;
  T::intersect(a, b, std::back_inserter(out));
  return out;
}

TEST(LinearTraits, BoundaryCodes) {
  struct Case { const char* id; C cv; int lx, ly, rx, ry; } cases[] = {
      {"horizontal line", line(0, 0, 1, 0), -1, 0, +1, 0},
      {"vertical line", line(0, 0, 0, 1), 0, -1, 0, +1},
      {"vertical line walked down", line(0, 1, 0, 0), 0, -1, 0, +1},
      {"positive slope", line(0, 0, 1, 1), -1, -1, +1, +1},
      {"negative slope", line(0, 0, 1, -1), -1, +1, +1, -1},
      // a ray from (0,0) through (-1,1): its origin is the right end
      {"ray up-left", ray(0, 0, -1, 1), -1, +1, 0, 0},
      {"ray up-right", ray(0, 0, 1, 1), 0, 0, +1, +1},
      {"vertical ray up", ray(0, 0, 0, 1), 0, 0, 0, +1},
      {"vertical ray down", ray(0, 0, 0, -1), 0, -1, 0, 0},
      {"horizontal ray left", ray(0, 0, -1, 0), -1, 0, 0, 0},
      {"segment", seg(0, 0, 3, -2), 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(T::infinite_in_x(c.cv, 0), c.lx) << c.id;
    EXPECT_EQ(C::left_infinite_in_y(c.cv), c.ly) << c.id;
    EXPECT_EQ(T::infinite_in_x(c.cv, 1), c.rx) << c.id;
    EXPECT_EQ(c.cv.right_infinite_in_y(), c.ry) << c.id;
    EXPECT_EQ(T::is_finite(c.cv, 0), c.lx == 0 && c.ly == 0) << c.id;
  }
  C up_left = ray(0, 0, -1, 1);
  EXPECT_FALSE(up_left.is_directed_right());
  EXPECT_TRUE(up_left.has_right());
  EXPECT_EQ(to_qpoint(T::right_endpoint(up_left)), (Qpoint{0, 0}));
}

TEST(LinearTraits, OrdersAtInfinity) {
  // parallel lines keep their order at x = 0 at both ends
  const C y0 = line(0, 0, 1, 1), y2 = line(0, 2, 1, 3);
  EXPECT_EQ(T::compare_y_at_infinite_x(y0, y2, 0), SMALLER);
  EXPECT_EQ(T::compare_y_at_infinite_x(y0, y2, 1), SMALLER);
  // y = x against y = 0
  const C diag = line(0, 0, 1, 1), axis = ray(5, 0, 6, 0);
  EXPECT_EQ(T::compare_y_at_infinite_x(diag, axis, 1), LARGER);
  EXPECT_EQ(T::compare_y_at_infinite_x(diag, axis, 0), SMALLER);
  EXPECT_EQ(T::compare_y_at_infinite_x(diag, line(1, 1, 0, 0), 1), EQUAL);
  // vertical lines x = 1 and x = 2, whatever the ends
  const C x1 = ray(1, 5, 1, 9), x2 = line(2, 0, 2, -1);
  EXPECT_EQ(T::compare_x_at_infinite_y(x1, x2), SMALLER);
  EXPECT_EQ(T::compare_x_at_infinite_y(x2, 0, x1, 1), LARGER);
  EXPECT_EQ(T::compare_x_at_infinite_y(x1, ray(1, 0, 1, -1), 0), EQUAL);
}

TEST(LinearTraits, CompareYAtXWithMissingEnds) {
  // a point on a vertical ray's line below its origin (0,0)
  const P below(0, -3), above(0, 3);
  EXPECT_EQ(T::compare_y_at_x(below, ray(0, 0, 0, 1)), SMALLER);
  EXPECT_EQ(T::compare_y_at_x(below, ray(0, 0, 0, -1)), EQUAL);
  EXPECT_EQ(T::compare_y_at_x(above, ray(0, 0, 0, -1)), LARGER);
  EXPECT_EQ(T::compare_y_at_x(above, line(0, 0, 0, 1)), EQUAL);
  EXPECT_EQ(T::compare_y_at_x(P(4, 5), line(0, 0, 1, 1)), LARGER);
}

TEST(LinearTraits, IntersectWithMissingEnds) {
  struct Case { const char* id; C cv1, cv2; test::Oracle_answer want; unsigned multiplicity; };
  auto overlap = [](std::optional<Qpoint> lo, std::optional<Qpoint> hi) {
    test::Oracle_answer a;
    a.kind = test::Oracle_answer::OVERLAP;
    a.lo = lo;
    a.hi = hi;
    return a;
  };
  auto point = [](Qpoint p) {
    test::Oracle_answer a;
    a.kind = test::Oracle_answer::POINT;
    a.point = p;
    return a;
  };
  const test::Oracle_answer none;
  const Case cases[] = {
      //   (0,0) o---->      <----o (5,0)
      {"collinear rays facing each other", ray(0, 0, 1, 0), ray(5, 0, 4, 0),
       overlap(Qpoint{0, 0}, Qpoint{5, 0}), 0},
      //   <----o (0,0)      (5,0) o---->
      {"collinear rays facing away", ray(0, 0, -1, 0), ray(5, 0, 6, 0), none, 0},
      //   <----o---->  sharing the origin (2,0)
      {"collinear rays sharing the origin", ray(2, 0, 1, 0), ray(2, 0, 3, 0), point(Qpoint{2, 0}),
       0},
      {"collinear rays, same direction", ray(0, 0, 1, 0), ray(3, 0, 4, 0),
       overlap(Qpoint{3, 0}, std::nullopt), 0},
      {"a line and a segment on it", line(0, 0, 1, 1), seg(3, 3, 1, 1),
       overlap(Qpoint{1, 1}, Qpoint{3, 3}), 0},
      {"a line and itself reversed", line(0, 0, 1, 1), line(2, 2, 1, 1),
       overlap(std::nullopt, std::nullopt), 0},
      {"a ray crossing a line", ray(0, 0, 1, 1), line(0, 4, 1, 3), point(Qpoint{2, 2}), 1},
      {"a ray missing a line behind it", ray(0, 0, 1, 1), line(0, -4, 1, -5), none, 1},
      {"a vertical ray and a line at its origin", ray(1, 1, 1, 5), line(0, 1, 5, 1),
       point(Qpoint{1, 1}), 1},
      {"a vertical ray and a line below it", ray(1, 1, 1, 5), line(0, 0, 5, 0), none, 1},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(test::agrees<T>(intersect(c.cv1, c.cv2), c.want, c.multiplicity)) << c.id;
    EXPECT_TRUE(test::agrees<T>(intersect(c.cv2, c.cv1), c.want, c.multiplicity)) << c.id << " swapped";
  }
  // the overlap of a line and a segment is the line's copy with both ends set
  std::vector<Object> got = intersect(line(0, 0, 1, 1), seg(3, 3, 1, 1));
  C ov;
  ASSERT_TRUE(got.size() == 1 && got[0].assign(ov));
  EXPECT_TRUE(ov.is_segment());
  EXPECT_TRUE(ov.is_directed_right());
}

TEST(LinearTraits, SplitAndMerge) {
  const C whole = line(0, 0, 1, 1);
  const P m(3, 3);
  C c1, c2;
  T::split(whole, m, c1, c2);
  EXPECT_TRUE(c1.is_ray() && c2.is_ray());
  EXPECT_TRUE(T::right_endpoint(c1).identical(m));
  EXPECT_TRUE(T::left_endpoint(c2).identical(m));
  EXPECT_EQ(T::infinite_in_x(c1, 0), NEGATIVE);
  EXPECT_EQ(T::infinite_in_x(c2, 1), POSITIVE);

  // merging a left ray with a segment that continues it: a left ray ending
  // at the segment's right end
  const C left_ray = ray(0, 0, -1, 0), continuation = seg(0, 0, 4, 0);
  for (bool swapped : {false, true}) {
    const C& a = swapped ? continuation : left_ray;
    const C& b = swapped ? left_ray : continuation;
    ASSERT_TRUE(T::are_mergeable(a, b)) << swapped;
    C merged;
    T::merge(a, b, merged);
    EXPECT_FALSE(merged.has_left()) << swapped;
    ASSERT_TRUE(merged.has_right()) << swapped;
    EXPECT_EQ(to_qpoint(merged.right()), (Qpoint{4, 0})) << swapped;
    EXPECT_EQ(T::infinite_in_x(merged, 0), NEGATIVE) << swapped;
  }
  // the two halves of a split line merge back into the line
  C back;
  ASSERT_TRUE(T::are_mergeable(c2, c1));
  T::merge(c2, c1, back);
  EXPECT_TRUE(back.is_line());
  EXPECT_FALSE(T::are_mergeable(left_ray, seg(1, 0, 4, 0)));  // a gap
  // a left ray ending where a right ray starts: together the whole line
  ASSERT_TRUE(T::are_mergeable(ray(0, 0, 1, 0), ray(0, 0, -1, 0)));
  T::merge(ray(0, 0, 1, 0), ray(0, 0, -1, 0), back);
  EXPECT_TRUE(back.is_line());
  // two right rays from one origin do not continue each other
  EXPECT_FALSE(T::are_mergeable(ray(0, 0, 1, 0), ray(0, 0, 2, 0)));
}

TEST(LinearTraits, XRangesWithMissingEnds) {
  // a left ray ending at x = e and a right ray from x = 1 on the x-axis
  struct Case { int e; bool overlap; } cases[] = {{2, true}, {1, true}, {0, false}};
  for (const auto& c : cases) {
    const C left_ray = ray(c.e, 0, c.e - 1, 0), right_ray = ray(1, 0, 2, 0);
    EXPECT_EQ(T::do_x_ranges_overlap(left_ray, right_ray), c.overlap) << c.e;
    EXPECT_EQ(T::do_x_ranges_overlap(right_ray, left_ray), c.overlap) << c.e;
  }
  EXPECT_TRUE(T::do_x_ranges_overlap(line(0, 0, 1, 1), ray(7, 0, 8, 1)));
  // a vertical ray without lower end at x = 2 against segments
  const C down = ray(2, 0, 2, -1);
  EXPECT_TRUE(T::do_x_ranges_overlap(down, seg(0, 0, 2, 5)));
  EXPECT_FALSE(T::do_x_ranges_overlap(down, seg(3, 0, 4, 5)));
  EXPECT_TRUE(T::do_x_ranges_overlap(down, ray(2, 9, 2, 10)));
  EXPECT_TRUE(T::is_in_x_range(down, P(2, 100)));
  EXPECT_FALSE(T::is_in_x_range(down, P(3, 0)));
  EXPECT_TRUE(down.is_in_x_range(P(2, 100)));
  EXPECT_TRUE(ray(0, 0, 1, 1).is_in_x_range(P(100, 0)));
  EXPECT_FALSE(ray(0, 0, 1, 1).is_in_x_range(P(-1, 0)));
  EXPECT_TRUE(down.is_in_y_range(P(2, -100)));
  EXPECT_FALSE(down.is_in_y_range(P(2, 1)));
}

TEST(LinearTraits, CompareYPositionWithMissingEnds) {
  struct Case { const char* id; C cv1, cv2; Comparison_result r; } cases[] = {
      {"two lines, by their order at -infinity", line(0, 0, 1, 1), line(0, 0, 1, 0), SMALLER},
      {"a line above a segment's left end", line(0, 5, 1, 5), seg(0, 0, 3, 1), LARGER},
      // y = 5 above the ray from (2,0) downwards
      {"a line against a vertical ray without lower end", line(0, 5, 1, 5), ray(2, 0, 2, -1), LARGER},
      // the downward ray ends on the segment from (0,0) to (4,0)
      {"a downward ray ending on a segment", ray(2, 0, 2, -1), seg(0, 0, 4, 0), SMALLER},
      {"a downward ray below a segment's left end", ray(2, 0, 2, -1), seg(2, 3, 4, 3), SMALLER},
      {"two downward rays", ray(2, 0, 2, -1), ray(3, 5, 3, 4), LARGER},
      {"two segments sharing the left end", seg(0, 0, 2, 2), seg(0, 0, 2, 1), LARGER},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(T::compare_y_position(c.cv1, c.cv2), c.r) << c.id;
    EXPECT_EQ(T::compare_y_position(c.cv2, c.cv1), opposite(c.r)) << c.id << " swapped";
  }
  const P o(0, 0);
  EXPECT_EQ(T::compare_y_at_x_right(ray(0, 0, 0, 1), ray(0, 0, 1, 1), o), LARGER);
  EXPECT_EQ(T::compare_y_at_x_left(ray(0, 0, 0, -1), ray(0, 0, -1, 1), o), SMALLER);
}

TEST(LinearTraits, ConversionsAndCopies) {
  const C up_left = ray(0, 0, -1, 1);  // only the source (its origin) present
  K::Ray_2 r = up_left.ray();
  EXPECT_EQ(to_qpoint(r.source()), (Qpoint{0, 0}));
  EXPECT_EQ(K::oriented_side(up_left.supporting_line(), r.point(5)), ON_ORIENTED_BOUNDARY);
  EXPECT_EQ(K::compare_x(r.point(1), r.source()), SMALLER);
  // a ray with only its target present points away from the target
  C left_part, right_part;
  T::split(line(0, 0, 1, 0), P(2, 0), left_part, right_part);
  ASSERT_TRUE(left_part.has_target() && !left_part.has_source());
  K::Ray_2 away = left_part.ray();
  EXPECT_EQ(to_qpoint(away.source()), (Qpoint{2, 0}));
  EXPECT_EQ(K::compare_x(away.point(1), away.source()), SMALLER);

  C copy = up_left;
  EXPECT_TRUE(copy.supporting_line().identical(up_left.supporting_line()));
  EXPECT_TRUE(copy.source().identical(up_left.source()));
  EXPECT_TRUE(copy.target().identical(up_left.target()));
  const C degenerate(P(1, 1), P(1, 1));
  EXPECT_TRUE(degenerate.is_degenerate());
  EXPECT_EQ(T::infinite_in_x(degenerate, 0), ZERO);
  EXPECT_TRUE(C(P(3, 0), P(3, 5)).has_positive_slope());
  EXPECT_FALSE(C(P(0, 5), P(3, 5)).has_positive_slope());
  EXPECT_FALSE(seg(0, 0, 1, -1).has_positive_slope());
}

// Segments, rays and lines against the oracle.
TEST(LinearTraits, RandomIntersectionsAgreeWithTheExactOracle) {
  test::check_random_intersections<T>(4102, true, 3, test::to_linear_curve);
}

}  // namespace
}  // namespace VESK
