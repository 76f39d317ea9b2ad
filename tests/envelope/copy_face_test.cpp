// Copies of one face of a diagram into an arrangement of its own: every
// boundary cycle comes over with the same points and curves in the same
// order, the maps pair the copy's records one to one with the face's
// features, and both arrangements stay valid.

#include <gtest/gtest.h>

#include <VESK/Arr_insertion.h>
#include <VESK/Env_plane_traits_3.h>

#include <array>
#include <map>
#include <random>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "Envelope_test_tools.h"

namespace VESK::test {
namespace {

template <class Diagram>
struct Face_copy_run {
  using Traits = typename Diagram::Traits_2;
  using Visitor = Envelope_element_visitor_3<Traits, Diagram>;
  using Halfedge = typename Diagram::Halfedge;
  using Vertex = typename Diagram::Vertex;

  // Copies f and checks the copy against it; `inside`, when given, is a
  // point of f, which must lie in the copied face.
  static void check(Diagram& d, typename Diagram::Face_handle f, const std::string& id,
                    const std::array<int, 2>* inside = nullptr) {
    SCOPED_TRACE(id);
    Visitor visitor(d.traits());
    Diagram copy(d.traits());
    typename Visitor::Halfedge_map hm;
    typename Visitor::Vertex_map vm;
    typename Visitor::Face_map fm;
    const auto copied = visitor.copy_face(f, d, copy, hm, vm);
    fm[Diagram::record(copied)] = Diagram::record(f);
    ASSERT_TRUE(arr_is_valid(copy));
    ASSERT_TRUE(arr_is_valid(d));
    EXPECT_TRUE(no_mismatch(copy_mismatches(copy, hm, vm, fm)));
    EXPECT_TRUE(no_mismatch(orientation_mismatches(copy)));
    if (inside != nullptr) {
      typename Diagram::Face_const_handle where;
      ASSERT_TRUE(Arr_hole_descent_point_location<Diagram>(copy)
                      .locate(Kernel::Point_2((*inside)[0], (*inside)[1]))
                      .assign(where));
      EXPECT_EQ(Diagram::record(where), Diagram::record(copied));
    }

    // The features of f: its cycles' halfedges with their twins, their
    // vertices, its isolated vertices.
    std::set<const Halfedge*> f_halfedges;
    std::set<const Vertex*> f_vertices;
    for (const auto& cycle : face_cycles(Diagram::record(f)))
      for (Halfedge* h : cycle) {
        f_halfedges.insert(h);
        f_halfedges.insert(h->twin());
        f_vertices.insert(h->target());
        f_vertices.insert(h->source());
      }
    for (auto v = f->isolated_vertices_begin(); v != f->isolated_vertices_end(); ++v)
      f_vertices.insert(*v);

    // One to one onto them (the frame's records included where f is
    // unbounded); every copied curve and point is mapped.
    std::multiset<const Halfedge*> h_images;
    for (const Halfedge& c : copy.dcel().halfedges()) {
      if (hm.is_defined(&c))
        h_images.insert(hm.lookup(&c));
      else
        EXPECT_TRUE(c.has_null_curve()) << "a copied edge without image";
    }
    EXPECT_EQ(h_images, std::multiset<const Halfedge*>(f_halfedges.begin(), f_halfedges.end()));
    std::multiset<const Vertex*> v_images;
    for (const Vertex& c : copy.dcel().vertices()) {
      if (vm.is_defined(&c))
        v_images.insert(vm.lookup(&c));
      else
        EXPECT_TRUE(c.has_null_point()) << "a copied vertex without image";
    }
    EXPECT_EQ(v_images, std::multiset<const Vertex*>(f_vertices.begin(), f_vertices.end()));
    // The copy's records carry nothing.
    for (auto v = copy.vertices_begin(); v != copy.vertices_end(); ++v) {
      EXPECT_EQ(v->flags(), 0u);
      EXPECT_FALSE(v->is_data_set());
    }
  }
};

// ---------------------------------------------------------------- triangle diagrams

using Diagram = Envelope_diagram_2<Data_traits>;

struct Drawing {
  const char* id;
  std::vector<std::array<int, 4>> segments;
  std::vector<std::array<int, 2>> points;
  std::array<int, 2> inside;  // a point inside the face to copy
  friend void PrintTo(const Drawing& d, std::ostream* os) { *os << d.id; }
};

// (0,8)----------(8,8)
//   |          *   |      square: the four sides alone
//   |   +--+   /   |      hole_iso_antenna: a square hole, an isolated
//   |   |  |  /    |      vertex, a free segment and an antenna from (8,0)
//   |   +--+     \ |      pinched_outer: a triangle at the corner (0,0) makes
// (0,0)----------(8,0)    the outer cycle pass (0,0) twice
//                         pinched_hole: two triangles touching at (4,4)
//                         hole_with_antenna: the square hole with an antenna
//                         unbounded: the outside of hole_iso_antenna
//                         empty: the whole plane of an empty diagram
const std::vector<std::array<int, 4>> sides = {
    {0, 0, 8, 0}, {8, 0, 8, 8}, {8, 8, 0, 8}, {0, 8, 0, 0}};
std::vector<std::array<int, 4>> with_sides(std::vector<std::array<int, 4>> more) {
  more.insert(more.begin(), sides.begin(), sides.end());
  return more;
}
const std::vector<std::array<int, 4>> hole = {{2, 2, 4, 2}, {4, 2, 4, 4}, {4, 4, 2, 4}, {2, 4, 2, 2}};
std::vector<std::array<int, 4>> with_hole(std::vector<std::array<int, 4>> more) {
  more.insert(more.begin(), hole.begin(), hole.end());
  return with_sides(more);
}

const std::vector<Drawing> drawings = {
    {"square", sides, {}, {1, 1}},
    {"hole_iso_antenna", with_hole({{5, 2, 6, 3}, {8, 0, 7, 1}}), {{6, 6}}, {1, 1}},
    {"pinched_outer", with_sides({{0, 0, 3, 1}, {3, 1, 1, 3}, {1, 3, 0, 0}}), {}, {6, 6}},
    {"pinched_hole",
     with_sides({{2, 2, 4, 2}, {4, 2, 4, 4}, {4, 4, 2, 2}, {4, 4, 6, 4}, {6, 4, 6, 6}, {6, 6, 4, 4}}),
     {},
     {1, 6}},
    {"hole_with_antenna", with_hole({{4, 4, 5, 5}}), {}, {6, 1}},
    {"unbounded", with_hole({{5, 2, 6, 3}, {8, 0, 7, 1}}), {{6, 6}, {20, 1}}, {20, 20}},
    {"empty", {}, {}, {1, 1}},
};

class Copy_face_triangles : public testing::TestWithParam<Drawing> {};

TEST_P(Copy_face_triangles, the_copy_has_the_face_boundary_and_maps_one_to_one) {
  const Drawing& dr = GetParam();
  Data_traits traits;
  Diagram d(&traits);
  for (const auto& s : dr.segments) {
    ASSERT_NE(insert_non_intersecting_curve(d, seg<Diagram>(s[0], s[1], s[2], s[3])),
              Diagram::Halfedge_handle());
    ASSERT_TRUE(arr_is_valid(d));
  }
  for (const auto& p : dr.points) insert_point(d, Kernel::Point_2(p[0], p[1]),
                                               Arr_hole_descent_point_location<Diagram>(d));
  Diagram::Face_const_handle where;
  ASSERT_TRUE(Arr_hole_descent_point_location<Diagram>(d)
                  .locate(Kernel::Point_2(dr.inside[0], dr.inside[1]))
                  .assign(where));
  Face_copy_run<Diagram>::check(
      d, d.handle(const_cast<Diagram::Face*>(Diagram::record(where))), dr.id, &dr.inside);
}

INSTANTIATE_TEST_SUITE_P(Envelope, Copy_face_triangles, testing::ValuesIn(drawings),
                         [](const auto& info) { return std::string(info.param.id); });

// ---------------------------------------------------------------- plane diagrams

using Plane_data_traits = Env_surface_data_traits_3<Env_plane_traits_3<Kernel>, Color, Color>;
using Plane_diagram = Envelope_diagram_2<Plane_data_traits>;
using Plane_curve = Plane_diagram::X_monotone_curve_2;

Plane_curve ray(int x, int y, int dx, int dy) {
  return Plane_curve(Kernel::Ray_2(Kernel::Point_2(x, y), Kernel::Point_2(x + dx, y + dy)));
}
Plane_curve line(int x, int y, int dx, int dy) {
  return Plane_curve(Kernel::Line_2(Kernel::Point_2(x, y), Kernel::Point_2(x + dx, y + dy)));
}
Plane_curve pseg(int x1, int y1, int x2, int y2) {
  return Plane_curve(Kernel::Segment_2(Kernel::Point_2(x1, y1), Kernel::Point_2(x2, y2)));
}

struct Plane_drawing {
  const char* id;
  std::vector<Plane_curve> curves;
  std::vector<std::array<int, 2>> points;
  std::array<int, 2> inside;
  friend void PrintTo(const Plane_drawing& d, std::ostream* os) { *os << d.id; }
};

//        |  (0,1)         three_rays: rays from (0,0) up, right and down-left;
//        |                   the face between up and right (a quadrant), the
//   -----+------ (1,0)       one between right and down-left, with a
//       /                    triangle hole and an isolated vertex
//      /                  line: the half-plane above y = x
//                         vertical: the half-plane right of x = 0
//                         whole: the whole plane of an empty diagram
//                         whole_with_hole: a triangle in the empty plane, outside
const std::vector<Plane_drawing> plane_drawings = {
    {"three_rays_quadrant", {ray(0, 0, 0, 1), ray(0, 0, 1, 0), ray(0, 0, -1, -1)}, {}, {3, 3}},
    {"three_rays_with_hole",
     {ray(0, 0, 0, 1), ray(0, 0, 1, 0), ray(0, 0, -1, -1), pseg(2, -4, 4, -4), pseg(4, -4, 4, -2),
      pseg(4, -2, 2, -4)},
     {{6, -1}},
     {1, -5}},
    {"line", {line(0, 0, 1, 1)}, {}, {0, 5}},
    {"vertical", {line(0, 0, 0, 1)}, {{3, 3}}, {5, 0}},
    {"whole", {}, {}, {0, 0}},
    {"whole_with_hole", {pseg(0, 0, 2, 0), pseg(2, 0, 0, 2), pseg(0, 2, 0, 0)}, {{5, 5}}, {9, 9}},
};

class Copy_face_planes : public testing::TestWithParam<Plane_drawing> {};

TEST_P(Copy_face_planes, the_copy_has_the_face_boundary_and_the_frame) {
  const Plane_drawing& dr = GetParam();
  Plane_data_traits traits;
  Plane_diagram d(&traits);
  for (const auto& c : dr.curves) {
    ASSERT_NE(insert_non_intersecting_curve(d, c), Plane_diagram::Halfedge_handle());
    ASSERT_TRUE(arr_is_valid(d));
  }
  for (const auto& p : dr.points)
    insert_point(d, Kernel::Point_2(p[0], p[1]), Arr_hole_descent_point_location<Plane_diagram>(d));
  Plane_diagram::Face_const_handle where;
  ASSERT_TRUE(Arr_hole_descent_point_location<Plane_diagram>(d)
                  .locate(Kernel::Point_2(dr.inside[0], dr.inside[1]))
                  .assign(where));
  Face_copy_run<Plane_diagram>::check(
      d, d.handle(const_cast<Plane_diagram::Face*>(Plane_diagram::record(where))), dr.id,
      &dr.inside);
}

INSTANTIATE_TEST_SUITE_P(Envelope, Copy_face_planes, testing::ValuesIn(plane_drawings),
                         [](const auto& info) { return std::string(info.param.id); });

// ---------------------------------------------------------------- random diagrams

// Every face of seeded random arrangements of grid segments (crossing,
// touching, collinear, with antennas, pinched cycles and holes in holes) and
// of random lines, rays and segments for the plane diagrams, copied one by
// one.
template <class Arr, class Make_curve>
void draw_random(Arr& d, unsigned seed, int curves, Make_curve make_curve,
                 std::ostringstream& drawn) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> coord(0, 6);
  for (int i = 0; i < curves; ++i) {
    const int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
    if (x1 == x2 && y1 == y2) {
      drawn << " point(" << x1 << "," << y1 << ")";
      insert_point(d, Kernel::Point_2(x1, y1), Arr_hole_descent_point_location<Arr>(d));
      continue;
    }
    drawn << " curve(" << x1 << "," << y1 << " " << x2 << "," << y2 << " #" << i % 4 << ")";
    Arr_insertion_zone_visitor<Arr> inserter;
    insert_curve_with_zone(d, make_curve(x1, y1, x2, y2, i % 4), Arr_hole_descent_point_location<Arr>(d),
                           inserter);
  }
}

template <class Arr, class Make_curve>
void copy_every_face(unsigned seed, int curves, Make_curve make_curve) {
  typename Arr::Traits_2 traits;
  Arr d(&traits);
  std::ostringstream drawn;
  draw_random(d, seed, curves, make_curve, drawn);
  ASSERT_TRUE(arr_is_valid(d)) << "seed " << seed << drawn.str();
  int n = 0;
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f, ++n)
    Face_copy_run<Arr>::check(d, f, "seed " + std::to_string(seed) + " face " +
                                         std::to_string(n) + ":" + drawn.str());
}

TEST(Copy_face_random, every_face_of_random_segment_diagrams) {
  for (unsigned seed = 1; seed <= 40; ++seed)
    copy_every_face<Diagram>(seed, 14, [](int x1, int y1, int x2, int y2, int) {
      return seg<Diagram>(x1, y1, x2, y2);
    });
}

TEST(Copy_face_random, every_face_of_random_line_ray_and_segment_diagrams) {
  for (unsigned seed = 1; seed <= 30; ++seed)
    copy_every_face<Plane_diagram>(seed, 7, [](int x1, int y1, int x2, int y2, int kind) {
      switch (kind) {
        case 0:
          return line(x1, y1, x2 - x1, y2 - y1);
        case 1:
          return ray(x1, y1, x2 - x1, y2 - y1);
        default:
          return pseg(x1, y1, x2, y2);
      }
    });
}

// Every record of an arrangement in list order, with the links that later
// steps start from (a vertex's halfedge, a face's outer halfedge and holes)
// as positions in the halfedge list.
template <class Arr>
std::string records_in_order(Arr& a) {
  std::map<const typename Arr::Halfedge*, int> at;
  for (auto& h : a.dcel().halfedges()) at.emplace(&h, int(at.size()));
  auto place = [](const typename Arr::Vertex* v) {
    std::ostringstream os;
    if (v->has_null_point())
      os << "inf" << v->x_boundary() << v->y_boundary();
    else
      os << to_qpoint(v->point()).x << "," << to_qpoint(v->point()).y;
    return os.str();
  };
  auto index = [&](const typename Arr::Halfedge* h) { return h ? at.at(h) : -1; };
  std::ostringstream os;
  for (auto& v : a.dcel().vertices())
    os << "v " << place(&v) << " h" << (v.is_isolated() ? -2 : index(v.halfedge())) << "\n";
  for (auto& h : a.dcel().halfedges())
    os << "h " << place(h.target()) << (h.has_null_curve() ? " frame" : " curve") << " next"
       << index(h.next()) << "\n";
  for (auto& f : a.dcel().faces()) {
    os << "f " << f.is_unbounded() << " outer" << index(f.outer_halfedge()) << " holes";
    for (auto hole = f.holes_begin(); hole != f.holes_end(); ++hole) os << " " << index(*hole);
    os << "\n";
  }
  return os.str();
}

// The outer boundary of an unbounded face is copied with its curves' ends
// located from the vertices already copied; the copy must be the one that
// inserting each curve after locating its ends gives, record for record.
TEST(Copy_face_random, unbounded_boundaries_come_out_as_by_located_insertion) {
  using Visitor = Envelope_element_visitor_3<Plane_data_traits, Plane_diagram>;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    Plane_data_traits traits;
    Plane_diagram d(&traits);
    std::ostringstream drawn;
    draw_random(d, seed, 7, [](int x1, int y1, int x2, int y2, int kind) {
      return kind == 0 ? line(x1, y1, x2 - x1, y2 - y1)
                       : kind == 1 ? ray(x1, y1, x2 - x1, y2 - y1) : pseg(x1, y1, x2, y2);
    }, drawn);
    for (auto f = d.faces_begin(); f != d.faces_end(); ++f) {
      if (!f->is_unbounded()) continue;
      // By located insertion: the first curve of the cycle, then each edge
      // once in cycle order.
      Plane_diagram want(&traits);
      auto* first = f->outer_halfedge();
      while (first->has_null_curve()) {
        first = first->next();
        if (first == f->outer_halfedge()) break;
      }
      std::set<const Plane_diagram::Halfedge*> taken;
      auto* g = first;
      do {
        if (!g->has_null_curve() && !taken.count(g->twin())) {
          taken.insert(g);
          insert_non_intersecting_curve(want, g->curve());
        }
        g = g->next();
      } while (g != first);

      Visitor visitor(&traits);
      Plane_diagram copy(&traits);
      Visitor::Halfedge_map hm;
      Visitor::Vertex_map vm;
      // Only the outer boundary: the holes come over the same way both times.
      if (f->holes_begin() != f->holes_end() ||
          f->isolated_vertices_begin() != f->isolated_vertices_end())
        continue;
      visitor.copy_face(f, d, copy, hm, vm);
      ASSERT_EQ(records_in_order(copy), records_in_order(want)) << "seed " << seed << drawn.str();
    }
  }
}

}  // namespace
}  // namespace VESK::test
