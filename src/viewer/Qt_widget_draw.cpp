// The drawing operations of Qt_widget in doubles, behind the stream operators
// for kernel objects and curves.

#include <algorithm>
#include <cmath>
#include <limits>

#include <VESK/Simple_cartesian.h>

#include "Qt_widget.h"
#include "Qt_widget_clip.h"

namespace VESK {

namespace {

// What reaches beyond the window is cut at this many pixels outside it, far
// enough that the cut edges, the pen and the odd-even bridges of a clipped
// polygon stay off the picture.
constexpr double clip_margin = 4096;

bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

Clip_box Qt_widget::margin_box() const {
  return {xmin_ - clip_margin / xscal_, ymin_ - clip_margin / yscal_,
          xmax_ + clip_margin / xscal_, ymax_ + clip_margin / yscal_};
}

void Qt_widget::draw_point_at_pixel(int px, int py) {
  QPainter& p = *painter_;
  const int d = point_size_, e = point_size_ / 2;
  const QColor c = p.pen().color();
  switch (point_style_) {
    case 0:  // pixel
      p.fillRect(QRect(px, py, 1, 1), c);
      break;
    case 1:  // cross
      p.drawLine(px - e, py - e, px + e, py + e);
      p.drawLine(px - e, py + e, px + e, py - e);
      break;
    case 2:  // plus
      p.drawLine(px, py - e, px, py + e);
      p.drawLine(px - e, py, px + e, py);
      break;
    case 3:  // circle
    case 4:  // disc
    case 5:  // rectangle
    case 6: {  // box
      const QBrush saved = p.brush();
      p.setBrush(point_style_ == 4 || point_style_ == 6 ? QBrush(c) : QBrush());
      if (point_style_ <= 4)
        p.drawEllipse(px - e, py - e, d, d);
      else
        p.drawRect(px - e, py - e, d, d);
      p.setBrush(saved);
      break;
    }
    default:  // unknown styles draw nothing
      break;
  }
}

void Qt_widget::draw_point(double x, double y) {
  draw_point_at_pixel(to_pixel_x(x), to_pixel_y(y));
  repaint_if_unlocked();
}

void Qt_widget::draw_pixel_line(double x0, double y0, double x1, double y1) {
  painter_->drawLine(to_pixel_x(x0), to_pixel_y(y0), to_pixel_x(x1), to_pixel_y(y1));
}

// Draws the line from (x0, y0) to (x1, y1); the part beyond the margin box is
// cut away in doubles first.
void Qt_widget::draw_clipped_line(double x0, double y0, double x1, double y1) {
  const Clip_box box = margin_box();
  if (box.contains(x0, y0) && box.contains(x1, y1)) {
    draw_pixel_line(x0, y0, x1, y1);
    return;
  }
  const double dx = x1 - x0, dy = y1 - y0;
  double t0 = 0, t1 = 1;
  if (!finite(dx, dy) || !clip_parameter_range(x0, y0, dx, dy, box, t0, t1)) return;
  draw_pixel_line(x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy);
}

void Qt_widget::draw_segment(double x0, double y0, double x1, double y1) {
  // Ends that cannot be converted have no place in the picture.
  if (!finite(x0, y0) || !finite(x1, y1)) return;
  const double xmin = to_world_x(0), xmax = to_world_x(width());
  const double ymax = to_world_y(0), ymin = to_world_y(height());
  // both ends beyond one bound
  if ((x0 < xmin && x1 < xmin) || (x0 > xmax && x1 > xmax) || (y0 < ymin && y1 < ymin) ||
      (y0 > ymax && y1 > ymax))
    return;
  // wholly inside: drawn unchanged
  if (xmin <= x0 && x0 <= xmax && xmin <= x1 && x1 <= xmax && ymin <= y0 && y0 <= ymax &&
      ymin <= y1 && y1 <= ymax) {
    draw_pixel_line(x0, y0, x1, y1);
    repaint_if_unlocked();
    return;
  }
  // crossing a bound: only the part inside the window. The clipping measures
  // from the source, so an end inside the window is made the source: a far
  // end would otherwise swallow the near one in its rounding.
  using K = Simple_cartesian<double>;
  const K::Iso_rectangle_2 box(std::min(xmin, xmax), std::min(ymin, ymax), std::max(xmin, xmax),
                               std::max(ymin, ymax));
  const auto in_box = [&](double x, double y) {
    return box.xmin() <= x && x <= box.xmax() && box.ymin() <= y && y <= box.ymax();
  };
  const bool reversed = !in_box(x0, y0) && in_box(x1, y1);
  const K::Point_2 a(x0, y0), b(x1, y1);
  const Object clipped = K::intersection(box, reversed ? K::Segment_2(b, a) : K::Segment_2(a, b));
  K::Point_2 p;
  K::Segment_2 s;
  if (clipped.assign(p)) {
    // touches the window in one point (a corner): a point marker
    draw_point(p.x(), p.y());
  } else if (clipped.assign(s)) {
    const K::Point_2& from = reversed ? s.target() : s.source();
    const K::Point_2& to = reversed ? s.source() : s.target();
    draw_pixel_line(from.x(), from.y(), to.x(), to.y());
    repaint_if_unlocked();
  }
}

void Qt_widget::draw_ray(double x0, double y0, double dx, double dy) {
  if (!finite(x0, y0) || !finite(dx, dy) || (dx == 0 && dy == 0)) return;
  const Clip_box window{xmin_, ymin_, xmax_, ymax_};
  if (window.contains(x0, y0)) {
    // From the source to the window's border along the main axis; the far end
    // lies within a window's extent of the window.
    double fx, fy;
    if (std::abs(dy) < std::abs(dx)) {
      fx = dx > 0 ? xmax_ : xmin_;
      fy = y0 + dy * (fx - x0) / dx;
    } else {
      fy = dy > 0 ? ymax_ : ymin_;
      fx = x0 + dx * (fy - y0) / dy;
    }
    draw_pixel_line(x0, y0, fx, fy);
    return;
  }
  // The source lies outside: the part of the ray near the window, so that it
  // keeps its direction however far away the source is.
  const Clip_box box = margin_box();
  double t0 = 0, t1 = std::numeric_limits<double>::infinity();
  if (!clip_parameter_range(x0, y0, dx, dy, box, t0, t1) || !std::isfinite(t1)) return;
  draw_pixel_line(x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy);
}

void Qt_widget::draw_line(double qx, double qy, double dx, double dy) {
  if (!finite(qx, qy) || !finite(dx, dy) || (dx == 0 && dy == 0)) return;
  if (std::abs(dy) < std::abs(dx)) {
    // flatter than the diagonal: from the left edge to the right edge
    draw_clipped_line(xmin_, qy + dy * (xmin_ - qx) / dx, xmax_, qy + dy * (xmax_ - qx) / dx);
  } else {
    // steeper, or the diagonal itself: from the bottom edge to the top edge
    draw_clipped_line(qx + dx * (ymin_ - qy) / dy, ymin_, qx + dx * (ymax_ - qy) / dy, ymax_);
  }
}

void Qt_widget::draw_polyline(const QPolygonF& world) {
  for (qsizetype i = 1; i < world.size(); ++i) {
    const QPointF &a = world[i - 1], &b = world[i];
    if (finite(a.x(), a.y()) && finite(b.x(), b.y())) draw_clipped_line(a.x(), a.y(), b.x(), b.y());
  }
}

void Qt_widget::draw_polygon(const QPolygonF& world) {
  const Clip_box box = margin_box();
  bool inside = true;
  for (const QPointF& p : world)
    if (!box.contains(p.x(), p.y())) {
      inside = false;
      break;
    }
  const QPolygonF shown = inside ? world : clip_polygon(world, box);
  QPolygon pixels;
  pixels.reserve(shown.size());
  for (const QPointF& p : shown) pixels << QPoint(to_pixel_x(p.x()), to_pixel_y(p.y()));
  if (!pixels.isEmpty()) painter_->drawPolygon(pixels, Qt::OddEvenFill);
  repaint_if_unlocked();
}

}  // namespace VESK
