#pragma once
// The classification of a conic r x^2 + s y^2 + t x y + u x + v y + w = 0
// given by rational coefficients: its type (the sign of 4rs - t^2: -1
// hyperbola, 0 parabola, +1 ellipse), whether it is empty, trivial (every
// coefficient 0) or degenerate, and the orientation that the conic arcs
// store with it. Only the orientation is used by the arcs.

#include <VESK/Conic_traits_2/Conic_algebra.h>

#include <utility>

namespace VESK {

template <class Rational>
class Rational_conic {
 public:
  Rational_conic(const Rational& r, const Rational& s, const Rational& t,
                 const Rational& u, const Rational& v, const Rational& w)
      : r_(r), s_(s), t_(t), u_(u), v_(v), w_(w) {
    classify();
  }

  Rational r() const { return r_; }
  Rational s() const { return s_; }
  Rational t() const { return t_; }
  Rational u() const { return u_; }
  Rational v() const { return v_; }
  Rational w() const { return w_; }
  Rational determinant() const { return Rational(4) * r_ * s_ - t_ * t_; }

  int type() const { return type_; }
  int orientation() const { return orientation_; }
  bool is_empty() const { return empty_; }
  bool is_trivial() const { return trivial_; }
  bool is_degenerate() const { return degenerate_; }

 private:
  static int sgn(const Rational& q) { return conic_detail::number_sign(q); }

  // A parabola-type conic (4rs = t^2) whose x^2 coefficient a is not 0, with
  // b, c the x and y linear coefficients: its orientation when
  // non-degenerate, else by the discriminant of the line pair it is.
  void classify_parabolic(const Rational& a, const Rational& b,
                          const Rational& c) {
    if (t_ * b != Rational(2) * a * c) {
      orientation_ = -sgn(a);
      return;
    }
    degenerate_ = true;
    const int d = sgn(b * b - Rational(4) * a * w_);
    if (d < 0) {
      // Two parallel lines with no real point.
      empty_ = true;
      orientation_ = sgn(w_);
    } else {
      orientation_ = d == 0 ? sgn(a) : 0;
    }
  }

  void classify() {
    const Rational det = determinant();
    type_ = sgn(det);
    const Rational z =
        det * w_ - u_ * u_ * s_ - v_ * v_ * r_ + u_ * v_ * t_;
    const int sz = sgn(z);
    if (type_ < 0) {
      // Hyperbola.
      degenerate_ = sz == 0;
      orientation_ = sz;
    } else if (type_ > 0) {
      // Ellipse, possibly empty or a single point.
      const bool r_positive = sgn(r_) > 0;
      empty_ = r_positive ? sz > 0 : sz < 0;
      degenerate_ = empty_ || sz == 0;
      orientation_ = (empty_ == r_positive) ? 1 : -1;
    } else if (sgn(r_) != 0) {
      classify_parabolic(r_, u_, v_);
    } else if (sgn(s_) != 0) {
      // The same with x and y exchanged.
      std::swap(r_, s_);
      std::swap(u_, v_);
      classify_parabolic(r_, u_, v_);
      std::swap(r_, s_);
      std::swap(u_, v_);
    } else {
      // r = s = 0, so t = 0: a line, or nothing at all.
      const bool no_linear = sgn(u_) == 0 && sgn(v_) == 0;
      empty_ = no_linear && sgn(w_) != 0;
      trivial_ = no_linear && sgn(w_) == 0;
      degenerate_ = true;
      orientation_ = empty_ ? sgn(w_) : (trivial_ ? 1 : 0);
    }
  }

  Rational r_, s_, t_, u_, v_, w_;
  int type_ = 0;
  int orientation_ = 0;
  bool empty_ = false, trivial_ = false, degenerate_ = false;
};

}  // namespace VESK
