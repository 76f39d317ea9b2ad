#pragma once
// Arbitrary-precision integer of the exact-real library: a handle to a
// pooled, reference-counted GMP integer. Copying shares the body; every
// operation writes its result into a fresh body, and a handle about to be
// changed in place calls detach() first, so other holders keep their value.
//
// A zero divisor throws std::domain_error instead of reaching GMP, which
// would end the process.

#include <VESK/KAVU/BlockPool.h>

#include <gmp.h>

#include <iosfwd>
#include <string>

namespace KAVU {

struct BigIntBody : Pooled<BigIntBody> {
  BigIntBody() { mpz_init(value); }
  BigIntBody(const BigIntBody&) = delete;
  BigIntBody& operator=(const BigIntBody&) = delete;
  ~BigIntBody() { mpz_clear(value); }

  int refCount = 1;
  mpz_t value;
};

class BigInt {
 public:
  BigInt() : rep_(new BigIntBody) {}
  BigInt(int v) : BigInt(static_cast<long>(v)) {}
  BigInt(long v) : rep_(new BigIntBody) { mpz_set_si(rep_->value, v); }
  BigInt(unsigned long v) : rep_(new BigIntBody) { mpz_set_ui(rep_->value, v); }
  explicit BigInt(mpz_srcptr v) : rep_(new BigIntBody) { mpz_set(rep_->value, v); }
  BigInt(const BigInt& o) noexcept : rep_(o.rep_) { ++rep_->refCount; }
  BigInt& operator=(const BigInt& o) noexcept {
    if (rep_ == o.rep_) return *this;
    release();
    rep_ = o.rep_;
    ++rep_->refCount;
    return *this;
  }
  ~BigInt() { release(); }

  // Gives this handle a private body when the body is shared.
  void detach() {
    if (rep_->refCount < 2) return;
    --rep_->refCount;
    mpz_srcptr old = rep_->value;
    rep_ = new BigIntBody;
    mpz_set(rep_->value, old);
  }

  mpz_srcptr mpz() const { return rep_->value; }
  // For GMP to write into; detaches first.
  mpz_ptr mpzForWrite() {
    detach();
    return rep_->value;
  }
  int refCount() const { return rep_->refCount; }

  int sign() const { return mpz_sgn(rep_->value); }
  bool isZero() const { return mpz_sgn(rep_->value) == 0; }
  bool isOdd() const { return mpz_odd_p(rep_->value) != 0; }
  int compare(const BigInt& y) const {
    const int c = mpz_cmp(rep_->value, y.rep_->value);
    return (c > 0) - (c < 0);
  }
  // Number of bits of |value|; 1 for 0 (callers treat 0 apart).
  long bitLength() const { return static_cast<long>(mpz_sizeinbase(rep_->value, 2)); }
  // -1 for 0, else ceil(log2 |value|).
  long ceilLog2() const;
  // Index of the lowest 1 bit of a non-zero value.
  long lowestSetBit() const { return static_cast<long>(mpz_scan1(rep_->value, 0)); }
  // The multiplicity e of a factor k > 1 in the value; cofactor becomes
  // value / k^e (0 and 0 for the value 0).
  long removeFactor(unsigned long k, BigInt& cofactor) const;

  std::string toString(int base = 10) const;
  long toLong() const { return mpz_get_si(rep_->value); }
  double toDouble() const { return mpz_get_d(rep_->value); }

  BigInt operator-() const { return make([&](mpz_ptr r) { mpz_neg(r, mpz()); }); }
  friend BigInt abs(const BigInt& x) { return x.make([&](mpz_ptr r) { mpz_abs(r, x.mpz()); }); }

  friend BigInt operator+(const BigInt& x, const BigInt& y) {
    return make([&](mpz_ptr r) { mpz_add(r, x.mpz(), y.mpz()); });
  }
  friend BigInt operator-(const BigInt& x, const BigInt& y) {
    return make([&](mpz_ptr r) { mpz_sub(r, x.mpz(), y.mpz()); });
  }
  friend BigInt operator*(const BigInt& x, const BigInt& y) {
    return make([&](mpz_ptr r) { mpz_mul(r, x.mpz(), y.mpz()); });
  }
  // Truncates toward zero.
  friend BigInt operator/(const BigInt& x, const BigInt& y);
  // The divisor must divide the dividend.
  friend BigInt divExact(const BigInt& x, const BigInt& y);
  friend BigInt gcd(const BigInt& x, const BigInt& y) {
    return make([&](mpz_ptr r) { mpz_gcd(r, x.mpz(), y.mpz()); });
  }
  // Times 2^n; divided by 2^n truncated toward zero.
  friend BigInt operator<<(const BigInt& x, unsigned long n) {
    return make([&](mpz_ptr r) { mpz_mul_2exp(r, x.mpz(), n); });
  }
  friend BigInt operator>>(const BigInt& x, unsigned long n) {
    return make([&](mpz_ptr r) { mpz_tdiv_q_2exp(r, x.mpz(), n); });
  }

  BigInt& operator+=(const BigInt& y) { return *this = *this + y; }
  BigInt& operator-=(const BigInt& y) { return *this = *this - y; }
  BigInt& operator*=(const BigInt& y) { return *this = *this * y; }
  BigInt& operator/=(const BigInt& y) { return *this = *this / y; }

  friend bool operator==(const BigInt& x, const BigInt& y) { return mpz_cmp(x.mpz(), y.mpz()) == 0; }
  friend bool operator!=(const BigInt& x, const BigInt& y) { return mpz_cmp(x.mpz(), y.mpz()) != 0; }
  friend bool operator<(const BigInt& x, const BigInt& y) { return mpz_cmp(x.mpz(), y.mpz()) < 0; }
  friend bool operator>(const BigInt& x, const BigInt& y) { return mpz_cmp(x.mpz(), y.mpz()) > 0; }
  friend bool operator<=(const BigInt& x, const BigInt& y) { return mpz_cmp(x.mpz(), y.mpz()) <= 0; }
  friend bool operator>=(const BigInt& x, const BigInt& y) { return mpz_cmp(x.mpz(), y.mpz()) >= 0; }

 private:
  template <class F>
  static BigInt make(F&& f) {
    BigInt r(new BigIntBody);
    f(r.rep_->value);
    return r;
  }
  explicit BigInt(BigIntBody* body) : rep_(body) {}
  void release() {
    if (--rep_->refCount == 0) delete rep_;
  }

  BigIntBody* rep_;
};

BigInt abs(const BigInt& x);
BigInt divExact(const BigInt& x, const BigInt& y);
BigInt gcd(const BigInt& x, const BigInt& y);

// GMP's decimal stream output.
std::ostream& operator<<(std::ostream& os, const BigInt& x);

}  // namespace KAVU
