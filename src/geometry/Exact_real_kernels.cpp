// The kernels over the exact-real library's numbers, instantiated once.

#include <VESK/Exact_real_kernels.h>

namespace VESK {

template class Point_2<Rational_kernel>;
template class Point_3<Rational_kernel>;
template class Round_shape<Point_3<Rational_kernel>, KAVU::BigRat>;  // Sphere_3
template class Round_shape<Point_2<Rational_kernel>, KAVU::BigRat>;  // Circle_2
template class Point_2<Algebraic_kernel>;
template class Line_2<Algebraic_kernel>;

}  // namespace VESK
