#pragma once
// Shared pieces of the plane surface tests: the traits under test, surfaces
// from exact coefficients, and the decoding of the Objects the traits write.

#include <VESK/Env_plane_traits_3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <list>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/Exact_plane_oracle.h"
#include "support/Kernel_2_tools.h"
#include "support/Random_planes.h"

namespace VESK::test {

using Plane_traits = Env_plane_traits_3<Kernel>;
using Env_plane = Plane_traits::_Env_plane;
using Plane_curve = Plane_traits::X_monotone_curve_2;

inline Env_plane surface(const Q_plane& h) { return Env_plane(to_plane_3(h)); }
inline Env_plane surface(int a, int b, int c, int d) { return surface(Q_plane{a, b, c, d}); }

inline Q_plane to_q_plane(const Kernel::Plane_3& h) {
  return {to_mpq(h.a()), to_mpq(h.b()), to_mpq(h.c()), to_mpq(h.d())};
}

// The line a x + b y + c = 0 over mpq_class.
struct Q_line {
  mpq_class a, b, c;
  bool contains(const Qpoint& p) const { return a * p.x + b * p.y + c == 0; }
  friend std::ostream& operator<<(std::ostream& os, const Q_line& l) {
    return os << l.a << " x + " << l.b << " y + " << l.c << " = 0";
  }
};

inline Q_line to_q_line(const Kernel::Line_2& l) {
  return {to_mpq(l.a()), to_mpq(l.b()), to_mpq(l.c())};
}

// The same point set (proportional coefficients, either sign), neither null.
inline bool same_line(const Q_line& l, const Q_line& m) {
  if ((l.a == 0 && l.b == 0) || (m.a == 0 && m.b == 0)) return false;
  return l.a * m.b == l.b * m.a && l.a * m.c == l.c * m.a && l.b * m.c == l.c * m.b;
}

// What one call of projected_intersections wrote.
struct Written_intersection {
  enum Kind { NOTHING, POINT, CURVE, OTHER };
  Kind kind = NOTHING;
  Qpoint point;
  std::optional<Plane_curve> curve;
  unsigned multiplicity = 0;
  std::size_t count = 0;
};

inline Written_intersection written_intersection(const Env_plane& s1, const Env_plane& s2) {
  std::list<Object> out;
  Plane_traits().projected_intersections(s1, s2, std::back_inserter(out));
  Written_intersection w;
  w.count = out.size();
  if (out.empty()) return w;
  Kernel::Point_2 p;
  Plane_traits::Intersection_curve c;
  if (out.front().assign(p)) {
    w.kind = Written_intersection::POINT;
    w.point = to_qpoint(p);
  } else if (out.front().assign(c)) {
    w.kind = Written_intersection::CURVE;
    w.curve = c.first;
    w.multiplicity = c.second;
  } else {
    w.kind = Written_intersection::OTHER;
  }
  return w;
}

// The exact projected intersection: the crossing point of two vertical
// traces, or the line where two non-vertical planes are equal; nothing for
// parallel or equal planes and for a vertical against a non-vertical plane.
struct Expected_intersection {
  Written_intersection::Kind kind = Written_intersection::NOTHING;
  Qpoint point;
  Q_line line;
};

inline Expected_intersection oracle_projected_intersection(const Q_plane& h1, const Q_plane& h2) {
  Expected_intersection e;
  if (h1.is_vertical() && h2.is_vertical()) {
    const mpq_class det = h1.a * h2.b - h2.a * h1.b;
    if (det == 0) return e;
    e.kind = Written_intersection::POINT;
    e.point = {(h1.b * h2.d - h2.b * h1.d) / det, (h2.a * h1.d - h1.a * h2.d) / det};
    return e;
  }
  if (h1.is_vertical() || h2.is_vertical()) return e;
  // -(a1 x + b1 y + d1) / c1 = -(a2 x + b2 y + d2) / c2
  const Q_line l{h1.a * h2.c - h2.a * h1.c, h1.b * h2.c - h2.b * h1.c, h1.d * h2.c - h2.d * h1.c};
  if (l.a == 0 && l.b == 0) return e;  // parallel or equal
  e.kind = Written_intersection::CURVE;
  e.line = l;
  return e;
}

inline std::string describe(const std::vector<Q_plane>& planes) {
  std::ostringstream os;
  os << planes.size();
  for (const Q_plane& h : planes) os << "\n  " << h;
  return os.str();
}

// Every permutation of 0 .. n-1, in lexicographic order.
inline std::vector<std::vector<std::size_t>> every_order(std::size_t n) {
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::vector<std::vector<std::size_t>> out;
  do out.push_back(order);
  while (std::next_permutation(order.begin(), order.end()));
  return out;
}

// The dual point (-a/c, -b/c, -d/c) of a x + b y + c z + d = 0, in doubles:
// exact for integer duals, within rounding for the others (qhull only sees
// doubles).
inline std::vector<std::array<double, 3>> dual_points(const std::vector<Q_plane>& planes) {
  std::vector<std::array<double, 3>> out;
  for (const Q_plane& h : planes) {
    const mpq_class a = -h.a / h.c, b = -h.b / h.c, d = -h.d / h.c;
    out.push_back({a.get_d(), b.get_d(), d.get_d()});
  }
  return out;
}

}  // namespace VESK::test
