#pragma once
// The triangle instantiation of the envelope for tests, and helpers to build
// small diagrams by hand: coloured surfaces, one-edge diagrams, origins set
// on every record of a diagram.

#include <VESK/Color.h>
#include <VESK/Env_surface_data_traits_3.h>
#include <VESK/Env_triangle_traits_3.h>
#include <VESK/Envelope_divide_and_conquer_3.h>

#include <list>
#include <vector>

#include "support/Arr_validator.h"
#include "support/Triangle_surface_tools.h"

namespace VESK::test {

using Data_traits = Env_surface_data_traits_3<Env_triangle_traits_3<Kernel>, Color, Color>;
using Surface = Data_traits::Xy_monotone_surface_3;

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
    if (to_q2(v->point()) == Q2{x, y}) return v;
  return typename Diagram::Vertex_handle();
}

// The halfedge from (x1, y1) to (x2, y2), or null.
template <class Diagram>
typename Diagram::Halfedge_handle halfedge_between(Diagram& d, int x1, int y1, int x2, int y2) {
  for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h)
    if (to_q2(h->source()->point()) == Q2{x1, y1} && to_q2(h->target()->point()) == Q2{x2, y2})
      return h;
  return typename Diagram::Halfedge_handle();
}

template <class Diagram>
typename Diagram::X_monotone_curve_2 seg(int x1, int y1, int x2, int y2) {
  return typename Diagram::X_monotone_curve_2(Kernel::Point_2(x1, y1), Kernel::Point_2(x2, y2));
}

}  // namespace VESK::test
