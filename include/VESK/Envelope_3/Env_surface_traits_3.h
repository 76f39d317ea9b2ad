#pragma once
// What the envelope algorithm asks of a surface traits class (triangles,
// planes, spheres); the surface-data traits add a datum to its surfaces.
//
// - make_xy_monotone(surface, is_lower, out): writes the xy-monotone parts.
// - projected_boundary(part, out): writes Objects holding a
//   std::pair<X_monotone_curve_2, Sign>, the side of the curve (run from its
//   smaller end to its larger end) on which the part lies: +1 left (above a
//   non-vertical curve), -1 right, 0 neither; or a Point_2, an isolated point
//   of the projection. The curves meet only at their ends.
// - projected_intersections(part1, part2, out): writes Objects holding a
//   Point_2 or a std::pair<X_monotone_curve_2, Multiplicity>.
// - compare_z_at_point(p, part1, part2), compare_z_over_curve(cv, part1,
//   part2): -1 when the first is lower, 0 equal, +1 higher; over a curve
//   above which the two do not cross. The comparison beside a curve has a
//   form of its own per surface kind (see the element visitor).
//
// The traits' curve operations are those of its curve traits base.

#include <VESK/Support/Object.h>
#include <VESK/basic.h>

#include <concepts>

namespace VESK {

namespace detail_env {
struct Object_sink {
  Object_sink& operator*() { return *this; }
  Object_sink& operator++() { return *this; }
  Object_sink operator++(int) { return *this; }
  Object_sink& operator=(const Object&) { return *this; }
};
}  // namespace detail_env

template <class T>
concept Envelope_surface_traits_3 =
    requires(const T& t, const typename T::Xy_monotone_surface_3& s,
             const typename T::Point_2& p, const typename T::X_monotone_curve_2& cv,
             detail_env::Object_sink out) {
      typename T::Surface_3;
      typename T::Multiplicity;
      { t.projected_boundary(s, out) };
      { t.projected_intersections(s, s, out) };
      { t.compare_z_at_point(p, s, s) } -> std::convertible_to<Comparison_result>;
      { t.compare_z_over_curve(cv, s, s) } -> std::convertible_to<Comparison_result>;
    };

}  // namespace VESK
