#pragma once
// Points and vectors in space over kernel K (K::FT the coordinate number).
// Both are shared handles of one three-number record; building one from
// numbers shares the numbers, every arithmetic result is a new record.
// The default point holds three default numbers: (0, 0, 0).

#include <VESK/Cartesian/Shared_tuple_3.h>

#include <concepts>
#include <cstdint>

namespace VESK {

template <class K>
class Point_3 {
 public:
  using FT = typename K::FT;

  Point_3() : h_(std::in_place, FT(), FT(), FT()) {}
  Point_3(const FT& x, const FT& y, const FT& z) : h_(std::in_place, x, y, z) {}
  // z becomes an integer constant (an int only: other numbers go through FT).
  template <std::same_as<int> Int>
  Point_3(const FT& x, const FT& y, Int z) : h_(std::in_place, x, y, FT(z)) {}

  FT x() const { return h_.rep().e[0]; }
  FT y() const { return h_.rep().e[1]; }
  FT z() const { return h_.rep().e[2]; }

  bool identical(const Point_3& other) const { return h_.identical(other.h_); }
  std::uint32_t use_count() const { return h_.use_count(); }

 private:
  detail_3::Shared_handle<detail_3::Tuple_3<FT>> h_;
};

template <class K>
class Vector_3 {
 public:
  using FT = typename K::FT;

  Vector_3() : h_(std::in_place, FT(), FT(), FT()) {}
  Vector_3(const FT& x, const FT& y, const FT& z) : h_(std::in_place, x, y, z) {}
  template <std::same_as<int> Int>
  Vector_3(const FT& x, const FT& y, Int z) : h_(std::in_place, x, y, FT(z)) {}

  FT x() const { return h_.rep().e[0]; }
  FT y() const { return h_.rep().e[1]; }
  FT z() const { return h_.rep().e[2]; }

  bool identical(const Vector_3& other) const { return h_.identical(other.h_); }

 private:
  detail_3::Shared_handle<detail_3::Tuple_3<FT>> h_;
};

template <class K>
Vector_3<K> operator-(const Point_3<K>& q, const Point_3<K>& p) {
  return Vector_3<K>(q.x() - p.x(), q.y() - p.y(), q.z() - p.z());
}

template <class K>
Point_3<K> operator+(const Point_3<K>& p, const Vector_3<K>& v) {
  return Point_3<K>(p.x() + v.x(), p.y() + v.y(), p.z() + v.z());
}

template <class K>
Vector_3<K> operator+(const Vector_3<K>& u, const Vector_3<K>& v) {
  return Vector_3<K>(u.x() + v.x(), u.y() + v.y(), u.z() + v.z());
}

template <class K>
Vector_3<K> operator*(const typename K::FT& k, const Vector_3<K>& v) {
  return Vector_3<K>(k * v.x(), k * v.y(), k * v.z());
}

template <class K>
Vector_3<K> cross_product(const Vector_3<K>& u, const Vector_3<K>& v) {
  return Vector_3<K>(u.y() * v.z() - u.z() * v.y(), u.z() * v.x() - u.x() * v.z(),
                     u.x() * v.y() - u.y() * v.x());
}

}  // namespace VESK
