#pragma once
// The x-monotone curve of the triangle diagrams: a segment with its
// supporting line.
//
// Fields, in order: the supporting line (through source and target, oriented
// from source to target), the source, the target, and three flags: directed
// right (the source is lexicographically smaller, so it is the left end),
// vertical, degenerate (source equals target). A curve never copies
// coordinates: copies and assignments share the three handles, so the one
// curve that an arrangement keeps for an edge and changes by assignment is
// seen changed by both of its halfedges. Lexicographic means x, then y: the
// left end of a vertical segment is its lower end.

#include <VESK/Cartesian.h>

namespace VESK {

template <class K>
class Arr_segment_2 {
 public:
  using Point_2 = typename K::Point_2;
  using Line_2 = typename K::Line_2;
  using Segment_2 = typename K::Segment_2;

  // A placeholder, assigned over before use; it has no direction.
  Arr_segment_2() = default;

  Arr_segment_2(const Point_2& source, const Point_2& target)
      : Arr_segment_2(source, target, K::compare_xy(source, target)) {}

  // Shares the given line unchanged; the points are taken to lie on it.
  Arr_segment_2(const Line_2& line, const Point_2& source, const Point_2& target)
      : line_(line),
        source_(source),
        target_(target),
        directed_right_(K::compare_xy(source, target) == SMALLER),
        vertical_(K::is_vertical(line)),
        degenerate_(false) {}

  const Line_2& supporting_line() const { return line_; }
  const Point_2& source() const { return source_; }
  const Point_2& target() const { return target_; }
  const Point_2& left() const { return directed_right_ ? source_ : target_; }
  const Point_2& right() const { return directed_right_ ? target_ : source_; }
  bool is_directed_right() const { return directed_right_; }
  bool is_vertical() const { return vertical_; }
  bool is_degenerate() const { return degenerate_; }

  // Replace one end's handle; line and flags stay.
  void set_left(const Point_2& p) { (directed_right_ ? source_ : target_) = p; }
  void set_right(const Point_2& p) { (directed_right_ ? target_ : source_) = p; }

  Segment_2 segment() const { return Segment_2(source_, target_); }

  // left.x <= p.x <= right.x
  bool is_in_x_range(const Point_2& p) const {
    Comparison_result r = K::compare_x(p, left());
    if (r == SMALLER) return false;
    if (r == EQUAL) return true;
    return K::compare_x(p, right()) != LARGER;
  }
  // left.y <= p.y <= right.y (for vertical curves, whose left end is lower)
  bool is_in_y_range(const Point_2& p) const {
    Comparison_result r = K::compare_y(p, left());
    if (r == SMALLER) return false;
    if (r == EQUAL) return true;
    return K::compare_y(p, right()) != LARGER;
  }

 private:
  // A point segment keeps the default line and no vertical flag.
  Arr_segment_2(const Point_2& source, const Point_2& target, Comparison_result r)
      : line_(r == EQUAL ? Line_2() : Line_2(source, target)),
        source_(source),
        target_(target),
        directed_right_(r == SMALLER),
        vertical_(r != EQUAL && K::is_vertical(line_)),
        degenerate_(r == EQUAL) {}

  Line_2 line_;
  Point_2 source_;
  Point_2 target_;
  bool directed_right_ = false;
  bool vertical_ = false;
  bool degenerate_ = true;
};

}  // namespace VESK
