#pragma once
// A closed interval [inf, sup] of doubles that contains an exact value: the
// approximation half of a lazy exact number.
//
// Invariant: inf <= sup, no bound is NaN, and the exact value lies in
// [inf, sup]; a point interval (inf == sup) is the exact value itself.
// Bounds may overflow to infinity; is_finite reports it. Every exact value is
// finite, so 0 times an infinite bound counts as 0; a bound that still cannot
// be computed makes the result the whole line, which decides nothing.
//
// Arithmetic (+, -, *, /) requires the rounding mode to be upward (hold a
// Protect_FPU_rounding); every lower bound is then computed as the negation
// of an upward-rounded value of the negated quantity, which equals rounding
// downward. Negation, abs and the tests are exact and work in any mode.
// The tests give Uncertain results: certain when the intervals decide,
// the full range otherwise, never a guess.

#include <VESK/Number_types/FPU.h>
#include <VESK/Number_types/Uncertain.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace VESK {

template <int Tag>
class Interval_nt {
 public:
  constexpr Interval_nt() : inf_(0), sup_(0) {}
  constexpr Interval_nt(int i) : inf_(i), sup_(i) {}
  constexpr Interval_nt(double d) : inf_(d), sup_(d) {}
  constexpr Interval_nt(double inf, double sup) : inf_(inf), sup_(sup) {
    assert(!(inf > sup) && "Interval_nt: lower bound above upper bound");
  }

  constexpr double inf() const { return inf_; }
  constexpr double sup() const { return sup_; }
  constexpr bool is_point() const { return inf_ == sup_; }

  // Makes both bounds unknown to the optimiser at this point; see FPU.h.
  void barrier() {
    FPU_barrier(inf_);
    FPU_barrier(sup_);
  }

 private:
  double inf_;
  double sup_;
};

namespace interval_detail {
inline void check_upward() {
  assert(FPU_rounding() == FE_UPWARD && "interval arithmetic needs upward rounding");
}
// 0 times an infinite bound would be NaN; the exact product is 0.
inline double up_mul(double x, double y) {
  if (x == 0 || y == 0) return 0;
  double r = x * y;
  FPU_barrier(r);
  return r;
}
// Lower bound of x * y: -(x * (-y)) rounded upward.
inline double down_mul(double x, double y) {
  if (x == 0 || y == 0) return 0;
  double r = x * (-y);
  FPU_barrier(r);
  return -r;
}
inline double up_div(double x, double y) {
  double r = x / y;
  FPU_barrier(r);
  return r;
}
inline double down_div(double x, double y) {
  double r = (-x) / y;
  FPU_barrier(r);
  return -r;
}
// The result of an operation; a NaN bound (infinity minus infinity) would
// break the invariant, and the whole line keeps it.
template <int N>
Interval_nt<N> checked(double inf, double sup) {
  if (std::isnan(inf) || std::isnan(sup)) {
    constexpr double huge = std::numeric_limits<double>::infinity();
    return Interval_nt<N>(-huge, huge);
  }
  return Interval_nt<N>(inf, sup);
}
}  // namespace interval_detail

template <int N>
Interval_nt<N> operator-(const Interval_nt<N>& a) {
  return Interval_nt<N>(-a.sup(), -a.inf());
}

template <int N>
Interval_nt<N> operator+(Interval_nt<N> a, Interval_nt<N> b) {
  using namespace interval_detail;
  check_upward();
  a.barrier();
  b.barrier();
  double s = a.sup() + b.sup();
  double i = (-a.inf()) - b.inf();
  FPU_barrier(s);
  FPU_barrier(i);
  return checked<N>(-i, s);
}

template <int N>
Interval_nt<N> operator-(Interval_nt<N> a, Interval_nt<N> b) {
  using namespace interval_detail;
  check_upward();
  a.barrier();
  b.barrier();
  double s = a.sup() - b.inf();
  double i = b.sup() - a.inf();
  FPU_barrier(s);
  FPU_barrier(i);
  return checked<N>(-i, s);
}

// Cases by the signs of the bounds; each case needs only two products,
// except the one where both intervals straddle 0.
template <int N>
Interval_nt<N> operator*(Interval_nt<N> a, Interval_nt<N> b) {
  using namespace interval_detail;
  check_upward();
  a.barrier();
  b.barrier();
  const double ai = a.inf(), as = a.sup(), bi = b.inf(), bs = b.sup();
  if (ai >= 0) {
    // a >= 0
    if (bi >= 0) return checked<N>(down_mul(ai, bi), up_mul(as, bs));
    if (bs < 0) return checked<N>(down_mul(as, bi), up_mul(ai, bs));
    return checked<N>(down_mul(as, bi), up_mul(as, bs));  // b straddles 0
  }
  if (as <= 0) {
    // a <= 0
    if (bi >= 0) return checked<N>(down_mul(ai, bs), up_mul(as, bi));
    if (bs < 0) return checked<N>(down_mul(as, bs), up_mul(ai, bi));
    return checked<N>(down_mul(ai, bs), up_mul(ai, bi));  // b straddles 0
  }
  // a straddles 0
  if (bi >= 0) return checked<N>(down_mul(ai, bs), up_mul(as, bs));
  if (bs <= 0) return checked<N>(down_mul(as, bi), up_mul(ai, bi));
  // both straddle 0
  const double lo = std::max(up_mul(-bi, as), up_mul(-bs, ai));
  const double hi = std::max(up_mul(bs, as), up_mul(bi, ai));
  return checked<N>(-lo, hi);
}

// Cases by the sign of the divisor b, then of the dividend a. A divisor that
// contains 0 gives the whole line.
template <int N>
Interval_nt<N> operator/(Interval_nt<N> a, Interval_nt<N> b) {
  using namespace interval_detail;
  check_upward();
  a.barrier();
  b.barrier();
  const double ai = a.inf(), as = a.sup(), bi = b.inf(), bs = b.sup();
  if (bi > 0) {
    // b > 0
    if (ai >= 0) return checked<N>(down_div(ai, bs), up_div(as, bi));
    if (as < 0) return checked<N>(down_div(ai, bi), up_div(as, bs));
    return checked<N>(down_div(ai, bi), up_div(as, bi));  // a straddles 0
  }
  if (bs < 0) {
    // b < 0
    if (ai >= 0) return checked<N>(down_div(as, bs), up_div(ai, bi));
    if (as < 0) return checked<N>(down_div(as, bi), up_div(ai, bs));
    return checked<N>(down_div(as, bs), up_div(ai, bs));  // a straddles 0
  }
  // the divisor contains 0
  constexpr double huge = std::numeric_limits<double>::infinity();
  return Interval_nt<N>(-huge, huge);
}

template <int N>
Interval_nt<N> abs(const Interval_nt<N>& a) {
  if (a.inf() >= 0) return a;
  if (a.sup() <= 0) return Interval_nt<N>(-a.sup(), -a.inf());
  return Interval_nt<N>(0.0, std::max(-a.inf(), a.sup()));
}

template <int N>
Uncertain<Sign> sign(const Interval_nt<N>& a) {
  if (a.inf() > 0) return POSITIVE;
  if (a.sup() < 0) return NEGATIVE;
  if (a.inf() == a.sup()) return ZERO;
  return Uncertain<Sign>::indeterminate();
}

template <int N>
Uncertain<Comparison_result> compare(const Interval_nt<N>& a, const Interval_nt<N>& b) {
  if (b.sup() < a.inf()) return LARGER;
  if (a.sup() < b.inf()) return SMALLER;
  if (a.sup() == b.inf() && b.sup() == a.inf()) return EQUAL;
  return Uncertain<Comparison_result>::indeterminate();
}

template <int N>
Uncertain<bool> operator==(const Interval_nt<N>& a, const Interval_nt<N>& b) {
  if (a.sup() < b.inf() || a.inf() > b.sup()) return false;
  if (a.sup() == b.inf() && a.inf() == b.sup()) return true;
  return Uncertain<bool>::indeterminate();
}

template <int N>
Uncertain<bool> operator==(int i, const Interval_nt<N>& a) {
  const double d = i;
  if (d < a.inf() || d > a.sup()) return false;
  if (d == a.inf() && d == a.sup()) return true;
  return Uncertain<bool>::indeterminate();
}

template <int N>
Uncertain<bool> operator<(const Interval_nt<N>& a, const Interval_nt<N>& b) {
  if (b.inf() > a.sup()) return true;
  if (b.sup() <= a.inf()) return false;
  return Uncertain<bool>::indeterminate();
}

template <int N>
bool is_finite(const Interval_nt<N>& a) {
  return std::isfinite(a.inf()) && std::isfinite(a.sup());
}

// -1, 0 or +1 as the width sup - inf is below, equal to or above
// x * max(|inf|, |sup|); 0 also when both are infinite.
template <int N>
int compare_relative_width(const Interval_nt<N>& a, double x) {
  const double m = std::max(std::fabs(a.inf()), std::fabs(a.sup()));
  const double w = a.sup() - a.inf();
  const double limit = x * m;
  if (w < limit) return -1;
  if (w > limit) return 1;
  return 0;
}

}  // namespace VESK
