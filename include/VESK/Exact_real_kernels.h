#pragma once
// The Cartesian kernels over the exact-real library's numbers, used by the
// sphere diagrams: Cartesian<KAVU::BigRat> for the rational input (sphere
// centres and squared radii, their projected circles), Cartesian<KAVU::Expr>
// for the algebraic points and lines of the conic traits. Every predicate is
// an exact decision of the number type. The parts the conic and sphere code
// use are instantiated once, in src/geometry/Exact_real_kernels.cpp.

#include <VESK/Cartesian.h>
#include <VESK/Cartesian/Intersections_3.h>
#include <VESK/KAVU/BigRat.h>
#include <VESK/KAVU/Expr.h>

namespace KAVU {

// The number tests through which the kernel decides (Number_tests.h).
inline int sign(const BigRat& x) { return x.sign(); }
inline int compare(const BigRat& x, const BigRat& y) { return x.compare(y); }
inline BigRat abs(const BigRat& x) { return x.sign() < 0 ? -x : x; }

}  // namespace KAVU

namespace VESK {

using Rational_kernel = Cartesian<KAVU::BigRat>;
using Algebraic_kernel = Cartesian<KAVU::Expr>;

extern template class Point_2<Rational_kernel>;
extern template class Point_3<Rational_kernel>;
extern template class Sphere_3<Rational_kernel>;
extern template class Circle_2<Rational_kernel>;
extern template class Point_2<Algebraic_kernel>;
extern template class Line_2<Algebraic_kernel>;

// Reads x, y and z of the centre, then the squared radius; the orientation is
// +1. A failed read leaves the sphere as it was and the stream failed.
std::istream& operator>>(std::istream& is, Sphere_3<Rational_kernel>& s);

}  // namespace VESK
