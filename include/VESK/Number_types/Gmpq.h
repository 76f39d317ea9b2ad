#pragma once
// Arbitrary-precision rational: a handle to a shared, reference-counted
// record holding a canonical GMP rational (positive denominator, no common
// factor). Copying shares the record; no operation changes a shared record:
// every result, compound assignments included, is computed into a new record
// that then replaces the handle's old one. A default Gmpq is 0.
//
// Division by zero, a zero denominator and a non-finite double throw
// std::domain_error instead of reaching GMP (which would end the process).

#include <VESK/Number_types/Gmpz.h>
#include <VESK/basic.h>

#include <gmp.h>

#include <iosfwd>

namespace VESK {

class Gmpq {
 public:
  Gmpq() : rep_(new_rep()) {}
  Gmpq(int i) : rep_(new_rep()) { mpq_set_si(rep_->q, i, 1); }
  explicit Gmpq(double d);
  // n / d, canonicalised.
  Gmpq(const Gmpz& n, const Gmpz& d);
  explicit Gmpq(mpq_srcptr q) : rep_(new_rep()) { mpq_set(rep_->q, q); }
  Gmpq(const Gmpq& o) noexcept : rep_(o.rep_) { ++rep_->count; }
  Gmpq& operator=(const Gmpq& o) noexcept {
    ++o.rep_->count;
    release();
    rep_ = o.rep_;
    return *this;
  }
  ~Gmpq() { release(); }

  mpq_srcptr mpq() const { return rep_->q; }
  Gmpz numerator() const { return Gmpz(mpq_numref(rep_->q)); }
  Gmpz denominator() const { return Gmpz(mpq_denref(rep_->q)); }
  Sign sign() const { return static_cast<Sign>(mpq_sgn(rep_->q)); }
  bool is_zero() const { return mpq_sgn(rep_->q) == 0; }
  // The nearest double (GMP's conversion, truncating).
  double to_double() const { return mpq_get_d(rep_->q); }

  friend Gmpq operator+(const Gmpq& a, const Gmpq& b) { return make(mpq_add, a, b); }
  friend Gmpq operator-(const Gmpq& a, const Gmpq& b) { return make(mpq_sub, a, b); }
  friend Gmpq operator*(const Gmpq& a, const Gmpq& b) { return make(mpq_mul, a, b); }
  friend Gmpq operator/(const Gmpq& a, const Gmpq& b);
  friend Gmpq operator-(const Gmpq& a) {
    Gmpq r(new_rep(), 0);
    mpq_neg(r.rep_->q, a.rep_->q);
    return r;
  }
  Gmpq& operator+=(const Gmpq& b) { return *this = *this + b; }
  Gmpq& operator-=(const Gmpq& b) { return *this = *this - b; }
  Gmpq& operator*=(const Gmpq& b) { return *this = *this * b; }
  Gmpq& operator/=(const Gmpq& b) { return *this = *this / b; }

  friend bool operator==(const Gmpq& a, const Gmpq& b) { return mpq_equal(a.mpq(), b.mpq()) != 0; }
  friend bool operator<(const Gmpq& a, const Gmpq& b) { return mpq_cmp(a.mpq(), b.mpq()) < 0; }
  friend bool operator>(const Gmpq& a, const Gmpq& b) { return b < a; }
  friend bool operator<=(const Gmpq& a, const Gmpq& b) { return !(b < a); }
  friend bool operator>=(const Gmpq& a, const Gmpq& b) { return !(a < b); }

 private:
  struct Rep {
    mpq_t q;
    unsigned count;
  };
  static Rep* new_rep() {
    Rep* r = new Rep;
    mpq_init(r->q);
    r->count = 1;
    return r;
  }
  void release() noexcept {
    if (--rep_->count == 0) {
      mpq_clear(rep_->q);
      delete rep_;
    }
  }
  // Takes over a fresh record (count 1).
  Gmpq(Rep* r, int) : rep_(r) {}
  template <class F>
  static Gmpq make(F f, const Gmpq& a, const Gmpq& b) {
    Gmpq r(new_rep(), 0);
    f(r.rep_->q, a.rep_->q, b.rep_->q);
    return r;
  }

  Rep* rep_;
};

inline Comparison_result compare(const Gmpq& a, const Gmpq& b) {
  if (a < b) return SMALLER;
  if (b < a) return LARGER;
  return EQUAL;
}
inline Sign sign(const Gmpq& a) { return a.sign(); }
inline bool is_zero(const Gmpq& a) { return a.is_zero(); }
inline Gmpq abs(const Gmpq& a) { return a < Gmpq(0) ? -a : a; }

// The number syntax of the input files: an optional sign, then either
// digits, a fraction bar and an integer denominator, or digits with an
// optional decimal point and fraction digits and an optional exponent
// (e or E and a decimal integer of magnitude at most 10000). White space is
// skipped before the number and after the sign and the fraction bar. The
// character that ends the number stays in the stream. A read that consumes
// no digit, a zero denominator or a bad exponent sets the fail state and
// leaves the target unchanged.
std::istream& operator>>(std::istream& is, Gmpq& q);
std::ostream& operator<<(std::ostream& os, const Gmpq& q);

}  // namespace VESK
