#pragma once
// A closed triangle in space over kernel K: three vertices in the given order.
// vertex(i) takes i modulo 3 into 0, 1, 2 (vertex(-1) is vertex 2).
//
// Triangles whose vertices are collinear (or equal) are accepted: where it
// matters they stand for the segment (or point) they cover, see
// detail_3::collinear_hull.

#include <VESK/Cartesian/Box_3.h>
#include <VESK/Cartesian/Coordinate_forms_3.h>
#include <VESK/Cartesian/Plane_3.h>
#include <VESK/Cartesian/Point_3.h>
#include <VESK/Cartesian/Predicates_3.h>
#include <VESK/Cartesian/Segment_3.h>
#include <VESK/Cartesian/Shared_tuple_3.h>

#include <type_traits>
#include <utility>

namespace VESK {

namespace detail_3 {

// The double bounds [inf, sup] of the current enclosure of a number, without
// forcing any exact evaluation; a double is its own enclosure.
template <class NT>
std::pair<double, double> enclosure(const NT& x) {
  if constexpr (std::is_arithmetic_v<NT>) {
    return {static_cast<double>(x), static_cast<double>(x)};
  } else if constexpr (requires { x.approx().inf(); }) {
    const auto i = x.approx();
    return {i.inf(), i.sup()};
  } else {
    return {x.inf(), x.sup()};
  }
}

template <class K>
Box_3 bbox(const Point_3<K>& p) {
  const auto x = enclosure(p.x()), y = enclosure(p.y()), z = enclosure(p.z());
  return Box_3(x.first, y.first, z.first, x.second, y.second, z.second);
}

// For three collinear points: the segment between the two outermost ones
// (ends equal when all three are).
template <class K>
Segment_3<K> collinear_hull(const Point_3<K>& p, const Point_3<K>& q, const Point_3<K>& r) {
  if (are_ordered_along_line(p, q, r)) return Segment_3<K>(p, r);  // q in the middle
  if (are_ordered_along_line(q, r, p)) return Segment_3<K>(q, p);  // r in the middle
  return Segment_3<K>(q, r);                                        // p in the middle
}

}  // namespace detail_3

template <class K>
class Triangle_3 {
 public:
  using FT = typename K::FT;

  Triangle_3() : h_(std::in_place, Point_3<K>(), Point_3<K>(), Point_3<K>()) {}
  Triangle_3(const Point_3<K>& p, const Point_3<K>& q, const Point_3<K>& r)
      : h_(std::in_place, p, q, r) {}

  Point_3<K> vertex(int i) const {
    i %= 3;
    if (i < 0) i += 3;
    return h_.rep().e[i];
  }

  // Through vertices 0, 1, 2; the null plane when they are collinear.
  Plane_3<K> supporting_plane() const { return Plane_3<K>(vertex(0), vertex(1), vertex(2)); }

  // The union of the vertices' current interval boxes.
  Box_3 bbox() const {
    return detail_3::bbox(vertex(0)) + detail_3::bbox(vertex(1)) + detail_3::bbox(vertex(2));
  }

  // p lies on the closed triangle. With o = vertex 0 + n off the plane (n the
  // normal), p − o = α·(v0 − o) + β·(v1 − o) + γ·(v2 − o) solved by Cramer's
  // rule: p is on the triangle exactly when α, β, γ >= 0 and α + β + γ = 1.
  // Signs and the sum are compared against the common denominator, so nothing
  // is divided. A triangle with collinear vertices is its collinear hull.
  bool has_on(const Point_3<K>& p) const {
    using detail_3::det3;
    using detail_3::sign_nt;
    const Point_3<K> v0 = vertex(0), v1 = vertex(1), v2 = vertex(2);
    const Vector_3<K> n = supporting_plane().orthogonal_vector();
    if (sign_nt(n.x()) == ZERO && sign_nt(n.y()) == ZERO && sign_nt(n.z()) == ZERO)
      return detail_3::collinear_hull(v0, v1, v2).has_on(p);

    const Point_3<K> o = v0 + n;
    const Vector_3<K> e0 = v0 - o, e1 = v1 - o, e2 = v2 - o, w = p - o;
    const FT den = det3<FT>(e0.x(), e1.x(), e2.x(), e0.y(), e1.y(), e2.y(), e0.z(), e1.z(), e2.z());
    const FT na = det3<FT>(w.x(), e1.x(), e2.x(), w.y(), e1.y(), e2.y(), w.z(), e1.z(), e2.z());
    const FT nb = det3<FT>(e0.x(), w.x(), e2.x(), e0.y(), w.y(), e2.y(), e0.z(), w.z(), e2.z());
    const FT nc = det3<FT>(e0.x(), e1.x(), w.x(), e0.y(), e1.y(), w.y(), e0.z(), e1.z(), w.z());
    const Sign sd = sign_nt(den);  // not 0: −|n|²
    if (sign_nt(na) * sd == NEGATIVE) return false;
    if (sign_nt(nb) * sd == NEGATIVE) return false;
    if (sign_nt(nc) * sd == NEGATIVE) return false;
    return detail_3::compare_nt(FT(na + nb + nc), den) == EQUAL;
  }

  bool identical(const Triangle_3& other) const { return h_.identical(other.h_); }

 private:
  detail_3::Shared_handle<detail_3::Tuple_3<Point_3<K>>> h_;
};

}  // namespace VESK
