#pragma once
// An x-monotone conic arc, the curve of the sphere diagrams: a conic arc that
// every vertical line meets at most once (or a vertical segment), with its
// conic's coefficients also as algebraic numbers (converted once, shared by
// every copy), the id of its supporting conic, and flag bits that say which
// branch of the conic it follows.
//
// "Left" is the smaller end in xy order: the source when RIGHTWARD_ARC is
// set, else the target. PLUS_ROOT_ARC, BULGES_UP and BULGES_DOWN are set
// only for curved arcs of non-zero orientation; a curved arc of orientation 0
// is a non-vertical segment of a line pair and uses the side line as its line.

#include <VESK/Conic_traits_2/Conic_arc_2.h>

#include <VESK/Support/Object.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace VESK {

// The source of conic ids: one per arc made x-monotone, never reused, 0 at
// program start (so the first id is 1). 64-bit, so it never wraps to 0.
inline Conic_id conic_id_counter = 0;

namespace conic_detail {

template <class NT>
double number_to_double(const NT& x) {
  if constexpr (requires { x.toDouble(); })
    return x.toDouble();
  else
    return to_double(x);
}

}  // namespace conic_detail

template <class Rat_kernel_, class Alg_kernel_, class Nt_traits_>
class _Conic_x_monotone_arc_2
    : public _Conic_arc_2<Rat_kernel_, Alg_kernel_, Nt_traits_> {
  using Base = _Conic_arc_2<Rat_kernel_, Alg_kernel_, Nt_traits_>;

 public:
  using typename Base::Algebraic;
  using typename Base::Alg_kernel;
  using typename Base::Alg_point_2;
  using typename Base::Conic_point_2;
  using typename Base::Integer;
  using typename Base::Nt_traits;
  using Conic_arc_2 = Base;
  using Base::FULL_CONIC;
  using Base::VALID_ARC;

  static constexpr int VERTICAL_ARC = 0x4;
  static constexpr int RIGHTWARD_ARC = 0x8;
  static constexpr int LINEAR_ARC = 0x10;
  static constexpr int CURVED_ARC = 0x20;
  static constexpr int PLUS_ROOT_ARC = 0x40;
  static constexpr int BULGES_UP = 0x80;
  static constexpr int BULGES_DOWN = 0x100;

  _Conic_x_monotone_arc_2() = default;

  // The arc itself (its ends keep their id lists).
  _Conic_x_monotone_arc_2(const Conic_arc_2& arc, Conic_id id)
      : Base(arc), conic_id_(id) {
    init_monotone();
  }

  // The part of arc's conic from p to q, ends with fresh id lists.
  _Conic_x_monotone_arc_2(const Conic_arc_2& arc, const Alg_point_2& p,
                          const Alg_point_2& q, Conic_id id)
      : Base(arc), conic_id_(id) {
    this->set_source(Conic_point_2(p));
    this->set_target(Conic_point_2(q));
    init_monotone();
  }

  Conic_id conic_id() const { return conic_id_; }
  bool has_flag(int bit) const { return (this->info() & bit) != 0; }
  bool is_vertical() const { return has_flag(VERTICAL_ARC); }
  bool is_rightward() const { return has_flag(RIGHTWARD_ARC); }

  const Conic_point_2& left() const {
    return is_rightward() ? this->source() : this->target();
  }
  const Conic_point_2& right() const {
    return is_rightward() ? this->target() : this->source();
  }

  const Algebraic& alg_r() const { return alg_r_; }
  const Algebraic& alg_s() const { return alg_s_; }
  const Algebraic& alg_t() const { return alg_t_; }
  const Algebraic& alg_u() const { return alg_u_; }
  const Algebraic& alg_v() const { return alg_v_; }
  const Algebraic& alg_w() const { return alg_w_; }

  // left.x <= p.x <= right.x
  bool is_in_x_range(const Conic_point_2& p) const {
    return Alg_kernel::compare_x(p.point(), left().point()) != SMALLER &&
           Alg_kernel::compare_x(p.point(), right().point()) != LARGER;
  }

  // The point of the arc with p's x; p in the x-range, the arc not vertical.
  Alg_point_2 point_at_x(const Conic_point_2& p) const {
    const Algebraic& x = p.x();
    if (has_flag(LINEAR_ARC)) return Alg_point_2(x, -(alg_u_ * x + alg_w_) / alg_v_);
    if (this->orientation() != 0) {
      const Algebraic B = alg_t_ * x + alg_v_;
      const Algebraic C = (alg_r_ * x + alg_u_) * x + alg_w_;
      if (this->s().sign() == 0) return Alg_point_2(x, -C / B);
      const Algebraic root = Nt_traits::sqrt(B * B - Algebraic(4) * alg_s_ * C);
      const Algebraic a2 = alg_s_ + alg_s_;
      const Algebraic y = has_flag(PLUS_ROOT_ARC) ? (root - B) / a2 : -(B + root) / a2;
      return Alg_point_2(x, y);
    }
    // A segment of a line pair, on its side line.
    const auto& l = *this->side_line();
    return Alg_point_2(x, -(l.a * x + l.c) / l.b);
  }

  bool lies_on_conic_xy(const Algebraic& x, const Algebraic& y) const {
    return conic_detail::number_sign((alg_r_ * x + alg_t_ * y + alg_u_) * x +
                                     (alg_s_ * y + alg_v_) * y + alg_w_) == ZERO;
  }

  // Whether p lies on the arc. A point found on the conic by arithmetic
  // learns the conic's id, so the next test needs none.
  bool contains(const Conic_point_2& p) const {
    if (!p.has_generating_conic(conic_id_)) {
      if (!lies_on_conic_xy(p.x(), p.y())) return false;
      p.add_generating_conic(conic_id_);
    }
    return this->lies_on_arc(p.point());
  }

  bool shares_supporting_conic(const _Conic_x_monotone_arc_2& c2) const {
    if (conic_id_ != 0 && conic_id_ == c2.conic_id_) return true;
    const bool straight1 = this->orientation() == 0;
    const bool straight2 = c2.orientation() == 0;
    if (straight1 && straight2) {
      using Line_2 = typename Alg_kernel::Line_2;
      const Line_2 l1(this->source().point(), this->target().point());
      return Alg_kernel::equal(l1, Line_2(c2.source().point(), c2.target().point())) ||
             Alg_kernel::equal(l1, Line_2(c2.target().point(), c2.source().point()));
    }
    if (straight1 != straight2) return false;
    const Integer* a[6] = {&this->r(), &this->s(), &this->t(),
                           &this->u(), &this->v(), &this->w()};
    const Integer* b[6] = {&c2.r(), &c2.s(), &c2.t(), &c2.u(), &c2.v(), &c2.w()};
    const Integer f1 = first_non_zero(a), f2 = first_non_zero(b);
    for (int i = 0; i < 6; ++i)
      if (*a[i] * f2 != *b[i] * f1) return false;
    return true;
  }

  bool is_same_arc(const _Conic_x_monotone_arc_2& c2) const {
    if (!shares_supporting_conic(c2)) return false;
    const bool same = same_point(this->source(), c2.source()) &&
                      same_point(this->target(), c2.target());
    const bool reversed = same_point(this->source(), c2.target()) &&
                          same_point(this->target(), c2.source());
    if (this->orientation() == 0) return same || reversed;
    return this->orientation() == c2.orientation() ? same : reversed;
  }

  // Cuts the arc at p, strictly inside it: c1 the left part, c2 the right.
  void split(const Conic_point_2& p, _Conic_x_monotone_arc_2& c1,
             _Conic_x_monotone_arc_2& c2) const {
    c1 = *this;
    c2 = *this;
    Conic_point_2& p1 = c1.right_ref();
    Conic_point_2& p2 = c2.left_ref();
    p1 = p;
    p2 = p;
    if (conic_id_ != 0 && !p.has_generating_conic(conic_id_)) {
      p1.add_generating_conic(conic_id_);
      p2.add_generating_conic(conic_id_);
    }
  }

  bool can_merge_with(const _Conic_x_monotone_arc_2& c2) const {
    if (!shares_supporting_conic(c2)) return false;
    return same_point(right(), c2.left()) || same_point(left(), c2.right());
  }

  // Extends this arc by c2, which can_merge_with accepts; flags, id and
  // coefficients stay.
  void merge(const _Conic_x_monotone_arc_2& c2) {
    if (same_point(right(), c2.left()))
      right_ref() = c2.right();
    else
      left_ref() = c2.left();
  }

  // The derivative of the supporting conic at p of order 1, 2 or 3 as
  // numer / denom with denom >= 0: dy/dx by x, dx/dy by y. A zero
  // denominator is a vertical (by y: horizontal) tangent.
  void derivative_by_x(const Conic_point_2& p, int order, Algebraic& numer,
                       Algebraic& denom) const {
    derivative(alg_r_, alg_s_, alg_u_, alg_v_, p.x(), p.y(), order, numer, denom);
  }
  void derivative_by_y(const Conic_point_2& p, int order, Algebraic& numer,
                       Algebraic& denom) const {
    derivative(alg_s_, alg_r_, alg_v_, alg_u_, p.y(), p.x(), order, numer, denom);
  }

  // The order of this arc against c2 just right (left) of p, a point of
  // both; neither arc vertical. 0 when the arcs overlap there, or when two
  // different conics agree to third order at p.
  Comparison_result compare_to_right(const _Conic_x_monotone_arc_2& c2,
                                     const Conic_point_2& p) const {
    return compare_beside(c2, p, true);
  }
  Comparison_result compare_to_left(const _Conic_x_monotone_arc_2& c2,
                                    const Conic_point_2& p) const {
    return compare_beside(c2, p, false);
  }

  using Multiplicity = unsigned int;
  using Intersection_point = std::pair<Conic_point_2, Multiplicity>;
  using Intersection_list = std::list<Intersection_point>;
  // The common points of two conics by the pair of their ids, smaller first.
  using Intersection_cache = std::map<std::pair<Conic_id, Conic_id>, Intersection_list>;

  // Writes Objects holding the common part of two arcs of one conic (at
  // most one), or their common points with multiplicities (1 a crossing, 2
  // a tangency, 3 a contact of higher order, 0 a shared end of two arcs of
  // one conic) in increasing xy order. The points of two conics with ids are
  // computed once and kept in the cache.
  template <class Out>
  Out intersect(const _Conic_x_monotone_arc_2& c2, Intersection_cache& cache, Out out) const {
    if (shares_supporting_conic(c2)) {
      _Conic_x_monotone_arc_2 overlap;
      if (overlap_with(c2, overlap)) {
        *out++ = make_object(overlap);
        return out;
      }
      // Apart, except perhaps at common ends.
      if (same_point(left(), c2.left())) *out++ = make_object(Intersection_point(left(), 0));
      if (same_point(right(), c2.right())) *out++ = make_object(Intersection_point(right(), 0));
      return out;
    }
    Intersection_list points;
    if (conic_id_ != 0 && c2.conic_id_ != 0) {
      const std::pair<Conic_id, Conic_id> key = std::minmax(conic_id_, c2.conic_id_);
      const auto found = cache.find(key);
      if (found != cache.end()) {
        points = found->second;
      } else {
        intersect_conics(c2, points);
        cache.emplace(key, points);
      }
    } else {
      intersect_conics(c2, points);
    }
    for (const Intersection_point& ip : points)
      if (this->lies_on_arc(ip.first.point()) && c2.lies_on_arc(ip.first.point()))
        *out++ = make_object(ip);
    return out;
  }

  // For two arcs of one conic: their common part, with the flags, the
  // coefficients and the id of the arc it is cut from.
  bool overlap_with(const _Conic_x_monotone_arc_2& c2, _Conic_x_monotone_arc_2& overlap) const {
    if (is_same_arc(c2)) {
      overlap = c2;
      return true;
    }
    const Alg_point_2& l2 = c2.left().point();
    const Alg_point_2& r2 = c2.right().point();
    if (this->lies_strictly_inside_arc(l2)) {
      if (this->lies_strictly_inside_arc(r2)) {
        overlap = c2;  // c2 lies within this arc
      } else {
        overlap = *this;
        overlap.left_ref() = c2.left();
      }
      return true;
    }
    if (this->lies_strictly_inside_arc(r2)) {
      overlap = *this;
      overlap.right_ref() = c2.right();
      return true;
    }
    const Alg_point_2& src = this->source().point();
    const Alg_point_2& trg = this->target().point();
    if (c2.lies_on_arc(src) && c2.lies_on_arc(trg) &&
        (c2.lies_strictly_inside_arc(src) || c2.lies_strictly_inside_arc(trg))) {
      overlap = *this;  // this arc lies within c2
      return true;
    }
    return false;
  }

  // Appends the common points of the two supporting conics, lexicographic
  // order, each with its multiplicity and knowing both conics' ids.
  void intersect_conics(const _Conic_x_monotone_arc_2& c2, Intersection_list& list) const {
    const int deg1 = degree(), deg2 = c2.degree();
    Algebraic xs[4], ys[4];
    const int nx = resultant_roots(coefficients(false), deg1, c2.coefficients(false), deg2, xs);
    const int ny = resultant_roots(coefficients(true), deg1, c2.coefficients(true), deg2, ys);
    for (int i = 0; i < nx; ++i) {
      for (int j = 0; j < ny; ++j) {
        if (!lies_on_conic_xy(xs[i], ys[j]) || !c2.lies_on_conic_xy(xs[i], ys[j])) continue;
        Conic_point_2 p(xs[i], ys[j]);
        p.add_generating_conic(conic_id_);
        p.add_generating_conic(c2.conic_id_);
        const Multiplicity m = deg1 == 1 && deg2 == 1 ? 1 : intersection_multiplicity(c2, p);
        list.emplace_back(p, m);
      }
    }
  }

  // 1 where the slopes differ, 2 where the curvatures differ (by y at a
  // vertical tangent), else 3.
  Multiplicity intersection_multiplicity(const _Conic_x_monotone_arc_2& c2,
                                         const Conic_point_2& p) const {
    Algebraic n1, d1, n2, d2;
    derivative_by_x(p, 1, n1, d1);
    c2.derivative_by_x(p, 1, n2, d2);
    if (compare_fractions(n1, d1, n2, d2) != EQUAL) return 1;
    const bool by_x = conic_detail::number_sign(d1) != ZERO &&
                      conic_detail::number_sign(d2) != ZERO;
    if (compare_derivatives(c2, p, 2, by_x, false) != EQUAL) return 2;
    return 3;
  }

  // The candidate x coordinates of the common points of two curves given by
  // their coefficients r, s, t, u, v, w and degrees (1 a line u x + v y +
  // w = 0, 2 a conic), in increasing order: the real roots of the resultant
  // with respect to y. Writes at most four; returns their number.
  static int resultant_roots(const std::array<Integer, 6>& c1, int deg1,
                             const std::array<Integer, 6>& c2, int deg2, Algebraic* xs) {
    if (deg1 == 2 && deg2 == 1) return resultant_roots(c2, deg2, c1, deg1, xs);
    const auto& [r, s, t, u, v, w] = c1;
    const auto& [R, S, T, U, V, W] = c2;
    Algebraic* end = xs;
    const Integer two(2);
    if (deg1 == 1) {
      if (v.sign() == 0) {
        // A vertical line.
        *end++ = Algebraic(-w) / Algebraic(u);
      } else if (deg2 == 1) {
        const Integer e1 = v * U - u * V, e0 = v * W - w * V;
        if (e1.sign() != 0) *end++ = Algebraic(-e0) / Algebraic(e1);
      } else {
        // y = -(u x + w) / v substituted, times v^2.
        end = Nt_traits::solve_quadratic_equation(
            u * u * S - u * v * T + v * v * R,
            two * u * w * S - u * v * V - v * w * T + v * v * U,
            w * w * S - v * w * V + v * v * W, end);
      }
      return static_cast<int>(end - xs);
    }
    // B(x) = t x + v, C(x) = r x^2 + u x + w and the same for the second.
    const std::vector<Integer> B = {v, t}, C = {w, u, r};
    const std::vector<Integer> B2 = {V, T}, C2 = {W, U, R};
    // B C' - B' C: the resultant when neither conic has a y^2 term.
    const std::vector<Integer> bc = poly_sub(poly_mul(B, C2), poly_mul(B2, C));
    std::vector<Integer> e;
    if (s.sign() == 0 && S.sign() == 0) {
      e = bc;
    } else {
      const std::vector<Integer> sc = poly_sub(poly_scale(C2, s), poly_scale(C, S));
      const std::vector<Integer> sb = poly_sub(poly_scale(B2, s), poly_scale(B, S));
      e = poly_sub(poly_mul(sc, sc), poly_mul(sb, bc));
    }
    const auto poly = Nt_traits::construct_polynomial(e.data(), static_cast<int>(e.size()) - 1);
    end = Nt_traits::polynomial_roots(poly, end);
    return static_cast<int>(end - xs);
  }

  // Points of the arc in doubles, for drawing: n + 1 points at equal x steps
  // from left to right (the two ends alone for a segment or n = 0).
  template <class Out>
  Out polyline_approximation(int n, Out out) const {
    using conic_detail::number_to_double;
    const double xl = number_to_double(left().x()), yl = number_to_double(left().y());
    const double xr = number_to_double(right().x()), yr = number_to_double(right().y());
    *out++ = std::pair<double, double>(xl, yl);
    if (this->orientation() != 0) {
      const double r = number_to_double(this->r()), s = number_to_double(this->s()),
                   t = number_to_double(this->t()), u = number_to_double(this->u()),
                   v = number_to_double(this->v()), w = number_to_double(this->w());
      const bool plus = has_flag(PLUS_ROOT_ARC);
      for (int i = 1; i < n; ++i) {
        const double x = xl + i * (xr - xl) / n;
        const double B = v + t * x, C = w + x * (u + r * x);
        double y;
        if (s != 0) {
          // Rounding can take the discriminant below 0 near a vertical tangent.
          const double D = std::max(0.0, B * B - 4 * s * C);
          y = plus ? (std::sqrt(D) - B) / (2 * s) : -(B + std::sqrt(D)) / (2 * s);
        } else {
          y = -C / B;
        }
        *out++ = std::pair<double, double>(x, y);
      }
    }
    *out++ = std::pair<double, double>(xr, yr);
    return out;
  }

 private:
  static Integer first_non_zero(const Integer* const (&c)[6]) {
    for (const Integer* x : c)
      if (x->sign() != 0) return *x;
    return Integer(1);
  }
  int degree() const { return has_flag(LINEAR_ARC) && !has_flag(CURVED_ARC) ? 1 : 2; }

  // r, s, t, u, v, w; with x and y exchanged, s, r, t, v, u, w.
  std::array<Integer, 6> coefficients(bool swap_xy) const {
    if (swap_xy) return {this->s(), this->r(), this->t(), this->v(), this->u(), this->w()};
    return {this->r(), this->s(), this->t(), this->u(), this->v(), this->w()};
  }

  // Integer polynomials, lowest coefficient first.
  static std::vector<Integer> poly_mul(const std::vector<Integer>& a, const std::vector<Integer>& b) {
    std::vector<Integer> c(a.size() + b.size() - 1, Integer(0));
    for (std::size_t i = 0; i < a.size(); ++i)
      for (std::size_t j = 0; j < b.size(); ++j) c[i + j] = c[i + j] + a[i] * b[j];
    return c;
  }
  static std::vector<Integer> poly_sub(std::vector<Integer> a, const std::vector<Integer>& b) {
    if (a.size() < b.size()) a.resize(b.size(), Integer(0));
    for (std::size_t i = 0; i < b.size(); ++i) a[i] = a[i] - b[i];
    return a;
  }
  static std::vector<Integer> poly_scale(std::vector<Integer> a, const Integer& f) {
    for (Integer& x : a) x = x * f;
    return a;
  }

  Conic_point_2& left_ref() { return is_rightward() ? this->source_ref() : this->target_ref(); }
  Conic_point_2& right_ref() { return is_rightward() ? this->target_ref() : this->source_ref(); }

  static bool same_point(const Conic_point_2& p, const Conic_point_2& q) {
    return Alg_kernel::equal(p.point(), q.point());
  }

  // The derivative of y(x) on r x^2 + s y^2 + t x y + u x + v y + w = 0 at
  // (x, y); with the roles of r and s, u and v, x and y exchanged, that of
  // x(y).
  void derivative(const Algebraic& r, const Algebraic& s, const Algebraic& u,
                  const Algebraic& v, const Algebraic& x, const Algebraic& y,
                  int order, Algebraic& numer, Algebraic& denom) const {
    const Algebraic& t = alg_t_;
    const Algebraic two(2);
    const Algebraic alpha = two * r * x + t * y + u;
    const Algebraic beta = two * s * y + t * x + v;
    if (order == 1) {
      numer = -alpha;
      denom = beta;
    } else {
      const Algebraic gamma = s * alpha * alpha - t * alpha * beta + r * beta * beta;
      const Algebraic delta = beta * beta * beta;
      if (order == 2) {
        numer = -(two * gamma);
        denom = delta;
      } else {
        numer = -(Algebraic(6) * ((two * s * alpha - t * beta) * gamma));
        denom = beta * beta * delta;
      }
    }
    if (conic_detail::number_sign(beta) == NEGATIVE) {
      numer = -numer;
      denom = -denom;
    }
  }

  // compare(n1 / d1, n2 / d2) for non-negative denominators.
  static Comparison_result compare_fractions(const Algebraic& n1, const Algebraic& d1,
                                             const Algebraic& n2, const Algebraic& d2) {
    return conic_detail::number_compare(n1 * d2, n2 * d1);
  }

  // The derivatives of this arc (D1) and c2 (D2) of one order at p, by x or
  // by y, compared D1 with D2, or D2 with D1 when swapped.
  Comparison_result compare_derivatives(const _Conic_x_monotone_arc_2& c2,
                                        const Conic_point_2& p, int order,
                                        bool by_x, bool swapped) const {
    Algebraic n1, d1, n2, d2;
    if (by_x) {
      derivative_by_x(p, order, n1, d1);
      c2.derivative_by_x(p, order, n2, d2);
    } else {
      derivative_by_y(p, order, n1, d1);
      c2.derivative_by_y(p, order, n2, d2);
    }
    return swapped ? compare_fractions(n2, d2, n1, d1) : compare_fractions(n1, d1, n2, d2);
  }

  Comparison_result compare_beside(const _Conic_x_monotone_arc_2& c2,
                                   const Conic_point_2& p, bool right) const {
    const bool up1 = has_flag(BULGES_UP), down1 = has_flag(BULGES_DOWN);
    const bool up2 = c2.has_flag(BULGES_UP), down2 = c2.has_flag(BULGES_DOWN);
    // One conic: the bulges alone decide, and equal bulges overlap.
    if (shares_supporting_conic(c2)) {
      if (up1 && down2) return LARGER;
      if (down1 && up2) return SMALLER;
      return EQUAL;
    }
    Algebraic n1, d1, n2, d2;
    derivative_by_x(p, 1, n1, d1);
    c2.derivative_by_x(p, 1, n2, d2);
    const bool vertical1 = conic_detail::number_sign(d1) == ZERO;
    const bool vertical2 = conic_detail::number_sign(d2) == ZERO;
    // Neither tangent vertical: slopes, then curvatures, then third
    // derivatives. Left of p the odd orders change their sense.
    if (!vertical1 && !vertical2) {
      Comparison_result res =
          right ? compare_fractions(n1, d1, n2, d2) : compare_fractions(n2, d2, n1, d1);
      if (res != EQUAL) return res;
      res = compare_derivatives(c2, p, 2, true, false);
      if (res != EQUAL) return res;
      return compare_derivatives(c2, p, 3, true, !right);
    }
    // One vertical tangent: that arc leaves p upwards or downwards.
    if (vertical2 && !vertical1) return up2 ? SMALLER : LARGER;
    if (vertical1 && !vertical2) return up1 ? LARGER : SMALLER;
    // Both vertical.
    if (up1 && down2) return LARGER;
    if (down1 && up2) return SMALLER;
    // Both leave p upwards, or both downwards. The arc with the larger
    // d2x/dy2 to the right (the smaller to the left) stays nearer the
    // tangent: above among lower pieces, below among upper ones.
    Comparison_result res = compare_derivatives(c2, p, 2, false, !right);
    if (res != EQUAL) return up1 && up2 ? opposite(res) : res;
    // Equal curvature: the third derivatives by y, D2 with D1 to the right
    // and D1 with D2 to the left, for upper and lower pieces alike.
    return compare_derivatives(c2, p, 3, false, right);
  }

  void init_monotone() {
    alg_r_ = this->cv(this->r());
    alg_s_ = this->cv(this->s());
    alg_t_ = this->cv(this->t());
    alg_u_ = this->cv(this->u());
    alg_v_ = this->cv(this->v());
    alg_w_ = this->cv(this->w());
    this->source_ref().add_generating_conic(conic_id_);
    this->target_ref().add_generating_conic(conic_id_);
    const Alg_point_2& src = this->source().point();
    const Alg_point_2& trg = this->target().point();
    int info = VALID_ARC;
    if (Alg_kernel::compare_xy(src, trg) == SMALLER) info |= RIGHTWARD_ARC;
    // A line.
    if (this->r().sign() == 0 && this->s().sign() == 0 && this->t().sign() == 0) {
      if (this->v().sign() == 0) info |= VERTICAL_ARC;
      this->set_info(info | LINEAR_ARC);
      return;
    }
    // A vertical segment of a line pair.
    if (this->orientation() == 0 && Alg_kernel::compare_x(src, trg) == EQUAL) {
      this->set_info(info | VERTICAL_ARC);
      return;
    }
    info |= CURVED_ARC;
    this->set_info(info);
    if (this->orientation() == 0) return;
    // The branch: which root of the conic at the chord's midpoint lies on
    // the arc, and whether it lies above or below the chord.
    const Alg_point_2 m = conic_midpoint<Alg_kernel>(src, trg);
    Algebraic y1, y2;
    this->ys_at_x(m.cx(), y1, y2);
    Algebraic qy = y1;
    if (!this->lies_strictly_inside_arc(Alg_point_2(m.cx(), y1))) {
      info |= PLUS_ROOT_ARC;
      qy = y2;
    }
    const Comparison_result bulge = conic_detail::number_compare(qy, m.cy());
    if (bulge == LARGER) info |= BULGES_UP;
    if (bulge == SMALLER) info |= BULGES_DOWN;
    this->set_info(info);
  }

  Algebraic alg_r_{0}, alg_s_{0}, alg_t_{0}, alg_u_{0}, alg_v_{0}, alg_w_{0};
  Conic_id conic_id_ = 0;
};

}  // namespace VESK
