// Building an arrangement of n interior-disjoint segments by one
// construction sweep, against inserting them one at a time with
// insert_non_intersecting_curve (point location scans face boundaries, so
// that side is quadratic by design). Reports the time and the process's peak
// resident memory after the run.
//
// Input: the unit edges of a k x k lattice, each kept with probability 1/2,
// and one diagonal in a third of the cells, so that the segments share their
// ends at lattice points, cross nowhere and bound many faces and holes.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <list>
#include <random>
#include <vector>

#include <VESK/Arr_insertion.h>
#include <VESK/Arrangement_2.h>
#include <VESK/Kernel.h>
#include <VESK/Segment_traits_2.h>
#include <VESK/Sweep_line_2/Arr_sweep_insertion_impl.h>

namespace {

using Traits = VESK::Segment_traits_2<VESK::Kernel>;
using Arr = VESK::Arrangement_2<Traits>;
using Point = VESK::Kernel::Point_2;
using Segment = VESK::Arr_segment_2<VESK::Kernel>;

std::list<Segment> lattice_segments(std::size_t n) {
  std::mt19937 rng(12345);
  std::bernoulli_distribution keep(0.5), diagonal(1.0 / 3.0), rising(0.5);
  std::list<Segment> out;
  for (int k = 2; out.size() < n; k = k * 3 / 2 + 1) {
    out.clear();
    for (int x = 0; x < k && out.size() < n; ++x)
      for (int y = 0; y < k && out.size() < n; ++y) {
        if (keep(rng)) out.emplace_back(Point(x, y), Point(x + 1, y));
        if (keep(rng)) out.emplace_back(Point(x, y), Point(x, y + 1));
        if (diagonal(rng)) {
          if (rising(rng)) out.emplace_back(Point(x, y), Point(x + 1, y + 1));
          else out.emplace_back(Point(x, y + 1), Point(x + 1, y));
        }
      }
  }
  return out;
}

void report(benchmark::State& state, const Arr& arr) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
  state.counters["faces"] = double(arr.number_of_faces());
}

void BM_sweep_construction(benchmark::State& state) {
  const std::list<Segment> segments = lattice_segments(std::size_t(state.range(0)));
  Traits traits;
  for (auto _ : state) {
    Arr arr(&traits);
    VESK::insert_non_intersecting_curves_impl(arr, segments.cbegin(), segments.cend());
    benchmark::DoNotOptimize(arr.number_of_faces());
    state.PauseTiming();
    report(state, arr);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
}

void BM_one_at_a_time(benchmark::State& state) {
  std::list<Segment> segments = lattice_segments(std::size_t(state.range(0)));
  std::vector<Segment> order(segments.begin(), segments.end());
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  Traits traits;
  for (auto _ : state) {
    Arr arr(&traits);
    for (const Segment& s : order) VESK::insert_non_intersecting_curve(arr, s);
    benchmark::DoNotOptimize(arr.number_of_faces());
    state.PauseTiming();
    report(state, arr);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(BM_sweep_construction)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_one_at_a_time)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
