#pragma once
// The oriented plane a·x + b·y + c·z + d = 0 over kernel K: a shared handle of
// its four coefficients. Its positive side is where a·x + b·y + c·z + d > 0.
// The plane through p, q, r has the normal (q − p) × (r − p), so the points
// seen counterclockwise from its positive side are p, q, r.
//
// The null plane (a = b = c = 0, the plane of three collinear points) is
// accepted everywhere: it has no point and no 2D coordinates of its own, and
// the constructions below answer with the origin, never dividing by zero.

#include <VESK/Cartesian/Coordinate_forms_3.h>
#include <VESK/Cartesian/Lazy_plane_through.h>
#include <VESK/Cartesian/Point_3.h>
#include <VESK/Cartesian/Shared_tuple_3.h>

namespace VESK {

template <class K>
class Plane_3 {
 public:
  using FT = typename K::FT;

  Plane_3() : h_(std::in_place, FT(), FT(), FT(), FT()) {}
  Plane_3(const FT& a, const FT& b, const FT& c, const FT& d) : h_(std::in_place, a, b, c, d) {}
  // Through p, q, r in this order.
  Plane_3(const Point_3<K>& p, const Point_3<K>& q, const Point_3<K>& r)
      : Plane_3(through(p, q, r)) {}

  FT a() const { return h_.rep().e[0]; }
  FT b() const { return h_.rep().e[1]; }
  FT c() const { return h_.rep().e[2]; }
  FT d() const { return h_.rep().e[3]; }

  bool identical(const Plane_3& other) const { return h_.identical(other.h_); }
  long use_count() const { return h_.use_count(); }

  // The same points, the other side positive.
  Plane_3 opposite() const { return Plane_3(-a(), -b(), -c(), -d()); }

  Vector_3<K> orthogonal_vector() const { return Vector_3<K>(a(), b(), c()); }

  // A point of the plane on a coordinate axis (the origin for a null plane).
  Point_3<K> point() const {
    const FT zero(0);
    const FT a_ = a(), b_ = b(), c_ = c();
    if (detail_3::sign_nt(a_) != ZERO) return Point_3<K>(-d() / a_, zero, zero);
    if (detail_3::sign_nt(b_) != ZERO) return Point_3<K>(zero, -d() / b_, zero);
    if (detail_3::sign_nt(c_) != ZERO) return Point_3<K>(zero, zero, -d() / c_);
    return Point_3<K>(zero, zero, zero);
  }

  // Two vectors that span the plane's directions; with the normal n they form
  // a basis (base1 ⟂ n, base2 = n × base1), except for a null plane.
  Vector_3<K> base1() const {
    const FT a_ = a(), b_ = b();
    if (detail_3::sign_nt(a_) == ZERO) return Vector_3<K>(FT(1), FT(0), FT(0));
    if (detail_3::sign_nt(b_) == ZERO) return Vector_3<K>(FT(0), FT(1), FT(0));
    if (detail_3::sign_nt(c()) == ZERO) return Vector_3<K>(FT(0), FT(0), FT(1));
    return Vector_3<K>(-b_, a_, FT(0));
  }
  Vector_3<K> base2() const { return cross_product(orthogonal_vector(), base1()); }

  // The coordinates (α, β) of p − point() = α·base1 + β·base2 + γ·n, by
  // Cramer's rule; γ is 0 for a point of the plane.
  // (K::Point_2 is named only where used, so that the spatial part does not
  // need the planar part to be complete.)
  template <class Point_2 = typename K::Point_2>
  Point_2 to_2d(const Point_3<K>& p) const {
    const Vector_3<K> u = base1(), w = base2(), n = orthogonal_vector();
    const Vector_3<K> v = p - point();
    const FT den = detail_3::det3<FT>(u.x(), w.x(), n.x(), u.y(), w.y(), n.y(), u.z(), w.z(), n.z());
    if (detail_3::sign_nt(den) == ZERO) return Point_2(FT(0), FT(0));  // null plane
    const FT alpha =
        detail_3::det3<FT>(v.x(), w.x(), n.x(), v.y(), w.y(), n.y(), v.z(), w.z(), n.z());
    const FT beta =
        detail_3::det3<FT>(u.x(), v.x(), n.x(), u.y(), v.y(), n.y(), u.z(), v.z(), n.z());
    return Point_2(alpha / den, beta / den);
  }

  template <class Point_2 = typename K::Point_2>
  Point_3<K> to_3d(const Point_2& q) const {
    return point() + (q.x() * base1() + q.y() * base2());
  }

 private:
  static Plane_3 through(const Point_3<K>& p, const Point_3<K>& q, const Point_3<K>& r) {
    if constexpr (is_lazy_exact_nt<FT>) {
      using ET = typename FT::Exact_type;
      return Plane_3(lazy_plane_through<0, ET>(p, q, r), lazy_plane_through<1, ET>(p, q, r),
                     lazy_plane_through<2, ET>(p, q, r), lazy_plane_through<3, ET>(p, q, r));
    }
    const FT rpx = p.x() - r.x(), rpy = p.y() - r.y(), rpz = p.z() - r.z();
    const FT rqx = q.x() - r.x(), rqy = q.y() - r.y(), rqz = q.z() - r.z();
    const FT a = rpy * rqz - rqy * rpz;
    const FT b = rpz * rqx - rqz * rpx;
    const FT c = rpx * rqy - rqx * rpy;
    const FT d = -a * r.x() - b * r.y() - c * r.z();
    return Plane_3(a, b, c, d);
  }

  detail_3::Shared_handle<detail_3::Tuple_4<FT>> h_;
};

// The planes a1·x + b1·y + c1·z + d1 = 0 and a2·x + ... = 0 are the same
// oriented plane: proportional coefficients with a positive factor.
template <class NT>
bool equal_planes(const NT& a1, const NT& b1, const NT& c1, const NT& d1, const NT& a2,
                  const NT& b2, const NT& c2, const NT& d2) {
  return detail_3::equal_planes(a1, b1, c1, d1, a2, b2, c2, d2);
}

// One record, or the same oriented plane.
template <class K>
bool operator==(const Plane_3<K>& p, const Plane_3<K>& q) {
  if (p.identical(q)) return true;
  return detail_3::equal_planes(p.a(), p.b(), p.c(), p.d(), q.a(), q.b(), q.c(), q.d());
}

template <class K>
bool operator!=(const Plane_3<K>& p, const Plane_3<K>& q) {
  return !(p == q);
}

}  // namespace VESK
