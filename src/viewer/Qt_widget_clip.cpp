/*
 * Cuts lines and polygons down to an axis-parallel box in doubles. A line r + t d is clipped by
 * shrinking one parameter range axis by axis, while a polygon goes through clip_side four times,
 * each pass taking the previous one's output. Neither function keeps state between calls.
 */
#include "Qt_widget_clip.h"

#include <utility>

namespace VESK {

bool clip_parameter_range(double rx, double ry, double dx, double dy,
                          const Clip_box& box, double& t0, double& t1) {
  const double r[2] = {rx, ry}, d[2] = {dx, dy};
  const double lo[2] = {box.xmin, box.ymin}, hi[2] = {box.xmax, box.ymax};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0) {
      // parallel to this pair of sides
      if (r[k] < lo[k] || r[k] > hi[k]) return false;
      continue;
    }
    double enter = (lo[k] - r[k]) / d[k], leave = (hi[k] - r[k]) / d[k];
    // A negative direction meets the upper side first: r = 10, d = -2 and sides 0 and 4 give 5 and
    // 3, swapped to enter at 3 and leave at 5.
    if (d[k] < 0) std::swap(enter, leave);
    if (enter > t0) t0 = enter;
    if (leave < t1) t1 = leave;
    if (t0 > t1) return false;
  }
  return true;
}

namespace {

// One pass of the polygon clipping: keeps the side where inside(p) holds.
template <class Inside, class Cut>
QPolygonF clip_side(const QPolygonF& in, Inside inside, Cut cut) {
  QPolygonF out;
  const qsizetype n = in.size();
  out.reserve(n + 4);
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF& p = in[i];
    // The modulo pairs the last point with the first, which closes the polygon.
    const QPointF& q = in[(i + 1) % n];
    const bool pin = inside(p), qin = inside(q);
    if (pin) out << p;
    // Here p and q differ in the tested coordinate, so the cut does not divide by zero.
    if (pin != qin) out << cut(p, q);
  }
  return out;
}

}  // namespace

QPolygonF clip_polygon(const QPolygonF& polygon, const Clip_box& box) {
  auto at_x = [](double x) {
    return [x](const QPointF& p, const QPointF& q) {
      const double t = (x - p.x()) / (q.x() - p.x());
      return QPointF(x, p.y() + t * (q.y() - p.y()));
    };
  };
  auto at_y = [](double y) {
    return [y](const QPointF& p, const QPointF& q) {
      const double t = (y - p.y()) / (q.y() - p.y());
      return QPointF(p.x() + t * (q.x() - p.x()), y);
    };
  };
  QPolygonF r = polygon;
  r = clip_side(r, [&](const QPointF& p) { return p.x() >= box.xmin; }, at_x(box.xmin));
  r = clip_side(r, [&](const QPointF& p) { return p.x() <= box.xmax; }, at_x(box.xmax));
  r = clip_side(r, [&](const QPointF& p) { return p.y() >= box.ymin; }, at_y(box.ymin));
  r = clip_side(r, [&](const QPointF& p) { return p.y() <= box.ymax; }, at_y(box.ymax));
  return r;
}

}  // namespace VESK
