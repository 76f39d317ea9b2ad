// Face resolution of planes takes a boundary vertex decided equal for the
// face's own two planes as lying on their intersection line, without a test.
// The same inputs go through traits that never allow it: the diagrams must be
// the same, feature for feature. Families: tangent planes (random sites, and
// grid sites where four or more are cocircular), random planes, grid planes
// (parallel, coincident, vertical, concurrent), and bundles of planes through
// a few common points. Under the sanitizers the zone checks every vertex it
// takes as on the line against the exact side.

#include <VESK/Env_plane_traits_3.h>
#include <VESK/Env_surface_data_traits_3.h>
#include <VESK/Envelope_divide_and_conquer_3.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Diagram_pin.h"
#include "support/Envelope_inputs.h"
#include "support/Random_planes.h"

namespace VESK::test {
namespace {

using Traits = Env_surface_data_traits_3<Env_plane_traits_3<Kernel>, Color, Color>;
// Every vertex's side against the line is computed.
struct Testing_traits : Traits {
  static constexpr bool intersection_curve_is_equal_height_locus = false;
};
static_assert(Traits::intersection_curve_is_equal_height_locus);

std::vector<Kernel::Plane_3> integer_planes(const std::vector<Int_plane>& in) {
  std::vector<Kernel::Plane_3> out;
  for (const Int_plane& h : in)
    out.emplace_back(Kernel::FT(double(h.a)), Kernel::FT(double(h.b)), Kernel::FT(double(h.c)),
                     Kernel::FT(double(h.d)));
  return out;
}

// Sites on a k x k grid: many cocircular quadruples, so Voronoi vertices of
// degree four and more.
std::vector<std::array<long, 2>> grid_sites(long k) {
  std::vector<std::array<long, 2>> out;
  for (long i = 0; i < k; ++i)
    for (long j = 0; j < k; ++j) out.push_back({3 * i + (j % 2), 3 * j});
  return out;
}

// n planes, each through one of `points` common points (x, y, z) with a
// random small slope: many planes meet at each point.
std::vector<Int_plane> bundles(long n, unsigned seed, int points) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<long> slope(-6, 6), at(-20, 20);
  std::vector<std::array<long, 3>> p(static_cast<std::size_t>(points));
  for (auto& q : p) q = {at(rng), at(rng), at(rng)};
  std::vector<Int_plane> out;
  for (long i = 0; i < n; ++i) {
    const auto& [x, y, z] = p[static_cast<std::size_t>(i % points)];
    const long a = slope(rng), b = slope(rng);
    // z' = a x' + b y' + (z - a x - b y), written a x + b y - z + d = 0
    out.push_back({a, b, -1, z - a * x - b * y});
  }
  return out;
}

struct Family {
  std::string id;
  std::vector<Kernel::Plane_3> planes;
  friend void PrintTo(const Family& f, std::ostream* os) { *os << f.id; }
};

std::vector<Family> families() {
  std::vector<Family> out;
  out.push_back({"tangent_random_sites", integer_planes(tangent_planes(random_sites(150)))});
  out.push_back({"tangent_grid_sites", integer_planes(tangent_planes(grid_sites(9)))});
  out.push_back({"random", integer_planes(random_planes(150))});
  for (unsigned seed : {1u, 2u}) {
    std::vector<Kernel::Plane_3> grid;
    for (const Q_plane& h : Random_planes(seed).grid_planes(120)) grid.push_back(to_plane_3(h));
    out.push_back({"grid_" + std::to_string(seed), grid});
  }
  out.push_back({"one_common_point", integer_planes(bundles(40, 7, 1))});
  out.push_back({"three_common_points", integer_planes(bundles(90, 8, 3))});
  return out;
}

template <class T>
Diagram_pin pin_of(const std::vector<Kernel::Plane_3>& planes) {
  std::vector<typename T::Surface_3> in;
  for (const Kernel::Plane_3& h : planes)
    in.emplace_back(Env_plane_traits_3<Kernel>::Surface_3(h), id_color(in.size()));
  const T traits;
  Envelope_diagram_2<T> d(&traits);
  compute_lower_envelope(in.begin(), in.end(), d);
  return diagram_pin(d);
}

class Plane_vertices_on_line : public ::testing::TestWithParam<Family> {};

TEST_P(Plane_vertices_on_line, DiagramIsTheOneOfEveryTest) {
  const Family& f = GetParam();
#ifdef VESK_COUNT_FILTER_DECISIONS
  const Filter_decisions before = filter_decisions;
#endif
  const Diagram_pin taken = pin_of<Traits>(f.planes);
#ifdef VESK_COUNT_FILTER_DECISIONS
  const long exact_taken = filter_decisions.by_exact_values - before.by_exact_values;
  const Filter_decisions middle = filter_decisions;
#endif
  const Diagram_pin tested = pin_of<Testing_traits>(f.planes);
  EXPECT_EQ(taken, tested) << f.id;
#ifdef VESK_COUNT_FILTER_DECISIONS
  // Where face resolutions meet such vertices, fewer signs need exact values.
  const long exact_tested = filter_decisions.by_exact_values - middle.by_exact_values;
  EXPECT_LT(exact_taken, exact_tested) << f.id;
#endif
}

INSTANTIATE_TEST_SUITE_P(Seeded, Plane_vertices_on_line, ::testing::ValuesIn(families()),
                         [](const ::testing::TestParamInfo<Family>& info) { return info.param.id; });

}  // namespace
}  // namespace VESK::test
