// The envelope of non-vertical planes in general position against an
// independent convex-hull library (qhull) by duality: the plane
// z = a' x + b' y + d' is the dual point (a', b', d'), and the envelope's
// finite vertices are the lower hull's facets, its edges the lower hull's
// edges (those on its rim, the envelope's rays, included) and its faces the
// lower hull's vertices, all named by plane indices. Planes tangent to
// z = -(x^2 + y^2) (every one appears: the diagram is the Voronoi diagram of
// the points of tangency), planes with integer duals, and planes with
// rational duals; each diagram is also checked against the exact oracle.

#include <array>
#include <string>
#include <vector>

#include "Plane_envelope_tools.h"
#include "support/Dual_lower_hull.h"

namespace VESK::test {
namespace {

Q_plane tangent_plane(int px, int py) { return {-2 * px, -2 * py, -1, px * px + py * py}; }

struct Dual_family {
  const char* id;
  std::vector<Q_plane> (*make)(Random_planes&, int n);
};

const Dual_family dual_families[] = {
    {"tangent_planes",
     [](Random_planes& g, int n) {
       std::vector<Q_plane> out;
       for (int i = 0; i < n; ++i)
         out.push_back(tangent_plane(g.uniform(-1000, 1000), g.uniform(-1000, 1000)));
       return out;
     }},
    {"integer_duals",
     [](Random_planes& g, int n) {
       std::vector<Q_plane> out;
       for (int i = 0; i < n; ++i)
         out.push_back({g.uniform(-1000, 1000), g.uniform(-1000, 1000), g.one_in(2) ? 1 : -1,
                        g.uniform(-1000, 1000)});
       return out;
     }},
    {"rational_duals", [](Random_planes& g, int n) { return g.general_planes(n, 60); }},
};

void PrintTo(const Dual_family& f, std::ostream* os) { *os << f.id; }

class Envelope_duality : public testing::TestWithParam<Dual_family> {};

// Small sets are checked for general position exactly (n^4 tests); larger
// ones are general by their features: every vertex lists three planes,
// every edge two and every face one, or the comparison fails.
TEST_P(Envelope_duality, FeaturesAreTheDualLowerHull) {
  const Dual_family& family = GetParam();
  const int sizes[] = {4, 4, 4, 5, 5, 6, 7, 8, 10, 12, 16, 20, 40, 120};
  unsigned seed = 0;
  for (const int n : sizes) {
    std::vector<Q_plane> planes;
    for (;;) {
      Random_planes gen(++seed);
      planes = family.make(gen, n);
      if (n > 20 || in_general_position(planes)) break;
    }
    SCOPED_TRACE(std::string(family.id) + " seed " + std::to_string(seed) + ": " +
                 describe(planes));
    const Plane_data_traits traits;
    Plane_diagram d(&traits);
    std::vector<std::size_t> order(planes.size());
    std::iota(order.begin(), order.end(), 0);
    plane_envelope(planes, order, d);
    ASSERT_TRUE(arr_is_valid(d));
    ASSERT_TRUE(Plane_diagram_check<Plane_diagram>(planes, plane_tag_of).holds(d));

    const Plane_envelope_features got = diagram_features(d, plane_tag_of);
    const Dual_lower_hull hull = dual_lower_hull(dual_points(planes));
    EXPECT_EQ(got.vertices, hull.facets);
    EXPECT_EQ(got.edges, hull.edges);
    EXPECT_EQ(got.faces, hull.vertices);
    if (family.make == dual_families[0].make) {
      EXPECT_EQ(got.faces.size(), planes.size()) << "every tangent plane appears";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Plane_envelope, Envelope_duality, testing::ValuesIn(dual_families),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace VESK::test
