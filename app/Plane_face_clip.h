#pragma once
// The cut of an unbounded face of a planes diagram to the viewer's window:
// the box arrangement (the window's four sides) overlaid with a copy of the
// face's boundary; every result face inside both adds its outer polygon.
// Bounded faces, and unbounded ones without curves, never come here.

#include <VESK/Arr_insertion.h>
#include <VESK/Arr_sweep_insertion.h>
#include <VESK/Overlay_2.h>
#include <VESK/Sweep_line_2/Arr_sweep_insertion_impl.h>

#include <iterator>
#include <list>
#include <vector>

#include "Clip_face_functor.h"
#include "Diagram_polygons.h"
#include "Qt_widget.h"

// h is a halfedge of the face's outer boundary that carries a curve. The
// arrangements made here are empty diagrams of the face's own type.
template <class Diagram>
void clip_unbounded_face(const VESK::Qt_widget& w, const typename Diagram::Halfedge* h,
                         std::vector<Polygon>& out) {
  using Curve = typename Diagram::X_monotone_curve_2;
  using Point = typename Diagram::Point_2;
  using Segment = VESK::Segment_2<VESK::Kernel>;

  // The box: p1 p2, p2 p3, p3 p4, p4 p1 around the window; its one bounded
  // face is the inside of the window.
  const Point p1(w.x_min(), w.y_min()), p2(w.x_min(), w.y_max()), p3(w.x_max(), w.y_max()),
      p4(w.x_max(), w.y_min());
  Diagram box;
  for (const auto& [a, b] : {std::pair(p1, p2), std::pair(p2, p3), std::pair(p3, p4),
                             std::pair(p4, p1)})
    VESK::insert_non_intersecting_curve(box, Curve(Segment(a, b)));
  const typename Diagram::Face* box_face = nullptr;
  for (auto f = box.faces_begin(); f != box.faces_end(); ++f)
    if (!f->is_unbounded()) box_face = &*f;

  // The copy: h's curve first, then the other curves of the cycle in cycle
  // order. The later insertions may split the face h's copy bounds, so its
  // face is read from the halfedge only after them.
  Diagram copy;
  auto e = VESK::insert_non_intersecting_curve(copy, h->curve());
  if (e->is_directed_right() != h->is_directed_right()) e = copy.handle(e->twin());
  std::list<Curve> rest;
  for (const auto* g = h->next(); g != h; g = g->next())
    if (!g->has_null_curve()) rest.push_back(g->curve());
  VESK::insert_non_intersecting_curves(copy, rest.begin(), rest.end());

  Diagram result;
  Clip_face_functor functor(box.const_handle(box_face), copy.const_handle(e->face()),
                            std::back_inserter(out));
  VESK::overlay(box, copy, result, functor);
}
