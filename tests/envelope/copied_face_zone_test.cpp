// The zone visitor of face resolution on a copy of one face f, by itself:
// what it inserts into the copy and what the Copy_observer repeats in the
// merged diagram, the bits it writes there, and the features it names.
//
//   (0,8)---------(8,8)
//     |        *    |     f: the square; optionally a square hole H and an
//     | +--+  (6,6) |     isolated vertex at (6,6). Every boundary halfedge
//     | |H |        |     carries one word of per-origin bits (a table of
//     | +--+        |     words); the isolated vertex the same word's first
//   (0,0)---------(8,0)   six bits.
//
// After each case: both arrangements validate; the copied faces and their
// images agree record by record; both grew by the same numbers of vertices,
// edges and faces; the merged diagram's observers heard exactly the
// elementary changes the copy made (less the point and curve replacements
// and the global-change brackets, which are not repeated); the bits of the
// new edges and isolated vertices and the four lists follow the rules.

#include <gtest/gtest.h>

#include <VESK/Arr_insertion.h>
#include <VESK/Env_plane_traits_3.h>
#include <VESK/Envelope_3/Keep_edge_data_observer.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <random>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "Envelope_test_tools.h"
#include "support/Recording_observer.h"

namespace VESK::test {
namespace {

using Diagram = Envelope_diagram_2<Data_traits>;
using Visitor = Envelope_element_visitor_3<Data_traits, Diagram>;
using Zone = Visitor::Copied_face_zone_visitor;
using F = Envelope_pm_flags;
using P2 = std::array<int, 2>;

constexpr std::uint32_t all_of_origin(int i) {
  std::uint32_t w = 0;
  for (std::uint32_t own : {F::EQUAL_TO_FACE, F::SHARES_WITH_FACE, F::EQUAL_TO_TARGET,
                            F::SHARES_WITH_TARGET, F::TARGET_SHARES_WITH_FACE})
    w |= F::of_origin(own, i);
  return w;
}
constexpr std::uint32_t face_bits =
    F::EQUAL_TO_FACE_0 | F::EQUAL_TO_FACE_1 | F::SHARES_WITH_FACE_0 | F::SHARES_WITH_FACE_1;
constexpr std::uint32_t target_bits = F::EQUAL_TO_TARGET_0 | F::EQUAL_TO_TARGET_1 |
                                      F::SHARES_WITH_TARGET_0 | F::SHARES_WITH_TARGET_1 |
                                      F::TARGET_SHARES_WITH_FACE_0 | F::TARGET_SHARES_WITH_FACE_1;

struct Bits {
  const char* id;
  std::uint32_t word;
  friend void PrintTo(const Bits& b, std::ostream* os) { *os << b.id; }
};
// face_only: the face bits without the target bits, so that a copied vertex
// (bits read from its boundary halfedge) and a split vertex (bits the split
// wrote) read differently.
const std::vector<Bits> bit_words = {{"none", 0},
                                     {"origin0", all_of_origin(0)},
                                     {"face_only", face_bits},
                                     {"all", all_of_origin(0) | all_of_origin(1)}};

// A point (x1, y1), or a segment with its multiplicity.
struct Step {
  bool point;
  std::array<int, 4> c;
  unsigned m = 1;
};
Step pt(int x, int y) { return {true, {x, y, 0, 0}}; }
Step sg(int x1, int y1, int x2, int y2, unsigned m = 1) { return {false, {x1, y1, x2, y2}, m}; }

struct Zone_case {
  const char* id;
  bool hole, isolated;
  std::vector<Step> steps;
  int new_vertices, new_edges, new_faces;
  int overlap_edges;
  std::multiset<unsigned> multiplicities;  // of the intersection edges
  // The vertices reached, by kind: copied vertices (corners of f or H) and
  // split vertices are listed on the intersection only as their bits allow;
  // new vertices always; the isolated vertex by its own bits.
  std::vector<P2> touched_copied, split, created;
  bool isolated_touched;
  friend void PrintTo(const Zone_case& c, std::ostream* os) { *os << c.id; }
};

const std::vector<Zone_case> cases = {
    {"point_inside", false, false, {pt(5, 5)}, 1, 0, 0, 0, {}, {}, {}, {{5, 5}}, false},
    {"point_outside", false, false, {pt(9, 9)}, 0, 0, 0, 0, {}, {}, {}, {}, false},
    {"point_on_vertex", false, false, {pt(0, 0)}, 0, 0, 0, 0, {}, {{0, 0}}, {}, {}, false},
    {"point_on_edge", false, false, {pt(4, 0)}, 1, 1, 0, 0, {}, {}, {{4, 0}}, {}, false},
    // Up through f from below to above it.
    {"curve_across", false, false, {sg(4, -1, 4, 9)}, 2, 3, 1, 0, {1}, {}, {{4, 0}, {4, 8}}, {},
     false},
    {"curve_ending_inside", false, false, {sg(4, 4, 6, 5)}, 2, 1, 0, 0, {1}, {}, {},
     {{4, 4}, {6, 5}}, false},
    {"curve_along_boundary", false, false, {sg(0, 0, 8, 0)}, 0, 0, 0, 1, {}, {{0, 0}, {8, 0}}, {},
     {}, false},
    {"curve_along_part_of_boundary", false, false, {sg(2, 0, 5, 0)}, 2, 2, 0, 1, {}, {},
     {{2, 0}, {5, 0}}, {}, false},
    // From outside through the corner (0,0) into f, ending inside.
    {"curve_entering_through_vertex", false, false, {sg(-2, -2, 4, 4)}, 1, 1, 0, 0, {1},
     {{0, 0}}, {}, {{4, 4}}, false},
    {"curve_reaching_vertex_from_outside", false, false, {sg(-2, -1, 0, 0)}, 0, 0, 0, 0, {},
     {{0, 0}}, {}, {}, false},
    {"curve_ending_at_isolated_vertex", false, true, {sg(4, 6, 6, 6)}, 1, 1, 0, 0, {1}, {}, {},
     {{4, 6}}, true},
    {"curve_through_isolated_vertex", false, true, {sg(4, 6, 7, 6)}, 2, 2, 0, 0, {1, 1}, {}, {},
     {{4, 6}, {7, 6}}, true},
    // The parts of f keep H and the isolated vertex on their sides.
    {"curve_across_beside_hole", true, true, {sg(4, -1, 4, 9)}, 2, 3, 1, 0, {1}, {},
     {{4, 0}, {4, 8}}, {}, false},
    {"diagonal_between_corners", true, true, {sg(-1, 9, 9, -1)}, 0, 1, 1, 0, {1},
     {{0, 8}, {8, 0}}, {}, {}, false},
    {"curve_along_hole", true, false, {sg(1, 1, 3, 1)}, 0, 0, 0, 1, {}, {{1, 1}, {3, 1}}, {}, {},
     false},
    // Into the hole's corner from inside f and on into the hole: only the
    // piece in f is inserted.
    {"curve_into_hole", true, false, {sg(5, 5, 2, 2)}, 1, 1, 0, 0, {1}, {{3, 3}}, {}, {{5, 5}},
     false},
    // Across, then a point on the new edge, then a curve through that point.
    {"sequence", false, true, {sg(4, -1, 4, 9, 3), pt(4, 4), sg(2, 4, 6, 4)}, 5, 6, 1, 0,
     {3, 3, 1, 1}, {}, {{4, 0}, {4, 8}}, {{4, 4}, {2, 4}, {6, 4}}, false},
};

// Faces are named in order of first sight, which differs between the two
// logs: every face name becomes "f".
std::string without_face_names(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool word_start = i == 0 || s[i - 1] == ' ';
    const bool named = i + 1 < s.size() && (std::isdigit(static_cast<unsigned char>(s[i + 1])) ||
                                            s[i + 1] == '?');
    out += s[i];
    if (s[i] == 'f' && word_start && named)
      while (i + 1 < s.size() && s[i + 1] != ' ') ++i;
  }
  return out;
}

// The copy's notices that the merged diagram must hear too.
std::vector<std::string> repeated_notices(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (const std::string& l : log) {
    const std::string name = l.substr(0, l.find(' '));
    if (name.find("global_change") != std::string::npos ||
        name.find("modify_") != std::string::npos || name.find("attach") != std::string::npos)
      continue;
    out.push_back(without_face_names(l));
  }
  return out;
}

// What resolve_face sets up around the zone visitor of a face f of d: the
// copy of f and its maps, the four lists, the observer of new faces, a
// recorder on each arrangement, the zone visitor and the point location over
// the copy, made in resolve_face's order (and so undone in reverse).
template <class Arr, class Element_visitor>
struct Face_copy_rig {
  using Face_handle = typename Arr::Face_handle;

  template <class Traits>
  Face_copy_rig(const Traits* traits, Arr& diagram, Face_handle f)
      : d(diagram),
        visitor(traits),
        copy(traits),
        copied(visitor.copy_face(f, diagram, copy, hm, vm)),
        new_faces(diagram),
        heard_by_diagram(diagram),
        heard_by_copy(copy),
        pl(copy) {
    fm[Arr::record(copied)] = Arr::record(f);
    zone.emplace(diagram, copy, Arr::record(f), Arr::record(copied), hm, vm, fm, overlap_edges,
                 intersection_edges, result_faces, intersection_vertices, visitor);
  }

  // Both arrangements valid, the copied faces and their images alike, and
  // every face on the left of its cycles in both.
  ::testing::AssertionResult alike() {
    for (const ::testing::AssertionResult& r :
         {arr_is_valid(copy), arr_is_valid(d), no_mismatch(copy_mismatches(copy, hm, vm, fm)),
          no_mismatch(orientation_mismatches(copy)), no_mismatch(orientation_mismatches(d))})
      if (!r) return r;
    return ::testing::AssertionSuccess();
  }
  // The lists filled; the zone visitor (and its observers of the copy) gone.
  void finish() {
    zone->collect_new_features();
    zone.reset();
  }
  // What the merged diagram heard, in the form the copy's log is compared in.
  std::vector<std::string> diagram_notices() {
    std::vector<std::string> out;
    for (const std::string& l : heard_by_diagram.log()) out.push_back(without_face_names(l));
    return out;
  }

  Arr& d;
  Element_visitor visitor;
  Arr copy;
  typename Element_visitor::Halfedge_map hm;
  typename Element_visitor::Vertex_map vm;
  typename Element_visitor::Face_map fm;
  Face_handle copied;
  typename Element_visitor::Intersection_edge_list intersection_edges;
  typename Element_visitor::Halfedge_list overlap_edges;
  typename Element_visitor::Vertex_list intersection_vertices;
  typename Element_visitor::Face_list result_faces;
  typename Element_visitor::New_faces_observer new_faces;
  Recording_observer<Arr> heard_by_diagram;
  Recording_observer<Arr> heard_by_copy;
  std::optional<typename Element_visitor::Copied_face_zone_visitor> zone;
  Arr_hole_descent_point_location<Arr> pl;
};

bool on_square(const P2& p, int lo, int hi) {
  const bool in_x = p[0] >= lo && p[0] <= hi, in_y = p[1] >= lo && p[1] <= hi;
  return (in_x && (p[1] == lo || p[1] == hi)) || (in_y && (p[0] == lo || p[0] == hi));
}
bool corner_of_square(const P2& p, int lo, int hi) {
  return (p[0] == lo || p[0] == hi) && (p[1] == lo || p[1] == hi);
}

class Copied_face_zone : public testing::TestWithParam<std::tuple<Zone_case, Bits>> {};

TEST_P(Copied_face_zone, the_copy_and_the_diagram_change_alike) {
  const Zone_case& zc = std::get<0>(GetParam());
  const std::uint32_t S = std::get<1>(GetParam()).word;
  const std::uint16_t V = static_cast<std::uint16_t>(S & 0x3f);

  Data_traits traits;
  Diagram d(&traits);
  auto square = [&](int lo, int hi) {
    insert_non_intersecting_curve(d, seg<Diagram>(lo, lo, hi, lo));
    insert_non_intersecting_curve(d, seg<Diagram>(hi, lo, hi, hi));
    insert_non_intersecting_curve(d, seg<Diagram>(hi, hi, lo, hi));
    insert_non_intersecting_curve(d, seg<Diagram>(lo, hi, lo, lo));
  };
  square(0, 8);
  if (zc.hole) square(1, 3);
  if (zc.isolated)
    insert_point(d, Kernel::Point_2(6, 6), Arr_hole_descent_point_location<Diagram>(d));
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v) v->set_flags(V);
  Diagram::Face_const_handle located;
  ASSERT_TRUE(Arr_hole_descent_point_location<Diagram>(d)
                  .locate(Kernel::Point_2(5, 1))
                  .assign(located));
  const Diagram::Face_handle f = d.handle(const_cast<Diagram::Face*>(Diagram::record(located)));
  f->set_origin(0, make_object(10));
  f->set_origin(1, make_object(11));
  // The boundary's origins: a feature with one surface in each input
  // diagram. Its halfedges on f's side carry the word, those on the other
  // side the complement, so that reading the wrong side shows.
  Diagram input(&traits);
  input.unbounded_face()->set_single_surface(plane_surface(0, 0, 0, 0));
  const std::uint32_t all = all_of_origin(0) | all_of_origin(1);
  for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h) {
    h->set_flags(h->face() == Diagram::record(f) ? S : all & ~S);
    h->set_origin(0, input.unbounded_face());
    h->set_origin(1, input.unbounded_face());
  }
  ASSERT_TRUE(arr_is_valid(d));
  std::vector<const Kernel::Point_2*> old_points;
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v)
    old_points.push_back(v->point_ptr());

  // As resolve_face sets it up: the merge's observer, then the rest.
  Keep_edge_data_observer<Diagram> keep(d);
  Face_copy_rig<Diagram, Visitor> rig(&traits, d, f);
  Diagram& copy = rig.copy;
  const std::array<std::size_t, 3> d_before = {d.number_of_vertices(), d.number_of_halfedges(),
                                               d.number_of_faces()};
  const std::array<std::size_t, 3> c_before = {copy.number_of_vertices(),
                                               copy.number_of_halfedges(), copy.number_of_faces()};
  for (const Step& s : zc.steps) {
    if (s.point) {
      insert_point(copy, Kernel::Point_2(s.c[0], s.c[1]), rig.pl, *rig.zone);
    } else {
      rig.zone->set_current_multiplicity(s.m);
      insert_curve_with_zone(copy, seg<Diagram>(s.c[0], s.c[1], s.c[2], s.c[3]), rig.pl,
                             *rig.zone);
    }
    ASSERT_TRUE(rig.alike());
    EXPECT_EQ(rig.zone->copy_observer().pending_vertices(), 0u);
  }
  rig.finish();
  const auto& result_faces = rig.result_faces;
  const auto& overlap_edges = rig.overlap_edges;
  const auto& intersection_edges = rig.intersection_edges;
  const auto& intersection_vertices = rig.intersection_vertices;

  // The same growth, the same notices.
  const std::array<std::size_t, 3> d_grown = {d.number_of_vertices() - d_before[0],
                                              (d.number_of_halfedges() - d_before[1]) / 2,
                                              d.number_of_faces() - d_before[2]};
  const std::array<std::size_t, 3> c_grown = {copy.number_of_vertices() - c_before[0],
                                              (copy.number_of_halfedges() - c_before[1]) / 2,
                                              copy.number_of_faces() - c_before[2]};
  EXPECT_EQ(d_grown, c_grown);
  EXPECT_EQ(d_grown, (std::array<std::size_t, 3>{std::size_t(zc.new_vertices),
                                                 std::size_t(zc.new_edges),
                                                 std::size_t(zc.new_faces)}));
  EXPECT_EQ(rig.diagram_notices(), repeated_notices(rig.heard_by_copy.log()));
  EXPECT_EQ(notice_nesting_errors(rig.heard_by_diagram.names()), "");
  for (std::size_t i = 0; i < old_points.size(); ++i) ASSERT_NE(old_points[i], nullptr);
  {
    std::size_t i = 0;
    for (auto v = d.vertices_begin(); v != d.vertices_end() && i < old_points.size(); ++v, ++i)
      EXPECT_EQ(v->point_ptr(), old_points[i]) << "an old vertex of the diagram got a new point";
  }

  // Every part of f is listed and carries f's origins.
  EXPECT_EQ(result_faces.size(), std::size_t(1 + zc.new_faces));
  EXPECT_EQ(std::count(result_faces.begin(), result_faces.end(), Diagram::record(f)), 1);
  for (Diagram::Face* g : result_faces) {
    int o0 = 0, o1 = 0;
    EXPECT_TRUE(g->origin(0).assign(o0) && g->origin(1).assign(o1));
    EXPECT_EQ(o0, 10);
    EXPECT_EQ(o1, 11);
  }

  // Overlapped boundary edges, seen from a part of f.
  EXPECT_EQ(overlap_edges.size(), std::size_t(zc.overlap_edges));
  for (Diagram::Halfedge* h : overlap_edges)
    EXPECT_EQ(std::count(result_faces.begin(), result_faces.end(), h->face()), 1);

  // The kind of vertex at a point, as the rules read its bits.
  auto kind = [&](const P2& p) {
    if (zc.isolated && p == P2{6, 6}) return 'i';
    if (corner_of_square(p, 0, 8) || (zc.hole && corner_of_square(p, 1, 3))) return 'c';
    if (on_square(p, 0, 8) || (zc.hole && on_square(p, 1, 3))) return 's';
    return 'n';
  };
  auto has = [](std::uint32_t w, std::uint32_t bits) { return (w & bits) == bits; };
  // New edges: the face bits, the multiplicities, and at each end the six
  // target bits of what the end is.
  std::multiset<unsigned> multiplicities;
  for (const auto& [h, m] : intersection_edges) {
    multiplicities.insert(m);
    for (Diagram::Halfedge* g : {h, h->twin()}) {
      EXPECT_EQ(g->flags() & face_bits, face_bits);
      const P2 t = {int(to_qpoint(g->target()->point()).x.get_d()),
                    int(to_qpoint(g->target()->point()).y.get_d())};
      bool eq0 = true, eq1 = true, sh0 = true, sh1 = true;
      switch (kind(t)) {
        case 'c':  // read from the boundary halfedge there
          eq0 = has(S, F::EQUAL_TO_FACE_0 | F::EQUAL_TO_TARGET_0);
          eq1 = has(S, F::EQUAL_TO_FACE_1 | F::EQUAL_TO_TARGET_1);
          sh0 = has(S, F::TARGET_SHARES_WITH_FACE_0);
          sh1 = has(S, F::TARGET_SHARES_WITH_FACE_1);
          break;
        case 's':  // the split made the vertex lie inside the boundary edge
          eq0 = has(S, F::EQUAL_TO_FACE_0);
          eq1 = has(S, F::EQUAL_TO_FACE_1);
          sh0 = has(S, F::SHARES_WITH_FACE_0);
          sh1 = has(S, F::SHARES_WITH_FACE_1);
          break;
        case 'i':  // the isolated vertex's own bits
          eq0 = has(V, F::EQUAL_TO_FACE_0);
          eq1 = has(V, F::EQUAL_TO_FACE_1);
          sh0 = has(V, F::SHARES_WITH_FACE_0);
          sh1 = has(V, F::SHARES_WITH_FACE_1);
          break;
        default:  // made by the insertion, inside f
          break;
      }
      std::uint32_t want = (eq0 ? F::EQUAL_TO_TARGET_0 : 0) | (eq1 ? F::EQUAL_TO_TARGET_1 : 0) |
                           (sh0 ? F::SHARES_WITH_TARGET_0 | F::TARGET_SHARES_WITH_FACE_0 : 0) |
                           (sh1 ? F::SHARES_WITH_TARGET_1 | F::TARGET_SHARES_WITH_FACE_1 : 0);
      EXPECT_EQ(g->flags() & target_bits, want) << "at (" << t[0] << "," << t[1] << ")";
    }
  }
  EXPECT_EQ(multiplicities, zc.multiplicities);

  // New isolated vertices carry the face bits.
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v)
    if (v->is_isolated() && !(zc.isolated && to_qpoint(v->point()) == Qpoint{6, 6})) {
      EXPECT_EQ(v->flags(), face_bits);
    }

  // The vertices on the intersection.
  std::multiset<Qpoint> want_vertices;
  for (const P2& p : zc.touched_copied)
    if (has(S, F::TARGET_SHARES_WITH_FACE_0 | F::TARGET_SHARES_WITH_FACE_1))
      want_vertices.insert(Qpoint{p[0], p[1]});
  for (const P2& p : zc.split)
    if (has(S, F::SHARES_WITH_FACE_0 | F::SHARES_WITH_FACE_1))
      want_vertices.insert(Qpoint{p[0], p[1]});
  for (const P2& p : zc.created) want_vertices.insert(Qpoint{p[0], p[1]});
  if (zc.isolated_touched && has(V, F::SHARES_WITH_FACE_0 | F::SHARES_WITH_FACE_1))
    want_vertices.insert(Qpoint{6, 6});
  std::multiset<Qpoint> got_vertices;
  for (Diagram::Vertex* v : intersection_vertices) got_vertices.insert(to_qpoint(v->point()));
  EXPECT_EQ(got_vertices, want_vertices);
}

INSTANTIATE_TEST_SUITE_P(Envelope, Copied_face_zone,
                         testing::Combine(testing::ValuesIn(cases), testing::ValuesIn(bit_words)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).id) + "_" +
                                  std::get<1>(info.param).id;
                         });

// ---------------------------------------------------------------- plane diagrams

using Plane_data_traits = Env_surface_data_traits_3<Env_plane_traits_3<Kernel>, Color, Color>;
using Plane_diagram = Envelope_diagram_2<Plane_data_traits>;
using Plane_visitor = Envelope_element_visitor_3<Plane_data_traits, Plane_diagram>;
using Plane_curve = Plane_diagram::X_monotone_curve_2;

Plane_curve ray(int x, int y, int dx, int dy) {
  return Plane_curve(Kernel::Ray_2(Kernel::Point_2(x, y), Kernel::Point_2(x + dx, y + dy)));
}
Plane_curve line(int x, int y, int dx, int dy) {
  return Plane_curve(Kernel::Line_2(Kernel::Point_2(x, y), Kernel::Point_2(x + dx, y + dy)));
}

struct Plane_zone_case {
  const char* id;
  std::vector<Plane_curve> boundary;  // the diagram before
  std::array<int, 2> inside;          // a point of f
  std::vector<Plane_curve> inserted;  // into the copy, multiplicity 1
  int new_vertices, new_edges, new_faces;  // edges: the frame's pieces included
  int bounded_parts;
  friend void PrintTo(const Plane_zone_case& c, std::ostream* os) { *os << c.id; }
};

//   whole: the empty plane cut by the line y = x (two vertices at infinity)
//   quadrant_cut: the quadrant x > 0, y > 0 (rays up and right from the
//     origin) cut by x + y = 2, which splits both rays
//   quadrant_through_corner: the same quadrant cut by y = x through the origin
//   half_plane_ray: the half-plane above y = 0 and a ray up from (0, 0)
const std::vector<Plane_zone_case> plane_cases = {
    {"whole", {}, {0, 1}, {line(0, 0, 1, 1)}, 2, 3, 1, 0},
    {"quadrant_cut", {ray(0, 0, 0, 1), ray(0, 0, 1, 0)}, {3, 3}, {line(0, 2, 1, -1)}, 2, 3, 1, 1},
    {"quadrant_through_corner", {ray(0, 0, 0, 1), ray(0, 0, 1, 0)}, {3, 3}, {line(0, 0, 1, 1)},
     1, 2, 1, 0},
    {"half_plane_ray", {line(0, 0, 1, 0)}, {0, 3}, {ray(0, 0, 0, 1)}, 2, 3, 1, 0},
};

class Copied_face_zone_planes : public testing::TestWithParam<Plane_zone_case> {};

TEST_P(Copied_face_zone_planes, unbounded_parts_change_alike_in_both) {
  const Plane_zone_case& pc = GetParam();
  Plane_data_traits traits;
  Plane_diagram d(&traits);
  for (const Plane_curve& c : pc.boundary)
    ASSERT_NE(insert_non_intersecting_curve(d, c), Plane_diagram::Halfedge_handle());
  Plane_diagram::Face_const_handle located;
  ASSERT_TRUE(Arr_hole_descent_point_location<Plane_diagram>(d)
                  .locate(Kernel::Point_2(pc.inside[0], pc.inside[1]))
                  .assign(located));
  const Plane_diagram::Face_handle f =
      d.handle(const_cast<Plane_diagram::Face*>(Plane_diagram::record(located)));
  ASSERT_TRUE(f->is_unbounded());
  f->set_origin(0, make_object(10));
  f->set_origin(1, make_object(11));

  Face_copy_rig<Plane_diagram, Plane_visitor> rig(&traits, d, f);
  const std::array<std::size_t, 3> before = {d.number_of_vertices(), d.number_of_halfedges(),
                                             d.number_of_faces()};
  for (const Plane_curve& c : pc.inserted) {
    insert_curve_with_zone(rig.copy, c, rig.pl, *rig.zone);
    ASSERT_TRUE(rig.alike());
  }
  rig.finish();
  EXPECT_EQ((std::array<std::size_t, 3>{d.number_of_vertices() - before[0],
                                        (d.number_of_halfedges() - before[1]) / 2,
                                        d.number_of_faces() - before[2]}),
            (std::array<std::size_t, 3>{std::size_t(pc.new_vertices), std::size_t(pc.new_edges),
                                        std::size_t(pc.new_faces)}));
  EXPECT_EQ(rig.diagram_notices(), repeated_notices(rig.heard_by_copy.log()));
  const auto& result_faces = rig.result_faces;
  ASSERT_EQ(result_faces.size(), std::size_t(1 + pc.new_faces));
  EXPECT_EQ(std::count_if(result_faces.begin(), result_faces.end(),
                          [](const Plane_diagram::Face* g) { return !g->is_unbounded(); }),
            pc.bounded_parts);
  for (Plane_diagram::Face* g : result_faces) {
    int o0 = 0, o1 = 0;
    EXPECT_TRUE(g->origin(0).assign(o0) && g->origin(1).assign(o1));
    EXPECT_EQ(o0 * 100 + o1, 1011);
  }
  EXPECT_EQ(rig.intersection_edges.size(), pc.inserted.size());
}

INSTANTIATE_TEST_SUITE_P(Envelope, Copied_face_zone_planes, testing::ValuesIn(plane_cases),
                         [](const auto& info) { return std::string(info.param.id); });

// ---------------------------------------------------------------- random insertions

// Seeded random points and segments on a small grid, so that they pass
// through vertices, run along edges, cross earlier insertions and end on
// them, inserted one after another into the copy of a face with two holes,
// an antenna and isolated vertices:
//
//   (0,10)-------------(10,10)
//     |   *       /\      |     holes: the square (2,2)-(4,4) and the
//     |          /  \     |     triangle (6,5) (9,5) (7,8); an antenna
//     |  +--+   ------    |     from (10,0) to (8,1); isolated vertices
//     |  |  |      *   /  |     at (1,8) and (7,3)
//     |  +--+         /   |
//   (0,0)-------------(10,0)
TEST(Copied_face_zone_random, every_insertion_is_repeated_alike) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> coord(-1, 11), kind(0, 3);
    std::ostringstream steps;
    SCOPED_TRACE("seed " + std::to_string(seed));

    Data_traits traits;
    Diagram d(&traits);
    for (const auto& s : std::vector<std::array<int, 4>>{{0, 0, 10, 0}, {10, 0, 10, 10},
                                                        {10, 10, 0, 10}, {0, 10, 0, 0},
                                                        {2, 2, 4, 2}, {4, 2, 4, 4},
                                                        {4, 4, 2, 4}, {2, 4, 2, 2},
                                                        {6, 5, 9, 5}, {9, 5, 7, 8},
                                                        {7, 8, 6, 5}, {10, 0, 8, 1}})
      insert_non_intersecting_curve(d, seg<Diagram>(s[0], s[1], s[2], s[3]));
    for (const P2& p : {P2{1, 8}, P2{7, 3}})
      insert_point(d, Kernel::Point_2(p[0], p[1]), Arr_hole_descent_point_location<Diagram>(d));
    Diagram::Face_const_handle located;
    ASSERT_TRUE(Arr_hole_descent_point_location<Diagram>(d)
                    .locate(Kernel::Point_2(5, 1))
                    .assign(located));
    const Diagram::Face_handle f =
        d.handle(const_cast<Diagram::Face*>(Diagram::record(located)));
    f->set_origin(0, make_object(10));
    f->set_origin(1, make_object(11));
    Diagram input(&traits);
    input.unbounded_face()->set_single_surface(plane_surface(0, 0, 0, 0));
    for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h) {
      h->set_flags(all_of_origin(seed % 2));
      h->set_origin(0, input.unbounded_face());
      h->set_origin(1, input.unbounded_face());
    }

    Keep_edge_data_observer<Diagram> keep(d);
    Face_copy_rig<Diagram, Visitor> rig(&traits, d, f);
    Diagram& copy = rig.copy;
    ASSERT_TRUE(no_mismatch(copy_mismatches(copy, rig.hm, rig.vm, rig.fm)));
    const std::size_t d_faces = d.number_of_faces(), c_faces = copy.number_of_faces();
    for (int step = 0; step < 10; ++step) {
      const int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
      if (kind(rng) == 0) {
        steps << " point(" << x1 << "," << y1 << ")";
        insert_point(copy, Kernel::Point_2(x1, y1), rig.pl, *rig.zone);
      } else {
        if (x1 == x2 && y1 == y2) continue;
        steps << " segment(" << x1 << "," << y1 << " " << x2 << "," << y2 << ")";
        rig.zone->set_current_multiplicity(1);
        insert_curve_with_zone(copy, seg<Diagram>(x1, y1, x2, y2), rig.pl, *rig.zone);
      }
      SCOPED_TRACE("steps:" + steps.str());
      ASSERT_TRUE(rig.alike());
      ASSERT_EQ(rig.zone->copy_observer().pending_vertices(), 0u);
    }
    rig.finish();
    SCOPED_TRACE("steps:" + steps.str());
    EXPECT_EQ(rig.diagram_notices(), repeated_notices(rig.heard_by_copy.log()));
    EXPECT_EQ(d.number_of_faces() - d_faces, copy.number_of_faces() - c_faces);
    const auto& result_faces = rig.result_faces;
    EXPECT_EQ(result_faces.size(), 1 + d.number_of_faces() - d_faces);
    // Every new edge lies inside a part of f and names its multiplicity.
    for (const auto& [h, m] : rig.intersection_edges) {
      EXPECT_EQ(m, 1u);
      EXPECT_EQ(std::count(result_faces.begin(), result_faces.end(), h->face()), 1);
      EXPECT_EQ(std::count(result_faces.begin(), result_faces.end(), h->twin()->face()), 1);
    }
  }
}

}  // namespace
}  // namespace VESK::test
