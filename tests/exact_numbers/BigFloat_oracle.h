#pragma once
// Exact views of big floats over GMP's own C++ classes, independent of the
// library's arithmetic, and seeded random operands for property tests.

#include <VESK/KAVU/BigFloat.h>

#include <gmpxx.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>

namespace oracle {

inline mpz_class toMpz(const KAVU::BigInt& x) { return mpz_class(x.mpz()); }
inline KAVU::BigInt fromMpz(const mpz_class& x) { return KAVU::BigInt(x.get_mpz_t()); }

// m x 2^(14 exp), exactly.
inline mpq_class scaled(const mpz_class& m, long exp) {
  mpq_class q(m);
  if (exp >= 0)
    mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), 14 * exp);
  else
    mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), -14 * exp);
  return q;
}

inline mpq_class centre(const KAVU::BigFloat& x) { return scaled(toMpz(x.mantissa()), x.exponent()); }
inline mpq_class lo(const KAVU::BigFloat& x) {
  return scaled(toMpz(x.mantissa()) - x.error(), x.exponent());
}
inline mpq_class hi(const KAVU::BigFloat& x) {
  return scaled(toMpz(x.mantissa()) + x.error(), x.exponent());
}
inline bool contains(const KAVU::BigFloat& x, const mpq_class& q) { return lo(x) <= q && q <= hi(x); }

inline std::string describe(const KAVU::BigFloat& x) {
  std::ostringstream s;
  s << "(m " << toMpz(x.mantissa()) << ", err " << x.error() << ", exp " << x.exponent() << ")";
  return s.str();
}

// Normal form: err below 2^16, no zero chunk at the low end of an exact m.
inline bool isNormal(const KAVU::BigFloat& x) {
  if (x.error() >= (1u << 16)) return false;
  return x.error() != 0 || x.mantissa().isZero() || x.mantissa().lowestSetBit() < 14;
}

struct Operands {
  std::mt19937_64 rng;

  explicit Operands(std::uint64_t seed) : rng(seed) {}

  long uniform(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng); }

  // |m| of 1 to maxBits bits, the sign at random.
  mpz_class mantissa(long maxBits) {
    const long bits = uniform(1, maxBits);
    mpz_class m = 1;
    for (long b = 1; b < bits; ++b) m = m * 2 + uniform(0, 1);
    // Sometimes a run of low zero bits, so exact values meet whole zero chunks.
    if (uniform(0, 3) == 0) m <<= uniform(1, 40);
    return uniform(0, 1) ? m : mpz_class(-m);
  }

  // Exact or inexact (err up to 2^16 - 1), exponents within +-exps chunks.
  KAVU::BigFloat value(long maxBits, bool exact, long exps = 12) {
    const mpz_class m = mantissa(maxBits);
    const auto err = exact ? 0u : static_cast<std::uint32_t>(uniform(1, uniform(0, 1) ? 65535 : 20));
    return KAVU::BigFloat(fromMpz(m), err, static_cast<std::int32_t>(uniform(-exps, exps)));
  }
};

}  // namespace oracle
