// Lazy exact numbers against plain doubles on the test sign(a*b - c*d),
// the core of every orientation predicate, over random double inputs.
//
// BM_filter_decisions reports the share of comparisons a*b <=> c*d that the
// intervals decide, for random inputs and for inputs with a*b == c*d
// exactly (where every test must fall back to exact values).
// BM_sign_det_lazy and BM_sign_det_double time the same batch of tests;
// BM_sign_det_ratio times both and reports lazy time / double time.

#include <VESK/Number_types/Lazy_exact_nt.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

using L = VESK::Lazy_exact_nt<VESK::Gmpq>;

constexpr int batch = 1000;

struct Tuple {
  double a, b, c, d;
};

std::vector<Tuple> random_tuples(bool degenerate) {
  std::mt19937_64 gen(17);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<Tuple> t(batch);
  for (Tuple& x : t) {
    x = {u(gen), u(gen), u(gen), u(gen)};
    if (degenerate) x.c = x.b, x.d = x.a;  // a*b == b*a
  }
  return t;
}

struct Lazy_tuple {
  L a, b, c, d;
};

std::vector<Lazy_tuple> lazy_tuples(const std::vector<Tuple>& t) {
  std::vector<Lazy_tuple> l;
  for (const Tuple& x : t) l.push_back({L(x.a), L(x.b), L(x.c), L(x.d)});
  return l;
}

int sign_double(const Tuple& x) {
  const double v = x.a * x.b - x.c * x.d;
  return (v > 0) - (v < 0);
}

void BM_filter_decisions(benchmark::State& state) {
  const bool degenerate = state.range(0) != 0;
  const std::vector<Tuple> t = random_tuples(degenerate);
  long decided = 0, total = 0;
  for (auto _ : state) {
    for (const Lazy_tuple& x : lazy_tuples(t)) {
      const L ab = x.a * x.b, cd = x.c * x.d;
      decided += VESK::compare(ab.approx(), cd.approx()).is_certain();
      benchmark::DoNotOptimize(VESK::compare(ab, cd));
      ++total;
    }
  }
  state.counters["decided_by_intervals"] = static_cast<double>(decided) / static_cast<double>(total);
  state.SetLabel(degenerate ? "a*b == c*d" : "random");
}
BENCHMARK(BM_filter_decisions)->Arg(0)->Arg(1)->MinTime(0.05);

void BM_sign_det_lazy(benchmark::State& state) {
  const std::vector<Lazy_tuple> l = lazy_tuples(random_tuples(false));
  for (auto _ : state)
    for (const Lazy_tuple& x : l) benchmark::DoNotOptimize(VESK::sign(x.a * x.b - x.c * x.d));
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_sign_det_lazy)->MinTime(0.05);

void BM_sign_det_double(benchmark::State& state) {
  const std::vector<Tuple> t = random_tuples(false);
  for (auto _ : state)
    for (const Tuple& x : t) {
      benchmark::DoNotOptimize(x);
      benchmark::DoNotOptimize(sign_double(x));
    }
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_sign_det_double)->MinTime(0.05);

void BM_sign_det_ratio(benchmark::State& state) {
  const std::vector<Tuple> t = random_tuples(false);
  const std::vector<Lazy_tuple> l = lazy_tuples(t);
  using Clock = std::chrono::steady_clock;
  Clock::duration lazy{}, plain{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (const Lazy_tuple& x : l) benchmark::DoNotOptimize(VESK::sign(x.a * x.b - x.c * x.d));
    const auto t1 = Clock::now();
    for (const Tuple& x : t) {
      benchmark::DoNotOptimize(x);
      benchmark::DoNotOptimize(sign_double(x));
    }
    const auto t2 = Clock::now();
    lazy += t1 - t0;
    plain += t2 - t1;
  }
  state.counters["lazy_over_double"] =
      std::chrono::duration<double>(lazy).count() / std::chrono::duration<double>(plain).count();
}
BENCHMARK(BM_sign_det_ratio)->MinTime(0.05);

}  // namespace
