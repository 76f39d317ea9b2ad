#pragma once
// The planar part of the Cartesian kernel K over the number type NT: the
// object types (shared, reference-counted, immutable handles) and the
// kernel's planar predicates and constructions as static members.
//
// Every predicate ends in the number type's own tests: for lazy numbers an
// interval filter with the exact value computed only when the interval
// cannot decide; is_vertical and is_horizontal and the zero tests of
// compare_slopes go straight to the exact value. Results are -1, 0, +1.
//
// Names that the spatial part has too are also free functions over the
// object types, found by argument lookup: orientation, oriented_side and
// are_ordered_along_line (static members as well), do_intersect, and the
// intersections of Planar_intersections.h (free functions only).

#include <VESK/Cartesian/Circle_2.h>
#include <VESK/Cartesian/Planar_predicates.h>
#include <VESK/Cartesian/Ray_2.h>

#include <cassert>

namespace VESK {

template <class K, class NT>
struct Cartesian_base_2 {
  using Point_2 = VESK::Point_2<K>;
  using Vector_2 = VESK::Vector_2<K>;
  using Direction_2 = VESK::Direction_2<K>;
  using Line_2 = VESK::Line_2<K>;
  using Segment_2 = VESK::Segment_2<K>;
  using Ray_2 = VESK::Ray_2<K>;
  using Circle_2 = VESK::Circle_2<K>;

  // The point (0, 0) as two new integer constants.
  static Point_2 origin() { return Point_2(NT(0), NT(0)); }

  // Point order.
  static Comparison_result compare_x(const Point_2& p, const Point_2& q) {
    return kernel_detail::nt_compare(p.cx(), q.cx());
  }
  static Comparison_result compare_y(const Point_2& p, const Point_2& q) {
    return kernel_detail::nt_compare(p.cy(), q.cy());
  }
  // Lexicographic: x first, then y.
  static Comparison_result compare_xy(const Point_2& p, const Point_2& q) {
    Comparison_result r = kernel_detail::nt_compare(p.cx(), q.cx());
    return r != EQUAL ? r : kernel_detail::nt_compare(p.cy(), q.cy());
  }
  static bool less_xy(const Point_2& p, const Point_2& q) {
    return compare_xy(p, q) == SMALLER;
  }
  static bool equal(const Point_2& p, const Point_2& q) {
    if (p.identical(q)) return true;
    return kernel_detail::nt_compare(p.cx(), q.cx()) == EQUAL &&
           kernel_detail::nt_compare(p.cy(), q.cy()) == EQUAL;
  }
  // Lines: the same record, or the same oriented line.
  static bool equal(const Line_2& l1, const Line_2& l2) {
    if (l1.identical(l2)) return true;
    return equal_lines(l1.ca(), l1.cb(), l1.cc(), l2.ca(), l2.cb(), l2.cc());
  }

  static Orientation orientation(const Point_2& p, const Point_2& q,
                                 const Point_2& r) {
    return VESK::orientation(p.cx(), p.cy(), q.cx(), q.cy(), r.cx(), r.cy());
  }
  static Oriented_side oriented_side(const Line_2& l, const Point_2& p) {
    return VESK::oriented_side(l.ca(), l.cb(), l.cc(), p.cx(), p.cy());
  }

  // The y-order of p against l at p.x (+1: p above); 0 for a vertical l.
  static Comparison_result compare_y_at_x(const Point_2& p, const Line_2& l) {
    return VESK::compare_y_at_x(p.cx(), p.cy(), l.ca(), l.cb(), l.cc());
  }
  // The y-order of l1 against l2 at x = p.x; 0 when either is vertical.
  static Comparison_result compare_y_at_x(const Point_2& p, const Line_2& l1,
                                          const Line_2& l2) {
    return VESK::compare_y_at_x(p.cx(), l1.ca(), l1.cb(), l1.cc(), l2.ca(),
                                l2.cb(), l2.cc());
  }
  // The x-order of p against l at p.y (+1: p right of l); 0 for a
  // horizontal l.
  static Comparison_result compare_x_at_y(const Point_2& p, const Line_2& l) {
    return VESK::compare_y_at_x(p.cy(), p.cx(), l.cb(), l.ca(), l.cc());
  }
  // The x-order of l1 against l2 at y = p.y; 0 when either is horizontal.
  static Comparison_result compare_x_at_y(const Point_2& p, const Line_2& l1,
                                          const Line_2& l2) {
    return VESK::compare_y_at_x(p.cy(), l1.cb(), l1.ca(), l1.cc(), l2.cb(),
                                l2.ca(), l2.cc());
  }
  // A vertical line is steeper than every other; two vertical lines are equal.
  static Comparison_result compare_slopes(const Line_2& l1, const Line_2& l2) {
    return VESK::compare_slopes(l1.ca(), l1.cb(), l2.ca(), l2.cb());
  }

  // Exact zero tests of b (a); no filter.
  static bool is_vertical(const Line_2& l) {
    return kernel_detail::nt_is_exactly_zero(l.cb());
  }
  static bool is_horizontal(const Line_2& l) {
    return kernel_detail::nt_is_exactly_zero(l.ca());
  }

  // For three collinear points: q between p and r, ends included.
  static bool are_ordered_along_line(const Point_2& p, const Point_2& q,
                                     const Point_2& r) {
    return VESK::are_ordered_along_line(p.cx(), p.cy(), q.cx(), q.cy(), r.cx(),
                                        r.cy());
  }

  static Point_2 midpoint(const Point_2& p, const Point_2& q) {
    NT x, y;
    VESK::midpoint(p.cx(), p.cy(), q.cx(), q.cy(), x, y);
    return Point_2(x, y);
  }
  // The midpoint of a curve's source and target (segment curves).
  template <class Curve>
    requires requires(const Curve& c) { c.source(); c.target(); }
  static Point_2 midpoint(const Curve& cv) {
    return midpoint(Point_2(cv.source()), Point_2(cv.target()));
  }

  static Point_2 translated_point(const Point_2& p, const Vector_2& v) {
    return p + v;
  }
};

// Free forms of the kernel functions that the spatial part shares by name.
template <class K>
Orientation orientation(const Point_2<K>& p, const Point_2<K>& q,
                        const Point_2<K>& r) {
  return orientation(p.cx(), p.cy(), q.cx(), q.cy(), r.cx(), r.cy());
}

template <class K>
Oriented_side oriented_side(const Line_2<K>& l, const Point_2<K>& p) {
  return oriented_side(l.ca(), l.cb(), l.cc(), p.cx(), p.cy());
}

template <class K>
bool are_ordered_along_line(const Point_2<K>& p, const Point_2<K>& q,
                            const Point_2<K>& r) {
  return are_ordered_along_line(p.cx(), p.cy(), q.cx(), q.cy(), r.cx(), r.cy());
}

// For the xy-ordered ends of two segments whose xy-ranges interleave
// (p1 < p3 < p2 < p4): whether the segments meet.
template <class K>
bool interleaved_segments_meet(const Point_2<K>& p1, const Point_2<K>& p2,
                               const Point_2<K>& p3, const Point_2<K>& p4) {
  Orientation o = orientation(p1, p2, p3);
  if (o == COLLINEAR) return true;
  if (o == LEFT_TURN) return orientation(p3, p4, p2) != RIGHT_TURN;
  return orientation(p3, p4, p2) != LEFT_TURN;
}

// For the xy-ordered ends of two segments where the second lies within the
// first's xy-range (p1 < p3, p4 < p2): whether the segments meet.
template <class K>
bool nested_segments_meet(const Point_2<K>& p1, const Point_2<K>& p2,
                          const Point_2<K>& p3, const Point_2<K>& p4) {
  Orientation o = orientation(p1, p2, p3);
  if (o == COLLINEAR) return true;
  if (o == LEFT_TURN) return orientation(p1, p2, p4) != LEFT_TURN;
  return orientation(p1, p2, p4) != RIGHT_TURN;
}

// Whether two closed segments meet: by the xy-order of their ends and at
// most three orientation tests. Touching, crossing and collinear overlap all
// count; a point segment counts when it lies on the other segment.
template <class K>
bool do_intersect(const Segment_2<K>& s1, const Segment_2<K>& s2) {
  using P = Point_2<K>;
  auto ordered = [](const Segment_2<K>& s, P& lo, P& hi) {
    P a = s.source(), b = s.target();
    if (K::less_xy(a, b)) {
      lo = a; hi = b;
    } else {
      lo = b; hi = a;
    }
  };
  P a_lo, a_hi, b_lo, b_hi;
  ordered(s1, a_lo, a_hi);
  ordered(s2, b_lo, b_hi);
  if (K::less_xy(a_hi, b_lo) || K::less_xy(b_hi, a_lo)) return false;
  switch (K::compare_xy(a_lo, b_lo)) {
    case EQUAL:
      return true;
    case SMALLER:  // s1 starts first
      switch (K::compare_xy(a_hi, b_lo)) {
        case SMALLER: return false;
        case EQUAL: return true;
        case LARGER: break;
      }
      switch (K::compare_xy(a_hi, b_hi)) {
        case SMALLER: return interleaved_segments_meet(a_lo, a_hi, b_lo, b_hi);
        case EQUAL: return true;
        case LARGER: return nested_segments_meet(a_lo, a_hi, b_lo, b_hi);
      }
      break;
    case LARGER:  // s2 starts first
      switch (K::compare_xy(b_hi, a_lo)) {
        case SMALLER: return false;
        case EQUAL: return true;
        case LARGER: break;
      }
      switch (K::compare_xy(b_hi, a_hi)) {
        case SMALLER: return interleaved_segments_meet(b_lo, b_hi, a_lo, a_hi);
        case EQUAL: return true;
        case LARGER: return nested_segments_meet(b_lo, b_hi, a_lo, a_hi);
      }
      break;
  }
  assert(!"do_intersect: a comparison gave a value other than -1, 0, +1");
  return false;
}

}  // namespace VESK
