#pragma once
// The plane-sweep framework without intersections.
//
// Contract: the input curves are x-monotone and meet one another only at
// their ends; isolated points may lie anywhere. Every curve end and point is
// put into the event queue (one event per distinct point or curve end at
// infinity) and the events are handled from left to right while the status
// line holds the subcurves that cross the sweep line, bottom to top. What the
// sweep finds goes to the visitor, whose hooks are plain member functions of
// the visitor type:
//   before_sweep(); update_event(e, p, is_new) after an isolated point;
//   update_event(e, p, cv, is_new) after a curve end joined an existing
//   event; before_handle_event(e); add_subcurve(cv, sc) for each left curve,
//   bottom to top; update_event(e, sc) (intersecting sweep only);
//   after_handle_event(e, hint, on_curve) -> true to free the event now;
//   after_sweep().
// Dynamic dispatch is limited to the six virtual operations (destructor,
// allocate_subcurves, free_subcurves, process_left_curves,
// process_right_curves, add_right_curve), which the intersecting sweep
// overrides.
//
// Cost: one queue search per curve end and point (none for the curve ends
// at points given up front), one status-line search per finite event
// without left curves; subcurves enter the status line by position, without
// comparisons.
//
// Ownership: the sweep owns its events (until the loop or a visitor frees
// them, or until the sweep dies; they live in a pool of the sweep's own) and
// its subcurves (held in a container reserved up front, so their addresses
// stay put, and freed even when a traits operation throws). It owns neither
// the traits nor the visitor.

#include <algorithm>
#include <cassert>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <VESK/Support/Multiset.h>
#include <VESK/Sweep_line_2/Sweep_event.h>
#include <VESK/Sweep_line_2/Sweep_line_functors.h>
#include <VESK/Sweep_line_2/Sweep_line_subcurve.h>
#include <VESK/Sweep_line_2/Sweep_record_pool.h>
#include <VESK/Sweep_line_2/Sweep_traits.h>

namespace VESK {

// The state a visitor reaches through its sweep pointer: the current event,
// the status line, the insert hint and the freeing of kept events.
template <class Traits_, class Subcurve_, class Event_>
class Sweep_line_state {
 public:
  using Traits = Traits_;
  using Subcurve = Subcurve_;
  using Event = Event_;
  using Point_2 = typename Traits::Point_2;
  using X_monotone_curve_2 = typename Traits::X_monotone_curve_2;
  using Event_less = Event_less_functor<Traits, Event>;
  using Status_line_less = Status_line_curve_less_functor<Traits, Event, Subcurve>;
  using Event_queue = Multiset<Event*, Event_less>;
  using Event_queue_iterator = typename Event_queue::iterator;
  using Status_line = Multiset<Subcurve*, Status_line_less>;
  using Status_line_iterator = typename Status_line::iterator;

  Sweep_line_state(const Sweep_line_state&) = delete;
  Sweep_line_state& operator=(const Sweep_line_state&) = delete;

  const Traits* traits() const { return m_traits; }
  Event* current_event() const { return m_current_event; }
  Status_line_iterator status_line_begin() { return m_status_line.begin(); }
  Status_line_iterator status_line_end() { return m_status_line.end(); }
  Status_line_iterator insert_hint() const { return m_status_line_insert_hint; }
  bool is_status_line_empty() const { return m_status_line.empty(); }
  std::size_t number_of_allocated_events() const {
    return m_events.size();
  }

  // Destroys an event; it must not be in the queue any more.
  void free_event(Event* e) {
    m_events.destroy(e);
  }

 protected:
  explicit Sweep_line_state(const Traits* traits)
      : m_traits(traits),
        m_status_line_less(traits, &m_current_event),
        m_queue_less(traits),
        m_queue(std::make_unique<Event_queue>(m_queue_less)),
        m_status_line(m_status_line_less),
        m_status_line_insert_hint(m_status_line.end()) {}

  ~Sweep_line_state() {
    if (m_owns_traits) delete m_traits;
    m_queue.reset();
    m_events.clear();
  }

  const Traits* m_traits;
  bool m_owns_traits = false;
  Event* m_current_event = nullptr;
  Status_line_less m_status_line_less;
  Event_less m_queue_less;
  std::unique_ptr<Event_queue> m_queue;
  Sweep_record_pool<Event> m_events;
  Status_line m_status_line;
  Status_line_iterator m_status_line_insert_hint;
  bool m_is_event_on_above = false;
  Event m_master_event{};
  Subcurve m_master_subcurve{};
};

template <class Traits_, class Visitor_, class Subcurve_, class Event_>
class Basic_sweep_line_2 : public Sweep_line_state<Traits_, Subcurve_, Event_> {
  static_assert(Sweep_traits<Traits_>, "the sweep's traits lack a basic operation");

 public:
  using Base = Sweep_line_state<Traits_, Subcurve_, Event_>;
  using Traits = Traits_;
  using Visitor = Visitor_;
  using Subcurve = Subcurve_;
  using Event = Event_;
  using typename Base::Point_2;
  using typename Base::X_monotone_curve_2;
  using typename Base::Status_line_iterator;
  static constexpr bool has_unbounded_curves = Unbounded_sweep_traits<Traits>;

  Basic_sweep_line_2(const Traits* traits, Visitor* visitor) : Base(traits), m_visitor(visitor) {
    m_visitor->attach(this);
  }

  virtual ~Basic_sweep_line_2() = default;

  template <class Curve_iterator>
  void sweep(Curve_iterator first, Curve_iterator last) {
    m_visitor->before_sweep();
    init_sweep(first, last);
    run_event_loop();
    free_subcurves();
    m_visitor->after_sweep();
  }

  template <class Curve_iterator, class Point_iterator>
  void sweep(Curve_iterator first, Curve_iterator last, Point_iterator pfirst,
             Point_iterator plast) {
    m_visitor->before_sweep();
    init_sweep(first, last);
    for (; pfirst != plast; ++pfirst) add_isolated_point(*pfirst);
    run_event_loop();
    free_subcurves();
    m_visitor->after_sweep();
  }

  // As sweep(first, last, pfirst, plast), with the events of the curves'
  // finite ends made up front: end_points are distinct and in increasing xy
  // order, and ends[i] gives for curve i the indices of the
  // points at its right and at its left end (no_point for an end at
  // infinity). Each such point becomes its event without a queue search;
  // the first curve end to reach it makes it as a search would have, the
  // later ones join it as if found. Every point must be some curve's end.
  // Both vectors are freed once the events are made.
  static constexpr std::size_t no_point = static_cast<std::size_t>(-1);
  struct End_points {
    std::size_t right = no_point;
    std::size_t left = no_point;
  };

  template <class Curve_iterator, class Point_iterator>
  void sweep_with_end_points(Curve_iterator first, Curve_iterator last,
                             std::vector<Point_2> end_points, std::vector<End_points> ends,
                             Point_iterator pfirst, Point_iterator plast) {
    m_visitor->before_sweep();
    add_curves_at_end_points(first, last, std::move(end_points), std::move(ends));
    sweep_from_end_points(pfirst, plast);
  }

  // The same over curves handed over, which are freed as soon as the
  // subcurves hold their copies.
  template <class Point_iterator>
  void sweep_with_end_points(std::vector<X_monotone_curve_2>&& curves,
                             std::vector<Point_2> end_points, std::vector<End_points> ends,
                             Point_iterator pfirst, Point_iterator plast) {
    m_visitor->before_sweep();
    add_curves_at_end_points(curves.begin(), curves.end(), std::move(end_points),
                             std::move(ends));
    std::vector<X_monotone_curve_2>().swap(curves);
    sweep_from_end_points(pfirst, plast);
  }

  Visitor* visitor() const { return m_visitor; }
  unsigned number_of_subcurves() const { return m_num_of_subcurves; }

 protected:
  template <class Curve_iterator>
  void init_sweep(Curve_iterator first, Curve_iterator last) {
    m_num_of_subcurves = static_cast<unsigned>(std::distance(first, last));
    allocate_subcurves();
    unsigned index = 0;
    for (; first != last; ++first, ++index) add_input_curve(*first, index);
  }

  template <class Curve_iterator>
  void add_curves_at_end_points(Curve_iterator first, Curve_iterator last,
                                std::vector<Point_2> end_points, std::vector<End_points> ends) {
    m_num_of_subcurves = static_cast<unsigned>(std::distance(first, last));
    if (ends.size() != m_num_of_subcurves)
      throw std::logic_error("sweep: the end points do not match the curves");
    allocate_subcurves();
    queue_end_events(end_points.begin(), end_points.end());
    std::vector<Point_2>().swap(end_points);
    unsigned index = 0;
    for (; first != last; ++first, ++index) add_input_curve(*first, index, &ends[index]);
    std::vector<End_points>().swap(ends);
    for (Event* e : m_end_events)
      if (e->attribute() == (Event::X_FINITE | Event::Y_FINITE))
        throw std::logic_error("sweep: an end point that ends no curve");
    std::vector<Event*>().swap(m_end_events);
  }

  template <class Point_iterator>
  void sweep_from_end_points(Point_iterator pfirst, Point_iterator plast) {
    for (; pfirst != plast; ++pfirst) add_isolated_point(*pfirst);
    run_event_loop();
    free_subcurves();
    m_visitor->after_sweep();
  }

  // Storage for the input subcurves; reserved once, so their addresses stay
  // put while the sweep runs.
  virtual void allocate_subcurves() {
    m_subcurves.clear();
    m_subcurves.reserve(m_num_of_subcurves);
  }

  virtual void free_subcurves() {
    m_subcurves.clear();
    m_subcurves.shrink_to_fit();
  }

  void add_input_curve(const X_monotone_curve_2& cv, unsigned index,
                       const End_points* ends = nullptr) {
    if (index != m_subcurves.size() || m_subcurves.size() == m_subcurves.capacity())
      throw std::logic_error("sweep: subcurve storage was not reserved for every input curve");
    m_subcurves.push_back(this->m_master_subcurve);
    Subcurve* sc = &m_subcurves.back();
    sc->set_curve(cv);
    // The right end always goes first.
    if (ends != nullptr && ends->right != no_point)
      join_end_event(cv, 1, sc, ends->right);
    else
      push_curve_end(cv, 1, sc);
    if (ends != nullptr && ends->left != no_point)
      join_end_event(cv, 0, sc, ends->left);
    else
      push_curve_end(cv, 0, sc);
  }

  // The events of the given end points, appended to the queue in their
  // order; an event that no curve end has reached carries only the finite
  // bits.
  template <class Event_point_iterator>
  void queue_end_events(Event_point_iterator first, Event_point_iterator last) {
    m_end_events.clear();
    m_end_events.reserve(static_cast<std::size_t>(std::distance(first, last)));
    if (!this->m_queue->empty())
      throw std::logic_error("sweep: end point events after other events");
    for (; first != last; ++first) {
      assert(m_end_events.empty() ||
             this->m_traits->compare_xy(m_end_events.back()->point(), *first) == SMALLER);
      Event* e = new_event(*first, Event::X_FINITE | Event::Y_FINITE);
      this->m_queue->insert_before(this->m_queue->end(), e);
      m_end_events.push_back(e);
    }
  }

  // A finite curve end at a point made up front: what find_or_create_event
  // would do at a found or a new event, without the search.
  void join_end_event(const X_monotone_curve_2& cv, int end, Subcurve* sc, std::size_t point) {
    const std::uint32_t attribute = end == 1 ? Event::RIGHT_END : Event::LEFT_END;
    const Point_2 p =
        end == 1 ? this->m_traits->right_endpoint(cv) : this->m_traits->left_endpoint(cv);
    Event* e = m_end_events.at(point);
    const bool is_new = e->attribute() == (Event::X_FINITE | Event::Y_FINITE);
    if (is_new) e->set_point(p);
    e->add_attribute(attribute);
    attach_and_queue(e, false, this->m_queue->end(), attribute, sc);
    if (!is_new) m_visitor->update_event(e, p, cv, false);
  }

  Event* push_curve_end(const X_monotone_curve_2& cv, int end, Subcurve* sc) {
    const std::uint32_t attribute = end == 1 ? Event::RIGHT_END : Event::LEFT_END;
    int bx = 0, by = 0;
    if constexpr (has_unbounded_curves) {
      bx = this->m_traits->infinite_in_x(cv, end);
      by = this->m_traits->infinite_in_y(cv, end);
    }
    std::pair<Event*, bool> res;
    Point_2 p{};
    if (bx == 0 && by == 0) {
      p = end == 1 ? this->m_traits->right_endpoint(cv) : this->m_traits->left_endpoint(cv);
      res = find_or_create_event(p, attribute, sc);
    } else {
      res = find_or_create_event_at_boundary(cv, attribute, bx, by, end, sc);
    }
    if (!res.second) m_visitor->update_event(res.first, p, cv, false);
    return res.first;
  }

  void add_isolated_point(const Point_2& p) {
    const std::pair<Event*, bool> res = find_or_create_event(p, Event::ISOLATED_POINT, nullptr);
    m_visitor->update_event(res.first, p, res.second);
  }

  std::pair<Event*, bool> find_or_create_event(const Point_2& p, std::uint32_t attribute,
                                               Subcurve* sc) {
    const auto [pos, found] = this->m_queue->find_lower(p, &this->m_queue_less);
    Event* e;
    if (found) {
      e = *pos;
      e->add_attribute(attribute | Event::X_FINITE | Event::Y_FINITE);
    } else {
      e = new_event(p, attribute);
      e->add_attribute(Event::X_FINITE | Event::Y_FINITE);
    }
    attach_and_queue(e, !found, pos, attribute, sc);
    return {e, !found};
  }

  std::pair<Event*, bool> find_or_create_event_at_boundary(const X_monotone_curve_2& cv,
                                                           std::uint32_t attribute, int bx,
                                                           int by, int end, Subcurve* sc) {
    this->m_queue_less.set_curve_end_context(bx, by, end);
    const auto [pos, found] = this->m_queue->find_lower(cv, &this->m_queue_less);
    Event* e;
    if (found) {
      e = *pos;
      e->add_attribute(attribute);
    } else {
      e = new_event(Point_2(), attribute);
    }
    e->set_boundary_attributes(bx, by);
    attach_and_queue(e, !found, pos, attribute, sc);
    return {e, !found};
  }

  Event* new_event(const Point_2& p, std::uint32_t attribute) {
    Event* e = this->m_events.create(this->m_master_event);
    e->set_point(p);
    e->set_attribute(attribute);
    return e;
  }

  void run_event_loop() {
    while (!this->m_queue->empty()) {
      const auto first = this->m_queue->begin();
      this->m_current_event = *first;
      process_left_curves();
      process_right_curves();
      const bool release = m_visitor->after_handle_event(
          this->m_current_event, this->m_status_line_insert_hint, this->m_is_event_on_above);
      this->m_queue->erase(first);
      if (release) this->free_event(this->m_current_event);
    }
    this->m_current_event = nullptr;
  }

  virtual void process_left_curves() {
    this->m_is_event_on_above = false;
    Event* e = this->m_current_event;
    if (!e->has_left_curves()) {
      place_event_without_left_curves();
      m_visitor->before_handle_event(e);
      return;
    }
    order_left_curves();
    m_visitor->before_handle_event(e);
    for (Subcurve* sc : e->left_curves()) {
      m_visitor->add_subcurve(sc->curve(), sc);
      remove_from_status_line(sc);
    }
  }

  void place_event_without_left_curves() {
    Event* e = this->m_current_event;
    auto& status = this->m_status_line;
    if (e->is_finite()) {
      const auto [pos, on_curve] = status.find_lower(static_cast<const Event*>(e),
                                                     &this->m_status_line_less);
      this->m_status_line_insert_hint = pos;
      this->m_is_event_on_above = on_curve;
    } else if (e->has(Event::X_MINUS_INFINITY)) {
      this->m_status_line_insert_hint = status.end();  // above every subcurve
    } else if (e->has(Event::Y_MINUS_INFINITY)) {
      this->m_status_line_insert_hint = status.begin();  // below every subcurve
    } else {
      this->m_status_line_insert_hint = status.end();
    }
  }

  // The left curves are consecutive in the status line; put them in that
  // (bottom-to-top) order.
  void order_left_curves() {
    Event* e = this->m_current_event;
    auto& status = this->m_status_line;
    std::vector<const Subcurve*> members(e->left_curves().begin(), e->left_curves().end());
    std::sort(members.begin(), members.end(), std::less<const Subcurve*>());
    const auto is_left_curve = [&](const Subcurve* s) {
      return std::binary_search(members.begin(), members.end(), s, std::less<const Subcurve*>());
    };
    const Status_line_iterator pos = e->left_curves().front()->hint();
    Status_line_iterator last = std::next(pos);
    while (last != status.end() && is_left_curve(*last)) ++last;
    Status_line_iterator first = pos;
    while (first != status.begin()) {
      const Status_line_iterator below = std::prev(first);
      if (!is_left_curve(*below)) break;
      first = below;
    }
    e->reset_left_curves(first, last);
  }

  void remove_from_status_line(Subcurve* sc) {
    this->m_status_line_insert_hint = std::next(sc->hint());
    this->m_status_line.erase(sc->hint());
  }

  virtual void process_right_curves() {
    for (Subcurve* sc : this->m_current_event->right_curves())
      sc->set_hint(this->m_status_line.insert_before(this->m_status_line_insert_hint, sc));
  }

  // The basic sweep never merges overlapping curves.
  virtual bool add_right_curve(Event* e, Subcurve* sc, bool /*overlap_known*/) {
    e->add_curve_to_right(sc, this->m_traits);
    return false;
  }

 private:
  template <class Queue_iterator>
  void attach_and_queue(Event* e, bool is_new, Queue_iterator pos, std::uint32_t attribute,
                        Subcurve* sc) {
    if (sc != nullptr) {
      if (attribute == Event::LEFT_END) {
        sc->set_left_event(e);
        add_right_curve(e, sc, false);
      } else {
        sc->set_right_event(e);
        e->add_curve_to_left(sc);
      }
    }
    if (is_new) this->m_queue->insert_before(pos, e);
  }

 protected:
  std::vector<Subcurve> m_subcurves;
  std::vector<Event*> m_end_events;
  unsigned m_num_of_subcurves = 0;
  Visitor* m_visitor;
};

// The base of every visitor: the pointer to its sweep, through which it
// reaches the current event and the status line.
template <class Traits_, class Subcurve_, class Event_>
class Empty_visitor {
 public:
  using Traits = Traits_;
  using Subcurve = Subcurve_;
  using Event = Event_;
  using Sweep_state = Sweep_line_state<Traits, Subcurve, Event>;
  using Status_line_iterator = typename Sweep_state::Status_line_iterator;
  using Point_2 = typename Traits::Point_2;
  using X_monotone_curve_2 = typename Traits::X_monotone_curve_2;

  Empty_visitor() = default;
  Empty_visitor(const Empty_visitor&) = delete;
  Empty_visitor& operator=(const Empty_visitor&) = delete;
  virtual ~Empty_visitor() = default;

  void attach(Sweep_state* sweep) { m_sweep = sweep; }
  Sweep_state* sweep_line() const { return m_sweep; }
  Event* current_event() const { return m_sweep->current_event(); }
  Status_line_iterator status_line_begin() const { return m_sweep->status_line_begin(); }
  Status_line_iterator status_line_end() const { return m_sweep->status_line_end(); }

  void before_sweep() {}
  void update_event(Event*, const Point_2&, bool) {}
  void update_event(Event*, const Point_2&, const X_monotone_curve_2&, bool) {}
  void update_event(Event*, Subcurve*) {}
  void before_handle_event(Event*) {}
  void add_subcurve(const X_monotone_curve_2&, Subcurve*) {}
  bool after_handle_event(Event*, Status_line_iterator, bool) { return true; }
  void after_sweep() {}

 protected:
  Sweep_state* m_sweep = nullptr;
};

}  // namespace VESK
