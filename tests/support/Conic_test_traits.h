#pragma once
// Number-type traits for testing the conic code before and beside the exact
// real type: integers and rationals of the exact-real library, algebraic
// numbers as the 4096-bit MPFR stand-in (Mpfr_real.h).

#include "Mpfr_poly_roots.h"
#include "Mpfr_real.h"

#include <VESK/Cartesian.h>
#include <VESK/Conic_traits_2/Conic_algebra.h>
#include <VESK/Conic_traits_2.h>

namespace vesk_test {

struct Mpfr_number_traits
    : VESK::Algebraic_number_traits_base<KAVU::BigInt, KAVU::BigRat, Mpfr_real> {
  // Integer coefficients, lowest first, without zero leading ones.
  struct Polynomial {
    std::vector<KAVU::BigInt> c;
    int degree() const { return static_cast<int>(c.size()) - 1; }
    const KAVU::BigInt& operator[](int i) const { return c[i]; }
  };

  static Polynomial construct_polynomial(const KAVU::BigInt* c, int d) {
    while (d >= 0 && c[d].sign() == 0) --d;
    return Polynomial{std::vector<KAVU::BigInt>(c, c + d + 1)};
  }

  template <class Out>
  static Out polynomial_roots(const Polynomial& p, Out out) {
    return polynomial_roots_by_degree(p, [](const Polynomial& q, Out o) {
      std::vector<mpz_class> z;
      for (const KAVU::BigInt& x : q.c) z.emplace_back(mpz_class(x.mpz()));
      for (const Mpfr_real& r : real_roots(z)) *o++ = r;
      return o;
    }, out);
  }
};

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
