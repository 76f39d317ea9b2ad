// The lower envelope of planes at scale, each case side by side with its
// floor, the time to build the final diagram's arrangement from the
// diagram's own edges (segments, rays and lines) by one construction sweep
// into an empty arrangement. The time column is the envelope alone; the
// counters give the floor, the ratio envelope / floor (also divided by
// log2 n, whose target is 3), the heap peak of the envelope computation
// (counting allocator, see Heap_counter.h), in all and per final halfedge,
// and the diagram's size: finite vertices, edges and faces.
//
// Inputs, all seeded (support/Envelope_inputs.h):
// - tangent: the planes tangent to z = -(x^2 + y^2) above n random points,
//   whose diagram is their Voronoi diagram. Beside it, in the same run, the
//   lower convex hull of the dual points (-2 p.x, -2 p.y, |p|^2) by qhull (in
//   doubles, not exact), whose facets, edges and vertices are the diagram's
//   finite vertices, edges and faces: the counters give its time, the ratio
//   envelope / hull and its number of lower facets.
// - random: z = a x + b y + d with random integers a, b, d; few of the
//   planes appear.
//
// The cases of 100 planes are the smoke run's (see CMakeLists.txt); those of
// 10^4 and 10^5 planes run only with VESK_BENCH_LARGE=1.

#include <benchmark/benchmark.h>
#include <libqhull_r/libqhull_r.h>

#include <VESK/Color.h>
#include <VESK/Env_plane_traits_3.h>
#include <VESK/Env_surface_data_traits_3.h>
#include <VESK/Envelope_3/Envelope_diagram_2.h>
#include <VESK/Envelope_divide_and_conquer_3.h>
#include <VESK/Kernel.h>
#include <VESK/Sweep_line_2.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "Envelope_measure.h"
#include "support/Envelope_inputs.h"

namespace {

using K = VESK::Kernel;
using Base_traits = VESK::Env_plane_traits_3<K>;
using Traits = VESK::Env_surface_data_traits_3<Base_traits, VESK::Color, VESK::Color>;
using Diagram = VESK::Envelope_diagram_2<Traits>;
using Surface = Traits::Surface_3;
using Floor_arrangement = VESK::Linear_arrangement_2;
using Clock = std::chrono::steady_clock;

using VESK::test::Int_plane;

std::list<Surface> surfaces(const std::vector<Int_plane>& in) {
  std::list<Surface> out;
  for (const Int_plane& h : in)
    out.emplace_back(Base_traits::Surface_3(K::Plane_3(double(h.a), double(h.b), double(h.c),
                                                       double(h.d))),
                     VESK::Color(std::uint8_t(out.size()), 0, 0));
  return out;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The lower facets of the convex hull of the points; -1 when qhull fails.
long qhull_lower_facets(const std::vector<coordT>& coords) {
  qhT qh_storage;
  qhT* qh = &qh_storage;
  FILE* err = std::fopen("/dev/null", "w");
  qh_zero(qh, err);
  char options[] = "qhull Qt";
  const int code = qh_new_qhull(qh, 3, int(coords.size() / 3), const_cast<coordT*>(coords.data()),
                                False, options, nullptr, err);
  long lower = -1;
  if (code == 0) {
    lower = 0;
    facetT* facet;
    FORALLfacets {
      if (facet->normal[2] < 0) ++lower;
    }
  }
  qh_freeqhull(qh, !qh_ALL);
  int curlong = 0, totlong = 0;
  qh_memfreeshort(qh, &curlong, &totlong);
  if (err != nullptr) std::fclose(err);
  return lower;
}

using vesk_bench::Envelope_measure;

Envelope_measure run_once(const std::list<Surface>& input, const Traits& traits,
                          const Floor_arrangement::Traits_2& floor_traits) {
  return vesk_bench::measure_envelope<Diagram, Floor_arrangement>(input, traits, floor_traits);
}

void report(benchmark::State& state, const Envelope_measure& t, std::size_t planes) {
  state.counters["planes"] = double(planes);
  t.report(state);
  state.counters["env_over_floor_per_log2n"] = t.over_floor() / std::log2(double(planes));
}

void BM_tangent_planes(benchmark::State& state) {
  const auto points = VESK::test::random_sites(state.range(0));
  const std::vector<Int_plane> planes = VESK::test::tangent_planes(points);
  const std::list<Surface> input = surfaces(planes);
  std::vector<coordT> dual;
  for (const auto& [x, y] : points) {
    dual.push_back(-2.0 * double(x));
    dual.push_back(-2.0 * double(y));
    dual.push_back(double(x * x + y * y));
  }
  const Traits traits;
  const Floor_arrangement::Traits_2 floor_traits;
  Envelope_measure t;
  double hull_s = 0;
  long facets = 0;
  for (auto _ : state) {
    const Envelope_measure m = run_once(input, traits, floor_traits);
    t.add(m);
    const Clock::time_point h0 = Clock::now();
    facets = qhull_lower_facets(dual);
    hull_s += seconds(Clock::now() - h0);
    state.SetIterationTime(m.envelope_s);
  }
  report(state, t, planes.size());
  state.counters["qhull_ms"] = 1e3 * hull_s / double(state.iterations());
  state.counters["env_over_qhull"] = hull_s > 0 ? t.envelope_s / hull_s : 0;
  state.counters["qhull_lower_facets"] = double(facets);
}

void BM_random_planes(benchmark::State& state) {
  const std::vector<Int_plane> planes = VESK::test::random_planes(state.range(0));
  const std::list<Surface> input = surfaces(planes);
  const Traits traits;
  const Floor_arrangement::Traits_2 floor_traits;
  Envelope_measure t;
  for (auto _ : state) {
    const Envelope_measure m = run_once(input, traits, floor_traits);
    t.add(m);
    state.SetIterationTime(m.envelope_s);
  }
  report(state, t, planes.size());
}

// 10^4 and 10^5 planes take minutes: they run only when the environment
// variable VESK_BENCH_LARGE is set (to anything but 0).
const bool registered = [] {
  const char* large = std::getenv("VESK_BENCH_LARGE");
  std::vector<long> sizes{100, 1000};
  if (large != nullptr && std::string(large) != "0") sizes.insert(sizes.end(), {10000, 100000});
  for (long n : sizes) {
    benchmark::RegisterBenchmark("BM_tangent_planes", BM_tangent_planes)
        ->Arg(n)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_random_planes", BM_random_planes)
        ->Arg(n)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
