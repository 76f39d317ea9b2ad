// Real roots of the quartics that conic intersections give: the resultant in
// y of two random conics with 30- or 200-bit integer coefficients.
//
// BM_isolate: the Sturm sequence and an isolating interval of every real
// root; BM_refine: each isolating interval refined to 64 or 1000 bits. Both
// report the time per root (items per second). BM_root_node builds the
// exact-number node of every root (isolation and the refinement its filter
// needs); BM_compare_root builds it and compares it with a rational within
// 2^-64 of it, which the filter cannot decide, per comparison.

#include <VESK/KAVU/ConstPolyRep.h>
#include <VESK/KAVU/Expr.h>
#include <VESK/KAVU/poly/Sturm.h>

#include <benchmark/benchmark.h>

#include <gmpxx.h>

#include <random>
#include <vector>

namespace {

using KAVU::BigFloat;
using KAVU::BigInt;
using Poly = KAVU::Polynomial<BigInt>;
using Sturm = KAVU::Sturm<BigInt>;
using Coeffs = std::vector<mpz_class>;  // lowest first

Coeffs mul(const Coeffs& a, const Coeffs& b) {
  Coeffs r(a.size() + b.size() - 1, 0);
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j) r[i + j] += a[i] * b[j];
  return r;
}
Coeffs sub(Coeffs a, const Coeffs& b) {
  a.resize(std::max(a.size(), b.size()), 0);
  for (size_t i = 0; i < b.size(); ++i) a[i] -= b[i];
  return a;
}

mpz_class randomInt(std::mt19937_64& rng, int bits) {
  mpz_class v = 0;
  for (int i = 0; i < bits; i += 32) v = (v << 32) + static_cast<unsigned long>(rng() & 0xffffffffu);
  v >>= (bits + 31) / 32 * 32 - bits;
  return (rng() & 1) ? v : mpz_class(-v);
}

// The conic r x² + s y² + t xy + u x + v y + w = 0 as A y² + B(x) y + C(x).
struct Conic {
  Coeffs A, B, C;
};
Conic randomConic(std::mt19937_64& rng, int bits) {
  auto c = [&] { return randomInt(rng, bits); };
  const mpz_class r = c(), s = c(), t = c(), u = c(), v = c(), w = c();
  return {{s}, {v, t}, {w, u, r}};
}

// Res_y = (A F - C D)² - (A E - B D)(B F - C E): degree 4 in x.
Coeffs resultant(const Conic& p, const Conic& q) {
  const Coeffs af_cd = sub(mul(p.A, q.C), mul(p.C, q.A));
  const Coeffs ae_bd = sub(mul(p.A, q.B), mul(p.B, q.A));
  const Coeffs bf_ce = sub(mul(p.B, q.C), mul(p.C, q.B));
  return sub(mul(af_cd, af_cd), mul(ae_bd, bf_ce));
}

Poly toPoly(const Coeffs& c) {
  std::vector<BigInt> b;
  for (const mpz_class& v : c) b.emplace_back(v.get_mpz_t());
  Poly p(static_cast<int>(b.size()) - 1, b.data());
  p.trimLeadingZeros();
  return p;
}

// Quartics with at least two real roots, for a fixed seed.
std::vector<Poly> quartics(int bits) {
  std::mt19937_64 rng(1234 + bits);
  std::vector<Poly> out;
  while (out.size() < 20) {
    Poly p = toPoly(resultant(randomConic(rng, bits), randomConic(rng, bits)));
    Sturm s(p);
    if (p.actualDegree() == 4 && s.length() > 0 &&
        s.variationsAtMinusInfinity() - s.variationsAtPlusInfinity() >= 2)
      out.push_back(p);
  }
  return out;
}

int realRoots(const Sturm& s) { return s.variationsAtMinusInfinity() - s.variationsAtPlusInfinity(); }

void BM_isolate(benchmark::State& state) {
  const std::vector<Poly> ps = quartics(static_cast<int>(state.range(0)));
  long roots = 0;
  for (auto _ : state) {
    for (const Poly& p : ps) {
      Sturm s(p);
      const int n = realRoots(s);
      for (int i = 1; i <= n; ++i) benchmark::DoNotOptimize(s.rootInterval(i));
      roots += n;
    }
  }
  state.SetItemsProcessed(roots);
}
BENCHMARK(BM_isolate)->Arg(30)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_refine(benchmark::State& state) {
  const std::vector<Poly> ps = quartics(static_cast<int>(state.range(0)));
  const int bits = static_cast<int>(state.range(1));
  std::vector<Sturm> seqs;
  std::vector<std::vector<KAVU::RootInterval>> intervals;
  for (const Poly& p : ps) {
    seqs.emplace_back(p);
    intervals.emplace_back();
    for (int i = 1; i <= realRoots(seqs.back()); ++i) intervals.back().push_back(seqs.back().rootInterval(i));
  }
  long roots = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < seqs.size(); ++k)
      for (const KAVU::RootInterval& I : intervals[k]) {
        benchmark::DoNotOptimize(seqs[k].refineInterval(I, bits));
        ++roots;
      }
  }
  state.SetItemsProcessed(roots);
}
BENCHMARK(BM_refine)->Args({30, 64})->Args({30, 1000})->Args({200, 64})->Args({200, 1000})
    ->Unit(benchmark::kMicrosecond);

void BM_root_node(benchmark::State& state) {
  const std::vector<Poly> ps = quartics(static_cast<int>(state.range(0)));
  std::vector<int> counts;
  for (const Poly& p : ps) counts.push_back(realRoots(Sturm(p)));
  long roots = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < ps.size(); ++k)
      for (int i = 1; i <= counts[k]; ++i) {
        benchmark::DoNotOptimize(KAVU::polynomialRoot(ps[k], i));
        ++roots;
      }
  }
  state.SetItemsProcessed(roots);
}
BENCHMARK(BM_root_node)->Arg(30)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_compare_root(benchmark::State& state) {
  const std::vector<Poly> ps = quartics(static_cast<int>(state.range(0)));
  struct Target {
    size_t poly;
    int index;
    KAVU::Expr nearby;
  };
  std::vector<Target> targets;
  for (size_t k = 0; k < ps.size(); ++k) {
    Sturm s(ps[k]);
    for (int i = 1; i <= realRoots(s); ++i) {
      const KAVU::RootInterval I = s.refineInterval(s.rootInterval(i), 64);
      targets.push_back({k, i, KAVU::Expr(BigFloat::intervalCenter(I.first, I.second).toBigRat())});
    }
  }
  long comparisons = 0;
  for (auto _ : state) {
    for (const Target& t : targets) {
      benchmark::DoNotOptimize(KAVU::polynomialRoot(ps[t.poly], t.index).compare(t.nearby));
      ++comparisons;
    }
  }
  state.SetItemsProcessed(comparisons);
}
BENCHMARK(BM_compare_root)->Arg(30)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
