#pragma once
// The distinct real roots of a polynomial with integer coefficients, in
// increasing order, at the precision of Mpfr_real: counted and isolated
// exactly by a Sturm sequence over GMP rationals, then refined by Newton's
// method in MPFR (by bisection where Newton leaves the isolating interval).
// Independent of the exact-real library; shared by the conic stand-in traits
// and the MPFR oracles.

#include "Mpfr_real.h"

#include <gmpxx.h>

#include <vector>

namespace vesk_test {

// coeffs lowest first; leading zeros allowed. The zero polynomial and
// non-zero constants have no roots.
std::vector<Mpfr_real> real_roots(const std::vector<mpz_class>& coeffs);

}  // namespace vesk_test
