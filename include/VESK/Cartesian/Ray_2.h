#pragma once
// A ray from its source through a second point: a shared record of two point
// handles. point(i) is source + i * (second point - source).

#include <VESK/Cartesian/Segment_2.h>

namespace VESK {

template <class K>
class Ray_2 {
 public:
  using FT = typename K::FT;
  using Point = Point_2<K>;

  Ray_2() : h_(Point(), Point()) {}
  Ray_2(const Point& source, const Point& second) : h_(source, second) {}
  Ray_2(const Point& source, const Vector_2<K>& v) : h_(source, source + v) {}
  Ray_2(const Point& source, const Direction_2<K>& d)
      : h_(source, source + d.to_vector()) {}
  // From the source along the line's direction (b, -a).
  Ray_2(const Point& source, const Line_2<K>& l)
      : h_(source, source + l.to_vector()) {}

  Point source() const { return h_.value().first; }
  Point second_point() const { return h_.value().second; }

  // Indices 0 and 1 give the stored points themselves.
  Point point(int i) const {
    if (i == 0) return source();
    if (i == 1) return second_point();
    return source() + FT(i) * to_vector();
  }

  Vector_2<K> to_vector() const { return second_point() - source(); }
  Direction_2<K> direction() const { return Direction_2<K>(to_vector()); }
  Ray_2 opposite() const { return Ray_2(source(), source() + (-to_vector())); }
  Line_2<K> supporting_line() const { return Line_2<K>(point(0), point(1)); }

  // For a point known to lie on the supporting line: whether it lies on the
  // ray. A ray whose two points coincide contains every such point.
  bool contains_collinear_point(const Point& p) const {
    using kernel_detail::nt_compare;
    const Point& s = h_.value().first;
    const Point& t = h_.value().second;
    switch (nt_compare(s.cx(), t.cx())) {
      case SMALLER: return nt_compare(s.cx(), p.cx()) != LARGER;
      case LARGER: return nt_compare(p.cx(), s.cx()) != LARGER;
      case EQUAL: break;
    }
    switch (nt_compare(s.cy(), t.cy())) {
      case SMALLER: return nt_compare(s.cy(), p.cy()) != LARGER;
      case LARGER: return nt_compare(p.cy(), s.cy()) != LARGER;
      case EQUAL: break;
    }
    return true;  // degenerate ray
  }

  bool identical(const Ray_2& o) const { return h_.identical(o.h_); }

 private:
  Handle_for<Point_pair<Point>> h_;
};

}  // namespace VESK
