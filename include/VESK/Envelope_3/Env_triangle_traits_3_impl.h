#pragma once
// The definitions of Env_triangle_traits_3's non-template members. Included
// by the one source file that instantiates them for the lazy kernel, and by
// code that uses another kernel.

#include <VESK/Env_triangle_traits_3.h>
#include <VESK/Kernel_3.h>

#include <stdexcept>

namespace VESK {

namespace detail_env {
// One line on the error stream for a triangle whose vertices project to one
// point (compiled once, src/geometry/Env_triangle_traits_3.cpp).
void warn_triangle_projects_to_point();
}  // namespace detail_env

// ------------------------------------------------------------------ pieces

template <class K>
const typename K::Point_3& Env_triangle_traits_3<K>::Make_xy_monotone::pick_by_z(
    const Point_3& a, const Point_3& b) const {
  const Comparison_result r = detail_3::compare_nt(a.z(), b.z());
  if (is_lower_) return r == SMALLER ? a : b;
  return r == LARGER ? a : b;
}

template <class K>
typename Env_triangle_traits_3<K>::Pieces
Env_triangle_traits_3<K>::Make_xy_monotone::vertical_triangle_pieces(const Point_3& p,
                                                                      const Point_3& q,
                                                                      const Point_3& r) const {
  // t parametrises the horizontal direction of the plane a x + b y + d = 0.
  // C is the orientation of (p, r, q) in the (t, z) coordinates of the plane:
  // times the sign of t(r) - t(p) it is +1 when q lies above pr. A null plane
  // (collinear vertices) makes every t zero and gives the one segment pr.
  const Plane_3 h(p, q, r);
  const FT a = h.a(), b = h.b();
  auto t = [&](const Point_3& x) { return FT(a * x.y() - b * x.x()); };
  const FT tp = t(p), tq = t(q), tr = t(r);
  const FT c = (tr - tp) * (q.z() - p.z()) - (r.z() - p.z()) * (tq - tp);
  const Sign s = detail_3::sign_nt(c) * detail_3::sign_nt(FT(tr - tp));
  Pieces out;
  if (s == (is_lower_ ? NEGATIVE : POSITIVE)) {
    out.push(Xy_monotone_surface_3(p, q));
    out.push(Xy_monotone_surface_3(q, r));
  } else {
    out.push(Xy_monotone_surface_3(p, r));
  }
  return out;
}

template <class K>
typename Env_triangle_traits_3<K>::Pieces Env_triangle_traits_3<K>::Make_xy_monotone::pieces(
    const Surface_3& t) const {
  Pieces out;
  if (!t.is_vertical()) {  // its own piece
    out.push(t);
    return out;
  }
  const Point_3 &w0 = t.vertex(0), &w1 = t.vertex(1), &w2 = t.vertex(2);
  const Point_2 p0 = project_xy(w0), p1 = project_xy(w1), p2 = project_xy(w2);
  const bool e01 = K::equal(p0, p1), e12 = K::equal(p1, p2);
  if (e01 && e12) {  // a vertical segment or a point in space: no diagram
    detail_env::warn_triangle_projects_to_point();
    return out;
  }
  if (K::are_ordered_along_line(p0, p1, p2)) {  // P1 between P0 and P2
    if (e01)
      out.push(Xy_monotone_surface_3(pick_by_z(w0, w1), w2));
    else if (e12)
      out.push(Xy_monotone_surface_3(w0, pick_by_z(w1, w2)));
    else
      return vertical_triangle_pieces(w0, w1, w2);
    return out;
  }
  if (K::are_ordered_along_line(p0, p2, p1)) {  // P2 between P0 and P1
    if (K::equal(p0, p2))
      out.push(Xy_monotone_surface_3(pick_by_z(w0, w2), w1));
    else
      return vertical_triangle_pieces(w0, w2, w1);
    return out;
  }
  return vertical_triangle_pieces(w1, w0, w2);  // P0 between P1 and P2
}

// ------------------------------------------------------------------ boundary

template <class K>
typename Env_triangle_traits_3<K>::Boundary Env_triangle_traits_3<K>::boundary_curves(
    const Xy_monotone_surface_3& s) const {
  Boundary out;
  if (s.is_vertical()) {  // a segment surface lies on its one curve
    out.curve[0] = Boundary_curve(project_segment(s.segment()), ZERO);
    out.count = 1;
    return out;
  }
  const Point_2 p[3] = {project_xy(s.vertex(0)), project_xy(s.vertex(1)), project_xy(s.vertex(2))};
  for (int i = 0; i < 3; ++i) {
    const X_monotone_curve_2 cv(p[i], p[(i + 1) % 3]);
    const Line_2 lr =
        cv.is_directed_right() ? cv.supporting_line() : cv.supporting_line().opposite();
    out.curve[i] = Boundary_curve(cv, K::oriented_side(lr, p[(i + 2) % 3]));
  }
  out.count = 3;
  return out;
}

// ------------------------------------------------------------------ intersections

template <class K>
typename Env_triangle_traits_3<K>::X_monotone_curve_2 Env_triangle_traits_3<K>::project_segment(
    const Segment_3& s) {
  return X_monotone_curve_2(project_xy(s.source()), project_xy(s.target()));
}

template <class K>
bool Env_triangle_traits_3<K>::same_plane(const Plane_3& h1, const Plane_3& h2) {
  return h1.identical(h2) || h1 == h2 || h1 == h2.opposite();
}

template <class K>
bool Env_triangle_traits_3<K>::do_intersect(const Xy_monotone_surface_3& s1,
                                            const Xy_monotone_surface_3& s2) const {
  if (s1.is_segment() && s2.is_segment()) return true;
  if (s1.is_segment()) return VESK::do_intersect(s2.triangle(), s1.segment());
  if (s2.is_segment()) return VESK::do_intersect(s1.triangle(), s2.segment());
  return VESK::do_intersect(s1.triangle(), s2.triangle());
}

template <class K>
Object Env_triangle_traits_3<K>::has_on(const Xy_monotone_surface_3& s, const Point_3& p) const {
  const bool on = s.is_segment() ? s.segment().has_on(p) : s.triangle().has_on(p);
  return on ? make_object(p) : Object();
}

template <class K>
Object Env_triangle_traits_3<K>::intersect_plane_and_triangle(
    const Plane_3& h, const Xy_monotone_surface_3& t) const {
  if (t.is_segment()) return intersection(h, t.segment());

  const Point_3* pos[3];
  const Point_3* neg[3];
  const Point_3* zero[3];
  int np = 0, nn = 0, nz = 0;
  for (int i = 0; i < 3; ++i) {
    const Point_3& v = t.vertex(i);
    switch (oriented_side(h, v)) {
      case ON_POSITIVE_SIDE: pos[np++] = &v; break;
      case ON_NEGATIVE_SIDE: neg[nn++] = &v; break;
      case ON_ORIENTED_BOUNDARY: zero[nz++] = &v; break;
    }
  }
  // The point where h crosses the segment from a positive to a negative vertex.
  auto crossing = [&](const Point_3& a, const Point_3& b) {
    Point_3 x;
    if (!intersection(h, Segment_3(a, b)).assign(x))
      throw std::logic_error("Env_triangle_traits_3: an edge across a plane does not cross it");
    return x;
  };
  switch (nz) {
    case 3:  // t lies in h
      return make_object(t);
    case 2:  // an edge in h
      return make_object(Segment_3(*zero[0], *zero[1]));
    case 1:
      if (np != 1)  // the other two on one side: touching at the vertex
        return make_object(*zero[0]);
      return make_object(Segment_3(*zero[0], crossing(*pos[0], *neg[0])));
    default:
      break;
  }
  if (np == 0 || nn == 0) return Object();  // all on one side
  Point_3 x[2];
  int k = 0;
  for (int i = 0; i < np; ++i)
    for (int j = 0; j < nn; ++j) x[k++] = crossing(*pos[i], *neg[j]);
  return make_object(Segment_3(x[0], x[1]));
}

template <class K>
Object Env_triangle_traits_3<K>::intersect_vertical_triangles(
    const Xy_monotone_surface_3& t1, const Xy_monotone_surface_3& t2) const {
  if (orientation(t1.vertex(0), t1.vertex(1), t2.vertex(0), t2.vertex(1)) != ZERO)
    return Object();
  const Plane_3& h = t1.plane();
  if (t2.plane() != h && t2.plane() != h.opposite()) return Object();

  const Segment_2 s1(h.to_2d(t1.vertex(0)), h.to_2d(t1.vertex(1)));
  const Segment_2 s2(h.to_2d(t2.vertex(0)), h.to_2d(t2.vertex(1)));
  const Object o = intersection(s1, s2);
  Point_2 p;
  if (o.assign(p)) return make_object(h.to_3d(p));
  Segment_2 s;
  if (o.assign(s)) return make_object(Segment_3(h.to_3d(s.source()), h.to_3d(s.target())));
  return Object();
}

template <class K>
Object Env_triangle_traits_3<K>::intersect_triangles(const Xy_monotone_surface_3& t1,
                                                     const Xy_monotone_surface_3& t2) const {
  if (!boxes_overlap(t1.bbox(), t2.bbox())) return Object();
  if (t1.is_segment() && t2.is_segment()) return intersect_vertical_triangles(t1, t2);
  if (same_plane(t1.plane(), t2.plane())) return Object();  // coplanar: no curve

  const Object a = intersect_plane_and_triangle(t1.plane(), t2);
  Point_3 p;
  if (a.assign(p)) return has_on(t1, p);
  Segment_3 s1;
  if (!a.assign(s1)) return Object();

  // s1 lies in t2 and in t1's plane; cut it with t1.
  const Object b = intersect_plane_and_triangle(t2.plane(), t1);
  if (b.assign(p)) return s1.has_on(p) ? make_object(p) : Object();
  Segment_3 s2;
  if (!b.assign(s2)) return Object();
  // Both lie on the planes' common line: overlap in xyz order.
  const Point_3 l = K::less_xyz(s1.min(), s2.min()) ? s2.min() : s1.min();
  const Point_3 m = K::less_xyz(s1.max(), s2.max()) ? s1.max() : s2.max();
  switch (K::compare_xyz(l, m)) {
    case EQUAL: return make_object(l);
    case SMALLER: return make_object(Segment_3(l, m));
    case LARGER: break;
  }
  return Object();
}

template <class K>
Object Env_triangle_traits_3<K>::projected_intersection(const Xy_monotone_surface_3& s1,
                                                        const Xy_monotone_surface_3& s2) const {
  if (!do_intersect(s1, s2)) return Object();
  const Object o = intersect_triangles(s1, s2);
  Point_3 p;
  if (o.assign(p)) return make_object(project_xy(p));
  Segment_3 s;
  if (!o.assign(s)) return Object();
  const X_monotone_curve_2 cv = project_segment(s);
  if (cv.is_degenerate()) return make_object(cv.source());  // vertical in space
  return make_object(Intersection_curve(cv, 1u));
}

// ------------------------------------------------------------------ heights

namespace detail_env {

// Where the vertical line above p meets the segment surface from a to b,
// found along the projected direction d = b - a (in xy): the parameter
// t = num / den = (p - a)·d / d·d of the foot of p on the line through the
// projected ends. That foot is p itself whenever p lies on the segment's
// projection, and the lifted point is a + t (b - a). end is 0 or 1 when t is
// exactly that end, -1 inside. A foot outside the segment, or ends with one
// projection, leave no such point.
template <class K>
struct Segment_parameter {
  typename K::FT num, den;
  int end;
};

template <class K>
Segment_parameter<K> segment_parameter(const typename K::Point_2& p, const typename K::Point_3& a,
                                       const typename K::Point_3& b) {
  using FT = typename K::FT;
  const FT dx = b.x() - a.x(), dy = b.y() - a.y();
  Segment_parameter<K> t{(p.x() - a.x()) * dx + (p.y() - a.y()) * dy, dx * dx + dy * dy, -1};
  auto off = [] {
    throw std::logic_error(
        "Env_triangle_traits_3::lift_point: the point is not on the segment surface's projection");
  };
  if (detail_3::sign_nt(t.den) == ZERO) off();
  switch (detail_3::sign_nt(t.num)) {
    case NEGATIVE: off(); break;
    case ZERO: t.end = 0; return t;
    case POSITIVE: break;
  }
  switch (detail_3::compare_nt(t.num, t.den)) {
    case LARGER: off(); break;
    case EQUAL: t.end = 1; break;
    case SMALLER: break;
  }
  return t;
}

// The height of the segment surface s above p: a.z + t (b.z - a.z).
template <class K>
typename K::FT segment_height(const typename K::Point_2& p, const Env_triangle_3<K>& s) {
  const auto &a = s.vertex(0), &b = s.vertex(1);
  const Segment_parameter<K> t = segment_parameter<K>(p, a, b);
  if (t.end == 0) return a.z();
  if (t.end == 1) return b.z();
  return a.z() + t.num * (b.z() - a.z()) / t.den;
}

}  // namespace detail_env

// The point of the segment above the foot of p in its vertical plane (the
// orthogonal projection of p onto the plane); the ends are returned as they
// are.
template <class K>
typename K::Point_3 Env_triangle_traits_3<K>::lift_point_to_vertical_triangle(
    const Point_2& p, const Xy_monotone_surface_3& s) const {
  const Point_3 &a = s.vertex(0), &b = s.vertex(1);
  const detail_env::Segment_parameter<K> t = detail_env::segment_parameter<K>(p, a, b);
  if (t.end == 0) return a;
  if (t.end == 1) return b;
  const FT u = t.num / t.den;
  return Point_3(a.x() + u * (b.x() - a.x()), a.y() + u * (b.y() - a.y()),
                 a.z() + u * (b.z() - a.z()));
}

template <class K>
typename K::Point_3 Env_triangle_traits_3<K>::lift_point(const Point_2& p,
                                                        const Xy_monotone_surface_3& s) const {
  if (s.is_segment()) return lift_point_to_vertical_triangle(p, s);
  const Line_3 up(Point_3(p.x(), p.y(), 0), typename K::Vector_3(FT(0), FT(0), FT(1)));
  Point_3 q;
  if (!intersection(s.plane(), up).assign(q))
    throw std::logic_error("Env_triangle_traits_3::lift_point: a vertical triangle has no height");
  return q;
}

template <class K>
Comparison_result Env_triangle_traits_3<K>::compare_z_at_point(
    const Point_2& p, const Xy_monotone_surface_3& s1, const Xy_monotone_surface_3& s2) const {
  if (!s1.is_vertical() && same_plane(s1.plane(), s2.plane())) return EQUAL;
  // Only the heights: the z that lift_point would give, without its x and y.
  auto z = [&](const Xy_monotone_surface_3& s) {
    if (s.is_segment()) return detail_env::segment_height(p, s);
    const Plane_3& h = s.plane();
    if (detail_3::sign_nt(h.c()) == ZERO)
      throw std::logic_error("Env_triangle_traits_3::lift_point: a vertical triangle has no height");
    return FT(-(h.a() * p.x() + h.b() * p.y() + h.d()) / h.c());
  };
  return detail_3::compare_nt(z(s1), z(s2));
}

template <class K>
Comparison_result Env_triangle_traits_3<K>::compare_z_over_curve(
    const X_monotone_curve_2& cv, const Xy_monotone_surface_3& s1,
    const Xy_monotone_surface_3& s2) const {
  Comparison_result r = compare_z_at_point(cv.left(), s1, s2);
  if (r != EQUAL) return r;
  r = compare_z_at_point(cv.right(), s1, s2);
  if (r != EQUAL) return r;
  return compare_z_at_point(K::midpoint(cv.source(), cv.target()), s1, s2);
}

template <class K>
Comparison_result Env_triangle_traits_3<K>::compare_z_on_side_of_curve(
    const X_monotone_curve_2& cv, const Xy_monotone_surface_3& s1,
    const Xy_monotone_surface_3& s2) const {
  if (intersect_in_common_plane(s1, s2)) return EQUAL;
  const Plane_3 &h1 = s1.plane(), &h2 = s2.plane();
  const Line_2& l = cv.supporting_line();
  const FT la = l.a(), lb = l.b();
  // The growth of z1 - z2 when leaving the line towards its positive side.
  const FT b = (h2.a() * la + h2.b() * lb) / h2.c() - (h1.a() * la + h1.b() * lb) / h1.c();
  // +1 when the line's direction (lb, -la) runs from the left end to the right.
  const Point_2 &lp = cv.left(), &rp = cv.right();
  const FT k = (la * lp.y() - lb * lp.x()) - (la * rp.y() - lb * rp.x());
  return detail_3::sign_nt(k) * detail_3::sign_nt(b);
}

template <class K>
bool intersect_in_common_plane(const Env_triangle_3<K>& t1, const Env_triangle_3<K>& t2) {
  if (!do_intersect(t1.triangle(), t2.triangle())) return false;
  const auto &a = t1.vertex(0), &b = t1.vertex(1), &c = t1.vertex(2);
  return orientation(a, b, c, t2.vertex(0)) == ZERO && coplanar(a, b, c, t2.vertex(1)) &&
         coplanar(a, b, c, t2.vertex(2));
}

}  // namespace VESK
