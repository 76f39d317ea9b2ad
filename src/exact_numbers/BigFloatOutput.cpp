// Conversions of big floats and their decimal output.

#include "BigFloatOps.h"

#include <VESK/KAVU/Diagnostics.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace KAVU {

namespace {

// The mantissa without the bits that the error covers, and their count.
BigInt significantPart(const BigFloatBody& b, long& dropped) {
  // The count is the exponent of the power of two that covers err: an err of 5 drops 3 bits, since
  // 8 is the first power not below it. An exact value loses nothing.
  dropped = b.err == 0 ? 0 : ceilLog2(b.err);
  return b.m >> static_cast<unsigned long>(dropped);
}

// Takes the low 32 bits of the magnitude and puts the sign back, so larger values wrap instead of
// failing: 2^32 + 5 gives 5. Zero has no limb, and GMP then reads limb 0 as 0.
std::int32_t lowWordWithSign(const BigInt& v) {
  const auto low = static_cast<std::uint32_t>(mpz_getlimbn(v.mpz(), 0));
  const std::int64_t signedLow = v.sign() < 0 ? -std::int64_t{low} : std::int64_t{low};
  return static_cast<std::int32_t>(signedLow);  // wraps like a 32-bit long
}

// pos may equal the length, which leaves the point at the end: "5" with pos 1 becomes "5.". The
// check comes first because an iterator past the end would be undefined.
void insertPoint(std::string& s, long pos) {
  if (pos < 0 || static_cast<std::size_t>(pos) > s.size())
    throw std::out_of_range("BigFloat: decimal point beyond the digits");
  s.insert(s.begin() + pos, '.');
}

}  // namespace

double BigFloat::toDouble() const {
  const BigFloatBody& b = *rep_;
  if (b.m.isZero()) return 0.0;
  long e = 0;
  BigInt M = significantPart(b, e);
  // The mantissa is not zero here, but the error covers all its bits: m = 3 with err = 4 shifts by
  // 2 and leaves 0, so no digit is known.
  if (M.isZero()) return std::numeric_limits<double>::quiet_NaN();
  // One step of exp stands for 14 bits, so the value is now M * 2^n.
  long n = e + 14L * b.exp;
  if (M.bitLength() >= 54) {
    const long extra = M.bitLength() - 53;
    M = M >> static_cast<unsigned long>(extra);
    n += extra;
  }
  // f is the exponent of the leading bit of M * 2^n. Testing it first keeps the loops below short
  // and makes sure the doubling cannot overflow.
  const long f = M.bitLength() + n - 1;
  const bool negative = b.m.sign() < 0;
  if (f >= 1024) return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (f < -1074) return negative ? -0.0 : 0.0;
  double v = M.toDouble();  // exact: at most 53 bits
  for (; n < 0; ++n) v *= 0.5;
  for (; n > 0; --n) v *= 2;
  return v;
}

// Drops the bits under the error first, then applies the exponent. A negative shift cuts the
// fraction: an exact m = 40000 with exp = -1 is 40000 >> 14 = 2.
BigInt BigFloat::toBigInt() const {
  long e = 0;
  const BigInt M = significantPart(*rep_, e);
  const long b = e + 14L * rep_->exp;
  if (b > 0) return M << static_cast<unsigned long>(b);
  if (b < 0) return M >> static_cast<unsigned long>(-b);
  return M;
}

long BigFloat::toLong() const { return lowWordWithSign(toBigInt()); }

long BigFloat::floorToLong() const {
  const long t = toLong();
  // At the ends of the 32-bit range the result is returned as it is, because one less could leave
  // that range.
  if (t == std::numeric_limits<std::int32_t>::max() || t == std::numeric_limits<std::int32_t>::min())
    return t;
  // Where toLong gives -2 for -2.5, the comparison finds a difference and the floor becomes -3; an
  // exact -2 stays.
  if (rep_->m.sign() < 0 && compareMantissaValue(BigFloat(t)) != 0) return t - 1;
  return t;
}

// Converts the centre only; err is not looked at. A negative exp goes into the denominator, so m =
// 3 with exp = -1 becomes 3/16384.
BigRat BigFloat::toBigRat() const {
  const BigFloatBody& b = *rep_;
  if (b.exp < 0) return BigRat(b.m, BigInt(1) << static_cast<unsigned long>(-14L * b.exp));
  return BigRat(shiftByChunks(b.m, b.exp));
}

// Halves the exponent and squares, so the recursion is about log2(n) deep: 5^5 is 25 * 25 * 5 =
// 3125.
BigInt powerOfFive(unsigned long n) {
  if (n == 0) return BigInt(1);
  if (n == 1) return BigInt(5);
  const BigInt half = powerOfFive(n / 2);
  return n % 2 ? half * half * BigInt(5) : half * half;
}

// Counts digits by repeated division, so 999 gives 2 and 1000 gives 3. Zero is given 0.
long floorLog10(const BigInt& x) {
  if (x.isZero()) return 0;
  long digits = 0;
  for (BigInt v = abs(x); !v.isZero(); v = v / BigInt(10)) ++digits;
  return digits - 1;
}

// E comes in as an estimate and is corrected in exact integer arithmetic. For 2.5 (m = 5, e2 = -1)
// and E = 1, M = 5 and P = 20, so one step lowers E to 0. m must not be 0, or the first loop would
// never end.
long decimalExponent(const BigInt& m, long e2, long E) {
  auto powerOfTen = [](long k) { return powerOfFive(k) << static_cast<unsigned long>(k); };
  BigInt M = abs(m), P = 1;
  if (e2 > 0)
    M = M << static_cast<unsigned long>(e2);
  else
    P = P << static_cast<unsigned long>(-e2);
  if (E <= 0)
    M = M * powerOfTen(-E);
  else
    P = P * powerOfTen(E);
  // Now abs(m) 2^e2 / 10^E = M / P: bring it into [1, 10).
  const BigInt ten = 10;
  while (M < P) {
    --E;
    M = M * ten;
  }
  while (M >= P * ten) {
    ++E;
    P = P * ten;
  }
  return E;
}

// Rounds half up on the first digit cut off, carrying through nines: "1996" at width 3 becomes
// "200". A text that already fits is returned unchanged.
std::string roundDigits(const std::string& s, unsigned long width, long& E) {
  if (width >= s.size()) return s;
  std::string r = s;
  if (r[width] >= '5' && r[width] <= '9') {
    long i = static_cast<long>(width) - 1;
    for (; i >= 0; --i) {
      if (r[i] != '9') {
        ++r[i];
        break;
      }
      r[i] = '0';
    }
    if (i < 0) {
      // The carry passed the first digit: 9.99 becomes 10.0.
      r.insert(r.begin(), '1');
      // The result keeps the extra digit: "999" at width 2 returns "100". Callers that have a
      // fixed width must check the size afterwards.
      ++E;
      ++width;
    }
  }
  return r.substr(0, width);
}

DecimalText BigFloat::toDecimalDigits(unsigned long width, bool scientific) const {
  const BigFloatBody& b = *rep_;
  DecimalText out;
  out.exact = b.err == 0;
  auto errorTooBig = [&out] {
    reportDiagnostic("BigFloat error: Error is too big!", __FILE__, __LINE__, false);
    out.text = "0.0e0";
    out.sign = 1;
    out.significantDigits = 0;
    out.failed = 1;
    return out;
  };
  // With an error as large as the mantissa even the sign is unknown. The failed result carries a
  // placeholder text, and the report is only a warning.
  if (b.err != 0 && mpz_cmpabs_ui(b.m.mpz(), b.err) <= 0) return errorTooBig();
  // Rounding needs at least one digit.
  if (width == 0) width = 1;

  out.sign = b.m.sign();
  const long L = b.m.bitLength();
  const long g = b.err == 0 ? 0 : ceilLog2(b.err);
  const long e2 = 14L * b.exp;
  long E = 0;
  if (!b.m.isZero())
    E = decimalExponent(b.m, e2, static_cast<long>(std::floor((L + e2) / 3.321928094887362)));

  // The digits of m * 2^e2 are those of m * 5^-e2 when e2 is negative, as 1/4 = 25/100 shows. S
  // therefore holds the digits without a point, and E alone places it.
  BigInt M = b.m;
  if (e2 < 0)
    M = M * powerOfFive(static_cast<unsigned long>(-e2));
  else if (e2 > 0)
    M = M << static_cast<unsigned long>(e2);
  std::string S = KAVU::abs(M).toString();
  if (b.err != 0) {
    // Only the digits above the error's are significant; the sign is no digit.
    const long n = floorLog10(b.m) - static_cast<long>(std::floor(std::log10(static_cast<double>(b.err))));
    // For m = 12345 and err = 10, n is 4 - 1 = 3, so "123" remains.
    if (n <= 0) return errorTooBig();
    if (S.size() > static_cast<unsigned long>(n)) S.resize(n);
  }

  // Once the error reaches the units, positional output would have to show digits that are not
  // known.
  bool useScientific = scientific || (b.err != 0 && g + e2 >= 0);
  if (!useScientific && E < 0) {
    if (1 - E > static_cast<long>(width)) {
      useScientific = true;
    } else {
      // The value 0.05 has S = "5" and E = -2: two zeros give "005" and the point after the first
      // makes "0.05". Adding E to the size below takes these zeros out of the count.
      S.insert(0, static_cast<std::size_t>(-E), '0');
      if (S.size() > width) S = roundDigits(S, width, E);
      out.significantDigits = static_cast<int>(S.size() + E);
      insertPoint(S, 1);
    }
  } else if (!useScientific) {
    if (E + 1 >= static_cast<long>(width)) {
      useScientific = true;
    } else {
      if (S.size() > width) {
        S = roundDigits(S, width, E);
        // A carry made the text too wide, as 9.996 at width 3 becomes "1000". The second call is
        // scientific and cannot come back to this branch.
        if (S.size() > width) return toDecimalDigits(width, true);
      }
      out.significantDigits = static_cast<int>(S.size());
      if (E + 1 < static_cast<long>(width)) insertPoint(S, E + 1);
    }
  }
  if (useScientific) {
    S = roundDigits(S, width, E);
    out.significantDigits = static_cast<int>(width);
    insertPoint(S, 1);
    // An exponent of 0 is not written, and out.scientific then stays unset.
    if (E != 0) {
      char exponent[32];
      if (std::snprintf(exponent, sizeof exponent, "%ld", E < 0 ? -E : E) <= 0)
        reportDiagnostic("BigFloat error: Problem in outputing the exponent", __FILE__, __LINE__, true);
      S.push_back('e');
      S.push_back(E > 0 ? '+' : '-');
      S.append(exponent);
      out.scientific = true;
    }
  }
  out.text = S;
  return out;
}

// A failed conversion gives an empty string here, whereas operator<< prints the placeholder text.
std::string BigFloat::toString(unsigned long width, bool scientific) const {
  const DecimalText d = toDecimalDigits(width, scientific);
  if (d.failed) return "";
  std::string text = d.sign < 0 ? "-" : "";
  return text.append(d.text);
}

std::ostream& operator<<(std::ostream& os, const BigFloat& x) {
  const DecimalText d = x.toDecimalDigits(static_cast<unsigned long>(os.precision()),
                                          (os.flags() & std::ios::scientific) != 0);
  if (d.sign == -1) os << '-';
  return os << d.text;
}

}  // namespace KAVU
