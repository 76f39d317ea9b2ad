#pragma once
// The curve traits of the plane diagrams: the geometric operations on
// segments, rays and lines (Arr_linear_object_2). For finite ends every
// operation means what it means for segments (Segment_traits_2); a missing
// end lies at infinity, and the boundary codes tell where: per end and per
// axis -1 at minus infinity, 0 finite, +1 at plus infinity. End index 0 is
// the left end (x = -infinity), 1 the right end (x = +infinity).
//
// All operations are exact and use no state of the traits object.
// Intersections are written as Objects holding an Intersection_point (a point
// with multiplicity 1, or 0 for collinear curves that only share an end) or
// an overlapping curve, which may be unbounded.

#include <VESK/Arr_linear_object_2.h>
#include <VESK/Cartesian/Planar_intersections.h>
#include <VESK/Curve_traits_2/Straight_curve_traits_base_2.h>

#include <cassert>

namespace VESK {

// Points, curve ends (meaningful only where present), the orders beside a
// common finite point and split come from the base.
template <class K>
class Linear_traits_2 : public Straight_curve_traits_base_2<K, Arr_linear_object_2<K>> {
  using Base = Straight_curve_traits_base_2<K, Arr_linear_object_2<K>>;

 public:
  using typename Base::Point_2;
  using typename Base::Line_2;
  using typename Base::X_monotone_curve_2;
  using typename Base::Intersection_point;

  // Boundary codes. The x-code of end 0 (left) or 1 (right): 0 for vertical
  // and degenerate objects and for present ends.
  static Sign infinite_in_x(const X_monotone_curve_2& cv, int end) {
    if (cv.is_vertical() || cv.is_degenerate()) return ZERO;
    if (end == 0) return cv.has_left() ? ZERO : NEGATIVE;
    return cv.has_right() ? ZERO : POSITIVE;
  }
  static Sign infinite_in_y(const X_monotone_curve_2& cv, int end) {
    return end == 0 ? cv.left_infinite_in_y() : cv.right_infinite_in_y();
  }
  static bool is_finite(const X_monotone_curve_2& cv, int end) {
    return infinite_in_x(cv, end) == ZERO && infinite_in_y(cv, end) == ZERO;
  }

  // The y-order of two non-vertical curves as x tends to -infinity (end 0)
  // or +infinity (end 1); parallel lines keep their order at x = 0, and 0
  // means the two ends are the same vertex at infinity.
  static Comparison_result compare_y_at_infinite_x(const X_monotone_curve_2& cv1,
                                                   const X_monotone_curve_2& cv2,
                                                   int end) {
    const Line_2& l1 = cv1.supporting_line();
    const Line_2& l2 = cv2.supporting_line();
    Comparison_result s = K::compare_slopes(l1, l2);
    if (s != EQUAL) return end == 0 ? opposite(s) : s;
    return K::compare_y_at_x(K::origin(), l1, l2);
  }

  // The x-order of two vertical curves at either infinity of y: their order
  // at y = 0. The end indices do not matter.
  static Comparison_result compare_x_at_infinite_y(const X_monotone_curve_2& cv1,
                                                   const X_monotone_curve_2& cv2) {
    return K::compare_x_at_y(K::origin(), cv1.supporting_line(),
                             cv2.supporting_line());
  }
  static Comparison_result compare_x_at_infinite_y(const X_monotone_curve_2& cv1,
                                                   const X_monotone_curve_2& cv2,
                                                   int) {
    return compare_x_at_infinite_y(cv1, cv2);
  }
  static Comparison_result compare_x_at_infinite_y(const X_monotone_curve_2& cv1, int,
                                                   const X_monotone_curve_2& cv2, int) {
    return compare_x_at_infinite_y(cv1, cv2);
  }

  // Whether p.x lies in cv's closed x-range; a missing end of a vertical
  // object is compared through its line.
  static bool is_in_x_range(const X_monotone_curve_2& cv, const Point_2& p) {
    if (cv.is_vertical())
      return K::compare_x_at_y(p, cv.supporting_line()) == EQUAL;
    return cv.is_in_x_range(p);
  }

  // The y-order of p against cv at p.x, p in cv's x-range. A vertical curve
  // answers 0 from its lower to its upper end, a missing end being
  // infinitely far.
  static Comparison_result compare_y_at_x(const Point_2& p,
                                          const X_monotone_curve_2& cv) {
    if (!cv.is_vertical()) return K::compare_y_at_x(p, cv.supporting_line());
    Comparison_result lo = cv.has_left() ? K::compare_y(p, cv.left()) : LARGER;
    Comparison_result hi = cv.has_right() ? K::compare_y(p, cv.right()) : SMALLER;
    return lo == hi ? lo : EQUAL;
  }

  // The y-order of two curves whose x-ranges overlap and that do not cross
  // inside the overlap.
  static Comparison_result compare_y_position(const X_monotone_curve_2& cv1,
                                              const X_monotone_curve_2& cv2) {
    const bool inf1 = cv1.is_left_infinite(), inf2 = cv2.is_left_infinite();
    // both start at x = -infinity
    if (inf1 && inf2) return compare_y_at_infinite_x(cv1, cv2, 0);
    // only cv1 does
    if (inf1) {
      if (cv2.left_infinite_in_y() == NEGATIVE) return LARGER;
      return opposite(compare_y_at_x(cv2.left(), cv1));
    }
    // only cv2 does
    if (inf2) {
      if (cv1.left_infinite_in_y() == NEGATIVE) return SMALLER;
      return compare_y_at_x(cv1.left(), cv2);
    }
    const Sign c1 = cv1.left_infinite_in_y(), c2 = cv2.left_infinite_in_y();
    // cv1 vertical without lower end, cv2 with a finite left end
    if (c1 == NEGATIVE && c2 == ZERO) {
      if (K::compare_x_at_y(cv2.left(), cv1.supporting_line()) != LARGER)
        return SMALLER;
      return opposite(compare_y_at_x(cv2.left(), cv1));
    }
    // two vertical objects without lower ends
    if (c1 == NEGATIVE && c2 == NEGATIVE)
      return compare_x_at_infinite_y(cv1, cv2) == SMALLER ? LARGER : SMALLER;
    // cv1 with a finite left end, cv2 vertical without lower end
    if (c1 == ZERO && c2 == NEGATIVE) {
      if (K::compare_x_at_y(cv1.left(), cv2.supporting_line()) == LARGER)
        return compare_y_at_x(cv1.left(), cv2);
      return LARGER;
    }
    // two finite left ends: the segment rule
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
    const bool linf1 = cv1.is_left_infinite(), linf2 = cv2.is_left_infinite();
    const bool rinf1 = cv1.is_right_infinite(), rinf2 = cv2.is_right_infinite();
    if (linf1 && linf2) return true;
    if (rinf1 && rinf2) return true;
    End later_left = linf1 ? left_end(cv2)
                     : linf2 ? left_end(cv1)
                     : (compare_ends_x(left_end(cv1), left_end(cv2)) == LARGER
                            ? left_end(cv1)
                            : left_end(cv2));
    End earlier_right = rinf1 ? right_end(cv2)
                        : rinf2 ? right_end(cv1)
                        : (compare_ends_x(right_end(cv1), right_end(cv2)) == SMALLER
                               ? right_end(cv1)
                               : right_end(cv2));
    return compare_ends_x(later_left, earlier_right) != LARGER;
  }

  // The same line up to orientation, and a present end of one equal to a
  // present end of the other, right to left.
  static bool are_mergeable(const X_monotone_curve_2& cv1,
                            const X_monotone_curve_2& cv2) {
    if (!Base::same_unoriented_line(cv1.supporting_line(), cv2.supporting_line()))
      return false;
    return meets_right_to_left(cv1, cv2) || meets_right_to_left(cv2, cv1);
  }

  // For two mergeable curves: the one whose right end meets the other's left
  // end, extended to the other's right end (which may be missing).
  static void merge(const X_monotone_curve_2& cv1, const X_monotone_curve_2& cv2,
                    X_monotone_curve_2& c) {
    assert(are_mergeable(cv1, cv2) && "merge: the curves do not continue each other");
    const bool first_is_left = meets_right_to_left(cv1, cv2);
    const X_monotone_curve_2& l = first_is_left ? cv1 : cv2;
    const X_monotone_curve_2& r = first_is_left ? cv2 : cv1;
    c = l;
    if (r.has_right())
      c.set_right(r.right());
    else
      c.clear_right();
  }

  // Writes at most one Object: an Intersection_point or the overlap curve (a
  // copy of cv1 narrowed to cv2's present ends).
  template <class OutputIterator>
  static OutputIterator intersect(const X_monotone_curve_2& cv1,
                                  const X_monotone_curve_2& cv2,
                                  OutputIterator out) {
    // Most pairs the sweep tries are apart: a segment told by the intervals
    // to lie on one side of the other's line costs no constructed crossing.
    if (cv2.has_left() && cv2.has_right() &&
        Base::certainly_on_one_side(cv1.supporting_line(), cv2.left(), cv2.right()))
      return out;
    if (cv1.has_left() && cv1.has_right() &&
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
    // the same line
    X_monotone_curve_2 ov = cv1;
    if (cv2.has_left() &&
        (!cv1.has_left() || K::compare_xy(cv1.left(), cv2.left()) == SMALLER))
      ov.set_left(cv2.left());
    if (cv2.has_right() &&
        (!cv1.has_right() || K::compare_xy(cv1.right(), cv2.right()) == LARGER))
      ov.set_right(cv2.right());
    if (!ov.has_left() || !ov.has_right()) {  // unbounded overlap
      *out++ = make_object(ov);
      return out;
    }
    switch (K::compare_xy(ov.left(), ov.right())) {
      case SMALLER:
        *out++ = make_object(ov);
        break;
      case EQUAL:  // collinear curves sharing only an end
        *out++ = make_object(Intersection_point(ov.left(), 0u));
        break;
      case LARGER:
        break;
    }
    return out;
  }

 private:
  // A finite curve end for the x-range tests: a present point, or the
  // missing end of a vertical object (whose x is its line's).
  struct End {
    const X_monotone_curve_2* cv;
    bool present;
    const Point_2* p;
  };
  static End left_end(const X_monotone_curve_2& cv) {
    return End{&cv, cv.has_left(), &cv.left()};
  }
  static End right_end(const X_monotone_curve_2& cv) {
    return End{&cv, cv.has_right(), &cv.right()};
  }
  static Comparison_result compare_ends_x(const End& e1, const End& e2) {
    if (e1.present && e2.present) return K::compare_x(*e1.p, *e2.p);
    if (e1.present) return K::compare_x_at_y(*e1.p, e2.cv->supporting_line());
    if (e2.present)
      return opposite(K::compare_x_at_y(*e2.p, e1.cv->supporting_line()));
    return compare_x_at_infinite_y(*e1.cv, *e2.cv);
  }

  static bool meets_right_to_left(const X_monotone_curve_2& a,
                                  const X_monotone_curve_2& b) {
    return a.has_right() && b.has_left() && K::equal(a.right(), b.left());
  }
};

}  // namespace VESK
