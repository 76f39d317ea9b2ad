#pragma once
// The number-type traits of the conic code over the exact-real library:
// BigInt coefficients, BigRat input data and Expr algebraic numbers, with the
// library's conversion and square root and the quadratic equation over each
// of the three types (roots in increasing order).

#include <VESK/Conic_traits_2/Conic_algebra.h>
#include <VESK/KAVU/BigInt.h>
#include <VESK/KAVU/BigRat.h>
#include <VESK/KAVU/Expr.h>

namespace VESK {

struct KAVU_algebraic_number_traits
    : Algebraic_number_traits_base<KAVU::BigInt, KAVU::BigRat, KAVU::Expr> {};

}  // namespace VESK
