#pragma once
// The event record of every plane sweep: one distinct point where something
// happens (a curve end, an isolated point, an intersection), or one curve end
// at infinity.
//
// Invariants:
// - the right curves are always in bottom-to-top order just right of the
//   point; the left curves are in the order they were attached until the
//   sweep orders them (bottom to top) when it handles the event;
// - attribute bits only accumulate; an event at a point always carries
//   X_FINITE | Y_FINITE, an event at infinity one x bit and one y bit taken
//   from the boundary codes of its curve end;
// - an event owns its two lists, not the subcurves they point to; the sweep
//   owns the events.

#include <cstdint>
#include <iterator>
#include <utility>

#include <VESK/Sweep_line_2/Sweep_curve_list.h>
#include <VESK/basic.h>

namespace VESK {

template <class Traits_, class Subcurve_>
class Sweep_event {
 public:
  using Traits = Traits_;
  using Subcurve = Subcurve_;
  using Point_2 = typename Traits::Point_2;
  using Subcurve_list = Sweep_curve_list<Subcurve*>;
  using Subcurve_iterator = typename Subcurve_list::iterator;
  using Subcurve_const_iterator = typename Subcurve_list::const_iterator;

  enum Attribute : std::uint32_t {
    DEFAULT = 0,
    LEFT_END = 0x1,
    RIGHT_END = 0x2,
    ISOLATED_POINT = 0x4,
    QUERY_POINT = 0x8,
    INTERSECTION = 0x10,
    WEAK_INTERSECTION = 0x20,
    OVERLAP = 0x40,
    X_MINUS_INFINITY = 0x80,
    X_FINITE = 0x100,
    X_PLUS_INFINITY = 0x200,
    Y_MINUS_INFINITY = 0x400,
    Y_FINITE = 0x800,
    Y_PLUS_INFINITY = 0x1000
  };

  Sweep_event() = default;

  const Point_2& point() const { return m_point; }
  void set_point(const Point_2& p) { m_point = p; }

  std::uint32_t attribute() const { return m_attribute; }
  void set_attribute(std::uint32_t a) { m_attribute = a; }
  void add_attribute(std::uint32_t a) { m_attribute |= a; }
  bool has(std::uint32_t bit) const { return (m_attribute & bit) != 0; }
  bool is_finite() const {
    return (m_attribute & (X_FINITE | Y_FINITE)) == (X_FINITE | Y_FINITE);
  }

  // Boundary codes of the event: -1, 0 or +1 per axis.
  int x_boundary() const {
    return has(X_MINUS_INFINITY) ? -1 : (has(X_PLUS_INFINITY) ? 1 : 0);
  }
  int y_boundary() const {
    return has(Y_MINUS_INFINITY) ? -1 : (has(Y_PLUS_INFINITY) ? 1 : 0);
  }

  void set_boundary_attributes(int bx, int by) {
    m_attribute |= bx < 0 ? X_MINUS_INFINITY : (bx > 0 ? X_PLUS_INFINITY : X_FINITE);
    m_attribute |= by < 0 ? Y_MINUS_INFINITY : (by > 0 ? Y_PLUS_INFINITY : Y_FINITE);
  }

  Subcurve_list& left_curves() { return m_left_curves; }
  const Subcurve_list& left_curves() const { return m_left_curves; }
  Subcurve_list& right_curves() { return m_right_curves; }
  const Subcurve_list& right_curves() const { return m_right_curves; }
  bool has_left_curves() const { return !m_left_curves.empty(); }
  bool has_right_curves() const { return !m_right_curves.empty(); }
  std::size_t number_of_left_curves() const { return m_left_curves.size(); }
  std::size_t number_of_right_curves() const { return m_right_curves.size(); }

  // Attaches s to the left curves unless it, or an overlap tree holding it,
  // is there already; an overlap subcurve whose tree holds a listed curve
  // takes that curve's place.
  void add_curve_to_left(Subcurve* s) {
    for (auto it = m_left_curves.begin(); it != m_left_curves.end(); ++it) {
      Subcurve* c = *it;
      if (c == s || c->has_node(s)) return;
      if (s->has_node(c)) {
        *it = s;
        return;
      }
    }
    m_left_curves.push_back(s);
  }

  void append_left_curve(Subcurve* s) { m_left_curves.push_back(s); }

  // Inserts s among the right curves by its order just right of the point.
  // Returns (true, position of c) without inserting when s overlaps a right
  // curve c there, and always at an event at infinity that already has a
  // right curve (two curve ends at one point at infinity share their line).
  std::pair<bool, Subcurve_iterator> add_curve_to_right(Subcurve* s, const Traits* traits) {
    if (m_right_curves.empty()) {
      m_right_curves.push_back(s);
      return {false, m_right_curves.begin()};
    }
    if (!is_finite()) return {true, m_right_curves.begin()};
    for (auto it = m_right_curves.begin(); it != m_right_curves.end(); ++it) {
      const Comparison_result r = traits->compare_y_at_x_right(s->curve(), (*it)->curve(), m_point);
      if (r == LARGER) continue;
      if (r == EQUAL) return {true, it};
      return {false, m_right_curves.insert(it, s)};
    }
    m_right_curves.push_back(s);
    return {false, std::prev(m_right_curves.end())};
  }

  std::pair<bool, Subcurve_iterator> append_right_pair(Subcurve* a, Subcurve* b) {
    m_right_curves.push_back(a);
    m_right_curves.push_back(b);
    return {false, std::prev(m_right_curves.end())};
  }

  // Overwrites the left curves, in order, with the subcurves of the
  // status-line range [first, last), dropping what is left over.
  template <class Status_iterator>
  void reset_left_curves(Status_iterator first, Status_iterator last) {
    auto it = m_left_curves.begin();
    for (; first != last && it != m_left_curves.end(); ++first, ++it) *it = *first;
    for (; first != last; ++first) m_left_curves.push_back(*first);
    m_left_curves.erase(it, m_left_curves.end());
  }

  bool adjacent_on_left(const Subcurve* a, const Subcurve* b) const {
    for (auto it = m_left_curves.begin(); it != m_left_curves.end(); ++it) {
      if (*it != a && *it != b) continue;
      auto next = std::next(it);
      if (next == m_left_curves.end()) return false;
      return (*it == a && *next == b) || (*it == b && *next == a);
    }
    return false;
  }

  // Whether b is met before a when the right curves are scanned from the
  // bottom, a curve standing also for its two originating subcurves.
  bool comes_later_on_right(const Subcurve* a, const Subcurve* b) const {
    for (const Subcurve* c : m_right_curves) {
      if (a == c || a == c->originating_subcurve1() || a == c->originating_subcurve2())
        return false;
      if (b == c || b == c->originating_subcurve1() || b == c->originating_subcurve2())
        return true;
    }
    return true;
  }

  void drop_left_curve_sharing_leaf(const Subcurve* s) {
    for (auto it = m_left_curves.begin(); it != m_left_curves.end(); ++it) {
      if (s->shares_leaf_with(*it)) {
        m_left_curves.erase(it);
        return;
      }
    }
  }

  // Only called on events at infinity, which always have a curve.
  Subcurve* first_incident_curve() const {
    return m_left_curves.empty() ? m_right_curves.front() : m_left_curves.front();
  }

 protected:
  Point_2 m_point{};
  Subcurve_list m_left_curves;
  Subcurve_list m_right_curves;
  std::uint32_t m_attribute = DEFAULT;
};

}  // namespace VESK
