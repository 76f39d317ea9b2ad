#pragma once
// A conic arc: a conic r x^2 + s y^2 + t x y + u x + v y + w = 0 with integer
// coefficients, a direction of travel and the part of the conic it covers,
// either the whole conic (an ellipse) or the part from a source point to a
// target point.
//
// Orientation: +1 counter-clockwise, -1 clockwise, 0 a straight segment (of a
// line or of one line of a line pair). The stored integers are the rational
// input scaled by to_integer_coefficients and negated when the input conic's
// classified orientation differs from the arc's, so an ellipse's or a
// hyperbola's stored coefficients classify with the arc's own orientation.
//
// An arc that cannot be built is not an error: its info word lacks VALID_ARC
// and the caller tests is_valid(). It keeps its coefficients and orientation.
//
// The side line of an arc of a hyperbola runs through the centre between the
// two branches, and its side is the branch of the source; a segment of a line
// pair keeps the line through its ends with side 0. The arc owns the record;
// copies get their own record sharing the three numbers.
//
// Template parameters: Rat_kernel over the rational type, Alg_kernel over the
// algebraic type (its Point_2, compare_x, equal, orientation), and Nt_traits
// with the types Integer, Rational, Algebraic and convert, sqrt and
// solve_quadratic_equation (see Algebraic_number_traits_base).

#include <VESK/Conic_traits_2/Conic_algebra.h>
#include <VESK/Conic_traits_2/Conic_point_2.h>
#include <VESK/Conic_traits_2/Rational_conic.h>

#include <iterator>
#include <memory>
#include <vector>

namespace VESK {

// The midpoint of two points, divided by the algebraic 2.
template <class Alg_kernel>
typename Alg_kernel::Point_2 conic_midpoint(
    const typename Alg_kernel::Point_2& p, const typename Alg_kernel::Point_2& q) {
  using Algebraic = typename Alg_kernel::FT;
  const Algebraic two(2);
  return typename Alg_kernel::Point_2((p.cx() + q.cx()) / two,
                                      (p.cy() + q.cy()) / two);
}

template <class Rat_kernel_, class Alg_kernel_, class Nt_traits_>
class _Conic_arc_2 {
 public:
  using Rat_kernel = Rat_kernel_;
  using Alg_kernel = Alg_kernel_;
  using Nt_traits = Nt_traits_;
  using Integer = typename Nt_traits::Integer;
  using Rational = typename Nt_traits::Rational;
  using Algebraic = typename Nt_traits::Algebraic;
  using Alg_point_2 = typename Alg_kernel::Point_2;
  using Conic_point_2 = _Conic_point_2<Alg_kernel>;

  static constexpr int VALID_ARC = 0x1;
  static constexpr int FULL_CONIC = 0x2;

  struct Side_line {
    Algebraic a{0}, b{0}, c{0};
    Sign side = ZERO;
  };

  _Conic_arc_2() = default;

  // The whole conic, oriented as its classification says.
  _Conic_arc_2(const Rational& r, const Rational& s, const Rational& t,
               const Rational& u, const Rational& v, const Rational& w) {
    build_full_conic({r, s, t, u, v, w}, true);
  }

  // The whole circle of a rational centre and squared radius, clockwise
  // whatever the circle's own orientation.
  template <class Circle>
    requires requires(const Circle& c) {
      c.center();
      c.squared_radius();
    }
  explicit _Conic_arc_2(const Circle& circle) : orient_(-1) {
    const Rational x0 = circle.center().x(), y0 = circle.center().y();
    const Rational minus_two(-2);
    build_full_conic({Rational(1), Rational(1), Rational(0), minus_two * x0,
                      minus_two * y0,
                      x0 * x0 + y0 * y0 - circle.squared_radius()},
                     false);
  }

  // The arc of the conic from source to target in the given orientation.
  _Conic_arc_2(const Rational& r, const Rational& s, const Rational& t,
               const Rational& u, const Rational& v, const Rational& w,
               int orientation, const Alg_point_2& source,
               const Alg_point_2& target)
      : orient_(orientation), source_(source), target_(target) {
    build_arc({r, s, t, u, v, w});
  }

  _Conic_arc_2(const _Conic_arc_2& o)
      : r_(o.r_), s_(o.s_), t_(o.t_), u_(o.u_), v_(o.v_), w_(o.w_),
        orient_(o.orient_), info_(o.info_), source_(o.source_),
        target_(o.target_), side_line_(copy_side_line(o)) {}
  _Conic_arc_2& operator=(const _Conic_arc_2& o) {
    if (this == &o) return *this;
    side_line_.reset();
    r_ = o.r_, s_ = o.s_, t_ = o.t_, u_ = o.u_, v_ = o.v_, w_ = o.w_;
    orient_ = o.orient_;
    info_ = o.info_;
    source_ = o.source_;
    target_ = o.target_;
    side_line_ = copy_side_line(o);
    return *this;
  }
  virtual ~_Conic_arc_2() = default;

  const Integer& r() const { return r_; }
  const Integer& s() const { return s_; }
  const Integer& t() const { return t_; }
  const Integer& u() const { return u_; }
  const Integer& v() const { return v_; }
  const Integer& w() const { return w_; }
  int orientation() const { return orient_; }
  int info() const { return info_; }
  const Conic_point_2& source() const { return source_; }
  const Conic_point_2& target() const { return target_; }
  const Side_line* side_line() const { return side_line_.get(); }
  bool is_valid() const { return (info_ & VALID_ARC) != 0; }
  bool is_full_conic() const { return (info_ & FULL_CONIC) != 0; }

  // The points of the arc with p's x (with p's y), at most two, written to ps
  // in the order of ys_at_x (xs_at_y); returns their number.
  int points_at_x(const Alg_point_2& p, Alg_point_2* ps) const {
    Algebraic y1, y2;
    const int n = ys_at_x(p.cx(), y1, y2);
    return keep_on_arc(ps, n, [&](int i) {
      return Alg_point_2(p.cx(), i == 0 ? y1 : y2);
    });
  }
  int points_at_y(const Alg_point_2& p, Alg_point_2* ps) const {
    Algebraic x1, x2;
    const int n = xs_at_y(p.cy(), x1, x2);
    return keep_on_arc(ps, n, [&](int i) {
      return Alg_point_2(i == 0 ? x1 : x2, p.cy());
    });
  }

  // The points of the arc with a vertical tangent, in increasing x; an end
  // of the arc is not reported.
  int vertical_tangency_points(Alg_point_2* ps) const {
    if (orient_ == 0) return 0;
    Alg_point_2 all[2];
    const int n = conic_vertical_tangency_points(all);
    int m = 0;
    for (int i = 0; i < n; ++i)
      if (is_full_conic() || lies_strictly_inside_arc(all[i])) ps[m++] = all[i];
    return m;
  }

  bool lies_on_conic(const Alg_point_2& p) const {
    return conic_detail::number_sign(conic_value(p.cx(), p.cy())) == ZERO;
  }

  // The sign of the side line at (x, y); 0 without a side line.
  Sign side_of_side_line(const Algebraic& x, const Algebraic& y) const {
    if (!side_line_) return ZERO;
    const Side_line& l = *side_line_;
    return conic_detail::number_sign(l.a * x + l.b * y + l.c);
  }

  // For a point p of the conic: p lies on the arc and is not an end.
  bool lies_strictly_inside_arc(const Alg_point_2& p) const {
    if (is_full_conic()) return true;
    if (side_line_) {
      const Sign side = side_of_side_line(p.cx(), p.cy());
      // The other branch, or the other line of the pair.
      if (side != side_line_->side) return false;
    }
    const Alg_point_2& src = source_.point();
    const Alg_point_2& trg = target_.point();
    if (orient_ == 0) {
      Comparison_result b, c;
      if (Alg_kernel::compare_x(src, trg) != EQUAL) {
        b = Alg_kernel::compare_x(p, src);
        c = Alg_kernel::compare_x(p, trg);
      } else {
        // A vertical segment.
        b = Alg_kernel::compare_y(p, src);
        c = Alg_kernel::compare_y(p, trg);
      }
      if (b == EQUAL || c == EQUAL || b == c) return false;
      return Alg_kernel::orientation(src, p, trg) == COLLINEAR;
    }
    return Alg_kernel::orientation(src, p, trg) ==
           (orient_ > 0 ? LEFT_TURN : RIGHT_TURN);
  }

  bool lies_on_arc(const Alg_point_2& p) const {
    if (Alg_kernel::equal(p, source_.point()) ||
        Alg_kernel::equal(p, target_.point()))
      return true;
    return lies_strictly_inside_arc(p);
  }

  // The y's of the conic at x (the x's at y): the minus root in y1, the plus
  // root in y2 (both the root when there is one); returns their number.
  int ys_at_x(const Algebraic& x, Algebraic& y1, Algebraic& y2) const {
    const Algebraic A = cv(s_), B = cv(t_) * x + cv(v_),
                    C = (cv(r_) * x + cv(u_)) * x + cv(w_);
    return quadratic_roots(A, B, C, y1, y2);
  }
  int xs_at_y(const Algebraic& y, Algebraic& x1, Algebraic& x2) const {
    const Algebraic A = cv(r_), B = cv(t_) * y + cv(u_),
                    C = (cv(s_) * y + cv(v_)) * y + cv(w_);
    return quadratic_roots(A, B, C, x1, x2);
  }

  // The points of the whole conic with a vertical tangent, in increasing x.
  int conic_vertical_tangency_points(Alg_point_2* ps) const {
    if (s_.sign() == 0) return 0;
    const Integer two(2), four(4);
    std::vector<Algebraic> xs, ys;
    Nt_traits::solve_quadratic_equation(t_ * t_ - four * r_ * s_,
                                        two * t_ * v_ - four * s_ * u_,
                                        v_ * v_ - four * s_ * w_,
                                        std::back_inserter(xs));
    if (t_.sign() == 0) {
      ys.push_back(cv(-v_) / cv(two * s_));
    } else {
      Nt_traits::solve_quadratic_equation(
          four * r_ * s_ * s_ - s_ * t_ * t_,
          four * r_ * s_ * v_ - two * s_ * t_ * u_,
          r_ * v_ * v_ - t_ * u_ * v_ + t_ * t_ * w_, std::back_inserter(ys));
    }
    if (ys.empty()) return 0;
    int n = 0;
    for (const Algebraic& x : xs) {
      if (ys.size() == 1) {
        ps[n++] = Alg_point_2(x, ys[0]);
        continue;
      }
      // The tangent at (x, y) is vertical where 2 s y + t x + v = 0.
      const Algebraic y_tangent = -(cv(t_) * x + cv(v_)) / cv(two * s_);
      for (const Algebraic& y : ys) {
        if (conic_detail::number_compare(y, y_tangent) == EQUAL) {
          ps[n++] = Alg_point_2(x, y);
          break;
        }
      }
    }
    return n;
  }

 protected:
  static Algebraic cv(const Integer& i) { return Nt_traits::convert(i); }

  // (r x + t y + u) x + (s y + v) y + w at (x, y).
  Algebraic conic_value(const Algebraic& x, const Algebraic& y) const {
    return (cv(r_) * x + cv(t_) * y + cv(u_)) * x + (cv(s_) * y + cv(v_)) * y +
           cv(w_);
  }

  void set_info(int info) { info_ = info; }
  void set_source(const Conic_point_2& p) { source_ = p; }
  void set_target(const Conic_point_2& p) { target_ = p; }
  Conic_point_2& source_ref() { return source_; }
  Conic_point_2& target_ref() { return target_; }

 private:
  static std::unique_ptr<Side_line> copy_side_line(const _Conic_arc_2& o) {
    return o.side_line_ ? std::make_unique<Side_line>(*o.side_line_) : nullptr;
  }

  // Writes the candidates 0 .. n-1 to ps, keeping those on the arc.
  template <class Make>
  int keep_on_arc(Alg_point_2* ps, int n, Make make) const {
    int kept = 0;
    for (int i = 0; i < n; ++i) {
      ps[kept] = make(i);
      if (is_full_conic() || lies_on_arc(ps[kept])) ++kept;
    }
    return kept;
  }

  // Scales the rationals to integers and stores them, negated when the
  // conic's classified orientation is not the arc's.
  void store_coefficients(const Rational (&q)[6], bool compute_orientation) {
    Integer z[6];
    to_integer_coefficients<Integer>(std::begin(q), std::end(q), z);
    const Rational_conic<Rational> conic(q[0], q[1], q[2], q[3], q[4], q[5]);
    if (compute_orientation) orient_ = conic.orientation();
    const bool keep = orient_ == conic.orientation();
    Integer* dst[6] = {&r_, &s_, &t_, &u_, &v_, &w_};
    for (int i = 0; i < 6; ++i) *dst[i] = keep ? z[i] : -z[i];
  }

  int stored_type() const {
    return (Integer(4) * r_ * s_ - t_ * t_).sign();
  }

  void build_full_conic(const Rational (&q)[6], bool compute_orientation) {
    store_coefficients(q, compute_orientation);
    info_ = stored_type() > 0 ? (VALID_ARC | FULL_CONIC) : 0;
    side_line_.reset();
  }

  void build_arc(const Rational (&q)[6]) {
    info_ = VALID_ARC;
    store_coefficients(q, false);
    if (!lies_on_conic(source_.point()) || !lies_on_conic(target_.point())) {
      info_ = 0;
      return;
    }
    side_line_.reset();
    // A line.
    if (r_.sign() == 0 && s_.sign() == 0 && t_.sign() == 0) return;
    const Alg_point_2 m =
        conic_midpoint<Alg_kernel>(source_.point(), target_.point());
    if (orient_ != 0) {
      const int k = stored_type();
      if (k < 0) build_branch_line();
      if (k <= 0) {
        // A hyperbola or a parabola: an arc that no axis-parallel line
        // through the chord's midpoint meets is unbounded.
        Alg_point_2 ps[2];
        if (points_at_x(m, ps) == 0 && points_at_y(m, ps) == 0) info_ = 0;
      }
      return;
    }
    // A segment of a line pair: the line through the ends; both ends on one
    // line of the pair exactly when the midpoint is on the conic.
    const Algebraic &x1 = source_.x(), &y1 = source_.y();
    const Algebraic &x2 = target_.x(), &y2 = target_.y();
    side_line_ = std::make_unique<Side_line>();
    side_line_->a = y2 - y1;
    side_line_->b = x1 - x2;
    side_line_->c = x2 * y1 - x1 * y2;
    side_line_->side = ZERO;
    if (!lies_on_conic(m)) info_ = 0;
  }

  // The line through the centre of a hyperbola between its branches, at the
  // rotation angle of the conic, with the source's side.
  void build_branch_line() {
    const Integer f(orient_ == -1 ? -1 : 1);
    const Algebraic r = cv(f * r_), s = cv(f * s_), t = cv(f * t_),
                    u = cv(f * u_), v = cv(f * v_);
    const Algebraic one(1), two(2);
    const Algebraic rs = r - s;
    // cos of twice the rotation angle.
    const Algebraic c2 = rs / Nt_traits::sqrt(rs * rs + t * t);
    Algebraic a, b;
    const Sign st = conic_detail::number_sign(t);
    if (st != ZERO) {
      b = Nt_traits::sqrt((one - c2) / two);
      a = Nt_traits::sqrt((one + c2) / two);
      if (st == NEGATIVE) a = -a;
    } else if (conic_detail::number_sign(c2) == POSITIVE) {
      a = one, b = Algebraic(0);
    } else {
      a = Algebraic(0), b = one;
    }
    const Algebraic d = Algebraic(4) * r * s - t * t;
    const Algebraic x0 = (t * v - two * s * u) / d;
    const Algebraic y0 = (t * u - two * r * v) / d;
    side_line_ = std::make_unique<Side_line>();
    side_line_->a = a;
    side_line_->b = b;
    side_line_->c = -(a * x0 + b * y0);
    side_line_->side = side_of_side_line(source_.x(), source_.y());
  }

  Integer r_{0}, s_{0}, t_{0}, u_{0}, v_{0}, w_{0};
  int orient_ = 0;
  int info_ = 0;
  Conic_point_2 source_, target_;
  std::unique_ptr<Side_line> side_line_;
};

}  // namespace VESK
