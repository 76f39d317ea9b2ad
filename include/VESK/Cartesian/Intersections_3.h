#pragma once
// Spatial constructions that leave space: projections to the xy-plane, and
// the intersections of a plane with a line, a segment or another plane as an
// Object holding a Point_3, a Line_3, a Segment_3, a Plane_3 or nothing.
// Every case is decided by an exact test first; a division happens only by a
// number that its case has shown to be non-zero.

#include <VESK/Cartesian/Coordinate_forms_3.h>
#include <VESK/Cartesian/Line_3.h>
#include <VESK/Cartesian/Plane_3.h>
#include <VESK/Cartesian/Point_3.h>
#include <VESK/Cartesian/Predicates_3.h>
#include <VESK/Cartesian/Segment_3.h>
#include <VESK/Support/Object.h>

namespace VESK {

namespace detail_3 {

// The point (hx/hw, hy/hw, hz/hw) for hw != 0; hw = 1 shares the numbers.
template <class K>
Point_3<K> point_from_homogeneous(const typename K::FT& hx, const typename K::FT& hy,
                                  const typename K::FT& hz, const typename K::FT& hw) {
  if (static_cast<bool>(hw == 1)) return Point_3<K>(hx, hy, hz);
  return Point_3<K>(hx / hw, hy / hw, hz / hw);
}

}  // namespace detail_3

template <class K>
typename K::Point_2 project_xy(const Point_3<K>& p) {
  return typename K::Point_2(p.x(), p.y());
}

// The line through the projection of the line's point along the projection
// of its vector; the line must not be vertical.
template <class K>
typename K::Line_2 project_xy(const Line_3<K>& l) {
  const Vector_3<K> v = l.vector();
  return typename K::Line_2(project_xy(l.point()), typename K::Vector_2(v.x(), v.y()));
}

// A point, the line itself when it lies in the plane, or nothing when it is
// parallel to the plane.
template <class K>
Object intersection(const Plane_3<K>& h, const Line_3<K>& l) {
  using FT = typename K::FT;
  const Point_3<K> p = l.point();
  const Vector_3<K> v = l.vector();
  const FT a = h.a(), b = h.b(), c = h.c();
  const FT num = a * p.x() + b * p.y() + c * p.z() + h.d();
  const FT den = a * v.x() + b * v.y() + c * v.z();
  if (detail_3::sign_nt(den) == ZERO) {
    if (detail_3::sign_nt(num) == ZERO) return make_object(l);  // in the plane
    return Object();                                            // parallel
  }
  return make_object(detail_3::point_from_homogeneous<K>(
      den * p.x() - num * v.x(), den * p.y() - num * v.y(), den * p.z() - num * v.z(), den));
}

// A point, the segment itself when it lies in the plane, or nothing; decided
// by the sides of its ends.
template <class K>
Object intersection(const Plane_3<K>& h, const Segment_3<K>& s) {
  const Point_3<K> src = s.source(), tgt = s.target();
  const Oriented_side os = oriented_side(h, src);
  const Oriented_side ot = oriented_side(h, tgt);
  if (os == ZERO) return ot == ZERO ? make_object(s) : make_object(src);
  if (ot == ZERO) return make_object(tgt);
  if (os == ot) return Object();                   // both ends on one side
  return intersection(h, s.supporting_line());     // the ends on both sides
}

// The common line, the first plane when both are one plane (in either
// orientation), or nothing for distinct parallel planes. The line runs along
// n1 × n2, except where the xz determinant decides (the opposite vector).
template <class K>
Object intersection(const Plane_3<K>& h1, const Plane_3<K>& h2) {
  using FT = typename K::FT;
  using detail_3::sign_nt;
  const FT a1 = h1.a(), b1 = h1.b(), c1 = h1.c(), d1 = h1.d();
  const FT a2 = h2.a(), b2 = h2.b(), c2 = h2.c(), d2 = h2.d();
  auto line = [](const FT& hx, const FT& hy, const FT& hz, const FT& hw, const FT& vx,
                 const FT& vy, const FT& vz) {
    return make_object(Line_3<K>(detail_3::point_from_homogeneous<K>(hx, hy, hz, hw),
                                 Vector_3<K>(vx, vy, vz)));
  };
  const FT zero(0);

  const FT det_ab = a1 * b2 - a2 * b1;
  if (sign_nt(det_ab) != ZERO)  // a point with z = 0
    return line(b1 * d2 - b2 * d1, a2 * d1 - a1 * d2, zero, det_ab, b1 * c2 - c1 * b2,
                a2 * c1 - a1 * c2, det_ab);
  const FT det_ac = a1 * c2 - a2 * c1;
  if (sign_nt(det_ac) != ZERO)  // a point with y = 0
    return line(c1 * d2 - c2 * d1, zero, a2 * d1 - a1 * d2, det_ac, c1 * b2 - b1 * c2, det_ac,
                a2 * b1 - a1 * b2);
  const FT det_bc = b1 * c2 - c1 * b2;
  if (sign_nt(det_bc) != ZERO)  // a point with x = 0
    return line(zero, c1 * d2 - c2 * d1, b2 * d1 - b1 * d2, det_bc, det_bc, a2 * c1 - a1 * c2,
                a1 * b2 - a2 * b1);

  // Parallel normals: the same plane, or none.
  auto same = [](const FT& k1, const FT& e1, const FT& k2, const FT& e2) {
    return detail_3::sign_of_det2(k1, k2, e1, e2) == ZERO;  // k1·e2 = k2·e1
  };
  bool coincide = true;
  if (sign_nt(a1) != ZERO || sign_nt(a2) != ZERO)
    coincide = same(a1, d1, a2, d2);
  else if (sign_nt(b1) != ZERO || sign_nt(b2) != ZERO)
    coincide = same(b1, d1, b2, d2);
  else if (sign_nt(c1) != ZERO || sign_nt(c2) != ZERO)
    coincide = same(c1, d1, c2, d2);
  return coincide ? make_object(h1) : Object();
}

}  // namespace VESK
