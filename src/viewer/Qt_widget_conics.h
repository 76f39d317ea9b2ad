#pragma once
// Stream-style drawing of the sphere diagrams' curves and points on a
// Qt_widget: x-monotone conic arcs, and points with exact-real (algebraic)
// coordinates, converted to doubles only here. Kept apart from
// Qt_widget_curves.h and Qt_widget_kernel.h, so that the triangle and plane
// code never includes the conic headers.
//
// A curved arc is drawn as a polyline with one step per pixel column, but
// only over the part of its x-range that the window shows, plus a column on
// each side: the cost of a picture follows the window's width however deep
// the zoom, where sampling the whole arc would need up to 2^21 points per
// arc. An arc of orientation 0 (a piece of a line) is drawn as a segment.

#include <VESK/Conic_traits_2/Conic_point_2.h>
#include <VESK/Conic_traits_2/Conic_x_monotone_arc_2.h>

#include <algorithm>
#include <cmath>

#include <QPolygonF>

#include "Qt_widget.h"

namespace VESK {

// Never more steps than this per arc, whatever the widget's width.
inline constexpr int max_arc_steps = 1 << 14;

// The points of a curved x-monotone arc over the part [a, b] of its x-range
// inside [x_lo, x_hi], at n equal steps of x with n = px(b) - px(a) + 1 (px
// the widget's pixel column), at most max_arc_steps: the arc's own end where
// a or b is one, otherwise its point there. Empty when the arc lies wholly
// outside [x_lo, x_hi].
template <class Arc>
QPolygonF arc_polyline_in_x_range(const Arc& cv, const Qt_widget& w, double x_lo, double x_hi) {
  using conic_detail::number_to_double;
  const double xl = number_to_double(cv.left().x()), yl = number_to_double(cv.left().y());
  const double xr = number_to_double(cv.right().x()), yr = number_to_double(cv.right().y());
  QPolygonF out;
  if (!(xl <= x_hi && x_lo <= xr)) return out;  // wholly outside, or not finite
  const double r = number_to_double(cv.r()), s = number_to_double(cv.s()),
               t = number_to_double(cv.t()), u = number_to_double(cv.u()),
               v = number_to_double(cv.v()), wc = number_to_double(cv.w());
  const bool plus = cv.has_flag(Arc::PLUS_ROOT_ARC);
  auto y_at = [&](double x) {
    const double B = v + t * x, C = wc + x * (u + r * x);
    if (s == 0) return -C / B;
    // Rounding can take the discriminant below 0 near a vertical tangent.
    const double D = std::sqrt(std::max(0.0, B * B - 4 * s * C));
    return plus ? (D - B) / (2 * s) : -(B + D) / (2 * s);
  };
  const double a = std::max(xl, x_lo), b = std::min(xr, x_hi);
  const int n = std::min(w.to_pixel_x(b) - w.to_pixel_x(a) + 1, max_arc_steps);
  out << (a == xl ? QPointF(xl, yl) : QPointF(a, y_at(a)));
  for (int i = 1; i < n; ++i) {
    const double x = a + i * (b - a) / n;
    out << QPointF(x, y_at(x));
  }
  if (n >= 1) out << (b == xr ? QPointF(xr, yr) : QPointF(b, y_at(b)));
  return out;
}

// The visible x-range of the widget with one pixel column more on each side.
inline void visible_x_range(const Qt_widget& w, double& x_lo, double& x_hi) {
  const double column = 1 / w.x_scale();
  x_lo = w.to_world_x(0) - column;
  x_hi = w.to_world_x(w.width()) + column;
}

// Appends one boundary halfedge's part of a face polygon, from its source
// towards its target (directed_right: from the arc's left end): a segment's
// source point, or a curved arc's samples over the visible columns. A run of
// a boundary cycle cut away this way lies beyond one side of the window in x
// and leaves and comes back across that side, so joining the cut points
// keeps the odd-even fill inside the window as it was; an arc wholly beside
// the window adds nothing.
template <class Arc>
void append_face_arc(QPolygonF& polygon, const Arc& cv, bool directed_right, const Qt_widget& w) {
  using conic_detail::number_to_double;
  if (cv.orientation() == 0) {
    const auto& p = directed_right ? cv.left() : cv.right();
    polygon << QPointF(number_to_double(p.x()), number_to_double(p.y()));
    return;
  }
  double x_lo, x_hi;
  visible_x_range(w, x_lo, x_hi);
  const QPolygonF s = arc_polyline_in_x_range(cv, w, x_lo, x_hi);
  if (directed_right)
    polygon << s;
  else
    for (qsizetype i = s.size(); i-- > 0;) polygon << s[i];
}

template <class R, class A, class N>
Qt_widget& operator<<(Qt_widget& w, const _Conic_x_monotone_arc_2<R, A, N>& cv) {
  using conic_detail::number_to_double;
  if (cv.orientation() == 0) {
    w.draw_segment(number_to_double(cv.source().x()), number_to_double(cv.source().y()),
                   number_to_double(cv.target().x()), number_to_double(cv.target().y()));
    return w;
  }
  double x_lo, x_hi;
  visible_x_range(w, x_lo, x_hi);
  w.draw_polyline(arc_polyline_in_x_range(cv, w, x_lo, x_hi));
  return w;
}

// A point of algebraic coordinates, in the widget's point style.
template <class Alg_kernel>
Qt_widget& operator<<(Qt_widget& w, const _Conic_point_2<Alg_kernel>& p) {
  w.draw_point(conic_detail::number_to_double(p.x()), conic_detail::number_to_double(p.y()));
  return w;
}

}  // namespace VESK
