#pragma once
// The curve traits of the triangle diagrams: the geometric operations on
// segment curves (Arr_segment_2) that the arrangement, the sweep, the
// overlay and the envelope ask. All of them are exact; they use no state of
// the traits object.
//
// Results of comparisons are -1 (smaller, below, left), 0, +1. Intersections
// are written as Objects holding either an Intersection_point, a point with
// its multiplicity (1 for a crossing or touching, 0 for "not defined": two
// collinear curves that only share an end), or an overlapping curve.

#include <VESK/Arr_segment_2.h>
#include <VESK/Cartesian/Planar_intersections.h>
#include <VESK/Curve_traits_2/Straight_curve_traits_base_2.h>

#include <cassert>

namespace VESK {

// Points, curve ends, the orders beside a common point and split come from
// the base.
template <class K>
class Segment_traits_2 : public Straight_curve_traits_base_2<K, Arr_segment_2<K>> {
  using Base = Straight_curve_traits_base_2<K, Arr_segment_2<K>>;

 public:
  using typename Base::Point_2;
  using typename Base::Line_2;
  using typename Base::X_monotone_curve_2;
  using typename Base::Intersection_point;

  // Whether p.x lies in cv's closed x-range.
  static bool is_in_x_range(const X_monotone_curve_2& cv, const Point_2& p) {
    return cv.is_in_x_range(p);
  }

  // The y-order of p against cv at p.x, p in cv's x-range. A vertical curve
  // answers 0 for every point from its lower to its upper end.
  static Comparison_result compare_y_at_x(const Point_2& p,
                                          const X_monotone_curve_2& cv) {
    if (!cv.is_vertical()) return K::compare_y_at_x(p, cv.supporting_line());
    Comparison_result lo = K::compare_y(p, cv.left());
    Comparison_result hi = K::compare_y(p, cv.right());
    return lo == hi ? lo : EQUAL;
  }

  // The y-order of two curves whose x-ranges overlap and that do not cross
  // inside the overlap; curves that share their left end are ordered just
  // right of it.
  static Comparison_result compare_y_position(const X_monotone_curve_2& cv1,
                                              const X_monotone_curve_2& cv2) {
    const Point_2& l1 = cv1.left();
    const Point_2& l2 = cv2.left();
    Comparison_result r = K::compare_xy(l1, l2);
    if (r == SMALLER) return opposite(compare_y_at_x(l2, cv1));
    Comparison_result c = compare_y_at_x(l1, cv2);
    if (c != EQUAL || r != EQUAL) return c;
    return K::compare_slopes(cv1.supporting_line(), cv2.supporting_line());
  }

  // Whether the closed x-ranges meet.
  static bool do_x_ranges_overlap(const X_monotone_curve_2& cv1,
                                  const X_monotone_curve_2& cv2) {
    const Point_2& later_left =
        K::compare_x(cv1.left(), cv2.left()) == LARGER ? cv1.left() : cv2.left();
    const Point_2& earlier_right =
        K::compare_x(cv1.right(), cv2.right()) == SMALLER ? cv1.right() : cv2.right();
    return K::compare_x(later_left, earlier_right) != LARGER;
  }

  // The same line up to orientation, and end to end.
  static bool are_mergeable(const X_monotone_curve_2& cv1,
                            const X_monotone_curve_2& cv2) {
    if (!Base::same_unoriented_line(cv1.supporting_line(), cv2.supporting_line()))
      return false;
    return same_point(cv1.right(), cv2.left()) ||
           K::equal(cv2.right(), cv1.left());
  }

  // For two mergeable curves: the one whose right end meets the other's left
  // end, extended to the other's right end.
  static void merge(const X_monotone_curve_2& cv1, const X_monotone_curve_2& cv2,
                    X_monotone_curve_2& c) {
    assert(are_mergeable(cv1, cv2) && "merge: the curves do not continue each other");
    if (same_point(cv1.right(), cv2.left())) {
      c = cv1;
      c.set_right(cv2.right());
    } else {
      c = cv2;
      c.set_right(cv1.right());
    }
  }

  // Writes at most one Object: an Intersection_point or an overlap curve
  // (which carries cv1's supporting line).
  template <class OutputIterator>
  static OutputIterator intersect(const X_monotone_curve_2& cv1,
                                  const X_monotone_curve_2& cv2,
                                  OutputIterator out) {
    // Most pairs the sweep tries are apart: told by the intervals, they cost
    // no constructed crossing.
    if (Base::certainly_on_one_side(cv1.supporting_line(), cv2.left(), cv2.right()) ||
        Base::certainly_on_one_side(cv2.supporting_line(), cv1.left(), cv1.right()))
      return out;
    Object o = intersection(cv1.supporting_line(), cv2.supporting_line());
    if (o.is_empty()) return out;  // parallel lines
    Point_2 p;
    if (o.assign(p)) {
      if (Base::contains(cv1, p) && Base::contains(cv2, p))
        *out++ = make_object(Intersection_point(p, 1u));
      return out;
    }
    // the same line: from the larger left end to the smaller right end
    const Point_2& pl =
        K::compare_xy(cv1.left(), cv2.left()) == SMALLER ? cv2.left() : cv1.left();
    const Point_2& pr =
        K::compare_xy(cv1.right(), cv2.right()) == SMALLER ? cv1.right() : cv2.right();
    switch (K::compare_xy(pl, pr)) {
      case SMALLER: {
        bool left_directed =
            !cv1.is_directed_right() && !cv2.is_directed_right();
        X_monotone_curve_2 overlap =
            left_directed ? X_monotone_curve_2(cv1.supporting_line(), pr, pl)
                          : X_monotone_curve_2(cv1.supporting_line(), pl, pr);
        *out++ = make_object(overlap);
        break;
      }
      case EQUAL:  // collinear curves sharing only an end
        *out++ = make_object(Intersection_point(pr, 0u));
        break;
      case LARGER:
        break;
    }
    return out;
  }

 private:
  static bool same_point(const Point_2& p, const Point_2& q) {
    return p.identical(q) || (p.cx() == q.cx() && p.cy() == q.cy());
  }
};

}  // namespace VESK
