#pragma once
// The exact kernel of the triangle and plane diagrams: the Cartesian kernel
// over lazy exact rationals. Predicates decide on intervals and fall back to
// exact rationals; constructions only build lazy nodes.
//
// The planar parts used everywhere are instantiated once, in
// src/geometry/Kernel_2.cpp.

#include <VESK/Cartesian.h>
#include <VESK/Cartesian/Planar_intersections.h>
#include <VESK/Kernel_3.h>
#include <VESK/Number_types/Gmpq.h>
#include <VESK/Number_types/Lazy_exact_nt.h>

namespace VESK {

using Kernel = Cartesian<Lazy_exact_nt<Gmpq>>;

extern template class Point_2<Kernel>;
extern template class Vector_2<Kernel>;
extern template class Direction_2<Kernel>;
extern template class Line_2<Kernel>;
extern template class Segment_2<Kernel>;
extern template class Ray_2<Kernel>;
extern template class Line_line_intersection<Kernel>;
extern template class Segment_line_intersection<Kernel>;
extern template class Ray_line_intersection<Kernel>;
extern template class Segment_segment_intersection<Kernel>;

extern template bool do_intersect<Kernel>(const Segment_2<Kernel>&,
                                          const Segment_2<Kernel>&);
extern template Object intersection<Kernel>(const Line_2<Kernel>&,
                                            const Line_2<Kernel>&);
extern template Object intersection<Kernel>(const Segment_2<Kernel>&,
                                            const Line_2<Kernel>&);
extern template Object intersection<Kernel>(const Ray_2<Kernel>&,
                                            const Line_2<Kernel>&);
extern template Object intersection<Kernel>(const Segment_2<Kernel>&,
                                            const Segment_2<Kernel>&);
extern template Object intersect_halfplane<Kernel>(const Line_2<Kernel>&,
                                                   const Line_2<Kernel>&);
extern template Object intersect_halfplane<Kernel>(const Ray_2<Kernel>&,
                                                   const Line_2<Kernel>&);

}  // namespace VESK
