#pragma once
// Test-only traits for the intersecting sweep: the exact test traits over
// mpq_class plus intersect and split, and an exact oracle of the pieces that
// a set of crossing and overlapping curves cuts itself into.
//
// Curves carry an id so that a test can tell which subcurves the sweep
// intersected: an input curve keeps its id through every split, and each
// overlap curve that intersect makes gets a fresh one. The traits count the
// intersect calls per unordered pair of ids of curves on different lines.

#include <gmpxx.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include <VESK/Support/Object.h>

#include "support/Exact_linear_traits.h"
#include "support/Random_curves.h"

namespace VESK::test {

struct Xcurve : Qcurve {
  int id = -1;
  Xcurve() = default;
  Xcurve(const Qcurve& c, int i = -1) : Qcurve(c), id(i) {}
};

// A point of the supporting line of c, offset from p by c's direction.
inline Qpoint q_step(const Qcurve& c, const Qpoint& p, int sign) {
  return Qpoint(p.x + sign * c.dx(), p.y + sign * c.dy());
}

// The part of c's line from l to r, each end missing when unset.
inline Qcurve q_piece(const Qcurve& c, const std::optional<Qpoint>& l,
                      const std::optional<Qpoint>& r) {
  if (l && r) return Qcurve::segment(*l, *r);
  if (l) return Qcurve::ray(*l, q_step(c, *l, 1));
  if (r) return Qcurve::ray(*r, q_step(c, *r, -1));
  return Qcurve::line(c.left(), c.right());
}

inline std::optional<Qpoint> q_left(const Qcurve& c) {
  return c.has_left() ? std::optional<Qpoint>(c.left()) : std::nullopt;
}
inline std::optional<Qpoint> q_right(const Qcurve& c) {
  return c.has_right() ? std::optional<Qpoint>(c.right()) : std::nullopt;
}

inline bool q_same_line(const Qcurve& a, const Qcurve& b) {
  return a.dx() * b.dy() == a.dy() * b.dx() &&
         a.dx() * (b.left().y - a.left().y) == a.dy() * (b.left().x - a.left().x);
}

// What two curves share: nothing, one point (multiplicity 1 for a crossing
// or touching, 0 for collinear curves that only share an end), or a piece.
struct Q_meet {
  enum Kind { NONE, POINT, PIECE } kind = NONE;
  Qpoint point;
  unsigned multiplicity = 0;
  Qcurve piece;
};

inline Q_meet q_meet(const Qcurve& a, const Qcurve& b) {
  Q_meet m;
  const mpq_class ax = a.dx(), ay = a.dy(), bx = b.dx(), by = b.dy();
  const mpq_class det = ax * by - ay * bx;
  if (det != 0) {
    const mpq_class t = ((b.left().x - a.left().x) * by - (b.left().y - a.left().y) * bx) / det;
    const Qpoint p(a.left().x + t * ax, a.left().y + t * ay);
    if (q_lies_on(a, p) && q_lies_on(b, p)) {
      m.kind = Q_meet::POINT;
      m.point = p;
      m.multiplicity = 1;
    }
    return m;
  }
  const mpq_class side = ax * (b.left().y - a.left().y) - ay * (b.left().x - a.left().x);
  if (side != 0) return m;
  // Collinear: from the larger present left end to the smaller present right end.
  std::optional<Qpoint> l = q_left(a), r = q_right(a);
  if (b.has_left() && (!l || q_compare_xy(*l, b.left()) == SMALLER)) l = b.left();
  if (b.has_right() && (!r || q_compare_xy(*r, b.right()) == LARGER)) r = b.right();
  if (l && r) {
    const Comparison_result c = q_compare_xy(*l, *r);
    if (c == LARGER) return m;
    if (c == EQUAL) {
      m.kind = Q_meet::POINT;
      m.point = *l;
      return m;
    }
  }
  m.kind = Q_meet::PIECE;
  m.piece = q_piece(a, l, r);
  return m;
}

template <class Base>
class Intersecting_test_traits : public Base {
 public:
  using Point_2 = Qpoint;
  using X_monotone_curve_2 = Xcurve;
  using Intersection_point = std::pair<Qpoint, unsigned int>;

  template <class Out>
  Out intersect(const Xcurve& a, const Xcurve& b, Out out) const {
    if (!q_same_line(a, b)) ++m_calls[std::minmax(a.id, b.id)];
    const Q_meet m = q_meet(a, b);
    if (m.kind == Q_meet::POINT) *out++ = make_object(Intersection_point(m.point, m.multiplicity));
    if (m.kind == Q_meet::PIECE) *out++ = make_object(Xcurve(m.piece, m_next_overlap_id++));
    return out;
  }

  void split(const Xcurve& cv, const Qpoint& p, Xcurve& l, Xcurve& r) const {
    const Xcurve whole = cv;  // the outputs may alias cv
    l = Xcurve(q_piece(whole, q_left(whole), p), whole.id);
    r = Xcurve(q_piece(whole, p, q_right(whole)), whole.id);
  }

  // intersect calls per unordered pair of ids of curves on different lines
  // (an overlap is intersected again each time it is merged).
  const std::map<std::pair<int, int>, int>& calls() const { return m_calls; }

 private:
  mutable std::map<std::pair<int, int>, int> m_calls;
  mutable int m_next_overlap_id = 1000000;
};

using Intersecting_segment_traits = Intersecting_test_traits<Exact_segment_traits>;
using Intersecting_linear_traits = Intersecting_test_traits<Exact_linear_traits>;

// A curve as a point set: its present ends, its direction and, for a line,
// where it crosses an axis. Equal keys mean equal curves whatever points a
// ray or line happens to keep.
using Q_curve_key = std::tuple<bool, mpq_class, mpq_class, bool, mpq_class, mpq_class, mpq_class,
                               mpq_class, mpq_class>;
inline Q_curve_key q_key(const Qcurve& c) {
  const mpq_class zero(0);
  const mpq_class sx = c.is_vertical() ? mpq_class(0) : mpq_class(1);
  const mpq_class sy = c.is_vertical() ? mpq_class(1) : mpq_class(c.dy() / c.dx());
  const mpq_class at = c.is_vertical() ? c.left().x : c.y_at(0);
  return {c.has_left(),  c.has_left() ? c.left().x : zero,   c.has_left() ? c.left().y : zero,
          c.has_right(), c.has_right() ? c.right().x : zero, c.has_right() ? c.right().y : zero,
          sx,            sy,                                  at};
}

inline bool q_less_xy(const Qpoint& a, const Qpoint& b) { return q_compare_xy(a, b) == SMALLER; }

// The oracle: the finite points where something happens (curve ends and
// every point two curves share, the ends of common pieces included), and the
// distinct pieces the curves are cut into at those points.
struct Q_arrangement_oracle {
  std::vector<Qpoint> points;       // sorted, distinct
  std::vector<Qcurve> pieces;       // distinct as point sets
  std::vector<Qpoint> crossings;    // points interior to two curves that cross there

  explicit Q_arrangement_oracle(const std::vector<Qcurve>& cs) {
    for (const Qcurve& c : cs) {
      if (c.has_left()) points.push_back(c.left());
      if (c.has_right()) points.push_back(c.right());
    }
    for (std::size_t i = 0; i < cs.size(); ++i)
      for (std::size_t j = i + 1; j < cs.size(); ++j) {
        const Q_meet m = q_meet(cs[i], cs[j]);
        if (m.kind == Q_meet::POINT) {
          points.push_back(m.point);
          if (!q_is_end_of(cs[i], m.point) && !q_is_end_of(cs[j], m.point))
            crossings.push_back(m.point);
        }
        if (m.kind == Q_meet::PIECE) {
          if (m.piece.has_left()) points.push_back(m.piece.left());
          if (m.piece.has_right()) points.push_back(m.piece.right());
        }
      }
    sort_unique(points);
    sort_unique(crossings);
    std::set<Q_curve_key> seen;
    for (const Qcurve& c : cs) {
      std::vector<Qpoint> cuts;
      for (const Qpoint& p : points)
        if (q_lies_on(c, p) && !q_is_end_of(c, p)) cuts.push_back(p);
      std::optional<Qpoint> from = q_left(c);
      for (const Qpoint& p : cuts) {
        add(q_piece(c, from, p), seen);
        from = p;
      }
      add(q_piece(c, from, q_right(c)), seen);
    }
  }

 private:
  static void sort_unique(std::vector<Qpoint>& v) {
    std::sort(v.begin(), v.end(), q_less_xy);
    v.erase(std::unique(v.begin(), v.end()), v.end());
  }
  void add(const Qcurve& c, std::set<Q_curve_key>& seen) {
    if (seen.insert(q_key(c)).second) pieces.push_back(c);
  }
};

}  // namespace VESK::test

namespace VESK::test {

// Seeded random curves that cross, touch and overlap, on a small integer
// grid so that degenerate cases are common, and forced in besides: a third
// of the curves start at an existing end, a sixth continue or overlap an
// existing curve along its line, a sixth are vertical. With rays and lines,
// a fifth of the curves are rays and a tenth lines, and no three curves
// share a line.
// At most most_on_a_line curves share a line when rays and lines are drawn
// (two, as in an overlay of two arrangements, unless asked for more).
inline std::vector<Qcurve> random_crossing_curves(std::uint32_t seed, int n, int grid,
                                                  bool rays_and_lines, int most_on_a_line = 2) {
  Random_curves gen(seed);
  std::vector<Qcurve> out;
  std::vector<Qpoint> ends;
  while (static_cast<int>(out.size()) < n) {
    Qpoint p(gen.coord(grid), gen.coord(grid));
    if (!ends.empty() && gen.pick(3) == 0) p = ends[gen.pick(static_cast<int>(ends.size()))];
    Qpoint q(gen.coord(grid), gen.coord(grid));
    const int shape = gen.pick(6);
    if (shape == 0) q = Qpoint(p.x, q.y);
    if (shape == 1 && !out.empty()) {
      // Along an existing curve's line, from one of its points.
      const Qcurve& c = out[gen.pick(static_cast<int>(out.size()))];
      p = q_step(c, c.left(), gen.pick(3) - 1);
      q = q_step(c, p, gen.pick(2) == 0 ? -2 : 1 + gen.pick(2));
    }
    if (p == q) continue;
    Qcurve c = Qcurve::segment(p, q);
    if (rays_and_lines) {
      const int kind = gen.pick(10);
      if (kind < 2) c = Qcurve::ray(p, q);
      if (kind == 2) c = Qcurve::line(p, q);
    }
    if (rays_and_lines &&
        std::count_if(out.begin(), out.end(), [&](const Qcurve& d) { return q_same_line(c, d); }) >=
            most_on_a_line)
      continue;
    out.push_back(c);
    if (c.has_left()) ends.push_back(c.left());
    if (c.has_right()) ends.push_back(c.right());
  }
  return out;
}

}  // namespace VESK::test
