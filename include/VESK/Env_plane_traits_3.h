#pragma once
// The surface traits of the plane diagrams: the linear curve traits (segments,
// rays and lines) plus the surface operations of the envelope algorithm on
// planes a x + b y + c z + d = 0.
//
// - A non-vertical plane (c != 0) lies over the whole xy-plane and has no
//   projected boundary. A vertical plane (c = 0) lies over nothing but its
//   trace, the line a x + b y + d = 0, written as one Boundary_curve with side
//   0. A plane is its own and only xy-monotone piece.
// - A projected intersection is at most one Object: the Point_2 where the
//   traces of two vertical planes cross, or the Intersection_curve (the whole
//   projected line, multiplicity 1) of two non-vertical planes that cross.
//   A vertical and a non-vertical plane give nothing: the trace is already an
//   edge of the vertical plane's own diagram.
// - Comparisons answer -1 when the first surface is lower, 0 when equal, +1
//   when higher. Over its trace a vertical plane reaches arbitrarily low, so
//   it is lower than every non-vertical plane and equal to every other
//   vertical plane; this keeps the envelope independent of the input order.
//   Off the trace a vertical plane is defined nowhere; callers ask only where
//   both surfaces are defined. Faces never carry a vertical plane, so the
//   comparison beside a line is asked only for non-vertical planes.
// - All of them are exact and decided from the coefficients (interval filter,
//   exact on demand); nothing is lifted. The traits hold no state.
//
// The work is done by the non-template members, compiled once for the lazy
// kernel in src/geometry/Env_plane_traits_3.cpp.

#include <VESK/Arr_linear_object_2.h>
#include <VESK/Kernel.h>
#include <VESK/Linear_traits_2.h>
#include <VESK/Support/Object.h>

#include <istream>
#include <utility>

namespace VESK {

template <class K>
class Env_plane_traits_3 : public Linear_traits_2<K> {
 public:
  using Base = Linear_traits_2<K>;
  using Kernel = K;
  using FT = typename K::FT;
  using Point_2 = typename K::Point_2;
  using Line_2 = typename K::Line_2;
  using Plane_3 = typename K::Plane_3;
  using X_monotone_curve_2 = typename Base::X_monotone_curve_2;
  using Multiplicity = typename Base::Multiplicity;
  using Boundary_curve = std::pair<X_monotone_curve_2, Sign>;
  using Intersection_curve = std::pair<X_monotone_curve_2, Multiplicity>;

  // A plane surface: its plane, a boundary line and the whole-plane flag (a
  // default line and true for every surface built here: they carry no
  // information), and whether the plane is vertical (c exactly 0). Copies
  // share the plane; every surface shares one default line, so that a
  // surface, which every cell of a diagram lists, is a plane handle and two
  // flags.
  class _Env_plane {
   public:
    // h must be a plane: a = b = c = 0 throws std::logic_error (its trace
    // would be no line).
    explicit _Env_plane(const Plane_3& h);

    const Plane_3& plane() const { return plane_; }
    const Line_2& line() const { return default_line(); }
    bool is_whole_plane() const { return whole_plane_; }
    bool is_vertical() const { return vertical_; }

    // Reads a b c d and builds the plane a x + b y + c z + d = 0. A record cut
    // short or not a number, or one with a = b = c = 0, fails the stream and
    // leaves s unchanged; a = b = 0 with c != 0 is a horizontal plane.
    friend std::istream& operator>>(std::istream& is, _Env_plane& s) {
      return read_plane(is, s);
    }

   private:
    static std::istream& read_plane(std::istream& is, _Env_plane& s);
    // Never freed, so that surfaces destroyed during static destruction
    // still find it.
    static const Line_2& default_line() {
      static const Line_2* const line = new Line_2();
      return *line;
    }

    Plane_3 plane_;
    bool whole_plane_ = true;
    bool vertical_ = false;
  };

  using Surface_3 = _Env_plane;
  using Xy_monotone_surface_3 = _Env_plane;

  // The Intersection_curve of two planes is the whole locus where their
  // heights are equal, and their only intersection: a point where they are
  // equal lies on it exactly.
  static constexpr bool intersection_curve_is_equal_height_locus = true;

  // A plane is its own piece, for either envelope.
  template <class OutputIterator>
  OutputIterator make_xy_monotone(const Surface_3& s, bool /*is_lower*/,
                                  OutputIterator out) const {
    *out++ = s;
    return out;
  }

  // The trace of a vertical plane as a whole line (coefficients a, b, d),
  // or empty for a non-vertical plane.
  Object boundary_curve(const Xy_monotone_surface_3& s) const;

  template <class OutputIterator>
  OutputIterator projected_boundary(const Xy_monotone_surface_3& s, OutputIterator out) const {
    Object o = boundary_curve(s);
    if (!o.is_empty()) *out++ = o;
    return out;
  }

  // Empty, a Point_2 or an Intersection_curve. Parallel or equal planes,
  // vertical planes with parallel or equal traces, and a vertical against a
  // non-vertical plane give empty.
  Object projected_intersection(const Xy_monotone_surface_3& s1,
                                const Xy_monotone_surface_3& s2) const;

  template <class OutputIterator>
  OutputIterator projected_intersections(const Xy_monotone_surface_3& s1,
                                         const Xy_monotone_surface_3& s2,
                                         OutputIterator out) const {
    Object o = projected_intersection(s1, s2);
    if (!o.is_empty()) *out++ = o;
    return out;
  }

  // The order of the heights above p: the sign of
  // -((a1 x + b1 y + d1) c2 - (a2 x + b2 y + d2) c1) times sign(c1 c2).
  Comparison_result compare_z_at_point(const Point_2& p, const Xy_monotone_surface_3& s1,
                                       const Xy_monotone_surface_3& s2) const;
  // Over the interior of cv, above which the planes do not cross: decided at
  // one interior point (a segment's midpoint, a ray's point at parameter 1, a
  // line's point at parameter 1).
  Comparison_result compare_z_over_curve(const X_monotone_curve_2& cv,
                                         const Xy_monotone_surface_3& s1,
                                         const Xy_monotone_surface_3& s2) const;
  // Just left of cv's supporting line traversed from its smaller to its
  // larger points (just above a non-vertical line, on the side of smaller x
  // of a vertical one), for two non-vertical planes that meet along that line
  // or do not meet; the same for a line and its opposite. Parallel planes,
  // whose difference does not change across the line, are ordered by their
  // constant difference.
  Comparison_result compare_z_beside_line(const X_monotone_curve_2& cv,
                                          const Xy_monotone_surface_3& s1,
                                          const Xy_monotone_surface_3& s2) const;
  // The order of the heights at (0, 0): the comparison over a face that has
  // no boundary curve at all (the whole plane).
  Comparison_result compare_z_at_origin(const Xy_monotone_surface_3& s1,
                                        const Xy_monotone_surface_3& s2) const;

 private:
  // The vertical-plane rule; false when neither plane is vertical.
  static bool compare_vertical(const Xy_monotone_surface_3& s1,
                               const Xy_monotone_surface_3& s2, Comparison_result& r);
};

extern template class Env_plane_traits_3<Kernel>;

}  // namespace VESK
