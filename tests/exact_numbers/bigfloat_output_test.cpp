// Big float conversions and decimal output: the widths, rounding and forms
// of the digits, values whose error leaves no digit, and random values read
// back against the exact oracle.

#include "BigFloat_oracle.h"
#include "Scratch_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

namespace {

using KAVU::BigFloat;
using KAVU::BigInt;
using KAVU::BigRat;
using namespace oracle;

// Checks how big floats leave the library: as integers, doubles, rationals and decimal text.
// Tables fix the expected digits, widths and forms, and two seeded loops convert random values and
// measure the distance to the exact centre with GMP rationals. The permitted distance is the
// value's own error plus one unit of the last digit or bit. Values whose error leaves no digit
// write a line to the diagnostics file, so the tests that produce them run in a scratch directory,
// and one test counts those lines.
BigFloat bf(long m, std::uint32_t err = 0, std::int32_t exp = 0) { return BigFloat(BigInt(m), err, exp); }

TEST(BigFloatConversion, ToIntegersDoublesAndRationals) {
  const BigFloat minusTwoAndAHalf(-2.5), minusTwo(-2.0);
  // toLong and toBigInt cut towards zero, while floorToLong goes down: -2.5 gives -2 and -3. An
  // integral negative such as -2.0 must not be lowered further.
  EXPECT_EQ(minusTwoAndAHalf.toLong(), -2);
  EXPECT_EQ(minusTwoAndAHalf.floorToLong(), -3);
  EXPECT_EQ(minusTwo.floorToLong(), -2);
  EXPECT_EQ(BigFloat(7.75).floorToLong(), 7);
  EXPECT_EQ(toMpz(minusTwoAndAHalf.toBigInt()), -2);
  // The bits the error covers are dropped first: 1000 with err 5 keeps 1000 >> 3.
  EXPECT_EQ(toMpz(bf(1000, 5, 1).toBigInt()), mpz_class(125) << 17);
  // A long has 32 bits: the low word of the magnitude with the value's sign.
  EXPECT_EQ(bf(1, 0, 3).toLong(), 0);
  EXPECT_EQ(bf(-((1L << 32) + 5)).toLong(), -5);
  EXPECT_EQ(bf(2147483647).floorToLong(), 2147483647);

  EXPECT_EQ(BigFloat(0.1).toDouble(), 0.1);
  EXPECT_EQ(BigFloat(-1e300).toDouble(), -1e300);
  EXPECT_EQ(bf(0).toDouble(), 0.0);
  // 3 x 2^1400 is beyond the largest double and becomes an infinity with the value's sign.
  EXPECT_EQ(bf(3, 0, 100).toDouble(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(bf(-3, 0, 100).toDouble(), -std::numeric_limits<double>::infinity());
  const double tiny = bf(-1, 0, -80).toDouble();
  EXPECT_EQ(tiny, 0.0);
  // -0.0 compares equal to 0.0, so only the sign bit shows that the underflow of -2^-1120 kept its
  // sign.
  EXPECT_TRUE(std::signbit(tiny));
  // 2^-1064 is below the smallest normal double but still a subnormal, so it must come out exactly
  // and not as 0.
  EXPECT_EQ(bf(1, 0, -76).toDouble(), std::ldexp(1.0, -1064));
  EXPECT_TRUE(std::isnan(bf(3, 7).toDouble()));  // the error swallows the mantissa

  // The rational is that of the centre; the error of 9 is not carried over.
  EXPECT_EQ(bf(-3, 9, -1).toBigRat(), BigRat(BigInt(-3), BigInt(16384)));
  EXPECT_EQ(bf(3, 0, 1).toBigRat(), BigRat(3 * 16384));
}

// The text holds no sign; sign carries it as -1, 0 or 1, and toString puts the minus in front.
// scientificOut may differ from the form asked for: a number too wide for positional form switches
// to scientific, and one with exponent 0 is written without it.
struct DigitsCase {
  const char* id;
  BigFloat x;
  unsigned long width;
  bool scientific;
  const char* text;
  int sign, significantDigits;
  bool scientificOut;
};

TEST(BigFloatOutput, DigitsWidthsAndForms) {
  // In positional form the leading zeros use up width: 0.0625 at width 10 gives 0.062500000, ten
  // digits of which eight are significant. At width 2 no significant digit would fit, so it
  // becomes 6.3e-2. Rounding may also lengthen the number: 9.990234375 to two digits becomes 10,
  // so the exponent rises to 1.
  const DigitsCase cases[] = {
      {"positional_integer", bf(1234), 10, false, "1234.", 1, 4, false},
      {"scientific_rounds_down", bf(12345), 3, true, "1.23e+4", 1, 3, true},
      {"scientific_rounds_up", bf(12345), 4, true, "1.235e+4", 1, 4, true},
      {"too_wide_for_positional", bf(-12345), 4, false, "1.235e+4", -1, 4, true},
      {"scientific_without_exponent", BigFloat(2.5), 5, true, "2.5000", 1, 5, false},
      {"carry_into_a_new_digit", BigFloat(9.990234375), 2, true, "1.00e+1", 1, 2, true},
      {"small_positional", BigFloat(0.0625), 10, false, "0.062500000", 1, 8, false},
      {"small_rounded", BigFloat(0.0625), 3, false, "0.06", 1, 1, false},
      {"small_too_narrow_rounds_half_up", BigFloat(0.0625), 2, false, "6.3e-2", 1, 2, true},
      {"zero", bf(0), 6, false, "0.", 0, 1, false},
      {"only_significant_digits", bf(123456789, 900), 20, false, "1.23456e+8", 1, 20, true},
      {"inexact_positional", bf(123456789, 3, -1), 12, false, "7535.2044", 1, 8, false},
      // The sign takes no digit's place: two digits remain where the point goes.
      {"sign_is_no_digit", bf(-163840, 8000, -1), 6, false, "10.", -1, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const KAVU::DecimalText d = c.x.toDecimalDigits(c.width, c.scientific);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.sign, c.sign);
    EXPECT_EQ(d.significantDigits, c.significantDigits);
    EXPECT_EQ(d.scientific, c.scientificOut);
    EXPECT_EQ(d.exact, c.x.isExact());
    EXPECT_EQ(d.failed, 0);
    EXPECT_EQ(c.x.toString(c.width, c.scientific), (c.sign < 0 ? "-" : "") + std::string(c.text));
  }
  std::ostringstream out;
  // The stream's precision serves as the width and its scientific flag selects the form, so 2.5 at
  // precision 4 prints as 2.500.
  out.precision(4);
  out << bf(-12345) << ' ' << std::scientific << BigFloat(2.5);
  EXPECT_EQ(out.str(), "-1.235e+4 2.500");
}

TEST(BigFloatOutput, Helpers) {
  long E = 0;
  // A carry out of the top digit returns one digit more than asked for, 100 for two digits, and
  // adds 1 to E.
  EXPECT_EQ(KAVU::roundDigits("999", 2, E), "100");
  EXPECT_EQ(E, 1);
  // Only the first dropped digit decides. Rounding 1249 digit by digit would reach 125 and then
  // 13.
  EXPECT_EQ(KAVU::roundDigits("1249", 2, E), "12");
  EXPECT_EQ(KAVU::roundDigits("125", 2, E), "13");
  EXPECT_EQ(KAVU::roundDigits("12", 5, E), "12");
  // E is still 1 from the first call: rounding without a carry leaves it alone, and so does a text
  // shorter than the width.
  EXPECT_EQ(E, 1);
  // The sign is ignored, and 0 gives 0 although it has no logarithm.
  EXPECT_EQ(KAVU::floorLog10(BigInt(-1000)), 3);
  EXPECT_EQ(KAVU::floorLog10(BigInt(999)), 2);
  EXPECT_EQ(KAVU::floorLog10(BigInt(0)), 0);
  EXPECT_EQ(toMpz(KAVU::powerOfFive(13)), 1220703125);
  EXPECT_EQ(toMpz(KAVU::powerOfFive(0)), 1);
  EXPECT_EQ(KAVU::decimalExponent(BigInt(1), -14, 3), -5);  // 2^-14 = 6.1e-5
  EXPECT_EQ(KAVU::decimalExponent(BigInt(-999), 0, 0), 2);
  EXPECT_EQ(KAVU::decimalExponent(BigInt(1000), 0, 2), 3);
}

using BigFloatOutputNoDigits = InScratchDir;

TEST_F(BigFloatOutputNoDigits, AnErrorAsLargeAsTheValueLeavesNoDigit) {
  struct Case {
    const char* id;
    BigFloat x;
    unsigned long width;
  };
  // 7 with err 7 reaches 0. 50 with err 10 does not, but value and error both have two digits, so
  // no digit is certain either.
  const Case cases[] = {
      {"error_beyond_the_value", bf(-7, 7), 10},
      {"no_significant_digit", bf(50, 10), 10},  // as many digits as the error
      {"no_significant_digit_negative", bf(-99, 10, 3), 4},
  };
  int reports = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const KAVU::DecimalText d = c.x.toDecimalDigits(c.width, false);
    EXPECT_EQ(d.text, "0.0e0");
    EXPECT_EQ(d.failed, 1);
    // The sign is 1 even for the negative cases, so it has no meaning once failed is set.
    EXPECT_EQ(d.sign, 1);
    EXPECT_EQ(d.significantDigits, 0);
    // The two outputs differ on failure: toString returns an empty string, the stream operator
    // writes the placeholder text.
    EXPECT_EQ(c.x.toString(c.width, false), "");
    std::ostringstream out;
    out << c.x;
    EXPECT_EQ(out.str(), "0.0e0");
    // toDecimalDigits, toString and the stream operator each report once, which makes nine lines
    // for the three cases.
    reports += 3;
  }
  std::istringstream lines(diagnostics());
  int count = 0;
  for (std::string l; std::getline(lines, l); ++count)
    EXPECT_NE(l.find("BigFloat error: Error is too big!"), std::string::npos);
  EXPECT_EQ(count, reports);
}

// The exact value of a decimal text, and one unit of its last digit.
void readDecimal(const std::string& text, mpq_class& value, mpq_class& unit) {
  // For 1.235e+4 the exponent is 4 and three digits follow the point, so the unit is 10^1 and the
  // value 1235 x 10 = 12350.
  const auto e = text.find('e');
  const std::string digits = text.substr(0, e);
  const long exponent = e == std::string::npos ? 0 : std::stol(text.substr(e + 1));
  const auto point = digits.find('.');
  const long after = point == std::string::npos ? 0 : static_cast<long>(digits.size() - point - 1);
  std::string all = digits;
  if (point != std::string::npos) all.erase(point, 1);
  auto power = [](long k) {
    mpz_class p = 1;
    for (long i = 0; i < (k < 0 ? -k : k); ++i) p *= 10;
    return k >= 0 ? mpq_class(p) : mpq_class(1, p);
  };
  unit = power(exponent - after);
  // Base 10 has to be given. Without it GMP takes a leading 0 as a sign of octal, and 0.0625 turns
  // into 00625 once the point is gone.
  value = mpq_class(mpz_class(all, 10)) * unit;
}

// Inexact values may fail and write diagnostics, hence the scratch directory.
TEST_F(BigFloatOutputNoDigits, RandomValuesReadBackWithinTheirErrorAndOneDigit) {
  for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
    Operands gen(seed);
    const long bits = seed % 3 == 0 ? 300 : seed % 3 == 1 ? 40 : 14;
    const BigFloat x = gen.value(bits, seed % 2 == 0, seed % 4 == 0 ? 40 : 6);
    const unsigned long width = gen.uniform(1, 40);
    const bool scientific = gen.uniform(0, 3) == 0;
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " x " << describe(x) << " width " << width
                                      << (scientific ? " scientific" : ""));
    KAVU::DecimalText d;
    ASSERT_NO_THROW(d = x.toDecimalDigits(width, scientific));
    if (d.failed) {
      // An exact value has no error to hide its digits, so only an inexact one may fail. The
      // placeholder text is then not compared.
      ASSERT_FALSE(x.isExact());
      continue;
    }
    mpq_class value, unit;
    readDecimal(d.text, value, unit);
    if (d.sign < 0) value = -value;
    ASSERT_LE(abs(value - centre(x)), scaled(x.error(), x.exponent()) + unit) << d.text;
  }
}

TEST(BigFloatConversion, DoublesLieWithinTheErrorAndOneUnitInTheLastPlace) {
  for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
    Operands gen(seed);
    // Every fifth seed allows exponents up to 90 chunks, about 2^1260 either way, so overflow and
    // underflow both occur.
    const BigFloat x = gen.value(seed % 2 ? 200 : 40, seed % 3 == 0, seed % 5 == 0 ? 90 : 10);
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " x " << describe(x));
    const double d = x.toDouble();
    const mpq_class c = centre(x);
    // The bits the error covers are dropped: up to 2^ceilLog2(err) units.
    const mpq_class slack =
        x.isExact() ? mpq_class(0) : scaled(mpz_class(1) << KAVU::ceilLog2(x.error()), x.exponent());
    if (std::isnan(d)) {
      // Not a number is right only if the dropped bits can cover the whole mantissa: 3 with err 7
      // has a slack of 8.
      ASSERT_LE(abs(c), slack);
    } else if (std::isinf(d)) {
      ASSERT_GE(abs(c), mpq_class(mpz_class(1) << 1024));
      ASSERT_EQ(d > 0, c > 0);
    } else {
      // The gap to the next larger double. At 0 it is 2^-1074, so values that underflow are still
      // held to the smallest subnormal.
      const double ulp = std::nextafter(std::fabs(d), std::numeric_limits<double>::infinity()) - std::fabs(d);
      ASSERT_LE(abs(mpq_class(d) - c), slack + mpq_class(ulp)) << d;
    }
  }
}

}  // namespace
