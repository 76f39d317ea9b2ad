#pragma once
// A closed segment from source to target: a shared record of two point
// handles, so segments with a common end share that point's record.

#include <VESK/Cartesian/Line_2.h>

namespace VESK {

template <class P>
struct Point_pair {
  P first, second;  // released second, then first
};

template <class K>
class Segment_2 {
 public:
  using Point = Point_2<K>;

  Segment_2() : h_(Point(), Point()) {}
  Segment_2(const Point& source, const Point& target) : h_(source, target) {}

  Point source() const { return h_.value().first; }
  Point target() const { return h_.value().second; }
  // The source for even i, the target for odd i (negative i included).
  Point vertex(int i) const { return (i & 1) ? target() : source(); }

  // The line from source to target (the null line for a point segment).
  Line_2<K> supporting_line() const { return Line_2<K>(vertex(0), vertex(1)); }

  bool identical(const Segment_2& o) const { return h_.identical(o.h_); }
  int use_count() const { return h_.use_count(); }

 private:
  Handle_for<Point_pair<Point>> h_;
};

}  // namespace VESK
