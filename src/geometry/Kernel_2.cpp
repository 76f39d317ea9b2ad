// The planar part of the lazy kernel, instantiated once.

#include <VESK/Kernel.h>

namespace VESK {

// These definitions make the compiler emit every ordinary member of each class for Kernel here, so
// a member added to one of these templates must compile for Kernel even if nothing calls it.
template class Point_2<Kernel>;
template class Vector_2<Kernel>;
template class Direction_2<Kernel>;
template class Line_2<Kernel>;
template class Segment_2<Kernel>;
template class Ray_2<Kernel>;
template class Line_line_intersection<Kernel>;
template class Segment_line_intersection<Kernel>;
template class Ray_line_intersection<Kernel>;
template class Segment_segment_intersection<Kernel>;

// Free functions are not covered by the class lines above; operand order counts, so (Segment_2,
// Line_2) does not provide (Line_2, Segment_2).
template bool do_intersect<Kernel>(const Segment_2<Kernel>&, const Segment_2<Kernel>&);
template Object intersection<Kernel>(const Line_2<Kernel>&, const Line_2<Kernel>&);
template Object intersection<Kernel>(const Segment_2<Kernel>&, const Line_2<Kernel>&);
template Object intersection<Kernel>(const Ray_2<Kernel>&, const Line_2<Kernel>&);
template Object intersection<Kernel>(const Segment_2<Kernel>&, const Segment_2<Kernel>&);
template Object intersect_halfplane<Kernel>(const Line_2<Kernel>&, const Line_2<Kernel>&);
template Object intersect_halfplane<Kernel>(const Ray_2<Kernel>&, const Line_2<Kernel>&);

}  // namespace VESK
