// The operations of Gmpq that must not reach GMP with invalid input.

#include <VESK/Number_types/Gmpq.h>

#include <cmath>
#include <stdexcept>

namespace VESK {

Gmpq::Gmpq(double d) : rep_(new_rep()) {
  if (!std::isfinite(d)) {
    release();
    throw std::domain_error("Gmpq: conversion of a non-finite double");
  }
  mpq_set_d(rep_->q, d);
}

Gmpq::Gmpq(const Gmpz& n, const Gmpz& d) {
  if (d.sign() == 0) throw std::domain_error("Gmpq: zero denominator");
  rep_ = new_rep();
  mpz_set(mpq_numref(rep_->q), n.mpz());
  mpz_set(mpq_denref(rep_->q), d.mpz());
  mpq_canonicalize(rep_->q);
}

Gmpq operator/(const Gmpq& a, const Gmpq& b) {
  if (b.is_zero()) throw std::domain_error("Gmpq: division by zero");
  return Gmpq::make(mpq_div, a, b);
}

}  // namespace VESK
