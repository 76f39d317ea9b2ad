#pragma once
// A closed segment in space over kernel K, from source to target; its ends
// may coincide. vertex(i) is the source for even i, the target for odd i.
// min() and max() are its ends in xyz order (for equal ends min() is the
// target and max() the source).

#include <VESK/Cartesian/Line_3.h>
#include <VESK/Cartesian/Point_3.h>
#include <VESK/Cartesian/Predicates_3.h>
#include <VESK/Cartesian/Shared_tuple_3.h>

namespace VESK {

template <class K>
class Segment_3 {
 public:
  Segment_3() : h_(std::in_place, Point_3<K>(), Point_3<K>()) {}
  Segment_3(const Point_3<K>& s, const Point_3<K>& t) : h_(std::in_place, s, t) {}

  Point_3<K> source() const { return h_.rep().first; }
  Point_3<K> target() const { return h_.rep().second; }
  Point_3<K> vertex(int i) const { return (i % 2 == 0) ? source() : target(); }

  Point_3<K> min() const {
    return detail_3::compare_xyz(source(), target()) == SMALLER ? source() : target();
  }
  Point_3<K> max() const {
    return detail_3::compare_xyz(source(), target()) == SMALLER ? target() : source();
  }

  // Through the source with the vector target − source.
  Line_3<K> supporting_line() const { return Line_3<K>(source(), target() - source()); }

  // q lies on the closed segment, ends included.
  bool has_on(const Point_3<K>& q) const { return lies_between(source(), q, target()); }

  bool identical(const Segment_3& other) const { return h_.identical(other.h_); }

 private:
  detail_3::Shared_handle<detail_3::Tuple_2<Point_3<K>, Point_3<K>>> h_;
};

}  // namespace VESK
