#pragma once
// What the envelope benchmarks measure of one case: the envelope alone, its
// heap peak (Heap_counter.h, which the including program thereby installs),
// and its floor, the time to build the final diagram's arrangement from the
// diagram's own edges by one construction sweep into an empty arrangement
// (no envelope algorithm can produce the diagram faster than it can build
// it); and the counters all of them report. Built with the option
// VESK_COUNT_FILTER_DECISIONS, they also report the share of the lazy
// numbers' tests inside the envelope that the intervals decided.

#include <benchmark/benchmark.h>

#include <VESK/Arr_sweep_insertion.h>
#include <VESK/Envelope_divide_and_conquer_3.h>

#include <algorithm>
#include <chrono>
#include <list>

#include "Heap_counter.h"

namespace vesk_bench {

struct Envelope_measure {
  double envelope_s = 0, floor_s = 0, peak_mb = 0;
  double vertices = 0, edges = 0, faces = 0;  // finite vertices, edges, faces
  double surface_entries = 0;  // the lengths of all features' surface lists
  VESK::Filter_decisions decisions;

  // Times add up over the iterations, the peak is the highest, the sizes are
  // the last run's (every run gives the same diagram).
  void add(const Envelope_measure& m) {
    envelope_s += m.envelope_s, floor_s += m.floor_s;
    peak_mb = std::max(peak_mb, m.peak_mb);
    vertices = m.vertices, edges = m.edges, faces = m.faces;
    surface_entries = m.surface_entries;
    decisions.by_intervals += m.decisions.by_intervals;
    decisions.by_exact_values += m.decisions.by_exact_values;
  }

  // Per iteration: the floor's time, the ratio envelope / floor, the heap
  // peak in all and per final halfedge, and the diagram's size.
  void report(benchmark::State& state) const {
    state.counters["V"] = vertices;
    state.counters["E"] = edges;
    state.counters["F"] = faces;
    state.counters["peak_heap_MB"] = peak_mb;
    state.counters["heap_KB_per_halfedge"] = kilobytes_per_halfedge(peak_mb, edges);
    state.counters["floor_ms"] = 1e3 * floor_s / double(state.iterations());
    state.counters["env_over_floor"] = over_floor();
#ifdef VESK_COUNT_FILTER_DECISIONS
    state.counters["decided_by_intervals"] = decisions.share_by_intervals();
#endif
  }
  double over_floor() const { return floor_s > 0 ? envelope_s / floor_s : 0; }
};

template <class Diagram, class Floor_arrangement, class Input>
Envelope_measure measure_envelope(const Input& input, const typename Diagram::Traits_2& traits,
                                  const typename Floor_arrangement::Traits_2& floor_traits) {
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  Envelope_measure m;
  Diagram d(&traits);
  const Heap_peak peak;
  const VESK::Filter_decisions before = VESK::filter_decisions;
  const Clock::time_point t0 = Clock::now();
  VESK::compute_lower_envelope(input.begin(), input.end(), d);
  const Clock::time_point t1 = Clock::now();
  m.peak_mb = peak.megabytes();
  m.decisions.by_intervals = VESK::filter_decisions.by_intervals - before.by_intervals;
  m.decisions.by_exact_values = VESK::filter_decisions.by_exact_values - before.by_exact_values;

  std::list<typename Diagram::X_monotone_curve_2> curves;
  for (auto e = d.edges_begin(); e != d.edges_end(); ++e) curves.push_back(e->curve());
  const Clock::time_point t2 = Clock::now();
  {
    Floor_arrangement floor(&floor_traits);
    VESK::insert_non_intersecting_curves(floor, curves.cbegin(), curves.cend());
    benchmark::DoNotOptimize(floor.number_of_faces());
  }
  const Clock::time_point t3 = Clock::now();
  m.envelope_s = seconds(t1 - t0);
  m.floor_s = seconds(t3 - t2);
  m.vertices = double(d.number_of_vertices() - d.number_of_vertices_at_infinity());
  m.edges = double(curves.size());
  m.faces = double(d.number_of_faces() - 1);
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v)
    m.surface_entries += double(v->number_of_surfaces());
  for (auto e = d.edges_begin(); e != d.edges_end(); ++e)
    m.surface_entries += double(e->number_of_surfaces());
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f)
    m.surface_entries += double(f->number_of_surfaces());
  return m;
}

}  // namespace vesk_bench
