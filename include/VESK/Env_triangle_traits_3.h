#pragma once
// The surface traits of the triangle diagrams: the segment curve traits plus
// the surface operations of the envelope algorithm on Env_triangle_3.
//
// - make_xy_monotone replaces a vertical triangle by the segments of its lower
//   (upper) boundary, each a segment surface; every other operation sees only
//   its pieces: non-vertical triangles and segment surfaces.
// - A projected boundary is written as Objects holding a Boundary_curve: a
//   curve and the side on which the surface lies, seen along the curve from
//   its left end to its right end (+1 left, that is above a non-vertical
//   curve or on the side of smaller x of a vertical one; -1 right; 0 neither,
//   for a segment surface).
// - A projected intersection is at most one Object: a Point_2, or an
//   Intersection_curve (a curve with multiplicity 1).
// - Comparisons answer -1 when the first surface is lower (smaller z), 0 when
//   equal, +1 when higher. All of them are exact; the traits hold no state.
//
// The work is done by the non-template members, compiled once for the lazy
// kernel in src/geometry/Env_triangle_traits_3.cpp; the members over output
// iterators only copy their results out.

#include <VESK/Arr_segment_2.h>
#include <VESK/Envelope_3/Env_triangle_3.h>
#include <VESK/Kernel.h>
#include <VESK/Segment_traits_2.h>
#include <VESK/Support/Object.h>

#include <utility>

namespace VESK {

template <class K>
class Env_triangle_traits_3 : public Segment_traits_2<K> {
 public:
  using Base = Segment_traits_2<K>;
  using Kernel = K;
  using FT = typename K::FT;
  using Point_2 = typename K::Point_2;
  using Line_2 = typename K::Line_2;
  using Segment_2 = typename K::Segment_2;
  using Point_3 = typename K::Point_3;
  using Line_3 = typename K::Line_3;
  using Plane_3 = typename K::Plane_3;
  using Segment_3 = typename K::Segment_3;
  using Triangle_3 = typename K::Triangle_3;
  using X_monotone_curve_2 = typename Base::X_monotone_curve_2;
  using Multiplicity = typename Base::Multiplicity;

  using Surface_3 = Env_triangle_3<K>;
  using Xy_monotone_surface_3 = Env_triangle_3<K>;
  using Boundary_curve = std::pair<X_monotone_curve_2, Sign>;
  using Intersection_curve = std::pair<X_monotone_curve_2, Multiplicity>;

  // At most two pieces of one surface, in the order they are written.
  struct Pieces {
    Xy_monotone_surface_3 piece[2];
    int count = 0;
    void push(const Xy_monotone_surface_3& s) { piece[count++] = s; }
  };

  // The pieces of a triangle for the lower (or upper) envelope. The choice
  // lives in this object only.
  class Make_xy_monotone {
   public:
    explicit Make_xy_monotone(bool is_lower) : is_lower_(is_lower) {}

    template <class OutputIterator>
    OutputIterator operator()(const Surface_3& t, OutputIterator out) const {
      const Pieces p = pieces(t);
      for (int i = 0; i < p.count; ++i) *out++ = p.piece[i];
      return out;
    }

    // A non-vertical triangle is its own piece. A vertical one gives one or
    // two segment surfaces. One whose vertices all project to a single point
    // gives none: it has no diagram, and one warning goes to the error stream.
    Pieces pieces(const Surface_3& t) const;

    // The lower (upper) of two points; equal heights give b.
    const Point_3& pick_by_z(const Point_3& a, const Point_3& b) const;

    // For a vertical triangle whose projected middle vertex is q (p and r
    // project to the ends): (p, q) and (q, r) when q lies below (above) the
    // segment pr in the triangle's plane, otherwise (p, r).
    Pieces vertical_triangle_pieces(const Point_3& p, const Point_3& q, const Point_3& r) const;

   private:
    bool is_lower_;
  };

  template <class OutputIterator>
  OutputIterator make_xy_monotone(const Surface_3& t, bool is_lower, OutputIterator out) const {
    return Make_xy_monotone(is_lower)(t, out);
  }

  // The boundary of a piece's projection: the three edges (P0, P1), (P1, P2),
  // (P2, P0) of a triangle, or the one curve of a segment surface.
  struct Boundary {
    Boundary_curve curve[3];
    int count = 0;
  };
  Boundary boundary_curves(const Xy_monotone_surface_3& s) const;

  template <class OutputIterator>
  OutputIterator projected_boundary(const Xy_monotone_surface_3& s, OutputIterator out) const {
    const Boundary b = boundary_curves(s);
    for (int i = 0; i < b.count; ++i) *out++ = make_object(b.curve[i]);
    return out;
  }

  // Empty, a Point_2 or an Intersection_curve.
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

  // The order of the heights above p; both surfaces are defined over p.
  Comparison_result compare_z_at_point(const Point_2& p, const Xy_monotone_surface_3& s1,
                                       const Xy_monotone_surface_3& s2) const;
  // Over the interior of cv, above which the surfaces do not cross: decided at
  // the first of the left end, the right end and the midpoint that differs.
  Comparison_result compare_z_over_curve(const X_monotone_curve_2& cv,
                                         const Xy_monotone_surface_3& s1,
                                         const Xy_monotone_surface_3& s2) const;
  // Just left of cv traversed from its left end to its right end, for two
  // non-vertical triangles that meet along cv; from the planes' coefficients.
  Comparison_result compare_z_on_side_of_curve(const X_monotone_curve_2& cv,
                                               const Xy_monotone_surface_3& s1,
                                               const Xy_monotone_surface_3& s2) const;

  // ---------------------------------------------------------------- auxiliaries

  // The curve from the projection of s's source to that of its target
  // (degenerate for a vertical segment).
  static X_monotone_curve_2 project_segment(const Segment_3& s);

  // The point of s above p. For a segment surface p must lie on the
  // projection of the segment (std::logic_error otherwise).
  Point_3 lift_point(const Point_2& p, const Xy_monotone_surface_3& s) const;
  Point_3 lift_point_to_vertical_triangle(const Point_2& p, const Xy_monotone_surface_3& s) const;

  // Whether the two closed pieces share a point in space; two segment
  // surfaces always count as intersecting.
  bool do_intersect(const Xy_monotone_surface_3& s1, const Xy_monotone_surface_3& s2) const;
  // An Object holding p when p lies on s, else empty.
  Object has_on(const Xy_monotone_surface_3& s, const Point_3& p) const;
  // Empty, a Point_3 or a Segment_3; coplanar triangles give empty.
  Object intersect_triangles(const Xy_monotone_surface_3& t1,
                             const Xy_monotone_surface_3& t2) const;
  // Two segment surfaces: a point or a segment only when they lie in one
  // vertical plane.
  Object intersect_vertical_triangles(const Xy_monotone_surface_3& t1,
                                      const Xy_monotone_surface_3& t2) const;
  // Empty, a Point_3, a Segment_3, or t itself when it lies in h.
  Object intersect_plane_and_triangle(const Plane_3& h, const Xy_monotone_surface_3& t) const;

  // The same handle, the same oriented plane, or opposite ones.
  static bool same_plane(const Plane_3& h1, const Plane_3& h2);
};

// The kernel triangles meet and all three vertices of t2 lie in t1's plane.
template <class K>
bool intersect_in_common_plane(const Env_triangle_3<K>& t1, const Env_triangle_3<K>& t2);

extern template class Env_triangle_traits_3<Kernel>;
extern template bool intersect_in_common_plane<Kernel>(const Env_triangle_3<Kernel>&,
                                                       const Env_triangle_3<Kernel>&);

}  // namespace VESK
