#pragma once
// The minimization diagram of spheres and its adapter: sphere surfaces over
// x-monotone conic arcs, every sphere carrying its Color. Apart from
// Diagram_kinds.h, so that the triangle and plane sources never include the
// conic headers.
//
// A face's boundary cycles are filled as polygons of the arcs' polylines,
// sampled over the window's visible columns (Qt_widget_conics.h); the
// unbounded face never carries a sphere.

#include <VESK/Support/Color.h>
#include <VESK/Env_sphere_traits_3.h>
#include <VESK/Env_surface_data_traits_3.h>
#include <VESK/Envelope_3/Envelope_diagram_2.h>

#include <vector>

#include "Diagram_polygons.h"
#include "Envelope_diagram_adapter.h"
#include "Qt_widget_conics.h"

using Sphere_data_traits =
    VESK::Env_surface_data_traits_3<VESK::Exact_sphere_traits_3, VESK::Color, VESK::Color>;
using Spheres_envelope_diagram = VESK::Envelope_diagram_2<Sphere_data_traits>;

struct Sphere_outer {
  template <class Face>
  void operator()(const VESK::Qt_widget& w, Face& f, std::vector<Polygon>& out) const {
    if (f.is_unbounded()) return;
    out.push_back(hole(w, f.outer_halfedge()));
  }
  template <class Halfedge_handle>
  Polygon hole(const VESK::Qt_widget& w, Halfedge_handle h) const {
    return cycle_polyline(h, [&w](const auto& e, Polygon& polygon) {
      QPolygonF part;
      VESK::append_face_arc(part, e->curve(), e->is_directed_right(), w);
      for (const QPointF& p : part) polygon.emplace_back(p.x(), p.y());
    });
  }
};

using Spheres_diagram_adapter = Envelope_diagram_adapter<Spheres_envelope_diagram, Sphere_outer>;
