// Representation and arithmetic of big floats.

#include "BigFloatOps.h"

#include <cmath>
#include <stdexcept>

namespace KAVU {

// Keeps a number as the interval (m ± err) × 2^(14 exp), one chunk being 14 bits, and does sums,
// products, halving, powers, comparison and interval joining on it. Sums first bring the mantissas
// to one grid with shiftByChunks, which is exact upward and drops low bits downward. A result
// whose error has grown then goes through normalize or normalizeWithError, which trade low chunks
// of the mantissa for an error under 2^16. Bodies are reference counted, so lowerEndExact and
// upperEndExact call detach before they write.
BigInt shiftByChunks(const BigInt& x, long s) {
  if (s == 0 || x.isZero()) return x;
  if (s > 0) return x << static_cast<unsigned long>(14 * s);
  return x >> static_cast<unsigned long>(-14 * s);
}

namespace {

long bitsOf(std::uint32_t v) { return floorLog2(v) + 1; }

// The 14LL widens the product, so a large exponent cannot overflow a 32-bit long. Bit 3 of a
// mantissa with exponent 2 is bit 3 + 28 = 31 of the value.
extLong bitPosition(long log2, long exp) { return extLong(static_cast<long long>(log2) + 14LL * exp); }

}  // namespace

// For exact values only, since err is left unscaled while the grid gets coarser. Only whole chunks
// go: 20 trailing zero bits give c = 1 and leave 6 behind. Zero has no set bit to look for and
// returns first.
void BigFloatOps::dropTrailingZeroChunks(BigFloatBody& b) {
  if (b.m.isZero()) return;
  const long c = b.m.lowestSetBit() / 14;
  if (c == 0) return;
  mpz_ptr m = b.m.mpzForWrite();
  mpz_tdiv_q_2exp(m, m, static_cast<unsigned long>(14 * c));
  b.exp += static_cast<std::int32_t>(c);
}

// An error of 65536 has k = 16, so one chunk goes and err becomes 4 + 2 = 6. Taking k - 1 lets k =
// 28 lose one chunk instead of two, and the error is then at most 32767 + 2.
void BigFloatOps::normalize(BigFloatBody& b) {
  const int k = floorLog2(b.err);
  if (k >= 16) {
    // Truncating m loses less than one unit on the new grid, truncating err
    // less than another: hence + 2.
    const long c = floorChunks(k - 1);
    mpz_ptr m = b.m.mpzForWrite();
    mpz_tdiv_q_2exp(m, m, static_cast<unsigned long>(14 * c));
    b.exp += static_cast<std::int32_t>(c);
    b.err = (b.err >> (14 * c)) + 2;
  }
  if (b.err == 0) dropTrailingZeroChunks(b);
}

// Overwrites b.err, so bigErr must hold the whole error, not an addition to it. An error of 16
// bits or more is cut to at most 14 bits, so its lowest limb holds all of it.
void BigFloatOps::normalizeWithError(BigFloatBody& b, BigInt bigErr) {
  const long len = bigErr.isZero() ? 0 : bigErr.bitLength();
  if (len >= 16) {
    const long c = floorChunks(len - 1);
    mpz_ptr m = b.m.mpzForWrite(), e = bigErr.mpzForWrite();
    mpz_tdiv_q_2exp(m, m, static_cast<unsigned long>(14 * c));
    mpz_tdiv_q_2exp(e, e, static_cast<unsigned long>(14 * c));
    b.exp += static_cast<std::int32_t>(c);
    b.err = static_cast<std::uint32_t>(mpz_getlimbn(bigErr.mpz(), 0)) + 2;
  } else {
    b.err = static_cast<std::uint32_t>(mpz_getlimbn(bigErr.mpz(), 0));
  }
  if (b.err == 0) dropTrailingZeroChunks(b);
}

BigFloat::BigFloat(const BigInt& m, std::uint32_t err, std::int32_t exp) : rep_(new BigFloatBody) {
  rep_->m = m;
  rep_->err = err;
  rep_->exp = exp;
  // A smaller error skips normalize, so an exact mantissa keeps its trailing zero chunks: m =
  // 16384 with exp 0 is stored as given.
  if (floorLog2(err) >= 16) BigFloatOps::normalize(*rep_);
}

namespace {

double finite(double d) {
  if (!std::isfinite(d)) throw std::domain_error("BigFloat: non-finite double");
  return d;
}

}  // namespace

// Delegating, so a throw from the body releases the body.
BigFloat::BigFloat(double value) : BigFloat() {
  const double d = finite(value);
  if (d == 0) return;
  int e = 0;
  double f = std::frexp(std::fabs(d), &e);
  long exp = floorChunks(e);
  const long rest = e - 14 * exp;
  mpz_ptr m = rep_->m.mpzForWrite();
  // Before and after each round |d| = (m + f) × 2^(14 exp + rest), with rest in 0..13. A round
  // moves 14 bits from f to m exactly, so a 53-bit double needs at most four. For 3, frexp gives
  // 0.75 and e = 2: one round makes m = 12288 and exp = -1, and the final shift by 2 gives 49152 =
  // 3 × 2^14.
  for (int i = 0; i < 74 && f != 0; ++i) {
    double whole = 0;
    f = std::modf(std::ldexp(f, 14), &whole);
    mpz_mul_2exp(m, m, 14);
    mpz_add_ui(m, m, static_cast<unsigned long>(whole));
    --exp;
  }
  if (rest != 0) mpz_mul_2exp(m, m, static_cast<unsigned long>(rest));
  if (d < 0) mpz_neg(m, m);
  rep_->exp = static_cast<std::int32_t>(exp);
}

// Must run before a write through rep_, or every value sharing the body would change with it.
void BigFloat::detach() {
  if (rep_->refCount < 2) return;
  --rep_->refCount;
  BigFloatBody* old = rep_;
  rep_ = new BigFloatBody;
  rep_->m = old->m;
  rep_->err = old->err;
  rep_->exp = old->exp;
}

// The ends count as inside: 5 ± 5 contains zero, 6 ± 5 does not.
bool BigFloat::containsZero() const {
  if (rep_->err == 0) return rep_->m.isZero();
  // |m| > 2^16 > err without a comparison.
  if (rep_->m.bitLength() > 16) return false;
  return mpz_cmpabs_ui(rep_->m.mpz(), rep_->err) <= 0;
}

// Looks at the mantissa alone, so 0 ± 3 also answers minus infinity.
extLong BigFloat::mostSignificantBit() const {
  if (rep_->m.isZero()) return extLong::negativeInfinity();
  return bitPosition(rep_->m.bitLength() - 1, rep_->exp);
}

// The top bit of the largest magnitude in the interval: 7 ± 1 reaches 8, hence bit 3. An exact
// zero answers the bit just below its grid.
extLong BigFloat::upperMostSignificantBit() const {
  if (rep_->m.isZero()) return bitPosition(rep_->err == 0 ? -1 : bitsOf(rep_->err) - 1, rep_->exp);
  BigInt top = KAVU::abs(rep_->m) + BigInt(static_cast<unsigned long>(rep_->err));
  return bitPosition(top.bitLength() - 1, rep_->exp);
}

extLong BigFloat::lowerMostSignificantBit() const {
  if (containsZero()) return extLong::negativeInfinity();
  // With zero outside the interval |m| > err, so the difference is at least 1 and has a top bit: 8
  // ± 1 gives 7, bit 2.
  BigInt bottom = KAVU::abs(rep_->m) - BigInt(static_cast<unsigned long>(rep_->err));
  return bitPosition(bottom.bitLength() - 1, rep_->exp);
}

extLong BigFloat::floorLog2Error() const {
  if (rep_->err == 0) return extLong::negativeInfinity();
  return bitPosition(floorLog2(rep_->err), rep_->exp);
}

extLong BigFloat::ceilLog2Error() const {
  if (rep_->err == 0) return extLong::negativeInfinity();
  return bitPosition(ceilLog2(rep_->err), rep_->exp);
}

// Ignores both errors. The mantissa on the coarser grid is shifted up to the finer one, so no bit
// is lost: 1 at exp 1 becomes 16384 and equals 16384 at exp 0.
int BigFloat::compareMantissaValue(const BigFloat& y) const {
  const int sx = sign(), sy = y.sign();
  if (sx != sy) return sx > sy ? 1 : -1;
  if (sx == 0) return 0;
  const long d = static_cast<long>(rep_->exp) - y.rep_->exp;
  if (d > 0) return mpz_cmp(shiftByChunks(rep_->m, d).mpz(), y.rep_->m.mpz());
  if (d < 0) return mpz_cmp(rep_->m.mpz(), shiftByChunks(y.rep_->m, -d).mpz());
  return mpz_cmp(rep_->m.mpz(), y.rep_->m.mpz());
}

namespace {

// x + y or x - y. The operand on the finer grid is truncated onto the
// coarser one when that one is inexact: its error (below 2^16) is at most 4
// units there and the truncation one more, hence + 5.
template <bool subtract>
BigFloat addOrSub(const BigFloatBody& x, const BigFloatBody& y) {
  auto combine = [](const BigInt& a, const BigInt& b) { return subtract ? a - b : a + b; };
  const long d = static_cast<long>(x.exp) - y.exp;
  BigFloat r = BigFloatOps::fresh();
  // An exact operand on the coarser grid is refined instead, which adds no error: 3 at exp 1 plus
  // 5 ± 2 at exp 0 has d = 1 and gives 49152 + 5 = 49157 ± 2.
  if (d == 0)
    BigFloatOps::set(r, combine(x.m, y.m), x.err + y.err, x.exp);
  else if (d < 0 && y.err != 0)
    BigFloatOps::set(r, combine(shiftByChunks(x.m, d), y.m), y.err + 5, y.exp);
  else if (d < 0)
    BigFloatOps::set(r, combine(x.m, shiftByChunks(y.m, -d)), x.err, x.exp);
  else if (x.err != 0)
    BigFloatOps::set(r, combine(x.m, shiftByChunks(y.m, -d)), x.err + 5, x.exp);
  else
    BigFloatOps::set(r, combine(shiftByChunks(x.m, d), y.m), y.err, y.exp);
  BigFloatOps::normalize(BigFloatOps::body(r));
  return r;
}

}  // namespace

BigFloat operator+(const BigFloat& x, const BigFloat& y) { return addOrSub<false>(*x.rep_, *y.rep_); }
BigFloat operator-(const BigFloat& x, const BigFloat& y) { return addOrSub<true>(*x.rep_, *y.rep_); }

BigFloat operator*(const BigFloat& x, const BigFloat& y) {
  const BigFloatBody &a = *x.rep_, &b = *y.rep_;
  BigFloat r = BigFloatOps::make(a.m * b.m, 0, static_cast<long>(a.exp) + b.exp);
  BigFloatBody& body = BigFloatOps::body(r);
  if (a.err == 0 && b.err == 0) {
    BigFloatOps::dropTrailingZeroChunks(body);
    return r;
  }
  // |x.m| y.err + |y.m| x.err + x.err y.err
  BigInt bigErr(static_cast<unsigned long>(a.err) * b.err);
  // Subtracting the product with a negative mantissa adds its magnitude, so both cross terms
  // enlarge e. For (-3 ± 1)(5 ± 2) the error is 2 + 6 + 5 = 13, and the extreme product -4 × 7 =
  // -28 is just 13 from -15.
  mpz_ptr e = bigErr.mpzForWrite();
  (a.m.sign() < 0 ? mpz_submul_ui : mpz_addmul_ui)(e, a.m.mpz(), b.err);
  (b.m.sign() < 0 ? mpz_submul_ui : mpz_addmul_ui)(e, b.m.mpz(), a.err);
  BigFloatOps::normalizeWithError(body, bigErr);
  return r;
}

BigFloat BigFloat::operator-() const { return BigFloatOps::make(-rep_->m, rep_->err, rep_->exp); }

// An even mantissa keeps its error unhalved: 6 ± 1 becomes 3 ± 1, which covers [2.5, 3.5]. An odd
// one moves one chunk finer to stay exact: 3 becomes 3 × 2^13 with exp one lower, which is 1.5.
BigFloat BigFloat::half() const {
  const BigFloatBody& b = *rep_;
  BigFloat r = BigFloatOps::fresh();
  if (b.m.isOdd()) {
    // One chunk finer: the error moves with the mantissa, or the interval
    // would shrink 2^14-fold while the value only halves.
    BigFloatOps::set(r, b.m << 13, 0, static_cast<long>(b.exp) - 1);
    BigFloatOps::normalizeWithError(BigFloatOps::body(r),
                                    BigInt(static_cast<unsigned long>(b.err) << 13));
  } else {
    BigFloatOps::set(r, b.m >> 1, b.err, b.exp);
    BigFloatOps::normalize(BigFloatOps::body(r));
  }
  return r;
}

BigFloat BigFloat::intervalCenter(const BigFloat& x, const BigFloat& y) {
  const BigFloatBody &a = *x.rep_, &b = *y.rep_;
  // Without this shortcut equal inexact intervals would widen: 6 ± 1 with itself would come out as
  // 6 ± 4.
  if (a.exp == b.exp && a.err == b.err && a.m == b.m) return x;
  const BigFloat d = (x - y).half(), c = (x + y).half();
  const BigFloatBody &db = *d.rep_, &cb = *c.rep_;
  // Every point of either interval lies within c.err + |d.m| + d.err of the
  // centre; moved onto the centre's grid that is rounded up, never below half
  // the distance of the two.
  BigInt spread = KAVU::abs(db.m) + BigInt(static_cast<unsigned long>(db.err));
  const long shift = static_cast<long>(db.exp) - cb.exp;
  if (shift >= 0) {
    spread = shiftByChunks(spread, shift);
  } else {
    BigInt up;
    mpz_cdiv_q_2exp(up.mpzForWrite(), spread.mpz(), static_cast<unsigned long>(-14 * shift));
    spread = up;
  }
  // Exact 2 and 5 at exp 0 give centre 57344 and spread 24576 at exp -1, that is 3.5 ± 1.5, whose
  // ends are the two inputs.
  BigFloat r = BigFloatOps::make(cb.m, 0, cb.exp);
  BigFloatOps::normalizeWithError(BigFloatOps::body(r),
                                  spread + BigInt(static_cast<unsigned long>(cb.err)));
  return r;
}

BigFloat BigFloat::power(unsigned long n) const {
  if (n == 0) return BigFloat(1);
  if (n == 1) return *this;
  BigFloat x = *this;
  // Factors of two are squared away first, so result starts at a needed power and not at 1. For n
  // = 12 two squarings leave x^4 and n = 3; the loop below makes x^8 and returns x^4 × x^8.
  while ((n & 1) == 0) {
    x = x * x;
    n >>= 1;
  }
  BigFloat result = x;
  for (n >>= 1; n != 0; n >>= 1) {
    x = x * x;
    if (n & 1) result = result * x;
  }
  return result;
}

// The mantissa's sign decides, even when the interval contains zero: -1 ± 3 becomes 1 ± 3.
BigFloat BigFloat::abs() const { return compareMantissaValue(BigFloat()) < 0 ? -*this : *this; }

// 7 ± 2 becomes an exact 5 on the same grid.
void BigFloat::lowerEndExact() {
  detach();
  rep_->m = rep_->m - BigInt(static_cast<unsigned long>(rep_->err));
  rep_->err = 0;
}

void BigFloat::upperEndExact() {
  detach();
  rep_->m = rep_->m + BigInt(static_cast<unsigned long>(rep_->err));
  rep_->err = 0;
}

}  // namespace KAVU
