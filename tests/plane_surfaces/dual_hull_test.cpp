// The dual lower-hull tool (qhull) against the exact brute-force features of
// the envelope of non-vertical planes in general position: the envelope's
// vertices are the lower hull's facets, its edges the lower hull's edges, its
// faces the lower hull's vertices.

#include <array>
#include <string>
#include <vector>

#include "Plane_test_tools.h"
#include "support/Dual_lower_hull.h"

namespace VESK::test {
namespace {

void expect_duality(const std::vector<Q_plane>& planes, const std::string& what) {
  SCOPED_TRACE(what + ": " + describe(planes));
  ASSERT_TRUE(in_general_position(planes));
  const Plane_envelope_features f = brute_force_features(planes);
  const Dual_lower_hull h = dual_lower_hull(dual_points(planes));
  EXPECT_EQ(h.facets, f.vertices);
  EXPECT_EQ(h.edges, f.edges);
  EXPECT_EQ(h.vertices, f.faces);
}

// The plane tangent to z = -(x^2 + y^2) at (px, py): z = -2 px x - 2 py y +
// px^2 + py^2. Every one appears on the envelope.
Q_plane tangent_plane(int px, int py) { return {-2 * px, -2 * py, -1, px * px + py * py}; }

TEST(Dual_lower_hull, FourPlanesByHand) {
  // min(x, -x, y + 1, -y) (see the oracle's own test): two vertices, one
  // bounded edge and four rays, four faces.
  const std::vector<Q_plane> planes = {
      {1, 0, -1, 0}, {-1, 0, -1, 0}, {0, 1, -1, 1}, {0, -1, -1, 0}};
  expect_duality(planes, "four planes");
  const Dual_lower_hull h = dual_lower_hull(dual_points(planes));
  EXPECT_EQ(h.facets.size(), 2u);
  EXPECT_EQ(h.edges.size(), 5u);
}

TEST(Dual_lower_hull, TangentPlanesOfAParaboloid) {
  // five points, none four on a circle, none three on a line
  const std::vector<Q_plane> planes = {tangent_plane(0, 0), tangent_plane(7, 1),
                                       tangent_plane(2, 9), tangent_plane(-6, 4),
                                       tangent_plane(-3, -8)};
  expect_duality(planes, "tangent planes");
  EXPECT_EQ(dual_lower_hull(dual_points(planes)).vertices.size(), 5u);  // every plane appears
}

TEST(Dual_lower_hull, SeededRandomPlanesInGeneralPosition) {
  int checked = 0;
  for (unsigned seed = 1; checked < 30; ++seed) {
    Random_planes gen(seed);
    std::vector<Q_plane> planes;
    if (seed % 2 == 0) {
      for (int i = 0; i < 4 + static_cast<int>(seed % 7); ++i)
        planes.push_back(tangent_plane(gen.uniform(-30, 30), gen.uniform(-30, 30)));
    } else {
      planes = gen.general_planes(4 + static_cast<int>(seed % 7), 60);
    }
    if (!in_general_position(planes)) continue;
    expect_duality(planes, "seed " + std::to_string(seed));
    ++checked;
  }
}

TEST(Dual_lower_hull, FlatInputIsAnError) {
  // four dual points in one plane: no three-dimensional hull
  const std::vector<std::array<double, 3>> flat = {
      {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  EXPECT_THROW(dual_lower_hull(flat), std::runtime_error);
}

}  // namespace
}  // namespace VESK::test
