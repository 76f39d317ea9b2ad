#pragma once
// Arbitrary-precision integer: a handle to a shared, reference-counted
// record holding a GMP integer. Copying shares the record; no operation
// changes a shared record: every result goes to a new record that then
// replaces the handle's old one.

#include <gmp.h>

#include <iosfwd>

namespace VESK {

class Gmpz {
 public:
  Gmpz() : Gmpz(0) {}
  Gmpz(int i) : rep_(new_rep()) { mpz_set_si(rep_->z, i); }
  explicit Gmpz(mpz_srcptr z) : rep_(new_rep()) { mpz_set(rep_->z, z); }
  Gmpz(const Gmpz& o) noexcept : rep_(o.rep_) { ++rep_->count; }
  Gmpz& operator=(const Gmpz& o) noexcept {
    ++o.rep_->count;
    release();
    rep_ = o.rep_;
    return *this;
  }
  ~Gmpz() { release(); }

  mpz_srcptr mpz() const { return rep_->z; }
  int sign() const { return mpz_sgn(rep_->z); }

  Gmpz& operator+=(int i);
  Gmpz& operator*=(int i);
  friend Gmpz operator+(const Gmpz& a, int i) { return Gmpz(a) += i; }
  friend Gmpz operator*(const Gmpz& a, int i) { return Gmpz(a) *= i; }
  friend Gmpz operator-(const Gmpz& a);
  friend bool operator==(const Gmpz& a, const Gmpz& b) { return mpz_cmp(a.mpz(), b.mpz()) == 0; }

 private:
  struct Rep {
    mpz_t z;
    unsigned count;
  };
  static Rep* new_rep() {
    Rep* r = new Rep;
    mpz_init(r->z);
    r->count = 1;
    return r;
  }
  void release() noexcept {
    if (--rep_->count == 0) {
      mpz_clear(rep_->z);
      delete rep_;
    }
  }
  // Takes over a fresh record (count 1).
  explicit Gmpz(Rep* r) : rep_(r) {}

  Rep* rep_;
};

inline Gmpz& Gmpz::operator+=(int i) {
  Rep* r = new_rep();
  if (i < 0)
    mpz_sub_ui(r->z, rep_->z, 0UL - static_cast<unsigned long>(static_cast<long>(i)));
  else
    mpz_add_ui(r->z, rep_->z, static_cast<unsigned long>(i));
  release();
  rep_ = r;
  return *this;
}

inline Gmpz& Gmpz::operator*=(int i) {
  Rep* r = new_rep();
  mpz_mul_si(r->z, rep_->z, i);
  release();
  rep_ = r;
  return *this;
}

inline Gmpz operator-(const Gmpz& a) {
  Gmpz r(Gmpz::new_rep());
  mpz_neg(r.rep_->z, a.rep_->z);
  return r;
}

// Reads an optional sign (white space may follow it) and at least one
// decimal digit; white space before is skipped. On failure the stream's
// fail state is set and the target is unchanged.
std::istream& operator>>(std::istream& is, Gmpz& z);
std::ostream& operator<<(std::ostream& os, const Gmpz& z);

}  // namespace VESK
