// Time per exact sign decision of sums of square roots: ones that cancel to
// 2^-k, decided by the precision search, and ones the double filter decides;
// beside the same formula in plain doubles (which gets the cancelling ones
// wrong). Each iteration builds its expression afresh, since a node keeps
// what its sign decision learned.

#include <VESK/KAVU/Expr.h>

#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <chrono>
#include <cmath>

namespace {

using KAVU::Expr;

// 2^-k as a rational leaf.
Expr powerOfTwo(long k) {
  mpq_class q(1);
  mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<unsigned long>(k));
  return Expr(KAVU::BigRat(q.get_mpq_t()));
}

// (sqrt(a) + (sqrt(b) + rest)) - sqrt(a + b + 2 sqrt(ab)) is rest: the last
// difference is decided at about -log2(rest) bits.
Expr cancelling(int a, int b, const Expr& rest) {
  return (sqrt(Expr(a)) + (sqrt(Expr(b)) + rest)) - sqrt(Expr(a + b) + Expr(2) * sqrt(Expr(a * b)));
}

void BM_cancelling_expr(benchmark::State& state) {
  const long k = state.range(0);
  Expr rest = powerOfTwo(k);
  if (sign(cancelling(2, 3, rest)) != 1) state.SkipWithError("wrong sign");
  for (auto _ : state) benchmark::DoNotOptimize(sign(cancelling(2, 3, rest)));
}
BENCHMARK(BM_cancelling_expr)->Arg(50)->Arg(200)->Arg(1000);

void BM_cancelling_double(benchmark::State& state) {
  volatile double a = 2.0, b = 3.0;
  const double rest = std::ldexp(1.0, -static_cast<int>(state.range(0)));
  for (auto _ : state) {
    double s = (std::sqrt(a) + (std::sqrt(b) + rest)) - std::sqrt(a + b + 2.0 * std::sqrt(a * b));
    benchmark::DoNotOptimize(s > 0.0 ? 1 : (s < 0.0 ? -1 : 0));
  }
}
BENCHMARK(BM_cancelling_double)->Arg(50)->Arg(200)->Arg(1000);

// sqrt(2) + sqrt(3) - sqrt(5): far from 0, the filter decides.
void BM_filtered_expr(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(sign((sqrt(Expr(2)) + sqrt(Expr(3))) - sqrt(Expr(5))));
}
BENCHMARK(BM_filtered_expr);

void BM_filtered_double(benchmark::State& state) {
  volatile double a = 2.0, b = 3.0, c = 5.0;
  for (auto _ : state) {
    double s = (std::sqrt(a) + std::sqrt(b)) - std::sqrt(c);
    benchmark::DoNotOptimize(s > 0.0 ? 1 : (s < 0.0 ? -1 : 0));
  }
}
BENCHMARK(BM_filtered_double);

// Both in one run, in batches, so that the shared machine's load falls on
// both alike: ratio = the filtered sign's time / the doubles' time.
void BM_filtered_ratio(benchmark::State& state) {
  constexpr int batch = 1000;
  volatile double a = 2.0, b = 3.0, c = 5.0;
  using Clock = std::chrono::steady_clock;
  Clock::duration exprTime{}, doubleTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < batch; ++i) benchmark::DoNotOptimize(sign((sqrt(Expr(2)) + sqrt(Expr(3))) - sqrt(Expr(5))));
    const auto t1 = Clock::now();
    for (int i = 0; i < batch; ++i) {
      double s = (std::sqrt(a) + std::sqrt(b)) - std::sqrt(c);
      benchmark::DoNotOptimize(s > 0.0 ? 1 : (s < 0.0 ? -1 : 0));
    }
    const auto t2 = Clock::now();
    exprTime += t1 - t0;
    doubleTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations()) * batch;
  state.counters["expr_ns"] = std::chrono::duration<double, std::nano>(exprTime).count() / n;
  state.counters["double_ns"] = std::chrono::duration<double, std::nano>(doubleTime).count() / n;
  state.counters["ratio"] =
      std::chrono::duration<double>(exprTime).count() / std::chrono::duration<double>(doubleTime).count();
}
BENCHMARK(BM_filtered_ratio);

}  // namespace
