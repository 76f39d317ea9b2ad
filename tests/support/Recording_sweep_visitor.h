#pragma once
// A sweep visitor that writes one line per hook call into a log, with the
// event (its point, or its place at infinity and its first curve), the curve
// and the flags it was given. It keeps every event alive when asked to, so
// that tests can look at the events after the loop.
//
// Also the plain event and subcurve records for sweeps that build nothing.

#include <ostream>
#include <sstream>
#include <type_traits>
#include <string>
#include <vector>

#include <VESK/Sweep_line_2/Basic_sweep_line_2.h>

namespace VESK::test {

// How a point or curve is written into a log: by operator<< unless
// specialised; an adaptor's point or curve is written as its base object.
template <class T>
struct Text {
  static void write(std::ostream& os, const T& x) {
    if constexpr (requires { x.base(); }) {
      Text<std::remove_cvref_t<decltype(x.base())>>::write(os, x.base());
    } else {
      os << x;
    }
  }
};

template <class T>
struct Show {
  const T& x;
};
template <class T>
Show(const T&) -> Show<T>;
template <class T>
std::ostream& operator<<(std::ostream& os, const Show<T>& s) {
  Text<T>::write(os, s.x);
  return os;
}

template <class Tr>
struct Plain_subcurve;
template <class Tr>
struct Plain_event : Sweep_event<Tr, Plain_subcurve<Tr>> {};
template <class Tr>
struct Plain_subcurve : Sweep_line_subcurve<Tr, Plain_event<Tr>, Plain_subcurve<Tr>> {};

// "(x, y)" for a finite event; "[x:-1 y:0 <curve>]" for one at infinity.
template <class Event>
std::string describe_event(const Event* e) {
  std::ostringstream os;
  if (e->is_finite()) {
    os << Show{e->point()};
  } else {
    os << "[x:" << e->x_boundary() << " y:" << e->y_boundary() << ' '
       << Show{e->first_incident_curve()->curve()} << ']';
  }
  return os.str();
}

template <class Traits_, class Subcurve_, class Event_>
class Recording_sweep_visitor : public Empty_visitor<Traits_, Subcurve_, Event_> {
 public:
  using Base = Empty_visitor<Traits_, Subcurve_, Event_>;
  using typename Base::Event;
  using typename Base::Point_2;
  using typename Base::Status_line_iterator;
  using typename Base::Subcurve;
  using typename Base::X_monotone_curve_2;

  explicit Recording_sweep_visitor(bool keep_events = false) : m_keep_events(keep_events) {}

  void before_sweep() { m_log.push_back("before_sweep"); }
  void update_event(Event* e, const Point_2& p, bool is_new) {
    std::ostringstream os;
    os << "update_event " << describe_event(e) << " point " << Show{p} << (is_new ? " new" : " old");
    m_log.push_back(os.str());
  }
  void update_event(Event* e, const Point_2&, const X_monotone_curve_2& cv, bool is_new) {
    std::ostringstream os;
    os << "update_event " << describe_event(e) << " curve " << Show{cv} << (is_new ? " new" : " old");
    m_log.push_back(os.str());
  }
  void update_event(Event* e, Subcurve* sc) {
    std::ostringstream os;
    os << "update_event " << describe_event(e) << " through " << Show{sc->curve()};
    m_log.push_back(os.str());
  }
  void before_handle_event(Event* e) {
    std::ostringstream os;
    os << "before_handle_event " << describe_event(e) << " attr 0x" << std::hex << e->attribute();
    m_log.push_back(os.str());
    m_events.push_back(e);
  }
  void add_subcurve(const X_monotone_curve_2& cv, Subcurve*) {
    std::ostringstream os;
    os << "add_subcurve " << Show{cv};
    m_log.push_back(os.str());
  }
  bool after_handle_event(Event* e, Status_line_iterator hint, bool on_curve) {
    std::ostringstream os;
    os << "after_handle_event " << describe_event(e) << " hint ";
    if (hint == this->status_line_end()) os << "end";
    else os << Show{(*hint)->curve()};
    os << (on_curve ? " on_curve" : "");
    os << " right";
    for (const Subcurve* sc : e->right_curves()) os << ' ' << Show{sc->curve()};
    m_log.push_back(os.str());
    Event_record r{e->point(), e->attribute(), e->x_boundary(), e->y_boundary(), {}, {}};
    for (const Subcurve* sc : e->left_curves()) r.left.push_back(sc->curve());
    for (const Subcurve* sc : e->right_curves()) r.right.push_back(sc->curve());
    m_records.push_back(std::move(r));
    return !m_keep_events;
  }
  void after_sweep() { m_log.push_back("after_sweep"); }

  const std::vector<std::string>& log() const { return m_log; }
  // The lines that do not depend on the order of the input: the update_event
  // lines say which curve happened to come second.
  std::vector<std::string> order_free_log() const {
    std::vector<std::string> out;
    for (const std::string& line : m_log)
      if (line.rfind("update_event", 0) != 0) out.push_back(line);
    return out;
  }
  // What each event held when it was handled, in handling order. The
  // subcurves die with the sweep, so their curves are copied here.
  struct Event_record {
    Point_2 point;
    std::uint32_t attribute;
    int x_boundary, y_boundary;
    std::vector<X_monotone_curve_2> left, right;
    bool is_finite() const { return x_boundary == 0 && y_boundary == 0; }
  };
  const std::vector<Event_record>& records() const { return m_records; }
  // Events in handling order; valid only while kept alive.
  const std::vector<Event*>& handled_events() const { return m_events; }

 private:
  bool m_keep_events;
  std::vector<std::string> m_log;
  std::vector<Event*> m_events;
  std::vector<Event_record> m_records;
};

}  // namespace VESK::test
