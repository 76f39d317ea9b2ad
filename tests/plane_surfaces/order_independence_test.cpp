// The vertical-plane rule makes the lowest set at a point independent of the
// input order. The envelope merges lists of surfaces by comparing only the
// first surface of each list; this is that merge at one point, over the
// traits' comparisons and the same dealing of the input into halves, checked
// against the exact oracle in every order of small cases and in shuffles of
// random ones.

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "Plane_test_tools.h"

namespace VESK::test {
namespace {

const Plane_traits traits;

// The list the divide-and-conquer merge keeps at p for the surfaces `order`:
// a surface not defined at p gives an empty list; of two lists the one whose
// first surface is lower wins, and equal first surfaces join both lists.
std::vector<std::size_t> merged_list_at(const Qpoint& p, const std::vector<Q_plane>& planes,
                                        const std::vector<std::size_t>& order) {
  if (order.empty()) return {};
  if (order.size() == 1) {
    const Q_plane& h = planes[order[0]];
    if (h.is_vertical() && !h.trace_contains(p)) return {};
    return order;
  }
  std::vector<std::size_t> first, second;
  for (std::size_t k = 0; k < order.size(); ++k) (k % 2 == 0 ? first : second).push_back(order[k]);
  std::vector<std::size_t> l1 = merged_list_at(p, planes, first);
  std::vector<std::size_t> l2 = merged_list_at(p, planes, second);
  if (l1.empty()) return l2;
  if (l2.empty()) return l1;
  const Comparison_result r =
      traits.compare_z_at_point(from_qpoint(p), surface(planes[l1[0]]), surface(planes[l2[0]]));
  if (r == SMALLER) return l1;
  if (r == LARGER) return l2;
  l1.insert(l1.end(), l2.begin(), l2.end());
  return l1;
}

std::vector<std::size_t> sorted(std::vector<std::size_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// V: x = 0 (vertical); V2: y = 0 (vertical); P1: z = 0 below P2: z = 1.
//
//          y  V
//          |
//   -------+------- V2        P1, P2 everywhere
//          |
//
// At (0, 3), on V's trace only, V is lowest; at the origin V and V2 are;
// at (2, 3) P1 is. Every order of (V, P1, P2) and (V, V2, P1) must agree.
TEST(Plane_order_independence, VerticalPlaneWithParallelOrCrossingPlanes) {
  const Q_plane v{1, 0, 0, 0}, v2{0, 1, 0, 0}, p1{0, 0, 1, 0}, p2{0, 0, -1, 1};
  struct Case {
    const char* id;
    std::vector<Q_plane> planes;
    Qpoint p;
  };
  const Case cases[] = {
      {"V, P1, P2 on V's trace", {v, p1, p2}, {0, 3}},
      {"V, P1, P2 off the trace", {v, p1, p2}, {2, 3}},
      {"V, V2, P1 where the traces cross", {v, v2, p1}, {0, 0}},
      {"V, V2, P1 on V2's trace", {v, v2, p1}, {5, 0}},
      {"V, V2, P1 off both traces", {v, v2, p1}, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<std::size_t> order(c.planes.size());
    std::iota(order.begin(), order.end(), 0);
    const std::vector<std::size_t> expected = lowest_planes(c.planes, c.p);
    do {
      ASSERT_EQ(sorted(merged_list_at(c.p, c.planes, order)), expected)
          << "order " << order[0] << order[1] << order[2];
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

// Random grid planes at random points, on traces and where traces cross; the
// input order, reversed and in ten shuffles.
TEST(Plane_order_independence, RandomGridPlanesInManyOrders) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    Random_planes gen(seed);
    const std::vector<Q_plane> planes = gen.grid_planes(2 + static_cast<int>(seed % 12));
    std::vector<Qpoint> points;
    for (int k = 0; k < 4; ++k) points.push_back(gen.point());
    for (std::size_t i = 0; i < planes.size(); ++i) {
      if (!planes[i].is_vertical()) continue;
      points.push_back(gen.point_on_trace(planes[i]));
      for (std::size_t j = i + 1; j < planes.size(); ++j) {
        const Expected_intersection e = oracle_projected_intersection(planes[i], planes[j]);
        if (e.kind == Written_intersection::POINT) points.push_back(e.point);
      }
    }
    std::vector<std::vector<std::size_t>> orders(1, std::vector<std::size_t>(planes.size()));
    std::iota(orders[0].begin(), orders[0].end(), 0);
    orders.emplace_back(orders[0].rbegin(), orders[0].rend());
    for (int k = 0; k < 10; ++k) {
      orders.push_back(orders[0]);
      std::shuffle(orders.back().begin(), orders.back().end(), gen.generator());
    }
    for (const Qpoint& p : points) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " at " + (std::ostringstream() << p).str() +
                   " planes " + describe(planes));
      const std::vector<std::size_t> expected = lowest_planes(planes, p);
      for (const auto& order : orders) ASSERT_EQ(sorted(merged_list_at(p, planes, order)), expected);
    }
  }
}

}  // namespace
}  // namespace VESK::test
