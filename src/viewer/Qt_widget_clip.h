#pragma once
// Clipping in doubles against an axis-parallel box, used before world
// coordinates are converted to pixels so that nothing far outside the window
// reaches the integer conversion.

#include <QPolygonF>

namespace VESK {

struct Clip_box {
  double xmin, ymin, xmax, ymax;  // xmin <= xmax, ymin <= ymax

  bool contains(double x, double y) const {
    return xmin <= x && x <= xmax && ymin <= y && y <= ymax;
  }
};

// Narrows the parameter range [t0, t1] of r + t d to the part inside the closed
// box (one slab at a time, x then y). Returns false when nothing is left. t1
// may be +infinity (a ray).
bool clip_parameter_range(double rx, double ry, double dx, double dy,
                          const Clip_box& box, double& t0, double& t1);

// The polygon cut down to the closed box, one side at a time. For every point
// inside the box the odd-even (and winding) count is that of the input: what
// is cut away is replaced by pieces of the box's border.
QPolygonF clip_polygon(const QPolygonF& polygon, const Clip_box& box);

}  // namespace VESK
