#pragma once
// Polygons of double coordinates for filling diagram faces.

#include "Qt_widget.h"
#include "Surface_diagram.h"

// The corners of the widget's current world window, (x_lo, y_lo), (x_lo,
// y_hi), (x_hi, y_hi), (x_hi, y_lo): the face of a planes diagram without
// edges covers the whole plane and is filled as this.
inline Polygon window_polygon(const VESK::Qt_widget& w) {
  return {Double_point(w.x_min(), w.y_min()), Double_point(w.x_min(), w.y_max()),
          Double_point(w.x_max(), w.y_max()), Double_point(w.x_max(), w.y_min())};
}

// The source points of a boundary cycle, walked from h along next pointers,
// converted with to_double. Halfedge handles give next() and source()->point().
template <class Halfedge_handle>
Polygon cycle_polygon(Halfedge_handle h) {
  Polygon polygon;
  Halfedge_handle e = h;
  do {
    const auto& p = e->source()->point();
    polygon.emplace_back(to_double(p.x()), to_double(p.y()));
    e = e->next();
  } while (e != h);
  return polygon;
}
