#pragma once
// Arbitrary-precision rational of the exact-real library: a handle to a
// pooled, reference-counted GMP rational kept canonical (lowest terms,
// positive denominator), shared and copy-on-write like BigInt.
//
// A zero denominator or divisor throws std::domain_error instead of reaching
// GMP, which would end the process.

#include <VESK/KAVU/BigInt.h>

#include <gmp.h>

#include <iosfwd>
#include <string>

namespace KAVU {

struct BigRatBody : Pooled<BigRatBody> {
  BigRatBody() { mpq_init(value); }
  BigRatBody(const BigRatBody&) = delete;
  BigRatBody& operator=(const BigRatBody&) = delete;
  ~BigRatBody() { mpq_clear(value); }

  int refCount = 1;
  mpq_t value;
};

class BigRat {
 public:
  BigRat() : rep_(new BigRatBody) {}
  BigRat(int v) : rep_(new BigRatBody) { mpq_set_si(rep_->value, v, 1); }
  BigRat(const BigInt& v) : rep_(new BigRatBody) { mpq_set_z(rep_->value, v.mpz()); }
  BigRat(const BigInt& numerator, const BigInt& denominator);
  explicit BigRat(mpq_srcptr v) : rep_(new BigRatBody) { mpq_set(rep_->value, v); }
  BigRat(const BigRat& o) noexcept : rep_(o.rep_) { ++rep_->refCount; }
  BigRat& operator=(const BigRat& o) noexcept {
    if (rep_ == o.rep_) return *this;
    release();
    rep_ = o.rep_;
    ++rep_->refCount;
    return *this;
  }
  ~BigRat() { release(); }

  void detach() {
    if (rep_->refCount < 2) return;
    --rep_->refCount;
    mpq_srcptr old = rep_->value;
    rep_ = new BigRatBody;
    mpq_set(rep_->value, old);
  }

  mpq_srcptr mpq() const { return rep_->value; }
  int refCount() const { return rep_->refCount; }

  BigInt numerator() const { return BigInt(mpq_numref(rep_->value)); }
  BigInt denominator() const { return BigInt(mpq_denref(rep_->value)); }
  int sign() const { return mpq_sgn(rep_->value); }
  int compare(const BigRat& y) const {
    const int c = mpq_cmp(rep_->value, y.rep_->value);
    return (c > 0) - (c < 0);
  }
  // The numerator divided by the denominator, truncated toward zero.
  BigInt toBigInt() const;
  std::string toString(int base = 10) const;
  double toDouble() const { return mpq_get_d(rep_->value); }

  BigRat operator-() const { return make([&](mpq_ptr r) { mpq_neg(r, mpq()); }); }
  friend BigRat operator+(const BigRat& x, const BigRat& y) {
    return make([&](mpq_ptr r) { mpq_add(r, x.mpq(), y.mpq()); });
  }
  friend BigRat operator-(const BigRat& x, const BigRat& y) {
    return make([&](mpq_ptr r) { mpq_sub(r, x.mpq(), y.mpq()); });
  }
  friend BigRat operator*(const BigRat& x, const BigRat& y) {
    return make([&](mpq_ptr r) { mpq_mul(r, x.mpq(), y.mpq()); });
  }
  friend BigRat operator/(const BigRat& x, const BigRat& y);

  BigRat& operator+=(const BigRat& y) { return *this = *this + y; }
  BigRat& operator-=(const BigRat& y) { return *this = *this - y; }
  BigRat& operator*=(const BigRat& y) { return *this = *this * y; }
  BigRat& operator/=(const BigRat& y) { return *this = *this / y; }

  friend bool operator==(const BigRat& x, const BigRat& y) { return mpq_equal(x.mpq(), y.mpq()) != 0; }
  friend bool operator!=(const BigRat& x, const BigRat& y) { return mpq_equal(x.mpq(), y.mpq()) == 0; }
  friend bool operator<(const BigRat& x, const BigRat& y) { return mpq_cmp(x.mpq(), y.mpq()) < 0; }
  friend bool operator>(const BigRat& x, const BigRat& y) { return mpq_cmp(x.mpq(), y.mpq()) > 0; }

 private:
  template <class F>
  static BigRat make(F&& f) {
    BigRat r(new BigRatBody);
    f(r.rep_->value);
    return r;
  }
  explicit BigRat(BigRatBody* body) : rep_(body) {}
  void release() {
    if (--rep_->refCount == 0) delete rep_;
  }

  BigRatBody* rep_;
};

// GMP's stream output: the numerator, then "/" and the denominator unless 1.
std::ostream& operator<<(std::ostream& os, const BigRat& x);
// GMP's stream input, canonicalised. Fails, leaving x as it was, on a zero
// denominator and when the number is followed by anything but white space or
// the end of the input ("2.25", "0x10").
std::istream& operator>>(std::istream& is, BigRat& x);

}  // namespace KAVU
