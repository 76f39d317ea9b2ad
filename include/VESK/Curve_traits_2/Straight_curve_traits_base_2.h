#pragma once
// What the segment traits and the linear traits share, over a curve type
// Curve that keeps a supporting line and its left and right ends: the point
// predicates of the kernel, the curve ends, the order of two curves just
// beside a common point, splitting, and the line tests of merging and
// intersecting. All of them are exact and use no state of the traits object.
//
// Results of comparisons are -1 (smaller, below, left), 0, +1.

#include <VESK/Number_types/FPU.h>
#include <VESK/Number_types/Interval_nt.h>
#include <VESK/basic.h>

#include <concepts>
#include <utility>

namespace VESK {

template <class K, class Curve>
class Straight_curve_traits_base_2 {
 public:
  using Kernel = K;
  using Point_2 = typename K::Point_2;
  using Line_2 = typename K::Line_2;
  using X_monotone_curve_2 = Curve;
  using Curve_2 = X_monotone_curve_2;
  using Multiplicity = unsigned int;
  using Intersection_point = std::pair<Point_2, Multiplicity>;

  // Points.
  static Comparison_result compare_x(const Point_2& p, const Point_2& q) {
    return K::compare_x(p, q);
  }
  static Comparison_result compare_xy(const Point_2& p, const Point_2& q) {
    return K::compare_xy(p, q);
  }
  static bool equal(const Point_2& p, const Point_2& q) { return K::equal(p, q); }

  // Curve ends; a point is meaningful only when that end is present.
  static const Point_2& left_endpoint(const X_monotone_curve_2& cv) { return cv.left(); }
  static const Point_2& right_endpoint(const X_monotone_curve_2& cv) { return cv.right(); }
  static bool is_vertical(const X_monotone_curve_2& cv) { return cv.is_vertical(); }

  // The y-order just right (left) of a finite point that both curves pass
  // through and leave to that side: a vertical curve is above (below) every
  // other.
  static Comparison_result compare_y_at_x_right(const X_monotone_curve_2& cv1,
                                                const X_monotone_curve_2& cv2,
                                                const Point_2&) {
    return K::compare_slopes(cv1.supporting_line(), cv2.supporting_line());
  }
  static Comparison_result compare_y_at_x_left(const X_monotone_curve_2& cv1,
                                               const X_monotone_curve_2& cv2,
                                               const Point_2&) {
    return K::compare_slopes(cv2.supporting_line(), cv1.supporting_line());
  }

  // Cut cv at a point p of its interior into its left part c1 and its right
  // part c2; both keep cv's line and direction, and the far ends their flags.
  static void split(const X_monotone_curve_2& cv, const Point_2& p,
                    X_monotone_curve_2& c1, X_monotone_curve_2& c2) {
    c1 = cv;
    c1.set_right(p);
    c2 = cv;
    c2.set_left(p);
  }

 protected:
  static constexpr bool has_intervals = requires(const typename K::FT& x) {
    { x.approx() } -> std::convertible_to<Interval_nt<0>>;
  };

  static bool same_unoriented_line(const Line_2& l1, const Line_2& l2) {
    return l1.identical(l2) || K::equal(l1, l2) || K::equal(l1, l2.opposite());
  }
  // Whether p and q lie strictly on one side of l, as far as the intervals
  // of lazy numbers tell for certain: false when they cannot, and always
  // for number types without intervals. A filter for intersect, which then
  // has nothing to write.
  static bool certainly_on_one_side(const Line_2& l, const Point_2& p, const Point_2& q) {
    if constexpr (has_intervals) {
      Protect_FPU_rounding upward;
      const Interval_nt<0> a = l.ca().approx(), b = l.cb().approx(), c = l.cc().approx();
      const auto side = [&](const Point_2& r) {
        return sign((a * r.cx().approx() + b * r.cy().approx()) + c);
      };
      const Uncertain<Sign> s1 = side(p);
      if (!s1.is_certain() || s1.inf() == ZERO) return false;
      const Uncertain<Sign> s2 = side(q);
      return s2.is_certain() && s2.inf() == s1.inf();
    } else {
      (void)l;
      (void)p;
      (void)q;
      return false;
    }
  }

  // Whether p, a point of cv's supporting line, lies on cv.
  static bool contains(const X_monotone_curve_2& cv, const Point_2& p) {
    return cv.is_vertical() ? cv.is_in_y_range(p) : cv.is_in_x_range(p);
  }
};

}  // namespace VESK
