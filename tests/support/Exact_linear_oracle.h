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
#include <string>
#include <utility>

namespace VESK::test {

struct Q2 {
  mpq_class x, y;
  friend bool operator==(const Q2& a, const Q2& b) { return a.x == b.x && a.y == b.y; }
  friend bool operator<(const Q2& a, const Q2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  }
  friend std::ostream& operator<<(std::ostream& os, const Q2& p) {
    return os << '(' << p.x << ", " << p.y << ')';
  }
};

struct Linear_piece {
  enum Kind { SEGMENT, RAY, LINE };
  Kind kind;
  Q2 s, q;  // the source and a second point (the target of a segment)

  bool is_point() const { return s == q; }
  std::optional<mpq_class> lo() const {
    if (kind == LINE) return std::nullopt;
    return mpq_class(0);
  }
  std::optional<mpq_class> hi() const {
    if (kind == SEGMENT) return mpq_class(1);
    return std::nullopt;
  }
  Q2 at(const mpq_class& t) const { return {s.x + t * (q.x - s.x), s.y + t * (q.y - s.y)}; }

  friend std::ostream& operator<<(std::ostream& os, const Linear_piece& p) {
    static const char* names[] = {"segment", "ray", "line"};
    return os << names[p.kind] << ' ' << p.s << ' ' << p.q;
  }
};

struct Oracle_answer {
  enum Kind { NOTHING, POINT, OVERLAP };
  Kind kind = NOTHING;
  Q2 point;                 // POINT
  std::optional<Q2> lo, hi; // OVERLAP: the xy-smaller and larger ends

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
inline bool oracle_contains(const Linear_piece& a, const Q2& p) {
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
  const bool forward = Q2{0, 0} < Q2{d1x, d1y};
  std::optional<Q2> e_lo, e_hi;
  if (lo) e_lo = a.at(*lo);
  if (hi) e_hi = a.at(*hi);
  r.lo = forward ? e_lo : e_hi;
  r.hi = forward ? e_hi : e_lo;
  return r;
}

// The parameter t in [0, 1] of the first point of the segment `step` (from
// step.s at t = 0 to step.q at t = 1) that `other` meets; none if they do
// not meet.
inline std::optional<mpq_class> oracle_first_meet(const Linear_piece& step,
                                                  const Linear_piece& other) {
  const Oracle_answer a = oracle_intersect(step, other);
  const mpq_class dx = step.q.x - step.s.x, dy = step.q.y - step.s.y;
  auto at = [&](const Q2& p) {
    return mpq_class(((p.x - step.s.x) * dx + (p.y - step.s.y) * dy) / (dx * dx + dy * dy));
  };
  switch (a.kind) {
    case Oracle_answer::NOTHING: return std::nullopt;
    case Oracle_answer::POINT: return at(a.point);
    case Oracle_answer::OVERLAP: break;
  }
  // an overlap with a segment has both ends
  const mpq_class t1 = at(*a.lo), t2 = at(*a.hi);
  return t1 < t2 ? t1 : t2;
}

// A point strictly to the left of the point m, off every obstacle: the step
// from m along the direction n is cut to half the distance of the first
// obstacle it meets until it meets none. `first_meet(step)` gives the
// parameter of the step's first obstacle, if any; an obstacle at m itself
// leaves no such point. The number of rounds is bounded by the obstacles,
// not by the coordinates' scale.
template <class First_meet>
std::optional<Q2> oracle_point_beside(const Q2& m, const Q2& n, const First_meet& first_meet) {
  mpq_class eps(1);
  for (;;) {
    const Linear_piece step{Linear_piece::SEGMENT, m, Q2{m.x + eps * n.x, m.y + eps * n.y}};
    const std::optional<mpq_class> t = first_meet(step);
    if (!t) return step.q;
    if (*t <= 0) return std::nullopt;
    eps *= *t / 2;
  }
}

// 10^e for any integer e, and a fraction of two 100-digit numbers that begin
// with the given digits: inputs far from the unit scale.
inline mpq_class q_power_of_ten(int e) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(e < 0 ? -e : e));
  return e < 0 ? mpq_class(1, p) : mpq_class(p);
}
inline mpq_class q_long_fraction(const char* first, const char* second) {
  mpq_class q(mpz_class(std::string(first) + std::string(95, '7'), 10),
              mpz_class(std::string(second) + std::string(95, '3'), 10));
  q.canonicalize();
  return q;
}

}  // namespace VESK::test
