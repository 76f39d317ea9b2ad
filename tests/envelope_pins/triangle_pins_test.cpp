// The diagrams of seeded triangle sets, pinned: small scattered triangles,
// long ones that all overlap, a terrain whose triangles share their edges,
// and triangles on a small integer grid (vertical, coplanar, edge-sharing
// and point-projecting ones among them).

#include <VESK/Env_surface_data_traits_3.h>
#include <VESK/Env_triangle_traits_3.h>
#include <VESK/Envelope_divide_and_conquer_3.h>

#include <gtest/gtest.h>

#include <vector>

#include "Pin_case.h"
#include "support/Envelope_inputs.h"
#include "support/Triangle_surface_tools.h"

namespace VESK::test {
namespace {

using Traits = Env_surface_data_traits_3<Env_triangle_traits_3<Kernel>, Color, Color>;
using Diagram = Envelope_diagram_2<Traits>;
using Input = Traits::Surface_3;

// The terrain's size is its grid side k: 2 k^2 triangles.
std::vector<Tri> triangles_of(const Pin_case& c) {
  std::vector<Tri> out;
  auto integer = [&](const std::vector<Int_triangle>& in) {
    for (const Int_triangle& t : in) {
      auto p = [&](int i) {
        return Kernel::Point_3(Kernel::FT(double(t.x[i])), Kernel::FT(double(t.y[i])),
                               Kernel::FT(double(t.z[i])));
      };
      out.emplace_back(Kernel::Triangle_3(p(0), p(1), p(2)));
    }
  };
  if (c.family == "small") integer(small_triangles(c.size));
  else if (c.family == "long") integer(long_triangles(c.size));
  else if (c.family == "terrain") integer(terrain(c.size));
  else {
    // On the grid [-5, 5]^3; none projects to a point, which the traits skip
    // with a warning.
    Random_triangles gen(unsigned(c.size), 5);
    for (long i = 0; i < c.size; ++i) out.push_back(to_tri(gen.triangle(false)));
  }
  return out;
}

class Triangle_pins : public ::testing::TestWithParam<Pin_case> {};

TEST_P(Triangle_pins, DiagramKeepsItsPin) {
  const Pin_case& c = GetParam();
  if (skipped_here(c)) GTEST_SKIP() << "large case";
  std::vector<Input> in;
  for (const Tri& t : triangles_of(c)) in.emplace_back(t, id_color(in.size()));
  const Traits traits;
  Diagram d(&traits);
  compute_lower_envelope(in.begin(), in.end(), d);
  EXPECT_EQ(diagram_pin(d), c.want) << c;
}

INSTANTIATE_TEST_SUITE_P(Seeded, Triangle_pins,
                         ::testing::Values(Pin_case{"small", 30, false, {246, 327, 83, 0xc3791e5f2ff8744a}},
                                           Pin_case{"small", 300, false, {2479, 3416, 945, 0xf907d88d661278e6}},
                                           Pin_case{"small", 3000, true, {22854, 31879, 9048, 0x8763855726031149}},
                                           Pin_case{"long", 10, false, {199, 264, 68, 0x974da02f3d5fc764}},
                                           Pin_case{"long", 100, true, {13301, 18631, 5332, 0x407494fde6e215cc}},
                                           Pin_case{"terrain", 7, false, {64, 161, 99, 0xe55770be2f8c15f5}},
                                           Pin_case{"terrain", 38, true, {1521, 4408, 2889, 0xb4654348baa8cafa}},
                                           Pin_case{"grid", 50, false, {286, 401, 119, 0x8b7371d6455a2549}},
                                           Pin_case{"grid", 200, false, {814, 1196, 387, 0x9180fdf7535fb36e}},
                                           Pin_case{"grid", 600, true, {1537, 2338, 807, 0x8bc9ba16d0c7262f}}),
                         pin_case_name);

}  // namespace
}  // namespace VESK::test
