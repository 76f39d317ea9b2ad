/*
 * Builds conic pieces from integer coefficients and finds where two of them meet. Elimination is
 * exact: each conic becomes a polynomial in y, and a Sylvester determinant over mpz_class removes
 * y. Rounding enters with the real roots in x, so later comparisons use tolerances.
 * oracle_common_points treats those roots as candidates and keeps the ones that the x-ranges and y
 * values of both pieces confirm.
 */
#include "Conic_oracle.h"

#include "Mpfr_poly_roots.h"

#include <gmpxx.h>

#include <algorithm>

namespace vesk_test {
namespace {

using Zpoly = std::vector<mpz_class>;  // in x, lowest first

Zpoly mul(const Zpoly& a, const Zpoly& b) {
  if (a.empty() || b.empty()) return {};
  Zpoly c(a.size() + b.size() - 1, 0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
  return c;
}
// The sum is not trimmed, so cancellation can leave zeros in the highest places. Padding a shorter
// a lets det start from the empty polynomial, which stands for zero.
Zpoly add(Zpoly a, const Zpoly& b, int sign) {
  if (a.size() < b.size()) a.resize(b.size(), 0);
  for (std::size_t i = 0; i < b.size(); ++i) a[i] += sign * b[i];
  return a;
}

// Determinant of a square matrix of polynomials, by expansion along the
// first row (at most 4 x 4 here).
Zpoly det(const std::vector<std::vector<Zpoly>>& m) {
  const std::size_t n = m.size();
  if (n == 1) return m[0][0];
  Zpoly d;
  for (std::size_t j = 0; j < n; ++j) {
    std::vector<std::vector<Zpoly>> minor;
    for (std::size_t i = 1; i < n; ++i) {
      std::vector<Zpoly> row;
      for (std::size_t k = 0; k < n; ++k)
        if (k != j) row.push_back(m[i][k]);
      minor.push_back(row);
    }
    d = add(d, mul(m[0][j], det(minor)), j % 2 == 0 ? 1 : -1);
  }
  return d;
}

// The conic as a polynomial in y with coefficients in x, highest first,
// leading zeros dropped.
std::vector<Zpoly> in_y(const std::array<long, 6>& c) {
  const auto [r, s, t, u, v, w] = c;
  std::vector<Zpoly> p = {{s}, {v, t}, {w, u, r}};
  // Two segments both have s = 0; left at degree 2 they would give the Sylvester matrix a zero
  // first column and a resultant of 0 for every x.
  while (!p.empty()) {
    bool zero = true;
    for (const mpz_class& z : p.front()) zero = zero && z == 0;
    if (!zero) break;
    p.erase(p.begin());
  }
  return p;
}

Zpoly resultant_in_y(const std::array<long, 6>& a, const std::array<long, 6>& b) {
  const std::vector<Zpoly> f = in_y(a), g = in_y(b);
  const std::size_t m = f.size() - 1, n = g.size() - 1, size = m + n;
  if (size == 0) return {};
  std::vector<std::vector<Zpoly>> s(size, std::vector<Zpoly>(size, Zpoly{}));
  // n shifted rows of f, then m of g; untouched cells stay empty, which mul reads as zero. Two
  // ellipse halves give 4 x 4, a half and a non-vertical segment 3 x 3.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = 0; k <= m; ++k) s[i][i + k] = f[k];
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t k = 0; k <= n; ++k) s[n + i][i + k] = g[k];
  return det(s);
}

Mpfr_real of(long v) { return Mpfr_real(static_cast<int>(v)); }

bool in_range(const Oracle_piece& p, const Mpfr_real& x) {
  return (x.compare(p.xl) >= 0 || near(x, p.xl)) && (x.compare(p.xr) <= 0 || near(x, p.xr));
}

}  // namespace

bool near(const Mpfr_real& a, const Mpfr_real& b) {
  const Mpfr_real d = abs(a - b);
  // MPFR exponent e means 2^(e-1) <= |d| < 2^e. Zero has no exponent, so it is tested first.
  return mpfr_zero_p(d.get()) || mpfr_get_exp(d.get()) < -1000;
}

int decided_sign(const Mpfr_real& a, const Mpfr_real& b) {
  const Mpfr_real d = a - b;
  if (mpfr_zero_p(d.get()) || mpfr_get_exp(d.get()) < -200) return 0;
  return mpfr_sgn(d.get()) > 0 ? 1 : -1;
}

std::vector<Oracle_piece> ellipse_halves(const std::array<long, 6>& c) {
  const auto [r, s, t, u, v, w] = c;
  // Vertical tangents where the discriminant in y vanishes.
  const std::vector<Mpfr_real> xs =
      real_roots({mpz_class(v * v - 4 * s * w), mpz_class(2 * t * v - 4 * s * u),
                  mpz_class(t * t - 4 * r * s)});
  // For the unit circle the coefficients are 4, 0, -4 and the roots -1 and 1. xs[0] becomes the
  // left end, so the roots must come in ascending order.
  if (xs.size() != 2) return {};
  return {Oracle_piece{c, Oracle_piece::upper, xs[0], xs[1], 0, 0},
          Oracle_piece{c, Oracle_piece::lower, xs[0], xs[1], 0, 0}};
}

Oracle_piece segment_piece(long x1, long y1, long x2, long y2) {
  const std::array<long, 6> c = {0, 0, 0, y1 - y2, x2 - x1, x1 * y2 - x2 * y1};
  if (x1 == x2)
    return {c, Oracle_piece::vertical, of(x1), of(x1), of(std::min(y1, y2)), of(std::max(y1, y2))};
  return {c, Oracle_piece::segment, of(std::min(x1, x2)), of(std::max(x1, x2)), 0, 0};
}

Mpfr_real oracle_y(const Oracle_piece& p, const Mpfr_real& x) {
  const auto [r, s, t, u, v, w] = p.c;
  if (p.kind == Oracle_piece::segment) return -(of(u) * x + of(w)) / of(v);
  const Mpfr_real B = of(t) * x + of(v), C = (of(r) * x + of(u)) * x + of(w);
  const Mpfr_real D = B * B - Mpfr_real(4) * of(s) * C;
  // Rounding can take D below 0 at a vertical tangent.
  const Mpfr_real root = mpfr_sgn(D.get()) > 0 ? sqrt(D) : Mpfr_real(0);
  // Dividing by 2s with s > 0 keeps +root on top: on the unit circle at x = 0, B = 0 and D = 4
  // give y = 1 and y = -1.
  const Mpfr_real y = p.kind == Oracle_piece::upper ? root - B : -(root + B);
  return y / (of(s) + of(s));
}

std::vector<std::pair<Mpfr_real, Mpfr_real>> oracle_common_points(const Oracle_piece& a,
                                                                  const Oracle_piece& b) {
  const Zpoly res = resultant_in_y(a.c, b.c);
  std::vector<std::pair<Mpfr_real, Mpfr_real>> out;
  for (const Mpfr_real& x : real_roots(res)) {
    if (!in_range(a, x) || !in_range(b, x)) continue;
    const bool va = a.kind == Oracle_piece::vertical, vb = b.kind == Oracle_piece::vertical;
    if (va && vb) continue;
    const Oracle_piece& curve = va ? b : a;
    const Mpfr_real y = oracle_y(curve, x);
    if (va || vb) {
      const Oracle_piece& vert = va ? a : b;
      if ((y.compare(vert.yl) >= 0 || near(y, vert.yl)) && (y.compare(vert.yr) <= 0 || near(y, vert.yr)))
        out.emplace_back(x, y);
      continue;
    }
    // The root may belong to the other half: y = -x meets the unit circle at x = -0.707 and 0.707,
    // but the upper half agrees with it only at the negative x.
    if (near(y, oracle_y(b, x))) out.emplace_back(x, y);
  }
  return out;
}

}  // namespace vesk_test
