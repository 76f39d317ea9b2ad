#pragma once
// The spatial part of the Cartesian kernel K over the number type NT: the
// object types (shared, reference-counted, immutable handles) and the
// kernel's point order as static members. The other spatial predicates,
// constructions and intersections are free functions over the object types
// (orientation, coplanar_orientation, oriented_side, intersection,
// do_intersect, ...), found by argument lookup; <VESK/Kernel_3.h> has them all.

#include <VESK/Cartesian/Box_3.h>
#include <VESK/Cartesian/Line_3.h>
#include <VESK/Cartesian/Plane_3.h>
#include <VESK/Cartesian/Point_3.h>
#include <VESK/Cartesian/Predicates_3.h>
#include <VESK/Cartesian/Segment_3.h>
#include <VESK/Cartesian/Sphere_3.h>
#include <VESK/Cartesian/Triangle_3.h>

namespace VESK {

template <class K, class NT>
struct Cartesian_base_3 {
  using Point_3 = VESK::Point_3<K>;
  using Vector_3 = VESK::Vector_3<K>;
  using Plane_3 = VESK::Plane_3<K>;
  using Line_3 = VESK::Line_3<K>;
  using Segment_3 = VESK::Segment_3<K>;
  using Triangle_3 = VESK::Triangle_3<K>;
  using Sphere_3 = VESK::Sphere_3<K>;
  using Box_3 = VESK::Box_3;

  // Lexicographic: x, then y, then z.
  static Comparison_result compare_xyz(const Point_3& p, const Point_3& q) {
    return detail_3::compare_xyz(p, q);
  }
  static bool less_xyz(const Point_3& p, const Point_3& q) {
    return detail_3::compare_xyz(p, q) == SMALLER;
  }
};

}  // namespace VESK
