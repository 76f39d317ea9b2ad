// Big floats beside MPFR at the same precisions: products, quotients and
// square roots of random operands of 64 to 4096 bits.
//
// A p-bit big float product takes operands with an error of one unit, as
// the expression nodes hold them, so the result is cut back to about p bits
// like MPFR's rounded one. Quotients are of exact operands at relative
// precision p, roots of exact values at absolute precision p: from the value
// itself, and from the root at half the precision, as the expression nodes
// refine square roots step by step.
// BM_*_ratio times a batch of both and reports big float time / MPFR time.

#include <VESK/KAVU/BigFloat.h>

#include <benchmark/benchmark.h>
#include <gmp.h>
#include <mpfr.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using KAVU::BigFloat;
using KAVU::BigInt;

constexpr int batch = 64;

enum class Op { mul, div, sqrt, sqrtFromHalf };

// p random bits with the top one set.
BigInt randomMantissa(std::mt19937_64& gen, long bits) {
  BigInt m;
  mpz_ptr z = m.mpzForWrite();
  mpz_set_ui(z, 1);
  for (long b = 1; b < bits; b += 32) {
    const long take = bits - b < 32 ? bits - b : 32;
    mpz_mul_2exp(z, z, take);
    mpz_add_ui(z, z, gen() & ((1ull << take) - 1));
  }
  return m;
}

struct Operands {
  std::vector<BigFloat> x, y, start;
  std::vector<mpfr_t> fx, fy;
  std::vector<mpfr_t> fr;
  long bits;

  Operands(Op op, long p) : fx(batch), fy(batch), fr(batch), bits(p) {
    std::mt19937_64 gen(static_cast<std::uint64_t>(p) * 31 + static_cast<int>(op));
    const auto chunks = static_cast<std::int32_t>(-(p + 13) / 14);
    for (int i = 0; i < batch; ++i) {
      // The same numbers for both.
      const BigInt a = randomMantissa(gen, p), b = randomMantissa(gen, p);
      const std::uint32_t err = op == Op::mul ? 1 : 0;
      x.emplace_back(a, err, chunks);
      y.emplace_back(b, err, chunks);
      if (op == Op::sqrtFromHalf) start.push_back(x.back().sqrt(p / 2));
      for (auto* f : {&fx[i], &fy[i], &fr[i]}) mpfr_init2(*f, p);
      mpfr_set_z_2exp(fx[i], a.mpz(), 14 * chunks, MPFR_RNDN);
      mpfr_set_z_2exp(fy[i], b.mpz(), 14 * chunks, MPFR_RNDN);
    }
  }
  ~Operands() {
    for (int i = 0; i < batch; ++i) mpfr_clears(fx[i], fy[i], fr[i], static_cast<mpfr_ptr>(nullptr));
  }

  void runBigFloat(Op op) {
    for (int i = 0; i < batch; ++i) {
      BigFloat r;
      switch (op) {
        case Op::mul: r = x[i] * y[i]; break;
        case Op::div: r = BigFloat::divide(x[i], y[i], bits); break;
        case Op::sqrt: r = x[i].sqrt(bits); break;
        case Op::sqrtFromHalf: r = x[i].sqrt(bits, start[i]); break;
      }
      benchmark::DoNotOptimize(r);
    }
  }
  void runMpfr(Op op) {
    for (int i = 0; i < batch; ++i) {
      switch (op) {
        case Op::mul: mpfr_mul(fr[i], fx[i], fy[i], MPFR_RNDN); break;
        case Op::div: mpfr_div(fr[i], fx[i], fy[i], MPFR_RNDN); break;
        case Op::sqrt:
        case Op::sqrtFromHalf: mpfr_sqrt(fr[i], fx[i], MPFR_RNDN); break;
      }
      benchmark::DoNotOptimize(fr[i]);
    }
  }
};

template <Op op>
void BM_bigfloat(benchmark::State& state) {
  Operands o(op, state.range(0));
  for (auto _ : state) o.runBigFloat(op);
  state.SetItemsProcessed(state.iterations() * batch);
}

template <Op op>
void BM_mpfr(benchmark::State& state) {
  Operands o(op, state.range(0));
  for (auto _ : state) o.runMpfr(op);
  state.SetItemsProcessed(state.iterations() * batch);
}

template <Op op>
void BM_ratio(benchmark::State& state) {
  Operands o(op, state.range(0));
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, theirs{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    o.runBigFloat(op);
    const auto t1 = Clock::now();
    o.runMpfr(op);
    const auto t2 = Clock::now();
    ours += t1 - t0;
    theirs += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations()) * batch;
  state.counters["bigfloat_ns"] = std::chrono::duration<double, std::nano>(ours).count() / n;
  state.counters["mpfr_ns"] = std::chrono::duration<double, std::nano>(theirs).count() / n;
  state.counters["ratio"] = std::chrono::duration<double>(ours).count() /
                            std::chrono::duration<double>(theirs).count();
}

#define KAVU_BENCH(name, op)                                            \
  BENCHMARK(BM_bigfloat<op>)->Name("BM_" name "_bigfloat")->RangeMultiplier(4)->Range(64, 4096); \
  BENCHMARK(BM_mpfr<op>)->Name("BM_" name "_mpfr")->RangeMultiplier(4)->Range(64, 4096);         \
  BENCHMARK(BM_ratio<op>)->Name("BM_" name "_ratio")->RangeMultiplier(4)->Range(64, 4096)

KAVU_BENCH("mul", Op::mul);
KAVU_BENCH("div", Op::div);
KAVU_BENCH("sqrt", Op::sqrt);
KAVU_BENCH("sqrt_from_half", Op::sqrtFromHalf);

}  // namespace
