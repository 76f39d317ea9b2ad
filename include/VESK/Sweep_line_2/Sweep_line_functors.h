#pragma once
// The two comparators of a sweep, three-way in the `Multiset` protocol:
// comparator(key, element) is -1 when the key comes before the element, 0
// when it belongs to it, +1 when it comes after it.
//
// Event order: the events at x = -infinity (by the y-order of their curves
// there), then the finite events and those at y = -infinity or +infinity
// merged by x (at one x an event at y = -infinity first, the finite events
// in y order, an event at y = +infinity last), then the events at
// x = +infinity (by the y-order of their curves there).
//
// Status-line order: an event point against a subcurve, by the point's
// y-order against the curve at the point's x. Subcurves enter the status line
// by position and are never compared with each other.

#include <cstdint>
#include <stdexcept>

#include <VESK/basic.h>
#include <VESK/Sweep_line_2/Sweep_traits.h>

namespace VESK {

template <class Traits_, class Event_>
class Event_less_functor {
 public:
  using Traits = Traits_;
  using Event = Event_;
  using Point_2 = typename Traits::Point_2;
  using X_monotone_curve_2 = typename Traits::X_monotone_curve_2;

  explicit Event_less_functor(const Traits* traits = nullptr) : m_traits(traits) {}

  // The curve end that the next search with a curve stands for.
  void set_curve_end_context(int bx, int by, int end) {
    m_bx = bx;
    m_by = by;
    m_end = end;
  }

  Comparison_result operator()(const Point_2& p, const Event* e) const {
    if (e->is_finite()) return m_traits->compare_xy(p, e->point());
    if constexpr (Unbounded_sweep_traits<Traits>) {
      if (e->has(Event::X_MINUS_INFINITY)) return LARGER;
      if (e->has(Event::X_PLUS_INFINITY)) return SMALLER;
      // At y = -infinity or +infinity, x finite: the vertical curve's x.
      const Comparison_result c =
          sweep_compare_x_at_y(*m_traits, p, e->first_incident_curve()->curve());
      if (c != EQUAL) return c;
      return e->has(Event::Y_MINUS_INFINITY) ? LARGER : SMALLER;
    } else {
      unreachable_at_infinity();
    }
  }

  Comparison_result operator()(const X_monotone_curve_2& cv, const Event* e) const {
    return compare_curve_end(cv, e);
  }

  // The curve end given by cv and the context against an event.
  Comparison_result compare_curve_end(const X_monotone_curve_2& cv, const Event* e) const {
    if constexpr (Unbounded_sweep_traits<Traits>) {
      if (m_bx < 0) {
        // The end lies at x = -infinity.
        if (!e->has(Event::X_MINUS_INFINITY)) return SMALLER;
        return m_traits->compare_y_at_infinite_x(cv, e->first_incident_curve()->curve(), 0);
      }
      if (m_bx > 0) {
        // The end lies at x = +infinity.
        if (e->has(Event::X_MINUS_INFINITY) || !e->has(Event::X_PLUS_INFINITY)) return LARGER;
        return m_traits->compare_y_at_infinite_x(cv, e->first_incident_curve()->curve(), 1);
      }
      // x finite, y at -infinity or +infinity: the end of a vertical curve.
      if (e->has(Event::X_MINUS_INFINITY)) return LARGER;
      if (e->has(Event::X_PLUS_INFINITY)) return SMALLER;
      if (e->has(Event::Y_MINUS_INFINITY) || e->has(Event::Y_PLUS_INFINITY)) {
        const auto* d = e->first_incident_curve();
        const int j = e->has(Event::LEFT_END) ? 0 : 1;
        const Comparison_result c = m_traits->compare_x_at_infinite_y(cv, m_end, d->curve(), j);
        if (c != EQUAL) return c;
        if (e->has(Event::Y_MINUS_INFINITY)) return m_by < 0 ? EQUAL : LARGER;
        return m_by > 0 ? EQUAL : SMALLER;
      }
      // A finite event.
      const Comparison_result c = sweep_compare_x_at_y(*m_traits, e->point(), cv);
      if (c != EQUAL) return opposite(c);
      return m_by < 0 ? SMALLER : LARGER;
    } else {
      (void)cv;
      (void)e;
      unreachable_at_infinity();
    }
  }

 private:
  // Bounded curves have no ends at infinity, so no event lies there.
  [[noreturn]] static void unreachable_at_infinity() {
    throw std::logic_error("sweep: an event at infinity with bounded curve traits");
  }

  const Traits* m_traits;
  std::int32_t m_bx = 0;
  std::int32_t m_by = 0;
  std::int32_t m_end = 0;
};

template <class Traits_, class Event_, class Subcurve_>
class Status_line_curve_less_functor {
 public:
  using Traits = Traits_;
  using Event = Event_;
  using Subcurve = Subcurve_;

  explicit Status_line_curve_less_functor(const Traits* traits = nullptr,
                                          Event** current_event = nullptr)
      : m_traits(traits), m_current_event(current_event) {}

  // Only finite events are searched for.
  Comparison_result operator()(const Event* e, const Subcurve* s) const {
    return m_traits->compare_y_at_x(e->point(), s->curve());
  }

 private:
  const Traits* m_traits;
  Event** m_current_event;
};

}  // namespace VESK
