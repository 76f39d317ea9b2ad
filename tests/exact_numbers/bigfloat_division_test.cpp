// Big floats to a precision: quotients of integers and of big floats,
// cutting to relative and absolute precisions, the rational constructor and
// square roots, each against the exact oracle; the fatal reports in child
// processes.

#include "BigFloat_oracle.h"
#include "Scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using KAVU::BigFloat;
using KAVU::BigInt;
using KAVU::BigRat;
using KAVU::extLong;
using namespace oracle;

// Checks that a big float cut to a precision still holds the exact result inside its error
// interval. Tables of hand-picked values fix exact fields such as mantissa, error and exponent.
// Seeded loops then build random operands, run the library on them, and compare the interval ends
// with GMP rationals from the oracle. Precisions come in pairs, relative bits first and absolute
// bits second. Operands that make the library end the process run in child processes, since a
// report in the test process itself would stop the whole run.
const extLong inf = extLong::positiveInfinity();
// Positive infinity as a precision sets no limit from that side. Negative infinity as the absolute
// precision asks for no digits: the result is 0 with an error wide enough to cover the value.
const extLong ninf = extLong::negativeInfinity();

BigFloat bf(long m, std::uint32_t err = 0, std::int32_t exp = 0) { return BigFloat(BigInt(m), err, exp); }

// The interval's half width, exactly.
mpq_class radius(const BigFloat& x) { return scaled(x.error(), x.exponent()); }

// Exact for both signs of n. A negative n builds 1 / 2^-n, because an integer shift by a negative
// count is not possible.
mpq_class pow2(long n) { return n >= 0 ? scaled(1, 0) * mpq_class(mpz_class(1) << n) : mpq_class(1, mpz_class(1) << -n); }

// With err 1 the radius is 2^(14 exp), so the two bounds on the radius of 1/3 leave one grid: exp
// -4, radius 2^-56. One chunk finer would be 2^-70, which the strict lower bound excludes.
TEST(BigFloatDivision, QuotientsOfExactValues) {
  const BigFloat third = bf(1) / bf(3);
  EXPECT_EQ(third.error(), 1u);
  EXPECT_TRUE(contains(third, mpq_class(1, 3)));
  EXPECT_LE(radius(third), pow2(-54));
  EXPECT_GT(radius(third), pow2(-70));

  // A division without remainder has to come out exact, although a finite relative precision was
  // asked for.
  const BigFloat two = BigFloat::divide(BigInt(6), BigInt(3), 54, inf);
  EXPECT_TRUE(two.isExact());
  EXPECT_EQ(centre(two), 2);
  EXPECT_TRUE(isNormal(two));
  EXPECT_TRUE(BigFloat::divide(BigInt(0), BigInt(7), 54, 10).isExact());
  // A negative or unbounded precision falls back to 54 bits.
  for (const extLong& r : {extLong(-5), inf}) {
    const BigFloat q = BigFloat::divide(bf(1), bf(3), r);
    EXPECT_EQ(centre(q), centre(third));
    EXPECT_EQ(q.error(), third.error());
  }
  // Absolute precision 28 bits: the grid of 2^-28.
  const BigFloat q = BigFloat::divide(BigInt(1), BigInt(3), inf, 28);
  EXPECT_EQ(q.exponent(), -2);
  EXPECT_EQ(q.error(), 1u);
}

TEST(BigFloatDivision, ApproximationAndTruncation) {
  // The number has 100 bits. Dropping five chunks (70 bits) leaves 30 bits, enough for the 20
  // asked; a sixth chunk would leave only 16. So m is 2^99 / 2^70 = 2^29, and the lost 12345 lies
  // within err 1.
  const BigInt hundredBits = (BigInt(1) << 99) + BigInt(12345);
  const BigFloat cut = BigFloat::approximate(hundredBits, 20, inf);
  EXPECT_EQ(cut.exponent(), 5);
  EXPECT_EQ(cut.error(), 1u);
  EXPECT_EQ(toMpz(cut.mantissa()), mpz_class(1) << 29);
  EXPECT_TRUE(BigFloat::approximate(hundredBits, inf, inf).isExact());
  const BigFloat none = BigFloat::approximate(hundredBits, 20, ninf);
  EXPECT_TRUE(none.mantissa().isZero());
  EXPECT_EQ(none.error(), 1u);
  EXPECT_TRUE(contains(none, toMpz(hundredBits)));

  const BigFloat x = bf(123456789, 7, -3);
  // The old error has to survive the cut, so both ends of x are tested and not just its centre.
  const BigFloat t = x.truncM(10, inf);
  EXPECT_EQ(t.error(), 2u);
  EXPECT_TRUE(contains(t, lo(x)) && contains(t, hi(x)));
  // Absolute precision -20 allows an error up to 2^20. The coarsest grid within that is 2^14,
  // since 2^28 is too large, hence exp 1; err 1 there still covers the old error of 3.
  const BigFloat zero = bf(0, 3, 0).truncM(inf, -20);
  EXPECT_TRUE(zero.mantissa().isZero());
  EXPECT_EQ(zero.error(), 1u);
  EXPECT_EQ(zero.exponent(), 1);
}

TEST(BigFloatDivision, SquareRootsTable) {
  // The iteration meets 2^-11; moving that error into normal form may add
  // two units of the coarser grid.
  const BigFloat two = bf(4).sqrt(10);
  EXPECT_TRUE(contains(two, 2)) << describe(two);
  EXPECT_LE(radius(two), pow2(-11) + pow2(-12));
  // The root of 2 is irrational, so the ends are squared and compared with 2 instead. That is
  // valid because both ends are positive here.
  const BigFloat r2 = bf(2).sqrt(100);
  EXPECT_LE(lo(r2) * lo(r2), 2);
  EXPECT_GE(hi(r2) * hi(r2), 2);
  EXPECT_LE(radius(r2), pow2(-100));

  // An interval around 0: m 0 and err 2 + 2 trunc(sqrt(err)), 128 times that
  // for an odd exponent.
  const BigFloat even = bf(3, 10, 2).sqrt(20), odd = bf(3, 10, 3).sqrt(20);
  EXPECT_TRUE(even.mantissa().isZero());
  EXPECT_EQ(even.error(), 2u + 2 * 3);
  EXPECT_EQ(even.exponent(), 1);
  EXPECT_TRUE(odd.mantissa().isZero());
  EXPECT_EQ(odd.error(), (2u + 2 * 3) * 128);
  EXPECT_EQ(odd.exponent(), 1);
  EXPECT_TRUE(bf(0).sqrt(20).isExact());

  // The integer iteration stops once the estimates agree to 2^-a.
  const BigFloat s = BigFloat::sqrt(BigInt(1) << 40, 0, BigFloat(1));
  // An err of 0 does not mean the root is exact here: the centre may still differ from 2^20 by
  // less than 1. Code using this overload has to account for that distance itself.
  EXPECT_TRUE(s.isExact());
  EXPECT_LT(abs(centre(s) - (1 << 20)), 1);
  EXPECT_EQ(centre(BigFloat::sqrt(BigInt(1), 5, bf(9))), 1);
}

TEST(BigFloatDivision, RationalsAtAPrecision) {
  const BigRat q(BigInt(-22), BigInt(7));
  const BigFloat x(q), coarse(q, 10, inf), fine(q, inf, 100);
  for (const BigFloat& v : {x, coarse, fine}) EXPECT_TRUE(contains(v, mpq_class(-22, 7))) << describe(v);
  EXPECT_LE(radius(coarse), pow2(-7));
  EXPECT_LE(radius(fine), pow2(-100));
  // 3/4 is 12288 / 2^14, so it fits the grid without remainder and needs no error.
  EXPECT_TRUE(BigFloat(BigRat(BigInt(3), BigInt(4))).isExact());
}

using BigFloatDivisionDeathTest = InScratchDir;

// The children inherit the scratch directory as working directory, so files they write there
// disappear with it. The messages are regular expressions, hence the escaped full stops.
TEST_F(BigFloatDivisionDeathTest, FatalReports) {
  struct Case {
    const char* id;
    void (*run)();
    const char* message;
  };
  // The lambdas capture nothing, so they convert to plain function pointers. A divisor of 2 with
  // err 3 spans -1 to 5 and is refused like an exact 0. In the last case 2^30 with err 60000 has
  // only about 15 bits above its error, far fewer than the 40 asked for.
  const Case cases[] = {
      {"integer_zero_divisor", [] { BigFloat::divide(BigInt(1), BigInt(0), 54, inf); },
       "BigFloat error: zero divisor\\."},
      {"divisor_around_zero", [] { (void)(bf(1) / bf(2, 3)); }, "BigFloat error: possible zero divisor\\."},
      {"exact_zero_divisor", [] { (void)(bf(1) / bf(0)); }, "BigFloat error: possible zero divisor\\."},
      {"negative_root", [] { bf(-1, 5).sqrt(10); },
       "BigFloat error: squareroot called with negative operand\\."},
      {"truncation_below_the_error", [] { bf(1L << 30, 60000).truncM(40, inf); },
       "BigFloat error: truncM called with stricterprecision than current error\\."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EXIT(c.run(), ::testing::ExitedWithCode(1), c.message);
  }
}

// Random operands of 1 to 2000 bits, exact and inexact.
TEST(BigFloatDivision, QuotientsEncloseEveryQuotientOfTheOperands) {
  for (std::uint64_t seed = 1; seed <= 1500; ++seed) {
    Operands gen(seed);
    const long bits = seed % 3 == 0 ? 2000 : seed % 3 == 1 ? 80 : 18;
    const BigFloat x = gen.value(bits, gen.uniform(0, 1));
    BigFloat y = gen.value(seed % 4 == 0 ? 2000 : bits, gen.uniform(0, 1));
    // Dividing by an interval around 0 would end the test process. The generated mantissa is at
    // least 1 in magnitude and err is below 2^16, so a factor of 2^20 moves the interval clear of
    // 0.
    if (y.containsZero()) y = BigFloat(y.mantissa() * BigInt(1 << 20), y.error(), y.exponent());
    const extLong R = seed % 7 == 0 ? inf : extLong(gen.uniform(-3, 300));
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " x " << describe(x) << " y " << describe(y));
    const BigFloat q = BigFloat::divide(x, y, R);
    ASSERT_TRUE(isNormal(q)) << describe(q);
    // With 0 outside y, the quotient is monotonic in each operand, so its extremes lie at the four
    // pairs of ends.
    for (const auto& a : {lo(x), hi(x)})
      for (const auto& b : {lo(y), hi(y)}) ASSERT_TRUE(contains(q, a / b)) << describe(q);

    const mpz_class N = gen.mantissa(bits), D = gen.mantissa(bits);
    const extLong r = gen.uniform(0, 2) ? extLong(gen.uniform(1, 200)) : inf;
    // When r is infinite, a is made finite, so the two are never infinite together and there is a
    // precision to check the radius against.
    const extLong a = r.isPositiveInfinity() || gen.uniform(0, 1) ? extLong(gen.uniform(-100, 200)) : inf;
    const BigFloat qi = BigFloat::divide(fromMpz(N), fromMpz(D), r, a);
    mpq_class exact(N, D);
    // GMP does not reduce a fraction built from two integers, and its comparisons need lowest
    // terms and a positive denominator.
    exact.canonicalize();
    ASSERT_TRUE(contains(qi, exact)) << describe(qi);
    // The coarser of the two precisions is met.
    ASSERT_TRUE((!a.isPositiveInfinity() && radius(qi) <= pow2(1 - a.value())) ||
                (!r.isPositiveInfinity() && radius(qi) <= abs(exact) * pow2(3 - r.value())))
        << describe(qi);
    const BigFloat fromRational(BigRat(fromMpz(N), fromMpz(D)), r, a);
    ASSERT_TRUE(contains(fromRational, exact)) << describe(fromRational);
  }
}

TEST(BigFloatDivision, ApproximationsEncloseTheirOperands) {
  for (std::uint64_t seed = 1; seed <= 1500; ++seed) {
    Operands gen(seed);
    const long bits = seed % 2 ? 2000 : 60;
    const BigFloat x = gen.value(bits, seed % 3 == 0);
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " x " << describe(x));
    const long L = x.mantissa().bitLength();
    extLong r = inf, a = inf;
    // Never stricter than the error allows.
    if (x.isExact() || gen.uniform(0, 1)) {
      // The error covers at most 16 low bits and a chunk has 14, so keeping r at or below L - 31
      // leaves a spare bit. With L = 60, r is at most 29.
      if (L > 31) r = gen.uniform(1, L - 31);
      else a = -1 - 14 * (x.exponent() + 2) - gen.uniform(0, 100);
    } else {
      a = -1 - 14 * (x.exponent() + 2) - gen.uniform(0, 100);
    }
    // An exact x has no error to conflict with, so any absolute precision may be asked for.
    if (x.isExact() && gen.uniform(0, 3) == 0) a = gen.uniform(-300, 300);
    const BigFloat cut = x.approximate(r, a);
    ASSERT_TRUE(isNormal(cut)) << describe(cut);
    ASSERT_TRUE(contains(cut, lo(x)) && contains(cut, hi(x))) << describe(cut);
    if (!x.isExact()) {
      // truncM ends the process when asked for more than the error allows, which is why r and a
      // were limited above.
      const BigFloat t = x.truncM(r, a);
      ASSERT_TRUE(contains(t, lo(x)) && contains(t, hi(x))) << describe(t);
    }
    const BigFloat ci = BigFloat::approximate(x.mantissa(), r, a);
    ASSERT_TRUE(contains(ci, toMpz(x.mantissa()))) << describe(ci);
  }
}

TEST(BigFloatDivision, SquareRootsEncloseTheRootsOfTheirOperands) {
  for (std::uint64_t seed = 1; seed <= 1500; ++seed) {
    Operands gen(seed);
    const long bits = seed % 3 == 0 ? 2000 : seed % 3 == 1 ? 60 : 12;
    BigFloat x = gen.value(bits, seed % 2 == 0);
    if (x.sign() < 0) x = -x;
    const extLong a = gen.uniform(-30, seed % 3 == 0 ? 600 : 150);
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " x " << describe(x) << " a " << a);
    // Every fifth seed supplies its own starting value; taking abs and adding 1 keeps it positive.
    const BigFloat s = seed % 5 == 0 ? x.sqrt(a, gen.value(40, true, 3).abs() + BigFloat(1)) : x.sqrt(a);
    ASSERT_TRUE(isNormal(s)) << describe(s);
    // Squares are compared because the root may be irrational. If x reaches below 0 the second
    // condition cannot hold, so the lower end of the root must then be 0 or less.
    ASSERT_TRUE(lo(s) <= 0 || lo(s) * lo(s) <= lo(x)) << describe(s);
    ASSERT_GE(hi(s) * hi(s), hi(x)) << describe(s);
    // The radius is checked for exact operands only, as the error of an inexact one widens the
    // root whatever a asks for.
    if (x.isExact()) {
      ASSERT_LE(radius(s), pow2(1 - a.value())) << describe(s);
    }
  }
}

}  // namespace
