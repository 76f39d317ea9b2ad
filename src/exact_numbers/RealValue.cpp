// The five kinds of real values and their mixed arithmetic.

#include <VESK/KAVU/RealValue.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <sstream>

namespace KAVU {

namespace {

template <class T, class U>
constexpr bool is = std::is_same_v<T, U>;

// Held as 64-bit values so that negating the minimum, or comparing a sum with the limits, cannot
// overflow.
constexpr std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();

// The signed 32-bit ceilLog2 for a magnitude that may exceed 32 bits.
long ceilLog2Magnitude(std::int64_t v) {
  if (v > 1073741823) return 31;
  return ceilLog2(static_cast<std::int32_t>(v));
}

// Truncation toward zero in the 32-bit range: out of range is undefined
// behaviour for a plain conversion.
long truncateToLong(double v) {
  // A NaN would pass through the clamp, since its comparisons are all false, and make the cast
  // undefined. Infinities end at the limits of the range.
  if (std::isnan(v)) return 0;
  return static_cast<long>(std::clamp(std::trunc(v), double(int32Min), double(int32Max)));
}

// The low word of the magnitude with the value's sign, as a 32-bit long.
long lowWordWithSign(const BigInt& m) {
  // Only the low 32 bits count: 2^32 + 5 gives 5, and its negative gives -5.
  const auto low = static_cast<std::uint32_t>(mpz_getlimbn(m.mpz(), 0));
  return static_cast<std::int32_t>(m.sign() < 0 ? -std::int64_t{low} : std::int64_t{low});
}

// The factors of 2 and 5 of a rational n / d, as the bound formulas use them.
void rationalFactorBounds(const BigRat& q, extLong& u25, extLong& l25, extLong& v2p, extLong& v2m,
                          extLong& v5p, extLong& v5m) {
  // The caller has set all six results to 0, and for a zero they stay so. For 3/40 the denominator
  // yields v5m = 1 and leaves 8, so v2m = 3, u25 = 2 and l25 = 0.
  if (q.sign() == 0) return;
  const BigInt n = q.numerator(), d = q.denominator();
  BigInt n1, d1 = d;
  // The fives come from the numerator when it has any, else the denominator.
  if (const long e = n.removeFactor(5, n1); e > 0)
    v5p = e;
  else
    v5m = d.removeFactor(5, d1);
  if (!n1.isOdd())
    v2p = n1.lowestSetBit();
  else
    v2m = d1.lowestSetBit();
  // In lowest terms only one side can be even, so one of the two subtractions takes away 0.
  // Subtracting the power of 2 leaves the size of the odd part.
  u25 = extLong(n1.ceilLog2()) - v2p;
  l25 = extLong(d1.ceilLog2()) - v2m;
}

// Zero has no top bit and gets minus infinity in the integer kinds. A rational is first
// approximated at the default precisions, so its position comes from that approximation.
template <class T>
extLong mostSignificantBitOf(const typename Realbase_for<T>::Value& v) {
  if constexpr (is<T, long>) {
    return v == 0 ? extLong::negativeInfinity() : extLong(floorLog2(v));
  } else if constexpr (is<T, double>) {
    return BigFloat(v).mostSignificantBit();
  } else if constexpr (is<T, BigInt>) {
    // The top bit's position is one less than the length: 8 has four bits and gives 3.
    return v.isZero() ? extLong::negativeInfinity() : extLong(v.bitLength() - 1);
  } else if constexpr (is<T, BigRat>) {
    return BigFloat(v, defaultRelativePrecision, defaultAbsolutePrecision).mostSignificantBit();
  } else {
    return v.mostSignificantBit();
  }
}

}  // namespace

// The top bit is worked out once, from the constructor's argument, and handed to the base class.
template <class T>
Realbase_for<T>::Realbase_for(const Value& v) : RealRep(mostSignificantBitOf<T>(v)), value_(v) {}

template <class T>
int Realbase_for<T>::kind() const {
  // These numbers must match the Kind constants further down, which choose the arithmetic and
  // permit the cast in longValue.
  if constexpr (is<T, long>) return 0;
  else if constexpr (is<T, double>) return 1;
  else if constexpr (is<T, BigInt>) return 2;
  else if constexpr (is<T, BigRat>) return 3;
  else return 4;
}

template <class T>
long Realbase_for<T>::toLong() const {
  // The kinds treat values out of range differently: 4294967301 gives 2147483647 as a double but 5
  // as a BigInt.
  if constexpr (is<T, long>) return value_;
  else if constexpr (is<T, double>) return truncateToLong(value_);
  else if constexpr (is<T, BigInt>) return lowWordWithSign(value_);
  else if constexpr (is<T, BigRat>) return truncateToLong(value_.toDouble());
  else return value_.floorToLong();
}

template <class T>
double Realbase_for<T>::toDouble() const {
  if constexpr (is<T, long> || is<T, double>) return value_;
  else return value_.toDouble();
}

template <class T>
BigInt Realbase_for<T>::toBigInt() const {
  // The fraction is cut off before the conversion, so a double goes toward zero: -2.7 gives -2.
  if constexpr (is<T, long>) return BigInt(static_cast<long>(value_));
  else if constexpr (is<T, double>) return BigFloat(std::trunc(value_)).toBigInt();
  else if constexpr (is<T, BigInt>) return value_;
  else return value_.toBigInt();
}

template <class T>
BigRat Realbase_for<T>::toBigRat() const {
  // A double turns into the exact fraction it stores, so 0.1 has the denominator 2^55 and is not
  // 1/10.
  if constexpr (is<T, long>) return BigRat(BigInt(static_cast<long>(value_)));
  else if constexpr (is<T, double>) return BigFloat(value_).toBigRat();
  else if constexpr (is<T, BigInt>) return BigRat(value_);
  else if constexpr (is<T, BigRat>) return value_;
  else return value_.toBigRat();
}

template <class T>
BigFloat Realbase_for<T>::toBigFloat() const {
  // A rational is rounded here to the default precisions; callers with their own precision use
  // approx.
  if constexpr (is<T, long>) return BigFloat(static_cast<long>(value_));
  else if constexpr (is<T, double>) return BigFloat(value_);
  else if constexpr (is<T, BigInt>) return BigFloat(value_);
  else if constexpr (is<T, BigRat>) return BigFloat(value_, defaultRelativePrecision, defaultAbsolutePrecision);
  else return value_;
}

template <class T>
BigFloat Realbase_for<T>::approx(const extLong& r, const extLong& a) const {
  if constexpr (is<T, long>) {
    return BigFloat::approximate(BigInt(static_cast<long>(value_)), r, a);
  } else if constexpr (is<T, double> || is<T, BigRat>) {
    // Going through the exact fraction means the value is rounded only in the division, to the
    // precision asked for.
    const BigRat q = toBigRat();
    return BigFloat::divide(q.numerator(), q.denominator(), r, a);
  } else if constexpr (is<T, BigInt>) {
    return BigFloat::approximate(value_, r, a);
  } else {
    return value_.approximate(r, a);
  }
}

template <class T>
RealValue Realbase_for<T>::negate() const {
  if constexpr (is<T, long>) {
    // The 32-bit minimum has no opposite in its own range, so 2147483648 moves to the BigInt kind.
    if (value_ == int32Min) return RealValue(BigInt(-int32Min));
    return RealValue(static_cast<int>(-value_));
  } else {
    return RealValue(-value_);
  }
}

template <class T>
bool Realbase_for<T>::isExact() const {
  // The mixed arithmetic below relies on this: an inexact value can only be a BigFloat.
  if constexpr (is<T, BigFloat>) return value_.isExact();
  else return true;
}

template <class T>
int Realbase_for<T>::sign() const {
  if constexpr (is<T, long> || is<T, double>) return (value_ > 0) - (value_ < 0);
  else return value_.sign();
}

template <class T>
bool Realbase_for<T>::isZero() const {
  // An inexact BigFloat counts as zero once its interval contains 0, so true does not prove that
  // the value is 0.
  if constexpr (is<T, long> || is<T, double>) return value_ == 0;
  else if constexpr (is<T, BigFloat>) return value_.containsZero();
  else return value_.sign() == 0;
}

template <class T>
BigFloat Realbase_for<T>::sqrt(const extLong& a, const BigFloat& start) const {
  return toBigFloat().sqrt(a, start);
}

template <class T>
BigFloat Realbase_for<T>::sqrt(const extLong& a) const {
  return toBigFloat().sqrt(a);
}

template <class T>
void Realbase_for<T>::factorBounds(extLong& u25, extLong& l25, extLong& v2p, extLong& v2m, extLong& v5p,
                                   extLong& v5m) const {
  // All six are cleared first because a zero returns early and most kinds fill in only some of
  // them.
  u25 = l25 = v2p = v2m = v5p = v5m = 0;
  if constexpr (is<T, long>) {
    if (value_ == 0) return;
    const auto bits = static_cast<std::uint32_t>(value_);  // the 32 bits read as unsigned
    // The test for zero above keeps the count below 32, as a shift by 32 would be undefined. For
    // 12 the count is 2 and the rest is 3, so v2p = 2 and u25 = 2. Factors of 5 are not looked for
    // in this kind.
    const int i = std::countr_zero(bits);
    u25 = ceilLog2(bits >> i);
    v2p = i;
  } else if constexpr (is<T, BigInt>) {
    if (value_.isZero()) return;
    BigInt odd;
    // Despite its name, odd is what remains without the fives and may be even. For 200 it is 8
    // with v5p = 2, then v2p = 3 and u25 = 0.
    v5p = value_.removeFactor(5, odd);
    const long g = odd.lowestSetBit();
    v2p = g;
    u25 = odd.ceilLog2() - g;
  } else if constexpr (is<T, BigRat>) {
    rationalFactorBounds(value_, u25, l25, v2p, v2m, v5p, v5m);
  } else {
    // The double and BigFloat kinds: the exact rational's two sizes.
    const BigRat q = toBigRat();
    // For 0.75 the fraction is 3/4, so both sizes are 2.
    u25 = q.numerator().ceilLog2();
    v2m = q.denominator().ceilLog2();
  }
}

template <class T>
extLong Realbase_for<T>::floorLog2Error() const {
  // An exact value has error 0, whose logarithm is minus infinity.
  if constexpr (is<T, BigFloat>) return value_.floorLog2Error();
  else return extLong::negativeInfinity();
}

template <class T>
extLong Realbase_for<T>::ceilLog2Error() const {
  if constexpr (is<T, BigFloat>) return value_.ceilLog2Error();
  else return extLong::negativeInfinity();
}

template <class T>
long Realbase_for<T>::bitLengthPlusOne() const {
  if constexpr (is<T, long>) {
    // Widened before abs, because the magnitude of the 32-bit minimum does not fit in 32 bits. A
    // value of 7 gives 3, and 8 gives 4.
    return ceilLog2Magnitude(std::abs(std::int64_t{value_}) + 1);
  } else if constexpr (is<T, BigInt>) {
    return (abs(value_) + BigInt(1)).ceilLog2();
  } else {
    // Adding 1 to n/d gives (n + d)/d, whose numerator is at most twice the larger of the two: one
    // more bit suffices.
    return 1 + bitLengthAtLeastOne();
  }
}

template <class T>
long Realbase_for<T>::bitLengthAtLeastOne() const {
  if constexpr (is<T, long>) {
    // The floor of 1 keeps zero away from the logarithm and gives it length 0.
    return ceilLog2Magnitude(std::max<std::int64_t>(std::abs(std::int64_t{value_}), 1));
  } else if constexpr (is<T, BigInt>) {
    return value_.isZero() ? 0 : value_.ceilLog2();
  } else {
    const BigRat q = toBigRat();
    // A fraction is as long as its longer part: 3/40 has sizes 2 and 6 and gives 6.
    return std::max(q.numerator().ceilLog2(), q.denominator().ceilLog2());
  }
}

template <class T>
std::string Realbase_for<T>::toString(unsigned long width, bool scientific) const {
  // Width and notation matter only to the BigFloat kind. A double is written with the stream's
  // default six significant digits, so 0.1234567 reads 0.123457.
  if constexpr (is<T, long> || is<T, double>) {
    std::ostringstream s;
    s << value_;
    return s.str();
  } else if constexpr (is<T, BigFloat>) {
    return value_.toString(width, scientific);
  } else {
    return value_.toString(10);
  }
}

template <class T>
void Realbase_for<T>::print(std::ostream& os) const {
  os << value_;
}

// The member templates are defined in this file, so each kind has to be instantiated here.
template class Realbase_for<long>;
template class Realbase_for<double>;
template class Realbase_for<BigInt>;
template class Realbase_for<BigRat>;
template class Realbase_for<BigFloat>;

RealValue::RealValue(int v) : rep_(new Realbase_for<long>(v)) {}
RealValue::RealValue(long v) {
  // Where long has 64 bits, a wider value becomes a BigInt. The long kind therefore stays within
  // 32 bits, which the 64-bit arithmetic below depends on.
  if (v >= int32Min && v <= int32Max)
    rep_ = new Realbase_for<long>(static_cast<std::int32_t>(v));
  else
    rep_ = new Realbase_for<BigInt>(BigInt(v));
}
RealValue::RealValue(double v) : rep_(new Realbase_for<double>(v)) {}
RealValue::RealValue(const BigInt& v) : rep_(new Realbase_for<BigInt>(v)) {}
RealValue::RealValue(const BigRat& v) : rep_(new Realbase_for<BigRat>(v)) {}
RealValue::RealValue(const BigFloat& v) : rep_(new Realbase_for<BigFloat>(v)) {}

const RealValue& RealValue::zero() {
  // Built on first use, so it is also ready for static objects initialised elsewhere.
  static const RealValue shared(0);
  return shared;
}

extLong RealValue::lowerMostSignificantBit() const {
  // An exact value has one top bit. The ends of an inexact interval may differ in theirs, hence
  // the separate lower and upper answers.
  if (rep_->isExact()) return rep_->mostSignificantBit;
  return rep_->toBigFloat().lowerMostSignificantBit();
}

extLong RealValue::upperMostSignificantBit() const {
  if (rep_->isExact()) return rep_->mostSignificantBit;
  return rep_->toBigFloat().upperMostSignificantBit();
}

namespace {

enum Kind { longKind = 0, doubleKind = 1, bigIntKind = 2, bigRatKind = 3, bigFloatKind = 4 };

bool either(const RealValue& x, const RealValue& y, Kind k) { return x.kind() == k || y.kind() == k; }

// The cast is unchecked: callers must first have ruled out every other kind.
std::int64_t longValue(const RealValue& x) {
  return static_cast<const Realbase_for<long>&>(x.rep()).value();
}

// The BigFloat of an exact rational on the grid of an inexact partner's error.
BigFloat onErrorGrid(const RealValue& exact, const BigFloat& inexact) {
  // Digits finer than the partner's error would be lost anyway. With an error near 2^-20, the
  // rational is taken to 20 binary places.
  return BigFloat(exact.rep().toBigRat(), extLong::positiveInfinity(), -inexact.floorLog2Error());
}

// Sums, differences and products share the promotion; op is applied to
// BigRat, BigFloat and BigInt alike, and longs go through int64.
template <class Op, class FitsLong>
RealValue promote(const RealValue& x, const RealValue& y, Op op, FitsLong fitsLong) {
  // Rationals are tested first so that an exact double or BigFloat partner joins them without
  // rounding.
  if (either(x, y, bigRatKind)) {
    if (x.isExact() && y.isExact()) return RealValue(op(x.rep().toBigRat(), y.rep().toBigRat()));
    if (x.isExact()) {
      const BigFloat yF = y.rep().toBigFloat();
      return RealValue(op(onErrorGrid(x, yF), yF));
    }
    // Here x is inexact and thus a BigFloat, so y must be the rational.
    const BigFloat xF = x.rep().toBigFloat();
    return RealValue(op(xF, onErrorGrid(y, xF)));
  }
  // This has to come before the integer case, where toBigInt would cut off a fraction.
  if (either(x, y, bigFloatKind) || either(x, y, doubleKind))
    return RealValue(op(x.rep().toBigFloat(), y.rep().toBigFloat()));
  if (either(x, y, bigIntKind)) return RealValue(op(x.rep().toBigInt(), y.rep().toBigInt()));
  // Only two longs are left. Their 64-bit result cannot overflow, as even a product stays within
  // 2^62; fitsLong decides whether it also fits the long kind.
  const std::int64_t a = longValue(x), b = longValue(y);
  if (fitsLong(a, b)) return RealValue(static_cast<long>(op(a, b)));
  return RealValue(op(BigInt(static_cast<long>(a)), BigInt(static_cast<long>(b))));
}

bool inLongRange(std::int64_t v) { return v >= int32Min && v <= int32Max; }

}  // namespace

RealValue operator+(const RealValue& x, const RealValue& y) {
  return promote(x, y, [](const auto& a, const auto& b) { return a + b; },
                 [](std::int64_t a, std::int64_t b) { return inLongRange(a + b); });
}

RealValue operator-(const RealValue& x, const RealValue& y) {
  return promote(x, y, [](const auto& a, const auto& b) { return a - b; },
                 [](std::int64_t a, std::int64_t b) { return inLongRange(a - b); });
}

RealValue operator*(const RealValue& x, const RealValue& y) {
  return promote(x, y, [](const auto& a, const auto& b) { return a * b; },
                 [](std::int64_t a, std::int64_t b) {
                   // Factors below 2^(i+1) and 2^(j+1) have a product below 2^(i+j+2), so i + j <
                   // 30 keeps it under 2^31. The test is cautious: 65536 * 16384 is 2^30 and would
                   // fit, but 16 + 14 sends it to BigInt.
                   return floorLog2(static_cast<std::int32_t>(a)) + floorLog2(static_cast<std::int32_t>(b)) < 30;
                 });
}

// The precision R applies only where a BigFloat quotient is formed; exact rationals and integers
// are divided without rounding.
RealValue divide(const RealValue& x, const RealValue& y, const extLong& R) {
  if (either(x, y, bigRatKind)) {
    if (x.isExact() && y.isExact()) return RealValue(x.rep().toBigRat() / y.rep().toBigRat());
    // The exact operand to as many bits as the inexact one has correct, but
    // never so few that a non-zero divisor's interval would reach 0 (an
    // inexact dividend around 0 has no correct bit).
    auto matching = [](const RealValue& exact, const BigFloat& inexact) {
      // Counts the bits from the top one down to the error: a top bit at 3 and an error at -10
      // give 14.
      const extLong bits = inexact.mostSignificantBit() - inexact.floorLog2Error() + 1;
      return BigFloat(exact.rep().toBigRat(), max(bits, extLong(2)), extLong::positiveInfinity());
    };
    if (x.isExact()) {
      const BigFloat yF = y.rep().toBigFloat();
      return RealValue(BigFloat::divide(matching(x, yF), yF, R));
    }
    const BigFloat xF = x.rep().toBigFloat();
    return RealValue(BigFloat::divide(xF, matching(y, xF), R));
  }
  if (either(x, y, bigFloatKind) || either(x, y, doubleKind))
    return RealValue(BigFloat::divide(x.rep().toBigFloat(), y.rep().toBigFloat(), R));
  // Two integers always yield the rational kind, so 7 / 2 keeps its fraction and 6 / 3 does not
  // return to an integer kind.
  if (either(x, y, bigIntKind)) return RealValue(BigRat(x.rep().toBigInt(), y.rep().toBigInt()));
  return RealValue(BigRat(BigInt(static_cast<long>(longValue(x))), BigInt(static_cast<long>(longValue(y)))));
}

// The subtraction promotes as needed, so comparing two longs at opposite ends of the range cannot
// overflow.
int compare(const RealValue& x, const RealValue& y) { return (x - y).sign(); }

std::ostream& operator<<(std::ostream& os, const RealValue& x) {
  x.rep().print(os);
  return os;
}

extLong ceilTimesLog2Of5(const extLong& x) {
  // Rounding up keeps 2^result at or above 5^x: for x = 3 the product is about 6.97 and the result
  // 7, with 128 above 125.
  static const double log2Of5 = std::log(5.0) / std::log(2.0);
  // Clamped first: beyond the 32-bit range the extLong saturates anyway.
  const double v = std::clamp(std::ceil(x.value() * log2Of5), -4294967296.0, 4294967296.0);
  return extLong(static_cast<long long>(v));
}

}  // namespace KAVU
