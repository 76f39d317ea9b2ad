#pragma once
// Number-type traits for testing the conic code before and beside the exact
// real type: integers and rationals of the exact-real library, algebraic
// numbers as the 4096-bit MPFR stand-in (Mpfr_real.h).

#include "Mpfr_real.h"

#include <VESK/Conic_traits_2/Conic_algebra.h>

namespace vesk_test {

struct Mpfr_number_traits
    : VESK::Algebraic_number_traits_base<KAVU::BigInt, KAVU::BigRat, Mpfr_real> {};

}  // namespace vesk_test
