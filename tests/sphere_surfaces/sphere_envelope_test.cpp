// The lower envelope of spheres, against the exact sphere oracle.

#include <gtest/gtest.h>

#include <string>

#include "Sphere_envelope_tools.h"
#include "support/Random_spheres.h"
#include "support/Sphere_diagram_check.h"

namespace VESK::test {
namespace {

template <class Kit>
class SphereEnvelope : public ::testing::Test {};
using Kits = ::testing::Types<Stand_in_spheres, Exact_spheres>;
TYPED_TEST_SUITE(SphereEnvelope, Kits);

struct Envelope_case {
  const char* id;
  std::vector<Q_sphere> spheres;
  Sphere_counts counts;
};

// Pictures in the xy-plane; counts as the program reports them.
const Envelope_case envelope_cases[] = {
    // one disc: two half-circles between its leftmost and rightmost points
    {"one", {{0, 0, 0, 1}}, {2, 2, 2}},
    // two unit discs side by side, split by the chord x = 1/2
    //    ( | )
    {"side_by_side", {{0, 0, 0, 1}, {1, 0, 0, 1}}, {4, 5, 3}},
    // a small sphere below a large one's middle: a disc inside a disc
    {"nested_below", {{0, 0, 0, 9}, {0, 0, -3, 1}}, {4, 4, 3}},
    // the small sphere above: the large one is lowest everywhere
    {"nested_above", {{0, 0, 0, 9}, {0, 0, 3, 1}}, {2, 2, 2}},
    // (0,0,0),4 and (0,0,1),6: the first inside x² + y² = 15/4, the second
    // on the ring outside it
    {"ring", {{0, 0, 0, 4}, {0, 0, 1, 6}}, {4, 4, 3}},
    // touching outside at (1, 0)
    {"touching", {{0, 0, 0, 1}, {2, 0, 0, 1}}, {3, 4, 3}},
    {"equal", {{1, 1, 1, 2}, {1, 1, 1, 2}}, {2, 2, 2}},
};

TYPED_TEST(SphereEnvelope, SmallConfigurations) {
  using Diagram = typename TypeParam::Diagram;
  for (const Envelope_case& c : envelope_cases) {
    Diagram d;
    ::testing::internal::CaptureStdout();
    TypeParam::envelope(c.spheres, metamorphic_orders(c.spheres.size(), 1, 0)[0], d);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.id;
    EXPECT_EQ(sphere_counts(d), c.counts) << c.id;
    EXPECT_TRUE(Sphere_diagram_check<Diagram>(c.spheres, TypeParam::tag_of, 7).holds(d)) << c.id;
  }
}

// The surface-data traits hand the envelope's flag to the sphere traits,
// and the sphere with its colour is its only part.
TYPED_TEST(SphereEnvelope, PartsCarryTheFlagAndTheColour) {
  const typename TypeParam::Data_traits traits;
  const typename TypeParam::Input s(TypeParam::to_sphere_3({1, 2, 3, 4}), sphere_tag(6));
  for (bool lower : {false, true}) {
    std::vector<typename TypeParam::Part> parts;
    traits.make_xy_monotone(s, lower, std::back_inserter(parts));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(TypeParam::tag_of(parts[0]), 6);
    EXPECT_EQ(traits.is_lower(), lower);
  }
}

// Seeded random sets with their degenerate relations, in many orders.
TYPED_TEST(SphereEnvelope, RandomSetsAgainstTheOracle) {
  using Diagram = typename TypeParam::Diagram;
#ifdef VESK_SPHERES_FEW_SEEDS
  const unsigned seeds = 4;
#else
  const unsigned seeds = 12;
#endif
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    Random_spheres rnd(seed);
    const int n = 2 + static_cast<int>((seed - 1) * 28 / (seeds - 1));  // 2 to 30
    const std::vector<Q_sphere> spheres = rnd.spheres(n);
    std::optional<Sphere_counts> first;
    for (const std::vector<std::size_t>& order : metamorphic_orders(spheres.size(), seed)) {
      Diagram d;
      ::testing::internal::CaptureStdout();
      TypeParam::envelope(spheres, order, d);
      const std::string said = ::testing::internal::GetCapturedStdout();
      const ::testing::AssertionResult ok =
          Sphere_diagram_check<Diagram>(spheres, TypeParam::tag_of, seed).holds(d);
      const Sphere_counts counts = sphere_counts(d);
      if (!first) first = counts;
      if (!ok || said.find("A1 = ") != std::string::npos ||
          said.find("A2 = ") != std::string::npos || counts != *first) {
        const std::string path = ::testing::TempDir() + "spheres_seed_" + std::to_string(seed) + ".txt";
        write_spheres_file(path, spheres);
        ADD_FAILURE() << "seed " << seed << " (" << n << " spheres, written to " << path
                      << "): " << counts << " against " << *first << ok.message()
                      << (said.empty() ? "" : "\nsaid: " + said);
        break;
      }
    }
    // A translated and enlarged copy has the same diagram.
    std::vector<Q_sphere> moved;
    for (const Q_sphere& s : spheres)
      moved.push_back({mpq_class(2 * s.x + mpq_class(1, 3)), mpq_class(2 * s.y - mpq_class(2, 7)),
                       mpq_class(2 * s.z + 5), mpq_class(4 * s.r2)});
    Diagram d;
    TypeParam::envelope(moved, metamorphic_orders(moved.size(), seed, 0)[0], d);
    EXPECT_EQ(sphere_counts(d), *first) << "seed " << seed << ", moved";
    EXPECT_TRUE(Sphere_diagram_check<Diagram>(moved, TypeParam::tag_of, seed).holds(d))
        << "seed " << seed << ", moved";
  }
}

}  // namespace
}  // namespace VESK::test
