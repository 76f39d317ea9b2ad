// Seeded random polynomials with known roots: products of linear factors
// q x - p (zero, dyadic roots on bisection midpoints, roots closer than
// 2^-60, leading coefficients up to 2^64 times the others) and of quadratics
// with irrational roots. Every root must be counted, isolated in increasing
// order, refined to 64 and 1000 bits around itself, and equal as a root
// node to its known value.

#include "../exact_numbers/Scratch_dir.h"
#include "Poly_tools.h"

#include <VESK/KAVU/ConstPolyRep.h>
#include <VESK/KAVU/Expr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using namespace poly_tools;

// A real root known exactly: a rational, or (-b + s·sqrt(D)) / (2a) with
// a > 0 and D > 0 not a square.
struct KnownRoot {
  mpq_class rational;
  mpz_class a, b, D;
  int s = 0;  // 0 for a rational root
  KAVU::Expr value() const {
    using KAVU::Expr;
    if (s == 0) return Expr(KAVU::BigRat(big(rational.get_num()), big(rational.get_den())));
    const Expr root = KAVU::sqrt(Expr(big(D)));
    return (Expr(big(-b)) + (s > 0 ? root : -root)) / Expr(big(2 * a));
  }
  double approx() const {
    if (s == 0) return rational.get_d();
    return (-b.get_d() + s * std::sqrt(D.get_d())) / (2 * a.get_d());
  }
};

// The sign of t - r, exactly.
int compareToRoot(const mpq_class& t, const KnownRoot& r) {
  if (r.s == 0) return cmp(t, r.rational) > 0 ? 1 : (cmp(t, r.rational) < 0 ? -1 : 0);
  // t <= r  <=>  u <= s·sqrt(D) with u = 2a·t + b.
  const mpq_class u = 2 * r.a * t + r.b;
  const int uD = cmp(u * u, mpq_class(r.D));
  if (r.s > 0) return (u <= 0 || uD < 0) ? -1 : 1;
  return (u < 0 && uD > 0) ? -1 : 1;
}

struct Case {
  std::vector<mpz_class> coeffs;
  std::vector<KnownRoot> roots;  // distinct, increasing
};

mpz_class randomBits(std::mt19937_64& rng, int bits) {
  mpz_class v = 0;
  for (int i = 0; i < bits; i += 32) v = (v << 32) + static_cast<unsigned long>(rng() & 0xffffffffu);
  return v >> ((bits + 31) / 32 * 32 - bits);
}

Case rationalCase(std::mt19937_64& rng) {
  Case c;
  c.coeffs = ints({1});
  std::vector<mpq_class> roots;
  const int n = 1 + static_cast<int>(rng() % 4);
  for (int k = 0; k < n; ++k) {
    mpz_class q, p;
    switch (rng() % 5) {
      case 0:  // zero
        p = 0;
        q = 1 + rng() % 5;
        break;
      case 1:  // dyadic, on the grid of bisection midpoints
        q = mpz_class(1) << (rng() % 12);
        p = static_cast<long>(rng() % 64) - 32;
        break;
      case 2:  // a huge leading coefficient
        q = (mpz_class(1) << 64) + randomBits(rng, 20);
        p = static_cast<long>(rng() % 2000) - 1000;
        break;
      case 3:  // close to a root already there
        if (!roots.empty()) {
          const mpq_class r = roots[rng() % roots.size()];
          const mpq_class shifted = r + mpq_class(1 + rng() % 3) / mpq_class(mpz_class(1) << (61 + rng() % 10));
          p = shifted.get_num();
          q = shifted.get_den();
          break;
        }
        [[fallthrough]];
      default:
        q = 1 + rng() % 1000;
        p = static_cast<long>(rng() % 20001) - 10000;
    }
    c.coeffs = times(c.coeffs, {-p, q});
    mpq_class r(p, q);
    r.canonicalize();
    roots.push_back(r);
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  }
  for (const mpq_class& r : roots) c.roots.push_back({r, 0, 0, 0, 0});
  return c;
}

Case quadraticCase(std::mt19937_64& rng, int bits) {
  Case c;
  c.coeffs = ints({1});
  for (int k = 0; k < 2; ++k) {
    mpz_class a, b, cc, D;
    do {
      a = randomBits(rng, bits) + 1;
      b = randomBits(rng, bits) - (mpz_class(1) << (bits - 1));
      cc = randomBits(rng, bits) - (mpz_class(1) << (bits - 1));
      D = b * b - 4 * a * cc;
    } while (D <= 0 || mpz_perfect_square_p(D.get_mpz_t()));
    c.coeffs = times(c.coeffs, {cc, b, a});
    c.roots.push_back({0, a, b, D, -1});
    c.roots.push_back({0, a, b, D, +1});
  }
  std::sort(c.roots.begin(), c.roots.end(),
            [](const KnownRoot& x, const KnownRoot& y) { return x.approx() < y.approx(); });
  return c;
}

// Whether the roots are far enough apart for doubles to order them.
bool separated(const Case& c) {
  for (size_t i = 1; i < c.roots.size(); ++i) {
    const double x = c.roots[i - 1].approx(), y = c.roots[i].approx();
    if (!(y - x > 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)}))) return false;
  }
  return true;
}

void checkRoots(const Case& c) {
  SCOPED_TRACE("polynomial " + show(c.coeffs));
  Sturm s(poly(c.coeffs));
  const int n = static_cast<int>(c.roots.size());
  ASSERT_EQ(s.variationsAtMinusInfinity() - s.variationsAtPlusInfinity(), n);
  for (int i = 1; i <= n; ++i) {
    SCOPED_TRACE("root " + std::to_string(i));
    const KnownRoot& r = c.roots[i - 1];
    const RootInterval I = s.rootInterval(i);
    ASSERT_FALSE(KAVU::isNoRoot(I));
    EXPECT_LE(compareToRoot(centre(I.first), r), 0);
    EXPECT_GE(compareToRoot(centre(I.second), r), 0);
    // The root node is the known value, and no other.
    const KAVU::Expr node = KAVU::polynomialRoot(poly(c.coeffs), i);
    EXPECT_EQ(node.compare(r.value()), 0);
    if (i > 1) {
      EXPECT_GT(node.compare(c.roots[i - 2].value()), 0);
    }
    // No other root inside, and 0 never strictly inside.
    EXPECT_EQ(s.rootsInInterval(I.first, I.second), 1);
    EXPECT_FALSE(centre(I.first) < 0 && 0 < centre(I.second));
    for (int bits : {64, 1000}) {
      SCOPED_TRACE("refined to " + std::to_string(bits));
      const RootInterval J = s.refineInterval(I, bits);
      const mpq_class lo = centre(J.first), hi = centre(J.second);
      EXPECT_LT(hi - lo, mpq_class(1) / mpq_class(mpz_class(1) << bits));
      EXPECT_LE(compareToRoot(lo, r), 0);
      EXPECT_GE(compareToRoot(hi, r), 0);
      EXPECT_GE(lo, centre(I.first));
      EXPECT_LE(hi, centre(I.second));
      const mpq_class vl = evaluate(c.coeffs, lo), vh = evaluate(c.coeffs, hi);
      EXPECT_TRUE(vl == 0 || vh == 0 || sgn(vl) != sgn(vh));
    }
  }
  EXPECT_TRUE(KAVU::isNoRoot(s.rootInterval(n + 1)));
  EXPECT_TRUE(KAVU::isNoRoot(s.rootInterval(-n - 1)));
}

// Newton's steps may report a zero derivative to the diagnostics file.
using RootsRandom = InScratchDir;

TEST_F(RootsRandom, ProductsOfLinearFactors) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    checkRoots(rationalCase(rng));
  }
}

TEST_F(RootsRandom, ProductsOfQuadraticsWithIrrationalRoots) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    Case c = quadraticCase(rng, seed % 2 ? 30 : 60);
    if (!separated(c)) continue;
    checkRoots(c);
  }
}

}  // namespace
