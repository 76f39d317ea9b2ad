// The plane through three lazy points, whose coefficients are single nodes
// over the three points: against the exact coefficients over mpq_class on
// seeded points of every number family, with collinear and repeated points
// (the null plane) mixed in. The intervals must enclose the exact values
// and be no wider than those of the same formulas built operation by
// operation; once a coefficient's exact value is known it lets the points go.

#include <gtest/gtest.h>

#include <VESK/Kernel.h>

#include <gmpxx.h>

#include <array>
#include <string>

#include "support/Kernel_2_tools.h"
#include "support/Lazy_twins.h"

namespace VESK {
namespace {

using K = Kernel;
using FT = K::FT;
using P3 = K::Point_3;
using test::encloses;
using test::to_mpq;
using test::Lazy_twin;
using test::Lazy_twins;
using test::Twin_family;
using test::Twin_point_3;

// The third point: random, on the line of the first two, or the first again.
Twin_point_3 third(Lazy_twins& g, const Twin_point_3& p, const Twin_point_3& q) {
  switch (g.pick(0, 4)) {
    case 0: {
      const Lazy_twin t = g.ratio();
      return {g.between(p.x, q.x, t), g.between(p.y, q.y, t), g.between(p.z, q.z, t)};
    }
    case 1: return p;
    default: return {g.next(), g.next(), g.next()};
  }
}

class LazyPlaneThrough : public testing::TestWithParam<Twin_family> {};

TEST_P(LazyPlaneThrough, AgreesWithTheExactCoefficients) {
  const unsigned seed = 3300 + static_cast<unsigned>(GetParam());
  Lazy_twins g(GetParam(), seed);
  int null_planes = 0;
  for (int n = 0; n < 300; ++n) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " case " + std::to_string(n));
    const Twin_point_3 p{g.next(), g.next(), g.next()}, q{g.next(), g.next(), g.next()};
    const Twin_point_3 r = third(g, p, q);
    const P3 lp = p.lazy(), lq = q.lazy(), lr = r.lazy();
    const K::Plane_3 h(lp, lq, lr);

    // (p - r) x (q - r), and d from r
    const mpq_class ux = p.x.exact - r.x.exact, uy = p.y.exact - r.y.exact,
                    uz = p.z.exact - r.z.exact;
    const mpq_class vx = q.x.exact - r.x.exact, vy = q.y.exact - r.y.exact,
                    vz = q.z.exact - r.z.exact;
    const mpq_class a = uy * vz - vy * uz, b = uz * vx - vz * ux, c = ux * vy - vx * uy;
    const mpq_class d = -a * r.x.exact - b * r.y.exact - c * r.z.exact;
    null_planes += a == 0 && b == 0 && c == 0;

    // the same formulas operation by operation
    const FT nux = lp.x() - lr.x(), nuy = lp.y() - lr.y(), nuz = lp.z() - lr.z();
    const FT nvx = lq.x() - lr.x(), nvy = lq.y() - lr.y(), nvz = lq.z() - lr.z();
    const FT na = nuy * nvz - nvy * nuz, nb = nuz * nvx - nvz * nux, nc = nux * nvy - nvx * nuy;
    const FT nd = -na * lr.x() - nb * lr.y() - nc * lr.z();

    const std::array<FT, 4> got = {h.a(), h.b(), h.c(), h.d()};
    const std::array<FT, 4> nodes = {na, nb, nc, nd};
    const std::array<mpq_class, 4> exact = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE("coefficient " + std::to_string(i));
      const Interval_nt<0> in = got[i].approx(), w = nodes[i].approx();
      ASSERT_TRUE(encloses(in, exact[i])) << in.inf() << " " << in.sup();
      ASSERT_TRUE(w.inf() <= in.inf() && in.sup() <= w.sup())
          << "[" << in.inf() << ", " << in.sup() << "] wider than [" << w.inf() << ", "
          << w.sup() << "]";
      ASSERT_EQ(to_mpq(got[i]), exact[i]);
    }
  }
  EXPECT_GT(null_planes, 0);
}

INSTANTIATE_TEST_SUITE_P(Families, LazyPlaneThrough, testing::ValuesIn(test::all_twin_families),
                         [](const testing::TestParamInfo<Twin_family>& info) {
                           return test::family_id(info.param);
                         });

// Each coefficient holds the three points until its exact value is known.
TEST(LazyPlaneThroughLife, HoldsThePointsUntilTheExactValues) {
  const P3 p(FT(1) / FT(3), FT(2), FT(0)), q(FT(0), FT(1), FT(5)), r(FT(-1), FT(0), FT(1) / FT(7));
  {
    const K::Plane_3 h(p, q, r);
    EXPECT_EQ(p.use_count(), 5u);  // p, and the node of each coefficient
    (void)h.a().exact();
    (void)h.b().exact();
    EXPECT_EQ(r.use_count(), 3u);
    (void)h.c().exact();
    (void)h.d().exact();
    EXPECT_EQ(p.use_count(), 1u);
    EXPECT_EQ(q.use_count(), 1u);
    EXPECT_EQ(r.use_count(), 1u);
  }
  {
    const K::Plane_3 h(p, q, r);
    EXPECT_EQ(q.use_count(), 5u);
  }
  EXPECT_EQ(q.use_count(), 1u);
}

}  // namespace
}  // namespace VESK
