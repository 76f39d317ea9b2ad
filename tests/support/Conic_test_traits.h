#pragma once
// Number-type traits for testing the conic code before and beside the exact
// real type: integers and rationals of the exact-real library, algebraic
// numbers as the 4096-bit MPFR stand-in (Mpfr_real.h).

#include "Mpfr_real.h"

#include <VESK/Cartesian.h>
#include <VESK/Conic_traits_2/Conic_algebra.h>
#include <VESK/Conic_traits_2.h>

namespace vesk_test {

struct Mpfr_number_traits
    : VESK::Algebraic_number_traits_base<KAVU::BigInt, KAVU::BigRat, Mpfr_real> {};

using Mpfr_rat_kernel = VESK::Cartesian<KAVU::BigRat>;
using Mpfr_alg_kernel = VESK::Cartesian<Mpfr_real>;
using Mpfr_conic_traits =
    VESK::Conic_traits_2<Mpfr_rat_kernel, Mpfr_alg_kernel, Mpfr_number_traits>;
using Mpfr_conic_arc = Mpfr_conic_traits::Curve_2;

// A circle of a rational centre and squared radius, as the arcs read one.
struct Rational_circle {
  struct Center {
    KAVU::BigRat cx, cy;
    KAVU::BigRat x() const { return cx; }
    KAVU::BigRat y() const { return cy; }
  };
  Center c;
  KAVU::BigRat r2;
  Center center() const { return c; }
  KAVU::BigRat squared_radius() const { return r2; }
};

}  // namespace vesk_test
