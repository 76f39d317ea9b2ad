// Lazy exact numbers against plain doubles on the test sign(a*b - c*d),
// the core of every orientation predicate, over random double inputs.
//
// BM_filter_decisions reports the share of comparisons a*b <=> c*d that the
// intervals decide, for random inputs and for inputs with a*b == c*d
// exactly (where every test must fall back to exact values).
// BM_sign_det_lazy builds the expression node by node and takes its sign;
// BM_sign_det_filtered decides the same test as the kernel's predicates do,
// sign_of_determinant on the four lazy numbers, without building nodes;
// BM_sign_det_double is the same batch in doubles. BM_sign_det_ratio times
// the lazy predicate and the doubles side by side and reports lazy time /
// double time; BM_sign_det_nodes_ratio does the same for the expression
// built node by node.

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

// sign(a*b - c*d) as sign_of_determinant(p, q, r, s) = sign(p*s - q*r).
VESK::Sign sign_det_filtered(const Lazy_tuple& x) {
  return VESK::sign_of_determinant(x.a, x.c, x.d, x.b);
}

void BM_sign_det_filtered(benchmark::State& state) {
  const std::vector<Lazy_tuple> l = lazy_tuples(random_tuples(false));
  for (auto _ : state)
    for (const Lazy_tuple& x : l) benchmark::DoNotOptimize(sign_det_filtered(x));
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_sign_det_filtered)->MinTime(0.05);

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

// Times a batch of lazy tests and the same batch in doubles, alternately.
template <class Lazy_test>
void time_against_doubles(benchmark::State& state, Lazy_test lazy_test) {
  const std::vector<Tuple> t = random_tuples(false);
  const std::vector<Lazy_tuple> l = lazy_tuples(t);
  using Clock = std::chrono::steady_clock;
  Clock::duration lazy{}, plain{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (const Lazy_tuple& x : l) benchmark::DoNotOptimize(lazy_test(x));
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

void BM_sign_det_ratio(benchmark::State& state) { time_against_doubles(state, sign_det_filtered); }
BENCHMARK(BM_sign_det_ratio)->MinTime(0.05);

void BM_sign_det_nodes_ratio(benchmark::State& state) {
  time_against_doubles(state, [](const Lazy_tuple& x) { return VESK::sign(x.a * x.b - x.c * x.d); });
}
BENCHMARK(BM_sign_det_nodes_ratio)->MinTime(0.05);

}  // namespace
