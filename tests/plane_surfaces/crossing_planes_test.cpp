// Envelopes of crossing planes against the exact plane oracle: seeded sets
// of 2 to 200 planes in general position, on a small integer grid (parallel,
// coincident, vertical, horizontal and concurrent planes common), and tangent
// to z = -(x^2 + y^2) at grid points (four or more cocircular points give
// vertices where four or more planes meet). Every set is taken in its order,
// reversed and in ten shuffles; every diagram is validated, every vertex,
// edge and face list compared with the oracle, and nothing left that the
// finishing steps would remove.

#include <VESK/Arr_insertion.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Plane_envelope_tools.h"

namespace VESK::test {
namespace {

// The plane tangent to z = -(x^2 + y^2) at (px, py).
Q_plane tangent_plane(int px, int py) { return {-2 * px, -2 * py, -1, px * px + py * py}; }

// The degenerate features a family must produce in its diagrams, so that a
// change of a generator cannot quietly drop them.
const char* const kMultiVertex = "a vertex of four or more planes";
const char* const kMultiEdge = "an edge of three or more planes";
const char* const kMultiFace = "a face of coincident planes";
const char* const kTrace = "the trace of a vertical plane";

std::set<std::string> degenerate_features(const Plane_diagram& d,
                                          const std::vector<Q_plane>& planes) {
  auto size = [](const auto& r) { return r.number_of_surfaces(); };
  std::set<std::string> out;
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v)
    if (!v->is_at_infinity() && size(*v) >= 4) out.insert(kMultiVertex);
  for (auto e = d.edges_begin(); e != d.edges_end(); ++e) {
    if (e->has_null_curve()) continue;
    if (size(*e) >= 3) out.insert(kMultiEdge);
    for (auto s = e->surfaces_begin(); s != e->surfaces_end(); ++s)
      if (planes[plane_tag_of(*s)].is_vertical()) out.insert(kTrace);
  }
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f)
    if (!f->is_fictitious() && size(*f) >= 2) out.insert(kMultiFace);
  return out;
}

struct Family {
  const char* id;
  std::vector<Q_plane> (*make)(Random_planes&, int n);
  std::set<std::string> degenerate;  // met over each band of several sizes
};

const Family families[] = {
    {"general", [](Random_planes& g, int n) { return g.general_planes(n, 1000); }, {}},
    {"grid", [](Random_planes& g, int n) { return g.grid_planes(n); },
     {kMultiVertex, kMultiEdge, kMultiFace, kTrace}},
    {"tangent_at_grid_points",
     [](Random_planes& g, int n) {
       std::vector<Q_plane> out;
       for (int i = 0; i < n; ++i) out.push_back(tangent_plane(g.uniform(-4, 4), g.uniform(-4, 4)));
       return out;
     },
     {kMultiVertex, kMultiFace}},
};

// Many small sets, fewer large ones: each band is a test of its own, and the
// biggest sets dominate the run time (tangent planes at grid points repeat
// once the 81 points are used up, so they stop earlier).
struct Band {
  const char* id;
  std::vector<std::pair<int, unsigned>> runs;  // (planes, seeds)
};
const Band small_band{"small", {{2, 12}, {3, 12}, {4, 10}, {5, 10}, {7, 8}, {10, 6}, {16, 4}, {25, 3}}};
const Band large_band{"large", {{50, 1}, {100, 1}}};
const Band largest_band{"largest", {{200, 1}}};
const Band tangent_large_band{"large", {{40, 1}, {80, 1}}};

using Param = std::tuple<Family, Band>;

void PrintTo(const Param& p, std::ostream* os) {
  *os << std::get<0>(p).id << ' ' << std::get<1>(p).id;
}

class Crossing_planes : public testing::TestWithParam<Param> {};

TEST_P(Crossing_planes, EveryOrderAgreesWithTheExactOracle) {
  const auto& [family, band] = GetParam();
  std::set<std::string> met;
  for (const auto& [n, seeds] : band.runs)
    for (unsigned k = 0; k < seeds; ++k) {
      const unsigned seed = 1000 * static_cast<unsigned>(n) + k;
      Random_planes gen(seed);
      const std::vector<Q_plane> planes = family.make(gen, n);
      ASSERT_TRUE(envelope_holds_in_orders(planes, metamorphic_orders(planes.size(), seed),
                                           std::string(family.id) + " seed " +
                                               std::to_string(seed)));
      const Plane_data_traits traits;
      Plane_diagram d(&traits);
      plane_envelope(planes, metamorphic_orders(planes.size(), seed, 0)[0], d);
      met.merge(degenerate_features(d, planes));
    }
  if (band.runs.size() > 1) {
    for (const std::string& kind : family.degenerate) {
      EXPECT_EQ(met.count(kind), 1u) << "no " << kind;
    }
  }
}

const Param params[] = {
    {families[0], small_band}, {families[0], large_band}, {families[0], largest_band},
    {families[1], small_band}, {families[1], large_band}, {families[1], largest_band},
    {families[2], small_band}, {families[2], tangent_large_band},
};

INSTANTIATE_TEST_SUITE_P(Plane_envelope, Crossing_planes, testing::ValuesIn(params),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).id) + "_" +
                                  std::get<1>(info.param).id;
                         });


// The same kinds of sets far from the unit scale: space scaled by 10^300,
// 10^-300 and 10^500 or scaled and shifted by 200-digit fractions, and the
// equations multiplied by 10^300 or a 200-digit fraction. With x' = s x + t
// (the same for y and z), a x + b y + c z + d = 0 becomes
// a x' + b y' + c z' + d s - (a + b + c) t = 0. Every order agrees with the
// oracle and gives the counts of the set itself.
TEST(Plane_envelope_scale, MovedSetsAgreeWithTheExactOracle) {
  struct Move {
    const char* id;
    mpq_class scale, shift, factor;
  };
  const Move moves[] = {
      {"space times 1e300", q_power_of_ten(300), 0, 1},
      {"space times 1e-300", q_power_of_ten(-300), 0, 1},
      {"space times 1e500", q_power_of_ten(500), 0, 1},
      {"space by long fractions", q_long_fraction("31415", "27182"), q_long_fraction("-14142", "17320"), 1},
      {"equations times 1e300", 1, 0, q_power_of_ten(300)},
      {"equations times a long fraction", 1, 0, q_long_fraction("-22360", "26457")},
  };
  for (const Family& family : families)
    for (int n : {4, 9}) {
      const unsigned seed = 77 * static_cast<unsigned>(n);
      Random_planes gen(seed);
      const std::vector<Q_plane> planes = family.make(gen, n);
      const Plane_data_traits traits;
      Plane_diagram d(&traits);
      plane_envelope(planes, metamorphic_orders(planes.size(), seed, 0)[0], d);
      for (const Move& m : moves) {
        std::vector<Q_plane> moved;
        for (const Q_plane& h : planes)
          moved.push_back({m.factor * h.a, m.factor * h.b, m.factor * h.c,
                           m.factor * (h.d * m.scale - (h.a + h.b + h.c) * m.shift)});
        const std::string what = std::string(family.id) + " seed " + std::to_string(seed) + ", " + m.id;
        ASSERT_TRUE(envelope_holds_in_orders(moved, metamorphic_orders(moved.size(), seed, 2), what));
        Plane_diagram e(&traits);
        plane_envelope(moved, metamorphic_orders(moved.size(), seed, 0)[0], e);
        EXPECT_EQ(plane_counts(e), plane_counts(d)) << what;
      }
    }
}

// The check of unneeded features on a diagram of one plane P with the line
// y = x inserted and every record given P: the lists are right, but the edge
// separates nothing.
//
//     P   /
//        /  P        the line y = x lists P, as both faces do
//       /
TEST(Plane_envelope_check, CatchesAnEdgeThatSeparatesNothing) {
  const std::vector<Q_plane> planes = {{1, 2, 3, 4}};
  const Plane_data_traits traits;
  Plane_diagram d(&traits);
  plane_envelope(planes, {0}, d);
  ASSERT_TRUE(unneeded_features(d).empty());
  const Plane_part p = *d.unbounded_face()->surfaces_begin();
  insert_non_intersecting_curve(
      d, Plane_curve(Kernel::Line_2(Kernel::Point_2(0, 0), Kernel::Point_2(1, 1))));
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v)
    if (!v->is_at_infinity()) v->set_single_surface(p);
  for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h)
    if (!h->has_null_curve()) {
      h->set_single_surface(p);
      h->set_flag(Envelope_pm_flags::EQUAL_TO_FACE | Envelope_pm_flags::SHARES_WITH_FACE, true);
    }
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f)
    if (!f->is_fictitious()) f->set_single_surface(p);
  ASSERT_TRUE(arr_is_valid(d));
  EXPECT_TRUE(Plane_diagram_check<Plane_diagram>(planes, plane_tag_of).holds(d));
  EXPECT_EQ(unneeded_features(d),
            std::vector<std::string>{"an edge on -1 x + 1 y + 0 = 0 separates nothing"});
}

}  // namespace
}  // namespace VESK::test
