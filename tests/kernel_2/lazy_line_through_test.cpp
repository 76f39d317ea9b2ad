// The line through two lazy points, whose constant coefficient in general
// position is a single node over its operands: against the exact line over
// mpq_class on seeded points of every number family, with points on one
// horizontal or vertical line and equal points mixed in. The intervals must
// enclose the exact values and be no wider than those of the same formula
// built operation by operation; once all three exact values are known the
// points are let go.

#include <gtest/gtest.h>

#include <VESK/Kernel.h>

#include <gmpxx.h>

#include <string>
#include <tuple>

#include "support/Kernel_2_tools.h"
#include "support/Lazy_twins.h"

namespace VESK {
namespace {

using K = Kernel;
using FT = K::FT;
using P = K::Point_2;
using L = K::Line_2;
using test::encloses;
using test::to_mpq;
using test::Lazy_twin;
using test::Lazy_twins;
using test::Twin_family;

class LazyLineThrough : public testing::TestWithParam<Twin_family> {};

TEST_P(LazyLineThrough, AgreesWithTheExactLine) {
  const unsigned seed = 3300 + static_cast<unsigned>(GetParam());
  Lazy_twins g(GetParam(), seed);
  int general = 0, parallel_to_an_axis = 0;
  for (int n = 0; n < 300; ++n) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " case " + std::to_string(n));
    const Lazy_twin px = g.next(), py = g.next();
    Lazy_twin qx = g.next(), qy = g.next();
    switch (g.pick(0, 5)) {
      case 0: qy = py; break;           // one horizontal line
      case 1: qx = px; break;           // one vertical line
      case 2: qx = px, qy = py; break;  // equal points
      default: break;
    }
    const P p(px.lazy, py.lazy), q(qx.lazy, qy.lazy);
    const L l(p, q);
    // the same formula operation by operation; both taken before any exact
    // value, which may tighten the operands' intervals
    const FT an = py.lazy - qy.lazy, bn = qx.lazy - px.lazy;
    const FT cn = (-px.lazy) * an - py.lazy * bn;
    const Interval_nt<0> intervals[] = {l.a().approx(), l.b().approx(), l.c().approx()};
    const Interval_nt<0> node_intervals[] = {an.approx(), bn.approx(), cn.approx()};

    // a x + b y + c = 0 through both points, with direction (b, -a) a
    // positive multiple of q - p; the null line for equal points.
    const mpq_class a = to_mpq(l.a()), b = to_mpq(l.b()), c = to_mpq(l.c());
    const mpq_class dx = qx.exact - px.exact, dy = qy.exact - py.exact;
    ASSERT_EQ(a * px.exact + b * py.exact + c, 0);
    ASSERT_EQ(a * qx.exact + b * qy.exact + c, 0);
    if (dx == 0 && dy == 0) {
      ASSERT_TRUE(a == 0 && b == 0 && c == 0);
      continue;
    }
    ASSERT_EQ(b * dy, -a * dx);
    ASSERT_GT(b * dx - a * dy, 0);
    if (dx == 0 || dy == 0) {
      ++parallel_to_an_axis;
      continue;
    }
    ++general;
    ASSERT_EQ(a, py.exact - qy.exact);
    ASSERT_EQ(b, qx.exact - px.exact);
    for (const auto& [i, w, nodes, exact] : {std::tuple{intervals[0], node_intervals[0], an, a},
                                             std::tuple{intervals[1], node_intervals[1], bn, b},
                                             std::tuple{intervals[2], node_intervals[2], cn, c}}) {
      ASSERT_TRUE(encloses(i, exact)) << i.inf() << " " << i.sup();
      ASSERT_TRUE(w.inf() <= i.inf() && i.sup() <= w.sup())
          << "[" << i.inf() << ", " << i.sup() << "] wider than [" << w.inf() << ", " << w.sup()
          << "]";
      ASSERT_EQ(to_mpq(nodes), exact);
    }
  }
  EXPECT_GT(general, 0);
  EXPECT_GT(parallel_to_an_axis, 0);
}

INSTANTIATE_TEST_SUITE_P(Families, LazyLineThrough, testing::ValuesIn(test::all_twin_families),
                         [](const testing::TestParamInfo<Twin_family>& info) {
                           return test::family_id(info.param);
                         });

// The constant coefficient holds p's coordinates until its exact value is
// known, then lets them go; destroying an unevaluated line lets them go too.
TEST(LazyLineThroughLife, HoldsTheOperandsUntilTheExactValue) {
  const FT px = FT(1) / FT(3), py(2), qx(5), qy = FT(-1) / FT(7);
  const P p(px, py), q(qx, qy);
  const int px_count = px.ptr()->count;
  {
    const L l(p, q);
    EXPECT_EQ(p.use_count(), 1);  // the line holds numbers, not points
    EXPECT_EQ(px.ptr()->count, px_count + 2);  // b = qx - px and c
    // c = -(1/3)(2 + 1/7) - 2 (5 - 1/3) = -5/7 - 28/3
    EXPECT_EQ(to_mpq(l.c()), mpq_class(-211, 21));
    // b's exact value came with c's, so b has let px go as well
    EXPECT_EQ(px.ptr()->count, px_count);
  }
  {
    const L l(p, q);
  }
  EXPECT_EQ(px.ptr()->count, px_count);
}

}  // namespace
}  // namespace VESK
