#pragma once
// What the arrangement asks of its curve traits, and the few decisions it
// builds on them: the orders of two curves just beside a common point (with
// vertical curves handled here, so that traits need compare only non-vertical
// ones) and the clockwise test around a point.
//
// Results are -1, 0, +1: smaller / below / left, equal, larger / above / right.
// End 0 is a curve's left (lexicographically smaller) end, end 1 its right end;
// the left end of a vertical curve is its lower end. A boundary code is -1, 0 or
// +1 in one coordinate (at minus infinity, finite, at plus infinity).
//
// Traits whose curves reach infinity (rays and lines) supply the boundary codes
// and the orders at infinity; for the others every end is finite and the code
// for ends at infinity is not compiled.

#include <concepts>
#include <stdexcept>

#include <VESK/basic.h>

namespace VESK {

template <class T>
concept Arr_basic_traits = requires(const T& t, const typename T::Point_2& p,
                                    const typename T::X_monotone_curve_2& cv) {
  { t.compare_x(p, p) } -> std::convertible_to<Comparison_result>;
  { t.compare_xy(p, p) } -> std::convertible_to<Comparison_result>;
  { t.equal(p, p) } -> std::convertible_to<bool>;
  { t.is_vertical(cv) } -> std::convertible_to<bool>;
  { t.left_endpoint(cv) } -> std::convertible_to<typename T::Point_2>;
  { t.right_endpoint(cv) } -> std::convertible_to<typename T::Point_2>;
  // y-order of the point against the curve at the point's x (in its x-range).
  { t.compare_y_at_x(p, cv) } -> std::convertible_to<Comparison_result>;
  // y-order of two curves just right (left) of a common point that both leave
  // to that side.
  { t.compare_y_at_x_right(cv, cv, p) } -> std::convertible_to<Comparison_result>;
  { t.compare_y_at_x_left(cv, cv, p) } -> std::convertible_to<Comparison_result>;
  // y-order of two curves that do not cross over their common x-range; 0 when
  // the order must be decided just beside a common point.
  { t.compare_y_position(cv, cv) } -> std::convertible_to<Comparison_result>;
};

template <class T>
concept Arr_unbounded_traits =
    Arr_basic_traits<T> && requires(const T& t, const typename T::X_monotone_curve_2& cv, int end) {
      { t.infinite_in_x(cv, end) } -> std::convertible_to<int>;
      { t.infinite_in_y(cv, end) } -> std::convertible_to<int>;
      // y-order of two non-vertical curves at x = -infinity (end 0) or +infinity (1).
      { t.compare_y_at_infinite_x(cv, cv, end) } -> std::convertible_to<Comparison_result>;
      // x-order of two vertical curves.
      { t.compare_x_at_infinite_y(cv, end, cv, end) } -> std::convertible_to<Comparison_result>;
    };

// The x-order of a point against a (not horizontal) curve's line at the point's
// y: from the traits, or from their kernel and the curve's supporting line.
template <class T>
concept Has_compare_x_at_y = requires(const T& t, const typename T::Point_2& p,
                                      const typename T::X_monotone_curve_2& cv) {
  { t.compare_x_at_y(p, cv) } -> std::convertible_to<Comparison_result>;
};
template <class T>
concept Has_kernel_compare_x_at_y = requires(const typename T::Point_2& p,
                                             const typename T::X_monotone_curve_2& cv) {
  { T::Kernel::compare_x_at_y(p, cv.supporting_line()) } -> std::convertible_to<Comparison_result>;
};

template <class Traits>
class Arr_traits_basic_adaptor_2 {
  static_assert(Arr_basic_traits<Traits>, "the arrangement needs the basic curve operations");
  static_assert(!Arr_unbounded_traits<Traits> || Has_compare_x_at_y<Traits> ||
                    Has_kernel_compare_x_at_y<Traits>,
                "curves that reach infinity need the x-order of a point against a curve's line");

 public:
  using Point_2 = typename Traits::Point_2;
  using X_monotone_curve_2 = typename Traits::X_monotone_curve_2;
  static constexpr bool has_unbounded_curves = Arr_unbounded_traits<Traits>;

  explicit Arr_traits_basic_adaptor_2(const Traits* t = nullptr) : t_(t) {}
  const Traits& traits() const { return *t_; }

  Comparison_result compare_x(const Point_2& p, const Point_2& q) const {
    return t_->compare_x(p, q);
  }
  Comparison_result compare_xy(const Point_2& p, const Point_2& q) const {
    return t_->compare_xy(p, q);
  }
  bool equal(const Point_2& p, const Point_2& q) const { return t_->equal(p, q); }
  bool is_vertical(const X_monotone_curve_2& cv) const { return t_->is_vertical(cv); }
  Point_2 left_endpoint(const X_monotone_curve_2& cv) const { return t_->left_endpoint(cv); }
  Point_2 right_endpoint(const X_monotone_curve_2& cv) const { return t_->right_endpoint(cv); }
  Point_2 endpoint(const X_monotone_curve_2& cv, int end) const {
    return end == 0 ? left_endpoint(cv) : right_endpoint(cv);
  }
  Comparison_result compare_y_at_x(const Point_2& p, const X_monotone_curve_2& cv) const {
    return t_->compare_y_at_x(p, cv);
  }
  Comparison_result compare_y_position(const X_monotone_curve_2& a,
                                       const X_monotone_curve_2& b) const {
    return t_->compare_y_position(a, b);
  }

  // y-order just right of p of two curves leaving p to the right: a vertical
  // curve (going up from p) is above every other, two vertical ones are equal.
  Comparison_result compare_right(const X_monotone_curve_2& a, const X_monotone_curve_2& b,
                                  const Point_2& p) const {
    const bool va = is_vertical(a), vb = is_vertical(b);
    if (va || vb) return va && vb ? EQUAL : (va ? LARGER : SMALLER);
    return t_->compare_y_at_x_right(a, b, p);
  }
  // y-order just left of p of two curves leaving p to the left: a vertical
  // curve (going down from p) is below every other.
  Comparison_result compare_left(const X_monotone_curve_2& a, const X_monotone_curve_2& b,
                                 const Point_2& p) const {
    const bool va = is_vertical(a), vb = is_vertical(b);
    if (va || vb) return va && vb ? EQUAL : (va ? SMALLER : LARGER);
    return t_->compare_y_at_x_left(a, b, p);
  }

  // Boundary codes of a curve end; every end of bounded traits is finite.
  int x_code(const X_monotone_curve_2& cv, int end) const {
    if constexpr (has_unbounded_curves)
      return t_->infinite_in_x(cv, end);
    else
      return (void)cv, (void)end, 0;
  }
  int y_code(const X_monotone_curve_2& cv, int end) const {
    if constexpr (has_unbounded_curves)
      return t_->infinite_in_y(cv, end);
    else
      return (void)cv, (void)end, 0;
  }
  bool is_end_finite(const X_monotone_curve_2& cv, int end) const {
    return x_code(cv, end) == 0 && y_code(cv, end) == 0;
  }

  Comparison_result compare_y_at_infinite_x(const X_monotone_curve_2& a,
                                            const X_monotone_curve_2& b, int end) const {
    if constexpr (has_unbounded_curves)
      return t_->compare_y_at_infinite_x(a, b, end);
    else
      return no_ends_at_infinity(a, b, end);
  }
  Comparison_result compare_x_at_infinite_y(const X_monotone_curve_2& a,
                                            const X_monotone_curve_2& b) const {
    if constexpr (has_unbounded_curves)
      return t_->compare_x_at_infinite_y(a, 1, b, 1);
    else
      return no_ends_at_infinity(a, b, 0);
  }
  Comparison_result compare_x_at_y(const Point_2& p, const X_monotone_curve_2& cv) const {
    if constexpr (has_unbounded_curves && Has_compare_x_at_y<Traits>)
      return t_->compare_x_at_y(p, cv);
    else if constexpr (has_unbounded_curves)
      return Traits::Kernel::compare_x_at_y(p, cv.supporting_line());
    else
      return (void)p, no_ends_at_infinity(cv, cv, 0);
  }

  // All three curves have p as an end; `*_right` tells whether a curve leaves p
  // to the right (p is its left end). True when cv lies strictly inside the
  // clockwise turn around p from cv1 to cv2. The flags report that cv coincides
  // with cv1 (cv2) near p; a flag is raised only by a comparison that was made.
  // Clockwise order: the curves leaving right from highest to lowest, then the
  // curves leaving left from lowest to highest.
  bool lies_between_clockwise(const X_monotone_curve_2& cv, bool cv_right,
                              const X_monotone_curve_2& cv1, bool cv1_right,
                              const X_monotone_curve_2& cv2, bool cv2_right, const Point_2& p,
                              bool& cv_equal_cv1, bool& cv_equal_cv2) const {
    cv_equal_cv1 = false;
    cv_equal_cv2 = false;
    // cv1 leaves right, cv2 leaves left.
    if (cv1_right && !cv2_right) {
      if (cv_right) {
        const Comparison_result c = compare_right(cv1, cv, p);
        cv_equal_cv1 = (c == EQUAL);
        return c == LARGER;
      }
      const Comparison_result c = compare_left(cv2, cv, p);
      cv_equal_cv2 = (c == EQUAL);
      return c == LARGER;
    }
    // cv1 leaves left, cv2 leaves right.
    if (!cv1_right && cv2_right) {
      if (cv_right) {
        const Comparison_result c = compare_right(cv2, cv, p);
        cv_equal_cv2 = (c == EQUAL);
        return c == SMALLER;
      }
      const Comparison_result c = compare_left(cv1, cv, p);
      cv_equal_cv1 = (c == EQUAL);
      return c == SMALLER;
    }
    // Both leave right.
    if (cv1_right) {
      const Comparison_result r = compare_right(cv1, cv2, p);
      if (r == EQUAL) {
        if (cv_right && compare_right(cv1, cv, p) == EQUAL) {
          cv_equal_cv1 = cv_equal_cv2 = true;
          return false;
        }
        return true;
      }
      if (!cv_right) return r == SMALLER;
      const Comparison_result d = compare_right(cv1, cv, p);
      const Comparison_result e = compare_right(cv2, cv, p);
      cv_equal_cv1 = (d == EQUAL);
      cv_equal_cv2 = (e == EQUAL);
      if (r == LARGER) return d == LARGER && e == SMALLER;
      return !(d != LARGER && e != SMALLER);
    }
    // Both leave left.
    const Comparison_result r = compare_left(cv1, cv2, p);
    if (r == EQUAL) {
      if (!cv_right && compare_left(cv1, cv, p) == EQUAL) {
        cv_equal_cv1 = cv_equal_cv2 = true;
        return false;
      }
      return true;
    }
    if (cv_right) return r == LARGER;
    const Comparison_result d = compare_left(cv1, cv, p);
    const Comparison_result e = compare_left(cv2, cv, p);
    cv_equal_cv1 = (d == EQUAL);
    cv_equal_cv2 = (e == EQUAL);
    if (r == LARGER) return d == SMALLER || e == LARGER;
    return d == SMALLER && e == LARGER;
  }

 private:
  static Comparison_result no_ends_at_infinity(const X_monotone_curve_2&,
                                               const X_monotone_curve_2&, int) {
    throw std::logic_error("Arr_traits_basic_adaptor_2: these curves have no ends at infinity");
  }

  const Traits* t_;
};

}  // namespace VESK
