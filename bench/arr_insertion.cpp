// Inserting n random non-crossing segments one at a time into a triangle
// diagram's arrangement (segments over the lazy kernel), each through the
// public insertion with point location by hole descent: through the zone (a
// curve that may cross) and as a curve known to cross nothing. Reported per
// edge: the time and the peak heap memory (bytes in use at the end of an
// insertion, beyond those of the empty arrangement, at their largest).
//
// The segments lie in the cells of a jittered grid, one per cell, so that none
// meets another; every one is a hole of the unbounded face, which point
// location walks in full (there is no search structure), so the cost per edge
// grows with n.

#include <VESK/Arr_insertion.h>
#include <VESK/Arrangement_2.h>
#include <VESK/Kernel.h>
#include <VESK/Segment_traits_2.h>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace {

using K = VESK::Kernel;
using Traits = VESK::Segment_traits_2<K>;
using Arr = VESK::Arrangement_2<Traits>;
using Curve = Traits::X_monotone_curve_2;

std::vector<Curve> random_segments(std::size_t n) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> in_cell(1, 99);
  const std::size_t side = static_cast<std::size_t>(std::ceil(std::sqrt(double(n))));
  std::vector<Curve> out;
  for (std::size_t i = 0; out.size() < n; ++i) {
    const int x0 = int(i % side) * 100, y0 = int(i / side) * 100;
    const K::Point_2 p(x0 + in_cell(rng), y0 + in_cell(rng));
    K::Point_2 q(x0 + in_cell(rng), y0 + in_cell(rng));
    if (K::equal(p, q)) q = K::Point_2(x0 + 100 - 1, y0 + 100 - 1);
    out.emplace_back(p, q);
  }
  // Inserted in random order, not cell by cell.
  std::shuffle(out.begin(), out.end(), rng);
  return out;
}

std::size_t heap_in_use() { return mallinfo2().uordblks; }

template <bool through_zone>
void BM_insert_segments(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  const std::vector<Curve> segments = random_segments(n);
  std::size_t peak = 0;
  for (auto _ : state) {
    Arr arr;
    const std::size_t base = heap_in_use();
    VESK::Arr_hole_descent_point_location<Arr> pl(arr);
    for (const Curve& c : segments) {
      if constexpr (through_zone) {
        VESK::Arr_insertion_zone_visitor<Arr> vis;
        VESK::insert_curve_with_zone(arr, c, pl, vis);
      } else {
        benchmark::DoNotOptimize(VESK::insert_non_intersecting_curve(arr, c, pl));
      }
      peak = std::max(peak, heap_in_use() - base);
    }
    benchmark::DoNotOptimize(arr.number_of_halfedges());
  }
  state.counters["edges"] = double(n);
  state.counters["time_per_edge"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                        benchmark::Counter::kInvert);
  state.counters["peak_bytes_per_edge"] = double(peak) / double(n);
}

BENCHMARK(BM_insert_segments<true>)
    ->Name("insert_curve_with_zone")
    ->RangeMultiplier(10)
    ->Range(1000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_insert_segments<false>)
    ->Name("insert_non_intersecting_curve")
    ->RangeMultiplier(10)
    ->Range(1000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
