// The test tools of the sphere diagrams: the exact oracle of the lowest
// spheres at a point, and the random spheres with their forced relations.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Exact_sphere_oracle.h"
#include "support/Random_spheres.h"

namespace VESK::test {
namespace {

mpq_class q(const char* s) {
  mpq_class r(s);
  r.canonicalize();
  return r;
}

struct Lowest_case {
  const char* id;
  std::vector<Q_sphere> spheres;
  Qpoint p;
  std::vector<std::size_t> expected;
};

// Heights: z - sqrt(r2 - |p - c|²) over the closed disc.
const Lowest_case lowest_cases[] = {
    // the larger of two concentric spheres reaches deeper
    {"same_centre", {{0, 0, 0, 1}, {0, 0, 0, 4}}, {q("1/2"), 0}, {1}},
    {"equal", {{1, 2, 3, 5}, {1, 2, 3, 5}}, {1, 1}, {0, 1}},
    {"off_every_disc", {{0, 0, 0, 1}, {3, 0, 0, 1}}, {q("3/2"), 0}, {}},
    {"off_the_lower_one", {{0, 0, -5, 1}, {0, 0, 0, 9}}, {2, 0}, {1}},
    // touching outside at (1, 0, 0): both heights are 0 there
    {"touching_point", {{0, 0, 0, 1}, {2, 0, 0, 1}}, {1, 0}, {0, 1}},
    // (0,0,0),4 and (0,0,1),6 meet on x² + y² = 15/4 at z = -1/2
    //   inside the circle the first is lower, outside the second
    {"inside_circle_centre", {{0, 0, 0, 4}, {0, 0, 1, 6}}, {0, 0}, {0}},
    {"inside_circle_near", {{0, 0, 0, 4}, {0, 0, 1, 6}}, {q("19/10"), 0}, {0}},
    {"outside_circle", {{0, 0, 0, 4}, {0, 0, 1, 6}}, {2, 0}, {1}},
    // (0,0,0),4 and (0,0,1),37/5 meet at z = -6/5 on x² + y² = 64/25
    {"on_rational_circle", {{0, 0, 0, 4}, {0, 0, 1, q("37/5")}}, {q("8/5"), 0}, {0, 1}},
    // (0,0,0),4 and (0,0,1),5 meet on the first one's rim, where its height
    // is its centre's z
    {"on_rim", {{0, 0, 0, 4}, {0, 0, 1, 5}}, {0, 2}, {0, 1}},
    {"beyond_rim", {{0, 0, 0, 4}, {0, 0, 1, 5}}, {0, q("21/10")}, {1}},
    // three spheres through one lowest point, at height 0
    {"three_way", {{0, 0, 0, 1}, {1, 0, 1, 1}, {2, 0, 0, 1}}, {1, 0}, {0, 1, 2}},
};

class Lowest_spheres : public ::testing::TestWithParam<Lowest_case> {};

TEST_P(Lowest_spheres, MatchesHandComputedHeights) {
  const Lowest_case& c = GetParam();
  EXPECT_EQ(lowest_spheres(c.spheres, c.p), c.expected) << c.id << " at " << c.p;
}

INSTANTIATE_TEST_SUITE_P(Table, Lowest_spheres, ::testing::ValuesIn(lowest_cases),
                         [](const auto& info) { return std::string(info.param.id); });

// The squaring with sign analysis against long doubles, on random pairs and
// points where the two heights differ by far more than the rounding.
TEST(SphereOracle, CompareAgreesWithFloatingHeightsAwayFromTies) {
  Random_spheres rnd(20261227);
  int decided = 0;
  for (int round = 0; round < 16000; ++round) {
    const std::vector<Q_sphere> s = rnd.spheres(2);
    const Qpoint p = rnd.point(disc_bounding_box(s));
    if (!s[0].covers(p) || !s[1].covers(p)) continue;
    auto height = [&](const Q_sphere& t) {
      return static_cast<long double>(t.z.get_d()) -
             std::sqrt(static_cast<long double>(t.depth_squared(p).get_d()));
    };
    const long double diff = height(s[0]) - height(s[1]);
    if (std::fabs(diff) < 1e-9L) continue;
    ++decided;
    ASSERT_EQ(oracle_compare_z(p, s[0], s[1]), diff < 0 ? -1 : 1)
        << "seed 20261227 round " << round << ": " << s[0] << " | " << s[1] << " at " << p;
    ASSERT_EQ(oracle_compare_z(p, s[1], s[0]), diff < 0 ? 1 : -1);
  }
  EXPECT_GT(decided, 1000);
}

TEST(SphereOracle, BoundingBoxHoldsEveryDisc) {
  const std::vector<Q_sphere> s = {{0, 0, 0, 2}, {q("5/2"), -1, 7, q("1/4")}, {-1, 3, 0, 9}};
  const Q_box box = disc_bounding_box(s);
  for (const Q_sphere& t : s) {
    const mpq_class gaps[] = {t.x - box.lo.x, box.hi.x - t.x, t.y - box.lo.y, box.hi.y - t.y};
    for (const mpq_class& g : gaps) EXPECT_TRUE(g >= 0 && g * g >= t.r2) << t;
  }
}

TEST(SphereOracle, FileReplaysTheCase) {
  const std::vector<Q_sphere> s = {{0, q("1/2"), -3, q("9/4")}, {1, 2, 3, 4}};
  const std::string path = ::testing::TempDir() + "sphere_oracle_case.txt";
  ASSERT_TRUE(write_spheres_file(path, s));
  std::ifstream is(path);
  std::stringstream text;
  text << is.rdbuf();
  EXPECT_EQ(text.str(), "2\n0 1/2 -3 9/4\n1 2 3 4\n");
  std::remove(path.c_str());
}

// Every relation the generator claims holds exactly, and each kind turns up.
TEST(RandomSpheres, ForcedRelationsHold) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    Random_spheres rnd(seed);
    std::vector<Sphere_relation> why;
    const std::vector<Q_sphere> s = rnd.spheres(30, &why);
    ASSERT_EQ(s.size(), why.size());
    std::vector<int> seen(8, 0);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const Q_sphere& a = s[i];
      ASSERT_GT(a.r2, 0) << "seed " << seed << " sphere " << i;
      ++seen[why[i].kind];
      if (why[i].kind == Sphere_relation::FRESH) continue;
      const Q_sphere& e = s[why[i].partner];
      const mpq_class dx = a.x - e.x, dy = a.y - e.y, dz = a.z - e.z;
      const mpq_class d2 = dx * dx + dy * dy + dz * dz;
      // |d| = r_e ± r_a  <=>  (d2 - r_e2 - r_a2)² = 4 r_e2 r_a2, with the sign
      // of d2 - r_e2 - r_a2 telling outside (+) from inside (-)
      const mpq_class m = d2 - e.r2 - a.r2;
      const bool touching = m * m == 4 * e.r2 * a.r2;
      switch (why[i].kind) {
        case Sphere_relation::TOUCH_OUTSIDE:
          EXPECT_TRUE(touching && m >= 0) << "seed " << seed << ": " << a << " | " << e;
          break;
        case Sphere_relation::TOUCH_INSIDE:
          EXPECT_TRUE(touching && m <= 0 && a.r2 < e.r2) << "seed " << seed << ": " << a;
          break;
        case Sphere_relation::NESTED:
          // strictly inside: |d| + r_a < r_e
          EXPECT_TRUE(a.r2 < e.r2 && d2 < e.r2 && !touching && m < 0)
              << "seed " << seed << ": " << a << " | " << e;
          break;
        case Sphere_relation::EQUAL:
          EXPECT_EQ(a, e);
          break;
        case Sphere_relation::SAME_CENTRE:
          EXPECT_TRUE(d2 == 0 && a.r2 != e.r2) << a;
          break;
        case Sphere_relation::EQUAL_Z:
          EXPECT_EQ(a.z, e.z);
          break;
        case Sphere_relation::VERTICAL_LINE:
          EXPECT_TRUE(dx == 0 && dy == 0 && dz != 0) << a;
          break;
        case Sphere_relation::FRESH:
          break;
      }
    }
    if (seed == 1) {
      for (int k = 0; k < 8; ++k) EXPECT_GT(seen[k], 0) << "kind " << k;
    }
  }
}

TEST(RandomSpheres, SameSeedSameSpheres) {
  Random_spheres a(77), b(77);
  EXPECT_EQ(a.spheres(12), b.spheres(12));
}

}  // namespace
}  // namespace VESK::test
