#pragma once
// How the kernel's coordinate forms decide on a number type NT.
//
// Every sign and comparison goes through NT's own tests: for lazy numbers the
// filtered tests (interval first, exact value only when the interval cannot
// decide), for exact numbers exact tests, for built-in doubles plain
// comparisons (the drawing kernel and the benchmarks' reference formulas).
//
// Requirements on NT: copyable; +, -, *, / and unary -; constructible from
// int; a free sign(x) and compare(x, y) found in NT's namespace, and abs(x);
// unless NT is a built-in arithmetic type.

#include <VESK/basic.h>

#include <cmath>
#include <type_traits>

namespace VESK::kernel_detail {

template <class NT>
Sign nt_sign(const NT& x) {
  if constexpr (std::is_arithmetic_v<NT>)
    return sign_of(x);
  else
    return static_cast<Sign>(static_cast<int>(sign(x)));
}

template <class NT>
Comparison_result nt_compare(const NT& x, const NT& y) {
  if constexpr (std::is_arithmetic_v<NT>)
    return x < y ? SMALLER : (y < x ? LARGER : EQUAL);
  else
    return static_cast<Comparison_result>(static_cast<int>(compare(x, y)));
}

template <class NT>
NT nt_abs(const NT& x) {
  using std::abs;
  return abs(x);
}

// The exact zero test. For a lazy number the filtered sign decides it: an
// interval that excludes 0, or the point 0, answers for certain, and only an
// interval with 0 inside it and another point gets the exact value.
template <class NT>
bool nt_is_exactly_zero(const NT& x) {
  return nt_sign(x) == ZERO;
}

// A number whose double enclosure overflowed gets its exact value at once,
// which replaces the enclosure by a finite one. Nothing to do otherwise.
template <class NT>
void nt_make_finite(const NT& x) {
  if constexpr (requires { is_finite(x); })
    (void)is_finite(x);
}

}  // namespace VESK::kernel_detail
