#pragma once
// What a plane sweep needs of its traits. Every sweep needs the basic
// operations; the traits of curves that reach infinity (rays and lines) also
// supply the boundary codes and the orders at infinity, and only then is the
// code for events at infinity compiled in.
//
// Results are -1, 0, +1: left of / below / before, equal, right of / above /
// after. End index 0 is a curve's left (lexicographically smaller) end, 1
// its right end. A boundary code is -1 (at minus infinity), 0 (finite) or
// +1 (at plus infinity) in one coordinate.

#include <concepts>

#include <VESK/basic.h>

namespace VESK {

template <class T>
concept Sweep_traits = requires(const T& t, const typename T::Point_2& p,
                                const typename T::X_monotone_curve_2& cv) {
  { t.compare_xy(p, p) } -> std::convertible_to<Comparison_result>;
  // y-order of the point against the curve at the point's x.
  { t.compare_y_at_x(p, cv) } -> std::convertible_to<Comparison_result>;
  // y-order of two curves just right of a common point.
  { t.compare_y_at_x_right(cv, cv, p) } -> std::convertible_to<Comparison_result>;
  { t.left_endpoint(cv) } -> std::convertible_to<typename T::Point_2>;
  { t.right_endpoint(cv) } -> std::convertible_to<typename T::Point_2>;
};

template <class T>
concept Unbounded_sweep_traits =
    Sweep_traits<T> && requires(const T& t, const typename T::X_monotone_curve_2& cv, int end) {
      { t.infinite_in_x(cv, end) } -> std::convertible_to<int>;
      { t.infinite_in_y(cv, end) } -> std::convertible_to<int>;
      // y-order of two non-vertical curves at x = -infinity (end 0) or
      // x = +infinity (end 1).
      { t.compare_y_at_infinite_x(cv, cv, end) } -> std::convertible_to<Comparison_result>;
      // x-order of two vertical curves.
      { t.compare_x_at_infinite_y(cv, end, cv, end) } -> std::convertible_to<Comparison_result>;
    };

// x-order of a point against a curve's supporting line at the point's y
// (the line is not horizontal): the traits' own operation when it has one,
// else the kernel's on the supporting line.
template <class Traits>
Comparison_result sweep_compare_x_at_y(const Traits& tr, const typename Traits::Point_2& p,
                                       const typename Traits::X_monotone_curve_2& cv) {
  if constexpr (requires { tr.compare_x_at_y(p, cv); }) {
    return tr.compare_x_at_y(p, cv);
  } else {
    return Traits::Kernel::compare_x_at_y(p, cv.supporting_line());
  }
}

}  // namespace VESK
