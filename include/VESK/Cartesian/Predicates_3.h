#pragma once
// Exact predicates on points and planes in space. Each computes one quantity
// and takes its sign, or compares, once; on lazy coordinates the coordinate
// forms decide it as a whole, without building nodes (Coordinate_forms_3.h).
//
// orientation(p, q, r, s): +1 when s lies on the positive side of the oriented
// plane through p, q, r (Plane_3(p, q, r)), −1 on the negative side, 0 when
// the four are coplanar.
// coplanar_orientation(p, q, r): the turn of (p, q, r) seen in the first
// coordinate plane (xy, then yz, then xz) in which their projection is not
// collinear; for points of one plane that is always the same projection, so
// the results of several calls agree with one another. 0 for collinear points.

#include <VESK/Cartesian/Coordinate_forms_3.h>
#include <VESK/Cartesian/Plane_3.h>
#include <VESK/Cartesian/Point_3.h>

namespace VESK {

namespace detail_3 {

// x first, then y, then z.
template <class K>
Comparison_result compare_xyz(const Point_3<K>& p, const Point_3<K>& q) {
  Comparison_result c = compare_nt(p.x(), q.x());
  if (c != EQUAL) return c;
  c = compare_nt(p.y(), q.y());
  if (c != EQUAL) return c;
  return compare_nt(p.z(), q.z());
}

}  // namespace detail_3

template <class K>
Orientation orientation(const Point_3<K>& p, const Point_3<K>& q, const Point_3<K>& r,
                        const Point_3<K>& s) {
  return detail_3::orientation_3(p.x(), p.y(), p.z(), q.x(), q.y(), q.z(), r.x(), r.y(), r.z(),
                                 s.x(), s.y(), s.z());
}

template <class K>
bool coplanar(const Point_3<K>& p, const Point_3<K>& q, const Point_3<K>& r,
              const Point_3<K>& s) {
  return orientation(p, q, r, s) == ZERO;
}

template <class K>
Orientation coplanar_orientation(const Point_3<K>& p, const Point_3<K>& q, const Point_3<K>& r) {
  using detail_3::orientation_2;
  Orientation o = orientation_2(p.x(), p.y(), q.x(), q.y(), r.x(), r.y());
  if (o != COLLINEAR) return o;
  o = orientation_2(p.y(), p.z(), q.y(), q.z(), r.y(), r.z());
  if (o != COLLINEAR) return o;
  return orientation_2(p.x(), p.z(), q.x(), q.z(), r.x(), r.z());
}

// The cross product of p − r and q − r vanishes: its z component first.
template <class K>
bool collinear(const Point_3<K>& p, const Point_3<K>& q, const Point_3<K>& r) {
  using FT = typename K::FT;
  using detail_3::sign_of_det2;
  const FT dpx = p.x() - r.x(), dpy = p.y() - r.y(), dpz = p.z() - r.z();
  const FT dqx = q.x() - r.x(), dqy = q.y() - r.y(), dqz = q.z() - r.z();
  if (sign_of_det2(dpx, dqx, dpy, dqy) != ZERO) return false;
  return sign_of_det2(dpx, dqx, dpz, dqz) == ZERO && sign_of_det2(dpy, dqy, dpz, dqz) == ZERO;
}

// For collinear p, q, r: whether q lies between p and r, ends included.
template <class K>
bool are_ordered_along_line(const Point_3<K>& p, const Point_3<K>& q, const Point_3<K>& r) {
  return detail_3::are_ordered_along_line(p.x(), p.y(), p.z(), q.x(), q.y(), q.z(), r.x(), r.y(),
                                          r.z());
}

// q lies on the closed segment from p to r (which may be a single point).
template <class K>
bool lies_between(const Point_3<K>& p, const Point_3<K>& q, const Point_3<K>& r) {
  return collinear(p, q, r) && are_ordered_along_line(p, q, r);
}

template <class K>
Oriented_side oriented_side(const Plane_3<K>& h, const Point_3<K>& p) {
  return detail_3::oriented_side_3(h.a(), h.b(), h.c(), h.d(), p.x(), p.y(), p.z());
}

// The plane contains the z direction.
template <class K>
bool plane_is_vertical(const Plane_3<K>& h) {
  return detail_3::sign_nt(h.c()) == ZERO;
}

}  // namespace VESK
