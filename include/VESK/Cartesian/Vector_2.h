#pragma once
// A vector of the plane (same record layout as a point) and the point-vector
// arithmetic: p + v, p - q (the vector from q to p), -v, k * v.

#include <VESK/Cartesian/Point_2.h>

namespace VESK {

template <class K>
class Vector_2 {
 public:
  using FT = typename K::FT;

  Vector_2() : h_(FT(), FT()) {}
  Vector_2(const FT& x, const FT& y) : h_(x, y) {}

  FT x() const { return h_.value().x; }
  FT y() const { return h_.value().y; }
  const FT& cx() const { return h_.value().x; }
  const FT& cy() const { return h_.value().y; }

  bool identical(const Vector_2& o) const { return h_.identical(o.h_); }

 private:
  Handle_for<Coordinates_2<FT>> h_;
};

template <class K>
Point_2<K> operator+(const Point_2<K>& p, const Vector_2<K>& v) {
  return Point_2<K>(p.cx() + v.cx(), p.cy() + v.cy());
}

template <class K>
Vector_2<K> operator-(const Point_2<K>& p, const Point_2<K>& q) {
  return Vector_2<K>(p.cx() - q.cx(), p.cy() - q.cy());
}

template <class K>
Vector_2<K> operator-(const Vector_2<K>& v) {
  return Vector_2<K>(-v.cx(), -v.cy());
}

template <class K>
Vector_2<K> operator*(const typename K::FT& k, const Vector_2<K>& v) {
  return Vector_2<K>(k * v.cx(), k * v.cy());
}

}  // namespace VESK
