#pragma once
// Exact brute-force oracle of the lower envelope of triangles in space, over
// mpq_class and independent of the library: the height of each closed
// triangle above a point of the xy-plane, and the set of triangles lowest
// there.
//
// - A non-vertical triangle (projection not collinear) is defined over the
//   points of its closed projected triangle; its height comes from the
//   barycentric coordinates of the point.
// - A vertical triangle (collinear projection) is defined over the points of
//   its projected segment; above such a point the triangle is a vertical
//   segment, whose lowest (highest) point lies on one of the edges above it.
// - A triangle whose three vertices project to one point is defined nowhere.
//
// Also: a writer of the triangles file format (a count, then nine numbers per
// triangle), so that a failing random case can be replayed.

#include <gmpxx.h>

#include <cstddef>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/Exact_linear_oracle.h"

namespace VESK::test {

struct Q3 {
  mpq_class x, y, z;
  friend bool operator==(const Q3& a, const Q3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  }
  friend std::ostream& operator<<(std::ostream& os, const Q3& p) {
    return os << p.x << ' ' << p.y << ' ' << p.z;
  }
};

struct Q_triangle {
  Q3 v[3];
  friend std::ostream& operator<<(std::ostream& os, const Q_triangle& t) {
    return os << t.v[0] << "  " << t.v[1] << "  " << t.v[2];
  }
};

inline Qpoint xy(const Q3& p) { return {p.x, p.y}; }

// +1 for a left turn p, q, r.
inline int orient2(const Qpoint& p, const Qpoint& q, const Qpoint& r) {
  return sgn((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
}

// q on the closed segment pr (which may be a single point).
inline bool on_segment(const Qpoint& p, const Qpoint& q, const Qpoint& r) {
  if (orient2(p, q, r) != 0) return false;
  return sgn((q.x - p.x) * (q.x - r.x) + (q.y - p.y) * (q.y - r.y)) <= 0;
}

// p in the closed triangle abc, whose orientation is not 0.
inline bool in_triangle(const Qpoint& a, const Qpoint& b, const Qpoint& c, const Qpoint& p) {
  const int o = orient2(a, b, c);
  return orient2(a, b, p) * o >= 0 && orient2(b, c, p) * o >= 0 && orient2(c, a, p) * o >= 0;
}

// The z of the edge ab above p, p on the projection of ab (a and b may
// project to one point: then both ends count, and `lower` picks).
inline mpq_class edge_height(const Q3& a, const Q3& b, const Qpoint& p, bool lower) {
  const Qpoint pa = xy(a), pb = xy(b);
  if (pa == pb) return (a.z < b.z) == lower ? a.z : b.z;
  const mpq_class dx = pb.x - pa.x, dy = pb.y - pa.y;
  const mpq_class s = (sgn(dx) != 0) ? (p.x - pa.x) / dx : (p.y - pa.y) / dy;
  return a.z + s * (b.z - a.z);
}

// The height of t above p: the lowest (lower) or highest point of t over p;
// nothing when t is not defined over p.
inline std::optional<mpq_class> triangle_height(const Q_triangle& t, const Qpoint& p,
                                                bool lower = true) {
  const Qpoint a = xy(t.v[0]), b = xy(t.v[1]), c = xy(t.v[2]);
  const int o = orient2(a, b, c);
  if (o != 0) {  // non-vertical: barycentric coordinates
    if (!in_triangle(a, b, c, p)) return std::nullopt;
    const mpq_class area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    const mpq_class la = ((b.x - p.x) * (c.y - p.y) - (c.x - p.x) * (b.y - p.y)) / area;
    const mpq_class lb = ((c.x - p.x) * (a.y - p.y) - (a.x - p.x) * (c.y - p.y)) / area;
    const mpq_class lc = 1 - la - lb;
    return la * t.v[0].z + lb * t.v[1].z + lc * t.v[2].z;
  }
  if (a == b && b == c) return std::nullopt;  // projects to one point
  std::optional<mpq_class> best;
  for (int i = 0; i < 3; ++i) {
    const Q3& u = t.v[i];
    const Q3& w = t.v[(i + 1) % 3];
    if (!on_segment(xy(u), p, xy(w))) continue;
    const mpq_class z = edge_height(u, w, p, lower);
    if (!best || (lower ? z < *best : z > *best)) best = z;
  }
  return best;
}

// The indices of the triangles that reach the minimum height above p, in
// increasing order; empty when none is defined over p.
inline std::vector<std::size_t> lowest_triangles(const std::vector<Q_triangle>& ts,
                                                 const Qpoint& p) {
  std::vector<std::size_t> out;
  std::optional<mpq_class> best;
  for (std::size_t i = 0; i < ts.size(); ++i) {
    const std::optional<mpq_class> z = triangle_height(ts[i], p);
    if (!z) continue;
    if (!best || *z < *best) {
      best = z;
      out.assign(1, i);
    } else if (*z == *best) {
      out.push_back(i);
    }
  }
  return out;
}

// Writes the triangles file that reproduces a case; false when it cannot.
inline bool write_triangles_file(const std::string& path, const std::vector<Q_triangle>& ts) {
  std::ofstream os(path);
  if (!os) return false;
  os << ts.size() << '\n';
  for (const Q_triangle& t : ts) os << t << '\n';
  return static_cast<bool>(os);
}

}  // namespace VESK::test
