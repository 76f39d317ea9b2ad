#pragma once
// Test oracle: the intersection of two linear pieces of the plane (segments,
// rays, lines, and point segments), computed directly over mpq_class in
// parametric form, independently of the library's kernel.
//
// A piece is s + t * (q - s) for t in [lo, hi]: a segment has [0, 1], a ray
// [0, +inf), a line (-inf, +inf); s == q makes a point. The answer is
// nothing, one point, or an overlap given by its lexicographically smaller
// and larger ends, each possibly missing (at infinity).

#include <gmpxx.h>

#include <optional>
#include <ostream>
#include <utility>

#include "support/Exact_linear_traits.h"

namespace VESK::test {

struct Linear_piece {
  enum Kind { SEGMENT, RAY, LINE };
  Kind kind;
  Qpoint s, q;  // the source and a second point (the target of a segment)

  bool is_point() const { return s == q; }
  std::optional<mpq_class> lo() const {
    if (kind == LINE) return std::nullopt;
    return mpq_class(0);
  }
  std::optional<mpq_class> hi() const {
    if (kind == SEGMENT) return mpq_class(1);
    return std::nullopt;
  }
  Qpoint at(const mpq_class& t) const { return {s.x + t * (q.x - s.x), s.y + t * (q.y - s.y)}; }

  friend std::ostream& operator<<(std::ostream& os, const Linear_piece& p) {
    static const char* names[] = {"segment", "ray", "line"};
    return os << names[p.kind] << ' ' << p.s << ' ' << p.q;
  }
};

struct Oracle_answer {
  enum Kind { NOTHING, POINT, OVERLAP };
  Kind kind = NOTHING;
  Qpoint point;                 // POINT
  std::optional<Qpoint> lo, hi; // OVERLAP: the xy-smaller and larger ends

  friend std::ostream& operator<<(std::ostream& os, const Oracle_answer& a) {
    switch (a.kind) {
      case NOTHING: return os << "nothing";
      case POINT: return os << "point " << a.point;
      case OVERLAP:
        os << "overlap ";
        if (a.lo) os << *a.lo; else os << "-inf";
        os << " .. ";
        if (a.hi) os << *a.hi; else os << "+inf";
        return os;
    }
    return os;
  }
};

inline mpq_class cross(const mpq_class& ax, const mpq_class& ay, const mpq_class& bx,
                       const mpq_class& by) {
  return ax * by - ay * bx;
}

// Whether p lies on the piece.
inline bool oracle_contains(const Linear_piece& a, const Qpoint& p) {
  if (a.is_point()) return a.s == p;
  mpq_class dx = a.q.x - a.s.x, dy = a.q.y - a.s.y;
  if (cross(dx, dy, p.x - a.s.x, p.y - a.s.y) != 0) return false;
  mpq_class t = ((p.x - a.s.x) * dx + (p.y - a.s.y) * dy) / (dx * dx + dy * dy);
  if (a.lo() && t < *a.lo()) return false;
  if (a.hi() && t > *a.hi()) return false;
  return true;
}

inline Oracle_answer oracle_intersect(const Linear_piece& a, const Linear_piece& b) {
  Oracle_answer r;
  if (a.is_point() || b.is_point()) {
    const Linear_piece& pt = a.is_point() ? a : b;
    const Linear_piece& other = a.is_point() ? b : a;
    if (oracle_contains(other, pt.s)) {
      r.kind = Oracle_answer::POINT;
      r.point = pt.s;
    }
    return r;
  }
  mpq_class d1x = a.q.x - a.s.x, d1y = a.q.y - a.s.y;
  mpq_class d2x = b.q.x - b.s.x, d2y = b.q.y - b.s.y;
  mpq_class wx = b.s.x - a.s.x, wy = b.s.y - a.s.y;
  mpq_class den = cross(d1x, d1y, d2x, d2y);
  if (den != 0) {  // crossing lines
    mpq_class t = cross(wx, wy, d2x, d2y) / den;
    mpq_class u = cross(wx, wy, d1x, d1y) / den;
    if ((a.lo() && t < *a.lo()) || (a.hi() && t > *a.hi())) return r;
    if ((b.lo() && u < *b.lo()) || (b.hi() && u > *b.hi())) return r;
    r.kind = Oracle_answer::POINT;
    r.point = a.at(t);
    return r;
  }
  if (cross(d1x, d1y, wx, wy) != 0) return r;  // parallel lines
  // one line: b's parameter range mapped onto a's, t = t0 + k * u
  mpq_class n = d1x * d1x + d1y * d1y;
  mpq_class t0 = (wx * d1x + wy * d1y) / n;
  mpq_class k = (d2x * d1x + d2y * d1y) / n;
  std::optional<mpq_class> blo, bhi;
  if (b.lo()) blo = t0 + k * *b.lo();
  if (b.hi()) bhi = t0 + k * *b.hi();
  if (k < 0) std::swap(blo, bhi);
  std::optional<mpq_class> lo = a.lo(), hi = a.hi();
  if (blo && (!lo || *blo > *lo)) lo = blo;
  if (bhi && (!hi || *bhi < *hi)) hi = bhi;
  if (lo && hi && *lo > *hi) return r;
  if (lo && hi && *lo == *hi) {
    r.kind = Oracle_answer::POINT;
    r.point = a.at(*lo);
    return r;
  }
  r.kind = Oracle_answer::OVERLAP;
  // increasing t runs along d1: from the xy-smaller end when d1 points right
  const bool forward = Qpoint{0, 0} < Qpoint{d1x, d1y};
  std::optional<Qpoint> e_lo, e_hi;
  if (lo) e_lo = a.at(*lo);
  if (hi) e_hi = a.at(*hi);
  r.lo = forward ? e_lo : e_hi;
  r.hi = forward ? e_hi : e_lo;
  return r;
}

}  // namespace VESK::test
