#pragma once
// A stand-in for the exact real type in tests of the conic code, and the
// number of its MPFR oracles: a 4096-bit MPFR value whose sign counts every
// magnitude below 2^-2048 as zero.
//
// Not an exact number type. It decides correctly for the fixtures it is used
// on: coefficients of a few digits and expressions of a few dozen operations,
// whose true zeros come out below 2^-3900 and whose non-zero values lie far
// above 2^-2048. Values are immutable and shared.

#include <VESK/KAVU/BigInt.h>
#include <VESK/KAVU/BigRat.h>

#include <mpfr.h>

#include <memory>
#include <ostream>

namespace vesk_test {

class Mpfr_real {
 public:
  static constexpr mpfr_prec_t precision = 4096;
  static constexpr long zero_exponent = -2048;

  Mpfr_real() : Mpfr_real(0) {}
  Mpfr_real(int i) : v_(fresh()) { mpfr_set_si(v_->v, i, MPFR_RNDN); }  // NOLINT
  Mpfr_real(const KAVU::BigInt& i) : v_(fresh()) {                      // NOLINT
    mpfr_set_z(v_->v, i.mpz(), MPFR_RNDN);
  }
  Mpfr_real(const KAVU::BigRat& q) : v_(fresh()) {  // NOLINT
    mpfr_set_q(v_->v, q.mpq(), MPFR_RNDN);
  }

  int sign() const {
    if (mpfr_zero_p(v_->v) || mpfr_get_exp(v_->v) < zero_exponent) return 0;
    return mpfr_sgn(v_->v) > 0 ? 1 : -1;
  }
  int compare(const Mpfr_real& o) const { return (*this - o).sign(); }
  double to_double() const { return mpfr_get_d(v_->v, MPFR_RNDN); }
  mpfr_srcptr get() const { return v_->v; }

  template <class F>
  static Mpfr_real make(F&& f) {
    Mpfr_real r(Raw{});
    f(r.v_->v);
    return r;
  }

  friend Mpfr_real operator+(const Mpfr_real& a, const Mpfr_real& b) {
    return make([&](mpfr_ptr r) { mpfr_add(r, a.get(), b.get(), MPFR_RNDN); });
  }
  friend Mpfr_real operator-(const Mpfr_real& a, const Mpfr_real& b) {
    return make([&](mpfr_ptr r) { mpfr_sub(r, a.get(), b.get(), MPFR_RNDN); });
  }
  friend Mpfr_real operator*(const Mpfr_real& a, const Mpfr_real& b) {
    return make([&](mpfr_ptr r) { mpfr_mul(r, a.get(), b.get(), MPFR_RNDN); });
  }
  friend Mpfr_real operator/(const Mpfr_real& a, const Mpfr_real& b) {
    return make([&](mpfr_ptr r) { mpfr_div(r, a.get(), b.get(), MPFR_RNDN); });
  }
  Mpfr_real operator-() const {
    return make([&](mpfr_ptr r) { mpfr_neg(r, get(), MPFR_RNDN); });
  }
  // A rounded zero may come out slightly negative: its root is 0.
  friend Mpfr_real sqrt(const Mpfr_real& a) {
    if (a.sign() <= 0) return Mpfr_real(0);
    return make([&](mpfr_ptr r) { mpfr_sqrt(r, a.get(), MPFR_RNDN); });
  }
  friend Mpfr_real abs(const Mpfr_real& a) {
    return make([&](mpfr_ptr r) { mpfr_abs(r, a.get(), MPFR_RNDN); });
  }
  friend int sign(const Mpfr_real& a) { return a.sign(); }
  friend int compare(const Mpfr_real& a, const Mpfr_real& b) {
    return a.compare(b);
  }
  friend double to_double(const Mpfr_real& a) { return a.to_double(); }
  friend bool operator==(const Mpfr_real& a, const Mpfr_real& b) {
    return a.compare(b) == 0;
  }
  friend bool operator!=(const Mpfr_real& a, const Mpfr_real& b) {
    return a.compare(b) != 0;
  }
  friend bool operator<(const Mpfr_real& a, const Mpfr_real& b) {
    return a.compare(b) < 0;
  }
  friend bool operator>(const Mpfr_real& a, const Mpfr_real& b) {
    return a.compare(b) > 0;
  }
  friend std::ostream& operator<<(std::ostream& os, const Mpfr_real& a) {
    return os << a.to_double();
  }

 private:
  struct Body {
    Body() { mpfr_init2(v, precision); }
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    ~Body() { mpfr_clear(v); }
    mpfr_t v;
  };
  struct Raw {};
  explicit Mpfr_real(Raw) : v_(fresh()) {}
  static std::shared_ptr<Body> fresh() { return std::make_shared<Body>(); }

  std::shared_ptr<Body> v_;
};

}  // namespace vesk_test
