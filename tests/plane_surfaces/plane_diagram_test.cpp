// The plane traits inside the envelope: the surface-data traits over them,
// the diagram of one plane (a non-vertical plane covers the single unbounded
// face; a vertical plane is its whole trace, an edge between two faces that
// carry nothing), and whole envelopes of vertical planes with non-vertical
// planes that never cross (parallel or coincident ones), checked by the plane
// diagram check in many input orders. The check itself is
// shown to catch a wrong list.

#include <VESK/Arr_insertion.h>  // the insertions the one-surface diagram makes
#include <VESK/Env_surface_data_traits_3.h>
#include <VESK/Envelope_divide_and_conquer_3.h>
#include <VESK/Support/Color.h>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Plane_test_tools.h"
#include "support/Arr_validator.h"
#include "support/Plane_diagram_check.h"

namespace VESK::test {
namespace {

using Plane_data_traits = Env_surface_data_traits_3<Plane_traits, Color, Color>;
using Diagram = Envelope_diagram_2<Plane_data_traits>;
using Divide_and_conquer = Envelope_divide_and_conquer_3<Plane_data_traits, Diagram>;
using Input = Plane_data_traits::Surface_3;
using Part = Plane_data_traits::Xy_monotone_surface_3;
using F = Envelope_pm_flags;

static_assert(Envelope_surface_traits_3<Plane_traits>);
static_assert(Envelope_surface_traits_3<Plane_data_traits>);

// Surface i carries the colour (i + 1, 5, 7).
Color tag(std::size_t i) { return Color(static_cast<std::uint8_t>(i + 1), 5, 7); }
int tag_of(const Part& s) { return s.data.red() - 1; }

std::vector<Part> parts_of(const Plane_data_traits& traits, const Env_plane& s, const Color& c) {
  std::vector<Part> parts;
  traits.make_xy_monotone(Input(s, c), true, std::back_inserter(parts));
  return parts;
}

TEST(Plane_diagram, NonVerticalPlaneCoversTheUnboundedFace) {
  const Plane_data_traits traits;
  const auto parts = parts_of(traits, surface(1, 2, 3, 4), tag(0));
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].data, tag(0));

  Diagram d(&traits);
  Divide_and_conquer(&traits).envelope_of_one_surface(parts[0], d);
  EXPECT_EQ(arr_validation_errors(d), std::vector<std::string>());
  EXPECT_TRUE(d.is_empty());
  const auto f = d.unbounded_face();
  ASSERT_EQ(f->number_of_surfaces(), 1u);
  EXPECT_EQ(f->surfaces_begin()->data, tag(0));
  EXPECT_TRUE(f->surfaces_begin()->plane().identical(parts[0].plane()));
  EXPECT_TRUE(Plane_diagram_check<Diagram>({{1, 2, 3, 4}}, tag_of).holds(d));
  const Plane_envelope_features f1 = diagram_features(d, tag_of);
  EXPECT_TRUE(f1.vertices.empty() && f1.edges.empty());
  EXPECT_EQ(f1.faces, std::set<int>{0});
}

//        |
//   {}   V   {}     the trace x = 2 is one edge carrying V
//        |
TEST(Plane_diagram, VerticalPlaneIsItsTrace) {
  const Plane_data_traits traits;
  const auto parts = parts_of(traits, surface(-3, 0, 0, 6), tag(0));
  ASSERT_EQ(parts.size(), 1u);

  Diagram d(&traits);
  Divide_and_conquer(&traits).envelope_of_one_surface(parts[0], d);
  EXPECT_EQ(arr_validation_errors(d), std::vector<std::string>());
  int curve_halfedges = 0;
  for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h) {
    if (h->has_null_curve()) continue;
    ++curve_halfedges;
    EXPECT_TRUE(h->curve().is_line());
    EXPECT_TRUE(h->curve().is_vertical());
    ASSERT_EQ(h->number_of_surfaces(), 1u);
    EXPECT_EQ(h->surfaces_begin()->data, tag(0));
    EXPECT_TRUE(h->get_flag(F::EQUAL_TO_TARGET) && h->get_flag(F::SHARES_WITH_TARGET));
    EXPECT_FALSE(h->get_flag(F::EQUAL_TO_FACE));
  }
  EXPECT_EQ(curve_halfedges, 2);
  int faces = 0;
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f) {
    if (f->is_fictitious()) continue;
    ++faces;
    EXPECT_TRUE(f->has_empty_data());
  }
  EXPECT_EQ(faces, 2);
  EXPECT_TRUE(Plane_diagram_check<Diagram>({{-3, 0, 0, 6}}, tag_of).holds(d));
}

struct Counts {
  std::size_t v, e, f;
  friend bool operator==(const Counts&, const Counts&) = default;
};
// Finite vertices, edges with a curve (the frame's pieces left out), faces.
Counts counts(const Diagram& d) {
  std::size_t curves = 0;
  for (auto e = d.edges_begin(); e != d.edges_end(); ++e) curves += !e->has_null_curve();
  return {d.number_of_vertices() - d.number_of_vertices_at_infinity(), curves,
          d.number_of_faces() - 1};
}

// The envelope of `planes` taken in `order` (surface i keeps tag i).
void envelope(const std::vector<Q_plane>& planes, const std::vector<std::size_t>& order,
              Diagram& d) {
  std::vector<Input> in;
  for (std::size_t i : order) in.push_back(Input(surface(planes[i]), tag(i)));
  compute_lower_envelope(in.begin(), in.end(), d);
}

// Every order of the planes gives the same counts, and every feature the
// oracle's lowest set.
void expect_order_independent(const std::vector<Q_plane>& planes,
                              const std::vector<std::vector<std::size_t>>& orders,
                              const std::string& name) {
  const Plane_diagram_check<Diagram> check(planes, tag_of);
  std::optional<Counts> first;
  for (const auto& order : orders) {
    const Plane_data_traits traits;
    Diagram d(&traits);
    envelope(planes, order, d);
    const bool valid = arr_validation_errors(d).empty();
    const ::testing::AssertionResult agrees = check.holds(d);
    if (!valid || !agrees) {
      const std::string path = ::testing::TempDir() + "planes_" + name + ".txt";
      write_planes_file(path, planes);
      ASSERT_TRUE(valid) << arr_validation_errors(d).front() << "; replay: " << path;
      ASSERT_TRUE(agrees) << "replay: " << path;
    }
    if (!first) first = counts(d);
    EXPECT_EQ(counts(d), *first);
  }
}

// V: x = 0, V2: y = 0 (vertical); P1: z = 0 below P2: z = 1.
//
//          y  V
//          |
//   -------+------- V2        P1 under P2 everywhere
//          |
//
// Over V's trace V is lowest; where V and V2 cross both are; elsewhere P1.
// In every input order the same diagram.
TEST(Plane_diagram, VerticalPlaneWithParallelOrCrossingPlanesInEveryOrder) {
  const Q_plane v{1, 0, 0, 0}, v2{0, 1, 0, 0}, p1{0, 0, 1, 0}, p2{0, 0, -1, 1};
  expect_order_independent({v, p1, p2}, every_order(3), "v_p1_p2");
  expect_order_independent({v, v2, p1}, every_order(3), "v_v2_p1");
  expect_order_independent({v, v2, p1, p2}, every_order(4), "v_v2_p1_p2");
}

// Vertical planes from the grid with non-vertical planes that never cross
// one another (parallel ones, and coincident ones written with another
// factor, also a negative one): traces crossing, parallel and coincident
// (overlapping edges), three through one point; in the input order,
// reversed and in ten shuffles, with equal counts.
TEST(Plane_diagram, VerticalPlanesWithParallelOthersInManyOrders) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    Random_planes gen(seed);
    std::vector<Q_plane> planes;
    for (const Q_plane& h : gen.grid_planes(40))
      if (h.is_vertical() && planes.size() < 2 + seed % 7) planes.push_back(h);
    const Q_plane n = gen.general_planes(1, 5)[0];
    for (unsigned k = 0; k < seed % 4; ++k) {
      const int f = gen.one_in(3) ? -2 : 1;  // a coincident copy now and then
      const Q_plane h{f * n.a, f * n.b, f * n.c, f * n.d + (f == 1 ? gen.uniform(-3, 3) : 0)};
      planes.insert(planes.begin() + gen.uniform(0, static_cast<int>(planes.size())), h);
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + describe(planes));
    std::vector<std::vector<std::size_t>> orders(1, std::vector<std::size_t>(planes.size()));
    std::iota(orders[0].begin(), orders[0].end(), 0);
    orders.emplace_back(orders[0].rbegin(), orders[0].rend());
    for (int k = 0; k < 10; ++k) {
      orders.push_back(orders[0]);
      std::shuffle(orders.back().begin(), orders.back().end(), gen.generator());
    }
    expect_order_independent(planes, orders, "seed_" + std::to_string(seed));
  }
}

// V: x = 0 and V2: y = 0 over P: z = x + y. Their envelope is the two traces,
// crossing at the origin where V and V2 are both lowest; P covers the four
// quadrants. Emptying one quadrant's list is caught.
TEST(Plane_diagram, CheckCatchesAWrongList) {
  const std::vector<Q_plane> planes = {{1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, -1, 0}};
  const Plane_data_traits traits;
  Diagram d(&traits);
  envelope(planes, {0, 1, 2}, d);
  const Plane_diagram_check<Diagram> check(planes, tag_of);
  ASSERT_TRUE(check.holds(d));
  EXPECT_EQ(counts(d), (Counts{1, 4, 4}));
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v)
    if (!v->is_at_infinity()) {
      EXPECT_EQ(check.tags(*v).size(), 2u);
    }

  auto f = d.faces_begin();
  while (f->is_fictitious()) ++f;
  f->set_empty_data();
  EXPECT_FALSE(check.holds(d));
}

}  // namespace
}  // namespace VESK::test
