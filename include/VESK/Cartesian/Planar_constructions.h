#pragma once
// The planar constructions in coordinate form, over any number type FT (see
// Number_tests.h). They only build new numbers (for lazy numbers: new nodes
// with their intervals) and never force an exact value, except the exact
// zero test in line_point. Results are assigned into the caller's numbers.
//
// Orientation: the line through p and q has the direction (b, -a), a
// positive multiple of q - p, so its positive side is to the left of the walk
// from p to q; the special cases keep that for horizontal and vertical lines.

#include <VESK/Cartesian/Number_tests.h>

#include <cassert>

namespace VESK {

// -1, 0 and 1 (k = -1, 0, 1), made once and never freed: the diagrams keep
// the line of every edge, and axis-parallel lines are common, so a lazy
// number type would otherwise hold a node for each of their constants.
template <class FT>
const FT& unit_coefficient(int k) {
  static const FT* const values = new FT[3]{FT(-1), FT(0), FT(1)};
  return values[k + 1];
}

// The line through p and q when they lie on one horizontal or one vertical
// line (then true), oriented from p to q; (0, 0, 0), the null line, when p
// equals q.
template <class FT>
bool axis_parallel_line(const FT& px, const FT& py, const FT& qx, const FT& qy, FT& a, FT& b,
                        FT& c) {
  using kernel_detail::nt_compare;
  const FT& zero = unit_coefficient<FT>(0);
  if (nt_compare(py, qy) == EQUAL) {
    const Comparison_result cx = nt_compare(px, qx);
    if (cx == SMALLER) {  // horizontal, walked towards +x
      a = zero; b = unit_coefficient<FT>(1); c = -py;
    } else if (cx == EQUAL) {  // p equals q
      a = zero; b = zero; c = zero;
    } else {  // horizontal, walked towards -x
      a = zero; b = unit_coefficient<FT>(-1); c = py;
    }
  } else if (nt_compare(px, qx) == EQUAL) {
    if (nt_compare(py, qy) == SMALLER) {  // vertical, walked towards +y
      a = unit_coefficient<FT>(-1); b = zero; c = px;
    } else {  // vertical, walked towards -y
      a = unit_coefficient<FT>(1); b = zero; c = -px;
    }
  } else {
    return false;
  }
  return true;
}

// The line through p and q, oriented from p to q; (0, 0, 0), the null line,
// when p equals q.
template <class FT>
void line_from_points(const FT& px, const FT& py, const FT& qx, const FT& qy,
                      FT& a, FT& b, FT& c) {
  if (axis_parallel_line(px, py, qx, qy, a, b, c)) return;
  a = py - qy;
  b = qx - px;
  c = (-px) * a - py * b;
}

// The line through p with direction d: its direction (b, -a) is d itself.
template <class FT>
void line_from_point_direction(const FT& px, const FT& py, const FT& dx,
                               const FT& dy, FT& a, FT& b, FT& c) {
  a = -dy;
  b = dx;
  c = px * dy - py * dx;
}

// The point with index i on the line; consecutive indices step by the line's
// direction (b, -a). The test of b is an exact zero test. The null line has
// no points: reaching it is a caller's bug.
template <class FT>
void line_point(const FT& a, const FT& b, const FT& c, int i, FT& x, FT& y) {
  if (kernel_detail::nt_is_exactly_zero(b)) {  // vertical line
    assert(!kernel_detail::nt_is_exactly_zero(a) &&
           "line_point: the null line (0, 0, 0) has no points");
    x = ((-b) - c) / a + FT(i) * b;
    y = FT(1) - FT(i) * a;
  } else {
    x = FT(1) + FT(i) * b;
    y = (-(a + c)) / b - FT(i) * a;
  }
}

template <class FT>
void midpoint(const FT& px, const FT& py, const FT& qx, const FT& qy, FT& x,
              FT& y) {
  x = (px + qx) / FT(2);
  y = (py + qy) / FT(2);
}

}  // namespace VESK
