#pragma once
// Test oracle for the lower envelope of planes a x + b y + c z + d = 0,
// computed directly over mpq_class, independently of the library.
//
// - A non-vertical plane (c != 0) is defined over every point, at height
//   -(a x + b y + d) / c.
// - A vertical plane (c = 0) is defined only over its trace a x + b y + d = 0,
//   and there it reaches arbitrarily low: it is the lowest surface there, and
//   all vertical planes through one point are equally low.
// - The expected set at a point is the set of planes that reach the minimum
//   there (input indices, increasing); no plane defined there gives the empty
//   set. A plane with a = b = c = 0 is no plane and must not be passed.
// - A writer of the planes file format replays a failing random case.
//
// For non-vertical planes in general position (no two parallel, no three
// through a common line, no four through a common point) the features of the
// envelope are also enumerated by brute force: its vertices as the triples of
// planes that meet at a lowest point, its edges as the pairs that are lowest
// together along a piece of positive length, its faces as the planes that are
// alone lowest somewhere.

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/Exact_linear_oracle.h"

namespace VESK::test {

struct Q_plane {
  mpq_class a, b, c, d;

  bool is_vertical() const { return c == 0; }
  bool is_null() const { return a == 0 && b == 0 && c == 0; }

  // a x + b y + d: zero on the trace of a vertical plane.
  mpq_class trace_value(const Qpoint& p) const { return a * p.x + b * p.y + d; }
  bool trace_contains(const Qpoint& p) const { return is_vertical() && trace_value(p) == 0; }
  // Non-vertical planes only.
  mpq_class height(const Qpoint& p) const {
    assert(!is_vertical() && "Q_plane::height: a vertical plane has no height");
    return -trace_value(p) / c;
  }

  friend std::ostream& operator<<(std::ostream& os, const Q_plane& h) {
    return os << h.a << ' ' << h.b << ' ' << h.c << ' ' << h.d;
  }
};

inline int q_sign(const mpq_class& x) { return sgn(x); }

// The order of the two heights at p, both planes defined at p: -1 when h1 is
// lower. A vertical plane is lower than a non-vertical one, two vertical ones
// are equal.
inline int oracle_compare_z(const Qpoint& p, const Q_plane& h1, const Q_plane& h2) {
  if (h1.is_vertical() || h2.is_vertical())
    return h1.is_vertical() == h2.is_vertical() ? 0 : (h1.is_vertical() ? -1 : 1);
  return q_sign(h1.height(p) - h2.height(p));
}

// The indices of the planes lowest over p, in increasing order.
inline std::vector<std::size_t> lowest_planes(const std::vector<Q_plane>& planes, const Qpoint& p) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < planes.size(); ++i)
    if (planes[i].trace_contains(p)) out.push_back(i);
  if (!out.empty()) return out;
  std::optional<mpq_class> best;
  for (std::size_t i = 0; i < planes.size(); ++i) {
    if (planes[i].is_vertical()) continue;
    const mpq_class z = planes[i].height(p);
    if (!best || z < *best) {
      best = z;
      out.clear();
    }
    if (z == *best) out.push_back(i);
  }
  return out;
}

// Writes the planes file that reproduces a case (a count, then a b c d per
// plane); false when it cannot.
inline bool write_planes_file(const std::string& path, const std::vector<Q_plane>& planes) {
  std::ofstream os(path);
  if (!os) return false;
  os << planes.size() << '\n';
  for (const Q_plane& h : planes) os << h << '\n';
  return static_cast<bool>(os);
}

// ------------------------------------------------------ features by brute force

struct Plane_envelope_features {
  std::set<std::array<int, 3>> vertices;  // increasing triples
  std::set<std::pair<int, int>> edges;    // increasing pairs
  std::set<int> faces;
};

namespace detail_plane_oracle {

// z = al x + be y + de
struct Affine {
  mpq_class al, be, de;
  explicit Affine(const Q_plane& h) : al(-h.a / h.c), be(-h.b / h.c), de(-h.d / h.c) {}
  mpq_class at(const mpq_class& x, const mpq_class& y) const { return al * x + be * y + de; }
};

}  // namespace detail_plane_oracle

// Every plane non-vertical, the set in general position (see above).
inline Plane_envelope_features brute_force_features(const std::vector<Q_plane>& planes) {
  using detail_plane_oracle::Affine;
  std::vector<Affine> f;
  for (const Q_plane& h : planes) {
    assert(!h.is_vertical() && "brute_force_features: non-vertical planes only");
    f.emplace_back(h);
  }
  const int n = static_cast<int>(f.size());
  Plane_envelope_features out;
  if (n == 1) out.faces.insert(0);

  // Edges: along the line where z_i = z_j, the parameter range where both are
  // at most every other plane must have positive length.
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      // (al_i - al_j) x + (be_i - be_j) y + (de_i - de_j) = 0
      const mpq_class la = f[i].al - f[j].al, lb = f[i].be - f[j].be, lc = f[i].de - f[j].de;
      if (la == 0 && lb == 0) continue;  // parallel
      Qpoint p0 = la != 0 ? Qpoint{-lc / la, 0} : Qpoint{0, -lc / lb};
      const Qpoint dir{lb, -la};
      std::optional<mpq_class> lo, hi;
      bool empty = false;
      for (int k = 0; k < n && !empty; ++k) {
        if (k == i || k == j) continue;
        // g(t) = z_k - z_i at p0 + t dir = u t + w >= 0
        const mpq_class u = (f[k].al - f[i].al) * dir.x + (f[k].be - f[i].be) * dir.y;
        const mpq_class w = f[k].at(p0.x, p0.y) - f[i].at(p0.x, p0.y);
        if (u == 0) {
          if (w < 0) empty = true;
          continue;
        }
        const mpq_class t = -w / u;
        if (u > 0) {
          if (!lo || t > *lo) lo = t;
        } else {
          if (!hi || t < *hi) hi = t;
        }
      }
      if (empty || (lo && hi && *lo >= *hi)) continue;
      out.edges.insert({i, j});
      out.faces.insert(i);
      out.faces.insert(j);
    }

  // Vertices: the point where z_i = z_j = z_k, lowest there.
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      for (int k = j + 1; k < n; ++k) {
        const mpq_class a1 = f[i].al - f[j].al, b1 = f[i].be - f[j].be, c1 = f[j].de - f[i].de;
        const mpq_class a2 = f[i].al - f[k].al, b2 = f[i].be - f[k].be, c2 = f[k].de - f[i].de;
        const mpq_class det = a1 * b2 - a2 * b1;
        if (det == 0) continue;
        const mpq_class x = (c1 * b2 - c2 * b1) / det, y = (a1 * c2 - a2 * c1) / det;
        const mpq_class z = f[i].at(x, y);
        bool lowest = true;
        for (int m = 0; m < n && lowest; ++m)
          if (m != i && m != j && m != k && f[m].at(x, y) <= z) lowest = false;
        if (lowest) out.vertices.insert({i, j, k});
      }

  // No edge at all (one plane, or parallel planes): the planes lowest at the
  // origin are the faces.
  if (out.edges.empty() && n > 1)
    for (std::size_t i : lowest_planes(planes, Qpoint{0, 0})) out.faces.insert(static_cast<int>(i));
  return out;
}

}  // namespace VESK::test
