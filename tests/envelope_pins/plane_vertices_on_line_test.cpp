// Face resolution of planes takes a boundary vertex decided equal for the
// face's own two planes as lying on their intersection line, without a test.
// The same inputs go through traits that never allow it: the diagrams must be
// the same, feature for feature, over the seeded families of
// Plane_families.h. Under the sanitizers the zone checks every vertex it
// takes as on the line against the exact side.

#include <VESK/Env_plane_traits_3.h>
#include <VESK/Env_surface_data_traits_3.h>
#include <VESK/Envelope_divide_and_conquer_3.h>

#include <gtest/gtest.h>

#include <vector>

#include "Diagram_pin.h"
#include "Plane_families.h"

namespace VESK::test {
namespace {

using Traits = Env_surface_data_traits_3<Env_plane_traits_3<Kernel>, Color, Color>;
// Every vertex's side against the line is computed.
struct Testing_traits : Traits {
  static constexpr bool intersection_curve_is_equal_height_locus = false;
};
static_assert(Traits::intersection_curve_is_equal_height_locus);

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

class Plane_vertices_on_line : public ::testing::TestWithParam<Plane_family> {};

TEST_P(Plane_vertices_on_line, DiagramIsTheOneOfEveryTest) {
  const Plane_family& f = GetParam();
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

INSTANTIATE_TEST_SUITE_P(Seeded, Plane_vertices_on_line, ::testing::ValuesIn(plane_families()),
                         [](const ::testing::TestParamInfo<Plane_family>& info) { return info.param.id; });

}  // namespace
}  // namespace VESK::test
