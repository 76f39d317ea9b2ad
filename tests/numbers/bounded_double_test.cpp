// Doubles with error bounds, the first stage of the lazy numbers' whole-test
// filter: every result's bound must contain its exact value, in every
// rounding mode, over random chains of operations on operands of all
// magnitudes (overflow and subnormal products included); a certain sign
// must be the exact one.

#include <VESK/Number_types/Bounded_double.h>
#include <VESK/Number_types/FPU.h>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>

namespace {

using VESK::Bounded_double;
using VESK::Interval_nt;

struct Twin {
  Bounded_double b;
  mpq_class x;
};

// |x - v| <= e, or a bound that is not finite (which decides nothing).
bool encloses(const Twin& t) {
  const double e = t.b.bound();
  if (!(e <= std::numeric_limits<double>::max())) return true;
  return abs(t.x - mpq_class(t.b.value())) <= mpq_class(e);
}

std::string show(const Twin& t) {
  std::ostringstream os;
  os.precision(17);
  os << "value " << t.b.value() << " bound " << t.b.bound() << " exact " << t.x.get_d();
  return os.str();
}

// An exact value and an interval around it: a double itself (a point), or
// the double's neighbours (an interval of two ulps, exact value inside).
Twin leaf(std::mt19937& gen) {
  static const double scales[] = {1.0, 1e300, 1e-300, 1e-160, 3.0e150, 1e-10};
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const double d = u(gen) * scales[std::uniform_int_distribution<int>(0, 5)(gen)];
  if (std::uniform_int_distribution<int>(0, 1)(gen) == 0) return {Bounded_double::of(d), mpq_class(d)};
  const Interval_nt<0> i(std::nextafter(d, -1e308), std::nextafter(d, 1e308));
  return {Bounded_double::of(i), mpq_class(d)};
}

// One operation, out of line, so that it runs in the mode set around it.
[[gnu::noinline]] Twin apply(int op, const Twin& a, const Twin& b) {
  switch (op) {
    case 0: return {a.b + b.b, a.x + b.x};
    case 1: return {a.b - b.b, a.x - b.x};
    case 2: return {a.b * b.b, a.x * b.x};
    default: return {-a.b, -a.x};
  }
}

class BoundedDouble : public testing::TestWithParam<int> {};

TEST_P(BoundedDouble, BoundsHoldOverRandomChainsInEveryRoundingMode) {
  const int mode = GetParam();
  const unsigned seed = 77 + static_cast<unsigned>(mode);
  std::mt19937 gen(seed);
  for (int n = 0; n < 3000; ++n) {
    Twin t = leaf(gen);
    for (int k = 0; k < 6; ++k) {
      const Twin other = leaf(gen);
      const int op = std::uniform_int_distribution<int>(0, 3)(gen);
      {
        VESK::Protect_FPU_rounding in_mode(mode);
        t = apply(op, t, other);
      }
      ASSERT_TRUE(encloses(t)) << "seed " << seed << " chain " << n << " step " << k << ": "
                               << show(t);
      const VESK::Uncertain<VESK::Sign> s = sign(t.b);
      if (s.is_certain()) {
        ASSERT_EQ(s.inf(), sgn(t.x)) << "seed " << seed << " chain " << n << ": " << show(t);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, BoundedDouble,
                         testing::Values(FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO));

TEST(BoundedDoubleSigns, CertainOnlyWhereTheBoundDecides) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* id;
    Bounded_double a;
    const char* sign;  // "?" when undecided
  };
  const Case cases[] = {
      {"exact zero", Bounded_double(0, 0), "0"},
      {"zero with a bound", Bounded_double(0, 1e-300), "?"},
      {"bound below the value", Bounded_double(-2, 1), "-1"},
      {"bound equal to the value", Bounded_double(1, 1), "?"},
      {"infinite bound", Bounded_double(5, inf), "?"},
      {"NaN bound", Bounded_double(5, std::nan("")), "?"},
      {"infinite interval", Bounded_double::of(Interval_nt<0>(1, inf)), "?"},
      {"point interval", Bounded_double::of(Interval_nt<0>(-3)), "-1"},
  };
  for (const Case& c : cases) {
    const VESK::Uncertain<VESK::Sign> s = sign(c.a);
    EXPECT_EQ(s.is_certain() ? std::to_string(static_cast<int>(s.inf())) : "?", c.sign) << c.id;
  }
  // 1e300 * 1e300 overflows: the product decides nothing
  const Bounded_double big(1e300, 0);
  EXPECT_FALSE(sign(big * big).is_certain());
  // a difference far above its rounding error is decided
  const Bounded_double one(1, 0), next(1 + 0x1p-52, 0);
  EXPECT_EQ(sign(next - one).inf(), VESK::POSITIVE);
}

}  // namespace
