// Arrangements of random circles over the exact-real library: the overlay of
// two arrangements of n circles each by the intersecting sweep, and the
// insertion of the same circles one by one through their zones. The figure
// to track is the time per intersection point (per_point; the points are
// counted as the vertices beyond two ends per circle).

#include <VESK/Arr_insertion.h>
#include <VESK/Arrangement_2.h>
#include <VESK/Conic_traits_2.h>
#include <VESK/Overlay_2.h>

#include <benchmark/benchmark.h>

#include <iterator>
#include <random>
#include <vector>

namespace {

using Traits = VESK::Conic_traits_2<VESK::Rational_kernel, VESK::Algebraic_kernel,
                                    VESK::KAVU_algebraic_number_traits>;
using Arc = Traits::Curve_2;
using Xarc = Traits::X_monotone_curve_2;
using Arr = VESK::Arrangement_2<Traits>;

// The x-monotone halves of n circles with integer centres in [-40, 40]^2 and
// squared radii in [4, 144].
std::vector<Xarc> random_circle_halves(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> centre(-40, 40), r2(4, 144);
  std::vector<Xarc> out;
  for (int i = 0; i < n; ++i) {
    const VESK::Rational_kernel::Point_2 c(KAVU::BigRat(centre(rng)), KAVU::BigRat(centre(rng)));
    std::vector<VESK::Object> objs;
    Traits::make_x_monotone(Arc(VESK::Circle_2<VESK::Rational_kernel>(c, r2(rng), VESK::POSITIVE)),
                            std::back_inserter(objs));
    for (const VESK::Object& o : objs) {
      Xarc x;
      if (o.assign(x)) out.push_back(x);
    }
  }
  return out;
}

void insert_by_zones(Arr& arr, const std::vector<Xarc>& arcs) {
  for (const Xarc& a : arcs) {
    VESK::Arr_hole_descent_point_location<Arr> pl(arr);
    VESK::Arr_insertion_zone_visitor<Arr> vis;
    VESK::insert_curve_with_zone(arr, a, pl, vis);
  }
}

struct Null_functor {
  template <class R, class B, class V>
  void on_new_vertex(R, B, V) {}
  template <class R, class B, class H>
  void on_new_edge(R, B, H) {}
  template <class R, class B, class F>
  void on_new_face(R, B, F) {}
};

// Vertices that are not ends of circle halves: each circle has two ends.
double intersection_points(const Arr& arr, int circles) {
  return double(arr.number_of_vertices() - arr.number_of_vertices_at_infinity()) - 2.0 * circles;
}

void BM_overlay(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Traits input_traits;
  Arr red(&input_traits), blue(&input_traits);
  insert_by_zones(red, random_circle_halves(n, 11));
  insert_by_zones(blue, random_circle_halves(n, 23));
  double points = 0;
  for (auto _ : state) {
    // Fresh traits: no pair of conics is found in the intersection cache.
    const Traits traits;
    Arr result(&traits);
    Null_functor fn;
    VESK::overlay(red, blue, result, fn);
    points = intersection_points(result, 2 * n);
  }
  state.counters["points"] = points;
  state.counters["per_point"] =
      benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate |
                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_overlay)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_zone_insertion(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<Xarc> arcs = random_circle_halves(n, 11);
  double points = 0;
  for (auto _ : state) {
    const Traits traits;
    Arr arr(&traits);
    insert_by_zones(arr, arcs);
    points = intersection_points(arr, n);
  }
  state.counters["points"] = points;
  state.counters["per_point"] =
      benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate |
                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_zone_insertion)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
