#pragma once
// The exact test vocabulary of every test: points, segments, rays and lines
// over mpq_class and their curve traits, written from plain exact arithmetic,
// independently of the library's kernel, so that arrangements, sweeps and the
// oracles can be checked against it.
//
// A curve stores its lexicographically smaller point `left` and larger point
// `right` on its line; `has_left` / `has_right` tell whether they are ends (a
// missing end lies at infinity; a ray or line still keeps a second point so
// that its direction is known). End 0 is the left end, 1 the right end; the
// left end of a vertical curve is its lower end. Comparisons answer -1, 0, +1
// (below / left of / smaller first).
//
// Exact_segment_traits has what arrangements and sweeps over bounded curves
// need; Exact_linear_traits adds the boundary codes and the orders at
// infinity.

#include <gmpxx.h>

#include <ostream>
#include <stdexcept>
#include <utility>

#include <VESK/basic.h>

namespace VESK::test {

struct Qpoint {
  mpq_class x{0};
  mpq_class y{0};
  Qpoint() = default;
  Qpoint(mpq_class px, mpq_class py) : x(std::move(px)), y(std::move(py)) {}
  Qpoint(long px, long py) : x(px), y(py) {}
  friend bool operator==(const Qpoint& a, const Qpoint& b) { return a.x == b.x && a.y == b.y; }
  // The xy order.
  friend bool operator<(const Qpoint& a, const Qpoint& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  }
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
  // The same line with the given ends (present when the flag is set).
  Qcurve with_ends(const Qpoint& l, bool hl, const Qpoint& r, bool hr) const {
    Qcurve c = *this;
    c.m_left = l, c.m_right = r, c.m_has_left = hl, c.m_has_right = hr;
    return c;
  }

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

  // Whether p lies on the curve (its line and between its present ends).
  bool contains(const Qpoint& p) const {
    if (dx() * (p.y - m_left.y) != dy() * (p.x - m_left.x)) return false;
    if (m_has_left && q_compare_xy(p, m_left) == SMALLER) return false;
    if (m_has_right && q_compare_xy(p, m_right) == LARGER) return false;
    return true;
  }

  friend bool operator==(const Qcurve& a, const Qcurve& b) {
    return a.m_left == b.m_left && a.m_right == b.m_right && a.m_has_left == b.m_has_left &&
           a.m_has_right == b.m_has_right;
  }
  friend std::ostream& operator<<(std::ostream& os, const Qcurve& c) {
    return os << (c.m_has_left ? "[" : "<") << c.m_left << ' ' << c.m_right
              << (c.m_has_right ? "]" : ">");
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

// Curves through integer points, for hand-made cases.
inline Qcurve seg(long a, long b, long c, long d) {
  return Qcurve::segment(Qpoint(a, b), Qpoint(c, d));
}
inline Qcurve ray(long a, long b, long c, long d) {
  return Qcurve::ray(Qpoint(a, b), Qpoint(c, d));
}
inline Qcurve line(long a, long b, long c, long d) {
  return Qcurve::line(Qpoint(a, b), Qpoint(c, d));
}

// Slope order, a vertical line being steeper than any other.
inline Comparison_result q_compare_slopes(const Qcurve& a, const Qcurve& b) {
  const bool va = a.is_vertical(), vb = b.is_vertical();
  if (va || vb) return va && vb ? EQUAL : (va ? LARGER : SMALLER);
  return q_compare(a.dy() / a.dx(), b.dy() / b.dx());
}

// The y-order of two curves over their common x-range is decided by the
// rules for linear objects, which are those of segments when every end is
// present.
class Exact_segment_traits {
 public:
  using Point_2 = Qpoint;
  using X_monotone_curve_2 = Qcurve;

  static Comparison_result compare_x(const Qpoint& p, const Qpoint& q) {
    return q_compare(p.x, q.x);
  }
  static Comparison_result compare_xy(const Qpoint& p, const Qpoint& q) {
    return q_compare_xy(p, q);
  }
  static bool equal(const Qpoint& p, const Qpoint& q) { return p == q; }
  static bool is_vertical(const Qcurve& cv) { return cv.is_vertical(); }
  static Qpoint left_endpoint(const Qcurve& cv) { return cv.left(); }
  static Qpoint right_endpoint(const Qcurve& cv) { return cv.right(); }

  static Comparison_result compare_y_at_x(const Qpoint& p, const Qcurve& cv) {
    if (!cv.is_vertical()) return q_compare(p.y, cv.y_at(p.x));
    const Comparison_result lo = cv.has_left() ? q_compare(p.y, cv.left().y) : LARGER;
    const Comparison_result hi = cv.has_right() ? q_compare(p.y, cv.right().y) : SMALLER;
    return lo == hi ? lo : EQUAL;
  }
  static Comparison_result compare_y_at_x_right(const Qcurve& a, const Qcurve& b, const Qpoint&) {
    return q_compare_slopes(a, b);
  }
  static Comparison_result compare_y_at_x_left(const Qcurve& a, const Qcurve& b, const Qpoint&) {
    return q_compare_slopes(b, a);
  }

  // c1 left of p, c2 right of p; p lies in cv's interior.
  static void split(const Qcurve& cv, const Qpoint& p, Qcurve& c1, Qcurve& c2) {
    c1 = cv.with_ends(cv.left(), cv.has_left(), p, true);
    c2 = cv.with_ends(p, true, cv.right(), cv.has_right());
  }

  static Comparison_result compare_y_position(const Qcurve& cv1, const Qcurve& cv2) {
    const bool li1 = !cv1.is_vertical() && !cv1.has_left();
    const bool li2 = !cv2.is_vertical() && !cv2.has_left();
    const Qpoint& l1 = cv1.left();
    const Qpoint& l2 = cv2.left();
    if (li1 && li2) return y_at_minus_infinity(cv1, cv2);
    if (li1)
      return cv2.is_vertical() && !cv2.has_left() ? LARGER : opposite(compare_y_at_x(l2, cv1));
    if (li2) return cv1.is_vertical() && !cv1.has_left() ? SMALLER : compare_y_at_x(l1, cv2);
    const bool c1 = cv1.is_vertical() && !cv1.has_left();
    const bool c2 = cv2.is_vertical() && !cv2.has_left();
    if (c1 && !c2) return x_at_y(l2, cv1) != LARGER ? SMALLER : opposite(compare_y_at_x(l2, cv1));
    if (c1 && c2) return q_compare(cv1.left().x, cv2.left().x) == SMALLER ? LARGER : SMALLER;
    if (!c1 && c2) return x_at_y(l1, cv2) == LARGER ? compare_y_at_x(l1, cv2) : LARGER;
    const Comparison_result r = q_compare_xy(l1, l2);
    if (r == SMALLER) return opposite(compare_y_at_x(l2, cv1));
    const Comparison_result c = compare_y_at_x(l1, cv2);
    if (c != EQUAL || r != EQUAL) return c;
    return q_compare_slopes(cv1, cv2);
  }

 protected:
  static Comparison_result y_at_minus_infinity(const Qcurve& a, const Qcurve& b) {
    const Comparison_result s = q_compare_slopes(a, b);
    if (s != EQUAL) return opposite(s);
    return q_compare(a.y_at(0), b.y_at(0));
  }
  static Comparison_result x_at_y(const Qpoint& p, const Qcurve& cv) {
    return cv.is_vertical() ? q_compare(p.x, cv.left().x) : q_compare(p.x, cv.x_at(p.y));
  }
};

// Segments, rays and lines.
class Exact_linear_traits : public Exact_segment_traits {
 public:
  static int infinite_in_x(const Qcurve& cv, int end) {
    if (cv.is_vertical()) return 0;
    if (end == 0) return cv.has_left() ? 0 : -1;
    return cv.has_right() ? 0 : 1;
  }
  static int infinite_in_y(const Qcurve& cv, int end) {
    if (cv.is_horizontal()) return 0;
    const bool positive = cv.is_vertical() || sgn(cv.dy()) > 0;
    if (end == 0) return cv.has_left() ? 0 : (positive ? -1 : 1);
    return cv.has_right() ? 0 : (positive ? 1 : -1);
  }
  static Comparison_result compare_y_at_infinite_x(const Qcurve& a, const Qcurve& b, int end) {
    const Comparison_result s = q_compare_slopes(a, b);
    if (s != EQUAL) return end == 1 ? s : opposite(s);
    return q_compare(a.y_at(0), b.y_at(0));
  }
  static Comparison_result compare_x_at_infinite_y(const Qcurve& a, int, const Qcurve& b, int) {
    return q_compare(a.left().x, b.left().x);
  }
  static Comparison_result compare_x_at_y(const Qpoint& p, const Qcurve& cv) {
    return x_at_y(p, cv);
  }
};

}  // namespace VESK::test
