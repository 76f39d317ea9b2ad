#pragma once
// The Cartesian kernel over a number type NT. Its planar part (points, lines,
// segments, rays and their predicates, constructions and intersections) and
// its spatial part (points, planes, lines, segments and triangles in space)
// are mixed in from their own headers; objects are templates over the kernel
// and are shared, reference-counted, immutable handles.
//
// Instances: Cartesian<Lazy_exact_nt<Gmpq>> (the Kernel of the triangle and
// plane diagrams), Cartesian<double> where a formula is needed in plain doubles.

#include <VESK/Cartesian/Cartesian_base_2.h>
#include <VESK/Cartesian/Cartesian_base_3.h>

namespace VESK {

template <class NT>
class Cartesian : public Cartesian_base_2<Cartesian<NT>, NT>,
                  public Cartesian_base_3<Cartesian<NT>, NT> {
 public:
  using FT = NT;
  using RT = NT;
};

}  // namespace VESK
