// The kernels over the exact-real library's numbers, instantiated once, and
// the sphere reader.

#include <VESK/Exact_real_kernels.h>
#include <VESK/Kernel_io.h>

namespace VESK {

template class Point_2<Rational_kernel>;
template class Point_3<Rational_kernel>;
template class Sphere_3<Rational_kernel>;
template class Circle_2<Rational_kernel>;
template class Point_2<Algebraic_kernel>;
template class Line_2<Algebraic_kernel>;

std::istream& operator>>(std::istream& is, Sphere_3<Rational_kernel>& s) {
  Point_3<Rational_kernel> center;
  KAVU::BigRat squared_radius;
  is >> center;
  if (is.fail() || !detail_3::read_number(is, squared_radius)) return is;
  s.set(center, squared_radius, POSITIVE);
  return is;
}

}  // namespace VESK
