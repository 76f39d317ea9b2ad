// Planar intersections: tables of the edge cases in both argument orders,
// half-planes, and a randomized cross-check against the exact oracle.

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

#include "support/Kernel_2_tools.h"

namespace VESK {
namespace {

using K = Kernel;
using P = K::Point_2;
using L = K::Line_2;
using S = K::Segment_2;
using R = K::Ray_2;
using test::Qpoint;
using test::to_qpoint;

// What an intersection Object should hold.
struct Expect {
  // Tells which of the points below count; for NOTHING and LINE both keep their defaults.
  enum Kind { NOTHING, POINT, LINE, SEGMENT, RAY } kind;
  Qpoint a{}, b{};  // POINT: a; SEGMENT: from a to b; RAY: from a through b
};
Expect nothing() { return {Expect::NOTHING}; }
Expect pt(long x, long y) { return {Expect::POINT, {x, y}}; }
Expect line() { return {Expect::LINE}; }
Expect seg(long x0, long y0, long x1, long y1) { return {Expect::SEGMENT, {x0, y0}, {x1, y1}}; }
Expect ray(long x0, long y0, long x1, long y1) { return {Expect::RAY, {x0, y0}, {x1, y1}}; }

// The ray is compared by its source and the direction of its second point.
::testing::AssertionResult holds(const Object& o, const Expect& e) {
  // Targets for assign, which succeeds only for the type the Object holds. A point returned where
  // a segment with equal ends is expected therefore fails, even if the coordinates agree.
  P p;
  S s;
  R r;
  L l;
  switch (e.kind) {
    case Expect::NOTHING:
      if (o.is_empty()) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "not empty";
    case Expect::POINT:
      if (!o.assign(p)) return ::testing::AssertionFailure() << "no point";
      if (to_qpoint(p) == e.a) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "point " << to_qpoint(p);
    // Only the type is checked, as an Expect carries no coefficients; LineLine tests separately
    // which line comes back.
    case Expect::LINE:
      if (o.assign(l)) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "no line";
    case Expect::SEGMENT:
      if (!o.assign(s)) return ::testing::AssertionFailure() << "no segment";
      // The ends must match in order, so the direction of the result is checked too.
      if (to_qpoint(s.source()) == e.a && to_qpoint(s.target()) == e.b)
        return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure()
             << "segment " << to_qpoint(s.source()) << " " << to_qpoint(s.target());
    case Expect::RAY: {
      if (!o.assign(r)) return ::testing::AssertionFailure() << "no ray";
      Qpoint src = to_qpoint(r.source()), second = to_qpoint(r.second_point());
      mpq_class dx = second.x - src.x, dy = second.y - src.y;
      mpq_class ex = e.b.x - e.a.x, ey = e.b.y - e.a.y;
      // A zero cross product means parallel, a positive dot product the same way. For an expected
      // ray from (1, 0) through (2, 0), a second point (5, 0) gives dot 4 and is accepted, while
      // (0, 0) gives dot -1 and is rejected.
      if (src == e.a && dx * ey == dy * ex && dx * ex + dy * ey > 0)
        return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "ray " << src << " " << second;
    }
  }
  return ::testing::AssertionFailure();
}

TEST(PlanarIntersections, LineLine) {
  struct Case { const char* id; L l1, l2; Expect e; } cases[] = {
      {"x = 1 and y = 2", L(1, 0, -1), L(0, 1, -2), pt(1, 2)},
      {"one line, opposite orientations", L(1, 1, 0), L(-1, -1, 0), line()},
      {"parallel", L(0, 1, 0), L(0, 1, 1), nothing()},
      {"diagonals", L(P(0, 0), P(2, 2)), L(P(0, 2), P(2, 0)), pt(1, 1)},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(holds(intersection(c.l1, c.l2), c.e)) << c.id;
    EXPECT_TRUE(holds(intersection(c.l2, c.l1), c.e)) << c.id << " swapped";
  }
  // the same line gives the first line itself
  L l1(1, 1, 0), l2(-1, -1, 0), got;
  ASSERT_TRUE(intersection(l1, l2).assign(got));
  EXPECT_TRUE(got.identical(l1));
}

// Overlap ends are ordered by coordinate, not by the direction of an input, so one expectation
// serves both argument orders; on a vertical line y decides. In the row named apart the supporting
// lines do meet, at (1, 1), an end of the first segment, but the second segment starts at x = 2.
TEST(PlanarIntersections, SegmentSegment) {
  struct Case { const char* id; S s1, s2; Expect e; } cases[] = {
      // (0,0)==(1,0)==(2,0)   overlaps run in increasing main coordinate
      {"overlap", S(P(0, 0), P(2, 0)), S(P(1, 0), P(3, 0)), seg(1, 0, 2, 0)},
      {"overlap, both reversed", S(P(2, 0), P(0, 0)), S(P(3, 0), P(1, 0)), seg(1, 0, 2, 0)},
      {"overlap, opposite directions", S(P(0, 0), P(2, 0)), S(P(3, 0), P(1, 0)), seg(1, 0, 2, 0)},
      {"containment", S(P(0, 0), P(4, 4)), S(P(3, 3), P(1, 1)), seg(1, 1, 3, 3)},
      {"collinear touching", S(P(0, 0), P(1, 0)), S(P(1, 0), P(2, 0)), pt(1, 0)},
      {"collinear apart", S(P(0, 0), P(1, 0)), S(P(2, 0), P(3, 0)), nothing()},
      {"vertical overlap", S(P(0, 0), P(0, 2)), S(P(0, 3), P(0, 1)), seg(0, 1, 0, 2)},
      {"crossing", S(P(0, 0), P(2, 2)), S(P(0, 2), P(2, 0)), pt(1, 1)},
      {"crossing at an end", S(P(0, 0), P(2, 2)), S(P(1, 1), P(3, 0)), pt(1, 1)},
      {"apart", S(P(0, 0), P(1, 1)), S(P(2, 0), P(3, -1)), nothing()},
      {"parallel", S(P(0, 0), P(2, 0)), S(P(0, 1), P(2, 1)), nothing()},
      {"point on segment", S(P(1, 1), P(1, 1)), S(P(0, 0), P(2, 2)), pt(1, 1)},
      {"point at an end", S(P(2, 2), P(2, 2)), S(P(0, 0), P(2, 2)), pt(2, 2)},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(holds(intersection(c.s1, c.s2), c.e)) << c.id;
    EXPECT_TRUE(holds(intersection(c.s2, c.s1), c.e)) << c.id << " swapped";
  }
}

// A segment lying in the line keeps its own direction, whichever way the line runs. A ray is
// bounded only at its source: x = -1 meets its supporting line behind (0, 0) and gives nothing,
// while x = 3 lies beyond the second point (1, 0) and still counts.
TEST(PlanarIntersections, SegmentLineAndRayLine) {
  const S s(P(0, 0), P(1, 0));
  struct Seg_case { const char* id; L l; Expect e; } seg_cases[] = {
      {"x = 2 misses", L(1, 0, -2), nothing()},
      {"x = 1 at the end", L(1, 0, -1), pt(1, 0)},
      {"y = 0 holds it", L(0, 1, 0), seg(0, 0, 1, 0)},
      {"y = 0 reversed holds it", L(0, -1, 0), seg(0, 0, 1, 0)},
      {"y = x - 1/2 crosses", L(P(0, -1), P(2, 3)), Expect{Expect::POINT, {mpq_class(1, 2), 0}}},
  };
  for (const auto& c : seg_cases) {
    EXPECT_TRUE(holds(intersection(s, c.l), c.e)) << c.id;
    EXPECT_TRUE(holds(intersection(c.l, s), c.e)) << c.id << " swapped";
  }
  const R r(P(0, 0), P(1, 0));
  struct Ray_case { const char* id; L l; Expect e; } ray_cases[] = {
      {"x = -1 behind", L(1, 0, 1), nothing()},
      {"x = 3 ahead", L(1, 0, -3), pt(3, 0)},
      {"x = 0 at the source", L(1, 0, 0), pt(0, 0)},
      {"y = 0 holds it", L(0, 1, 0), ray(0, 0, 1, 0)},
      {"y = 1 parallel", L(0, 1, -1), nothing()},
  };
  for (const auto& c : ray_cases) {
    EXPECT_TRUE(holds(intersection(r, c.l), c.e)) << c.id;
    EXPECT_TRUE(holds(intersection(c.l, r), c.e)) << c.id << " swapped";
  }
}

// A point segment or ray has the null line: its point decides.
TEST(PlanarIntersections, PointSegmentsAndRaysAgainstALine) {
  // Against a line, a point segment comes back as a segment with equal ends, while SegmentSegment
  // expects a point for such input.
  const S on(P(2, 0), P(2, 0)), off(P(2, 1), P(2, 1));
  const R ray_on(P(2, 0), P(2, 0)), ray_off(P(2, 1), P(2, 1));
  const L x_axis(0, 1, 0);
  EXPECT_TRUE(holds(intersection(on, x_axis), seg(2, 0, 2, 0)));
  EXPECT_TRUE(holds(intersection(off, x_axis), nothing()));
  // Only emptiness and type are tested for ray_on: holds asks for a positive dot product, which a
  // ray without direction cannot give.
  EXPECT_FALSE(intersection(ray_on, x_axis).is_empty());
  R got;
  EXPECT_TRUE(intersection(ray_on, x_axis).assign(got));
  EXPECT_TRUE(holds(intersection(ray_off, x_axis), nothing()));
  // inside and outside the half-plane y <= 0
  const L below(0, -1, 0);
  // The half-plane is where -y >= 0. The point (2, 0) gives 0 and (2, -1) gives 1, so both are
  // kept, the border counting as inside; (2, 1) gives -1 and is dropped.
  EXPECT_TRUE(intersect_halfplane(ray_on, below).assign(got));
  EXPECT_TRUE(intersect_halfplane(R(P(2, -1), P(2, -1)), below).assign(got));
  EXPECT_TRUE(intersect_halfplane(ray_off, below).is_empty());
}

// A half-plane is the side where a x + b y + c >= 0, so x >= 1 is written L(1, 0, -1). The ray
// runs from the crossing into the half-plane, whichever way the line was walked. Without a
// crossing the constant value along the line decides: 1 for y >= -1 keeps it, -1 for y >= 1 drops
// it.
TEST(PlanarIntersections, LineAgainstAHalfPlane) {
  const L x_axis(0, 1, 0);  // walked towards +x
  struct Case { const char* id; L l, h; Expect e; } cases[] = {
      {"x >= 1", x_axis, L(1, 0, -1), ray(1, 0, 2, 0)},
      {"x <= 1", x_axis, L(-1, 0, 1), ray(1, 0, 0, 0)},
      {"x <= 1, line reversed", x_axis.opposite(), L(-1, 0, 1), ray(1, 0, 0, 0)},
      {"the line is h", x_axis, L(0, 2, 0), line()},
      {"parallel, inside y >= -1", x_axis, L(0, 1, 1), line()},
      {"parallel, outside y >= 1", x_axis, L(0, 1, -1), nothing()},
  };
  for (const auto& c : cases) EXPECT_TRUE(holds(intersect_halfplane(c.l, c.h), c.e)) << c.id;
}

// The position of the source and the heading select the answer: inside and leaving gives a segment
// up to the border, outside and entering a ray from the border on. For x <= -1 the source has the
// value -1 and moving along +x lowers it further, so nothing is left.
TEST(PlanarIntersections, RayAgainstAHalfPlane) {
  //   s=(0,0) ---> (1,0) ...
  const R r(P(0, 0), P(1, 0));
  struct Case { const char* id; L h; Expect e; } cases[] = {
      {"source inside x <= 1", L(-1, 0, 1), seg(0, 0, 1, 0)},
      {"source outside x >= 1", L(1, 0, -1), ray(1, 0, 2, 0)},
      {"source on x >= 0, entering", L(1, 0, 0), ray(0, 0, 1, 0)},
      {"source on x <= 0, leaving", L(-1, 0, 0), pt(0, 0)},
      {"parallel, inside y >= -1", L(0, 1, 1), ray(0, 0, 1, 0)},
      {"parallel, outside y >= 1", L(0, 1, -1), nothing()},
      {"on h", L(0, 1, 0), ray(0, 0, 1, 0)},
      {"pointing away from x >= 1", L(-1, 0, -1), nothing()},
  };
  for (const auto& c : cases) EXPECT_TRUE(holds(intersect_halfplane(r, c.h), c.e)) << c.id;
  // the whole ray comes back as the same record
  R got;
  ASSERT_TRUE(intersect_halfplane(r, L(1, 0, 0)).assign(got));
  EXPECT_TRUE(got.identical(r));
}

// The records keep pointers to their inputs: temporaries are refused.
static_assert(std::is_constructible_v<Segment_line_intersection<K>, const S&, const L&>);
// A plain L, R or S as argument type stands for a temporary. It would be destroyed while the
// record still points to it, so one such operand is enough to refuse the construction.
static_assert(!std::is_constructible_v<Line_line_intersection<K>, L, const L&>);
static_assert(!std::is_constructible_v<Segment_line_intersection<K>, const S&, L>);
static_assert(!std::is_constructible_v<Ray_line_intersection<K>, R, L>);
static_assert(!std::is_constructible_v<Segment_segment_intersection<K>, S, const S&>);

TEST(PlanarIntersections, RecordsClassifyOnce) {
  S s1(P(0, 0), P(2, 2)), s2(P(0, 2), P(2, 0));
  Segment_segment_intersection<K> rec(s1, s2);
  P p;
  S s;
  EXPECT_TRUE(rec.intersection_point(p));  // classifies
  EXPECT_EQ(rec.intersection_kind(), 1);
  EXPECT_FALSE(rec.intersection_segment(s));
  P untouched(7, 7);
  const L y0(0, 1, 0), y1(0, 1, 1);
  Line_line_intersection<K> parallel_lines(y0, y1);
  // The query must return false and leave its output argument alone; (7, 7) lies on neither line
  // and would reveal a write.
  EXPECT_FALSE(parallel_lines.intersection_point(untouched));
  EXPECT_EQ(to_qpoint(untouched), (Qpoint{7, 7}));
}

// The kernel's segment intersection against the oracle, on small-integer
// segments: shared ends, collinear and vertical pieces, point segments.
TEST(PlanarIntersections, RandomSegmentPairsAgreeWithTheExactOracle) {
  const unsigned seed = 20261221;
  test::Random_pieces gen(seed, 3);
  int disagreements = 0, overlaps = 0, touching = 0;
  for (int i = 0; i < 20000; ++i) {
    test::Linear_piece a = gen.piece(false, true);
    // Independent pieces need not share a line, so some second pieces are drawn on the line of the
    // first. A point piece spans no line and is excluded.
    test::Linear_piece b = gen.one_in(4) && !a.is_point() ? gen.on_line_of(a, false, true)
                                                         : gen.piece(false, true);
    test::Oracle_answer want = test::oracle_intersect(a, b);
    S s1(test::from_qpoint(a.s), test::from_qpoint(a.q)),
        s2(test::from_qpoint(b.s), test::from_qpoint(b.q));
    Object got = intersection(s1, s2);
    EXPECT_EQ(do_intersect(s1, s2), want.kind != test::Oracle_answer::NOTHING)
        << "seed " << seed << " case " << i << ": " << a << " / " << b;
    bool ok = false;
    P p;
    S s;
    switch (want.kind) {
      case test::Oracle_answer::NOTHING:
        ok = got.is_empty();
        break;
      case test::Oracle_answer::POINT:
        ok = got.assign(p) && to_qpoint(p) == want.point;
        touching += a.s == b.s || a.s == b.q || a.q == b.s || a.q == b.q;
        break;
      case test::Oracle_answer::OVERLAP: {
        ++overlaps;
        // Leaves the switch with ok still false, so the case is reported below.
        if (!got.assign(s)) break;
        Qpoint u = to_qpoint(s.source()), v = to_qpoint(s.target());
        // Either direction is accepted here; the SegmentSegment table fixes the order of the ends.
        ok = (u == *want.lo && v == *want.hi) || (u == *want.hi && v == *want.lo);
        break;
      }
    }
    if (!ok) {
      ++disagreements;
      ADD_FAILURE() << "seed " << seed << " case " << i << ": " << a << " / " << b
                    << " want " << want;
    }
    // Stops at the eleventh disagreement, as one broken rule could otherwise fill the log.
    if (disagreements > 10) break;
  }
  EXPECT_EQ(disagreements, 0);
  // the generator reaches the degenerate configurations
  EXPECT_GT(overlaps, 100);
  // Without this check and the one before it, a run that drew no overlaps or shared ends would
  // pass with those cases untested.
  EXPECT_GT(touching, 100);
}

}  // namespace
}  // namespace VESK
