#pragma once
// Number-type traits for testing the conic code before and beside the exact
// real type: integers and rationals of the exact-real library, algebraic
// numbers as the 4096-bit MPFR stand-in (Mpfr_real.h).

#include "Mpfr_poly_roots.h"
#include "Mpfr_real.h"

#include <VESK/Cartesian.h>
#include <VESK/Conic_traits_2.h>
#include <VESK/Conic_traits_2/Conic_algebra.h>
#include <VESK/Support/Object.h>

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <vector>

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

// The x-monotone arcs that make_x_monotone writes for arc, in order.
template <class Traits>
std::vector<typename Traits::X_monotone_curve_2> x_monotone_pieces(
    const typename Traits::Curve_2& arc) {
  std::vector<VESK::Object> objs;
  Traits::make_x_monotone(arc, std::back_inserter(objs));
  std::vector<typename Traits::X_monotone_curve_2> out(objs.size());
  for (std::size_t i = 0; i < objs.size(); ++i)
    if (!objs[i].assign(out[i])) throw std::logic_error("make_x_monotone wrote no arc");
  return out;
}

// The conic traits over the exact-real library.
using Kavu_conic_traits = VESK::Conic_traits_2<VESK::Rational_kernel, VESK::Algebraic_kernel,
                                               VESK::KAVU_algebraic_number_traits>;

// The conic traits that the tables run over.
using Conic_traits_types = ::testing::Types<Kavu_conic_traits, Mpfr_conic_traits>;

// Short names for table tests over any of the conic traits.
template <class Traits_>
struct Conic_names {
  using Traits = Traits_;
  using Arc = typename Traits::Curve_2;
  using Xarc = typename Traits::X_monotone_curve_2;
  using Point = typename Traits::Point_2;
  using Alg_point = typename Arc::Alg_point_2;
  using A = typename Traits::Nt_traits::Algebraic;

  static Alg_point pt(const A& x, const A& y) { return Alg_point(x, y); }
  static std::vector<Xarc> pieces(const Arc& arc) { return x_monotone_pieces<Traits>(arc); }
  // p has the coordinates (x, y).
  static bool at(const Point& p, const A& x, const A& y) {
    return p.x().compare(x) == 0 && p.y().compare(y) == 0;
  }
};

}  // namespace vesk_test
