#include "Mpfr_poly_roots.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace vesk_test {
namespace {

using Poly = std::vector<mpq_class>;  // lowest first, no leading zero

void trim(Poly& p) {
  while (!p.empty() && p.back() == 0) p.pop_back();
}

Poly derivative(const Poly& p) {
  Poly d;
  for (std::size_t i = 1; i < p.size(); ++i) d.push_back(p[i] * static_cast<long>(i));
  trim(d);
  return d;
}

// a = q b + rem; returns rem, q into quot when given.
Poly divide(Poly a, const Poly& b, Poly* quot = nullptr) {
  assert(!b.empty());
  Poly q(a.size() >= b.size() ? a.size() - b.size() + 1 : 0);
  while (a.size() >= b.size()) {
    const std::size_t shift = a.size() - b.size();
    const mpq_class f = a.back() / b.back();
    q[shift] = f;
    for (std::size_t i = 0; i < b.size(); ++i) a[i + shift] -= f * b[i];
    a.pop_back();
    trim(a);
  }
  if (quot) *quot = q;
  return a;
}

Poly gcd(Poly a, Poly b) {
  while (!b.empty()) {
    Poly r = divide(a, b);
    a = std::move(b);
    b = std::move(r);
  }
  return a;
}

template <class T>
T horner(const std::vector<T>& p, const T& x) {
  T v = 0;
  for (std::size_t i = p.size(); i-- > 0;) v = v * x + p[i];
  return v;
}

int sgn(const mpq_class& q) { return ::sgn(q); }

struct Sturm_chain {
  std::vector<Poly> seq;

  explicit Sturm_chain(const Poly& q) {
    seq.push_back(q);
    Poly d = derivative(q);
    while (!d.empty()) {
      seq.push_back(d);
      Poly r = divide(seq[seq.size() - 2], seq.back());
      for (mpq_class& c : r) c = -c;
      d = std::move(r);
    }
  }
  int variations(const mpq_class& x) const {
    int v = 0, last = 0;
    for (const Poly& p : seq) {
      const int s = sgn(horner(p, x));
      if (s == 0) continue;
      if (last != 0 && s != last) ++v;
      last = s;
    }
    return v;
  }
};

// A point of (a, b) at which q is not 0 (q has fewer roots than candidates).
mpq_class split_point(const Poly& q, const mpq_class& a, const mpq_class& b) {
  for (long k = 2;; ++k) {
    const mpq_class m = a + (b - a) / k;
    if (horner(q, m) != 0) return m;
  }
}

// Intervals (a, b) around single roots, ends no roots, in increasing order.
void isolate(const Poly& q, const Sturm_chain& s, const mpq_class& a, const mpq_class& b,
             int va, int vb, std::vector<std::pair<mpq_class, mpq_class>>& out) {
  const int n = va - vb;
  if (n == 0) return;
  if (n == 1) {
    out.emplace_back(a, b);
    return;
  }
  const mpq_class m = split_point(q, a, b);
  const int vm = s.variations(m);
  isolate(q, s, a, m, va, vm, out);
  isolate(q, s, m, b, vm, vb, out);
}

Mpfr_real from_mpz(const mpz_class& z) {
  return Mpfr_real::make([&](mpfr_ptr r) { mpfr_set_z(r, z.get_mpz_t(), MPFR_RNDN); });
}
Mpfr_real from_mpq(const mpq_class& q) {
  return Mpfr_real::make([&](mpfr_ptr r) { mpfr_set_q(r, q.get_mpq_t(), MPFR_RNDN); });
}

// The root of q in (a, b), where q changes sign.
Mpfr_real refine(const Poly& q, mpq_class a, mpq_class b) {
  const int sa = sgn(horner(q, a));
  // To width 2^-64 exactly, then Newton on the integer multiple of q.
  const mpq_class width(mpz_class(1), mpz_class(1) << 64);
  while (b - a > width) {
    const mpq_class m = (a + b) / 2;
    const int sm = sgn(horner(q, m));
    if (sm == 0) return from_mpq(m);
    (sm == sa ? a : b) = m;
  }
  mpz_class den = 1;
  for (const mpq_class& c : q) mpz_lcm(den.get_mpz_t(), den.get_mpz_t(), c.get_den_mpz_t());
  std::vector<Mpfr_real> p, dp;
  for (const mpq_class& c : q) p.push_back(from_mpz(mpz_class(c * den)));
  for (std::size_t i = 1; i < p.size(); ++i) dp.push_back(p[i] * Mpfr_real(static_cast<int>(i)));
  const Mpfr_real lo = from_mpq(a), hi = from_mpq(b);
  Mpfr_real x = from_mpq((a + b) / 2);
  // 64 good bits double with each step: 7 steps pass 4096.
  for (int i = 0; i < 8; ++i) {
    const Mpfr_real d = horner(dp, x);
    if (d.sign() == 0) break;
    x = x - horner(p, x) / d;
    if (x.compare(lo) < 0 || x.compare(hi) > 0) break;
  }
  if (x.compare(lo) >= 0 && x.compare(hi) <= 0) return x;
  // Newton left the interval: bisect in MPFR.
  Mpfr_real l = lo, h = hi;
  for (int i = 0; i < Mpfr_real::precision; ++i) {
    const Mpfr_real m = (l + h) / Mpfr_real(2);
    const int sm = mpfr_sgn(horner(p, m).get());
    if (sm == 0) return m;
    (sm == sa ? l : h) = m;
  }
  return l;
}

}  // namespace

std::vector<Mpfr_real> real_roots(const std::vector<mpz_class>& coeffs) {
  Poly p(coeffs.begin(), coeffs.end());
  trim(p);
  if (p.size() < 2) return {};
  Poly q;
  divide(p, gcd(p, derivative(p)), &q);
  trim(q);
  const Sturm_chain s(q);
  // Every root lies strictly inside (-B, B).
  mpq_class bound = 0;
  for (std::size_t i = 0; i + 1 < q.size(); ++i) bound = std::max(bound, mpq_class(abs(q[i] / q.back())));
  bound += 1;
  std::vector<std::pair<mpq_class, mpq_class>> intervals;
  isolate(q, s, -bound, bound, s.variations(-bound), s.variations(bound), intervals);
  std::vector<Mpfr_real> roots;
  for (const auto& [a, b] : intervals) roots.push_back(refine(q, a, b));
  return roots;
}

}  // namespace vesk_test
