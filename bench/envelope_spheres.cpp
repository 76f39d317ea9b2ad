// The lower envelope of spheres over the exact-real library, each case side
// by side with its floor, the time to build the final diagram's arrangement
// from the diagram's own arcs by one construction sweep into an empty
// arrangement. The time column is the envelope alone; the counters give the
// floor, the ratio envelope / floor, the heap peak of the envelope
// computation (counting allocator, see Heap_counter.h), in all and per final
// halfedge, and the diagram's size: finite vertices, edges and faces.
//
// Input, seeded: n spheres with centres on the half-integer grid of a square
// whose side grows as sqrt(n), so that a sphere meets a bounded number of
// others whatever n, z-centres in [-2, 2] and radii in {1/2, 1, 3/2, 2}.
//
// The cases of 10 spheres are the smoke run's (see CMakeLists.txt); the case
// of 1000 spheres runs only with VESK_BENCH_LARGE=1.

#include <benchmark/benchmark.h>

#include <VESK/Support/Color.h>
#include <VESK/Env_sphere_traits_3.h>
#include <VESK/Env_surface_data_traits_3.h>
#include <VESK/Envelope_3/Envelope_diagram_2.h>
#include <VESK/Envelope_divide_and_conquer_3.h>
#include <VESK/Sweep_line_2/Arr_sweep_insertion_impl.h>

#include <cmath>
#include <cstdlib>
#include <list>
#include <random>
#include <string>
#include <vector>

#include "Envelope_measure.h"

namespace {

using Base_traits = VESK::Exact_sphere_traits_3;
using Traits = VESK::Env_surface_data_traits_3<Base_traits, VESK::Color, VESK::Color>;
using Diagram = VESK::Envelope_diagram_2<Traits>;
using Surface = Traits::Surface_3;
using Floor_arrangement = VESK::Arrangement_2<Base_traits::Base>;
using Rat = KAVU::BigRat;

std::list<Surface> random_spheres(long n, unsigned seed) {
  std::mt19937 rng(seed);
  const int half_side = static_cast<int>(std::ceil(2 * std::sqrt(double(n))));
  std::uniform_int_distribution<int> xy(-2 * half_side, 2 * half_side), z(-4, 4), rho(1, 4);
  std::list<Surface> out;
  for (long i = 0; i < n; ++i) {
    const Rat x(KAVU::BigInt(xy(rng)), KAVU::BigInt(2)), y(KAVU::BigInt(xy(rng)), KAVU::BigInt(2));
    const Rat zc(KAVU::BigInt(z(rng)), KAVU::BigInt(2));
    const int r = rho(rng);
    const Rat r2(KAVU::BigInt(r * r), KAVU::BigInt(4));
    out.emplace_back(Base_traits::Sphere_3(VESK::Rational_kernel::Point_3(x, y, zc), r2,
                                           VESK::POSITIVE),
                     VESK::Color(std::uint8_t(i % 256), 0, 0));
  }
  return out;
}

void BM_random_spheres(benchmark::State& state) {
  const std::list<Surface> input = random_spheres(state.range(0), 20261227);
  const Traits traits;
  const Base_traits::Base floor_traits;
  vesk_bench::Envelope_measure t;
  for (auto _ : state) {
    const vesk_bench::Envelope_measure m =
        vesk_bench::measure_envelope<Diagram, Floor_arrangement>(input, traits, floor_traits);
    t.add(m);
    state.SetIterationTime(m.envelope_s);
  }
  state.counters["spheres"] = double(input.size());
  t.report(state);
}

const bool registered = [] {
  const char* large = std::getenv("VESK_BENCH_LARGE");
  std::vector<long> sizes{10, 50, 200};
  if (large != nullptr && std::string(large) != "0") sizes.push_back(1000);
  for (long n : sizes)
    benchmark::RegisterBenchmark("BM_random_spheres", BM_random_spheres)
        ->Arg(n)->UseManualTime()->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
