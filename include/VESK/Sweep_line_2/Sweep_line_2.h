#pragma once
// The plane sweep for x-monotone curves that may cross and overlap.
//
// Contract: the input curves are x-monotone; they may cross, touch and
// overlap anywhere. Whenever two subcurves become neighbours in the status
// line they are intersected, once per unordered pair for the whole sweep, and
// every intersection to the right of the current event becomes an event. A
// subcurve is split at every event in its interior; the left piece goes to
// the visitor by add_subcurve and the visitor hears update_event(e, sc).
// Where subcurves overlap they are replaced by one overlap subcurve whose
// originating-subcurve tree names them (child 1 the curve already at the
// event, child 2 the one whose addition revealed the overlap); the visitor
// sees the overlap only as an ordinary subcurve.
//
// Traits: those of the basic sweep, plus
//   intersect(cv1, cv2, out): writes Objects holding either a pair (point,
//     unsigned multiplicity) (0: unknown, odd: a crossing, even: a tangency)
//     or an overlapping curve, in increasing order along the curves;
//   split(cv, p, left, right): cuts cv at a point of its interior.
//
// Intersection results are reused across calls: they are written from the
// start of one vector, which only grows.
//
// Ownership: besides the basic sweep's events and input subcurves, the sweep
// owns every overlap subcurve it makes; they live until free_subcurves at the
// end of sweep, or until the sweep dies when an operation throws.
//
// Cost: each unordered pair of subcurves is intersected at most once (the
// tested pairs are kept in a hash set at a load of at most 6 pairs a bucket);
// two right curves that were already neighbours among the event's left
// curves are not intersected again.

#include <cassert>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <VESK/Support/Object.h>
#include <VESK/Support/Open_hash.h>
#include <VESK/Sweep_line_2/Basic_sweep_line_2.h>
#include <VESK/Sweep_line_2/Sweep_record_pool.h>

namespace VESK {

// Writes Objects into a vector from a given position, growing it as needed;
// the position reached is the number of objects written.
class Object_vector_writer {
 public:
  using iterator_category = std::output_iterator_tag;
  using value_type = void;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = void;

  Object_vector_writer(std::vector<Object>* v, std::size_t pos) : m_v(v), m_pos(pos) {}

  Object& operator*() const {
    if (m_pos >= m_v->size()) {
      if (m_pos >= m_v->capacity()) m_v->reserve(2 * m_pos + 1);
      m_v->resize(m_pos + 1);
    }
    return (*m_v)[m_pos];
  }
  Object_vector_writer& operator++() {
    ++m_pos;
    return *this;
  }
  Object_vector_writer operator++(int) {
    Object_vector_writer old = *this;
    ++m_pos;
    return old;
  }
  std::size_t position() const { return m_pos; }

 private:
  std::vector<Object>* m_v;
  std::size_t m_pos;
};

template <class Traits_, class Visitor_, class Subcurve_, class Event_>
class Sweep_line_2 : public Basic_sweep_line_2<Traits_, Visitor_, Subcurve_, Event_> {
 public:
  using Base = Basic_sweep_line_2<Traits_, Visitor_, Subcurve_, Event_>;
  using Traits = Traits_;
  using Visitor = Visitor_;
  using Subcurve = Subcurve_;
  using Event = Event_;
  using typename Base::Point_2;
  using typename Base::X_monotone_curve_2;
  using typename Base::Status_line_iterator;
  using Subcurve_iterator = typename Event::Subcurve_iterator;
  using Pair = Curves_pair<Subcurve>;
  using Pair_set = Open_hash<Pair, Curves_pair_hash_functor, Curves_pair_equal_functor>;
  using Intersection_point = std::pair<Point_2, unsigned int>;

  Sweep_line_2(const Traits* traits, Visitor* visitor) : Base(traits, visitor) {}

  // Frees the overlap subcurves; the base then frees the events.
  ~Sweep_line_2() override = default;

  // The tested-pairs set, for tests.
  const Pair_set& tested_pairs() const { return m_curves_pair_set; }
  std::size_t number_of_overlap_subcurves() const { return m_overlap_subcurves.size(); }

 protected:
  void allocate_subcurves() override {
    Base::allocate_subcurves();
    if (this->m_num_of_subcurves > 0) m_curves_pair_set.resize(2 * this->m_num_of_subcurves);
  }

  void free_subcurves() override {
    Base::free_subcurves();
    m_curves_pair_set.clear();
    m_overlap_subcurves.clear();
  }

  void process_left_curves() override {
    this->m_is_event_on_above = false;
    Event* e = this->m_current_event;
    if (!e->has_left_curves()) {
      this->place_event_without_left_curves();
      if (!this->m_is_event_on_above) {
        this->m_visitor->before_handle_event(e);
        return;
      }
      // The event lies in the interior of the subcurve at the insert hint.
      const Status_line_iterator pos = this->m_status_line_insert_hint;
      Subcurve* s = *pos;
      if (!e->has_right_curves() && e->has(Event::QUERY_POINT)) {
        this->m_visitor->before_handle_event(e);
        return;
      }
      e->add_attribute(Event::WEAK_INTERSECTION);
      this->m_visitor->update_event(e, s);
      e->add_curve_to_left(s);
      const bool overlap = add_right_curve(e, s, false);
      this->m_traits->split(s->curve(), e->point(), m_sub_cv1, m_sub_cv2);
      ++this->m_status_line_insert_hint;
      if (overlap) {
        // s goes on inside the overlap subcurve that took its place.
        this->m_visitor->before_handle_event(e);
        this->m_visitor->add_subcurve(m_sub_cv1, s);
        this->m_status_line.erase(pos);
        return;
      }
    }
    trim_overlap_origins();
    this->order_left_curves();
    this->m_visitor->before_handle_event(e);
    // Once a left curve has ended here, every later one is removed for good.
    bool remove_for_good = false;
    for (Subcurve* s : e->left_curves()) {
      if (s->right_event() == e) {
        this->m_visitor->add_subcurve(s->curve(), s);
        remove_for_good = true;
      } else {
        this->m_traits->split(s->curve(), e->point(), m_sub_cv1, m_sub_cv2);
        this->m_visitor->add_subcurve(m_sub_cv1, s);
        s->set_curve(m_sub_cv2);
      }
      remove_from_status_line(s, remove_for_good);
    }
  }

  void remove_from_status_line(Subcurve* s, bool remove_for_good) {
    const Status_line_iterator pos = s->hint();
    this->m_status_line_insert_hint = std::next(pos);
    if (remove_for_good && pos != this->m_status_line.begin() &&
        std::next(pos) != this->m_status_line.end())
      intersect_neighbours(*std::prev(pos), *std::next(pos));
    this->m_status_line.erase(pos);
  }

  void process_right_curves() override {
    Event* e = this->m_current_event;
    if (!e->has_right_curves()) return;
    auto& status = this->m_status_line;
    const Status_line_iterator hint = this->m_status_line_insert_hint;
    auto it = e->right_curves().begin();
    Subcurve* r = *it;
    Status_line_iterator pos = status.insert_before(hint, r);
    r->set_hint(pos);
    if (pos != status.begin()) intersect_neighbours(*std::prev(pos), r);
    for (++it; it != e->right_curves().end(); ++it) {
      Subcurve* p = r;
      r = *it;
      pos = status.insert_before(hint, r);
      r->set_hint(pos);
      // Neighbours on both sides of the event were intersected already.
      if (!e->adjacent_on_left(r, p)) intersect_neighbours(p, r);
    }
    if (hint != status.end()) intersect_neighbours(r, *hint);
  }

  // Returns whether s was found to overlap a right curve of e (and merged).
  bool add_right_curve(Event* e, Subcurve* s, bool overlap_known) override {
    for (auto it = e->right_curves().begin(); it != e->right_curves().end(); ++it) {
      Subcurve* c = *it;
      if (c == s || c->has_node(s)) return false;  // s is represented already
      if (s->has_node(c)) {
        *it = s;
        return false;
      }
      if (s->shares_leaf_with(c)) {
        std::vector<Subcurve*> outside;
        s->collect_nodes_outside(c, std::back_inserter(outside));
        for (Subcurve* n : outside) add_right_curve(e, n, false);
        return true;
      }
    }
    const auto [overlap, pos] = e->add_curve_to_right(s, this->m_traits);
    if (!overlap) return false;
    merge_overlap(e, s, pos, overlap_known);
    return true;
  }

  // c1 is the lower of two subcurves that just became neighbours.
  void intersect_neighbours(Subcurve* c1, Subcurve* c2) {
    Event* current = this->m_current_event;
    if (current->has(Event::X_PLUS_INFINITY)) return;
    const Pair pair = std::less<Subcurve*>()(c1, c2) ? Pair(c1, c2) : Pair(c2, c1);
    if (!m_curves_pair_set.insert(pair).second) return;
    const std::uint32_t buckets = m_curves_pair_set.bucket_count();
    if (buckets == 0 ||
        static_cast<float>(m_curves_pair_set.size()) / static_cast<float>(buckets) > 6.0f)
      m_curves_pair_set.resize(6 * m_curves_pair_set.size());

    const std::size_t n =
        this->m_traits->intersect(c1->curve(), c2->curve(), Object_vector_writer(&m_x_objects, 0))
            .position();
    if (n == 0) return;
    std::size_t first = 0, last = n;
    // A common start, a common end: neither is a new event.
    if (c1->left_event() == current && c2->left_event() == current) first = 1;
    if (c1->right_event() == c2->right_event()) last = n - 1;
    if (first >= last) return;
    if (current->is_finite()) {
      const Intersection_point* xp = object_cast<Intersection_point>(&m_x_objects[first]);
      if (xp != nullptr && this->m_traits->compare_xy(current->point(), xp->first) != SMALLER)
        ++first;  // not to the right of the current event
    }
    for (std::size_t i = first; i < last; ++i) {
      // Copies: the handlers below may intersect other curves, which
      // rewrites the result vector.
      const Object obj = m_x_objects[i];
      if (const Intersection_point* xp = object_cast<Intersection_point>(&obj)) {
        add_intersection_event(xp->first, xp->second, c1, c2, false);
        continue;
      }
      const X_monotone_curve_2 ov = object_cast<X_monotone_curve_2>(obj);
      if (!has_finite_end(ov, 0) || !has_finite_end(ov, 1))
        throw std::logic_error("sweep: an overlap of neighbours reaches infinity");
      m_sub_cv1 = ov;
      add_intersection_event(this->m_traits->right_endpoint(ov), 0, c1, c2, false);
      add_intersection_event(this->m_traits->left_endpoint(ov), 0, c1, c2, true);
    }
  }

  // c1 and c2 come in as the lower and the upper subcurve left of p and
  // leave as the lower and the upper one right of p.
  void add_intersection_event(const Point_2& p, unsigned int multiplicity, Subcurve*& c1,
                              Subcurve*& c2, bool is_overlap) {
    const auto [e, is_new] = this->find_or_create_event(p, Event::DEFAULT, nullptr);
    if (is_new) {
      e->add_attribute(Event::INTERSECTION);
      e->append_left_curve(c1);
      e->append_left_curve(c2);
      if (multiplicity != 0) {
        // A crossing exchanges the two; a tangency keeps them.
        if (multiplicity % 2 == 1) std::swap(c1, c2);
        e->append_right_pair(c1, c2);
        return;
      }
      add_right_curve(e, c1, is_overlap);
      add_right_curve(e, c2, is_overlap);
      if (is_overlap) return;
    } else {
      if (e == this->m_current_event) return;
      e->add_curve_to_left(c1);
      e->add_curve_to_left(c2);
      const bool end1 = c1->right_event() == e;
      const bool end2 = c2->right_event() == e;
      if (!end1 && !end2) {
        // Both go on: a crossing.
        add_right_curve(e, c1, is_overlap);
        add_right_curve(e, c2, is_overlap);
        e->add_attribute(Event::INTERSECTION);
      } else if (end1 && !end2) {
        // c1 ends in the interior of c2.
        add_right_curve(e, c2, is_overlap);
        e->add_attribute(Event::WEAK_INTERSECTION);
        this->m_visitor->update_event(e, c2);
      } else if (!end1 && end2) {
        // c2 ends in the interior of c1.
        add_right_curve(e, c1, is_overlap);
        e->add_attribute(Event::WEAK_INTERSECTION);
        this->m_visitor->update_event(e, c1);
      }
      if (is_overlap) return;
    }
    if (e->comes_later_on_right(c1, c2)) std::swap(c1, c2);
  }

  // s compared equal to the right curve c at pos just right of e: replace c
  // by an overlap subcurve of both, from e to the end of the common part,
  // beyond which each goes on alone.
  void merge_overlap(Event* e, Subcurve* s, Subcurve_iterator pos, bool overlap_known) {
    Subcurve* c = *pos;
    X_monotone_curve_2 ov;
    if (overlap_known) {
      ov = m_sub_cv1;
    } else {
      std::vector<Object> found;
      this->m_traits->intersect(s->curve(), c->curve(), std::back_inserter(found));
      // Without the overlap curve s would be dropped from the sweep unseen.
      if (found.empty())
        throw std::logic_error("sweep: two curves equal right of an event do not overlap");
      ov = object_cast<X_monotone_curve_2>(found.front());
    }
    Event* re;
    if (has_finite_end(ov, 1))
      re = this->find_or_create_event(this->m_traits->right_endpoint(ov), Event::OVERLAP, nullptr)
               .first;
    else
      re = s->right_event();
    // The common part starts at e. An overlap of two whole curves that come
    // from infinity starts there too when e is a point.
    if (e->is_finite() &&
        (!has_finite_end(ov, 0) ||
         this->m_traits->compare_xy(e->point(), this->m_traits->left_endpoint(ov)) != EQUAL)) {
      X_monotone_curve_2 left_part, right_part;
      this->m_traits->split(ov, e->point(), left_part, right_part);
      ov = right_part;
    }
    Subcurve* t = m_overlap_subcurves.create(this->m_master_subcurve);
    t->set_curve(ov);
    t->set_left_event(e);
    t->set_right_event(re);
    e->add_attribute(Event::OVERLAP);
    re->drop_left_curve_sharing_leaf(s);
    re->drop_left_curve_sharing_leaf(c);
    re->add_curve_to_left(t);
    t->set_originating_subcurves(c, s);
    // What goes on beyond the overlap starts again at its end.
    if (re != s->right_event()) add_right_curve(re, s, false);
    if (re != c->right_event()) add_right_curve(re, c, false);
    *pos = t;
  }

  // Origins of the overlap subcurves ending at the current event that go on
  // beyond it are cut there.
  void trim_overlap_origins() {
    Event* e = this->m_current_event;
    for (Subcurve* s : e->left_curves()) {
      if (s->right_event() != e || s->originating_subcurve1() == nullptr) continue;
      trim_continuing_origin(s->originating_subcurve1());
      trim_continuing_origin(s->originating_subcurve2());
    }
  }

  void trim_continuing_origin(Subcurve* t) {
    Event* e = this->m_current_event;
    while (t->right_event() == e) {
      if (t->originating_subcurve1() == nullptr) return;
      trim_continuing_origin(t->originating_subcurve1());
      t = t->originating_subcurve2();
    }
    this->m_traits->split(t->curve(), e->point(), m_sub_cv1, m_sub_cv2);
    t->set_curve(m_sub_cv2);
    e->add_attribute(Event::WEAK_INTERSECTION);
    this->m_visitor->update_event(e, t);
  }

  // Whether a curve end (0 left, 1 right) is a point, not at infinity.
  bool has_finite_end(const X_monotone_curve_2& cv, int end) const {
    if constexpr (Base::has_unbounded_curves) {
      return this->m_traits->infinite_in_x(cv, end) == 0 &&
             this->m_traits->infinite_in_y(cv, end) == 0;
    } else {
      (void)cv;
      (void)end;
      return true;
    }
  }

  Sweep_record_pool<Subcurve> m_overlap_subcurves;
  Pair_set m_curves_pair_set;
  std::vector<Object> m_x_objects;
  X_monotone_curve_2 m_sub_cv1{};
  X_monotone_curve_2 m_sub_cv2{};
};

}  // namespace VESK
