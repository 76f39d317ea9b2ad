#pragma once
// The result of a test that may not be decidable from approximations: the
// range [inf, sup] of results that are still possible. It is certain when
// inf == sup. Tests on intervals give either a certain value or the full
// range ([false, true], or [-1, +1] for signs and comparisons), never a
// partial one.
//
// Turning an uncertain value into a plain one is an error: certain_value()
// (and the implicit conversion, which calls it) counts the failure in
// uncertain_conversion_failures and throws Uncertain_conversion_exception.
// Filtered tests check is_certain() first and fall back to exact values.

#include <VESK/basic.h>

#include <stdexcept>
#include <type_traits>

namespace VESK {

// Number of failed conversions of uncertain values since start-up; kept for
// diagnosis only.
inline int uncertain_conversion_failures = 0;

class Uncertain_conversion_exception : public std::range_error {
 public:
  Uncertain_conversion_exception()
      : std::range_error("undecidable conversion of VESK::Uncertain<T>") {}
};

// T is bool, or Sign (which is also the type of three-way comparison
// results).
template <class T>
class Uncertain {
  static_assert(std::is_same_v<T, bool> || std::is_same_v<T, Sign>,
                "Uncertain holds a bool or a Sign");

 public:
  constexpr Uncertain(T t) : inf_(t), sup_(t) {}
  constexpr Uncertain(T inf, T sup) : inf_(inf), sup_(sup) {}

  static constexpr Uncertain indeterminate() {
    if constexpr (std::is_same_v<T, bool>)
      return Uncertain(false, true);
    else
      return Uncertain(NEGATIVE, POSITIVE);
  }

  constexpr T inf() const { return inf_; }
  constexpr T sup() const { return sup_; }
  constexpr bool is_certain() const { return inf_ == sup_; }

  T certain_value() const {
    if (is_certain()) return inf_;
    ++uncertain_conversion_failures;
    throw Uncertain_conversion_exception();
  }
  operator T() const { return certain_value(); }

 private:
  T inf_;
  T sup_;
};

template <class T>
constexpr bool is_certain(const Uncertain<T>& u) {
  return u.is_certain();
}
template <class T>
constexpr bool is_indeterminate(const Uncertain<T>& u) {
  return !u.is_certain();
}
// The sign of a product of two values whose signs lie in the given ranges:
// the range of the four products of their ends. Certain when both factors
// are, or when either is certainly zero.
constexpr Uncertain<Sign> operator*(const Uncertain<Sign>& a, const Uncertain<Sign>& b) {
  const Sign p[4] = {a.inf() * b.inf(), a.inf() * b.sup(), a.sup() * b.inf(), a.sup() * b.sup()};
  Sign lo = p[0], hi = p[0];
  for (const Sign s : p) {
    if (s < lo) lo = s;
    if (s > hi) hi = s;
  }
  return Uncertain<Sign>(lo, hi);
}

// True when the value is certainly true (false when it may be false).
constexpr bool certainly(const Uncertain<bool>& u) { return u.inf(); }
// True when the value may be true.
constexpr bool possibly(const Uncertain<bool>& u) { return u.sup(); }

}  // namespace VESK
