// Real values: the five kinds, promotion of mixed arithmetic with the 32-bit
// edges of the long kind, factor and bit bounds, conversions that clamp, and
// the enclosures of mixed exact and inexact operands.

#include "BigFloat_oracle.h"

#include <VESK/KAVU/OperationTags.h>
#include <VESK/KAVU/RealValue.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

namespace {

using KAVU::BigFloat;
using KAVU::BigInt;
using KAVU::BigRat;
using KAVU::extLong;
using KAVU::RealValue;
using namespace oracle;

const extLong inf = extLong::positiveInfinity();

// Results of all kinds are brought to one GMP rational type, so a single comparison serves the
// whole table.
mpq_class exactOf(const RealValue& v) {
  const BigRat q = v.rep().toBigRat();
  return mpq_class(q.mpq());
}

// BigRat reduces and moves the sign to the numerator, so callers may pass any nonzero d; zero
// throws std::domain_error.
BigRat rat(long n, long d) { return BigRat(BigInt(n), BigInt(d)); }

struct PromotionCase {
  const char* id;
  RealValue result;
  // The numbers are 0 for long, 1 for double, 2 for big integer, 3 for rational and 4 for big
  // float.
  int kind;
  mpq_class value;
};

TEST(RealValue, PromotionAndTheLongEdges) {
  const RealValue third = KAVU::divide(RealValue(1), RealValue(3), 54);
  // Sums leave the long kind only when the result does not fit: -2^30 - 2^30 = -2^31 stays a long,
  // 2^30 + 2^30 = 2^31 does not. Products are judged by the operands' bit positions instead. 46340
  // has its top bit at 15, and 15 + 15 = 30 promotes although 2147395600 would fit; 32767 gives 14
  // + 14 = 28 and stays a long.
  const PromotionCase cases[] = {
      {"negate_lowest_long", -RealValue(-2147483647 - 1), 2, mpq_class(2147483648.0)},
      {"sum_past_the_top", RealValue(2147483647) + RealValue(1), 2, mpq_class(2147483648.0)},
      {"two_halves_of_the_top", RealValue(1073741824) + RealValue(1073741824), 2, mpq_class(2147483648.0)},
      {"two_halves_of_the_bottom", RealValue(-1073741824) + RealValue(-1073741824), 0,
       mpq_class(-2147483648.0)},
      {"difference_past_the_bottom", RealValue(-2147483647) - RealValue(2), 2, mpq_class(-2147483649.0)},
      {"product_of_15_and_15_bits", RealValue(46340) * RealValue(46340), 2, mpq_class(46340L * 46340L)},
      {"product_of_14_and_14_bits", RealValue(32767) * RealValue(32767), 0, mpq_class(32767L * 32767L)},
      {"product_with_the_lowest_long", RealValue(0) * RealValue(-2147483647 - 1), 2, 0},  // -1 + 31
      {"quotient_of_longs", third, 3, mpq_class(1, 3)},
      {"quotient_of_integers", KAVU::divide(RealValue(BigInt(6)), RealValue(-4), 54), 3, mpq_class(-3, 2)},
      {"double_plus_rational", RealValue(0.5) + RealValue(rat(1, 3)), 3, mpq_class(5, 6)},
      {"double_times_long", RealValue(0.5) * RealValue(3), 4, mpq_class(3, 2)},
      {"integer_minus_long", RealValue(BigInt(10)) - RealValue(3), 2, 7},
      {"long_beyond_32_bits", RealValue(5000000000L), 2, mpq_class(5000000000.0)},
      {"sub_tag", KAVU::Sub()(RealValue(4), RealValue(9)), 0, -5},
      {"add_tag", KAVU::Add()(RealValue(rat(1, 2)), RealValue(rat(1, 2))), 3, 1},
      {"negate_tag", KAVU::Sub()(RealValue(rat(1, 2))), 3, mpq_class(-1, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // The kind is checked besides the value because a wrong promotion can still carry the right
    // number.
    EXPECT_EQ(c.result.kind(), c.kind);
    EXPECT_EQ(exactOf(c.result), c.value);
  }
  EXPECT_EQ(KAVU::compare(RealValue(rat(1, 3)), RealValue(0.25)), 1);
  EXPECT_EQ(KAVU::compare(RealValue(2), RealValue(BigInt(2))), 0);
  EXPECT_EQ(RealValue::zero().kind(), 0);
  // zero() hands out one shared object, so both calls must give the same address.
  EXPECT_EQ(&RealValue::zero(), &RealValue::zero());
}

TEST(RealValue, KindsAndTheirAnswers) {
  // Mantissa, error and exponent, where one exponent step is 14 bits: about 0.7535 in value.
  const BigFloat inexact(BigInt(12345), 3, -1);
  // The position in this array is the expected kind number, so the order must not change.
  const RealValue values[] = {RealValue(-12), RealValue(0.75), RealValue(BigInt(40)), RealValue(rat(3, 40)),
                              RealValue(inexact)};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const KAVU::RealRep& r = values[k].rep();
    EXPECT_EQ(r.kind(), k);
    EXPECT_EQ(r.constantOne(), 1);
    EXPECT_EQ(r.isExact(), k != 4);
    EXPECT_EQ(r.floorLog2Error().isNegativeInfinity(), k != 4);
    EXPECT_EQ(r.ceilLog2Error().isNegativeInfinity(), k != 4);
    // Each value is the only holder of its body, and r is a plain reference that adds no count.
    EXPECT_EQ(r.refCount, 1);
  }
  // The error is 3 units of 2^-14, and log2(3) lies between 1 and 2. Exact kinds have error 0,
  // whose logarithm is minus infinity.
  EXPECT_EQ(values[4].rep().floorLog2Error(), extLong(1 - 14));
  EXPECT_EQ(values[4].rep().ceilLog2Error(), extLong(2 - 14));

  // This is the floor of log2 of the magnitude: 12 gives 3, 0.75 gives -1 and 40 gives 5.
  EXPECT_EQ(values[0].rep().mostSignificantBit, extLong(3));
  EXPECT_EQ(values[1].rep().mostSignificantBit, extLong(-1));
  EXPECT_EQ(values[2].rep().mostSignificantBit, extLong(5));
  EXPECT_EQ(values[3].rep().mostSignificantBit, extLong(-4));  // 3/40 = 0.075
  EXPECT_TRUE(RealValue(0).rep().mostSignificantBit.isNegativeInfinity());
  EXPECT_TRUE(RealValue(BigInt(0)).rep().mostSignificantBit.isNegativeInfinity());
  // The ends of an inexact value: 12345 +- 3 in units of 2^-14.
  EXPECT_EQ(values[4].lowerMostSignificantBit(), extLong(13 - 14));
  // The ends 12342 and 12348 both lie between 2^13 and 2^14, so the lower and upper bounds
  // coincide.
  EXPECT_EQ(values[4].upperMostSignificantBit(), extLong(13 - 14));
  EXPECT_EQ(values[2].lowerMostSignificantBit(), extLong(5));

  EXPECT_EQ(values[0].sign(), -1);
  // 2 +- 5 spans -3 to 7. An interval that holds 0 counts as zero even though its centre does not.
  EXPECT_TRUE(RealValue(BigFloat(BigInt(2), 5, 0)).rep().isZero());
  EXPECT_FALSE(values[3].rep().isZero());
  EXPECT_EQ(values[3].rep().toBigInt(), BigInt(0));
  EXPECT_EQ(RealValue(-7.9).rep().toBigInt(), BigInt(-7));
  // Big floats round down here, whereas doubles and rationals truncate toward zero.
  EXPECT_EQ(RealValue(BigFloat(-2.5)).rep().toLong(), -3);  // the floor
  EXPECT_EQ(RealValue(BigInt(-7)).rep().toLong(), -7);

  struct Bits {
    RealValue v;
    long plusOne, atLeastOne;
  };
  // Outside the long kind, nonzero rows follow the larger of numerator and denominator: for 3/40,
  // log2(40) rounds up to 6, giving 7 and 6, and 0.75 = 3/4 gives 3 and 2. The long rows expect
  // the same number twice.
  for (const Bits& b : {Bits{7, 3, 3}, Bits{0, 0, 0}, Bits{-2147483647 - 1, 31, 31}, Bits{BigInt(8), 4, 3},
                        Bits{BigInt(0), 0, 0}, Bits{rat(3, 40), 7, 6}, Bits{0.75, 3, 2},
                        Bits{BigFloat(0.75), 3, 2}}) {
    SCOPED_TRACE(b.v.rep().toString(10, false));
    EXPECT_EQ(b.v.rep().bitLengthPlusOne(), b.plusOne);
    EXPECT_EQ(b.v.rep().bitLengthAtLeastOne(), b.atLeastOne);
  }

  std::ostringstream out;
  for (const RealValue& v : values) out << v << ' ';
  // The first 18 characters end at the leading 0 of the inexact value, so its digits are left
  // unchecked.
  EXPECT_EQ(out.str().substr(0, 18), "-12 0.75 40 3/40 0");
  EXPECT_EQ(values[3].rep().toString(10, false), "3/40");
  EXPECT_EQ(values[0].rep().toString(10, false), "-12");
  EXPECT_EQ(RealValue(BigFloat(12345.0)).rep().toString(3, true), "1.23e+4");
}

TEST(RealValue, FactorBounds) {
  struct Case {
    const char* id;
    RealValue v;
    long u25, l25, v2p, v2m, v5p, v5m;
  };
  // 3/40 splits into 3 over 2^3 * 5: the 3 needs 2 bits (u25), nothing is left below (l25 = 0),
  // and the powers go to v2m = 3 and v5m = 1. 50/7 mirrors it with 2 * 5^2 above and 7 below. A
  // long gives up only its twos, so 40 keeps the 5 in u25 as 3 bits, while the big integer 40
  // moves it to v5p.
  const Case cases[] = {
      {"long_40", 40, 3, 0, 3, 0, 0, 0},
      {"long_zero", 0, 0, 0, 0, 0, 0, 0},
      {"integer_40", BigInt(40), 0, 0, 3, 0, 1, 0},
      {"integer_zero", BigInt(0), 0, 0, 0, 0, 0, 0},
      {"rational_3_40", rat(3, 40), 2, 0, 0, 3, 0, 1},
      {"rational_50_7", rat(50, 7), 0, 3, 1, 0, 2, 0},
      {"double_0_75", 0.75, 2, 0, 0, 2, 0, 0},
      {"big_float_0_75", BigFloat(0.75), 2, 0, 0, 2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // No row expects 9, so an output the call fails to set shows up as a mismatch.
    extLong u25 = 9, l25 = 9, v2p = 9, v2m = 9, v5p = 9, v5m = 9;
    c.v.rep().factorBounds(u25, l25, v2p, v2m, v5p, v5m);
    EXPECT_EQ(u25, extLong(c.u25));
    EXPECT_EQ(l25, extLong(c.l25));
    EXPECT_EQ(v2p, extLong(c.v2p));
    EXPECT_EQ(v2m, extLong(c.v2m));
    EXPECT_EQ(v5p, extLong(c.v5p));
    EXPECT_EQ(v5m, extLong(c.v5m));
  }
}

// A double or a rational beyond the 32-bit range converts only after
// clamping; so does a huge count of fives.
TEST(RealValue, ConversionsClampBeforeTheyTruncate) {
  EXPECT_EQ(RealValue(1e300).rep().toLong(), 2147483647);
  EXPECT_EQ(RealValue(-1e300).rep().toLong(), -2147483647 - 1);
  EXPECT_EQ(RealValue(-2.9).rep().toLong(), -2);
  EXPECT_EQ(RealValue(BigRat(BigInt(1) << 200)).rep().toLong(), 2147483647);
  EXPECT_EQ(RealValue(rat(-7, 2)).rep().toLong(), -3);
  // An infinite double is rejected at construction and never becomes a value.
  EXPECT_THROW(RealValue(1.0 / 0.0), std::domain_error);

  // 10 * log2(5) is about 23.22, so the ceiling is 24, and for -10 it is -23. Two billion fives
  // would need about 4.6 billion bits, beyond the range of extLong, and saturate.
  EXPECT_EQ(KAVU::ceilTimesLog2Of5(10), extLong(24));
  EXPECT_EQ(KAVU::ceilTimesLog2Of5(-10), extLong(-23));
  EXPECT_EQ(KAVU::ceilTimesLog2Of5(0), extLong(0));
  EXPECT_TRUE(KAVU::ceilTimesLog2Of5(2000000000).isPositiveInfinity());
  EXPECT_TRUE(KAVU::ceilTimesLog2Of5(extLong::negativeInfinity()).isNegativeInfinity());
}

TEST(RealValue, ApproximationsAndRootsAreBigFloats) {
  struct Case {
    RealValue v;
    mpq_class exact;
  };
  // The last value is 12345 * 2^40 * 2^-56 = 12345 / 65536 at its centre, with an error of 3 units
  // at exponent -4.
  for (const Case& c : {Case{-12, -12}, Case{0.75, mpq_class(3, 4)}, Case{BigInt(1) << 100, mpq_class(mpz_class(1) << 100)},
                        Case{rat(-1, 3), mpq_class(-1, 3)}, Case{BigFloat(BigInt(12345) << 40, 3, -4), mpq_class(12345, 65536)}}) {
    SCOPED_TRACE(c.v.kind());
    const RealValue a = c.v.approx(20, inf);
    EXPECT_EQ(a.kind(), 4);
    // The static_cast is valid only for a body of kind 4, which the check before it establishes.
    const BigFloat& f = static_cast<const KAVU::Realbase_for<BigFloat>&>(a.rep()).value();
    EXPECT_TRUE(contains(f, c.exact)) << describe(f);
    // Roots are taken of the magnitude, which is why the bound below uses abs(c.exact).
    const RealValue positive = c.v.sign() < 0 ? -c.v : c.v;
    const RealValue s = positive.sqrt(30);
    EXPECT_EQ(s.kind(), 4);
    const BigFloat& r = static_cast<const KAVU::Realbase_for<BigFloat>&>(s.rep()).value();
    // The lower end of the root, squared, must not exceed the operand. An inexact operand may lie
    // up to its error above the centre, so the bound is widened by that much.
    EXPECT_LE(lo(r) * lo(r), abs(c.exact) + scaled(c.v.isExact() ? 0 : 3, -4));
    EXPECT_EQ(positive.sqrt(30, BigFloat(7)).kind(), 4);
  }
}

// An exact rational meets an inexact big float: the result is a big float
// whose interval holds every exact result.
TEST(RealValue, MixedExactAndInexactOperandsEnclose) {
  // Operands depend only on the seed, so the seed in the trace is enough to repeat a failure.
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    Operands gen(seed);
    BigFloat f = gen.value(seed % 2 ? 300 : 30, false, 4);
    // Twice an integer plus one is odd, so the denominator can never be 0, which BigRat would
    // refuse.
    const BigRat q(fromMpz(gen.mantissa(80)), fromMpz(gen.mantissa(80) * 2 + 1));
    const mpq_class exactQ(q.mpq());
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " f " << describe(f) << " q " << q);
    const RealValue x(q), y(f);
    // Sum, difference and product are linear in f, so if the result holds the values at both ends,
    // it holds all those between.
    const mpq_class ends[] = {lo(f), hi(f)};
    // Returns the BigFloat by copy, since the RealValue passed in is often a temporary that ends
    // with the statement.
    auto value = [](const RealValue& v) {
      EXPECT_EQ(v.kind(), 4);
      return static_cast<const KAVU::Realbase_for<BigFloat>&>(v.rep()).value();
    };
    const BigFloat sum = value(x + y), rdiff = value(y - x), product = value(x * y);
    for (const auto& e : ends) {
      ASSERT_TRUE(contains(sum, exactQ + e)) << describe(sum);
      ASSERT_TRUE(contains(rdiff, e - exactQ)) << describe(rdiff);
      ASSERT_TRUE(contains(product, exactQ * e)) << describe(product);
    }
    // If the divisor's interval held 0, the quotients would be unbounded and an end could be 0
    // itself.
    if (!f.containsZero()) {
      const BigFloat quotient = value(KAVU::divide(x, y, 60));
      for (const auto& e : ends) ASSERT_TRUE(contains(quotient, exactQ / e)) << describe(quotient);
    }
    // Also when the dividend's interval holds 0 and tells nothing of the
    // divisor's precision.
    if (seed % 3 == 0) f = BigFloat(BigInt(seed % 2), f.error(), f.exponent());
    // For seeds divisible by 3, f now has mantissa 0 or 1 with its old error and exponent: seed 3
    // gives 1, seed 6 gives 0. The ends are therefore read from f again in the next check.
    const RealValue around(f);
    const BigFloat small = value(KAVU::divide(around, x, 60));
    for (const auto& e : {lo(f), hi(f)}) ASSERT_TRUE(contains(small, e / exactQ)) << describe(small);
    if (exactQ != 0) {
      const BigFloat inverse = value(KAVU::divide(y, x, 60));
      // y still has the value f had before it was replaced, so the earlier ends are the right ones
      // here.
      for (const auto& e : ends) ASSERT_TRUE(contains(inverse, e / exactQ)) << describe(inverse);
    }
  }
}

}  // namespace
