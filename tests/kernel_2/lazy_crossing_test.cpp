// The crossing of two lazy lines, whose coordinates are single nodes over
// the two lines: against the exact crossing over mpq_class on seeded lines
// of every number family, with parallel lines, equal lines built apart,
// lines through a common point, and vertical and horizontal lines mixed in.
// The intervals must enclose the exact values and be no wider than those of
// the same formula built operation by operation; once both exact values are
// known the lines are let go.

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
using L = K::Line_2;
using test::encloses;
using test::to_mpq;
using test::Lazy_twin;
using test::Lazy_twins;
using test::Twin_family;

struct Twin_line {
  Lazy_twin a, b, c;  // a x + b y + c = 0
};

// A second line for l: random, parallel to it, the same line scaled by a
// lazy factor, through a point of l, vertical or horizontal.
Twin_line partner(Lazy_twins& g, const Twin_line& l) {
  Twin_line m{g.next(), g.next(), g.next()};
  switch (g.pick(0, 6)) {
    case 0: {  // parallel
      const Lazy_twin k = g.ratio();
      m.a = {k.lazy * l.a.lazy, k.exact * l.a.exact};
      m.b = {k.lazy * l.b.lazy, k.exact * l.b.exact};
      break;
    }
    case 1: {  // the same line
      const Lazy_twin k = g.ratio();
      m.a = {k.lazy * l.a.lazy, k.exact * l.a.exact};
      m.b = {k.lazy * l.b.lazy, k.exact * l.b.exact};
      m.c = {k.lazy * l.c.lazy, k.exact * l.c.exact};
      break;
    }
    case 2: m.a = {FT(0), 0}; break;
    case 3: m.b = {FT(0), 0}; break;
    default: break;
  }
  if (m.a.exact == 0 && m.b.exact == 0) m.a = {FT(1), 1};
  return m;
}

class LazyLineCrossing : public testing::TestWithParam<Twin_family> {};

TEST_P(LazyLineCrossing, AgreesWithTheExactCrossing) {
  const unsigned seed = 3100 + static_cast<unsigned>(GetParam());
  Lazy_twins g(GetParam(), seed);
  int crossing = 0, parallel = 0, same = 0;
  for (int n = 0; n < 300; ++n) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " case " + std::to_string(n));
    Twin_line t1{g.next(), g.next(), g.next()};
    if (t1.a.exact == 0 && t1.b.exact == 0) t1.b = {FT(1), 1};
    const Twin_line t2 = partner(g, t1);
    const L l1(t1.a.lazy, t1.b.lazy, t1.c.lazy), l2(t2.a.lazy, t2.b.lazy, t2.c.lazy);

    const mpq_class d = t1.a.exact * t2.b.exact - t2.a.exact * t1.b.exact;
    const bool coincide = t1.a.exact * t2.c.exact == t2.a.exact * t1.c.exact &&
                          t1.b.exact * t2.c.exact == t2.b.exact * t1.c.exact;
    Line_line_intersection<K> r(l1, l2);
    if (d == 0) {
      ASSERT_EQ(r.intersection_kind(), coincide ? 2 : 0);
      ++(coincide ? same : parallel);
      continue;
    }
    ++crossing;
    K::Point_2 p;
    ASSERT_TRUE(r.intersection_point(p));
    const mpq_class x = (t1.b.exact * t2.c.exact - t2.b.exact * t1.c.exact) / d;
    const mpq_class y = (t2.a.exact * t1.c.exact - t1.a.exact * t2.c.exact) / d;
    // the same formula operation by operation
    const FT dn = l1.a() * l2.b() - l2.a() * l1.b();
    const FT xn = (l1.b() * l2.c() - l2.b() * l1.c()) / dn;
    const FT yn = (l2.a() * l1.c() - l1.a() * l2.c()) / dn;
    for (const auto& [c, nodes, exact] : {std::tuple{p.x(), xn, x}, std::tuple{p.y(), yn, y}}) {
      const Interval_nt<0> i = c.approx();
      ASSERT_TRUE(encloses(i, exact)) << i.inf() << " " << i.sup();
      const Interval_nt<0> w = nodes.approx();
      ASSERT_TRUE(w.inf() <= i.inf() && i.sup() <= w.sup())
          << "[" << i.inf() << ", " << i.sup() << "] wider than [" << w.inf() << ", " << w.sup()
          << "]";
      ASSERT_EQ(to_mpq(c), exact);
      ASSERT_TRUE(encloses(c.approx(), exact));
    }
  }
  EXPECT_GT(crossing, 0);
  EXPECT_GT(parallel, 0);
  EXPECT_GT(same, 0);
}

INSTANTIATE_TEST_SUITE_P(Families, LazyLineCrossing, testing::ValuesIn(test::all_twin_families),
                         [](const testing::TestParamInfo<Twin_family>& info) {
                           return test::family_id(info.param);
                         });

// The crossing holds its lines until both coordinates have exact values,
// then lets them go; destroying an unevaluated crossing lets them go too.
TEST(LazyLineCrossingLife, HoldsTheLinesUntilTheExactValues) {
  const L l1(FT(1) / FT(3), FT(2), FT(-1)), l2(FT(5), FT(-1) / FT(7), FT(2));
  {
    K::Point_2 p;
    ASSERT_TRUE(Line_line_intersection<K>(l1, l2).intersection_point(p));
    EXPECT_EQ(l1.use_count(), 3);  // l1, and the node of each coordinate
    EXPECT_EQ(l2.use_count(), 3);
    (void)p.x().exact();
    EXPECT_EQ(l1.use_count(), 2);
    (void)p.y().exact();
    EXPECT_EQ(l1.use_count(), 1);
    EXPECT_EQ(l2.use_count(), 1);
    // x = (2*2 - (-1/7)(-1)) / (1/3 * (-1/7) - 5*2) = (27/7) / (-211/21)
    EXPECT_EQ(to_mpq(p.x()), mpq_class(-81, 211));
  }
  {
    K::Point_2 p;
    ASSERT_TRUE(Line_line_intersection<K>(l1, l2).intersection_point(p));
  }
  EXPECT_EQ(l1.use_count(), 1);
  EXPECT_EQ(l2.use_count(), 1);
}

}  // namespace
}  // namespace VESK
