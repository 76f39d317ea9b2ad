// The planar lazy kernel against the same formulas in plain doubles (the
// same kernel templates over double): the filtered orientation and the
// segment intersection of the curve traits, on random inputs.
//
// Counters: lazy_over_double, the time ratio of one batch; decided_by_filter,
// the share of tests decided by intervals alone. A number gets its exact
// value only when some interval test built on it could not decide, so an
// orientation was decided by the filter when none of its coordinates has an
// exact value afterwards, and an intersection when none of the coefficients
// a and c of the two supporting lines has one (b is forced exact anyway, by
// the vertical test of the curve's constructor). "collinear decimals" are
// points on y = x + 1/10 read as exact decimals, where every orientation
// falls back to exact values.

#include <VESK/Kernel.h>
#include <VESK/Segment_traits_2.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <random>
#include <sstream>
#include <vector>

namespace {

using LK = VESK::Kernel;
using DK = VESK::Cartesian<double>;
constexpr int batch = 1000;

struct Xy {
  double x, y;
};

std::vector<Xy> random_points(int n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<Xy> v(n);
  for (Xy& p : v) p = {u(gen), u(gen)};
  return v;
}

std::vector<LK::Point_2> lazy_points(const std::vector<Xy>& v) {
  std::vector<LK::Point_2> r;
  for (const Xy& p : v) r.emplace_back(p.x, p.y);
  return r;
}

std::vector<DK::Point_2> double_points(const std::vector<Xy>& v) {
  std::vector<DK::Point_2> r;
  for (const Xy& p : v) r.emplace_back(p.x, p.y);
  return r;
}

// Points (k/10, k/10 + 1/10) for k = 0, 1, 2, ... read as exact decimals.
std::vector<LK::Point_2> collinear_decimals(int n) {
  std::vector<LK::Point_2> r;
  for (int k = 0; k < n; ++k) {
    std::ostringstream x, y;
    x << k << "/10";
    y << k + 1 << "/10";
    std::istringstream is(x.str() + " " + y.str());
    LK::FT px, py;
    is >> px >> py;
    r.emplace_back(px, py);
  }
  return r;
}

bool has_exact(const LK::Point_2& p) {
  return p.x().ptr()->has_exact() || p.y().ptr()->has_exact();
}

bool coefficients_exact(const LK::Line_2& l) {
  return l.a().ptr()->has_exact() || l.c().ptr()->has_exact();
}

template <class P>
long orientations(const std::vector<P>& pts) {
  long s = 0;
  for (std::size_t i = 0; i + 2 < pts.size(); i += 3)
    s += VESK::orientation(pts[i], pts[i + 1], pts[i + 2]);
  return s;
}

void BM_orientation(benchmark::State& state) {
  const bool degenerate = state.range(0) != 0;
  std::vector<Xy> xy = random_points(3 * batch, 1);
  if (degenerate)  // the doubles nearest to the decimals
    for (int k = 0; k < 3 * batch; ++k) xy[k] = {k / 10.0, (k + 1) / 10.0};
  const std::vector<DK::Point_2> dp = double_points(xy);
  using Clock = std::chrono::steady_clock;
  Clock::duration lazy{}, plain{};
  long decided = 0, total = 0;
  for (auto _ : state) {
    // fresh leaves, so that no exact value is left from an earlier batch
    state.PauseTiming();
    std::vector<LK::Point_2> lp = degenerate ? collinear_decimals(3 * batch) : lazy_points(xy);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(orientations(lp));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(orientations(dp));
    const auto t2 = Clock::now();
    lazy += t1 - t0;
    plain += t2 - t1;
    for (std::size_t i = 0; i + 2 < lp.size(); i += 3, ++total)
      decided += !(has_exact(lp[i]) || has_exact(lp[i + 1]) || has_exact(lp[i + 2]));
  }
  state.counters["lazy_over_double"] =
      std::chrono::duration<double>(lazy).count() / std::chrono::duration<double>(plain).count();
  state.counters["decided_by_filter"] = static_cast<double>(decided) / static_cast<double>(total);
  state.SetItemsProcessed(state.iterations() * batch);
  state.SetLabel(degenerate ? "collinear decimals" : "random");
}
BENCHMARK(BM_orientation)->Arg(0)->Arg(1)->MinTime(0.05);

template <class K>
std::vector<VESK::Arr_segment_2<K>> curves(const std::vector<typename K::Point_2>& pts) {
  std::vector<VESK::Arr_segment_2<K>> c;
  for (std::size_t i = 0; i + 1 < pts.size(); i += 2) c.emplace_back(pts[i], pts[i + 1]);
  return c;
}

template <class K>
std::size_t intersect_pairs(const std::vector<VESK::Arr_segment_2<K>>& cv) {
  std::vector<VESK::Object> out;
  for (std::size_t i = 0; i + 1 < cv.size(); i += 2)
    VESK::Segment_traits_2<K>::intersect(cv[i], cv[i + 1], std::back_inserter(out));
  return out.size();
}

void BM_segment_intersect(benchmark::State& state) {
  const std::vector<Xy> xy = random_points(4 * batch, 2);
  const auto dc = curves<DK>(double_points(xy));
  using Clock = std::chrono::steady_clock;
  Clock::duration lazy{}, plain{};
  long decided = 0, total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto lp = lazy_points(xy);
    const auto lc = curves<LK>(lp);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(intersect_pairs(lc));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(intersect_pairs(dc));
    const auto t2 = Clock::now();
    lazy += t1 - t0;
    plain += t2 - t1;
    for (std::size_t i = 0; i + 1 < lc.size(); i += 2, ++total)
      decided += !(coefficients_exact(lc[i].supporting_line()) ||
                   coefficients_exact(lc[i + 1].supporting_line()));
  }
  state.counters["lazy_over_double"] =
      std::chrono::duration<double>(lazy).count() / std::chrono::duration<double>(plain).count();
  state.counters["decided_by_filter"] = static_cast<double>(decided) / static_cast<double>(total);
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_segment_intersect)->MinTime(0.05);

}  // namespace
