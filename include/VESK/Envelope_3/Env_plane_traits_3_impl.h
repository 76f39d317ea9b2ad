#pragma once
// The definitions of Env_plane_traits_3's non-template members. Included by
// the one source file that instantiates them for the lazy kernel, and by code
// that uses another kernel.

#include <VESK/Cartesian/Lazy_line_crossing.h>
#include <VESK/Cartesian/Lazy_plane_minor.h>
#include <VESK/Env_plane_traits_3.h>
#include <VESK/Kernel_3.h>
#include <VESK/Kernel_io.h>

#include <cassert>
#include <stdexcept>
#include <type_traits>

namespace VESK {

namespace detail_env {

// Whether the plane has a = b = c = 0; c is tested first, as every plane's
// vertical flag needs it anyway.
template <class Plane_3>
bool is_null_plane(const Plane_3& h) {
  using detail_3::sign_nt;
  return sign_nt(h.c()) == ZERO && sign_nt(h.a()) == ZERO && sign_nt(h.b()) == ZERO;
}

}  // namespace detail_env

// --------------------------------------------------------------- the surface

template <class K>
Env_plane_traits_3<K>::_Env_plane::_Env_plane(const Plane_3& h)
    : plane_(h), vertical_(plane_is_vertical(h)) {
  if (vertical_ && detail_env::is_null_plane(h))
    throw std::logic_error("_Env_plane: a = b = c = 0 is not a plane");
}

template <class K>
std::istream& Env_plane_traits_3<K>::_Env_plane::read_plane(std::istream& is, _Env_plane& s) {
  Plane_3 h;
  if (!(is >> h)) return is;  // cut short or not a number: s unchanged
  if (detail_env::is_null_plane(h)) {
    is.setstate(std::ios_base::failbit);
    return is;
  }
  s = _Env_plane(h);
  return is;
}

// ------------------------------------------------------------ the boundary

template <class K>
Object Env_plane_traits_3<K>::boundary_curve(const Xy_monotone_surface_3& s) const {
  if (!s.is_vertical()) return Object();  // over the whole plane
  const Plane_3& h = s.plane();
  return make_object(Boundary_curve(X_monotone_curve_2(Line_2(h.a(), h.b(), h.d())), ZERO));
}

// --------------------------------------------------------- the intersection

template <class K>
Object Env_plane_traits_3<K>::projected_intersection(const Xy_monotone_surface_3& s1,
                                                     const Xy_monotone_surface_3& s2) const {
  const Plane_3& h1 = s1.plane();
  const Plane_3& h2 = s2.plane();
  // both vertical: the traces cross at a point, or are parallel or equal
  if (s1.is_vertical() && s2.is_vertical()) {
    Object o = intersection(Line_2(h1.a(), h1.b(), h1.d()), Line_2(h2.a(), h2.b(), h2.d()));
    Point_2 p;
    if (o.assign(p)) return make_object(p);
    return Object();
  }
  // one vertical: its trace is an edge of its own diagram already
  if (s1.is_vertical() || s2.is_vertical()) return Object();
  // Both non-vertical: their common line projects onto the locus of equal
  // heights, (a1 c2 - a2 c1) x + (b1 c2 - b2 c1) y + (d1 c2 - d2 c1) = 0,
  // written directly rather than through the spatial line. Its orientation is
  // that of the projected direction n1 x n2, reversed where the spatial line
  // is found through its point with y = 0 (a1 b2 = a2 b1, a1 c2 != a2 c1).
  const FT a1 = h1.a(), b1 = h1.b(), c1 = h1.c();
  const FT a2 = h2.a(), b2 = h2.b(), c2 = h2.c();
  bool reversed = false;
  if (detail_3::sign_of_det2(a1, b1, a2, b2) == ZERO) {
    if (detail_3::sign_of_det2(a1, c1, a2, c2) != ZERO)
      reversed = true;
    else if (detail_3::sign_of_det2(b1, c1, b2, c2) == ZERO)
      return Object();  // parallel or equal planes
  }
  const Plane_3& p = reversed ? h2 : h1;
  const Plane_3& q = reversed ? h1 : h2;
  auto minor = [&](auto i) -> FT {
    if constexpr (is_lazy_exact_nt<FT>) {
      return lazy_plane_minor<decltype(i)::value, 2, typename FT::Exact_type>(p, q);
    } else {
      const FT c[4] = {p.a(), p.b(), p.c(), p.d()}, e[4] = {q.a(), q.b(), q.c(), q.d()};
      return c[i] * e[2] - e[i] * c[2];
    }
  };
  const Line_2 l(minor(std::integral_constant<int, 0>()), minor(std::integral_constant<int, 1>()),
                 minor(std::integral_constant<int, 3>()));
  return make_object(Intersection_curve(X_monotone_curve_2(l), 1u));
}

// ------------------------------------------------------------ comparisons

template <class K>
bool Env_plane_traits_3<K>::compare_vertical(const Xy_monotone_surface_3& s1,
                                             const Xy_monotone_surface_3& s2,
                                             Comparison_result& r) {
  const bool v1 = s1.is_vertical(), v2 = s2.is_vertical();
  if (!v1 && !v2) return false;
  r = v1 == v2 ? EQUAL : (v1 ? SMALLER : LARGER);
  return true;
}

template <class K>
Comparison_result Env_plane_traits_3<K>::compare_z_at_point(
    const Point_2& p, const Xy_monotone_surface_3& s1, const Xy_monotone_surface_3& s2) const {
  Comparison_result r;
  if (compare_vertical(s1, s2, r)) return r;
  const Plane_3& h1 = s1.plane();
  const Plane_3& h2 = s2.plane();
  const FT c1 = h1.c(), c2 = h2.c();
  const FT n1 = h1.a() * p.x() + h1.b() * p.y() + h1.d();
  const FT n2 = h2.a() * p.x() + h2.b() * p.y() + h2.d();
  // z1 - z2 = (n2 c1 - n1 c2) / (c1 c2)
  return detail_3::compare_nt(FT(n2 * c1), FT(n1 * c2)) * detail_3::sign_nt(c1) *
         detail_3::sign_nt(c2);
}

template <class K>
Comparison_result Env_plane_traits_3<K>::compare_z_over_curve(
    const X_monotone_curve_2& cv, const Xy_monotone_surface_3& s1,
    const Xy_monotone_surface_3& s2) const {
  Comparison_result r;
  if (compare_vertical(s1, s2, r)) return r;
  // a degenerate object is its single point (it has no supporting line)
  if (cv.is_degenerate()) return compare_z_at_point(cv.source(), s1, s2);
  // a segment
  if (cv.is_segment()) return compare_z_at_point(K::midpoint(cv.source(), cv.target()), s1, s2);
  // a ray
  if (cv.is_ray()) return compare_z_at_point(cv.ray().point(1), s1, s2);
  // a whole line
  return compare_z_at_point(cv.supporting_line().point(1), s1, s2);
}

template <class K>
Comparison_result Env_plane_traits_3<K>::compare_z_beside_line(
    const X_monotone_curve_2& cv, const Xy_monotone_surface_3& s1,
    const Xy_monotone_surface_3& s2) const {
  assert(!s1.is_vertical() && !s2.is_vertical() &&
         "compare_z_beside_line: a vertical plane is defined on its trace only");
  Comparison_result r;
  if (compare_vertical(s1, s2, r)) return r;
  const Plane_3& h1 = s1.plane();
  const Plane_3& h2 = s2.plane();
  const Line_2& l = cv.supporting_line();
  const FT la = l.a(), lb = l.b();
  const FT c1 = h1.c(), c2 = h2.c();
  // B = (a2 la + b2 lb) / c2 - (a1 la + b1 lb) / c1, the rate at which z1 - z2
  // grows towards the line's positive side, has the sign of
  // ((a2 la + b2 lb) c1 - (a1 la + b1 lb) c2) times sign(c1 c2).
  const FT g1 = h1.a() * la + h1.b() * lb;
  const FT g2 = h2.a() * la + h2.b() * lb;
  const Sign b = detail_3::compare_nt(FT(g2 * c1), FT(g1 * c2)) * detail_3::sign_nt(c1) *
                 detail_3::sign_nt(c2);
  // parallel or equal planes: the difference is the same everywhere
  if (b == ZERO) return compare_z_at_origin(s1, s2);
  // The line's direction (lb, -la) runs from its smaller to its larger points
  // when it points right, or straight up; its positive side is then on the
  // left of that traversal.
  const Sign sb = detail_3::sign_nt(lb);
  const Sign k = sb != ZERO ? sb : opposite(detail_3::sign_nt(la));
  return k * b;
}

template <class K>
Comparison_result Env_plane_traits_3<K>::compare_z_at_origin(
    const Xy_monotone_surface_3& s1, const Xy_monotone_surface_3& s2) const {
  Comparison_result r;
  if (compare_vertical(s1, s2, r)) return r;
  const Plane_3& h1 = s1.plane();
  const Plane_3& h2 = s2.plane();
  const FT c1 = h1.c(), c2 = h2.c();
  // z1(0, 0) - z2(0, 0) = (d2 c1 - d1 c2) / (c1 c2)
  return detail_3::compare_nt(FT(h2.d() * c1), FT(h1.d() * c2)) * detail_3::sign_nt(c1) *
         detail_3::sign_nt(c2);
}

}  // namespace VESK
