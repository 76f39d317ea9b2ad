#pragma once
// Test helpers for the triangle surfaces: building lazy-kernel points and
// surfaces from integers, converting them to the exact oracle's points, and a
// seeded generator of small-integer triangles in which vertical, coplanar,
// edge-sharing and point-projecting triangles are common.

#include <VESK/Env_triangle_traits_3.h>

#include <ostream>
#include <random>
#include <vector>

#include "support/Exact_envelope_3.h"
#include "support/Kernel_2_tools.h"

namespace VESK::test {

using Tri_traits = Env_triangle_traits_3<Kernel>;
using Tri = Env_triangle_3<Kernel>;

struct IP {
  int x, y, z;
  friend std::ostream& operator<<(std::ostream& os, const IP& p) {
    return os << '(' << p.x << ',' << p.y << ',' << p.z << ')';
  }
};

inline Kernel::Point_3 P3(const IP& p) {
  return Kernel::Point_3(Kernel::FT(p.x), Kernel::FT(p.y), Kernel::FT(p.z));
}
inline Tri triangle(const IP& a, const IP& b, const IP& c) {
  return Tri(Kernel::Triangle_3(P3(a), P3(b), P3(c)));
}
inline Tri segment_surface(const IP& a, const IP& b) { return Tri(P3(a), P3(b)); }

inline Q3 to_q3(const Kernel::Point_3& p) { return {to_mpq(p.x()), to_mpq(p.y()), to_mpq(p.z())}; }
inline Q3 to_q3(const IP& p) { return {p.x, p.y, p.z}; }
inline Q_triangle to_q_triangle(const Tri& t) {
  return {{to_q3(t.vertex(0)), to_q3(t.vertex(1)), to_q3(t.vertex(2))}};
}
inline Q_triangle to_q_triangle(const IP& a, const IP& b, const IP& c) {
  return {{to_q3(a), to_q3(b), to_q3(c)}};
}

// Small-integer triangles with many degeneracies. Each call of triangle()
// draws one kind: general, vertical (collinear projection), one vertex
// above another, projecting to a point, coplanar with or sharing an edge
// with an earlier triangle.
class Random_triangles {
 public:
  Random_triangles(unsigned seed, int r) : gen_(seed), r_(r) {}

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  IP point() { return {pick(-r_, r_), pick(-r_, r_), pick(-r_, r_)}; }

  // With allow_point_projection false, no triangle projects to a point.
  Q_triangle triangle(bool allow_point_projection = true) {
    Q_triangle t;
    for (;;) {
      t = draw();
      const Qpoint a = xy(t.v[0]), b = xy(t.v[1]), c = xy(t.v[2]);
      if (allow_point_projection || !(a == b && b == c)) break;
    }
    made_.push_back(t);
    return t;
  }

  // A non-vertical triangle, often coplanar with or sharing an edge with an
  // earlier non-vertical one.
  Q_triangle non_vertical() {
    for (;;) {
      const Q_triangle t = triangle(false);
      if (orient2(xy(t.v[0]), xy(t.v[1]), xy(t.v[2])) != 0) return t;
    }
  }

 private:
  Q3 grid() { return to_q3(point()); }

  Q_triangle draw() {
    const int kind = pick(0, 9);
    const Q3 a = grid(), b = grid();
    switch (kind) {
      case 0:
      case 1: {  // vertical: the third projection on the line of the first two
        const int k = pick(-2, 2);
        const Q3 c{a.x + k * (b.x - a.x), a.y + k * (b.y - a.y), mpq_class(pick(-r_, r_))};
        return {{a, b, c}};
      }
      case 2: {  // one vertex above another
        const Q3 c{a.x, a.y, mpq_class(pick(-r_, r_))};
        return {{a, c, b}};
      }
      case 3:  // projects to a point (rarely)
        if (pick(0, 3) == 0) return {{a, {a.x, a.y, a.z + 1}, {a.x, a.y, a.z - 2}}};
        break;
      case 4:
      case 5:
        if (!made_.empty()) {  // shares an edge with an earlier triangle
          const Q_triangle& o = made_[pick(0, static_cast<int>(made_.size()) - 1)];
          const int i = pick(0, 2);
          return {{o.v[i], o.v[(i + 1) % 3], grid()}};
        }
        break;
      case 6:
        if (!made_.empty()) {  // in the plane of an earlier triangle
          const Q_triangle& o = made_[pick(0, static_cast<int>(made_.size()) - 1)];
          auto in_plane = [&] {
            const int i = pick(-1, 2), j = pick(-1, 2);
            const Q3& p = o.v[0];
            const Q3 u{o.v[1].x - p.x, o.v[1].y - p.y, o.v[1].z - p.z};
            const Q3 v{o.v[2].x - p.x, o.v[2].y - p.y, o.v[2].z - p.z};
            return Q3{p.x + i * u.x + j * v.x, p.y + i * u.y + j * v.y, p.z + i * u.z + j * v.z};
          };
          return {{in_plane(), in_plane(), in_plane()}};
        }
        break;
      default:
        break;
    }
    return {{a, b, grid()}};
  }

  std::mt19937 gen_;
  int r_;
  std::vector<Q_triangle> made_;
};

inline Kernel::FT to_ft(const mpq_class& q) { return Kernel::FT(Gmpq(q.get_mpq_t())); }
inline Kernel::Point_3 to_point_3(const Q3& p) {
  return Kernel::Point_3(to_ft(p.x), to_ft(p.y), to_ft(p.z));
}
inline Tri to_tri(const Q_triangle& t) {
  return Tri(Kernel::Triangle_3(to_point_3(t.v[0]), to_point_3(t.v[1]), to_point_3(t.v[2])));
}

}  // namespace VESK::test
