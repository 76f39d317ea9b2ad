// The diagram of one xy-monotone part: a triangle, a segment surface, a
// surface without boundary, an isolated point, a boundary curve that closes
// nothing; random parts against the exact oracle, with the flag bits and the
// observer's notices.

#include <gtest/gtest.h>

#include <VESK/Arr_insertion.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Envelope_test_tools.h"
#include "support/Envelope_diagram_check.h"
#include "support/Recording_observer.h"

namespace VESK::test {
namespace {

using Diagram = Envelope_diagram_2<Data_traits>;
using Dc = Envelope_divide_and_conquer_3<Data_traits, Diagram>;
using F = Envelope_pm_flags;

TEST(Envelope_one_surface, a_triangle) {
  Data_traits traits;
  Diagram d(&traits);
  Recording_observer<Diagram> rec(d, "d", nullptr, std::make_shared<Record_namer>());
  Dc dc(&traits);
  const Surface s(triangle({0, 0, 1}, {4, 0, 2}, {0, 4, 3}), tag(0));
  dc.envelope_of_one_surface(s, d);
  ASSERT_TRUE(arr_is_valid(d));
  EXPECT_EQ(d.number_of_vertices() - d.number_of_vertices_at_infinity(), 3u);
  EXPECT_EQ(d.number_of_halfedges() / 2 - 4, 3u);
  EXPECT_EQ(d.number_of_faces(), 3u);
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f) {
    if (f == d.unbounded_face())
      EXPECT_TRUE(f->has_empty_data());
    else
      EXPECT_EQ(tags(*f), std::vector<int>{0});
    EXPECT_EQ(f->decision(), Envelope_decision::UNDECIDED);
  }
  for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h) {
    EXPECT_EQ(tags(*h), std::vector<int>{0});
    const bool inner = h->face() != Diagram::record(d.unbounded_face());
    EXPECT_EQ(h->flags(), inner ? 0x1009u | 0x240u : 0x240u);
    EXPECT_TRUE(h->origin(0).is_empty());
  }
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v) EXPECT_EQ(tags(*v), std::vector<int>{0});
  // Three curves, each inserted between global-change notices.
  const auto names = rec.names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "after_global_change"), 3);
  EXPECT_EQ(std::count(names.begin(), names.end(), "after_create_edge"), 3);
  EXPECT_EQ(std::count(names.begin(), names.end(), "after_split_face"), 1);
}

TEST(Envelope_one_surface, a_segment_surface) {
  Data_traits traits;
  Diagram d(&traits);
  Dc dc(&traits);
  dc.envelope_of_one_surface(Surface(segment_surface({0, 0, 0}, {3, 1, 5}), tag(4)), d);
  ASSERT_TRUE(arr_is_valid(d));
  EXPECT_EQ(d.number_of_halfedges() / 2 - 4, 1u);
  EXPECT_EQ(d.number_of_faces(), 2u);
  EXPECT_TRUE(d.unbounded_face()->has_empty_data());
  for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h) {
    EXPECT_EQ(tags(*h), std::vector<int>{4});
    EXPECT_EQ(h->flags(), 0x240u);
  }
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v) EXPECT_EQ(tags(*v), std::vector<int>{4});
}

// A base whose boundary is given by the test: none (a surface over the whole
// plane), an isolated point, curves that close nothing.
struct Scripted_boundary : Data_traits {
  std::vector<Object> boundary;
  template <class OutputIterator>
  OutputIterator projected_boundary(const Surface&, OutputIterator out) const {
    for (const Object& o : boundary) *out++ = o;
    return out;
  }
};
using Scripted_diagram = Envelope_diagram_2<Scripted_boundary>;
using Scripted_dc = Envelope_divide_and_conquer_3<Scripted_boundary, Scripted_diagram>;

Object bound(int x1, int y1, int x2, int y2, Sign side) {
  return make_object(
      std::pair<Scripted_boundary::X_monotone_curve_2, Sign>(seg<Diagram>(x1, y1, x2, y2), side));
}

TEST(Envelope_one_surface, no_boundary_point_and_open_chains) {
  const Surface s = plane_surface(0, 0, 0, 5);
  {  // no boundary: the unbounded face carries the surface, nothing else changes
    Scripted_boundary traits;
    Scripted_diagram d(&traits);
    Scripted_dc(&traits).envelope_of_one_surface(s, d);
    EXPECT_TRUE(d.is_empty());
    EXPECT_EQ(tags(*d.unbounded_face()), std::vector<int>{5});
  }
  {  // the triangle's boundary and a point inside it: the point carries the
     // surface and agrees with its face; one outside disagrees with its face
    Scripted_boundary traits;
    traits.boundary = {bound(0, 0, 4, 0, POSITIVE), bound(0, 0, 0, 4, NEGATIVE),
                       bound(0, 4, 4, 0, NEGATIVE), make_object(Kernel::Point_2(1, 1)),
                       make_object(Kernel::Point_2(9, 9))};
    Scripted_diagram d(&traits);
    Scripted_dc(&traits).envelope_of_one_surface(s, d);
    ASSERT_TRUE(arr_is_valid(d));
    ASSERT_EQ(d.number_of_isolated_vertices(), 2u);
    for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v) {
      EXPECT_EQ(tags(*v), std::vector<int>{5});
      if (!v->is_isolated()) continue;
      const bool inside = to_qpoint(v->point()) == Qpoint{1, 1};
      EXPECT_EQ(v->flags(), inside ? 0x9u : 0u);
    }
  }
  {  // two curves that close nothing: every face ends with empty data
    Scripted_boundary traits;
    traits.boundary = {bound(0, 0, 4, 0, POSITIVE), bound(4, 0, 4, 4, NEGATIVE)};
    Scripted_diagram d(&traits);
    Scripted_dc(&traits).envelope_of_one_surface(s, d);
    ASSERT_TRUE(arr_is_valid(d));
    for (auto f = d.faces_begin(); f != d.faces_end(); ++f) EXPECT_TRUE(f->has_empty_data());
  }
}

// Random parts of random triangles (vertical ones give segment surfaces),
// each in its own diagram, against the oracle over its input triangle.
TEST(Envelope_one_surface, random_parts_against_the_oracle) {
  Data_traits traits;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    Random_triangles gen(seed, 4);
    const Q_triangle q = gen.triangle(false);
    std::vector<Surface> parts;
    traits.make_xy_monotone(Data_traits::Surface_3(to_tri(q), tag(0)), true,
                            std::back_inserter(parts));
    ASSERT_FALSE(parts.empty());
    for (const Surface& p : parts) {
      Diagram d(&traits);
      Dc(&traits).envelope_of_one_surface(p, d);
      ASSERT_TRUE(arr_is_valid(d)) << "seed " << seed;
      const Envelope_diagram_check<Diagram> check({to_q_triangle(p)}, tag_of);
      EXPECT_TRUE(check.holds(d)) << "seed " << seed << " part of " << q;
    }
  }
}

}  // namespace
}  // namespace VESK::test
