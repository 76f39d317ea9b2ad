#pragma once
// The triangle instantiation of the envelope for tests, and helpers to build
// small diagrams by hand: coloured surfaces, one-edge diagrams, origins set
// on every record of a diagram.

#include <VESK/Env_surface_data_traits_3.h>
#include <VESK/Env_triangle_traits_3.h>
#include <VESK/Envelope_divide_and_conquer_3.h>
#include <VESK/Support/Color.h>

#include <list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/Arr_validator.h"
#include "support/Triangle_surface_tools.h"

namespace VESK::test {

using Data_traits = Env_surface_data_traits_3<Env_triangle_traits_3<Kernel>, Color, Color>;
using Surface = Data_traits::Xy_monotone_surface_3;

// The value a record stores for decision d (-1, 0, 1 or 2), for tables that
// list decisions as numbers.
inline int stored(Envelope_decision d) { return static_cast<int>(d); }

// A colour that names surface i (i < 250): red = i + 1.
inline Color tag(int i) { return Color(static_cast<std::uint8_t>(i + 1), 7, 9); }
inline int tag_of(const Surface& s) { return s.data.red() - 1; }

// The plane z = a x + b y + c over a large triangle, as a coloured surface.
inline Surface plane_surface(int a, int b, int c, int id) {
  auto z = [&](int x, int y) { return a * x + b * y + c; };
  return Surface(triangle({-50, -50, z(-50, -50)}, {50, -50, z(50, -50)}, {0, 50, z(0, 50)}),
                 tag(id));
}

// The tags of a record's surface list, in order.
template <class Record>
std::vector<int> tags(const Record& r) {
  std::vector<int> out;
  for (auto it = r.surfaces_begin(); it != r.surfaces_end(); ++it) out.push_back(tag_of(*it));
  return out;
}

template <class Diagram>
typename Diagram::Vertex_handle vertex_at(Diagram& d, int x, int y) {
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v)
    if (to_qpoint(v->point()) == Qpoint{x, y}) return v;
  return typename Diagram::Vertex_handle();
}

// The halfedge from (x1, y1) to (x2, y2), or null.
template <class Diagram>
typename Diagram::Halfedge_handle halfedge_between(Diagram& d, int x1, int y1, int x2, int y2) {
  for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h)
    if (to_qpoint(h->source()->point()) == Qpoint{x1, y1} &&
        to_qpoint(h->target()->point()) == Qpoint{x2, y2})
      return h;
  return typename Diagram::Halfedge_handle();
}

template <class Diagram>
typename Diagram::X_monotone_curve_2 seg(int x1, int y1, int x2, int y2) {
  return typename Diagram::X_monotone_curve_2(Kernel::Point_2(x1, y1), Kernel::Point_2(x2, y2));
}

// ---------------------------------------------------------------- face copies

// The halfedges of every boundary cycle of a face (outer first, then the
// holes), each cycle from its first halfedge.
template <class Face>
auto face_cycles(Face* f) {
  using Halfedge = std::remove_pointer_t<decltype(f->outer_halfedge())>;
  std::vector<std::vector<Halfedge*>> out;
  auto walk = [&](Halfedge* first) {
    std::vector<Halfedge*> cycle;
    Halfedge* h = first;
    do {
      cycle.push_back(h);
      h = h->next();
    } while (h != first);
    out.push_back(cycle);
  };
  if (f->outer_halfedge() != nullptr) walk(f->outer_halfedge());
  for (auto hole = f->holes_begin(); hole != f->holes_end(); ++hole) walk(*hole);
  return out;
}

template <class Vertex>
bool same_place(const Vertex* a, const Vertex* b) {
  if (a->has_null_point() || b->has_null_point())
    return a->has_null_point() && b->has_null_point() && a->boundary_flags() == b->boundary_flags();
  return to_qpoint(a->point()) == to_qpoint(b->point());
}

// What differs between the faces of a copy and their images in a diagram
// (empty when none): for every copy face the face map names, each boundary
// cycle maps halfedge by halfedge onto a cycle of the image face (next and
// twin links, end vertices at the same places, curves present alike, equal
// directions), the numbers of holes and isolated vertices agree and isolated
// vertices map to isolated vertices of the image.
template <class Diagram, class Halfedge_map, class Vertex_map, class Face_map>
std::vector<std::string> copy_mismatches(Diagram& copy, Halfedge_map& hm, Vertex_map& vm,
                                         Face_map& fm) {
  std::vector<std::string> errors;
  auto fail = [&](const std::string& s) {
    if (errors.size() < 20) errors.push_back(s);
  };
  for (auto c = copy.faces_begin(); c != copy.faces_end(); ++c) {
    auto* cf = Diagram::record(c);
    if (!fm.is_defined(cf)) continue;
    auto* df = fm.lookup(cf);
    if (cf->is_unbounded() != df->is_unbounded()) fail("a face's unbounded bit differs");
    if (cf->number_of_holes() != df->number_of_holes()) fail("a face's numbers of holes differ");
    if (cf->number_of_isolated_vertices() != df->number_of_isolated_vertices())
      fail("a face's numbers of isolated vertices differ");
    std::size_t copy_size = 0, image_size = 0;
    for (const auto& cycle : face_cycles(cf)) {
      copy_size += cycle.size();
      for (auto* h : cycle) {
        if (!hm.is_defined(h) || !hm.is_defined(h->next()) || !hm.is_defined(h->twin())) {
          fail("a halfedge of a copied face has no image");
          continue;
        }
        auto* g = hm.lookup(h);
        if (g->face() != df) fail("a halfedge's image bounds another face");
        if (hm.lookup(h->next()) != g->next()) fail("next links differ");
        if (hm.lookup(h->twin()) != g->twin()) fail("twin links differ");
        if (!vm.is_defined(h->target()) || vm.lookup(h->target()) != g->target())
          fail("a target vertex maps elsewhere");
        if (!same_place(h->target(), g->target())) fail("a target lies elsewhere");
        if (h->has_null_curve() != g->has_null_curve()) fail("a curve is missing on one side");
        if (h->is_directed_right() != g->is_directed_right()) fail("directions differ");
      }
    }
    for (const auto& cycle : face_cycles(df)) image_size += cycle.size();
    if (copy_size != image_size) fail("the image face has other boundary halfedges");
    for (auto v = cf->isolated_vertices_begin(); v != cf->isolated_vertices_end(); ++v) {
      if (!vm.is_defined(*v)) {
        fail("an isolated vertex has no image");
        continue;
      }
      auto* w = vm.lookup(*v);
      if (!w->is_isolated() || w->isolated_face() != df || !same_place(*v, w))
        fail("an isolated vertex maps to another kind of vertex");
    }
  }
  return errors;
}

// Faces lie on the left of their boundaries: every bounded face's outer
// cycle runs counterclockwise (positive area), every hole clockwise (area at
// most 0, 0 for a tree of edges); cycles through vertices at infinity are
// skipped. The structural validator cannot see a face built on the wrong
// side of its cycle; this can.
template <class Diagram>
std::vector<std::string> orientation_mismatches(Diagram& arr) {
  std::vector<std::string> errors;
  auto area = [](auto* first, bool& finite) {
    mpq_class a = 0;
    auto* h = first;
    do {
      if (h->source()->has_null_point() || h->target()->has_null_point()) {
        finite = false;
        return a;
      }
      const Qpoint p = to_qpoint(h->source()->point()), q = to_qpoint(h->target()->point());
      a += p.x * q.y - q.x * p.y;
      h = h->next();
    } while (h != first);
    return a;
  };
  for (auto& f : arr.dcel().faces()) {
    if (f.is_fictitious()) continue;
    bool finite = true;
    if (!f.is_unbounded() && f.outer_halfedge() != nullptr &&
        area(f.outer_halfedge(), finite) <= 0 && finite)
      errors.push_back("a bounded face's outer cycle is not counterclockwise");
    for (auto hole = f.holes_begin(); hole != f.holes_end(); ++hole) {
      finite = true;
      if (area(*hole, finite) > 0 && finite) errors.push_back("a hole runs counterclockwise");
    }
  }
  return errors;
}

inline ::testing::AssertionResult no_mismatch(const std::vector<std::string>& errors) {
  if (errors.empty()) return ::testing::AssertionSuccess();
  std::ostringstream os;
  for (const std::string& e : errors) os << "\n  " << e;
  return ::testing::AssertionFailure() << os.str();
}

}  // namespace VESK::test
