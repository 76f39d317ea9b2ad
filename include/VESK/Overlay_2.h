#pragma once
// The overlay of two arrangements, the red one and the blue one, into a
// third: every curve of both inputs, cut where a red curve crosses, touches
// or overlaps a blue one, and the isolated vertices of both.
//
// overlay(red, blue, result, functor): the inputs are read only and must be
// valid arrangements over the same base traits as the result; the result is
// cleared first, so it must be neither input (checked: std::logic_error).
// While the result is built, the functor hears of every new finite vertex,
// every edge and every face, once each, with the red and the blue cell it
// lies in (const handles of the inputs) and the new cell (a handle of the
// result):
//   on_new_vertex(red vertex | face | halfedge, blue vertex | face | halfedge,
//                 vertex) in the six forms (vertex, vertex), (face, vertex),
//                 (vertex, face), (halfedge, halfedge), (vertex, halfedge),
//                 (halfedge, vertex);
//   on_new_edge(red halfedge | face, blue halfedge | face, halfedge) in the
//                 forms (halfedge, halfedge), (halfedge, face), (face,
//                 halfedge);
//   on_new_face(red face, blue face, face).
// Every halfedge passed for an edge runs from the edge's right end to its
// left end (top to bottom when vertical), so its face is the face below.
// An edge's end vertices are reported before the edge, a face after the edge
// that closes it, and the face below the top of the frame last.
//
// Cost: one intersecting sweep over the edges of both inputs,
// O((n + k) log n) for n edges and k crossings. A geometric exception leaves
// the result partly built; everything the sweep allocated is freed.

#include <stdexcept>
#include <vector>

#include <VESK/Overlay_2/Overlay_meta_traits.h>
#include <VESK/Overlay_2/Overlay_subcurve.h>
#include <VESK/Overlay_2/Overlay_visitor.h>
#include <VESK/Sweep_line_2/Sweep_line_2.h>

namespace VESK {

template <class Red_arrangement, class Blue_arrangement, class Result_arrangement, class Functor>
void overlay(const Red_arrangement& red, const Blue_arrangement& blue, Result_arrangement& result,
             Functor& functor) {
  const void* target = &result;
  if (target == static_cast<const void*>(&red) || target == static_cast<const void*>(&blue))
    throw std::logic_error("overlay: the result is one of the inputs, which it would clear");

  using Traits =
      Overlay_meta_traits<typename Result_arrangement::Traits_2, Red_arrangement, Blue_arrangement>;
  using Visitor = Overlay_visitor<Traits, Result_arrangement, Functor>;
  using Sweep = Sweep_line_2<Traits, Visitor, typename Visitor::Subcurve, typename Visitor::Event>;
  using Curve = typename Traits::X_monotone_curve_2;
  using Point = typename Traits::Point_2;

  // The red edges, then the blue ones, each by its right-to-left halfedge.
  std::vector<Curve> curves;
  curves.reserve((red.number_of_halfedges() + blue.number_of_halfedges()) / 2);
  for (auto it = red.edges_begin(); it != red.edges_end(); ++it) {
    typename Traits::Red_halfedge h = Red_arrangement::record(it);
    if (h->is_directed_right()) h = h->twin();
    curves.push_back(Curve(h->curve(), h, nullptr));
  }
  for (auto it = blue.edges_begin(); it != blue.edges_end(); ++it) {
    typename Traits::Blue_halfedge h = Blue_arrangement::record(it);
    if (h->is_directed_right()) h = h->twin();
    curves.push_back(Curve(h->curve(), nullptr, h));
  }

  std::vector<Point> points;
  const bool with_points =
      red.number_of_isolated_vertices() > 0 || blue.number_of_isolated_vertices() > 0;
  if (with_points) {
    for (auto it = red.vertices_begin(); it != red.vertices_end(); ++it) {
      typename Traits::Red_vertex v = Red_arrangement::record(it);
      if (!v->is_at_infinity() && v->is_isolated())
        points.push_back(Point(v->point(), typename Traits::Red_cell(v), typename Traits::Blue_cell()));
    }
    for (auto it = blue.vertices_begin(); it != blue.vertices_end(); ++it) {
      typename Traits::Blue_vertex v = Blue_arrangement::record(it);
      if (!v->is_at_infinity() && v->is_isolated())
        points.push_back(Point(v->point(), typename Traits::Red_cell(), typename Traits::Blue_cell(v)));
    }
  }

  result.clear();
  Visitor visitor(&red, &blue, &result, &functor);
  const Traits traits(result.traits());
  Sweep sweep(&traits, &visitor);
  if (with_points)
    sweep.sweep(curves.begin(), curves.end(), points.begin(), points.end());
  else
    sweep.sweep(curves.begin(), curves.end());
}

}  // namespace VESK
