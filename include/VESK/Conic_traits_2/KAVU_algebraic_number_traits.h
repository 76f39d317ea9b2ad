#pragma once
// The number-type traits of the conic code over the exact-real library:
// BigInt coefficients, BigRat input data and Expr algebraic numbers, with the
// library's conversion and square root, the quadratic equation over each of
// the three types, and the real roots of integer polynomials (all in
// increasing order).

#include <VESK/Conic_traits_2/Conic_algebra.h>
#include <VESK/KAVU/BigInt.h>
#include <VESK/KAVU/BigRat.h>
#include <VESK/KAVU/ConstPolyRep.h>
#include <VESK/KAVU/Expr.h>
#include <VESK/KAVU/poly/Polynomial.h>
#include <VESK/KAVU/poly/Sturm.h>

namespace VESK {

struct KAVU_algebraic_number_traits
    : Algebraic_number_traits_base<KAVU::BigInt, KAVU::BigRat, KAVU::Expr> {
  using Polynomial = KAVU::Polynomial<KAVU::BigInt>;

  // c[0] .. c[d], lowest first; zero leading coefficients dropped (the zero
  // polynomial has degree -1).
  static Polynomial construct_polynomial(const KAVU::BigInt* c, int d) {
    return KAVU::KAVU_algebraic_number_traits::construct_polynomial(c, d);
  }

  // Degrees 1 and 2 without a Sturm sequence; higher ones by counting the
  // distinct real roots with one and taking them from the left.
  template <class Out>
  static Out polynomial_roots(const Polynomial& p, Out out) {
    return polynomial_roots_by_degree(
        p,
        [](const Polynomial& q, Out o) {
          const KAVU::Sturm<KAVU::BigInt> sturm(q);
          const int n = sturm.variationsAtMinusInfinity() - sturm.variationsAtPlusInfinity();
          for (int i = 1; i <= n; ++i) *o++ = KAVU::polynomialRoot(q, i);
          return o;
        },
        out);
  }
};

}  // namespace VESK
