#pragma once
// Seeded random inputs for sweeps and arrangements over the exact test
// traits: sets of segments, rays and lines on a small integer grid whose
// curves meet only at common ends, with the degenerate cases forced in
// (shared endpoints, collinear neighbours, vertical and horizontal pieces).
// Everything is decided exactly over mpq_class.

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/Exact_linear_traits.h"

namespace VESK::test {

inline bool q_is_end_of(const Qcurve& c, const Qpoint& p) {
  return (c.has_left() && c.left() == p) || (c.has_right() && c.right() == p);
}

// Whether p lies on the closed curve c (its line, between its ends).
inline bool q_lies_on(const Qcurve& c, const Qpoint& p) {
  Exact_segment_traits tr;
  if (c.is_vertical()) {
    if (p.x != c.left().x) return false;
  } else if (tr.compare_y_at_x(p, c) != EQUAL) {
    return false;
  }
  if (c.has_left() && q_compare_xy(p, c.left()) == SMALLER) return false;
  if (c.has_right() && q_compare_xy(p, c.right()) == LARGER) return false;
  return true;
}

// Whether two curves meet only at points that are ends of both.
inline bool q_interiors_disjoint(const Qcurve& a, const Qcurve& b) {
  // Line through a: n . x = k with n = (dy, -dx).
  const mpq_class ax = a.dx(), ay = a.dy(), bx = b.dx(), by = b.dy();
  const mpq_class det = ax * by - ay * bx;
  if (det == 0) {
    // Parallel: disjoint unless collinear with overlapping closed ranges.
    const mpq_class side = ax * (b.left().y - a.left().y) - ay * (b.left().x - a.left().x);
    if (side != 0) return true;
    // Collinear: they may share at most one point, an end of both.
    const auto before = [](const Qpoint& p, const Qpoint& q) { return q_compare_xy(p, q) == SMALLER; };
    // a's right end before b's left end (or the reverse), touching allowed.
    if (a.has_right() && b.has_left()) {
      if (before(a.right(), b.left())) return true;
      if (a.right() == b.left()) return true;
    }
    if (b.has_right() && a.has_left()) {
      if (before(b.right(), a.left())) return true;
      if (b.right() == a.left()) return true;
    }
    return false;
  }
  // The lines cross at one point p.
  const mpq_class t =
      ((b.left().x - a.left().x) * by - (b.left().y - a.left().y) * bx) / det;
  const Qpoint p(a.left().x + t * ax, a.left().y + t * ay);
  if (!q_lies_on(a, p) || !q_lies_on(b, p)) return true;
  return q_is_end_of(a, p) && q_is_end_of(b, p);
}

struct Random_curve_options {
  int grid = 8;             // coordinates in [-grid, grid]
  int attempts = 60;        // candidate curves tried
  bool rays_and_lines = false;
  int isolated_points = 0;  // points off every curve, distinct
};

class Random_curves {
 public:
  explicit Random_curves(std::uint32_t seed) : m_rng(seed) {}

  int coord(int grid) { return std::uniform_int_distribution<int>(-grid, grid)(m_rng); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

  // Curves that meet only at common ends. Half of the candidates start at an
  // existing end and a third end at one (closing cycles); a third are forced
  // vertical or horizontal.
  std::vector<Qcurve> curves(const Random_curve_options& o) {
    std::vector<Qcurve> out;
    std::vector<Qpoint> ends;
    for (int i = 0; i < o.attempts; ++i) {
      Qpoint p(coord(o.grid), coord(o.grid));
      if (!ends.empty() && pick(2) == 0) p = ends[pick(static_cast<int>(ends.size()))];
      Qpoint q(coord(o.grid), coord(o.grid));
      const int shape = pick(6);
      if (shape == 0) q = Qpoint(p.x, q.y);  // vertical
      if (shape == 1) q = Qpoint(q.x, p.y);  // horizontal
      if (!ends.empty() && (shape == 2 || shape == 3)) q = ends[pick(static_cast<int>(ends.size()))];
      if (p == q) continue;
      Qcurve c = Qcurve::segment(p, q);
      if (o.rays_and_lines) {
        const int kind = pick(5);
        if (kind == 1 || kind == 3) c = Qcurve::ray(p, q);
        if (kind == 2) c = Qcurve::line(p, q);
      }
      bool ok = true;
      for (const Qcurve& d : out)
        if (!q_interiors_disjoint(c, d)) {
          ok = false;
          break;
        }
      // Two equal curves are not interior-disjoint; a repeated segment is
      // caught by the collinear branch.
      if (!ok) continue;
      out.push_back(c);
      if (c.has_left()) ends.push_back(c.left());
      if (c.has_right()) ends.push_back(c.right());
    }
    return out;
  }

  // Distinct points not on any of the curves.
  std::vector<Qpoint> points_off(const std::vector<Qcurve>& cs, int n, int grid) {
    std::vector<Qpoint> out;
    for (int tries = 0; static_cast<int>(out.size()) < n && tries < 50 * n + 50; ++tries) {
      const Qpoint p(coord(grid), coord(grid));
      bool ok = std::find(out.begin(), out.end(), p) == out.end();
      for (const Qcurve& c : cs) ok = ok && !q_lies_on(c, p);
      if (ok) out.push_back(p);
    }
    return out;
  }

  std::mt19937& engine() { return m_rng; }

 private:
  std::mt19937 m_rng;
};

template <class Curves>
std::string describe_input(std::uint32_t seed, const Curves& cs) {
  std::ostringstream os;
  os << "seed " << seed << ", " << cs.size() << " curves:";
  for (const auto& c : cs) os << ' ' << c;
  return os.str();
}

}  // namespace VESK::test
