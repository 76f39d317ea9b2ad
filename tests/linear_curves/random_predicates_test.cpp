// The curve predicates that the sweep and the arrangement decide by, on
// random small-integer segments, rays and lines, against plain exact
// arithmetic: x-ranges, the order of a point against a curve, and the
// y-order of two curves over their common x-range.

#include <VESK/Linear_traits_2.h>
#include <VESK/Segment_traits_2.h>

#include "curve_checks.h"

namespace VESK {
namespace {

using K = Kernel;
using test::Linear_piece;
using test::Qpoint;

// A closed interval; a missing bound is infinite.
struct Range {
  std::optional<mpq_class> lo, hi;
  bool contains(const mpq_class& v) const { return (!lo || *lo <= v) && (!hi || v <= *hi); }
};

Range range(const Linear_piece& a, bool along_x) {
  const mpq_class& s = along_x ? a.s.x : a.s.y;
  mpq_class d = along_x ? a.q.x - a.s.x : a.q.y - a.s.y;
  if (d == 0) return {s, s};
  Range r;
  if (a.lo()) r.lo = s + *a.lo() * d;
  if (a.hi()) r.hi = s + *a.hi() * d;
  if (d < 0) std::swap(r.lo, r.hi);
  return r;
}

bool vertical(const Linear_piece& a) { return a.s.x == a.q.x; }

mpq_class y_at(const Linear_piece& a, const mpq_class& x) {
  return a.s.y + (x - a.s.x) * (a.q.y - a.s.y) / (a.q.x - a.s.x);
}

Comparison_result cmp3(const mpq_class& a, const mpq_class& b) {
  return a < b ? SMALLER : (b < a ? LARGER : EQUAL);
}

// The order of p against a piece whose x-range holds p.x.
Comparison_result point_against(const Qpoint& p, const Linear_piece& a) {
  if (!vertical(a)) return cmp3(p.y, y_at(a, p.x));
  Range yr = range(a, false);
  if (yr.lo && p.y < *yr.lo) return SMALLER;
  if (yr.hi && p.y > *yr.hi) return LARGER;
  return EQUAL;
}

// An abscissa strictly inside the common x-range of two non-vertical pieces,
// or nothing when that range has no interior.
std::optional<mpq_class> inner_x(const Range& r1, const Range& r2) {
  Range r{r1.lo, r1.hi};
  if (r2.lo && (!r.lo || *r2.lo > *r.lo)) r.lo = r2.lo;
  if (r2.hi && (!r.hi || *r2.hi < *r.hi)) r.hi = r2.hi;
  if (r.lo && r.hi) {
    if (*r.lo >= *r.hi) return std::nullopt;
    return (*r.lo + *r.hi) / 2;
  }
  if (r.lo) return *r.lo + 1;
  if (r.hi) return *r.hi - 1;
  return mpq_class(0);
}

template <class Traits, class Make>
void check_predicates(bool rays_and_lines, unsigned seed, Make make) {
  using C = typename Traits::X_monotone_curve_2;
  test::Random_pieces gen(seed, 3);
  int failures = 0, positions = 0;
  for (int i = 0; i < 20000 && failures <= 10; ++i) {
    Linear_piece a = gen.piece(rays_and_lines, false);
    Linear_piece b = gen.one_in(4) ? gen.on_line_of(a, rays_and_lines, false)
                                   : gen.piece(rays_and_lines, false);
    const Qpoint p = gen.grid_point();
    const C c1 = make(a), c2 = make(b);
    const K::Point_2 kp = test::from_qpoint(p);
    const Range r1 = range(a, true), r2 = range(b, true);
    auto fail = [&](const char* what) {
      ++failures;
      ADD_FAILURE() << what << ", seed " << seed << " case " << i << ": " << a << " / " << b
                    << " / point " << p;
    };
    // x-ranges
    if (Traits::is_in_x_range(c1, kp) != r1.contains(p.x)) fail("is_in_x_range");
    const bool overlap = (!r1.hi || !r2.lo || *r2.lo <= *r1.hi) && (!r2.hi || !r1.lo || *r1.lo <= *r2.hi);
    if (Traits::do_x_ranges_overlap(c1, c2) != overlap) fail("do_x_ranges_overlap");
    // a point against a curve
    if (r1.contains(p.x) && Traits::compare_y_at_x(kp, c1) != point_against(p, a))
      fail("compare_y_at_x");
    // two non-vertical curves that do not cross inside their common x-range
    if (vertical(a) || vertical(b)) continue;
    std::optional<mpq_class> x = inner_x(r1, r2);
    if (!x) continue;
    test::Oracle_answer meet = test::oracle_intersect(a, b);
    Comparison_result want = cmp3(y_at(a, *x), y_at(b, *x));
    if (meet.kind == test::Oracle_answer::POINT) {
      auto at = [&](const std::optional<mpq_class>& v) { return v && meet.point.x == *v; };
      if (!at(r1.lo) && !at(r1.hi) && !at(r2.lo) && !at(r2.hi)) continue;  // a crossing inside
      // the later left end lies on the other curve: 0, to be decided just left
      // of it; a left end the two share is decided just right of it
      if ((at(r1.lo) || at(r2.lo)) && !(at(r1.lo) && at(r2.lo))) want = EQUAL;
    }
    ++positions;
    if (Traits::compare_y_position(c1, c2) != want) fail("compare_y_position");
  }
  EXPECT_EQ(failures, 0);
  EXPECT_GT(positions, 1000);
}

TEST(CurvePredicates, SegmentsAgreeWithExactArithmetic) {
  using T = Segment_traits_2<K>;
  check_predicates<T>(false, 41011, [](const Linear_piece& a) {
    return T::X_monotone_curve_2(test::from_qpoint(a.s), test::from_qpoint(a.q));
  });
}

TEST(CurvePredicates, SegmentsRaysAndLinesAgreeWithExactArithmetic) {
  using T = Linear_traits_2<K>;
  check_predicates<T>(true, 41021, test::to_linear_curve);
}

}  // namespace
}  // namespace VESK
