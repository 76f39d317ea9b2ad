#pragma once
// The x-monotone curve of the plane diagrams: a segment, a ray or a whole
// line.
//
// Fields, in order: the supporting line (oriented from source towards
// target), the source, the target, then seven flags: has source, has target,
// directed right (source lexicographically smaller), vertical, horizontal,
// positive slope, degenerate (a single point). Both ends present: a segment;
// one: a ray; none: a line. Source and target always hold points of the line
// (a ray's second point, a line's points at parameters 0 and 1), so the
// direction and the x of a vertical object are always known. The left end is
// the source when directed right, else the target.
//
// Copies and assignments share the three handles and copy the flags. An
// arrangement makes every edge's curve with new: those come from a pool.
//
// Boundary codes of an end, per axis: -1 at minus infinity, 0 finite, +1 at
// plus infinity. A missing end of an oblique object has both an x-code and a
// y-code, of a vertical object only a y-code, of a horizontal one only an
// x-code.

#include <VESK/Cartesian.h>
#include <VESK/KAVU/BlockPool.h>

namespace VESK {

template <class K>
class Arr_linear_object_2 : public KAVU::Pooled<Arr_linear_object_2<K>, KAVU::SlabPool> {
 public:
  using Point_2 = typename K::Point_2;
  using Line_2 = typename K::Line_2;
  using Segment_2 = typename K::Segment_2;
  using Ray_2 = typename K::Ray_2;

  // A placeholder, assigned over before use; it has no direction.
  Arr_linear_object_2() = default;

  // A whole line: its points at parameters 0 and 1, both absent.
  explicit Arr_linear_object_2(const Line_2& l)
      : line_(l), source_(l.point(0)), target_(l.point(1)),
        has_source_(false), has_target_(false), degenerate_(false) {
    directed_right_ = K::compare_xy(source_, target_) == SMALLER;
    vertical_ = K::is_vertical(l);
    horizontal_ = K::is_horizontal(l);
    positive_slope_ = has_positive_slope();
  }

  explicit Arr_linear_object_2(const Segment_2& s)
      : line_(s.supporting_line()), source_(s.source()), target_(s.target()),
        degenerate_(false) {
    directed_right_ = K::compare_xy(source_, target_) == SMALLER;
    vertical_ = source_.cx() == target_.cx();
    horizontal_ = source_.cy() == target_.cy();
    positive_slope_ = has_positive_slope();
  }

  // The ray's origin is the source (present); its second point the target.
  explicit Arr_linear_object_2(const Ray_2& r)
      : line_(r.supporting_line()), source_(r.point(0)), target_(r.point(1)),
        has_target_(false), degenerate_(false) {
    directed_right_ = K::compare_xy(source_, target_) == SMALLER;
    vertical_ = source_.cx() == target_.cx();
    horizontal_ = source_.cy() == target_.cy();
    positive_slope_ = has_positive_slope();
  }

  // The segment from p to q; a single point when p equals q (which keeps the
  // default line and sets no other flag).
  Arr_linear_object_2(const Point_2& p, const Point_2& q)
      : source_(p), target_(q) {
    Comparison_result r = K::compare_xy(p, q);
    directed_right_ = r == SMALLER;
    degenerate_ = r == EQUAL;
    if (degenerate_) return;
    line_ = Line_2(p, q);
    vertical_ = K::is_vertical(line_);
    horizontal_ = p.cy() == q.cy();
    positive_slope_ = has_positive_slope();
  }

  const Line_2& supporting_line() const { return line_; }
  const Point_2& source() const { return source_; }
  const Point_2& target() const { return target_; }
  bool has_source() const { return has_source_; }
  bool has_target() const { return has_target_; }
  bool is_directed_right() const { return directed_right_; }
  bool is_vertical() const { return vertical_; }
  bool is_horizontal() const { return horizontal_; }
  bool is_degenerate() const { return degenerate_; }
  bool is_segment() const { return has_source_ && has_target_; }
  bool is_ray() const { return has_source_ != has_target_; }
  bool is_line() const { return !has_source_ && !has_target_; }

  // The ends; a point is meaningful only when that end is present (a missing
  // end still holds a point of the line).
  bool has_left() const { return directed_right_ ? has_source_ : has_target_; }
  bool has_right() const { return directed_right_ ? has_target_ : has_source_; }
  const Point_2& left() const { return directed_right_ ? source_ : target_; }
  const Point_2& right() const { return directed_right_ ? target_ : source_; }

  // Replace one end and mark it present; the line and the other flags stay.
  void set_left(const Point_2& p) {
    if (directed_right_) {
      source_ = p;
      has_source_ = true;
    } else {
      target_ = p;
      has_target_ = true;
    }
  }
  void set_right(const Point_2& p) {
    if (directed_right_) {
      target_ = p;
      has_target_ = true;
    } else {
      source_ = p;
      has_source_ = true;
    }
  }
  // Mark the right end missing (the stored point stays on the line).
  void clear_right() { (directed_right_ ? has_target_ : has_source_) = false; }

  // Vertical objects have a positive slope, horizontal ones not; otherwise
  // the slope is compared with the x-axis (made once: every curve asks).
  bool has_positive_slope() const {
    if (vertical_) return true;
    if (horizontal_) return false;
    static const Line_2* const x_axis = new Line_2(Point_2(0, 0), Point_2(1, 0));
    return K::compare_slopes(line_, *x_axis) == LARGER;
  }

  // The y-codes of the two ends (0 for a present end).
  Sign left_infinite_in_y() const {
    if (horizontal_ || degenerate_ || has_left()) return ZERO;
    if (vertical_) return NEGATIVE;
    return positive_slope_ ? NEGATIVE : POSITIVE;
  }
  Sign right_infinite_in_y() const {
    if (horizontal_ || degenerate_ || has_right()) return ZERO;
    if (vertical_) return POSITIVE;
    return positive_slope_ ? POSITIVE : NEGATIVE;
  }
  static Sign left_infinite_in_y(const Arr_linear_object_2& cv) {
    return cv.left_infinite_in_y();
  }
  static Sign right_infinite_in_y(const Arr_linear_object_2& cv) {
    return cv.right_infinite_in_y();
  }
  // Whether the left (right) end lies at x = -infinity (+infinity).
  bool is_left_infinite() const { return !vertical_ && !degenerate_ && !has_left(); }
  bool is_right_infinite() const { return !vertical_ && !degenerate_ && !has_right(); }

  // Conversions for drawing.
  Segment_2 segment() const { return Segment_2(source_, target_); }
  // From the present end away from it (a ray's own form).
  Ray_2 ray() const {
    if (has_source_) return Ray_2(source_, line_);
    return Ray_2(target_, line_.opposite());
  }

  // Whether p.x lies in the closed x-range; a missing end of a vertical
  // object is compared through the stored point of the line.
  bool is_in_x_range(const Point_2& p) const {
    if (vertical_ || degenerate_ || has_left()) {
      const Point_2& l = has_left() ? left() : source_;
      Comparison_result r = K::compare_x(p, l);
      if (r == SMALLER) return false;
      if (r == EQUAL) return true;
    }
    if (!vertical_ && !degenerate_ && !has_right()) return true;
    const Point_2& r = has_right() ? right() : source_;
    return K::compare_x(p, r) != LARGER;
  }

  // For vertical objects: whether p.y lies in the closed y-range; a missing
  // end is infinitely far.
  bool is_in_y_range(const Point_2& p) const {
    if (has_left()) {
      Comparison_result r = K::compare_y(p, left());
      if (r == SMALLER) return false;
      if (r == EQUAL) return true;
    }
    if (!has_right()) return true;
    return K::compare_y(p, right()) != LARGER;
  }

 private:
  Line_2 line_;
  Point_2 source_;
  Point_2 target_;
  bool has_source_ = true;
  bool has_target_ = true;
  bool directed_right_ = false;
  bool vertical_ = false;
  bool horizontal_ = false;
  bool positive_slope_ = false;
  bool degenerate_ = true;
};

}  // namespace VESK
