#pragma once
// Stream-style drawing of the lazy kernel's planar objects on a Qt_widget:
// `widget << object` paints on the widget's current painter and returns the
// widget. Exact coordinates become doubles only here, at the last moment.
// Points, segments and polygons repaint when the widget is not locked; rays
// and lines do not (they are drawn inside a locked redraw).

#include <VESK/Kernel.h>
#include <VESK/Simple_cartesian.h>

#include <concepts>
#include <list>
#include <vector>

#include <QPolygonF>

#include "Qt_widget.h"

namespace VESK {

inline Qt_widget& operator<<(Qt_widget& w, const Simple_cartesian<double>::Point_2& p) {
  w.draw_point(p.x(), p.y());
  return w;
}

inline Qt_widget& operator<<(Qt_widget& w, const Point_2<Kernel>& p) {
  w.draw_point(to_double(p.cx()), to_double(p.cy()));
  return w;
}

inline Qt_widget& operator<<(Qt_widget& w, const Segment_2<Kernel>& s) {
  const Point_2<Kernel> a = s.source(), b = s.target();
  w.draw_segment(to_double(a.cx()), to_double(a.cy()), to_double(b.cx()), to_double(b.cy()));
  return w;
}

// The direction is converted from its exact value, so a source far from the
// window does not swallow it.
inline Qt_widget& operator<<(Qt_widget& w, const Ray_2<Kernel>& r) {
  const Point_2<Kernel> s = r.source();
  const Vector_2<Kernel> v = r.to_vector();
  w.draw_ray(to_double(s.cx()), to_double(s.cy()), to_double(v.cx()), to_double(v.cy()));
  return w;
}

inline Qt_widget& operator<<(Qt_widget& w, const Line_2<Kernel>& l) {
  // direction (b, -a); the null line has none and no points
  const double dx = to_double(l.cb()), dy = -to_double(l.ca());
  if (dx == 0 && dy == 0) return w;
  const Point_2<Kernel> q = l.point(0);
  w.draw_line(to_double(q.cx()), to_double(q.cy()), dx, dy);
  return w;
}

// A point type of doubles: Simple_cartesian's, or any with double x() and y().
template <class P>
concept Double_point = requires(const P& p) {
  { p.x() } -> std::same_as<double>;
  { p.y() } -> std::same_as<double>;
};

// A polygon of points of doubles, filled by the odd-even rule with the
// current brush and outlined with the current pen.
template <class Range>
Qt_widget& draw_polygon_range(Qt_widget& w, const Range& polygon) {
  QPolygonF world;
  world.reserve(qsizetype(polygon.size()));
  for (const auto& p : polygon) world << QPointF(p.x(), p.y());
  w.draw_polygon(world);
  return w;
}

template <Double_point P>
Qt_widget& operator<<(Qt_widget& w, const std::list<P>& polygon) {
  return draw_polygon_range(w, polygon);
}

template <Double_point P>
Qt_widget& operator<<(Qt_widget& w, const std::vector<P>& polygon) {
  return draw_polygon_range(w, polygon);
}

}  // namespace VESK
