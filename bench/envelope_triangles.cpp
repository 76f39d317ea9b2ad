// The lower envelope of triangles at scale, each case side by side with its
// floor: the time to build the final diagram's arrangement from the
// diagram's own edges by one construction sweep into an empty arrangement
// (no envelope algorithm can produce the diagram faster than it can build
// it). The time column is the envelope alone; the counters give the floor,
// the ratio envelope / floor, the heap peak of the envelope computation
// (counting allocator, see Heap_counter.h) and the diagram's size: finite
// vertices, edges and faces (the unbounded face included).
//
// Inputs, all seeded, with integer coordinates:
// - small: n triangles in the square [0, 2^20]^2, each within a box whose
//   side shrinks as 1/sqrt(n), so that about two triangles lie over a
//   typical point whatever n; heights random and tilted, so that
//   overlapping triangles often cross in space;
// - long: n thin triangles that run across the whole square in random
//   directions, so that every two of them overlap;
// - terrain: a k x k grid with random heights, every cell cut along a
//   random diagonal into two triangles (2 k^2 triangles); its envelope is the
//   terrain itself, every triangle sharing its edges with its neighbours.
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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <list>
#include <random>
#include <vector>

#include "Heap_counter.h"

namespace {

using K = VESK::Kernel;
using Base_traits = VESK::Env_triangle_traits_3<K>;
using Traits = VESK::Env_surface_data_traits_3<Base_traits, VESK::Color, VESK::Color>;
using Diagram = VESK::Envelope_diagram_2<Traits>;
using Surface = Traits::Surface_3;
using Curve = Traits::X_monotone_curve_2;
using Floor_arrangement = VESK::Segment_arrangement_2;
using Clock = std::chrono::steady_clock;

struct Itriangle {
  long x[3], y[3], z[3];
};

constexpr long SIDE = 1L << 20;

std::list<Surface> surfaces(const std::vector<Itriangle>& in) {
  std::list<Surface> out;
  for (const Itriangle& t : in) {
    auto p = [&](int i) { return K::Point_3(double(t.x[i]), double(t.y[i]), double(t.z[i])); };
    out.emplace_back(VESK::Env_triangle_3<K>(K::Triangle_3(p(0), p(1), p(2))),
                     VESK::Color(std::uint8_t(out.size()), 0, 0));
  }
  return out;
}

std::vector<Itriangle> small_triangles(long n) {
  std::mt19937_64 rng(1000 + std::uint64_t(n));
  const long r = std::lround(2.5 * double(SIDE) / std::sqrt(double(n)));
  std::uniform_int_distribution<long> centre(0, SIDE), offset(-r, r), base(0, SIDE);
  std::vector<Itriangle> out;
  while (long(out.size()) < n) {
    const long cx = centre(rng), cy = centre(rng), cz = base(rng);
    Itriangle t{};
    for (int i = 0; i < 3; ++i) {
      t.x[i] = cx + offset(rng);
      t.y[i] = cy + offset(rng);
      t.z[i] = cz + offset(rng);
    }
    out.push_back(t);
  }
  return out;
}

std::vector<Itriangle> long_triangles(long n) {
  std::mt19937_64 rng(2000 + std::uint64_t(n));
  std::uniform_int_distribution<long> side(0, SIDE), near(0, SIDE / 16), height(0, SIDE);
  std::uniform_int_distribution<long> width(SIDE / 256, SIDE / 64);
  std::bernoulli_distribution across(0.5);
  std::vector<Itriangle> out;
  while (long(out.size()) < n) {
    // From near one side of the square to near the opposite one, left to
    // right or bottom to top; the third corner a little beside the first.
    Itriangle t{};
    const long a = side(rng), b = side(rng);
    if (across(rng)) {
      t.x[0] = near(rng), t.y[0] = a;
      t.x[1] = SIDE - near(rng), t.y[1] = b;
      t.x[2] = t.x[0], t.y[2] = a + width(rng);
    } else {
      t.x[0] = a, t.y[0] = near(rng);
      t.x[1] = b, t.y[1] = SIDE - near(rng);
      t.x[2] = a + width(rng), t.y[2] = t.y[0];
    }
    for (long& z : t.z) z = height(rng);
    out.push_back(t);
  }
  return out;
}

std::vector<Itriangle> terrain(long k) {
  std::mt19937_64 rng(3000 + std::uint64_t(k));
  std::uniform_int_distribution<long> height(0, 64);
  std::bernoulli_distribution rising(0.5);
  const long step = 16;
  std::vector<long> z(std::size_t((k + 1) * (k + 1)));
  for (long& h : z) h = height(rng);
  auto at = [&](long i, long j) { return z[std::size_t(i * (k + 1) + j)]; };
  std::vector<Itriangle> out;
  for (long i = 0; i < k; ++i)
    for (long j = 0; j < k; ++j) {
      const long x0 = i * step, x1 = x0 + step, y0 = j * step, y1 = y0 + step;
      if (rising(rng)) {
        out.push_back({{x0, x1, x1}, {y0, y0, y1}, {at(i, j), at(i + 1, j), at(i + 1, j + 1)}});
        out.push_back({{x0, x1, x0}, {y0, y1, y1}, {at(i, j), at(i + 1, j + 1), at(i, j + 1)}});
      } else {
        out.push_back({{x0, x1, x0}, {y0, y0, y1}, {at(i, j), at(i + 1, j), at(i, j + 1)}});
        out.push_back({{x1, x1, x0}, {y0, y1, y1}, {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}});
      }
    }
  return out;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void run(benchmark::State& state, const std::vector<Itriangle>& triangles) {
  const std::list<Surface> input = surfaces(triangles);
  const Traits traits;
  const Floor_arrangement::Traits_2 floor_traits;
  double envelope_s = 0, floor_s = 0, peak_mb = 0;
  double vertices = 0, edges = 0, faces = 0;
  for (auto _ : state) {
    Diagram d(&traits);
    const vesk_bench::Heap_peak peak;
    const Clock::time_point t0 = Clock::now();
    VESK::compute_lower_envelope(input.begin(), input.end(), d);
    const Clock::time_point t1 = Clock::now();
    peak_mb = std::max(peak_mb, peak.megabytes());

    std::list<Curve> curves;
    for (auto e = d.edges_begin(); e != d.edges_end(); ++e) curves.push_back(e->curve());
    const Clock::time_point t2 = Clock::now();
    {
      Floor_arrangement floor(&floor_traits);
      VESK::insert_non_intersecting_curves(floor, curves.cbegin(), curves.cend());
      benchmark::DoNotOptimize(floor.number_of_faces());
    }
    const Clock::time_point t3 = Clock::now();

    state.SetIterationTime(seconds(t1 - t0));
    envelope_s += seconds(t1 - t0);
    floor_s += seconds(t3 - t2);
    vertices = double(d.number_of_vertices() - d.number_of_vertices_at_infinity());
    edges = double(curves.size());
    faces = double(d.number_of_faces() - 1);
  }
  const double runs = double(state.iterations());
  state.counters["triangles"] = double(triangles.size());
  state.counters["V"] = vertices;
  state.counters["E"] = edges;
  state.counters["F"] = faces;
  state.counters["peak_heap_MB"] = peak_mb;
  state.counters["floor_ms"] = 1e3 * floor_s / runs;
  state.counters["env_over_floor"] = floor_s > 0 ? envelope_s / floor_s : 0;
}

void BM_small_triangles(benchmark::State& state) { run(state, small_triangles(state.range(0))); }
void BM_long_triangles(benchmark::State& state) { run(state, long_triangles(state.range(0))); }
// The argument is the grid's side k: 2 k^2 triangles.
void BM_terrain(benchmark::State& state) { run(state, terrain(state.range(0))); }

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
