// The spatial tests and intersections of the lazy kernel, instantiated once.

#include <VESK/Kernel.h>

namespace VESK {

using detail_3::Lazy_kernel;

// Each signature must match a template declared in the header. Swapped operands are a different
// function: (Triangle_3, Segment_3) gives no code for (Segment_3, Triangle_3).
template bool do_intersect<Lazy_kernel>(const Triangle_3<Lazy_kernel>&,
                                        const Triangle_3<Lazy_kernel>&);
template bool do_intersect<Lazy_kernel>(const Triangle_3<Lazy_kernel>&,
                                        const Segment_3<Lazy_kernel>&);
// The plane comes first in all three overloads; the result is an Object whatever the second
// operand is.
template Object intersection<Lazy_kernel>(const Plane_3<Lazy_kernel>&, const Line_3<Lazy_kernel>&);
template Object intersection<Lazy_kernel>(const Plane_3<Lazy_kernel>&,
                                          const Segment_3<Lazy_kernel>&);
template Object intersection<Lazy_kernel>(const Plane_3<Lazy_kernel>&,
                                          const Plane_3<Lazy_kernel>&);

}  // namespace VESK
