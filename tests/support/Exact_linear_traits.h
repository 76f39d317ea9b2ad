#pragma once
// Test-only curve traits over mpq_class: segments, rays and lines, written
// independently of the library's kernel so that the sweep and the oracles
// can be checked against plain exact arithmetic.
//
// A curve stores its lexicographically smaller point `left` and larger
// point `right` on its line; `has_left` / `has_right` tell whether they are
// ends (a ray or line still keeps a second point so that its direction is
// known). Comparisons answer -1, 0, +1 (below / left of / smaller first).
//
// Exact_segment_traits has only the operations a sweep over bounded curves
// needs; Exact_linear_traits adds the boundary codes and the orders at
// infinity.

#include <gmpxx.h>

#include <ostream>
#include <stdexcept>

#include <VESK/basic.h>

namespace VESK::test {

struct Qpoint {
  mpq_class x{0};
  mpq_class y{0};
  Qpoint() = default;
  Qpoint(mpq_class px, mpq_class py) : x(std::move(px)), y(std::move(py)) {}
  Qpoint(long px, long py) : x(px), y(py) {}
  friend bool operator==(const Qpoint& a, const Qpoint& b) { return a.x == b.x && a.y == b.y; }
  friend std::ostream& operator<<(std::ostream& os, const Qpoint& p) {
    return os << '(' << p.x << ", " << p.y << ')';
  }
};

inline Comparison_result q_compare(const mpq_class& a, const mpq_class& b) {
  const int c = cmp(a, b);
  return c < 0 ? SMALLER : (c > 0 ? LARGER : EQUAL);
}

inline Comparison_result q_compare_xy(const Qpoint& p, const Qpoint& q) {
  const Comparison_result c = q_compare(p.x, q.x);
  return c != EQUAL ? c : q_compare(p.y, q.y);
}

class Qcurve {
 public:
  Qcurve() = default;

  static Qcurve segment(const Qpoint& p, const Qpoint& q) { return Qcurve(p, q, true, true); }
  // The ray from `origin` through `through`.
  static Qcurve ray(const Qpoint& origin, const Qpoint& through) {
    return Qcurve(origin, through, true, false);
  }
  static Qcurve line(const Qpoint& p, const Qpoint& q) { return Qcurve(p, q, false, false); }

  const Qpoint& left() const { return m_left; }
  const Qpoint& right() const { return m_right; }
  bool has_left() const { return m_has_left; }
  bool has_right() const { return m_has_right; }
  bool is_vertical() const { return m_left.x == m_right.x; }
  bool is_horizontal() const { return m_left.y == m_right.y; }
  bool is_bounded() const { return m_has_left && m_has_right; }
  // Direction from left to right: dx >= 0, and dy > 0 when dx = 0.
  mpq_class dx() const { return m_right.x - m_left.x; }
  mpq_class dy() const { return m_right.y - m_left.y; }

  // y of the supporting line at x (not vertical).
  mpq_class y_at(const mpq_class& x) const { return m_left.y + dy() * (x - m_left.x) / dx(); }
  // x of the supporting line at y (not horizontal).
  mpq_class x_at(const mpq_class& y) const { return m_left.x + dx() * (y - m_left.y) / dy(); }

  friend bool operator==(const Qcurve& a, const Qcurve& b) {
    return a.m_left == b.m_left && a.m_right == b.m_right && a.m_has_left == b.m_has_left &&
           a.m_has_right == b.m_has_right;
  }
  friend std::ostream& operator<<(std::ostream& os, const Qcurve& c) {
    os << (c.m_has_left ? "[" : "<") << c.m_left << ' ' << c.m_right
       << (c.m_has_right ? "]" : ">");
    return os;
  }

 private:
  Qcurve(const Qpoint& p, const Qpoint& q, bool p_end, bool q_end) {
    const Comparison_result c = q_compare_xy(p, q);
    if (c == EQUAL) throw std::invalid_argument("degenerate test curve");
    if (c == SMALLER) {
      m_left = p, m_right = q, m_has_left = p_end, m_has_right = q_end;
    } else {
      m_left = q, m_right = p, m_has_left = q_end, m_has_right = p_end;
    }
  }

  Qpoint m_left, m_right;
  bool m_has_left = true;
  bool m_has_right = true;
};

// Slope order, a vertical line being steeper than any other.
inline Comparison_result q_compare_slopes(const Qcurve& a, const Qcurve& b) {
  const bool va = a.is_vertical(), vb = b.is_vertical();
  if (va || vb) return va && vb ? EQUAL : (va ? LARGER : SMALLER);
  return q_compare(a.dy() / a.dx(), b.dy() / b.dx());
}

class Exact_segment_traits {
 public:
  using Point_2 = Qpoint;
  using X_monotone_curve_2 = Qcurve;

  Comparison_result compare_xy(const Qpoint& p, const Qpoint& q) const {
    return q_compare_xy(p, q);
  }
  Comparison_result compare_x(const Qpoint& p, const Qpoint& q) const {
    return q_compare(p.x, q.x);
  }
  bool equal(const Qpoint& p, const Qpoint& q) const { return p == q; }

  Comparison_result compare_y_at_x(const Qpoint& p, const Qcurve& cv) const {
    if (!cv.is_vertical()) return q_compare(p.y, cv.y_at(p.x));
    const Comparison_result lo = cv.has_left() ? q_compare(p.y, cv.left().y) : LARGER;
    const Comparison_result hi = cv.has_right() ? q_compare(p.y, cv.right().y) : SMALLER;
    return lo == hi ? lo : EQUAL;
  }
  Comparison_result compare_y_at_x_right(const Qcurve& a, const Qcurve& b, const Qpoint&) const {
    return q_compare_slopes(a, b);
  }
  Comparison_result compare_y_at_x_left(const Qcurve& a, const Qcurve& b, const Qpoint&) const {
    return q_compare_slopes(b, a);
  }
  Qpoint left_endpoint(const Qcurve& cv) const { return cv.left(); }
  Qpoint right_endpoint(const Qcurve& cv) const { return cv.right(); }
  bool is_vertical(const Qcurve& cv) const { return cv.is_vertical(); }
};

class Exact_linear_traits : public Exact_segment_traits {
 public:
  int infinite_in_x(const Qcurve& cv, int end) const {
    if (cv.is_vertical()) return 0;
    if (end == 0) return cv.has_left() ? 0 : -1;
    return cv.has_right() ? 0 : 1;
  }
  int infinite_in_y(const Qcurve& cv, int end) const {
    if (cv.is_horizontal()) return 0;
    const bool positive = cv.is_vertical() || sgn(cv.dy()) > 0;
    if (end == 0) return cv.has_left() ? 0 : (positive ? -1 : 1);
    return cv.has_right() ? 0 : (positive ? 1 : -1);
  }
  Comparison_result compare_y_at_infinite_x(const Qcurve& a, const Qcurve& b, int end) const {
    const Comparison_result s = q_compare_slopes(a, b);
    if (s != EQUAL) return end == 1 ? s : opposite(s);
    return q_compare(a.y_at(0), b.y_at(0));
  }
  Comparison_result compare_x_at_infinite_y(const Qcurve& a, int, const Qcurve& b, int) const {
    return q_compare(a.left().x, b.left().x);
  }
  Comparison_result compare_x_at_y(const Qpoint& p, const Qcurve& cv) const {
    return q_compare(p.x, cv.x_at(p.y));
  }
};

}  // namespace VESK::test
