#pragma once
// Leaves written as text, for the expression tests.

#include <VESK/KAVU/Expr.h>

#include <gmpxx.h>

#include <string>

namespace expr_test {

inline KAVU::BigInt bigInt(const std::string& text) { return KAVU::BigInt(mpz_class(text).get_mpz_t()); }

// A rational from "n/d" (canonicalised), as a BigRat leaf.
inline KAVU::Expr rat(const std::string& text) {
  mpq_class q(text);
  q.canonicalize();
  return KAVU::Expr(KAVU::BigRat(q.get_mpq_t()));
}

inline KAVU::Expr integer(const std::string& text) { return KAVU::Expr(bigInt(text)); }

// n * 2^e (e may be negative) as one BigRat leaf.
inline KAVU::Expr dyadic(long n, long e) {
  mpq_class q(n);
  if (e >= 0)
    mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<unsigned long>(e));
  else
    mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<unsigned long>(-e));
  q.canonicalize();
  return KAVU::Expr(KAVU::BigRat(q.get_mpq_t()));
}

// The ends of v's interval square to at most and at least n.
inline bool bracketsSquareRoot(const KAVU::BigFloat& v, long n) {
  KAVU::BigFloat lo = v, hi = v;
  lo.lowerEndExact();
  hi.upperEndExact();
  return mpq_class((lo * lo).toBigRat().mpq()) <= n && mpq_class((hi * hi).toBigRat().mpq()) >= n;
}

}  // namespace expr_test
