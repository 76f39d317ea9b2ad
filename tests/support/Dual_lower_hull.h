#pragma once
// Test tool: the lower convex hull of the dual points of non-vertical planes,
// computed by an independent convex-hull library (qhull, in doubles), for a
// cross-check of a planes envelope by duality.
//
// The plane a x + b y + c z + d = 0 is z = a' x + b' y + d' with the dual
// point (a', b', d') = (-a/c, -b/c, -d/c). Over (x, y) the lowest plane is the
// one whose dual point minimises (x, y, 1) . q, so for points in general
// position (no four coplanar, no three with collinear (a', b')):
// - the envelope's finite vertices are the lower hull's facets,
// - its edges are the lower hull's edges, those on its rim (the unbounded
//   edges of the envelope) included,
// - its faces are the lower hull's vertices.
// A facet is lower when its outward normal points down (negative z).
//
// Code that calls this links the qhull library (CMake target Qhull::qhull_r);
// the rest of the test support does not need it.

#include <array>
#include <set>
#include <utility>
#include <vector>

namespace VESK::test {

struct Dual_lower_hull {
  std::set<std::array<int, 3>> facets;  // increasing point indices
  std::set<std::pair<int, int>> edges;  // increasing pairs
  std::set<int> vertices;
};

// At least four points, not all coplanar; std::runtime_error when the hull
// library fails (its message included).
Dual_lower_hull dual_lower_hull(const std::vector<std::array<double, 3>>& points);

}  // namespace VESK::test
