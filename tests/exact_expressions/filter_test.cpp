// The double filter of each node kind, and when it may be trusted.

#include "Expr_test_tools.h"
#include "exact_numbers/Scratch_dir.h"

#include <VESK/KAVU/Filter.h>

#include <cmath>
#include <functional>

namespace {

using KAVU::Expr;
using KAVU::FloatFilter;
using namespace expr_test;

struct FilterCase {
  const char* id;
  std::function<Expr()> build;
  double value, maxAbs;
  int ind;
  bool certain;
};

const FilterCase filterCases[] = {
    {"int_leaf", [] { return Expr(-3); }, -3.0, 3.0, 0, true},
    {"zero_leaf", [] { return Expr(); }, 0.0, 0.0, 0, true},
    // Bound 2 * 14 * 2^-53 above the value 0.
    {"cancelling_ints", [] { return (Expr(3) + Expr(4)) - Expr(7); }, 0.0, 14.0, 2, false},
    {"int_difference", [] { return Expr(5) - Expr(3); }, 2.0, 8.0, 1, true},
    {"negation", [] { return -(Expr(5) - Expr(3)); }, -2.0, 8.0, 1, true},
    {"product", [] { return Expr(3) * Expr(-4); }, -12.0, 12.0 + 0x1p-1022, 1, true},
    {"sqrt_of_zero", [] { return sqrt(Expr(0)); }, 0.0, 0.0, 1, true},
    {"sqrt", [] { return sqrt(Expr(4)); }, 2.0, 2.0, 1, true},
    // The bound of A - B equals its value 2: not certain.
    {"bound_equals_value", [] { return integer("4503599627370497") - integer("4503599627370495"); }, 2.0,
     9007199254740992.0, 2, false},
    // 2^-1074 twice: the difference's bound underflows to 0.
    {"bound_underflows", [] { return dyadic(1, -1074) - dyadic(1025, -1084); }, 0.0, 0x1p-1073, 2, false},
    // The nearest double: GMP's conversion would truncate 2/3.
    {"rational_leaf", [] { return rat("2/3"); }, 2.0 / 3.0, 2.0 / 3.0, 1, true},
    {"integer_leaf", [] { return integer("9007199254740995"); }, 9007199254740996.0, 9007199254740996.0, 1, true},
    {"smallest_subnormal_leaf", [] { return dyadic(1, -1074); }, 0x1p-1074, 0x1p-1074, 1, false},
    // Below every double: never certain.
    {"underflowing_leaf", [] { return dyadic(1, -1075); }, 0.0, 1.0, 1, false},
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.id; }

class Filter : public InScratchDir, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(Filter, RuleOfTheNodeKind) {
  const FilterCase& c = GetParam();
  Expr x = c.build();
  const FloatFilter& f = x.rep()->filter;
  EXPECT_EQ(f.value, c.value);
  EXPECT_EQ(f.maxAbs, c.maxAbs);
  EXPECT_EQ(f.ind, c.ind);
  EXPECT_EQ(f.isSignCertain(), c.certain);
}

INSTANTIATE_TEST_SUITE_P(Cases, Filter, ::testing::ValuesIn(filterCases),
                         [](const auto& info) { return std::string(info.param.id); });

using FilterRules = InScratchDir;

TEST_F(FilterRules, DivisionByAZeroDoubleIsNeverCertain) {
  FloatFilter q = FloatFilter::fromDouble(1.0) / FloatFilter::fromDouble(0.0);
  EXPECT_TRUE(std::isinf(q.value));
  EXPECT_EQ(q.maxAbs, 0.0);
  EXPECT_EQ(q.ind, 0);
  EXPECT_FALSE(q.isSignCertain());
  EXPECT_NE(diagnostics().find("): possible zero divisor!\n"), std::string::npos);
}

TEST_F(FilterRules, SquareRootOfANegativeDouble) {
  FloatFilter s = FloatFilter::fromDouble(-4.0).sqrt();
  EXPECT_EQ(s.value, 0.0);
  EXPECT_EQ(s.maxAbs, 2.0 * 67108864.0);
  EXPECT_EQ(s.ind, 1);
  EXPECT_FALSE(s.isSignCertain());
  EXPECT_NE(diagnostics().find("): possible negative sqrt!\n"), std::string::npos);
}

TEST_F(FilterRules, QuotientOfLeaves) {
  FloatFilter q = FloatFilter::fromDouble(1.0) / FloatFilter::fromDouble(4.0);
  EXPECT_EQ(q.value, 0.25);
  EXPECT_EQ(q.ind, 2);
  EXPECT_TRUE(q.isSignCertain());
  EXPECT_EQ(diagnostics(), "");
}

// 1 / d has no finite filter (d's double is 0), nor has 1 / d + 1;
// 3 / (1 / d + 1) must not come out as a finite 0 with a bound of nothing,
// or the difference above it takes the sign of its other term.
TEST_F(FilterRules, NonFiniteOperandsLeaveEveryNodeAboveUncertain) {
  Expr d = (Expr(1) + dyadic(1, -60)) - Expr(1);
  Expr big = Expr(1) / d + Expr(1);
  Expr q = Expr(3) / big;
  Expr x = q - dyadic(1, -62);  // 3 / (2^60 + 1) - 2^-62 > 0
  EXPECT_FALSE(q.rep()->filter.isSignCertain());
  EXPECT_FALSE(x.rep()->filter.isSignCertain());
  EXPECT_FALSE(sqrt(big).rep()->filter.isSignCertain());
  EXPECT_EQ(sign(x), 1);
}

// lMSB and uMSB bracket the magnitude; at a power of two the rounded lower
// end must not claim the power itself.
TEST_F(FilterRules, MsbBoundsBracketTheValue) {
  FloatFilter f(8.0, 1.0, 1);  // bound 2^-53: the value lies in 8 +- 2^-53
  EXPECT_EQ(f.uMSB(), KAVU::extLong(3));
  EXPECT_EQ(f.lMSB(), KAVU::extLong(2));
  FloatFilter exact = FloatFilter::fromDouble(8.0);
  EXPECT_EQ(exact.lMSB(), KAVU::extLong(3));
  EXPECT_EQ(FloatFilter(5.0, 8.0, 1).lMSB(), KAVU::extLong(2));
}

}  // namespace
