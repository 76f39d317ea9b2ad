#pragma once
// The integer in which the exact-real library counts bits: a 32-bit value
// with a flag adding plus infinity, minus infinity and NaN. Arithmetic
// saturates to the infinities instead of overflowing, so a precision may be
// unbounded and a bound unknown.
//
// Finite values lie in -2147483646 .. 2147483646. Comparison and sign read
// the value field only: plus infinity (2147483647) is above every finite
// value, minus infinity (-2147483647) below, NaN (-2147483648) below that.
// Some combinations read oddly but are what the bound formulas expect:
// +infinity * 0 and 0 / +infinity are minus infinity, 5 / +infinity is plus
// infinity, and NaN has sign -1 (with a warning in the diagnostics file).

#include <cstdint>
#include <iosfwd>

namespace KAVU {

class extLong {
 public:
  static constexpr std::int32_t maxValue = 2147483647;  // the value of plus infinity

  constexpr extLong() = default;
  constexpr extLong(int v) : extLong(static_cast<long long>(v)) {}
  // Beyond the 32-bit range a long saturates to the infinity of its sign.
  constexpr extLong(long v) : extLong(static_cast<long long>(v)) {}
  constexpr extLong(long long v)
      : value_(v >= maxValue ? maxValue : v < -maxValue - 1 ? -maxValue : static_cast<std::int32_t>(v)),
        flag_(v >= maxValue ? 1 : v <= -maxValue ? -1 : 0) {}

  static constexpr const extLong& positiveInfinity();
  static constexpr const extLong& negativeInfinity();
  static constexpr const extLong& notANumber();

  constexpr std::int32_t value() const { return value_; }
  constexpr bool isFinite() const { return flag_ == 0; }
  constexpr bool isPositiveInfinity() const { return flag_ == 1; }
  constexpr bool isNegativeInfinity() const { return flag_ == -1; }
  constexpr bool isNaN() const { return flag_ == 2; }
  constexpr bool isInfinite() const { return flag_ == 1 || flag_ == -1; }

  constexpr extLong& operator+=(const extLong& y);
  constexpr extLong& operator-=(const extLong& y);
  constexpr extLong& operator*=(const extLong& y);
  constexpr extLong& operator/=(const extLong& y);
  constexpr extLong operator-() const;

  // -1, 0 or 1 from the value field; warns for NaN.
  int sign() const;
  // -1, 0 or 1 from the value fields; warns when either is NaN.
  int compare(const extLong& y) const;

 private:
  constexpr extLong(std::int32_t value, int flag) : value_(value), flag_(flag) {}
  static constexpr extLong saturatedSum(std::int32_t a, std::int32_t b);
  constexpr int valueSign() const { return (value_ > 0) - (value_ < 0); }

  std::int32_t value_ = 0;
  int flag_ = 0;  // 0 finite, 1 plus infinity, -1 minus infinity, 2 NaN

  static const extLong plusInfinity_, minusInfinity_, nan_;
};

inline constexpr extLong extLong::plusInfinity_{2147483647, 1};
inline constexpr extLong extLong::minusInfinity_{-2147483647, -1};
inline constexpr extLong extLong::nan_{static_cast<std::int32_t>(-2147483647 - 1), 2};

constexpr const extLong& extLong::positiveInfinity() { return plusInfinity_; }
constexpr const extLong& extLong::negativeInfinity() { return minusInfinity_; }
constexpr const extLong& extLong::notANumber() { return nan_; }

constexpr extLong extLong::saturatedSum(std::int32_t a, std::int32_t b) {
  if (a > 0 && b > 0 && a >= maxValue - b) return plusInfinity_;
  if (a < 0 && b < 0 && a <= -maxValue - b) return minusInfinity_;
  return extLong(a + b, 0);
}

constexpr extLong& extLong::operator+=(const extLong& y) {
  if (isNaN() || y.isNaN() || flag_ * y.flag_ < 0) return *this = nan_;
  if (flag_ == 1 || y.flag_ == 1) return *this = plusInfinity_;
  if (flag_ == -1 || y.flag_ == -1) return *this = minusInfinity_;
  return *this = saturatedSum(value_, y.value_);
}

constexpr extLong& extLong::operator-=(const extLong& y) {
  if (isNaN() || y.isNaN() || flag_ * y.flag_ > 0) return *this = nan_;
  if (flag_ == 1 || y.flag_ == -1) return *this = plusInfinity_;
  if (flag_ == -1 || y.flag_ == 1) return *this = minusInfinity_;
  return *this = saturatedSum(value_, -y.value_);
}

constexpr extLong& extLong::operator*=(const extLong& y) {
  if (isNaN() || y.isNaN()) return *this = nan_;
  if (isInfinite() || y.isInfinite())
    return *this = valueSign() * y.valueSign() > 0 ? plusInfinity_ : minusInfinity_;
  const std::int64_t p = std::int64_t{value_} * y.value_;
  if (p >= maxValue) return *this = plusInfinity_;
  if (p <= -maxValue) return *this = minusInfinity_;
  return *this = extLong(static_cast<std::int32_t>(p), 0);
}

constexpr extLong& extLong::operator/=(const extLong& y) {
  if (isNaN() || y.isNaN() || (isInfinite() && y.isInfinite()) || y.value_ == 0)
    return *this = nan_;
  if (isFinite() && y.isFinite()) return *this = extLong(value_ / y.value_, 0);
  return *this = valueSign() * y.valueSign() > 0 ? plusInfinity_ : minusInfinity_;
}

constexpr extLong extLong::operator-() const {
  switch (flag_) {
    case 0: return extLong(-value_, 0);
    case 1: return minusInfinity_;
    case -1: return plusInfinity_;
    default: return nan_;
  }
}

constexpr extLong operator+(extLong x, const extLong& y) { return x += y; }
constexpr extLong operator-(extLong x, const extLong& y) { return x -= y; }
constexpr extLong operator*(extLong x, const extLong& y) { return x *= y; }
constexpr extLong operator/(extLong x, const extLong& y) { return x /= y; }

inline bool operator==(const extLong& x, const extLong& y) { return x.compare(y) == 0; }
inline bool operator!=(const extLong& x, const extLong& y) { return x.compare(y) != 0; }
inline bool operator<(const extLong& x, const extLong& y) { return x.compare(y) < 0; }
inline bool operator<=(const extLong& x, const extLong& y) { return x.compare(y) <= 0; }
inline bool operator>(const extLong& x, const extLong& y) { return x.compare(y) > 0; }
inline bool operator>=(const extLong& x, const extLong& y) { return x.compare(y) >= 0; }

// The first when it compares greater than the second, else the second.
inline const extLong& max(const extLong& x, const extLong& y) { return x.compare(y) > 0 ? x : y; }

// " infty ", " tiny ", " NaN " for the special values.
std::ostream& operator<<(std::ostream& os, const extLong& x);

// Base-2 logarithms of 32-bit integers; -1 stands for the logarithm of 0.
int floorLog2(std::int32_t v);   // floor(log2 |v|); 31 for -2^31
int floorLog2(std::uint32_t v);
int ceilLog2(std::int32_t v);    // ceil(log2 |v|); 31 for |v| > 2^30 - 1
int ceilLog2(std::uint32_t v);   // 32 for v >= 2^31

}  // namespace KAVU
