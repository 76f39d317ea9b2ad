#pragma once
// The planar predicates in coordinate form, over any number type FT (see
// Number_tests.h). The kernel's function objects extract the numbers of the
// objects (as shared handles) and call these.
//
// Conventions: a line a*x + b*y + c = 0 runs in the direction (b, -a) and has
// its positive side (a*x + b*y + c > 0) on its left. An orientation is +1 for
// a left turn, -1 for a right turn, 0 for collinear points.
//
// Each form builds the few products and sums it needs and ends in one
// filtered test of the number type; the "exact zero tests" named below skip
// the filter and decide on the exact value at once.
//
// On lazy numbers the hot forms are overloaded to decide as a whole through
// lazy_filtered (Lazy_exact_nt.h): the same formula on the operands'
// approximations, then, only where those cannot decide, on their exact
// values, without a node for any product or sum. They give the answers of
// the forms above.

#include <VESK/Cartesian/Number_tests.h>
#include <VESK/Number_types/Uncertain.h>

namespace VESK {

template <class ET>
class Lazy_exact_nt;

namespace kernel_detail {
// Sign of the 2x2 determinant with rows (p, q) and (r, s): compare(p*s, r*q),
// the formula of the number type's own sign_of_determinant.
template <class FT>
Sign det2_sign(const FT& p, const FT& q, const FT& r, const FT& s) {
  return nt_compare(p * s, r * q);
}
template <class ET>
Sign det2_sign(const Lazy_exact_nt<ET>& p, const Lazy_exact_nt<ET>& q, const Lazy_exact_nt<ET>& r,
               const Lazy_exact_nt<ET>& s) {
  return sign_of_determinant(p, q, r, s);
}
}  // namespace kernel_detail

template <class FT>
Orientation orientation(const FT& px, const FT& py, const FT& qx, const FT& qy,
                        const FT& rx, const FT& ry) {
  return kernel_detail::det2_sign(qx - px, qy - py, rx - px, ry - py);
}

template <class ET>
Orientation orientation(const Lazy_exact_nt<ET>& px, const Lazy_exact_nt<ET>& py,
                        const Lazy_exact_nt<ET>& qx, const Lazy_exact_nt<ET>& qy,
                        const Lazy_exact_nt<ET>& rx, const Lazy_exact_nt<ET>& ry) {
  return lazy_filtered(
      [](const auto& px, const auto& py, const auto& qx, const auto& qy, const auto& rx,
         const auto& ry) -> Uncertain<Sign> {
        return compare((qx - px) * (ry - py), (rx - px) * (qy - py));
      },
      px, py, qx, qy, rx, ry);
}

template <class FT>
Oriented_side oriented_side(const FT& a, const FT& b, const FT& c, const FT& px,
                            const FT& py) {
  return kernel_detail::nt_sign((a * px + b * py) + c);
}

template <class ET>
Oriented_side oriented_side(const Lazy_exact_nt<ET>& a, const Lazy_exact_nt<ET>& b,
                            const Lazy_exact_nt<ET>& c, const Lazy_exact_nt<ET>& px,
                            const Lazy_exact_nt<ET>& py) {
  return lazy_filtered(
      [](const auto& a, const auto& b, const auto& c, const auto& px,
         const auto& py) -> Uncertain<Sign> { return sign((a * px + b * py) + c); },
      a, b, c, px, py);
}

// The y-order of the point against the line at the point's abscissa
// (+1: above). 0 for every point when the line is vertical.
template <class FT>
Comparison_result compare_y_at_x(const FT& px, const FT& py, const FT& a,
                                 const FT& b, const FT& c) {
  Sign sb = kernel_detail::nt_sign(b);
  Sign sv = kernel_detail::nt_sign((a * px + b * py) + c);
  return sb * sv;
}

template <class ET>
Comparison_result compare_y_at_x(const Lazy_exact_nt<ET>& px, const Lazy_exact_nt<ET>& py,
                                 const Lazy_exact_nt<ET>& a, const Lazy_exact_nt<ET>& b,
                                 const Lazy_exact_nt<ET>& c) {
  return lazy_filtered(
      [](const auto& px, const auto& py, const auto& a, const auto& b,
         const auto& c) -> Uncertain<Sign> {
        return Uncertain<Sign>(sign(b)) * Uncertain<Sign>(sign((a * px + b * py) + c));
      },
      px, py, a, b, c);
}

// The order of line 1's ordinate against line 2's at abscissa x (+1: line 1
// above). 0 when either line is vertical.
template <class FT>
Comparison_result compare_y_at_x(const FT& x, const FT& a1, const FT& b1,
                                 const FT& c1, const FT& a2, const FT& b2,
                                 const FT& c2) {
  Sign s2 = kernel_detail::nt_sign(b2);
  Sign s1 = kernel_detail::nt_sign(b1);
  return s2 * s1 * kernel_detail::det2_sign(a2 * x + c2, b2, a1 * x + c1, b1);
}

template <class ET>
Comparison_result compare_y_at_x(const Lazy_exact_nt<ET>& x, const Lazy_exact_nt<ET>& a1,
                                 const Lazy_exact_nt<ET>& b1, const Lazy_exact_nt<ET>& c1,
                                 const Lazy_exact_nt<ET>& a2, const Lazy_exact_nt<ET>& b2,
                                 const Lazy_exact_nt<ET>& c2) {
  return lazy_filtered(
      [](const auto& x, const auto& a1, const auto& b1, const auto& c1, const auto& a2,
         const auto& b2, const auto& c2) -> Uncertain<Sign> {
        const Uncertain<Sign> s2 = sign(b2), s1 = sign(b1);
        return s2 * s1 * Uncertain<Sign>(compare((a2 * x + c2) * b1, (a1 * x + c1) * b2));
      },
      x, a1, b1, c1, a2, b2, c2);
}

// The order of the slopes -a1/b1 and -a2/b2, a vertical line (b = 0) having
// the largest slope; the orientation of the lines does not matter. The zero
// tests are exact zero tests.
template <class FT>
Comparison_result compare_slopes(const FT& a1, const FT& b1, const FT& a2,
                                 const FT& b2) {
  using namespace kernel_detail;
  // line 1 horizontal
  if (nt_is_exactly_zero(a1)) {
    if (nt_is_exactly_zero(b2)) return SMALLER;
    return nt_sign(b2) * nt_sign(a2);
  }
  // line 2 horizontal
  if (nt_is_exactly_zero(a2)) {
    if (nt_is_exactly_zero(b1)) return LARGER;
    return opposite(nt_sign(b1) * nt_sign(a1));
  }
  // line 1 vertical
  if (nt_is_exactly_zero(b1)) return nt_is_exactly_zero(b2) ? EQUAL : LARGER;
  // line 2 vertical
  if (nt_is_exactly_zero(b2)) return SMALLER;
  // both oblique: first the signs of the slopes, then their magnitudes
  Sign s1 = opposite(nt_sign(b1) * nt_sign(a1));
  Sign s2 = opposite(nt_sign(b2) * nt_sign(a2));
  if (s1 < s2) return SMALLER;
  if (s1 > s2) return LARGER;
  if (s1 <= 0) return nt_compare(nt_abs(a2 * b1), nt_abs(a1 * b2));
  return nt_compare(nt_abs(a1 * b2), nt_abs(a2 * b1));
}

// Equality as oriented lines: proportional coefficients with a positive factor.
template <class FT>
bool equal_lines(const FT& a1, const FT& b1, const FT& c1, const FT& a2,
                 const FT& b2, const FT& c2) {
  using namespace kernel_detail;
  if (det2_sign(a1, b1, a2, b2) != ZERO) return false;
  Sign sa1 = nt_sign(a1);
  if (sa1 != ZERO)
    return sa1 == nt_sign(a2) && det2_sign(a1, c1, a2, c2) == ZERO;
  return nt_sign(b1) == nt_sign(b2) && det2_sign(b1, c1, b2, c2) == ZERO;
}

// For three collinear points: whether q lies between p and r, ends included.
template <class FT>
bool are_ordered_along_line(const FT& px, const FT& py, const FT& qx,
                            const FT& qy, const FT& rx, const FT& ry) {
  if (px < qx) return !(rx < qx);
  if (qx < px) return !(qx < rx);
  if (py < qy) return !(ry < qy);
  if (qy < py) return !(qy < ry);
  return true;  // p == q
}

}  // namespace VESK
