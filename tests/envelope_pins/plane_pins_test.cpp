// The diagrams of seeded plane sets, pinned: tangent planes (every plane
// appears, a Voronoi diagram), random planes (few appear) and grid planes
// (small coefficients: parallel, coincident, vertical and concurrent planes).

#include <VESK/Env_plane_traits_3.h>
#include <VESK/Env_surface_data_traits_3.h>
#include <VESK/Envelope_divide_and_conquer_3.h>

#include <gtest/gtest.h>

#include <vector>

#include "Pin_case.h"
#include "support/Envelope_inputs.h"
#include "support/Random_planes.h"

namespace VESK::test {
namespace {

using Traits = Env_surface_data_traits_3<Env_plane_traits_3<Kernel>, Color, Color>;
using Diagram = Envelope_diagram_2<Traits>;
using Input = Traits::Surface_3;

// Builds a case's planes from its family and size alone, so a case gives the same input on each
// run only while the generators keep their seeds. Any family but "tangent" and "random" is taken
// as grid.
std::vector<Kernel::Plane_3> planes_of(const Pin_case& c) {
  std::vector<Kernel::Plane_3> out;
  auto integer = [&](const std::vector<Int_plane>& in) {
    for (const Int_plane& h : in)
      out.emplace_back(Kernel::FT(double(h.a)), Kernel::FT(double(h.b)), Kernel::FT(double(h.c)),
                       Kernel::FT(double(h.d)));
  };
  // In the grid branch the size is both seed and count: {"grid", 30} asks a generator seeded with
  // 30 for 30 planes, so another size draws a different set, not a longer one.
  if (c.family == "tangent") integer(tangent_planes(random_sites(c.size)));
  else if (c.family == "random") integer(random_planes(c.size));
  else
    for (const Q_plane& h : Random_planes(unsigned(c.size)).grid_planes(int(c.size)))
      out.push_back(to_plane_3(h));
  return out;
}

class Plane_pins : public ::testing::TestWithParam<Pin_case> {};

TEST_P(Plane_pins, DiagramKeepsItsPin) {
  const Pin_case& c = GetParam();
  // The skip returns from the test body before any plane is built.
  if (skipped_here(c)) GTEST_SKIP() << "large case";
  std::vector<Input> in;
  // The id is the size before the append, so the planes get 0, 1, 2 and so on. These ids enter the
  // pin's hash, so reordering the input changes it.
  for (const Kernel::Plane_3& h : planes_of(c))
    in.emplace_back(Env_plane_traits_3<Kernel>::Surface_3(h), id_color(in.size()));
  const Traits traits;
  Diagram d(&traits);
  compute_lower_envelope(in.begin(), in.end(), d);
  EXPECT_EQ(diagram_pin(d), c.want) << c;
}

// Each row wants vertices, edges, faces and hash. In each, vertices - edges + faces is 1, as 13 -
// 22 + 10. Family and size together name a test, so no pair may repeat.
INSTANTIATE_TEST_SUITE_P(Seeded, Plane_pins,
                         ::testing::Values(Pin_case{"tangent", 10, false, {13, 22, 10, 0x6901237866e829fb}},
                                           Pin_case{"tangent", 200, false, {385, 584, 200, 0x4eb396977c29f3f7}},
                                           Pin_case{"tangent", 2000, true, {3982, 5981, 2000, 0x3c106b8ab5fbc3c9}},
                                           Pin_case{"random", 100, false, {26, 46, 21, 0x4d05d2b81b27910d}},
                                           Pin_case{"random", 2000, true, {63, 104, 42, 0x3f1e86f6f5d4df9f}},
                                           Pin_case{"grid", 30, false, {14, 33, 20, 0x99fd5ae66c2ea0d1}},
                                           Pin_case{"grid", 300, false, {1169, 2723, 1555, 0x2892fd5d017bb24d}},
                                           Pin_case{"grid", 1000, true, {1663, 4141, 2479, 0x43114db0a689adde}}),
                         pin_case_name);

}  // namespace
}  // namespace VESK::test
