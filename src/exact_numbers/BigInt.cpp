/*
 * Divides GMP integers and rationals and turns them into text. A zero divisor or denominator is
 * caught before GMP sees it and thrown as std::domain_error, since GMP would stop the process.
 * Text goes through a buffer sized from the operands in the chosen base, with spare places for the
 * sign, the slash and the final null.
 */
#include <VESK/KAVU/BigInt.h>
#include <VESK/KAVU/BigRat.h>

#include <ostream>
#include <stdexcept>
#include <vector>

namespace KAVU {

// A power of two has its lowest set bit at the top: 8 gives 3, while 9 gives 4. Zero is marked by
// -1.
long BigInt::ceilLog2() const {
  if (isZero()) return -1;
  const long len = bitLength();
  return lowestSetBit() == len - 1 ? len - 1 : len;
}

// Returns how often k divides the value and leaves the rest in cofactor: 40 with k = 2 gives 3 and
// 5.
long BigInt::removeFactor(unsigned long k, BigInt& cofactor) const {
  if (isZero()) {
    cofactor = *this;
    return 0;
  }
  const BigInt self = *this;  // cofactor may be this very handle
  BigInt factor(k);
  return static_cast<long>(mpz_remove(cofactor.mpzForWrite(), self.mpz(), factor.mpz()));
}

std::string BigInt::toString(int base) const {
  std::vector<char> buffer(mpz_sizeinbase(mpz(), base) + 2);
  mpz_get_str(buffer.data(), base, mpz());
  return buffer.data();
}

BigInt operator/(const BigInt& x, const BigInt& y) {
  if (y.isZero()) throw std::domain_error("BigInt: division by zero");
  return BigInt::make([&](mpz_ptr r) { mpz_tdiv_q(r, x.mpz(), y.mpz()); });
}

// The result is meaningful only when y divides x without remainder.
BigInt divExact(const BigInt& x, const BigInt& y) {
  if (y.isZero()) throw std::domain_error("BigInt: exact division by zero");
  return BigInt::make([&](mpz_ptr r) { mpz_divexact(r, x.mpz(), y.mpz()); });
}

std::ostream& operator<<(std::ostream& os, const BigInt& x) { return os << x.mpz(); }

BigRat::BigRat(const BigInt& numerator, const BigInt& denominator) {
  if (denominator.isZero()) throw std::domain_error("BigRat: zero denominator");
  rep_ = new BigRatBody;
  mpz_set(mpq_numref(rep_->value), numerator.mpz());
  mpz_set(mpq_denref(rep_->value), denominator.mpz());
  // GMP's rational arithmetic expects lowest terms and a positive denominator, so 6/-4 is stored
  // as -3/2.
  mpq_canonicalize(rep_->value);
}

// Truncates towards zero: -7/2 gives -3.
BigInt BigRat::toBigInt() const {
  BigInt r;
  mpz_tdiv_q(r.mpzForWrite(), mpq_numref(mpq()), mpq_denref(mpq()));
  return r;
}

std::string BigRat::toString(int base) const {
  std::vector<char> buffer(mpz_sizeinbase(mpq_numref(mpq()), base) +
                           mpz_sizeinbase(mpq_denref(mpq()), base) + 3);
  mpq_get_str(buffer.data(), base, mpq());
  return buffer.data();
}

BigRat operator/(const BigRat& x, const BigRat& y) {
  if (y.sign() == 0) throw std::domain_error("BigRat: division by zero");
  return BigRat::make([&](mpq_ptr r) { mpq_div(r, x.mpq(), y.mpq()); });
}

std::ostream& operator<<(std::ostream& os, const BigRat& x) { return os << x.mpq(); }

}  // namespace KAVU
