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
extern template class Round_shape<Point_3<Rational_kernel>, KAVU::BigRat>;  // Sphere_3
extern template class Round_shape<Point_2<Rational_kernel>, KAVU::BigRat>;  // Circle_2
extern template class Point_2<Algebraic_kernel>;
extern template class Line_2<Algebraic_kernel>;

}  // namespace VESK
