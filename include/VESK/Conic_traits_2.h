#pragma once
// The curve traits of the sphere diagrams: x-monotone conic arcs with
// algebraic points, offering what the arrangement, the sweep, the overlay and
// the envelope ask of a curve traits class. All curves are bounded. All
// decisions are exact; results of comparisons are -1 (smaller, below, left),
// 0, +1.
//
// Template parameters: Rat_kernel over the rational type (the input data),
// Alg_kernel over the algebraic type (points and lines) and Nt_traits, the
// number-type traits of the conic code (see Conic_traits_2/Conic_arc_2.h).
//
// Not included by any header that the triangle and plane code includes.
// The arcs over the exact-real library, the curves of the sphere diagrams,
// are compiled once, in src/geometry/Conic_traits_2.cpp.

#include <VESK/Conic_traits_2/Conic_x_monotone_arc_2.h>
#include <VESK/Conic_traits_2/KAVU_algebraic_number_traits.h>
#include <VESK/Exact_real_kernels.h>
#include <VESK/Support/Object.h>

#include <utility>

namespace VESK {

template <class Rat_kernel_, class Alg_kernel_, class Nt_traits_>
class Conic_traits_2 {
 public:
  using Rat_kernel = Rat_kernel_;
  using Alg_kernel = Alg_kernel_;
  using Nt_traits = Nt_traits_;
  using Curve_2 = _Conic_arc_2<Rat_kernel, Alg_kernel, Nt_traits>;
  using X_monotone_curve_2 = _Conic_x_monotone_arc_2<Rat_kernel, Alg_kernel, Nt_traits>;
  using Point_2 = _Conic_point_2<Alg_kernel>;
  using Multiplicity = unsigned int;
  using Intersection_point = typename X_monotone_curve_2::Intersection_point;

  // Points, in the order of their coordinates.
  static Comparison_result compare_x(const Point_2& p, const Point_2& q) {
    return Alg_kernel::compare_x(p.point(), q.point());
  }
  static Comparison_result compare_xy(const Point_2& p, const Point_2& q) {
    return Alg_kernel::compare_xy(p.point(), q.point());
  }
  static bool equal(const Point_2& p, const Point_2& q) {
    return &p == &q || Alg_kernel::equal(p.point(), q.point());
  }
  static Comparison_result compare_y(const Point_2& p, const Point_2& q) {
    return Alg_kernel::compare_y(p.point(), q.point());
  }
  // With an empty id list.
  static Point_2 midpoint(const Point_2& p, const Point_2& q) {
    return Point_2(conic_midpoint<Alg_kernel>(p.point(), q.point()));
  }

  // Cuts an arc into x-monotone pieces at its vertical tangency points, in
  // the arc's direction, each piece wrapped in an Object; every piece carries
  // one new conic id. A whole conic without exactly two tangency points (a
  // point circle, an empty circle) has no bounded x-monotone pieces and gives
  // none.
  template <class Out>
  static Out make_x_monotone(const Curve_2& arc, Out out) {
    const Conic_id id = ++conic_id_counter;
    typename Alg_kernel::Point_2 tp[2];
    const int n = arc.vertical_tangency_points(tp);
    auto piece = [&](const auto& p, const auto& q) {
      *out++ = make_object(X_monotone_curve_2(arc, p, q, id));
    };
    if (arc.is_full_conic()) {
      if (n == 2) {
        piece(tp[0], tp[1]);
        piece(tp[1], tp[0]);
      }
      return out;
    }
    const auto& src = arc.source().point();
    const auto& trg = arc.target().point();
    if (n == 0) {
      *out++ = make_object(X_monotone_curve_2(arc, id));
    } else if (n == 1) {
      piece(src, tp[0]);
      piece(tp[0], trg);
    } else {
      // Which tangency point comes first from the source: the side of the
      // line T0 T1 that the source lies on, against the direction.
      const typename Alg_kernel::Line_2 l(tp[0], tp[1]);
      const Comparison_result sp = Alg_kernel::compare_y_at_x(src, l);
      const Comparison_result ov = Alg_kernel::compare_x(tp[0], tp[1]);
      const bool t1_first = (arc.orientation() == 1 && sp == ov) ||
                            (arc.orientation() == -1 && sp != ov);
      const auto& first = t1_first ? tp[1] : tp[0];
      const auto& second = t1_first ? tp[0] : tp[1];
      piece(src, first);
      piece(first, second);
      piece(second, trg);
    }
    return out;
  }

  // Curve ends and x-ranges.
  static const Point_2& left_endpoint(const X_monotone_curve_2& c) { return c.left(); }
  static const Point_2& right_endpoint(const X_monotone_curve_2& c) { return c.right(); }
  static bool is_vertical(const X_monotone_curve_2& c) { return c.is_vertical(); }
  static bool is_in_x_range(const X_monotone_curve_2& c, const Point_2& p) {
    return c.is_in_x_range(p);
  }
  static bool do_x_ranges_overlap(const X_monotone_curve_2& c1,
                                  const X_monotone_curve_2& c2) {
    const Point_2& l = compare_x(c1.left(), c2.left()) == LARGER ? c1.left() : c2.left();
    const Point_2& r = compare_x(c1.right(), c2.right()) == SMALLER ? c1.right() : c2.right();
    return compare_x(l, r) != LARGER;
  }

  // The y-order of p against c at p's x, p in c's x-range. A point found on
  // c's conic by arithmetic learns its id.
  static Comparison_result compare_y_at_x(const Point_2& p, const X_monotone_curve_2& c) {
    if (c.is_vertical()) {
      const Comparison_result b = compare_y(p, c.left());
      return b == compare_y(p, c.right()) ? b : EQUAL;
    }
    if (c.contains(p)) return EQUAL;
    if (compare_x(p, c.left()) == EQUAL) return compare_y(p, c.left());
    if (compare_x(p, c.right()) == EQUAL) return compare_y(p, c.right());
    return conic_detail::number_compare(p.y(), c.point_at_x(p).cy());
  }

  // The order of c1 against c2 just right (left) of p, a point of both: a
  // vertical arc lies above (below) every other.
  static Comparison_result compare_y_at_x_right(const X_monotone_curve_2& c1,
                                                const X_monotone_curve_2& c2,
                                                const Point_2& p) {
    if (c1.is_vertical()) return c2.is_vertical() ? EQUAL : LARGER;
    if (c2.is_vertical()) return SMALLER;
    return c1.compare_to_right(c2, p);
  }
  static Comparison_result compare_y_at_x_left(const X_monotone_curve_2& c1,
                                               const X_monotone_curve_2& c2,
                                               const Point_2& p) {
    if (c1.is_vertical()) return c2.is_vertical() ? EQUAL : SMALLER;
    if (c2.is_vertical()) return LARGER;
    return c1.compare_to_left(c2, p);
  }

  // The order of two arcs over their common x-range, decided just right of
  // a common left end.
  static Comparison_result compare_y_position(const X_monotone_curve_2& c1,
                                              const X_monotone_curve_2& c2) {
    const Point_2& p = c1.left();
    const Point_2& q = c2.left();
    const Comparison_result b = compare_xy(p, q);
    if (b == SMALLER) return opposite(compare_y_at_x(q, c1));
    const Comparison_result e = compare_y_at_x(p, c2);
    if (e != EQUAL || b != EQUAL) return e;
    return compare_y_at_x_right(c1, c2, p);
  }

  // Cuts c at a point p strictly inside it: c1 the left part, c2 the right.
  static void split(const X_monotone_curve_2& c, const Point_2& p,
                    X_monotone_curve_2& c1, X_monotone_curve_2& c2) {
    c.split(p, c1, c2);
  }
  // Writes Objects holding an overlap curve or Intersection_points, left to
  // right; the points of each pair of conics are computed once.
  template <class Out>
  Out intersect(const X_monotone_curve_2& c1, const X_monotone_curve_2& c2, Out out) const {
    return c1.intersect(c2, intersection_cache_, out);
  }
  const typename X_monotone_curve_2::Intersection_cache& intersection_cache() const {
    return intersection_cache_;
  }

  static bool are_mergeable(const X_monotone_curve_2& c1, const X_monotone_curve_2& c2) {
    return c1.can_merge_with(c2);
  }
  static void merge(const X_monotone_curve_2& c1, const X_monotone_curve_2& c2,
                    X_monotone_curve_2& c) {
    c = c1;
    c.merge(c2);
  }

 private:
  // The arrangement, the sweep and the envelope hold their traits through
  // const pointers; the cache only remembers what intersect computed.
  mutable typename X_monotone_curve_2::Intersection_cache intersection_cache_;
};

extern template class _Conic_arc_2<Rational_kernel, Algebraic_kernel,
                                   KAVU_algebraic_number_traits>;
extern template class _Conic_x_monotone_arc_2<Rational_kernel, Algebraic_kernel,
                                              KAVU_algebraic_number_traits>;

}  // namespace VESK
