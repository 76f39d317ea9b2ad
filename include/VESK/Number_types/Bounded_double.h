#pragma once
// A double v with a bound e on its distance from an exact real value x:
// |x - v| <= e; and Exact_double, a double that is the exact value itself.
// The first stage of the lazy numbers' whole-test filter (lazy_filtered in
// Lazy_exact_nt.h): a formula evaluated on these in the current rounding
// mode, with no switch of the mode and no branch on the operands, and
// decided only where the bound excludes every other answer.
//
// The bounds hold in every rounding mode. An operation on doubles with a
// finite result f is off by less than one unit in f's last place,
// ulp(f) <= 2^-52 |f|, where f is normal, and by less than 2^-1074 where it
// is subnormal (a subnormal sum is exact). Since 2 ulp(f) is a double no
// larger than u4 |f| (u4 = 2^-51), the computed u4 |f| is at least that
// much in every mode, so u4 |f| + tiny covers the error of f (and u4 |f|
// alone for a sum).
// A new bound adds the operands' bounds, propagated, to that term. Each of
// its nonnegative parts is rounded at most five times on its way (its own
// products, the additions, the slack), each time relatively by at most 2u
// (u = 2^-53), or absolutely by at most 2^-1074 where a product underflows;
// the factor slack = 1 + 32u > (1 - 2u)^-5 makes up for the former, and tiny
// (far above every subnormal error) for the latter. The first operation on
// two exact doubles needs neither: its bound is u4 |f| (+ tiny for a
// product), computed as above.
//
// An overflow gives infinity when rounding to nearest but the largest double
// when rounding towards 0, and a bound saturated at the largest double would
// be too small, even after a later product with a factor below 1 brought it
// back into range. So a result whose magnitude plus bound reaches the
// largest double gets an infinite bound. An infinite or NaN bound decides
// nothing and stays infinite or NaN through every later operation (infinity
// times a nonnegative factor is infinite or NaN, never finite).

#include <VESK/Number_types/Interval_nt.h>
#include <VESK/Number_types/Uncertain.h>
#include <VESK/basic.h>

#include <cmath>
#include <concepts>
#include <limits>

namespace VESK {

class Bounded_double {
 public:
  constexpr Bounded_double(double v, double e) : v_(v), e_(e) {}

  // An interval's exact value: its lower end, with the interval's width,
  // rounded up by the slack, as the bound; a point interval gives the exact
  // value with bound 0, an infinite or NaN width an infinite bound.
  static Bounded_double of(const Interval_nt<0>& i) {
    const Bounded_double b = of_unchecked(i);
    return Bounded_double(b.v_, usable(b) ? b.e_ : inf);
  }
  // The same without the test of the bound, which can saturate at the
  // largest double when rounding towards 0: the results are valid only
  // where usable() holds for all of them, one test for all operands.
  static Bounded_double of_unchecked(const Interval_nt<0>& i) {
    return Bounded_double(i.inf(), (i.sup() - i.inf()) * slack);
  }
  template <std::same_as<Bounded_double>... More>
  static bool usable(const Bounded_double& b, const More&... more) {
    // a sum of nonnegative terms reaches the largest double if one of them
    // does, and is NaN if one of them is
    return (b.e_ + ... + more.e_) < max;
  }

  constexpr double value() const { return v_; }
  constexpr double bound() const { return e_; }

  // The result v of a sum or a product of two exact doubles.
  static Bounded_double exact_sum(double v) { return result(v, u4 * std::fabs(v)); }
  static Bounded_double exact_product(double v) { return result(v, u4 * std::fabs(v) + tiny); }

  friend Bounded_double operator+(const Bounded_double& a, const Bounded_double& b) {
    const double v = a.v_ + b.v_;
    return result(v, sum_bound(a, b, v));
  }
  friend Bounded_double operator-(const Bounded_double& a, const Bounded_double& b) {
    const double v = a.v_ - b.v_;
    return result(v, sum_bound(a, b, v));
  }
  friend Bounded_double operator-(const Bounded_double& a) { return Bounded_double(-a.v_, a.e_); }
  // x y - v w = v (y - w) + (x - v) w + (x - v)(y - w), so
  // |x y - v w| <= |v| e_y + e_x (|w| + e_y).
  friend Bounded_double operator*(const Bounded_double& a, const Bounded_double& b) {
    const double v = a.v_ * b.v_;
    return result(v, ((std::fabs(a.v_) * b.e_ + a.e_ * (std::fabs(b.v_) + b.e_)) +
                      (u4 * std::fabs(v) + tiny)) *
                         slack);
  }

  // Certain when the bound excludes 0, or when value and bound are both 0
  // (every step was exact); a NaN or infinite bound decides nothing, as no
  // value's magnitude exceeds it. The sign is computed before the test,
  // without a branch on it: it is as likely one way as the other.
  friend Uncertain<Sign> sign(const Bounded_double& a) {
    const Sign s = static_cast<Sign>((a.v_ > 0) - (a.v_ < 0));
    if (std::fabs(a.v_) > a.e_ || (a.v_ == 0 && a.e_ == 0)) return s;
    return Uncertain<Sign>::indeterminate();
  }
  // sign(a - b), without the overflow test of the difference: an overflowed
  // difference keeps its sign and is no larger than the exact one, or it is
  // infinite and so is its bound; and no value's magnitude exceeds a bound
  // saturated at the largest double.
  friend Uncertain<Sign> compare(const Bounded_double& a, const Bounded_double& b) {
    const double v = a.v_ - b.v_;
    return sign(Bounded_double(v, sum_bound(a, b, v)));
  }

 private:
  static constexpr double u4 = 0x1p-51;  // 4u
  static constexpr double slack = 1 + 0x1p-48;  // 1 + 32u
  static constexpr double tiny = 0x1p-1060;
  static constexpr double max = std::numeric_limits<double>::max();
  static constexpr double inf = std::numeric_limits<double>::infinity();

  // The bound of v = a + b or a - b, its halves grouped so that they are
  // computed side by side.
  static double sum_bound(const Bounded_double& a, const Bounded_double& b, double v) {
    return ((a.e_ + b.e_) + u4 * std::fabs(v)) * slack;
  }

  // A result that may have overflowed, or whose bound may have, bounds
  // nothing; a NaN value or bound fails the test too.
  static Bounded_double result(double v, double e) {
    return Bounded_double(v, std::fabs(v) + e < max ? e : inf);
  }

  double v_;
  double e_;
};

// A finite double that is the exact value; operations with another one give
// a Bounded_double with only the rounding error of the result, operations
// with a Bounded_double treat it as one with bound 0.
class Exact_double {
 public:
  constexpr explicit Exact_double(double v) : v_(v) {}
  constexpr operator Bounded_double() const { return Bounded_double(v_, 0); }
  constexpr double value() const { return v_; }

  friend Bounded_double operator+(const Exact_double& a, const Exact_double& b) {
    return Bounded_double::exact_sum(a.v_ + b.v_);
  }
  friend Bounded_double operator-(const Exact_double& a, const Exact_double& b) {
    return Bounded_double::exact_sum(a.v_ - b.v_);
  }
  friend Exact_double operator-(const Exact_double& a) { return Exact_double(-a.v_); }
  friend Bounded_double operator*(const Exact_double& a, const Exact_double& b) {
    return Bounded_double::exact_product(a.v_ * b.v_);
  }

  friend Uncertain<Sign> sign(const Exact_double& a) {
    return static_cast<Sign>((a.v_ > 0) - (a.v_ < 0));
  }
  friend Uncertain<Sign> compare(const Exact_double& a, const Exact_double& b) {
    return static_cast<Sign>((a.v_ > b.v_) - (a.v_ < b.v_));
  }

 private:
  double v_;
};

}  // namespace VESK
