#pragma once
// Random arrangements of test curves (segments, rays, lines over mpq_class) and
// an exact brute-force oracle for point location.
//
// - `random_curves` draws curves with small integer points, many of them
//   degenerate on purpose: shared endpoints, vertical pieces, parallel lines,
//   collinear segments that touch end to end. Curves that overlap are dropped.
// - `cut_at_crossings` cuts every curve at every point where another curve
//   meets it (and at extra cut points), so the pieces meet only at their ends.
// - `expected_cell` classifies a point against the pieces and points: a vertex
//   (an end or an inserted point), an edge interior, or a face interior.
// - `faces_containing` counts, by casting a ray upward over exact rationals,
//   the faces of an arrangement whose boundary cycles (outer and holes) hold p
//   an odd number of times; vertices at infinity take x = -inf / +inf on the
//   frame's sides and the x of their vertical line on its top and bottom.

#include <gmpxx.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/Arr_test_traits.h"

namespace VESK::test {

inline std::optional<Qpoint> line_intersection(const Qcurve& a, const Qcurve& b) {
  const mpq_class det = a.dx() * b.dy() - a.dy() * b.dx();
  if (det == 0) return std::nullopt;
  const mpq_class t =
      ((b.left().x - a.left().x) * b.dy() - (b.left().y - a.left().y) * b.dx()) / det;
  return Qpoint(a.left().x + t * a.dx(), a.left().y + t * a.dy());
}

inline bool same_line(const Qcurve& a, const Qcurve& b) {
  return a.dx() * b.dy() == a.dy() * b.dx() &&
         a.dx() * (b.left().y - a.left().y) == a.dy() * (b.left().x - a.left().x);
}

// Whether two curves share more than one point.
inline bool overlap(const Qcurve& a, const Qcurve& b) {
  if (!same_line(a, b)) return false;
  if (!(a.has_left() && a.has_right() && b.has_left() && b.has_right())) return true;
  return !(q_compare_xy(a.right(), b.left()) != LARGER ||
           q_compare_xy(b.right(), a.left()) != LARGER);
}

struct Curve_mix {
  int segments = 6;
  int rays = 0;
  int lines = 0;
  int lo = 0, hi = 6;  // coordinate range of the defining points
};

inline std::vector<Qcurve> random_curves(std::mt19937& rng, const Curve_mix& mix) {
  std::uniform_int_distribution<int> coord(mix.lo, mix.hi);
  std::uniform_int_distribution<int> pct(0, 99);
  std::vector<Qcurve> out;
  std::vector<Qpoint> used;
  auto point = [&]() {
    // Reuse an earlier point now and then, for shared ends.
    if (!used.empty() && pct(rng) < 30)
      return used[std::uniform_int_distribution<std::size_t>(0, used.size() - 1)(rng)];
    Qpoint p(coord(rng), coord(rng));
    used.push_back(p);
    return p;
  };
  auto add = [&](int kind) {
    for (int tries = 0; tries < 20; ++tries) {
      Qpoint p = point();
      Qpoint q = point();
      if (pct(rng) < 20) q = Qpoint(p.x, q.y);  // vertical
      if (p == q) continue;
      const Qcurve c =
          kind == 0 ? Qcurve::segment(p, q) : (kind == 1 ? Qcurve::ray(p, q) : Qcurve::line(p, q));
      bool ok = true;
      for (const Qcurve& o : out)
        if (overlap(c, o)) ok = false;
      if (!ok) continue;
      out.push_back(c);
      return;
    }
  };
  for (int i = 0; i < mix.segments; ++i) add(0);
  for (int i = 0; i < mix.rays; ++i) add(1);
  for (int i = 0; i < mix.lines; ++i) add(2);
  return out;
}

// Cuts each curve where another curve meets it and at the given points.
inline std::vector<Qcurve> cut_at_crossings(const std::vector<Qcurve>& curves,
                                         const std::vector<Qpoint>& extra = {}) {
  std::vector<Qcurve> pieces;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const Qcurve& c = curves[i];
    std::vector<Qpoint> cuts;
    for (std::size_t j = 0; j < curves.size(); ++j) {
      if (i == j) continue;
      const Qcurve& d = curves[j];
      if (same_line(c, d)) {
        // Collinear curves touching end to end.
        for (const Qpoint& e : {d.left(), d.right()})
          if (c.contains(e)) cuts.push_back(e);
        continue;
      }
      if (auto p = line_intersection(c, d); p && c.contains(*p) && d.contains(*p))
        cuts.push_back(*p);
    }
    for (const Qpoint& p : extra)
      if (c.contains(p)) cuts.push_back(p);
    std::sort(cuts.begin(), cuts.end(),
              [](const Qpoint& a, const Qpoint& b) { return q_compare_xy(a, b) == SMALLER; });
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::erase_if(cuts, [&](const Qpoint& p) {
      return (c.has_left() && p == c.left()) || (c.has_right() && p == c.right());
    });
    // A missing end keeps a point of the line beyond the piece's present end.
    auto before = [&](const Qpoint& q) {
      return c.is_vertical() ? Qpoint(q.x, q.y - 1) : Qpoint(q.x - 1, c.y_at(q.x - 1));
    };
    auto after = [&](const Qpoint& q) {
      return c.is_vertical() ? Qpoint(q.x, q.y + 1) : Qpoint(q.x + 1, c.y_at(q.x + 1));
    };
    Qpoint from = c.left();
    bool has_from = c.has_left();
    for (const Qpoint& p : cuts) {
      pieces.push_back(c.with_ends(has_from ? from : before(p), has_from, p, true));
      from = p;
      has_from = true;
    }
    const Qpoint to = c.has_right() ? c.right() : (has_from ? after(from) : c.right());
    pieces.push_back(c.with_ends(from, has_from, to, c.has_right()));
  }
  return pieces;
}

enum class Cell_kind { vertex, edge, face };

inline Cell_kind expected_cell(const Qpoint& p, const std::vector<Qcurve>& pieces,
                               const std::vector<Qpoint>& points) {
  for (const Qpoint& q : points)
    if (q == p) return Cell_kind::vertex;
  for (const Qcurve& c : pieces)
    if ((c.has_left() && c.left() == p) || (c.has_right() && c.right() == p))
      return Cell_kind::vertex;
  for (const Qcurve& c : pieces)
    if (c.contains(p)) return Cell_kind::edge;
  return Cell_kind::face;
}

// x of a vertex in the extended line: inf -1 / +1, or a finite value.
struct Ext_x {
  int inf = 0;
  mpq_class x;
};

template <class Arr>
Ext_x vertex_x(const Arr& arr, const typename Arr::Vertex* v) {
  if (v->x_boundary() != 0) return {v->x_boundary(), 0};
  if (!v->has_null_point()) return {0, v->point().x};
  for (const auto& h : arr.dcel().halfedges())
    if (h.target() == v && !h.has_null_curve()) return {0, h.curve().left().x};
  throw std::logic_error("a vertex at y-infinity without a curve");
}

inline bool ext_le(const Ext_x& a, const mpq_class& x) {
  return a.inf < 0 || (a.inf == 0 && a.x <= x);
}
inline bool ext_gt(const Ext_x& a, const mpq_class& x) {
  return a.inf > 0 || (a.inf == 0 && a.x > x);
}

// Whether p (on no curve) lies in face f, by the parity of upward-ray crossings
// over all of f's boundary cycles.
template <class Arr>
bool face_contains(const Arr& arr, const typename Arr::Face* f, const Qpoint& p) {
  using Halfedge = typename Arr::Halfedge;
  unsigned count = 0;
  auto cycle = [&](const Halfedge* first) {
    const Halfedge* e = first;
    do {
      const Ext_x xs = vertex_x(arr, e->source()), xt = vertex_x(arr, e->target());
      const bool spans = (ext_le(xs, p.x) && ext_gt(xt, p.x)) || (ext_le(xt, p.x) && ext_gt(xs, p.x));
      if (spans) {
        if (!e->has_null_curve()) {
          if (e->curve().y_at(p.x) > p.y) ++count;
        } else if (e->source()->y_boundary() > 0 || e->target()->y_boundary() > 0) {
          ++count;
        }
      }
      e = e->next();
    } while (e != first);
  };
  auto* g = const_cast<typename Arr::Face*>(f);
  if (g->outer_halfedge() != nullptr) cycle(g->outer_halfedge());
  for (auto it = g->holes_begin(); it != g->holes_end(); ++it) cycle(*it);
  return count % 2 == 1;
}

template <class Arr>
std::vector<const typename Arr::Face*> faces_containing(const Arr& arr, const Qpoint& p) {
  std::vector<const typename Arr::Face*> out;
  for (const auto& f : arr.dcel().faces())
    if (!f.is_fictitious() && face_contains(arr, &f, p)) out.push_back(&f);
  return out;
}

// Twice the signed area of a cycle of finite vertices (> 0: counterclockwise).
template <class Halfedge>
mpq_class cycle_area(const Halfedge* first) {
  mpq_class a = 0;
  const Halfedge* h = first;
  do {
    const Qpoint& p = h->source()->point();
    const Qpoint& q = h->target()->point();
    a += p.x * q.y - q.x * p.y;
    h = h->next();
  } while (h != first);
  return a;
}

// Faces lie on the left of their boundaries: the outer cycle of a bounded face
// runs counterclockwise (positive area), a hole clockwise (area <= 0, zero for a
// tree of edges).
template <class Arr>
std::string orientation_errors(const Arr& arr) {
  std::ostringstream os;
  for (const auto& f : arr.dcel().faces()) {
    if (f.is_fictitious()) continue;
    auto* g = const_cast<typename Arr::Face*>(&f);
    if (!f.is_unbounded() && cycle_area(g->outer_halfedge()) <= 0)
      os << "a bounded face's outer cycle is not counterclockwise; ";
    for (auto it = g->holes_begin(); it != g->holes_end(); ++it)
      if (cycle_area(*it) > 0) os << "a hole runs counterclockwise; ";
  }
  return os.str();
}

// Around every finite vertex the incoming halfedges, visited by
// next-then-twin, must leave the vertex (as their twins) in clockwise order.
template <class Arr>
std::string rotation_errors(const Arr& arr) {
  struct Dir {
    mpq_class x, y;
  };
  // Clockwise angle from straight up: [0, 180) on the right, [180, 360) on the left.
  auto half = [](const Dir& d) { return (d.x > 0 || (d.x == 0 && d.y > 0)) ? 0 : 1; };
  auto cw_less = [&](const Dir& a, const Dir& b) {
    if (half(a) != half(b)) return half(a) < half(b);
    return a.x * b.y - a.y * b.x < 0;
  };
  for (const auto& v : arr.dcel().vertices()) {
    if (v.has_null_point() || v.is_isolated() || v.degree() < 3) continue;
    std::vector<Dir> seq;
    const auto* first = v.halfedge();
    const auto* h = first;
    do {
      const Qcurve& c = h->curve();
      // v is the left end of the curve when h runs right to left.
      if (!h->is_directed_right())
        seq.push_back({c.dx(), c.dy()});
      else
        seq.push_back({-c.dx(), -c.dy()});
      h = h->next()->twin();
    } while (h != first);
    std::size_t start = 0;
    for (std::size_t i = 1; i < seq.size(); ++i)
      if (cw_less(seq[i], seq[start])) start = i;
    for (std::size_t i = 1; i < seq.size(); ++i)
      if (!cw_less(seq[(start + i - 1) % seq.size()], seq[(start + i) % seq.size()])) {
        std::ostringstream os;
        os << "the edges around " << v.point() << " are not in clockwise order";
        return os.str();
      }
  }
  return "";
}

inline std::string describe(const std::vector<Qcurve>& curves, const std::vector<Qpoint>& points) {
  std::ostringstream os;
  os << "curves:";
  for (const Qcurve& c : curves) os << ' ' << c;
  os << "\npoints:";
  for (const Qpoint& p : points) os << ' ' << p;
  return os.str();
}

}  // namespace VESK::test
