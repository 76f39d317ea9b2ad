#pragma once
// A double v with a bound e on its distance from an exact real value x:
// |x - v| <= e. The first stage of the lazy numbers' whole-test filter
// (lazy_filtered in Lazy_exact_nt.h): a formula evaluated on these in the
// current rounding mode, with no switch of the mode and no branch on the
// signs of the operands, and decided only where the bound excludes every
// other answer.
//
// The bounds hold in every rounding mode. An operation on doubles a, b with
// a finite result f = fl(a op b) has |f - (a op b)| <= 2u |a op b| + 2^-1074
// for u = 2^-53 (one unit in the last place, and the absolute error of a
// subnormal product), hence <= 4u |f| + tiny. Each new bound is a sum of
// nonnegative terms, each rounded at most six times on its way (its own
// product, the additions, the slack), each time relatively by at most 2u;
// the factor slack = 1 + 32u makes up for that, and tiny (far above every
// subnormal error) for the absolute errors. An overflow gives infinity when
// rounding to nearest but the largest double when rounding towards 0, so a
// result of that magnitude gets an infinite bound; an infinite or NaN bound
// decides nothing.

#include <VESK/Number_types/Interval_nt.h>
#include <VESK/Number_types/Uncertain.h>
#include <VESK/basic.h>

#include <cmath>
#include <limits>

namespace VESK {

class Bounded_double {
 public:
  constexpr Bounded_double(double v, double e) : v_(v), e_(e) {}

  // An interval's exact value: its midpoint, with the distance to the
  // farther bound. A point interval is the exact value itself; an infinite
  // one gives an unusable bound.
  static Bounded_double of(const Interval_nt<0>& i) {
    if (i.inf() == i.sup()) return Bounded_double(i.inf(), 0);
    if (!is_finite(i)) return Bounded_double(0, std::numeric_limits<double>::infinity());
    const double v = 0.5 * i.inf() + 0.5 * i.sup();
    return Bounded_double(v, std::fmax(i.sup() - v, v - i.inf()) * slack + tiny);
  }

  constexpr double value() const { return v_; }
  constexpr double bound() const { return e_; }

  friend Bounded_double operator+(const Bounded_double& a, const Bounded_double& b) {
    const double v = a.v_ + b.v_;
    return result(v, (a.e_ + b.e_ + u4 * std::fabs(v) + tiny) * slack);
  }
  friend Bounded_double operator-(const Bounded_double& a, const Bounded_double& b) {
    const double v = a.v_ - b.v_;
    return result(v, (a.e_ + b.e_ + u4 * std::fabs(v) + tiny) * slack);
  }
  friend Bounded_double operator-(const Bounded_double& a) { return Bounded_double(-a.v_, a.e_); }
  // x y - v w = v (y - w) + w (x - v) + (x - v)(y - w).
  friend Bounded_double operator*(const Bounded_double& a, const Bounded_double& b) {
    const double v = a.v_ * b.v_;
    return result(v, (std::fabs(a.v_) * b.e_ + std::fabs(b.v_) * a.e_ + a.e_ * b.e_ +
                      u4 * std::fabs(v) + tiny) *
                         slack);
  }

  // Certain when the bound excludes 0, or when value and bound are both 0
  // (every step was exact); a NaN or infinite bound decides nothing.
  friend Uncertain<Sign> sign(const Bounded_double& a) {
    if (std::fabs(a.v_) > a.e_ && a.e_ <= std::numeric_limits<double>::max())
      return static_cast<Sign>((a.v_ > 0) - (a.v_ < 0));
    if (a.v_ == 0 && a.e_ == 0) return ZERO;
    return Uncertain<Sign>::indeterminate();
  }
  friend Uncertain<Sign> compare(const Bounded_double& a, const Bounded_double& b) {
    return sign(a - b);
  }

 private:
  static constexpr double u4 = 0x1p-51;  // 4u
  static constexpr double slack = 1 + 0x1p-48;  // 1 + 32u
  static constexpr double tiny = 0x1p-1060;

  // A result that may have overflowed bounds nothing.
  static Bounded_double result(double v, double e) {
    return Bounded_double(v, std::fabs(v) < std::numeric_limits<double>::max()
                                 ? e
                                 : std::numeric_limits<double>::infinity());
  }

  double v_;
  double e_;
};

}  // namespace VESK
