// The planar predicates on lazy coordinates, which decide as a whole on the
// operands' intervals and fall back to their exact values, against exact
// oracles over mpq_class written from the definitions: seeded random inputs
// of every number family, with collinear points, points on the line, equal
// coordinates and shared handles mixed in, so that both paths run.

#include <gtest/gtest.h>

#include <VESK/Kernel.h>

#include <gmpxx.h>

#include <stdexcept>

#include "support/Kernel_2_tools.h"
#include "support/Lazy_twins.h"

namespace VESK {
namespace {

using K = Kernel;
using P = K::Point_2;
using L = K::Line_2;
using test::exact_sign;
using test::Lazy_twin;
using test::Lazy_twins;
using test::Twin_family;

struct Twin_point {
  Lazy_twin x, y;
  P lazy() const { return P(x.lazy, y.lazy); }
};

struct Twin_line {
  Lazy_twin a, b, c;  // a x + b y + c = 0
  L lazy() const { return L(a.lazy, b.lazy, c.lazy); }
};

// The ordinate of a non-vertical line at x.
mpq_class y_at(const Twin_line& l, const mpq_class& x) { return -(l.a.exact * x + l.c.exact) / l.b.exact; }

// A point of the family, one on the line through p and q (as a lazy
// expression), p itself, or a point equal to p built apart.
Twin_point third_point(Lazy_twins& g, const Twin_point& p, const Twin_point& q) {
  switch (g.pick(0, 5)) {
    case 0:
    case 1: {
      const Lazy_twin t = g.ratio();
      return {g.between(p.x, q.x, t), g.between(p.y, q.y, t)};
    }
    case 2: return p;
    case 3: return {{p.x.lazy + K::FT(0), p.x.exact}, {p.y.lazy * K::FT(1), p.y.exact}};
    default: return {g.next(), g.next()};
  }
}

// A line of the family; now and then vertical, horizontal, or through p
// (its c computed from p as a lazy expression).
Twin_line line_for(Lazy_twins& g, const Twin_point& p) {
  Twin_line l{g.next(), g.next(), g.next()};
  switch (g.pick(0, 4)) {
    case 0: l.b = {K::FT(0), 0}; break;
    case 1: l.a = {K::FT(0), 0}; break;
    case 2:
      l.c = {-(l.a.lazy * p.x.lazy + l.b.lazy * p.y.lazy),
             -(l.a.exact * p.x.exact + l.b.exact * p.y.exact)};
      break;
    default: break;
  }
  if (l.a.exact == 0 && l.b.exact == 0) l.a = {K::FT(1), 1};
  return l;
}

bool has_exact(const P& p) { return p.x().ptr()->has_exact() || p.y().ptr()->has_exact(); }

class FilteredPlanarPredicates : public testing::TestWithParam<Twin_family> {};

TEST_P(FilteredPlanarPredicates, OrientationAndSideAgreeWithTheExactDeterminant) {
  const unsigned seed = 2400 + static_cast<unsigned>(GetParam());
  Lazy_twins g(GetParam(), seed);
  int exact_runs = 0;
  for (int n = 0; n < 400; ++n) {
    const Twin_point p{g.next(), g.next()}, q{g.next(), g.next()};
    const Twin_point r = third_point(g, p, q);
    const P lp = p.lazy(), lq = q.lazy(), lr = r.lazy();
    const Sign expected = exact_sign((q.x.exact - p.x.exact) * (r.y.exact - p.y.exact) -
                                     (r.x.exact - p.x.exact) * (q.y.exact - p.y.exact));
    ASSERT_EQ(K::orientation(lp, lq, lr), expected) << "seed " << seed << " case " << n;
    // a cyclic shift keeps the turn, a swap reverses it
    ASSERT_EQ(orientation(lq, lr, lp), expected) << "seed " << seed << " case " << n;
    ASSERT_EQ(orientation(lq, lp, lr), opposite(expected)) << "seed " << seed << " case " << n;
    exact_runs += has_exact(lr);

    const Twin_line l = line_for(g, p);
    const Sign side = exact_sign(l.a.exact * r.x.exact + l.b.exact * r.y.exact + l.c.exact);
    ASSERT_EQ(K::oriented_side(l.lazy(), lr), side) << "seed " << seed << " case " << n;
  }
  // the configurations on the line reach the exact values in every family
  EXPECT_GT(exact_runs, 0) << "seed " << seed;
}

TEST_P(FilteredPlanarPredicates, ComparisonsAtAnAbscissaAgreeWithTheExactOrdinates) {
  const unsigned seed = 2450 + static_cast<unsigned>(GetParam());
  Lazy_twins g(GetParam(), seed);
  for (int n = 0; n < 400; ++n) {
    const Twin_point p{g.next(), g.next()};
    const Twin_line l1 = line_for(g, p), l2 = line_for(g, p);
    // the point against a line: its ordinate against the line's
    const Comparison_result point_vs_line =
        l1.b.exact == 0 ? EQUAL : exact_sign(p.y.exact - y_at(l1, p.x.exact));
    ASSERT_EQ(K::compare_y_at_x(p.lazy(), l1.lazy()), point_vs_line)
        << "seed " << seed << " case " << n;
    // the same with the roles of x and y exchanged
    const Comparison_result point_vs_line_at_y =
        l1.a.exact == 0 ? EQUAL
                        : exact_sign(p.x.exact + (l1.b.exact * p.y.exact + l1.c.exact) / l1.a.exact);
    ASSERT_EQ(K::compare_x_at_y(p.lazy(), l1.lazy()), point_vs_line_at_y)
        << "seed " << seed << " case " << n;
    // two lines at the point's abscissa, which both pass through p now and then
    const Comparison_result line_vs_line =
        l1.b.exact == 0 || l2.b.exact == 0
            ? EQUAL
            : exact_sign(y_at(l1, p.x.exact) - y_at(l2, p.x.exact));
    ASSERT_EQ(K::compare_y_at_x(p.lazy(), l1.lazy(), l2.lazy()), line_vs_line)
        << "seed " << seed << " case " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Families, FilteredPlanarPredicates,
                         testing::ValuesIn(test::all_twin_families),
                         [](const testing::TestParamInfo<Twin_family>& info) {
                           return test::family_id(info.param);
                         });

// Where the intervals decide, no operand is given its exact value; where
// they cannot, the exact values decide and the rounding mode is back to
// nearest either way.
TEST(FilteredPlanarPredicatesPaths, IntervalsDecideWithoutExactValues) {
  const P p(0.25, 0.5), q(1.0, 0.75), r(0.5, 2.0);
  EXPECT_EQ(K::orientation(p, q, r), LEFT_TURN);
  EXPECT_FALSE(has_exact(p) || has_exact(q) || has_exact(r));
  EXPECT_EQ(FPU_rounding(), FE_TONEAREST);

  // (0, 1/10), (1/10, 2/10), (2/10, 3/10): collinear only exactly
  const P a = test::point("0", "1/10"), b = test::point("1/10", "2/10"), c = test::point("2/10", "3/10");
  EXPECT_EQ(K::orientation(a, b, c), COLLINEAR);
  EXPECT_TRUE(has_exact(c));
  EXPECT_EQ(FPU_rounding(), FE_TONEAREST);
}

// An operand without an exact value (a quotient by exactly 0) cannot be
// decided: the error comes out of the exact run, after the guard is gone.
TEST(FilteredPlanarPredicatesPaths, AnOperandWithoutExactValueThrowsAndRestoresRounding) {
  const K::FT undefined = K::FT(1) / (K::FT(3) - K::FT(3));
  EXPECT_THROW(K::orientation(P(0, 0), P(1, 1), P(undefined, 0)), std::domain_error);
  EXPECT_EQ(FPU_rounding(), FE_TONEAREST);
}

}  // namespace
}  // namespace VESK
