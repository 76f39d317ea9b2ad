// The lower envelope of triangles at scale, each case side by side with its
// floor: the time to build the final diagram's arrangement from the
// diagram's own edges by one construction sweep into an empty arrangement
// (no envelope algorithm can produce the diagram faster than it can build
// it). The time column is the envelope alone; the counters give the floor,
// the ratio envelope / floor, the heap peak of the envelope computation
// (counting allocator, see Heap_counter.h), in all and per final halfedge,
// and the diagram's size: finite vertices, edges and faces (the unbounded
// face included).
//
// Inputs, all seeded, with integer coordinates (support/Envelope_inputs.h):
// small scattered triangles, long ones that all overlap, and a terrain (the
// argument is its grid side k, 2 k^2 triangles). With VESK_BENCH_LARGE=1,
// also the growth on a small grid: 4,000 triangles over 2,000 in one run,
// time against diagram size.
//
// The cases with at most 100 triangles are the smoke run's (see
// CMakeLists.txt).

#include <benchmark/benchmark.h>

#include <VESK/Arr_sweep_insertion.h>
#include <VESK/Env_surface_data_traits_3.h>
#include <VESK/Env_triangle_traits_3.h>
#include <VESK/Envelope_3/Envelope_diagram_2.h>
#include <VESK/Envelope_divide_and_conquer_3.h>
#include <VESK/Kernel.h>
#include <VESK/Support/Color.h>

#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "Envelope_measure.h"
#include "support/Envelope_inputs.h"
#include "support/Triangle_surface_tools.h"

namespace {

using K = VESK::Kernel;
using Base_traits = VESK::Env_triangle_traits_3<K>;
using Traits = VESK::Env_surface_data_traits_3<Base_traits, VESK::Color, VESK::Color>;
using Diagram = VESK::Envelope_diagram_2<Traits>;
using Surface = Traits::Surface_3;
using Floor_arrangement = VESK::Segment_arrangement_2;

using VESK::test::Int_triangle;

std::list<Surface> surfaces(const std::vector<Int_triangle>& in) {
  std::list<Surface> out;
  for (const Int_triangle& t : in) {
    auto p = [&](int i) { return K::Point_3(double(t.x[i]), double(t.y[i]), double(t.z[i])); };
    out.emplace_back(VESK::Env_triangle_3<K>(K::Triangle_3(p(0), p(1), p(2))),
                     VESK::Color(std::uint8_t(out.size()), 0, 0));
  }
  return out;
}

// n triangles with corners on the integer grid [-5, 5]^3, none projecting to
// a point: vertical, coplanar and edge-sharing triangles are common.
std::list<Surface> grid_triangles(long n) {
  VESK::test::Random_triangles gen(unsigned(n), 5);
  std::list<Surface> out;
  for (long i = 0; i < n; ++i)
    out.emplace_back(VESK::test::to_tri(gen.triangle(false)), VESK::Color(std::uint8_t(i), 0, 0));
  return out;
}

using vesk_bench::Envelope_measure;

Envelope_measure measure(const std::list<Surface>& input, const Traits& traits,
                         const Floor_arrangement::Traits_2& floor_traits) {
  return vesk_bench::measure_envelope<Diagram, Floor_arrangement>(input, traits, floor_traits);
}

void run(benchmark::State& state, const std::list<Surface>& input) {
  const Traits traits;
  const Floor_arrangement::Traits_2 floor_traits;
  Envelope_measure all;
  for (auto _ : state) {
    const Envelope_measure m = measure(input, traits, floor_traits);
    state.SetIterationTime(m.envelope_s);
    all.add(m);
  }
  state.counters["triangles"] = double(input.size());
  all.report(state);
}

void BM_small_triangles(benchmark::State& state) {
  run(state, surfaces(VESK::test::small_triangles(state.range(0))));
}
void BM_long_triangles(benchmark::State& state) {
  run(state, surfaces(VESK::test::long_triangles(state.range(0))));
}
void BM_terrain(benchmark::State& state) {
  run(state, surfaces(VESK::test::terrain(state.range(0))));
}

// 2n grid triangles over n: the time column is the larger envelope; the
// counters give the ratios of time, of diagram size (edges) and of the
// surface lists' total length, which an output-sensitive envelope keeps
// close.
void BM_grid_growth(benchmark::State& state) {
  const long n = state.range(0);
  const std::list<Surface> small = grid_triangles(n), large = grid_triangles(2 * n);
  const Traits traits;
  const Floor_arrangement::Traits_2 floor_traits;
  double small_s = 0, large_s = 0, small_edges = 0, large_edges = 0;
  double small_entries = 0, large_entries = 0;
  for (auto _ : state) {
    const Envelope_measure s = measure(small, traits, floor_traits);
    const Envelope_measure l = measure(large, traits, floor_traits);
    state.SetIterationTime(l.envelope_s);
    small_s += s.envelope_s, large_s += l.envelope_s;
    small_edges = s.edges, large_edges = l.edges;
    small_entries = s.surface_entries, large_entries = l.surface_entries;
  }
  const double runs = double(state.iterations());
  state.counters["small_ms"] = 1e3 * small_s / runs;
  state.counters["E_small"] = small_edges;
  state.counters["E_large"] = large_edges;
  state.counters["time_ratio"] = small_s > 0 ? large_s / small_s : 0;
  state.counters["E_ratio"] = small_edges > 0 ? large_edges / small_edges : 0;
  state.counters["S_ratio"] = small_entries > 0 ? large_entries / small_entries : 0;
}

// The growth case takes half a minute: it runs only when the environment
// variable VESK_BENCH_LARGE is set (to anything but 0).
const bool registered = [] {
  const char* large = std::getenv("VESK_BENCH_LARGE");
  if (large != nullptr && std::string(large) != "0")
    benchmark::RegisterBenchmark("BM_grid_growth", BM_grid_growth)
        ->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

BENCHMARK(BM_small_triangles)
    ->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_long_triangles)
    ->Arg(10)->Arg(30)->Arg(100)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_terrain)
    ->Arg(7)->Arg(90)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
