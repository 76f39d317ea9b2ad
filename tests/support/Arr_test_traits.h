#pragma once
// Test-only curve traits over mpq_class for arrangement tests: segments (the
// triangle-diagram kind) and segments, rays and lines (the plane-diagram kind),
// written from plain exact arithmetic, independent of the library's kernel.
//
// A curve keeps two points of its line, `left` lexicographically smaller than
// `right`; `has_left` / `has_right` tell whether they are ends (a missing end
// lies at infinity). End 0 is the left end, 1 the right end; the left end of a
// vertical curve is its lower end. Comparisons answer -1, 0, +1.

#include <gmpxx.h>

#include <ostream>
#include <stdexcept>

#include <VESK/basic.h>

namespace VESK::arr_test {

struct Qpt {
  mpq_class x{0};
  mpq_class y{0};
  Qpt() = default;
  Qpt(mpq_class px, mpq_class py) : x(std::move(px)), y(std::move(py)) {}
  Qpt(long px, long py) : x(px), y(py) {}
  friend bool operator==(const Qpt& a, const Qpt& b) { return a.x == b.x && a.y == b.y; }
  friend std::ostream& operator<<(std::ostream& os, const Qpt& p) {
    return os << '(' << p.x << ',' << p.y << ')';
  }
};

inline Comparison_result qcmp(const mpq_class& a, const mpq_class& b) {
  const int c = cmp(a, b);
  return c < 0 ? SMALLER : (c > 0 ? LARGER : EQUAL);
}
inline Comparison_result qcmp_xy(const Qpt& p, const Qpt& q) {
  const Comparison_result c = qcmp(p.x, q.x);
  return c != EQUAL ? c : qcmp(p.y, q.y);
}

class Qcv {
 public:
  Qcv() = default;
  static Qcv segment(const Qpt& p, const Qpt& q) { return Qcv(p, q, true, true); }
  // The ray from `origin` through `through`.
  static Qcv ray(const Qpt& origin, const Qpt& through) { return Qcv(origin, through, true, false); }
  static Qcv line(const Qpt& p, const Qpt& q) { return Qcv(p, q, false, false); }
  // The same line with the given ends (present when the flag is set).
  Qcv with_ends(const Qpt& l, bool hl, const Qpt& r, bool hr) const {
    Qcv c = *this;
    c.left_ = l, c.right_ = r, c.has_left_ = hl, c.has_right_ = hr;
    return c;
  }

  const Qpt& left() const { return left_; }
  const Qpt& right() const { return right_; }
  bool has_left() const { return has_left_; }
  bool has_right() const { return has_right_; }
  bool is_vertical() const { return left_.x == right_.x; }
  bool is_horizontal() const { return left_.y == right_.y; }
  mpq_class dx() const { return right_.x - left_.x; }
  mpq_class dy() const { return right_.y - left_.y; }
  mpq_class y_at(const mpq_class& x) const { return left_.y + dy() * (x - left_.x) / dx(); }
  mpq_class x_at(const mpq_class& y) const { return left_.x + dx() * (y - left_.y) / dy(); }

  // Whether p lies on the curve (its line and between its present ends).
  bool contains(const Qpt& p) const {
    if (dx() * (p.y - left_.y) != dy() * (p.x - left_.x)) return false;
    if (has_left_ && qcmp_xy(p, left_) == SMALLER) return false;
    if (has_right_ && qcmp_xy(p, right_) == LARGER) return false;
    return true;
  }

  friend bool operator==(const Qcv& a, const Qcv& b) {
    return a.left_ == b.left_ && a.right_ == b.right_ && a.has_left_ == b.has_left_ &&
           a.has_right_ == b.has_right_;
  }
  friend std::ostream& operator<<(std::ostream& os, const Qcv& c) {
    return os << (c.has_left_ ? "[" : "<") << c.left_ << ' ' << c.right_
              << (c.has_right_ ? "]" : ">");
  }

 private:
  Qcv(const Qpt& p, const Qpt& q, bool p_end, bool q_end) {
    const Comparison_result c = qcmp_xy(p, q);
    if (c == EQUAL) throw std::invalid_argument("degenerate test curve");
    if (c == SMALLER)
      left_ = p, right_ = q, has_left_ = p_end, has_right_ = q_end;
    else
      left_ = q, right_ = p, has_left_ = q_end, has_right_ = p_end;
  }

  Qpt left_, right_;
  bool has_left_ = true;
  bool has_right_ = true;
};

// Curves through integer points, for hand-made cases.
inline Qcv seg(long a, long b, long c, long d) { return Qcv::segment(Qpt(a, b), Qpt(c, d)); }
inline Qcv ray(long a, long b, long c, long d) { return Qcv::ray(Qpt(a, b), Qpt(c, d)); }
inline Qcv line(long a, long b, long c, long d) { return Qcv::line(Qpt(a, b), Qpt(c, d)); }

// Slope order, a vertical line steeper than any other.
inline Comparison_result qcmp_slopes(const Qcv& a, const Qcv& b) {
  const bool va = a.is_vertical(), vb = b.is_vertical();
  if (va || vb) return va && vb ? EQUAL : (va ? LARGER : SMALLER);
  return qcmp(a.dy() / a.dx(), b.dy() / b.dx());
}

// The operations both kinds share; the y-order of two curves over their common
// x-range is decided by the rules for linear objects, which are those of
// segments when every end is present.
class Q_basic_traits {
 public:
  using Point_2 = Qpt;
  using X_monotone_curve_2 = Qcv;

  static Comparison_result compare_x(const Qpt& p, const Qpt& q) { return qcmp(p.x, q.x); }
  static Comparison_result compare_xy(const Qpt& p, const Qpt& q) { return qcmp_xy(p, q); }
  static bool equal(const Qpt& p, const Qpt& q) { return p == q; }
  static bool is_vertical(const Qcv& cv) { return cv.is_vertical(); }
  static Qpt left_endpoint(const Qcv& cv) { return cv.left(); }
  static Qpt right_endpoint(const Qcv& cv) { return cv.right(); }

  static Comparison_result compare_y_at_x(const Qpt& p, const Qcv& cv) {
    if (!cv.is_vertical()) return qcmp(p.y, cv.y_at(p.x));
    const Comparison_result lo = cv.has_left() ? qcmp(p.y, cv.left().y) : LARGER;
    const Comparison_result hi = cv.has_right() ? qcmp(p.y, cv.right().y) : SMALLER;
    return lo == hi ? lo : EQUAL;
  }
  static Comparison_result compare_y_at_x_right(const Qcv& a, const Qcv& b, const Qpt&) {
    return qcmp_slopes(a, b);
  }
  static Comparison_result compare_y_at_x_left(const Qcv& a, const Qcv& b, const Qpt&) {
    return qcmp_slopes(b, a);
  }

  // c1 left of p, c2 right of p; p lies in cv's interior.
  static void split(const Qcv& cv, const Qpt& p, Qcv& c1, Qcv& c2) {
    c1 = cv.with_ends(cv.left(), cv.has_left(), p, true);
    c2 = cv.with_ends(p, true, cv.right(), cv.has_right());
  }

  static Comparison_result compare_y_position(const Qcv& cv1, const Qcv& cv2) {
    const bool li1 = !cv1.is_vertical() && !cv1.has_left();
    const bool li2 = !cv2.is_vertical() && !cv2.has_left();
    const Qpt& l1 = cv1.left();
    const Qpt& l2 = cv2.left();
    if (li1 && li2) return y_at_minus_infinity(cv1, cv2);
    if (li1) return cv2.is_vertical() && !cv2.has_left() ? LARGER : opposite(compare_y_at_x(l2, cv1));
    if (li2) return cv1.is_vertical() && !cv1.has_left() ? SMALLER : compare_y_at_x(l1, cv2);
    const bool c1 = cv1.is_vertical() && !cv1.has_left();
    const bool c2 = cv2.is_vertical() && !cv2.has_left();
    if (c1 && !c2) return x_at_y(l2, cv1) != LARGER ? SMALLER : opposite(compare_y_at_x(l2, cv1));
    if (c1 && c2) return qcmp(cv1.left().x, cv2.left().x) == SMALLER ? LARGER : SMALLER;
    if (!c1 && c2) return x_at_y(l1, cv2) == LARGER ? compare_y_at_x(l1, cv2) : LARGER;
    const Comparison_result r = qcmp_xy(l1, l2);
    if (r == SMALLER) return opposite(compare_y_at_x(l2, cv1));
    const Comparison_result c = compare_y_at_x(l1, cv2);
    if (c != EQUAL || r != EQUAL) return c;
    return qcmp_slopes(cv1, cv2);
  }

 protected:
  static Comparison_result y_at_minus_infinity(const Qcv& a, const Qcv& b) {
    const Comparison_result s = qcmp_slopes(a, b);
    if (s != EQUAL) return opposite(s);
    return qcmp(a.y_at(0), b.y_at(0));
  }
  static Comparison_result x_at_y(const Qpt& p, const Qcv& cv) {
    return cv.is_vertical() ? qcmp(p.x, cv.left().x) : qcmp(p.x, cv.x_at(p.y));
  }
};

// Segments only: every end is finite.
class Q_segment_traits : public Q_basic_traits {};

// Segments, rays and lines.
class Q_linear_traits : public Q_basic_traits {
 public:
  static int infinite_in_x(const Qcv& cv, int end) {
    if (cv.is_vertical()) return 0;
    if (end == 0) return cv.has_left() ? 0 : -1;
    return cv.has_right() ? 0 : 1;
  }
  static int infinite_in_y(const Qcv& cv, int end) {
    if (cv.is_horizontal()) return 0;
    const bool positive = cv.is_vertical() || sgn(cv.dy()) > 0;
    if (end == 0) return cv.has_left() ? 0 : (positive ? -1 : 1);
    return cv.has_right() ? 0 : (positive ? 1 : -1);
  }
  static Comparison_result compare_y_at_infinite_x(const Qcv& a, const Qcv& b, int end) {
    const Comparison_result s = qcmp_slopes(a, b);
    if (s != EQUAL) return end == 1 ? s : opposite(s);
    return qcmp(a.y_at(0), b.y_at(0));
  }
  static Comparison_result compare_x_at_infinite_y(const Qcv& a, int, const Qcv& b, int) {
    return qcmp(a.left().x, b.left().x);
  }
  static Comparison_result compare_x_at_y(const Qpt& p, const Qcv& cv) { return x_at_y(p, cv); }
};

}  // namespace VESK::arr_test
