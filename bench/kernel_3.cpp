// The spatial do_intersect tests of the lazy kernel against the same
// templates over plain doubles, on batches of random triangle pairs and
// triangle–segment pairs.
//
// Counters: lazy_over_double, the time ratio of one batch; decided_by_filter,
// the share of pairs decided by intervals alone. A coordinate gets its exact
// value only when some interval test built on it could not decide, so a pair
// was decided by the filter when none of its coordinates has an exact value
// afterwards. Inputs: "random", corners uniform in the unit cube (doubles);
// "coplanar decimals", corners k/10 for small integers k, built as quotients,
// in common planes of every direction, with shared and collinear corners, so
// that many orientations are exactly 0 and need the exact values. The double
// kernel gets the nearest doubles of the decimals; its answers are not
// checked, only timed.

#include <VESK/Kernel.h>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <random>
#include <vector>

namespace {

using LK = VESK::Kernel;
using DK = VESK::Cartesian<double>;
constexpr int batch = 1000;

struct Xyz {
  double x, y, z;
};
// Corners of one batch: pairs of 3 + corners_b points, one after the other.
struct Input {
  std::vector<Xyz> corners;
  bool decimals;  // each coordinate is k/10 for the integer 10·value
};

Input random_input(int corners_per_pair, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  Input in{std::vector<Xyz>(batch * corners_per_pair), false};
  for (Xyz& p : in.corners) p = {u(gen), u(gen), u(gen)};
  return in;
}

// Small integers in planes o + i·u + j·v; a third of the shapes collinear,
// some corners taken from the first shape of the pair.
Input decimal_input(int corners_per_pair, unsigned seed) {
  std::mt19937 gen(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  Input in{{}, true};
  const std::array<std::array<int, 3>, 3> axes{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  for (int n = 0; n < batch; ++n) {
    const std::array<int, 3> o{pick(-9, 9), pick(-9, 9), pick(-9, 9)};
    const std::array<int, 3> u = axes[pick(0, 2)];
    const std::array<int, 3> v{pick(-2, 2), pick(-2, 2), pick(-2, 2)};
    const bool collinear = pick(0, 2) == 0;
    for (int c = 0; c < corners_per_pair; ++c) {
      if (c >= 3 && pick(0, 3) == 0) {  // shared with the first shape
        in.corners.push_back(in.corners[in.corners.size() - c + pick(0, 2)]);
        continue;
      }
      const int i = pick(-3, 3), j = (collinear && c < 3) ? 0 : pick(-3, 3);
      in.corners.push_back({(o[0] + i * u[0] + j * v[0]) / 10.0,
                            (o[1] + i * u[1] + j * v[1]) / 10.0,
                            (o[2] + i * u[2] + j * v[2]) / 10.0});
    }
  }
  return in;
}

LK::FT lazy_number(double v, bool decimals) {
  if (!decimals) return LK::FT(v);
  const int k = static_cast<int>(v * 10.0 + (v < 0 ? -0.5 : 0.5));
  return LK::FT(k) / LK::FT(10);
}

std::vector<LK::Point_3> lazy_points(const Input& in) {
  std::vector<LK::Point_3> r;
  for (const Xyz& p : in.corners)
    r.emplace_back(lazy_number(p.x, in.decimals), lazy_number(p.y, in.decimals),
                   lazy_number(p.z, in.decimals));
  return r;
}

std::vector<DK::Point_3> double_points(const Input& in) {
  std::vector<DK::Point_3> r;
  for (const Xyz& p : in.corners) r.emplace_back(p.x, p.y, p.z);
  return r;
}

bool has_exact(const LK::Point_3& p) {
  return p.x().ptr()->has_exact() || p.y().ptr()->has_exact() || p.z().ptr()->has_exact();
}

// Pairs of consecutive groups of 3 + corners_b points: a triangle, then a
// triangle (corners_b = 3) or a segment (corners_b = 2).
template <class K>
long count_meetings(const std::vector<VESK::Point_3<K>>& pts, int corners_b) {
  long s = 0;
  const std::size_t step = 3 + corners_b;
  for (std::size_t i = 0; i + step <= pts.size(); i += step) {
    const VESK::Triangle_3<K> a(pts[i], pts[i + 1], pts[i + 2]);
    if (corners_b == 3)
      s += VESK::do_intersect(a, VESK::Triangle_3<K>(pts[i + 3], pts[i + 4], pts[i + 5]));
    else
      s += VESK::do_intersect(a, VESK::Segment_3<K>(pts[i + 3], pts[i + 4]));
  }
  return s;
}

void run(benchmark::State& state, int corners_b) {
  const bool decimals = state.range(0) != 0;
  const Input in = decimals ? decimal_input(3 + corners_b, 3) : random_input(3 + corners_b, 3);
  const std::vector<DK::Point_3> dp = double_points(in);
  using Clock = std::chrono::steady_clock;
  Clock::duration lazy{}, plain{};
  long decided = 0, total = 0, met = 0;
  const std::size_t step = 3 + corners_b;
  for (auto _ : state) {
    // fresh numbers, so that no exact value is left from an earlier batch
    state.PauseTiming();
    const std::vector<LK::Point_3> lp = lazy_points(in);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    const long m = count_meetings(lp, corners_b);
    benchmark::DoNotOptimize(m);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(count_meetings(dp, corners_b));
    const auto t2 = Clock::now();
    lazy += t1 - t0;
    plain += t2 - t1;
    met += m;
    for (std::size_t i = 0; i + step <= lp.size(); i += step, ++total) {
      bool exact = false;
      for (std::size_t k = 0; k < step; ++k) exact = exact || has_exact(lp[i + k]);
      decided += !exact;
    }
  }
  state.counters["lazy_over_double"] =
      std::chrono::duration<double>(lazy).count() / std::chrono::duration<double>(plain).count();
  state.counters["decided_by_filter"] = static_cast<double>(decided) / static_cast<double>(total);
  state.counters["meeting"] = static_cast<double>(met) / static_cast<double>(total);
  state.SetItemsProcessed(state.iterations() * batch);
  state.SetLabel(decimals ? "coplanar decimals" : "random");
}

void BM_triangle_triangle(benchmark::State& state) { run(state, 3); }
void BM_triangle_segment(benchmark::State& state) { run(state, 2); }
BENCHMARK(BM_triangle_triangle)->Arg(0)->Arg(1)->MinTime(0.05);
BENCHMARK(BM_triangle_segment)->Arg(0)->Arg(1)->MinTime(0.05);

}  // namespace
