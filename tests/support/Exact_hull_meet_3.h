#pragma once
// An exact brute-force oracle for "do two small convex sets in space meet",
// independent of the kernel: the closed convex hulls of point sets A and B
// meet exactly when the origin lies in the convex hull of the differences
// a − b; by Carathéodory it then lies in a point, segment, triangle or
// tetrahedron spanned by at most four affinely independent differences, and
// each of those is tested with rational barycentric signs over mpq_class.
// Triangles are their three corners, segments their two ends; degenerate
// ones (collinear corners, equal ends) need nothing special.

#include <gmpxx.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vesk_test {

struct Q3 {
  mpq_class x, y, z;
};

inline Q3 operator-(const Q3& a, const Q3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline mpq_class dot(const Q3& a, const Q3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Q3 cross(const Q3& a, const Q3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline mpq_class det(const Q3& a, const Q3& b, const Q3& c) { return dot(a, cross(b, c)); }
inline bool is_zero(const Q3& a) { return sgn(a.x) == 0 && sgn(a.y) == 0 && sgn(a.z) == 0; }
inline bool operator==(const Q3& a, const Q3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

namespace detail {

inline bool origin_on_segment(const Q3& p, const Q3& q) {
  if (!is_zero(cross(p, q))) return false;  // the line pq misses the origin
  const Q3 o{0, 0, 0};
  return sgn(dot(o - p, q - p)) >= 0 && sgn(dot(o - q, p - q)) >= 0;
}

inline bool origin_in_triangle(const Q3& p, const Q3& q, const Q3& r) {
  const Q3 n = cross(q - p, r - p);
  const Q3 o{0, 0, 0};
  if (sgn(dot(n, o - p)) != 0) return false;  // off the plane
  return sgn(dot(cross(q - p, o - p), n)) >= 0 && sgn(dot(cross(r - q, o - q), n)) >= 0 &&
         sgn(dot(cross(p - r, o - r), n)) >= 0;
}

inline bool origin_in_tetrahedron(const Q3& p, const Q3& q, const Q3& r, const Q3& s) {
  const Q3 o{0, 0, 0};
  const mpq_class d = det(q - p, r - p, s - p);
  const int sd = sgn(d);
  const mpq_class u = det(o - p, r - p, s - p), v = det(q - p, o - p, s - p),
                  w = det(q - p, r - p, o - p);
  if (sgn(u) * sd < 0 || sgn(v) * sd < 0 || sgn(w) * sd < 0) return false;
  return sgn(d - u - v - w) * sd >= 0;  // u + v + w <= d in the sense of d
}

}  // namespace detail

// The origin lies in the closed convex hull of the points.
inline bool origin_in_hull(std::vector<Q3> pts) {
  std::vector<Q3> u;
  for (const Q3& p : pts) {
    bool seen = false;
    for (const Q3& q : u) seen = seen || q == p;
    if (!seen) u.push_back(p);
  }
  const std::size_t n = u.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (is_zero(u[i])) return true;
    for (std::size_t j = i + 1; j < n; ++j) {
      if (detail::origin_on_segment(u[i], u[j])) return true;
      for (std::size_t k = j + 1; k < n; ++k) {
        if (is_zero(cross(u[j] - u[i], u[k] - u[i]))) continue;  // collinear
        if (detail::origin_in_triangle(u[i], u[j], u[k])) return true;
        for (std::size_t l = k + 1; l < n; ++l) {
          if (sgn(det(u[j] - u[i], u[k] - u[i], u[l] - u[i])) == 0) continue;  // coplanar
          if (detail::origin_in_tetrahedron(u[i], u[j], u[k], u[l])) return true;
        }
      }
    }
  }
  return false;
}

// The closed convex hulls of a and b share a point.
inline bool hulls_meet(const std::vector<Q3>& a, const std::vector<Q3>& b) {
  // Quick answer for sets apart on an axis (the hull lies within the box).
  auto apart = [&](auto coord) {
    mpq_class amin = coord(a[0]), amax = amin, bmin = coord(b[0]), bmax = bmin;
    for (const Q3& p : a) amin = std::min(amin, coord(p)), amax = std::max(amax, coord(p));
    for (const Q3& p : b) bmin = std::min(bmin, coord(p)), bmax = std::max(bmax, coord(p));
    return amax < bmin || bmax < amin;
  };
  if (apart([](const Q3& p) { return p.x; }) || apart([](const Q3& p) { return p.y; }) ||
      apart([](const Q3& p) { return p.z; }))
    return false;
  std::vector<Q3> diff;
  for (const Q3& p : a)
    for (const Q3& q : b) diff.push_back(p - q);
  return origin_in_hull(diff);
}

}  // namespace vesk_test
