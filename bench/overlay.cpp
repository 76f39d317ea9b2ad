// The intersecting sweep and the overlay, over the lazy kernel's segments.
//
// - Sweep: n = 2,048 random segments of length 0.25 in the unit square
//   (double end points, taken exactly), swept by the intersecting sweep with
//   a visitor that only counts crossing events. The number of crossings k is
//   checked once against a brute-force count over all pairs (orientations in
//   doubles, exact rationals where doubles cannot tell).
// - Overlay: two arrangements of n non-crossing segments each (one segment
//   per cell of a jittered grid; the two grids are offset, so red and blue
//   segments cross), overlaid with a functor that only counts its calls.
// Both report the time per run and the peak heap in use during a run beyond
// what was in use before it, sampled at every 512th event (sweep) or report
// (overlay; and at the end, when the result is complete).

#include <VESK/Arrangement_2.h>
#include <VESK/Kernel.h>
#include <VESK/Overlay_2.h>
#include <VESK/Segment_traits_2.h>
#include <VESK/Sweep_line_2/Arr_sweep_insertion_impl.h>
#include <VESK/Sweep_line_2/Sweep_line_2.h>

#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <random>
#include <vector>

namespace {

using K = VESK::Kernel;
using Traits = VESK::Segment_traits_2<K>;
using Curve = Traits::X_monotone_curve_2;
using Arr = VESK::Arrangement_2<Traits>;

std::size_t heap_in_use() { return mallinfo2().uordblks; }

// ---- the sweep ---------------------------------------------------------------

struct Subcurve;
struct Event : VESK::Sweep_event<Traits, Subcurve> {};
struct Subcurve : VESK::Sweep_line_subcurve<Traits, Event, Subcurve> {};

class Counting_visitor : public VESK::Empty_visitor<Traits, Subcurve, Event> {
 public:
  std::size_t crossings = 0;
  std::size_t peak = 0, base = 0;
  std::size_t events = 0;
  bool after_handle_event(Event* e, Status_line_iterator, bool) {
    if (e->has(Event::INTERSECTION)) ++crossings;
    if (++events % 512 == 0) peak = std::max(peak, heap_in_use() - base);
    return true;
  }
};
using Sweep = VESK::Sweep_line_2<Traits, Counting_visitor, Subcurve, Event>;

struct Dpoint {
  double x, y;
};
struct Dsegment {
  Dpoint p, q;
};

std::vector<Dsegment> random_short_segments(std::size_t n, double length) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(0.0, 1.0), angle(0.0, 2 * M_PI);
  std::vector<Dsegment> out;
  while (out.size() < n) {
    const Dpoint p{u(rng), u(rng)};
    const double a = angle(rng);
    const Dpoint q{p.x + length * std::cos(a), p.y + length * std::sin(a)};
    if (q.x < 0 || q.x > 1 || q.y < 0 || q.y > 1) continue;
    out.push_back({p, q});
  }
  return out;
}

// Sign of (q - p) x (r - p), exact when doubles cannot tell.
int orientation(const Dpoint& p, const Dpoint& q, const Dpoint& r) {
  const double d = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  if (std::fabs(d) > 1e-12) return d > 0 ? 1 : -1;
  const mpq_class px(p.x), py(p.y), qx(q.x), qy(q.y), rx(r.x), ry(r.y);
  return sgn(mpq_class((qx - px) * (ry - py) - (qy - py) * (rx - px)));
}

// Pairs that cross at a point interior to both (random input: no other
// contact).
std::size_t brute_force_crossings(const std::vector<Dsegment>& s) {
  std::size_t k = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    for (std::size_t j = i + 1; j < s.size(); ++j) {
      const Dsegment &a = s[i], &b = s[j];
      if (std::max(a.p.x, a.q.x) < std::min(b.p.x, b.q.x) ||
          std::max(b.p.x, b.q.x) < std::min(a.p.x, a.q.x) ||
          std::max(a.p.y, a.q.y) < std::min(b.p.y, b.q.y) ||
          std::max(b.p.y, b.q.y) < std::min(a.p.y, a.q.y))
        continue;
      if (orientation(a.p, a.q, b.p) * orientation(a.p, a.q, b.q) < 0 &&
          orientation(b.p, b.q, a.p) * orientation(b.p, b.q, a.q) < 0)
        ++k;
    }
  return k;
}

void BM_intersecting_sweep(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  const std::vector<Dsegment> ds = random_short_segments(n, 0.25);
  std::vector<Curve> curves;
  for (const Dsegment& d : ds) curves.emplace_back(K::Point_2(d.p.x, d.p.y), K::Point_2(d.q.x, d.q.y));
  const std::size_t expected = brute_force_crossings(ds);
  const Traits traits;
  std::size_t found = 0, peak = 0;
  for (auto _ : state) {
    Counting_visitor visitor;
    visitor.base = heap_in_use();
    Sweep sweep(&traits, &visitor);
    sweep.sweep(curves.begin(), curves.end());
    found = visitor.crossings;
    peak = std::max(peak, visitor.peak);
  }
  if (found != expected) state.SkipWithError("crossing count differs from the brute-force count");
  state.counters["segments"] = double(n);
  state.counters["crossings"] = double(found);
  state.counters["peak_heap_MB"] = double(peak) / (1024.0 * 1024.0);
}
BENCHMARK(BM_intersecting_sweep)->Arg(2048)->Unit(benchmark::kMillisecond);

// ---- the overlay -------------------------------------------------------------

// Counts its calls and samples the heap at each.
struct Counting_functor {
  std::size_t vertices = 0, edges = 0, faces = 0;
  std::size_t base = heap_in_use(), peak = 0;
  template <class R, class B, class V>
  void on_new_vertex(R, B, V) { ++vertices, sample(); }
  template <class R, class B, class H>
  void on_new_edge(R, B, H) { ++edges, sample(); }
  template <class R, class B, class F>
  void on_new_face(R, B, F) { ++faces, sample(); }
  std::size_t calls = 0;
  void sample() {
    if (++calls % 512 == 0) peak = std::max(peak, heap_in_use() - base);
  }
};

// One segment in each cell of a jittered side x side grid over [0, side)^2,
// the grid shifted by `offset`.
std::list<Curve> grid_segments(std::size_t n, double offset, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> in_cell(0.05, 0.95);
  const std::size_t side = static_cast<std::size_t>(std::ceil(std::sqrt(double(n))));
  std::list<Curve> out;
  for (std::size_t i = 0; out.size() < n; ++i) {
    const double x0 = double(i % side) + offset, y0 = double(i / side) + offset;
    out.emplace_back(K::Point_2(x0 + in_cell(rng), y0 + in_cell(rng)),
                     K::Point_2(x0 + in_cell(rng), y0 + in_cell(rng)));
  }
  return out;
}

void BM_overlay(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  const Traits traits;
  Arr red(&traits), blue(&traits);
  const std::list<Curve> rc = grid_segments(n, 0.0, 3), bc = grid_segments(n, 0.5, 5);
  VESK::insert_non_intersecting_curves_impl(red, rc.cbegin(), rc.cend());
  VESK::insert_non_intersecting_curves_impl(blue, bc.cbegin(), bc.cend());
  std::size_t peak = 0, result_edges = 0;
  for (auto _ : state) {
    Arr result(&traits);
    Counting_functor fn;
    VESK::overlay(red, blue, result, fn);
    peak = std::max({peak, fn.peak, heap_in_use() - fn.base});
    result_edges = fn.edges;
  }
  state.counters["input_edges"] = double(2 * n);
  state.counters["result_edges"] = double(result_edges);
  state.counters["peak_heap_MB"] = double(peak) / (1024.0 * 1024.0);
}
BENCHMARK(BM_overlay)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
