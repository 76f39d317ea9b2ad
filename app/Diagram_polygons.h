#pragma once
// Polygons of double coordinates for filling diagram faces.

#include "Qt_widget.h"
#include "Surface_diagram.h"

// The corners of the widget's current world window, (x_lo, y_lo), (x_lo,
// y_hi), (x_hi, y_hi), (x_hi, y_lo): the face of a planes diagram without
// edges covers the whole plane and is filled as this. The corners lie two
// pixels outside the window, since the truncating conversion to pixels can
// put a corner exactly on the window's border one pixel short of the edge
// row or column.
inline Polygon window_polygon(const VESK::Qt_widget& w) {
  const double mx = 2 / w.x_scale(), my = 2 / w.y_scale();
  const double x_lo = w.x_min() - mx, x_hi = w.x_max() + mx;
  const double y_lo = w.y_min() - my, y_hi = w.y_max() + my;
  return {Double_point(x_lo, y_lo), Double_point(x_lo, y_hi), Double_point(x_hi, y_hi),
          Double_point(x_hi, y_lo)};
}

// The polygon of a boundary cycle whose halfedges are polylines, walked from
// h along next pointers: append(e, polygon) adds halfedge e's points from its
// source towards its target.
template <class Halfedge_handle, class Append>
Polygon cycle_polyline(Halfedge_handle h, const Append& append) {
  Polygon polygon;
  Halfedge_handle e = h;
  do {
    append(e, polygon);
    e = e->next();
  } while (e != h);
  return polygon;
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
