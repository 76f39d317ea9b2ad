// The conic arcs over the exact-real library, compiled once.

#include <VESK/Conic_traits_2.h>

namespace VESK {

template class _Conic_arc_2<Rational_kernel, Algebraic_kernel, KAVU_algebraic_number_traits>;
template class _Conic_x_monotone_arc_2<Rational_kernel, Algebraic_kernel,
                                       KAVU_algebraic_number_traits>;

}  // namespace VESK
