#pragma once
// Building and reading integer polynomials in tests, and the exact values of
// BigFloats as GMP rationals (independent of the library's own conversions).

#include <VESK/KAVU/BigFloat.h>
#include <VESK/KAVU/BigInt.h>
#include <VESK/KAVU/poly/Polynomial.h>
#include <VESK/KAVU/poly/Sturm.h>

#include <gmpxx.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace poly_tools {

using KAVU::BigFloat;
using KAVU::BigInt;
using KAVU::RootInterval;
using Poly = KAVU::Polynomial<BigInt>;
using Sturm = KAVU::Sturm<BigInt>;

inline KAVU::BigInt big(const mpz_class& v) { return KAVU::BigInt(v.get_mpz_t()); }
inline mpz_class toMpz(const KAVU::BigInt& v) { return mpz_class(v.mpz()); }

// Coefficients lowest first.
inline Poly poly(const std::vector<mpz_class>& c) {
  std::vector<KAVU::BigInt> b;
  for (const mpz_class& v : c) b.push_back(big(v));
  return Poly(static_cast<int>(b.size()) - 1, b.data());
}
inline Poly poly(std::initializer_list<long> c) {
  std::vector<mpz_class> v;
  for (long x : c) v.emplace_back(x);
  return poly(v);
}

// The nominal coefficients, lowest first.
inline std::vector<mpz_class> coeffs(const Poly& p) {
  std::vector<mpz_class> v;
  for (int i = 0; i <= p.degree(); ++i) v.push_back(toMpz(p[i]));
  return v;
}
inline std::vector<mpz_class> ints(std::initializer_list<long> c) {
  return std::vector<mpz_class>(c.begin(), c.end());
}

// The product of polynomials given by their coefficients.
inline std::vector<mpz_class> times(const std::vector<mpz_class>& a, const std::vector<mpz_class>& b) {
  std::vector<mpz_class> r(a.size() + b.size() - 1, 0);
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j) r[i + j] += a[i] * b[j];
  return r;
}

// The ends of a BigFloat's interval, centre ∓ err · 2^(14 exp).
inline mpq_class ulp(const KAVU::BigFloat& x) {
  mpq_class u(1);
  if (x.exponent() >= 0)
    mpz_mul_2exp(u.get_num_mpz_t(), u.get_num_mpz_t(), 14 * static_cast<unsigned long>(x.exponent()));
  else
    mpz_mul_2exp(u.get_den_mpz_t(), u.get_den_mpz_t(), 14 * static_cast<unsigned long>(-x.exponent()));
  return u;
}
// The centre of a BigFloat: m · 2^(14 exp).
inline mpq_class centre(const KAVU::BigFloat& x) {
  return mpq_class(toMpz(x.mantissa())) * ulp(x);
}

inline mpq_class lowerEnd(const KAVU::BigFloat& x) { return centre(x) - ulp(x) * static_cast<unsigned long>(x.error()); }
inline mpq_class upperEnd(const KAVU::BigFloat& x) { return centre(x) + ulp(x) * static_cast<unsigned long>(x.error()); }

inline mpq_class evaluate(const std::vector<mpz_class>& c, const mpq_class& x) {
  mpq_class v = 0;
  for (size_t i = c.size(); i-- > 0;) v = v * x + c[i];
  return v;
}

inline std::string show(const std::vector<mpz_class>& c) {
  std::ostringstream s;
  for (size_t i = c.size(); i-- > 0;) {
    s << (i + 1 < c.size() ? " + " : "") << "(" << c[i] << ")";
    if (i > 0) s << "x^" << i;
  }
  return s.str();
}

}  // namespace poly_tools
