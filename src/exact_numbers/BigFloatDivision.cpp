// Big floats to a precision: quotients, cutting to relative and absolute
// precisions, and square roots by Newton's iteration.

#include "BigFloatOps.h"

#include <VESK/KAVU/Diagnostics.h>

#include <cmath>
#include <stdexcept>

namespace KAVU {

namespace {

// Computes quotients, cuts and square roots on integer mantissas and attaches an error bound to
// each result. Callers ask for r relative and a absolute bits, where plus infinity switches a
// constraint off; both become chunk positions, and coarserCut picks the one to use. The public
// square root makes the exponent even and hands an integer to the Newton iteration, which returns
// an approximation with no error attached. The caller then adds the bound, in units of the
// result's grid, and normalizes.
const extLong& plusInfinity() { return extLong::positiveInfinity(); }

// The chunk at which a result of relative cut tr and absolute cut ta is cut:
// the coarser of the two constraints that apply.
long coarserCut(const extLong& r, const extLong& a, long tr, long ta) {
  // Meeting the looser of two finite precisions is enough: tr = -2 and ta = -5 give -2.
  if (r.isPositiveInfinity() || a.isNegativeInfinity()) return ta;
  if (a.isPositiveInfinity()) return tr;
  return tr > ta ? tr : ta;
}

// Both precisions unbounded would ask for infinitely many bits.
void checkBounded(const extLong& r, const extLong& a) {
  if (r.isPositiveInfinity() && a.isPositiveInfinity())
    throw std::logic_error("BigFloat: a precision of infinitely many bits");
}

// n must not be negative, since the cast would turn it into a huge shift.
BigInt powerOfTwo(long n) { return BigInt(1) << static_cast<unsigned long>(n); }

}  // namespace

BigFloat BigFloat::divide(const BigInt& N, const BigInt& D, const extLong& r, const extLong& a) {
  if (D.isZero()) reportDiagnostic("BigFloat error: zero divisor.", __FILE__, __LINE__, true);
  if (N.isZero()) return BigFloat();
  checkBounded(r, a);
  // |N / D| exceeds 2^(bits of N - 1 - bits of D), so a unit at tr is below 2^-r of the quotient.
  // For 1 / 3 with r = 10 and a infinite, floor(-12 / 14) = -1, and 16384 / 3 gives 5461 ± 1 at
  // exp -1.
  const long tr = floorChunks((extLong(N.bitLength()) - r - extLong(D.bitLength()) - 1).value());
  const long ta = floorChunks((-a).value());
  const long exp = coarserCut(r, a, tr, ta);
  BigInt m, rem;
  mpz_tdiv_qr(m.mpzForWrite(), rem.mpzForWrite(), shiftByChunks(N, -exp).mpz(), D.mpz());
  // A cut above the units may have dropped bits of N, so a zero remainder proves exactness only
  // when exp <= 0.
  BigFloat q = BigFloatOps::make(m, exp > 0 || !rem.isZero() ? 1 : 0, exp);
  BigFloatOps::normalize(BigFloatOps::body(q));
  return q;
}

BigFloat BigFloat::divide(const BigFloat& x, const BigFloat& y, const extLong& R) {
  if (y.containsZero())
    reportDiagnostic("BigFloat error: possible zero divisor.", __FILE__, __LINE__, true);
  const BigFloatBody &a = *x.rep_, &b = *y.rep_;
  if (a.err == 0 && b.err == 0) {
    // The absolute precision passed below is infinite, so an infinite R would be refused by
    // checkBounded; the default replaces it.
    const extLong r = R.sign() < 0 || R.isPositiveInfinity() ? defaultDivisionPrecision : R;
    BigFloat q = divide(a.m, b.m, r, plusInfinity());
    BigFloatOps::body(q).exp += a.exp - b.exp;
    return q;
  }
  // The smallest magnitude y can have, which makes the error bounds below the largest; it is at
  // least 1 when y excludes zero.
  const BigInt divisor = KAVU::abs(b.m) - BigInt(static_cast<unsigned long>(b.err));
  BigFloat q = BigFloatOps::fresh();
  BigInt bigErr, rem;
  if (x.containsZero()) {
    // The quotient is centred on zero, and its error is the largest |x| over the smallest |y|: 1 ±
    // 2 over 4 ± 1 gives 0 ± 1.
    BigFloatOps::set(q, BigInt(), 0, static_cast<long>(a.exp) - b.exp);
    mpz_tdiv_qr(bigErr.mpzForWrite(), rem.mpzForWrite(),
                (KAVU::abs(a.m) + BigInt(static_cast<unsigned long>(a.err))).mpz(), divisor.mpz());
  } else {
    // The quotient gets about as many bits as the less exact operand.
    const long g = a.m.bitLength(), h = b.m.bitLength();
    const long bits = a.err == 0 || (b.err != 0 && g >= h) ? h + 2 : g + 2;
    // The shifted dividend gets more than bits + h bits, so the quotient has at least the bits
    // wanted. With g = 20, h = 10 and x exact, bits = 12 and l = -1: 34 bits over 10 give at least
    // 24.
    const long l = ceilChunks(g - bits - h) - 1;
    BigInt m, remainder;
    mpz_tdiv_qr(m.mpzForWrite(), remainder.mpzForWrite(), shiftByChunks(a.m, -l).mpz(), b.m.mpz());
    BigFloatOps::set(q, m, 0, static_cast<long>(a.exp) + l - b.exp);
    // |x / y - m| <= (|q| + x.err moved onto the grid + y.err |m|) / (|y.m| - y.err);
    // the 2 covers the truncations of x.m and x.err when l >= 1.
    BigInt e1(static_cast<unsigned long>(a.err));
    e1 = l < 0 ? e1 << static_cast<unsigned long>(-14 * l) : e1 >> static_cast<unsigned long>(14 * l);
    BigInt numerator = KAVU::abs(remainder) + e1 + BigInt(l >= 1 ? 2 : 0);
    mpz_addmul_ui(numerator.mpzForWrite(), KAVU::abs(m).mpz(), b.err);
    mpz_tdiv_qr(bigErr.mpzForWrite(), rem.mpzForWrite(), numerator.mpz(), divisor.mpz());
  }
  // Both branches truncated their bound, so a remainder rounds it up.
  if (!rem.isZero()) bigErr = bigErr + BigInt(1);
  BigFloatOps::normalizeWithError(BigFloatOps::body(q), bigErr);
  return q;
}

BigFloat operator/(const BigFloat& x, const BigFloat& y) {
  return BigFloat::divide(x, y, defaultDivisionPrecision);
}

BigFloat::BigFloat(const BigRat& q, const extLong& r, const extLong& a)
    : BigFloat(divide(q.numerator(), q.denominator(), r, a)) {}

BigFloat BigFloat::approximate(const BigInt& I, const extLong& r, const extLong& a) {
  if (I.isZero()) return BigFloat();
  const long tr = floorChunks((-r + extLong(I.bitLength())).value());
  const long ta = floorChunks((-a).value());
  const long t = coarserCut(r, a, tr, ta);
  if (t > 0) return BigFloatOps::make(shiftByChunks(I, -t), 1, t);
  return BigFloatOps::make(I, 0, 0);
}

BigFloat BigFloat::truncM(const extLong& r, const extLong& a) const {
  const BigFloatBody& b = *rep_;
  // The cut must not be finer than the error already is.
  const long finest = ceilChunks(ceilLog2(b.err));
  if (!b.m.isZero()) {
    const long tr = floorChunks(((extLong(-1) - r) + extLong(b.m.bitLength())).value());
    // a counts from the binary point, while t counts from the mantissa's own grid, so b.exp is
    // taken off here and added back in the result.
    const long ta = floorChunks((extLong(-1) - a).value()) - b.exp;
    const long t = coarserCut(r, a, tr, ta);
    if (t >= finest) return BigFloatOps::make(shiftByChunks(b.m, -t), 2, t + b.exp);
  } else {
    const long t = floorChunks((-a).value()) - b.exp;
    if (t >= finest) return BigFloatOps::make(BigInt(), 1, t + b.exp);
  }
  reportDiagnostic(std::string("BigFloat error: truncM called with stricter") +
                       "precision than current error.",
                   __FILE__, __LINE__, true);
  return *this;
}

BigFloat BigFloat::approximate(const extLong& r, const extLong& a) const {
  const BigFloatBody& b = *rep_;
  BigFloat result;
  if (b.err != 0) {
    // Relative bits mean something only if the mantissa is at least as large as its error;
    // otherwise the absolute precision alone decides the cut.
    result = b.m.bitLength() >= ceilLog2(b.err) + 1 ? truncM(r + 1, a) : truncM(plusInfinity(), a);
  } else {
    // The mantissa is cut as an integer with exp 0, so a moves by 14 exp and the exponent is added
    // afterwards.
    result = approximate(b.m, r, a + extLong(14L * b.exp));
    result.detach();
    BigFloatOps::body(result).exp += b.exp;
  }
  // truncM can return this very value, whose body normalize must not change.
  result.detach();
  BigFloatOps::normalize(BigFloatOps::body(result));
  return result;
}

BigFloat BigFloat::sqrt(const BigInt& X, const extLong& a, const BigFloat& start) {
  if (X.isZero()) return BigFloat();
  if (X == BigInt(1)) return BigFloat(1);
  BigFloat s = BigFloatOps::make(start.mantissa(), 0, start.exponent());
  bool first = true;
  for (;;) {
    // s is its mantissa times 2^(14 exp), so dividing by the mantissa alone needs a shifted
    // precision; once the exponent is taken off below, q is X / s to within 2^-a.
    BigFloat q = divide(X, s.mantissa(), plusInfinity(), a - extLong(14L * s.exponent()));
    BigFloatBody& qb = BigFloatOps::body(q);
    qb.exp -= s.exponent();
    // Iterates are treated as exact, or the errors would pile up from step to step; the callers
    // add the final bound.
    qb.err = 0;
    BigFloat z = s - q;
    // The root lies between s and X / s, so a gap below 2^-a ends the search. Equal values give
    // minus infinity and stop here too.
    if (z.mostSignificantBit() < -a) break;
    // The mean of s and X / s is not below the root except by rounding, so a low s is normally the
    // starting value. From X = 2 and s = 1, q = 2 and the next s is 1.5, already above.
    if (z.mantissa().sign() <= 0) {
      // Below the root: one more step from here, then stop.
      if (!first) break;
      first = false;
    }
    z = s + q;
    const BigInt& zm = z.mantissa();
    if (zm > BigInt(1) && !zm.isOdd())
      s = BigFloatOps::make(zm >> 1, 0, z.exponent());
    else
      s = BigFloatOps::make(zm << 13, 0, static_cast<long>(z.exponent()) - 1);
  }
  return s;
}

BigFloat BigFloat::sqrt(const extLong& a) const { return sqrt(a, *this); }

BigFloat BigFloat::sqrt(const extLong& a, const BigFloat& start) const {
  const BigFloatBody& x = *rep_;
  if (x.m.sign() < 0)
    reportDiagnostic("BigFloat error: squareroot called with negative operand.", __FILE__, __LINE__,
                     true);
  const long d = x.exp & 1;  // x.exp mod 2, also for negative exponents
  // x.exp = 2k + d, so the root is sqrt(m × 2^(14 d)) × 2^(14 k); exponent -3 gives d = 1 and k =
  // -2.
  const long k = (static_cast<long>(x.exp) - d) / 2;
  BigFloat result = BigFloatOps::fresh();
  BigFloatBody& rb = BigFloatOps::body(result);
  if (containsZero()) {
    // sqrt(2 err) x 2^(7 d) on the grid of 2^(14 k), rounded up.
    std::uint32_t err = 0;
    // The cast truncates the root, which the added 2 makes up for, and 128 is the root of one
    // chunk. With d = 1, err = 65535 gives 512 × 128 = 65536, which normalize must still reduce.
    if (x.err != 0)
      err = (2 + 2 * static_cast<std::uint32_t>(std::sqrt(static_cast<double>(x.err)))) * (d ? 128 : 1);
    BigFloatOps::set(result, BigInt(), err, k);
    BigFloatOps::normalize(rb);
    return result;
  }
  const BigFloat S = BigFloatOps::make(shiftByChunks(start.mantissa(), d), 0, start.exponent() - k);
  const BigInt X = shiftByChunks(x.m, d);
  if (x.err == 0) {
    const extLong a1 = a.isPositiveInfinity() ? defaultSqrtPrecision : a + 1;
    // The integer root is later scaled by 2^(14 k), so its absolute precision moves by the same
    // amount.
    const extLong a2 = a1 + extLong(14 * k);
    const BigFloat r = sqrt(X, a2, S);
    // The error 2^-a2 is 2^-t units of r's grid: a whole number of units for t <= 0, a fraction
    // otherwise.
    const long t = (a2 + extLong(14L * r.exponent())).value();
    if (t <= 0) {
      BigFloatOps::set(result, r.mantissa(), 0, k + r.exponent());
      BigFloatOps::normalizeWithError(rb, powerOfTwo(-t));
    } else {
      // A fraction of a unit needs a finer grid. For t = 5, c = 1 and the error is 2^9 = 512 units
      // of 2^-14, which is 2^-5 of the old unit.
      const long c = ceilChunks(t);
      BigFloatOps::set(result, shiftByChunks(r.mantissa(), c), 1u << (14 * c - t),
                       -ceilChunks(a1.value()));
      BigFloatOps::normalize(rb);
    }
    return result;
  }
  const long L = x.m.bitLength();
  // The precision follows what x itself offers: L = 20, err = 4 and d = 0 give a2 = 22, while the
  // error carried from x is 4 × 2^-9 = 2^-7.
  const extLong a2 = extLong(L) - extLong(7 * d) - extLong(floorLog2(x.err)) + 4;
  const BigFloat r = sqrt(X, a2, S);
  const long s = L / 2 - 7 * d - 1;
  const long c = ceilLog2(x.err);
  // The carried error is at most 2^-q units of r's grid, with err rounded up to 2^c, so the sign
  // of q selects the grid as t does above.
  const long q = 14L * r.exponent() + s - c;
  if (q <= 0) {
    // The error of x carried through the root: at most err 2^-s.
    const long u = -(14L * r.exponent() + s);
    BigInt e(static_cast<unsigned long>(x.err));
    e = u >= 0 ? e << static_cast<unsigned long>(u) : (e >> static_cast<unsigned long>(-u)) + BigInt(1);
    BigFloatOps::set(result, r.mantissa(), 0, k + r.exponent());
    BigFloatOps::normalizeWithError(rb, e);
  } else {
    const long cq = ceilChunks(q);
    BigFloatOps::set(result, shiftByChunks(r.mantissa(), cq), 1u << (14 * cq - q), k - ceilChunks(s - c));
    BigFloatOps::normalize(rb);
  }
  return result;
}

}  // namespace KAVU
