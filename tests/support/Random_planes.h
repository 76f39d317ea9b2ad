#pragma once
// Seeded random planes for envelope and plane-traits tests, over mpq_class
// (Q_plane), with their conversion to the lazy kernel.
//
// - grid_planes: small integer coefficients, where parallel, coincident
//   (scaled, also by a negative factor), vertical, horizontal and concurrent
//   planes (three or more through one line, or through one point) are common.
// - general_planes: non-vertical planes with large random coefficients, in
//   general position with overwhelming probability (callers that rely on it
//   check it with in_general_position).
// Never a plane with a = b = c = 0.

#include <VESK/Kernel.h>

#include <random>
#include <vector>

#include "support/Exact_plane_oracle.h"

namespace VESK::test {

inline Kernel::Plane_3 to_plane_3(const Q_plane& h) {
  auto ft = [](const mpq_class& x) { return Kernel::FT(Gmpq(x.get_mpq_t())); };
  return Kernel::Plane_3(ft(h.a), ft(h.b), ft(h.c), ft(h.d));
}

class Random_planes {
 public:
  explicit Random_planes(unsigned seed) : gen_(seed) {}

  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  bool one_in(int n) { return uniform(0, n - 1) == 0; }
  std::mt19937& generator() { return gen_; }

  // A fresh grid plane: a, b in [-2, 2], d in [-3, 3], c in [-2, 2] and zero
  // (vertical) about once in five.
  Q_plane fresh_grid_plane() {
    for (;;) {
      Q_plane h{uniform(-2, 2), uniform(-2, 2), one_in(5) ? 0 : uniform(-2, 2), uniform(-3, 3)};
      if (!h.is_null()) return h;
    }
  }

  // n planes, each either fresh or related to earlier ones.
  std::vector<Q_plane> grid_planes(int n) {
    std::vector<Q_plane> out;
    while (static_cast<int>(out.size()) < n) {
      if (out.empty()) {
        out.push_back(fresh_grid_plane());
        continue;
      }
      const Q_plane& e = out[uniform(0, static_cast<int>(out.size()) - 1)];
      const Q_plane& f = out[uniform(0, static_cast<int>(out.size()) - 1)];
      Q_plane h;
      switch (uniform(0, 5)) {
        case 0:  // parallel to an earlier plane
          h = {e.a, e.b, e.c, uniform(-3, 3)};
          break;
        case 1: {  // the same plane, scaled (a negative factor turns it over)
          static const int factors[] = {-2, -1, 2, 3};
          const int k = factors[uniform(0, 3)];
          h = {k * e.a, k * e.b, k * e.c, k * e.d};
          break;
        }
        case 2: {  // through the common line of two earlier planes
          const int l = uniform(-2, 2), m = uniform(-2, 2);
          h = {l * e.a + m * f.a, l * e.b + m * f.b, l * e.c + m * f.c, l * e.d + m * f.d};
          break;
        }
        case 3: {  // through a grid point
          const int px = uniform(-2, 2), py = uniform(-2, 2), pz = uniform(-2, 2);
          h = fresh_grid_plane();
          h.d = -(h.a * px + h.b * py + h.c * pz);
          break;
        }
        default:
          h = fresh_grid_plane();
      }
      if (!h.is_null()) out.push_back(h);
    }
    return out;
  }

  // n non-vertical planes with coefficients in [-r, r], c != 0.
  std::vector<Q_plane> general_planes(int n, int r = 1000) {
    std::vector<Q_plane> out;
    while (static_cast<int>(out.size()) < n) {
      Q_plane h{uniform(-r, r), uniform(-r, r), uniform(-r, r), uniform(-r, r)};
      if (h.c != 0) out.push_back(h);
    }
    return out;
  }

  // A grid point, or a rational point with denominators up to 4.
  Qpoint point(int r = 3) {
    if (one_in(2)) return {uniform(-r, r), uniform(-r, r)};
    Qpoint p{mpq_class(uniform(-4 * r, 4 * r), uniform(1, 4)),
         mpq_class(uniform(-4 * r, 4 * r), uniform(1, 4))};
    p.x.canonicalize();
    p.y.canonicalize();
    return p;
  }

  // A point of the trace a x + b y + d = 0 of a vertical plane.
  Qpoint point_on_trace(const Q_plane& h) {
    mpq_class t(uniform(-6, 6), uniform(1, 3));
    t.canonicalize();
    Qpoint p;
    if (h.b != 0) {
      p.x = t;
      p.y = -(h.a * t + h.d) / h.b;
    } else {
      p.x = -h.d / h.a;
      p.y = t;
    }
    return p;
  }

 private:
  std::mt19937 gen_;
};

// No two planes parallel, no three through one line, no four through one
// point (every plane non-vertical). Costs n^4 exact tests: for small sets.
inline bool in_general_position(const std::vector<Q_plane>& planes) {
  const int n = static_cast<int>(planes.size());
  auto det3 = [](const mpq_class& a, const mpq_class& b, const mpq_class& c, const mpq_class& d,
                 const mpq_class& e, const mpq_class& f, const mpq_class& g, const mpq_class& h,
                 const mpq_class& i) -> mpq_class {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  };
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const Q_plane &p = planes[i], &q = planes[j];
      if (p.a * q.c == q.a * p.c && p.b * q.c == q.b * p.c) return false;  // parallel
      for (int k = j + 1; k < n; ++k) {
        const Q_plane& r = planes[k];
        // three through one line (or parallel lines): the normals are dependent
        if (det3(p.a, p.b, p.c, q.a, q.b, q.c, r.a, r.b, r.c) == 0) return false;
        for (int m = k + 1; m < n; ++m) {
          const Q_plane& s = planes[m];
          const mpq_class det4 =
              p.a * det3(q.b, q.c, q.d, r.b, r.c, r.d, s.b, s.c, s.d) -
              p.b * det3(q.a, q.c, q.d, r.a, r.c, r.d, s.a, s.c, s.d) +
              p.c * det3(q.a, q.b, q.d, r.a, r.b, r.d, s.a, s.b, s.d) -
              p.d * det3(q.a, q.b, q.c, r.a, r.b, r.c, s.a, s.b, s.c);
          if (det4 == 0) return false;  // four through one point
        }
      }
    }
  return true;
}

}  // namespace VESK::test
