#pragma once
// Arbitrary-precision binary float with an error bound: the interval
// [m - err, m + err] x 2^(14 exp), whose every operation returns an interval
// that contains the exact result for every value of the operands' intervals.
// The exponent counts chunks of 14 bits, so alignment is a shift by whole
// chunks and the error stays a small integer.
//
// Normal form, kept by every arithmetic operation: err < 2^16, and an exact
// non-zero value has no whole zero chunk at the low end of m. Copies share
// the body; every operation writes into a fresh body, and the few in-place
// changes detach first.
//
// Operations that work to a precision take a relative precision r and an
// absolute precision a (extLong, plus infinity for no constraint) and meet
// the coarser of the two. The failures they report through the diagnostics
// file (a zero divisor, the square root of a negative value, a truncation
// below the error) end the process.

#include <VESK/KAVU/BigInt.h>
#include <VESK/KAVU/BigRat.h>
#include <VESK/KAVU/BlockPool.h>
#include <VESK/KAVU/Settings.h>
#include <VESK/KAVU/extLong.h>

#include <cstdint>
#include <iosfwd>
#include <string>

namespace KAVU {

// floor(b / 14) and ceil(b / 14).
constexpr long floorChunks(long b) { return b >= 0 ? b / 14 : (b + 1) / 14 - 1; }
constexpr long ceilChunks(long b) { return b <= 0 ? b / 14 : (b - 1) / 14 + 1; }
// x times 2^(14 s); for s < 0 the magnitude is truncated and the sign kept.
BigInt shiftByChunks(const BigInt& x, long s);

struct BigFloatBody : Pooled<BigFloatBody> {
  int refCount = 1;
  BigInt m;
  std::uint32_t err = 0;  // in units of the last place of m
  std::int32_t exp = 0;   // in chunks of 14 bits
};

// The result of the decimal output: digits with an optional point and
// exponent, the sign apart.
struct DecimalText {
  std::string text;
  int sign = 1;
  bool scientific = false;
  int significantDigits = 0;
  bool exact = false;
  int failed = 0;  // 1 when no digit is significant
};

class BigFloat {
 public:
  BigFloat() : rep_(new BigFloatBody) {}
  BigFloat(int v) : BigFloat(BigInt(v)) {}
  BigFloat(long v) : BigFloat(BigInt(v)) {}
  BigFloat(const BigInt& m) : rep_(new BigFloatBody) { rep_->m = m; }
  // An error of 2^16 or more is brought into normal form.
  BigFloat(const BigInt& m, std::uint32_t err, std::int32_t exp);
  // Exact and not normalised: 1.0 is m = 16384, exp = -1. A non-finite
  // double throws std::domain_error.
  explicit BigFloat(double d);
  // The quotient of numerator by denominator to precisions r and a.
  explicit BigFloat(const BigRat& q, const extLong& r = defaultRelativePrecision,
                    const extLong& a = defaultAbsolutePrecision);
  BigFloat(const BigFloat& o) noexcept : rep_(o.rep_) { ++rep_->refCount; }
  BigFloat& operator=(const BigFloat& o) noexcept {
    if (rep_ == o.rep_) return *this;
    release();
    rep_ = o.rep_;
    ++rep_->refCount;
    return *this;
  }
  ~BigFloat() { release(); }

  void detach();

  const BigInt& mantissa() const { return rep_->m; }
  std::uint32_t error() const { return rep_->err; }
  std::int32_t exponent() const { return rep_->exp; }

  // Queries. The bit positions are floor(log2) of |m|, |m| + err, |m| - err
  // and err, moved by 14 exp; minus infinity where the quantity is 0.
  int sign() const { return rep_->m.sign(); }
  bool isExact() const { return rep_->err == 0; }
  bool containsZero() const;
  extLong mostSignificantBit() const;
  extLong upperMostSignificantBit() const;
  extLong lowerMostSignificantBit() const;
  extLong floorLog2Error() const;
  extLong ceilLog2Error() const;
  // Compares the centres, ignoring errors: negative, zero or positive.
  int compareMantissaValue(const BigFloat& y) const;

  friend BigFloat operator+(const BigFloat& x, const BigFloat& y);
  friend BigFloat operator-(const BigFloat& x, const BigFloat& y);
  friend BigFloat operator*(const BigFloat& x, const BigFloat& y);
  // x / y to defaultDivisionPrecision.
  friend BigFloat operator/(const BigFloat& x, const BigFloat& y);
  BigFloat operator-() const;
  BigFloat& operator+=(const BigFloat& y) { return *this = *this + y; }
  BigFloat& operator-=(const BigFloat& y) { return *this = *this - y; }
  BigFloat& operator*=(const BigFloat& y) { return *this = *this * y; }
  BigFloat& operator/=(const BigFloat& y) { return *this = *this / y; }

  BigFloat half() const;
  // An interval that spans both operands' intervals, centred between them.
  static BigFloat intervalCenter(const BigFloat& x, const BigFloat& y);
  BigFloat power(unsigned long n) const;
  BigFloat abs() const;
  // The interval's lower or upper end as an exact value (in place).
  void lowerEndExact();
  void upperEndExact();

  // x / y to relative precision R; y must not contain 0.
  static BigFloat divide(const BigFloat& x, const BigFloat& y, const extLong& R);
  // N / D to precisions r and a; D must not be 0.
  static BigFloat divide(const BigInt& N, const BigInt& D, const extLong& r, const extLong& a);
  // I cut to precisions r and a.
  static BigFloat approximate(const BigInt& I, const extLong& r, const extLong& a);
  BigFloat approximate(const extLong& r, const extLong& a) const;
  // An inexact value cut to precisions r and a, never finer than its error.
  BigFloat truncM(const extLong& r, const extLong& a) const;
  // Square roots to absolute precision a, by Newton's iteration from start
  // (from the value itself when none is given). The value must not have a
  // negative mantissa.
  BigFloat sqrt(const extLong& a) const;
  BigFloat sqrt(const extLong& a, const BigFloat& start) const;
  // The integer square root iteration: an exact value within 2^-a of sqrt(X).
  static BigFloat sqrt(const BigInt& X, const extLong& a, const BigFloat& start);

  // Conversions of the centre (toDouble and toBigInt first drop the bits
  // that the error covers). Longs have the 32-bit range.
  double toDouble() const;
  BigInt toBigInt() const;
  long toLong() const;
  long floorToLong() const;
  BigRat toBigRat() const;
  // Only the digits that the error leaves significant; positional unless
  // asked for scientific or the width is too small.
  DecimalText toDecimalDigits(unsigned long width, bool scientific) const;
  std::string toString(unsigned long width, bool scientific) const;

 private:
  explicit BigFloat(BigFloatBody* body) : rep_(body) {}
  void release() {
    if (--rep_->refCount == 0) delete rep_;
  }
  BigFloatBody& body() { return *rep_; }

  friend class BigFloatOps;
  BigFloatBody* rep_;
};

// The interval of two big floats, lower end first.
struct BigFloatInterval {
  BigFloat first, second;
  BigFloatInterval() = default;
  BigFloatInterval(const BigFloat& lower, const BigFloat& upper) : first(lower), second(upper) {}
};

// The decimal output at the stream's precision and scientific flag.
std::ostream& operator<<(std::ostream& os, const BigFloat& x);

// Helpers of the decimal output.
std::string roundDigits(const std::string& s, unsigned long width, long& E);
long decimalExponent(const BigInt& m, long e2, long E);
long floorLog10(const BigInt& x);
BigInt powerOfFive(unsigned long n);

}  // namespace KAVU
