#pragma once
// Parametric clipping of a segment against a closed axis-parallel rectangle,
// in plain doubles: for drawing only, never for a geometric decision.
//
// The segment is source + t * (target - source) for t in [0, tmax], tmax
// being 1 for a proper segment; each coordinate narrows [tmin, tmax] to the
// slab between the rectangle's sides. The result never extends beyond the
// segment's ends and keeps its direction: kind 0 nothing, 1 a point, 2 a
// segment. A point segment clips to its point or to nothing.
//
// K provides by-value Point_2 (x(), y()), Segment_2 (source(), target())
// and Iso_rectangle_2 (xmin(), ymin(), xmax(), ymax()) over doubles.

#include <cassert>
#include <cmath>

namespace VESK {

template <class K>
class Segment_rectangle_clip {
 public:
  using Point_2 = typename K::Point_2;
  using Segment_2 = typename K::Segment_2;
  using Iso_rectangle_2 = typename K::Iso_rectangle_2;

  Segment_rectangle_clip(const Segment_2& s, const Iso_rectangle_2& r)
      : rx_(s.source().x()),
        ry_(s.source().y()),
        dx_(s.target().x() - s.source().x()),
        dy_(s.target().y() - s.source().y()),
        xmin_(r.xmin()),
        ymin_(r.ymin()),
        xmax_(r.xmax()),
        ymax_(r.ymax()) {
    assert(xmin_ <= xmax_ && ymin_ <= ymax_ &&
           "Segment_rectangle_clip: the rectangle's corners are not min and max");
    if (dx_ == 0.0 && dy_ == 0.0) {
      tmax_ = 0.0;  // a point segment: 0/0 below would give NaN
    } else if (std::abs(dy_) < std::abs(dx_)) {
      tmax_ = (s.target().x() - s.source().x()) / dx_;
    } else {
      tmax_ = (s.target().y() - s.source().y()) / dy_;
    }
  }

  int intersection_kind() {
    if (!known_) classify();
    return kind_;
  }

  bool intersection_point(Point_2& out) {
    if (intersection_kind() != 1) return false;
    out = Point_2(tmin_ * dx_ + rx_, tmin_ * dy_ + ry_);
    return true;
  }

  bool intersection_segment(Segment_2& out) {
    if (intersection_kind() != 2) return false;
    out = Segment_2(Point_2(rx_ + tmin_ * dx_, ry_ + tmin_ * dy_),
                    Point_2(rx_ + tmax_ * dx_, ry_ + tmax_ * dy_));
    return true;
  }

 private:
  // Narrows [tmin, tmax] to the slab lo <= r + t*d <= hi of one coordinate;
  // false when nothing is left.
  bool clip(double r, double d, double lo, double hi) {
    if (d == 0.0) return !(r < lo || r > hi);  // parallel to the slab
    double newmin, newmax;
    if (d > 0.0) {
      newmin = (lo - r) / d;
      newmax = (hi - r) / d;
    } else {
      newmin = (hi - r) / d;
      newmax = (lo - r) / d;
    }
    if (newmin > tmin_) tmin_ = newmin;
    if (newmax < tmax_) tmax_ = newmax;
    return !(tmin_ > tmax_);
  }

  void classify() {
    known_ = true;
    if (!clip(rx_, dx_, xmin_, xmax_) || !clip(ry_, dy_, ymin_, ymax_)) {
      kind_ = 0;
      return;
    }
    kind_ = tmin_ == tmax_ ? 1 : 2;
  }

  bool known_ = false;
  int kind_ = 0;
  double rx_, ry_;
  double dx_, dy_;
  double xmin_, ymin_, xmax_, ymax_;
  double tmin_ = 0.0;
  double tmax_;
};

}  // namespace VESK
