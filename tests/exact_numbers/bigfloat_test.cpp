// Big floats: representation, normal form and arithmetic. Every interval an
// operation returns must contain the exact result for every value of the
// operands' intervals; the exact oracle checks that at the interval ends.

#include "BigFloat_oracle.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using KAVU::BigFloat;
using KAVU::BigInt;
using KAVU::extLong;
using namespace oracle;

// Checks the stored form of big floats and the basic operations on them. The tables compare
// mantissa, error and exponent field by field, which fixes the normal form as well as the value.
// The seeded loops compare only intervals: they take both ends of random operands, compute the
// exact result with GMP rationals, and require the returned interval to contain it. A result may
// therefore be wider than necessary in the loops, but not in the tables.
BigFloat bf(long m, std::uint32_t err = 0, std::int32_t exp = 0) { return BigFloat(BigInt(m), err, exp); }

// Compares the representation, not the value: 16384 at exp -1 and 1 at exp 0 are the same number
// but do not match here.
void expectFields(const BigFloat& x, long m, std::uint32_t err, std::int32_t exp) {
  EXPECT_EQ(toMpz(x.mantissa()), m) << describe(x);
  EXPECT_EQ(x.error(), err) << describe(x);
  EXPECT_EQ(x.exponent(), exp) << describe(x);
}

TEST(BigFloat, FromDoublesExactAndUnnormalised) {
  // 0.75 is 12288 / 2^14. Values from doubles keep their low zero chunk: 1.0 stays 16384 at exp -1
  // and is not reduced to 1 at exp 0.
  expectFields(BigFloat(0.75), 12288, 0, -1);
  expectFields(BigFloat(1.0), 16384, 0, -1);
  expectFields(BigFloat(0.0), 0, 0, 0);
  expectFields(BigFloat(-3.0), -49152, 0, -1);
  // The list includes the smallest subnormal and the smallest normal double; the conversion must
  // be exact for both.
  for (double d : {0.1, -1e300, 4.9e-324, 123456789.125, -2.2250738585072014e-308}) {
    SCOPED_TRACE(d);
    EXPECT_EQ(centre(BigFloat(d)), mpq_class(d));
    EXPECT_TRUE(BigFloat(d).isExact());
  }
  EXPECT_THROW(BigFloat(1.0 / 0.0), std::domain_error);
}

TEST(BigFloat, ChunkFunctions) {
  struct Case {
    long b, floor, ceil;
  };
  // Negative counts matter because C++ division cuts towards zero: -1 / 14 is 0, but the floor has
  // to be -1.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{14, 1, 1}, Case{15, 1, 2}, Case{-1, -1, 0},
                        Case{-14, -1, -1}, Case{-15, -2, -1}, Case{-28, -2, -2}}) {
    SCOPED_TRACE(c.b);
    EXPECT_EQ(KAVU::floorChunks(c.b), c.floor);
    EXPECT_EQ(KAVU::ceilChunks(c.b), c.ceil);
  }
  // Shifting down cuts towards zero: -32769 / 2^14 is just below -2 and gives -2, where a floor
  // would give -3.
  EXPECT_EQ(toMpz(KAVU::shiftByChunks(BigInt(-(1L << 15) - 1), -1)), -2);
  EXPECT_EQ(toMpz(KAVU::shiftByChunks(BigInt(-3), 2)), -3L << 28);
}

// Worked case for an error that grows too large: 2^20 with err 60000 + 60000 = 120000 moves out
// one chunk. The mantissa becomes 2^20 / 2^14 = 64 and the error 120000 / 2^14 = 7, cut, plus 2,
// which is 9.
TEST(BigFloat, ArithmeticTable) {
  expectFields(bf(1) + bf(1), 2, 0, 0);
  expectFields(bf(1, 3) + bf(1, 4), 2, 7, 0);
  // Errors add in a difference too: 2 to 8 less -3 to 5 reaches from -3 to 11, which is 4 with err
  // 7.
  expectFields(bf(5, 3) - bf(1, 4), 4, 7, 0);
  // An exact value on a finer grid meets an inexact one on a coarser grid.
  expectFields(bf(3, 2, 1) + bf(16384 + 7, 0, 0), 4, 7, 1);
  // The exact operand now comes first. On the coarser grid 16391 counts as 1, and 1 - 3 gives -2.
  expectFields(bf(16384 + 7, 0, -1) - bf(3, 2, 0), -2, 7, 0);
  // An exact one on the coarser grid is moved onto the finer one exactly.
  expectFields(bf(1, 0, 1) + bf(1, 1, 0), 16385, 1, 0);
  // An exact product ending in 28 zero bits moves two chunks into exp.
  expectFields(bf(1L << 14) * bf(3L << 14), 3, 0, 2);
  // The error grows past 2^16 and moves out with whole chunks, plus 2.
  expectFields(bf(1L << 20, 60000) + bf(0, 60000), 64, 9, 1);
  // (m 100, err 3) x (m -7, err 2): 100*2 + 7*3 + 3*2.
  expectFields(bf(100, 3) * bf(-7, 2), -700, 227, 0);
  expectFields(-bf(5, 1, 3), -5, 1, 3);
  // The raw error is about 1.3 x 10^11. Moving out one chunk leaves about 7.9 million, still above
  // 2^16, so normalising has to move out two.
  EXPECT_TRUE(isNormal(bf(1L << 20, 60000) * bf(1L << 20, 60000)));
}

TEST(BigFloat, QueriesAndExactEnds) {
  EXPECT_FALSE(bf(1L << 16, 65535).containsZero());  // 17 bits: no comparison needed
  // The interval is closed: 65535 with an equal error just touches 0 and counts as containing it.
  EXPECT_TRUE(bf(65535, 65535).containsZero());
  EXPECT_FALSE(bf(65535, 65534).containsZero());
  EXPECT_TRUE(bf(-3, 3).containsZero());
  EXPECT_TRUE(bf(0).containsZero());
  EXPECT_FALSE(bf(1).containsZero());

  // The magnitude runs from 7 to 17 around 12, so the top bits are 2, 4 and 3, each raised by 14
  // for exp 1. The error 5 lies between 2^2 and 2^3.
  const BigFloat x = bf(-12, 5, 1);
  EXPECT_EQ(x.mostSignificantBit(), extLong(3 + 14));
  EXPECT_EQ(x.upperMostSignificantBit(), extLong(4 + 14));
  EXPECT_EQ(x.lowerMostSignificantBit(), extLong(2 + 14));
  EXPECT_EQ(x.floorLog2Error(), extLong(2 + 14));
  EXPECT_EQ(x.ceilLog2Error(), extLong(3 + 14));
  EXPECT_TRUE(bf(0).mostSignificantBit().isNegativeInfinity());
  EXPECT_TRUE(bf(3, 3).lowerMostSignificantBit().isNegativeInfinity());
  EXPECT_TRUE(bf(3).floorLog2Error().isNegativeInfinity());
  EXPECT_TRUE(bf(3).ceilLog2Error().isNegativeInfinity());
  // An exact zero gives -1 plus its exponent bits here, not negative infinity as
  // mostSignificantBit does.
  EXPECT_EQ(bf(0, 0, 2).upperMostSignificantBit(), extLong(-1 + 28));
  EXPECT_EQ(bf(0, 4, 0).upperMostSignificantBit(), extLong(2));

  EXPECT_GT(bf(1, 0, 1).compareMantissaValue(bf(16383)), 0);
  // Only the centres are compared. The error of 9 does not matter, and values on different grids
  // are equal if their numbers are.
  EXPECT_EQ(bf(1, 9, 1).compareMantissaValue(bf(16384, 0, 0)), 0);
  EXPECT_LT(bf(-1, 0, 5).compareMantissaValue(bf(0)), 0);
  EXPECT_EQ(bf(0, 0, 5).compareMantissaValue(bf(0, 3, -2)), 0);

  EXPECT_EQ(centre(bf(-7, 2).abs()), 7);
  const BigFloat shared = bf(9, 4, 2);
  // The two calls change their object in place, so copies must be independent: shared has to keep
  // 9 with err 4 afterwards.
  BigFloat lower = shared, upper = shared;
  lower.lowerEndExact();
  upper.upperEndExact();
  expectFields(lower, 5, 0, 2);
  expectFields(upper, 13, 0, 2);
  expectFields(shared, 9, 4, 2);
}

TEST(BigFloat, HalvingKeepsTheEnclosure) {
  // The error is not halved with an even mantissa: 1.5 to 4.5 is returned as 3 with err 3, wider
  // but still enclosing.
  expectFields(bf(6, 3, 0).half(), 3, 3, 0);
  // An odd mantissa cannot be halved on its grid, so it goes down a chunk: 3 x 2^13 at exp -1 is
  // 1.5.
  expectFields(bf(3, 0, 0).half(), 3 << 13, 0, -1);
  // An odd inexact mantissa moves a chunk down with its error.
  const BigFloat h = bf(3, 2, 0).half();
  EXPECT_TRUE(contains(h, mpq_class(1, 2)) && contains(h, mpq_class(5, 2))) << describe(h);
  expectFields(h, 3 << 13, 2 << 13, -1);
}

TEST(BigFloat, IntervalCenterCoversBothEnds) {
  // The centre lands one chunk coarser than the half distance.
  const BigFloat c = BigFloat::intervalCenter(bf(16385), bf(16383));
  EXPECT_TRUE(contains(c, 16385) && contains(c, 16383)) << describe(c);
  // The centre is 16384 and both ends lie 1 away from it, so an exact result would contain
  // neither.
  EXPECT_FALSE(c.isExact());
  const BigFloat same = bf(5, 1, 2);
  const BigFloat self = BigFloat::intervalCenter(same, bf(5, 1, 2));
  // Equal intervals must come back unchanged, without any widening.
  expectFields(self, 5, 1, 2);
  const BigFloat wide = BigFloat::intervalCenter(bf(-3), bf(7, 0, 1));
  EXPECT_TRUE(contains(wide, -3) && contains(wide, 7 * 16384));
}

TEST(BigFloat, PowerTable) {
  // The power 0 is exactly 1 even for an inexact operand, and the power 1 must leave all three
  // fields as they were.
  expectFields(bf(-7, 3, 2).power(0), 1, 0, 0);
  expectFields(bf(-7, 3, 2).power(1), -7, 3, 2);
  EXPECT_EQ(centre(bf(3).power(13)), mpq_class(1594323));
  // The exponent is multiplied along: (-2 x 2^-14)^12 is 4096 x 2^-168, twelve chunks down.
  EXPECT_EQ(centre(bf(-2, 0, -1).power(12)), scaled(4096, -12));
}

// Random operands of 1 to 2000 bits, exact and inexact, on equal and
// different grids.
TEST(BigFloat, OperationsEncloseTheExactResultsOfTheirOperands) {
  for (std::uint64_t seed = 1; seed <= 1500; ++seed) {
    Operands gen(seed);
    const long bits = seed % 3 == 0 ? 2000 : seed % 3 == 1 ? 60 : 16;
    const BigFloat x = gen.value(bits, gen.uniform(0, 1));
    BigFloat y = gen.value(bits, gen.uniform(0, 1), seed % 5 == 0 ? 0 : 12);
    // Puts y on the grid of x, as random exponents would seldom give two operands the same one.
    if (seed % 5 == 0) y = BigFloat(y.mantissa(), y.error(), x.exponent());
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " x " << describe(x) << " y " << describe(y));
    // Sum, difference and product are linear in each operand, so their extremes lie at the four
    // pairs of ends.
    const mpq_class xs[] = {lo(x), hi(x)}, ys[] = {lo(y), hi(y)};
    const BigFloat sum = x + y, difference = x - y, product = x * y;
    for (const BigFloat& r : {sum, difference, product}) ASSERT_TRUE(isNormal(r)) << describe(r);
    for (const auto& a : xs)
      for (const auto& b : ys) {
        ASSERT_TRUE(contains(sum, a + b)) << describe(sum);
        ASSERT_TRUE(contains(difference, a - b)) << describe(difference);
        ASSERT_TRUE(contains(product, a * b)) << describe(product);
      }
    const BigFloat h = x.half();
    ASSERT_TRUE(isNormal(h)) << describe(h);
    for (const auto& a : xs) ASSERT_TRUE(contains(h, a / 2)) << describe(h);
    const BigFloat c = BigFloat::intervalCenter(x, y);
    for (const auto& a : {xs[0], xs[1], ys[0], ys[1]}) ASSERT_TRUE(contains(c, a)) << describe(c);
    // The centre must cover the exact midpoint of the two centres as well as the four ends.
    ASSERT_TRUE(contains(c, (centre(x) + centre(y)) / 2)) << describe(c);

    // Exact powers grow with n times the operand's bits, so long operands get small exponents.
    // Only the normal form is checked here.
    const unsigned long n = gen.uniform(2, bits > 100 ? 4 : 9);
    const BigFloat p = gen.value(bits > 100 ? 300 : bits, !x.isExact()).power(n);
    ASSERT_TRUE(isNormal(p));
    EXPECT_EQ(x.compareMantissaValue(y) > 0, centre(x) > centre(y));
    EXPECT_EQ(x.compareMantissaValue(y) == 0, centre(x) == centre(y));
    EXPECT_EQ(x.containsZero(), lo(x) <= 0 && 0 <= hi(x));
  }
}

// On an interval without 0 the power is monotonic, so the powers of the two ends bound the others.
TEST(BigFloat, PowersEncloseThePowersOfTheirEnds) {
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    Operands gen(seed);
    const BigFloat x = gen.value(seed % 2 ? 200 : 12, seed % 3 != 0, 3);
    const unsigned long n = gen.uniform(0, 12);
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " x " << describe(x) << " n " << n);
    const BigFloat p = x.power(n);
    mpq_class a = 1, b = 1;
    // Plain repeated multiplication of rationals, independent of how power works; with n = 0 both
    // stay 1.
    for (unsigned long i = 0; i < n; ++i) a *= lo(x), b *= hi(x);
    ASSERT_TRUE(contains(p, a) && contains(p, b)) << describe(p);
  }
}

}  // namespace
