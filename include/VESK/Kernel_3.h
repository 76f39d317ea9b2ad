#pragma once
// The spatial part of the Cartesian kernel in one header: the objects and
// predicates (through Cartesian.h), the constructions and intersections that
// return Objects, and the triangle–triangle and triangle–segment tests.
//
// For the lazy kernel the tests and intersections are compiled once, in
// src/geometry/Kernel_3.cpp.

#include <VESK/Cartesian.h>
#include <VESK/Cartesian/Do_intersect_3.h>
#include <VESK/Cartesian/Intersections_3.h>
#include <VESK/Number_types/Gmpq.h>
#include <VESK/Number_types/Lazy_exact_nt.h>

namespace VESK {

namespace detail_3 {
using Lazy_kernel = Cartesian<Lazy_exact_nt<Gmpq>>;
}  // namespace detail_3

extern template bool do_intersect<detail_3::Lazy_kernel>(const Triangle_3<detail_3::Lazy_kernel>&,
                                                         const Triangle_3<detail_3::Lazy_kernel>&);
extern template bool do_intersect<detail_3::Lazy_kernel>(const Triangle_3<detail_3::Lazy_kernel>&,
                                                         const Segment_3<detail_3::Lazy_kernel>&);
extern template Object intersection<detail_3::Lazy_kernel>(const Plane_3<detail_3::Lazy_kernel>&,
                                                           const Line_3<detail_3::Lazy_kernel>&);
extern template Object intersection<detail_3::Lazy_kernel>(
    const Plane_3<detail_3::Lazy_kernel>&, const Segment_3<detail_3::Lazy_kernel>&);
extern template Object intersection<detail_3::Lazy_kernel>(const Plane_3<detail_3::Lazy_kernel>&,
                                                           const Plane_3<detail_3::Lazy_kernel>&);

}  // namespace VESK
