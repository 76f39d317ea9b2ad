#pragma once
// The two holders that pair a visitor with a basic sweep, and the driver
// that inserts x-monotone curves into an arrangement in one sweep. Included
// by the few source files that instantiate them.

#include <iterator>
#include <list>
#include <vector>

#include <VESK/Sweep_line_2/Arr_basic_addition_traits.h>
#include <VESK/Sweep_line_2/Arr_basic_addition_visitor.h>
#include <VESK/Sweep_line_2/Arr_construction_event.h>
#include <VESK/Sweep_line_2/Arr_construction_visitor.h>
#include <VESK/Sweep_line_2/Arr_sweep_accessor.h>
#include <VESK/Sweep_line_2/Basic_sweep_line_2.h>

namespace VESK {

// The empty case: the curves are swept alone and the DCEL is built directly.
template <class Arrangement>
class Arr_sweep_construction {
 public:
  using Accessor = Arr_sweep_accessor<Arrangement>;
  using Traits = typename Accessor::Traits;
  using Halfedge_handle = typename Accessor::Halfedge_handle;
  using Subcurve = Arr_construction_curve<Traits, Halfedge_handle>;
  using Event = Arr_construction_event_of<Traits, Halfedge_handle>;
  using Visitor = Arr_construction_visitor<Traits, Arrangement, Event, Subcurve>;
  using Sweep = Basic_sweep_line_2<Traits, Visitor, Subcurve, Event>;

  explicit Arr_sweep_construction(Arrangement* arr)
      : m_arr(arr), m_traits(Accessor(*arr).traits()), m_visitor(arr), m_sweep(m_traits, &m_visitor) {}

  template <class Curve_iterator>
  void insert_curves(Curve_iterator first, Curve_iterator last) {
    m_sweep.sweep(first, last);
  }

 private:
  Arrangement* m_arr;
  const Traits* m_traits;
  Visitor m_visitor;
  Sweep m_sweep;
};

// The non-empty case: the existing edges and isolated vertices are swept
// again together with the new curves, carrying their records.
template <class Arrangement>
class Arr_sweep_addition {
 public:
  using Accessor = Arr_sweep_accessor<Arrangement>;
  using Base_traits = typename Accessor::Traits;
  using Traits = Arr_basic_addition_traits<Base_traits, Arrangement>;
  using Halfedge_handle = typename Accessor::Halfedge_handle;
  using Vertex_handle = typename Accessor::Vertex_handle;
  using Subcurve = Arr_construction_curve<Traits, Halfedge_handle>;
  using Event = Arr_construction_event_of<Traits, Halfedge_handle>;
  using Visitor = Arr_basic_addition_visitor<Traits, Arrangement, Event, Subcurve>;
  using Sweep = Basic_sweep_line_2<Traits, Visitor, Subcurve, Event>;
  using Point_2 = typename Traits::Point_2;
  using X_monotone_curve_2 = typename Traits::X_monotone_curve_2;

  explicit Arr_sweep_addition(Arrangement* arr)
      : m_traits(Accessor(*arr).traits()), m_arr(arr), m_visitor(arr), m_sweep(&m_traits, &m_visitor) {}

  // The existing edges come first, each as its right-to-left halfedge, then
  // the new curves; the isolated vertices are swept as points.
  template <class Curve_iterator>
  void insert_curves(Curve_iterator first, Curve_iterator last) {
    Accessor acc(*m_arr);
    std::list<X_monotone_curve_2> curves;
    acc.for_each_edge([&](Halfedge_handle h) {
      if (Accessor::is_left_to_right(h)) h = Accessor::twin(h);
      curves.push_back(X_monotone_curve_2(Accessor::curve(h), h));
    });
    for (; first != last; ++first) curves.push_back(X_monotone_curve_2(*first));
    std::list<Point_2> points;
    acc.for_each_isolated_vertex([&](Vertex_handle v) { points.push_back(Point_2(Accessor::point(v), v)); });
    m_sweep.sweep(curves.begin(), curves.end(), points.begin(), points.end());
  }

 private:
  Traits m_traits;
  Arrangement* m_arr;
  Visitor m_visitor;
  Sweep m_sweep;
};

// Inserts x-monotone curves that meet one another and the arrangement's
// curves only at their ends. An arrangement holding only its frame takes the
// construction sweep, any other the addition sweep; observers see one global
// change around either.
template <class Arrangement, class Curve_iterator>
void insert_non_intersecting_curves_impl(Arrangement& arr, Curve_iterator first,
                                         Curve_iterator last) {
  Arr_sweep_accessor<Arrangement> acc(arr);
  acc.notify_before_global_change();
  if (acc.is_empty()) {
    Arr_sweep_construction<Arrangement> holder(&arr);
    holder.insert_curves(first, last);
  } else {
    Arr_sweep_addition<Arrangement> holder(&arr);
    holder.insert_curves(first, last);
  }
  acc.notify_after_global_change();
}

}  // namespace VESK
