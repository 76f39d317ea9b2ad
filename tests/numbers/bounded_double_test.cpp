// Doubles with error bounds, the first stage of the lazy numbers' whole-test
// filter: every result's bound must contain its exact value, in every
// rounding mode, over random chains of operations on operands of all
// magnitudes (overflow and subnormal products included); a certain sign
// must be the exact one.

#include <VESK/Number_types/Bounded_double.h>
#include <VESK/Number_types/FPU.h>
#include <VESK/Number_types/Lazy_exact_nt.h>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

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


// sign(p*s - q*r) near 0, over operands of every magnitude (subnormal to
// overflowing products), exact or known only to an interval (narrow, wide to
// the largest double, or overflowed), in every rounding mode: whatever the
// first stage decides, on bounded doubles or, where every operand is exact,
// on exact doubles, is the exact sign; and the lazy test as a whole is.
struct Operand {
  Interval_nt<0> i;
  mpq_class x;  // in i
  VESK::Lazy_exact_number lazy;
};

struct Magnitudes {
  const char* id;
  int lo, hi;  // binary exponents of p and q
  int lo2, hi2;  // of r
};

const Magnitudes magnitudes[] = {
    {"unit", -3, 3, -3, 3},
    {"huge products", 480, 540, 480, 540},
    {"tiny products", -560, -480, -560, -480},
    {"subnormal times huge", -1074, -1023, 960, 1023},
    {"any", -1074, 1023, -1074, 1023},
};

double random_double(std::mt19937& gen, int lo, int hi) {
  const double m = std::uniform_real_distribution<double>(0.5, 1.0)(gen);
  const double d = std::ldexp(m, std::uniform_int_distribution<int>(lo, hi)(gen));
  return std::uniform_int_distribution<int>(0, 1)(gen) ? d : -d;
}

// The exact double d as one of several operand kinds around it.
Operand operand(std::mt19937& gen, double d) {
  using L = VESK::Lazy_exact_number;
  const double max = std::numeric_limits<double>::max();
  const double inf = std::numeric_limits<double>::infinity();
  switch (std::uniform_int_distribution<int>(0, 9)(gen)) {
    case 0: {
      // known to two ulps
      const Interval_nt<0> i(std::nextafter(d, -inf), std::nextafter(d, inf));
      return {i, mpq_class(d), L(VESK::Gmpq(d))};
    }
    case 1: {
      // d/3, as a quotient
      const L q = L(d) / L(3);
      return {q.approx(), mpq_class(d) / 3, q};
    }
    case 2: {
      // d, hidden under a large cancelling term
      const double big = std::ldexp(1.0, std::uniform_int_distribution<int>(0, 1000)(gen));
      const L c = (L(big) + L(d)) - L(big);
      return {c.approx(), mpq_class(d), c};
    }
    case 3: {
      // anything up to the largest double either way
      const double m = std::fmax(
          std::ldexp(std::uniform_real_distribution<double>(0.5, 1.0)(gen), 1023), std::fabs(d));
      return {Interval_nt<0>(-m, m), mpq_class(d), L(d)};
    }
    case 4: {
      // an overflowed product
      const L big = L(max) * L(4.0);
      return {big.approx(), mpq_class(max) * 4, big};
    }
    default: return {Interval_nt<0>(d), mpq_class(d), L(d)};
  }
}

template <class T>
VESK::Uncertain<VESK::Sign> determinant_sign(const T& p, const T& q, const T& r, const T& s) {
  return compare(p * s, r * q);
}

// Out of line, so that the operations run in the mode set around them.
[[gnu::noinline]] VESK::Uncertain<VESK::Sign> by_bounds(const Operand* o) {
  return determinant_sign(Bounded_double::of(o[0].i), Bounded_double::of(o[1].i),
                          Bounded_double::of(o[2].i), Bounded_double::of(o[3].i));
}
[[gnu::noinline]] VESK::Uncertain<VESK::Sign> by_exact_doubles(const Operand* o) {
  return determinant_sign(VESK::Exact_double(o[0].i.inf()), VESK::Exact_double(o[1].i.inf()),
                          VESK::Exact_double(o[2].i.inf()), VESK::Exact_double(o[3].i.inf()));
}
[[gnu::noinline]] VESK::Sign lazily(const Operand* o) {
  return VESK::sign_of_determinant(o[0].lazy, o[1].lazy, o[2].lazy, o[3].lazy);
}

class FirstStage : public testing::TestWithParam<int> {};

TEST_P(FirstStage, DecidesOnlyTheExactSignOfNearlySingularDeterminants) {
  const int mode = GetParam();
  for (const Magnitudes& m : magnitudes) {
    const unsigned seed = 4100 + static_cast<unsigned>(mode) + static_cast<unsigned>(&m - magnitudes);
    std::mt19937 gen(seed);
    int decided = 0, undecided = 0;
    for (int n = 0; n < 1500; ++n) {
      const double p = random_double(gen, m.lo, m.hi), q = random_double(gen, m.lo, m.hi),
                   r = random_double(gen, m.lo2, m.hi2);
      // s near q r / p, a few ulps off or exactly there
      double s = mpq_class(mpq_class(q) * mpq_class(r) / mpq_class(p)).get_d();
      for (int k = std::uniform_int_distribution<int>(-2, 2)(gen); k != 0; k += k > 0 ? -1 : 1)
        s = std::nextafter(s, k > 0 ? HUGE_VAL : -HUGE_VAL);
      if (!std::isfinite(s)) continue;
      // now and then a determinant of exactly 0: q = 2^j p, s = 2^j r
      const bool singular = std::uniform_int_distribution<int>(0, 7)(gen) == 0;
      const int j = std::uniform_int_distribution<int>(-20, 20)(gen);
      const double values[4] = {p, singular ? std::ldexp(p, j) : q, r,
                                singular ? std::ldexp(r, j) : s};
      if (!std::isfinite(values[1]) || !std::isfinite(values[3])) continue;
      Operand o[4] = {operand(gen, values[0]), operand(gen, values[1]), operand(gen, values[2]),
                      operand(gen, values[3])};
      const int exact = sgn(o[0].x * o[3].x - o[1].x * o[2].x);
      std::ostringstream where;
      where.precision(17);
      where << m.id << ", seed " << seed << " case " << n << ":";
      for (const Operand& a : o) where << " [" << a.i.inf() << ", " << a.i.sup() << "]";
      VESK::Uncertain<VESK::Sign> b = VESK::Uncertain<VESK::Sign>::indeterminate(), e = b;
      VESK::Sign l;
      const bool points = o[0].i.is_point() && o[1].i.is_point() && o[2].i.is_point() &&
                          o[3].i.is_point();
      {
        VESK::Protect_FPU_rounding in_mode(mode);
        b = by_bounds(o);
        if (points) e = by_exact_doubles(o);
        l = lazily(o);
      }
      if (b.is_certain()) {
        ASSERT_EQ(b.inf(), exact) << "bounded doubles, " << where.str();
      }
      if (e.is_certain()) {
        ASSERT_EQ(e.inf(), exact) << "exact doubles, " << where.str();
      }
      ASSERT_EQ(l, exact) << "lazy, " << where.str();
      ++(b.is_certain() ? decided : undecided);
    }
    // both answers occur, so the cases reach the edge of what the bounds decide
    EXPECT_GT(decided, 0) << m.id;
    EXPECT_GT(undecided, 0) << m.id;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, FirstStage,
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
