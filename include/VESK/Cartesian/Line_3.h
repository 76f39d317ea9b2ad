#pragma once
// A line in space over kernel K: a point and a direction vector, kept as
// given (not normalised). point(i) is point() + i·vector().

#include <VESK/Cartesian/Point_3.h>
#include <VESK/Cartesian/Shared_tuple_3.h>

namespace VESK {

template <class K>
class Line_3 {
 public:
  using FT = typename K::FT;

  Line_3() : h_(std::in_place, Point_3<K>(), Vector_3<K>()) {}
  Line_3(const Point_3<K>& p, const Vector_3<K>& v) : h_(std::in_place, p, v) {}

  Point_3<K> point() const { return h_.rep().first; }
  Vector_3<K> vector() const { return h_.rep().second; }
  // A new vector record with the vector's numbers.
  Vector_3<K> direction() const {
    const Vector_3<K>& v = h_.rep().second;
    return Vector_3<K>(v.x(), v.y(), v.z());
  }
  // The point at parameter i (i an integer constant; point(0) computed too).
  Point_3<K> point(int i) const { return point() + FT(i) * vector(); }

  bool identical(const Line_3& other) const { return h_.identical(other.h_); }

 private:
  detail_3::Shared_handle<detail_3::Tuple_2<Point_3<K>, Vector_3<K>>> h_;
};

}  // namespace VESK
