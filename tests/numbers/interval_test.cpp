// Interval arithmetic against exact brute force: every case of the product
// and quotient tables, the tests on intervals and Uncertain results.

#include <VESK/Number_types/Interval_nt.h>
#include <VESK/Number_types/To_interval.h>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using VESK::Interval_nt;
using I = Interval_nt<0>;
using VESK::Uncertain;

constexpr double inf_d = std::numeric_limits<double>::infinity();

// The tightest double interval around an exact rational.
I enclose(const mpq_class& q) { return VESK::to_interval(VESK::Gmpq(q.get_mpq_t())); }

enum class Op { add, sub, mul, div };

I apply(Op op, I a, I b) {
  VESK::Protect_FPU_rounding upward;
  switch (op) {
    case Op::add: return a + b;
    case Op::sub: return a - b;
    case Op::mul: return a * b;
    case Op::div: return a / b;
  }
  return I();
}

mpq_class exact_op(Op op, const mpq_class& x, const mpq_class& y) {
  switch (op) {
    case Op::add: return x + y;
    case Op::sub: return x - y;
    case Op::mul: return x * y;
    case Op::div: return x / y;
  }
  return 0;
}

char symbol(Op op) { return "+-*/"[static_cast<int>(op)]; }

// The exact smallest and largest of x op y over the corners of two exact
// ranges.
std::pair<mpq_class, mpq_class> corner_range(Op op, const std::pair<mpq_class, mpq_class>& a,
                                             const std::pair<mpq_class, mpq_class>& b) {
  std::pair<mpq_class, mpq_class> r;
  bool first = true;
  for (const mpq_class& x : {a.first, a.second})
    for (const mpq_class& y : {b.first, b.second}) {
      const mpq_class v = exact_op(op, x, y);
      if (first || v < r.first) r.first = v;
      if (first || v > r.second) r.second = v;
      first = false;
    }
  return r;
}

// The exact range of x op y over the four corners, rounded outward: the
// tightest interval an implementation can give for a product or a quotient
// whose divisor excludes 0.
I corner_oracle(Op op, I a, I b) {
  const auto [lo, hi] = corner_range(op, {mpq_class(a.inf()), mpq_class(a.sup())},
                                     {mpq_class(b.inf()), mpq_class(b.sup())});
  return I(enclose(lo).inf(), enclose(hi).sup());
}

struct Row {
  const char* id;
  Op op;
  I a, b;
};

std::string describe(const Row& r, const I& got) {
  std::ostringstream s;
  s.precision(17);
  s << r.id << ": [" << r.a.inf() << ", " << r.a.sup() << "] " << symbol(r.op)
    << " [" << r.b.inf() << ", " << r.b.sup() << "] gave [" << got.inf() << ", " << got.sup()
    << "]";
  return s.str();
}

// One case per row of the product table (a by sign of its bounds, then b);
// the bounds are inexact doubles so that a wrong rounding direction shows.
const double t = 0.1, u = 1.0 / 3, v = 0.7, w = 2.0 / 7;
const std::vector<Row> product_rows = {
    {"a>=0 b>=0", Op::mul, I(t, v), I(u, w * 5)},
    {"a>=0 b<0", Op::mul, I(t, v), I(-w * 5, -u)},
    {"a>=0 b~0", Op::mul, I(t, v), I(-u, w)},
    {"a>=0 b=[-x,0]", Op::mul, I(t, v), I(-u, 0)},
    {"a<=0 b>=0", Op::mul, I(-v, -t), I(u, w * 5)},
    {"a<=0 b<0", Op::mul, I(-v, -t), I(-w * 5, -u)},
    {"a<=0 b~0", Op::mul, I(-v, -t), I(-u, w)},
    {"a=[-x,0] b<0", Op::mul, I(-v, 0), I(-w * 5, -u)},
    {"a~0 b>=0", Op::mul, I(-t, v), I(u, w * 5)},
    {"a~0 b<=0", Op::mul, I(-t, v), I(-w * 5, -u)},
    {"a~0 b=[-x,0]", Op::mul, I(-t, v), I(-u, 0)},
    {"a~0 b~0 lo=as*bi", Op::mul, I(-t, v), I(-u, w)},
    {"a~0 b~0 lo=ai*bs", Op::mul, I(-v, t), I(-w, u)},
    {"a~0 b~0 hi=ai*bi", Op::mul, I(-v, t), I(-u, w)},
    {"[2,3]*[-1,4]", Op::mul, I(2, 3), I(-1, 4)},
    {"[-3,-2]*[-5,-4]", Op::mul, I(-3, -2), I(-5, -4)},
    {"[-1,2]*[-3,4]", Op::mul, I(-1, 2), I(-3, 4)},
    {"points", Op::mul, I(t), I(u)},
};

// One case per row of the quotient table (b, the divisor, by sign first).
const std::vector<Row> quotient_rows = {
    {"b>0 a>=0", Op::div, I(t, v), I(u, w * 5)},
    {"b>0 a<0", Op::div, I(-v, -t), I(u, w * 5)},
    {"b>0 a~0", Op::div, I(-t, v), I(u, w * 5)},
    {"b>0 a=[-x,0]", Op::div, I(-t, 0), I(u, w * 5)},
    {"b<0 a>=0", Op::div, I(t, v), I(-w * 5, -u)},
    {"b<0 a<0", Op::div, I(-v, -t), I(-w * 5, -u)},
    {"b<0 a~0", Op::div, I(-t, v), I(-w * 5, -u)},
    {"b<0 a=[0,x]", Op::div, I(0, v), I(-w * 5, -u)},
    {"points", Op::div, I(1), I(3)},
};

TEST(IntervalArithmetic, ProductRowsAreTheTightCornerRange) {
  for (const Row& r : product_rows) {
    const I got = apply(r.op, r.a, r.b);
    const I want = corner_oracle(r.op, r.a, r.b);
    EXPECT_EQ(got.inf(), want.inf()) << describe(r, got);
    EXPECT_EQ(got.sup(), want.sup()) << describe(r, got);
  }
}

TEST(IntervalArithmetic, QuotientRowsAreTheTightCornerRange) {
  for (const Row& r : quotient_rows) {
    const I got = apply(r.op, r.a, r.b);
    const I want = corner_oracle(r.op, r.a, r.b);
    EXPECT_EQ(got.inf(), want.inf()) << describe(r, got);
    EXPECT_EQ(got.sup(), want.sup()) << describe(r, got);
  }
}

TEST(IntervalArithmetic, DivisorContainingZeroGivesTheWholeLine) {
  const std::vector<Row> rows = {
      {"1/[-1,1]", Op::div, I(1), I(-1, 1)},
      {"[-2,-1]/[0,3]", Op::div, I(-2, -1), I(0, 3)},
      {"[1,2]/[-3,0]", Op::div, I(1, 2), I(-3, 0)},
      {"0/0", Op::div, I(0), I(0)},
  };
  for (const Row& r : rows) {
    const I got = apply(r.op, r.a, r.b);
    EXPECT_EQ(got.inf(), -inf_d) << describe(r, got);
    EXPECT_EQ(got.sup(), inf_d) << describe(r, got);
  }
}

// Random intervals over a few magnitudes, with zero and equal bounds mixed
// in so that every branch and every boundary of the tables is reached.
TEST(IntervalArithmetic, RandomProductsAndQuotientsAreTheTightCornerRange) {
  const unsigned seed = 20261221;
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> mant(-4.0, 4.0);
  std::uniform_int_distribution<int> kind(0, 9);
  auto bound = [&] {
    switch (kind(gen)) {
      case 0: return 0.0;
      case 1: return 1.0;
      case 2: return -1.0;
      default: return std::ldexp(mant(gen), std::uniform_int_distribution<int>(-30, 30)(gen));
    }
  };
  for (int n = 0; n < 20000; ++n) {
    double a0 = bound(), a1 = kind(gen) == 0 ? a0 : bound();
    double b0 = bound(), b1 = kind(gen) == 0 ? b0 : bound();
    const I a(std::min(a0, a1), std::max(a0, a1));
    const I b(std::min(b0, b1), std::max(b0, b1));
    for (Op op : {Op::mul, Op::div}) {
      const Row r{"random", op, a, b};
      const I got = apply(op, a, b);
      if (op == Op::div && b.inf() <= 0 && b.sup() >= 0) {
        ASSERT_TRUE(got.inf() == -inf_d && got.sup() == inf_d)
            << "seed " << seed << " case " << n << ": " << describe(r, got);
        continue;
      }
      const I want = corner_oracle(op, a, b);
      ASSERT_TRUE(got.inf() == want.inf() && got.sup() == want.sup())
          << "seed " << seed << " case " << n << ": " << describe(r, got);
    }
  }
}

// Every row again over exact operands scaled by 10^300 to 10^400, so that
// bounds reach plus and minus infinity, and over the exact 0 computed as 0
// times such an operand: the result must hold every exact corner value and
// no bound may be NaN.
TEST(IntervalArithmetic, RowsOverHugeOperandsHoldTheExactCornerValues) {
  using Range = std::pair<mpq_class, mpq_class>;
  struct Operand {
    std::string id;
    I interval;
    Range exact;
  };
  auto scaled = [](const I& x, int e) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(e));
    const Range q{mpq_class(x.inf()) * p, mpq_class(x.sup()) * p};
    return Operand{"1e" + std::to_string(e), I(enclose(q.first).inf(), enclose(q.second).sup()),
                   q};
  };
  auto variants = [&](const I& x) {
    std::vector<Operand> out;
    for (int e : {0, 300, 308, 309, 350, 400}) {
      out.push_back(scaled(x, e));
      const Operand& o = out.back();
      if (e >= 308) out.push_back({"0*" + o.id, apply(Op::mul, I(0), o.interval), {0, 0}});
    }
    return out;
  };
  auto holds = [](const I& got, const Range& want) {
    if (std::isnan(got.inf()) || std::isnan(got.sup())) return false;
    const bool lo = got.inf() == -inf_d || (got.inf() != inf_d && mpq_class(got.inf()) <= want.first);
    const bool hi = got.sup() == inf_d || (got.sup() != -inf_d && want.second <= mpq_class(got.sup()));
    return lo && hi;
  };
  std::vector<Row> rows = product_rows;
  rows.insert(rows.end(), quotient_rows.begin(), quotient_rows.end());
  for (const Row& r : rows)
    for (const Operand& a : variants(r.a))
      for (const Operand& b : variants(r.b)) {
        if (a.id.starts_with("0*")) {
          EXPECT_TRUE(a.interval.inf() == 0 && a.interval.sup() == 0) << a.id;
        }
        for (Op op : {Op::add, Op::sub, r.op}) {
          // a divisor that is exactly 0 has no corner values
          if (op == Op::div && b.exact.first <= 0 && b.exact.second >= 0) continue;
          const Row huge{r.id, op, a.interval, b.interval};
          const I got = apply(op, a.interval, b.interval);
          EXPECT_TRUE(holds(got, corner_range(op, a.exact, b.exact)))
              << describe(huge, got) << " (operands " << a.id << ", " << b.id << ")";
        }
      }
}

// 0 times a number read as -1e400 is the exact 0, whose interval must stay
// the point 0 through later sums and products.
TEST(IntervalArithmetic, ZeroTimesAnInfiniteBoundIsZero) {
  const I huge = enclose(mpq_class(-mpz_class("1" + std::string(400, '0'))));
  ASSERT_EQ(huge.inf(), -inf_d);
  const I x = apply(Op::mul, I(0), huge);
  EXPECT_TRUE(x.inf() == 0 && x.sup() == 0) << x.inf() << " " << x.sup();
  const I whole = apply(Op::div, I(1), I(-1, 1));
  const I y = apply(Op::mul, I(0), whole);
  EXPECT_TRUE(y.inf() == 0 && y.sup() == 0) << y.inf() << " " << y.sup();
  const I z = apply(Op::mul, apply(Op::add, x, I(-3)), I(-3));
  EXPECT_TRUE(z.inf() == 9 && z.sup() == 9) << z.inf() << " " << z.sup();
}

TEST(IntervalArithmetic, SumsAndDifferencesRoundOutward) {
  // The operands are made before the switch: under upward rounding 1.0 / 3
  // itself would be a different double.
  const double third = 1.0 / 3;
  const I a(0.1), b(0.2), c(third);
  const mpq_class exact_sum = mpq_class(0.1) + mpq_class(0.2);
  const mpq_class exact_diff = mpq_class(0.1) - mpq_class(third);
  I s, d;
  {
    VESK::Protect_FPU_rounding upward;
    s = a + b;
    d = a - c;
  }
  EXPECT_EQ(s.inf(), enclose(exact_sum).inf());
  EXPECT_EQ(s.sup(), enclose(exact_sum).sup());
  EXPECT_EQ(d.inf(), enclose(exact_diff).inf());
  EXPECT_EQ(d.sup(), enclose(exact_diff).sup());
}

TEST(IntervalArithmetic, NegationAndAbsoluteValue) {
  struct Case {
    const char* id;
    I a, neg, abs;
  };
  const Case cases[] = {
      {"positive", I(2, 3), I(-3, -2), I(2, 3)},
      {"negative", I(-3, -2), I(2, 3), I(2, 3)},
      {"straddles, inf wider", I(-5, 3), I(-3, 5), I(0, 5)},
      {"straddles, sup wider", I(-2, 3), I(-3, 2), I(0, 3)},
      {"[0,0]", I(0), I(0), I(0)},
  };
  for (const Case& c : cases) {
    const I n = -c.a, m = abs(c.a);
    EXPECT_TRUE(n.inf() == c.neg.inf() && n.sup() == c.neg.sup()) << c.id;
    EXPECT_TRUE(m.inf() == c.abs.inf() && m.sup() == c.abs.sup()) << c.id;
  }
}

// How a test on intervals came out: a certain value or undecided.
template <class T>
std::string outcome(const Uncertain<T>& u) {
  return u.is_certain() ? std::to_string(static_cast<int>(u.inf())) : "?";
}

TEST(IntervalTests, SignCompareEqualLess) {
  struct Case {
    const char* id;
    I a, b;
    const char *sign_a, *cmp, *eq, *less;
  };
  const Case cases[] = {
      {"disjoint, a right", I(3, 4), I(1, 2), "1", "1", "0", "0"},
      {"disjoint, a left", I(-2, -1), I(1, 2), "-1", "-1", "0", "1"},
      {"touching [1,2] [2,3]", I(1, 2), I(2, 3), "1", "?", "?", "?"},
      {"same point", I(2), I(2), "1", "0", "1", "0"},
      {"zero point", I(0), I(0), "0", "0", "1", "0"},
      {"[0,5]", I(0, 5), I(6, 7), "?", "-1", "0", "1"},
      {"[-5,0]", I(-5, 0), I(-5, 0), "?", "?", "?", "?"},
      {"nested", I(-1, 1), I(0, 0.5), "?", "?", "?", "?"},
      {"b.sup == a.inf", I(2, 3), I(1, 2), "1", "?", "?", "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(outcome(sign(c.a)), c.sign_a) << c.id;
    EXPECT_EQ(outcome(compare(c.a, c.b)), c.cmp) << c.id;
    EXPECT_EQ(outcome(c.a == c.b), c.eq) << c.id;
    EXPECT_EQ(outcome(c.a < c.b), c.less) << c.id;
  }
}

TEST(IntervalTests, IntEqualsInterval) {
  EXPECT_EQ(outcome(1 == I(2, 3)), "0");
  EXPECT_EQ(outcome(4 == I(2, 3)), "0");
  EXPECT_EQ(outcome(2 == I(2, 3)), "?");
  EXPECT_EQ(outcome(2 == I(2)), "1");
  EXPECT_EQ(outcome(0 == I(0)), "1");
}

TEST(IntervalTests, UndecidedResultsAreTheFullRange) {
  const Uncertain<VESK::Sign> s = sign(I(0, 5));
  EXPECT_EQ(s.inf(), VESK::NEGATIVE);
  EXPECT_EQ(s.sup(), VESK::POSITIVE);
  const Uncertain<bool> e = I(1, 2) == I(2, 3);
  EXPECT_FALSE(e.inf());
  EXPECT_TRUE(e.sup());
}

TEST(IntervalTests, FiniteAndRelativeWidth) {
  EXPECT_TRUE(is_finite(I(-1e308, 1e308)));
  EXPECT_FALSE(is_finite(I(1, inf_d)));
  EXPECT_FALSE(is_finite(I(-inf_d, 1)));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(is_finite(I(nan, nan)));

  EXPECT_EQ(compare_relative_width(I(1, 1.000001), 1e-5), -1);
  EXPECT_EQ(compare_relative_width(I(1, 1.1), 1e-5), 1);
  EXPECT_EQ(compare_relative_width(I(-2, 2), 1.0), 1);
  EXPECT_EQ(compare_relative_width(I(0, 1), 1.0), 0);  // width equals x * max
  EXPECT_EQ(compare_relative_width(I(0), 1e-5), 0);
  EXPECT_EQ(compare_relative_width(I(nan, nan), 1e-5), 0);
}

// A product of signs is decided when both are, or when either is certainly
// 0; an undecided factor otherwise leaves it undecided.
TEST(Uncertain, ProductOfSigns) {
  const Uncertain<VESK::Sign> neg = VESK::NEGATIVE, zero = VESK::ZERO, pos = VESK::POSITIVE,
                              any = Uncertain<VESK::Sign>::indeterminate();
  struct Case {
    const char* id;
    Uncertain<VESK::Sign> a, b;
    const char* product;
  };
  const Case cases[] = {
      {"- * -", neg, neg, "1"},   {"- * +", neg, pos, "-1"}, {"+ * 0", pos, zero, "0"},
      {"0 * ?", zero, any, "0"},  {"? * 0", any, zero, "0"}, {"? * +", any, pos, "?"},
      {"- * ?", neg, any, "?"},   {"? * ?", any, any, "?"},
  };
  for (const Case& c : cases) {
    const Uncertain<VESK::Sign> p = c.a * c.b;
    EXPECT_EQ(outcome(p), c.product) << c.id;
    if (!p.is_certain()) {
      EXPECT_EQ(p.inf(), VESK::NEGATIVE) << c.id << ": undecided means the full range";
      EXPECT_EQ(p.sup(), VESK::POSITIVE) << c.id;
    }
  }
}

TEST(Uncertain, ConversionOfUndecidedValueThrowsAndCounts) {
  const int before = VESK::uncertain_conversion_failures;
  try {
    const VESK::Sign s = sign(I(-1, 1));
    ADD_FAILURE() << "converted to " << s;
  } catch (const VESK::Uncertain_conversion_exception& e) {
    EXPECT_STREQ(e.what(), "undecidable conversion of VESK::Uncertain<T>");
  }
  EXPECT_EQ(VESK::uncertain_conversion_failures, before + 1);

  // Certain values convert without counting; a bool test throws a
  // range_error too.
  EXPECT_EQ(sign(I(0)).certain_value(), VESK::ZERO);
  EXPECT_FALSE(static_cast<bool>(I(1, 2) == I(3, 4)));
  EXPECT_EQ(VESK::uncertain_conversion_failures, before + 1);
  EXPECT_THROW(static_cast<void>(static_cast<bool>(I(1, 2) < I(1, 2))), std::range_error);
  EXPECT_EQ(VESK::uncertain_conversion_failures, before + 2);
}

}  // namespace
