#pragma once
// Insertion of x-monotone curves into an arrangement by one plane sweep.
//
// insert_non_intersecting_curves(arr, first, last): the curves must meet one
// another and the arrangement's curves only at their ends, and touch the
// arrangement's vertices only there. An arrangement that holds only its
// fictitious frame is built directly by the construction sweep; any other is
// swept again together with the new curves (its edges and isolated vertices
// carrying their records) and only the new curves are inserted. Observers
// see one global change around the call.
//
// Cost: O((n + k) log(n + k)) for k new curves into an arrangement of size n
// (the non-empty case sweeps the whole arrangement again, in exchange for
// needing no point location).
//
// The sweeps over the library's segment and linear traits are compiled once,
// in src/geometry; other arrangements include
// <VESK/Sweep_line_2/Arr_sweep_insertion_impl.h>.

#include <list>

#include <VESK/Arrangement_2.h>
#include <VESK/Kernel.h>
#include <VESK/Linear_traits_2.h>
#include <VESK/Segment_traits_2.h>

namespace VESK {

template <class Arrangement, class Curve_iterator>
void insert_non_intersecting_curves_impl(Arrangement& arr, Curve_iterator first,
                                         Curve_iterator last);

template <class Arrangement>
void insert_non_intersecting_curves(
    Arrangement& arr, typename std::list<typename Arrangement::X_monotone_curve_2>::const_iterator first,
    typename std::list<typename Arrangement::X_monotone_curve_2>::const_iterator last) {
  insert_non_intersecting_curves_impl(arr, first, last);
}

template <class Arrangement>
void insert_non_intersecting_curves(
    Arrangement& arr, typename std::list<typename Arrangement::X_monotone_curve_2>::iterator first,
    typename std::list<typename Arrangement::X_monotone_curve_2>::iterator last) {
  using Const = typename std::list<typename Arrangement::X_monotone_curve_2>::const_iterator;
  insert_non_intersecting_curves_impl(arr, Const(first), Const(last));
}

using Segment_arrangement_2 = Arrangement_2<Segment_traits_2<Kernel>>;
using Linear_arrangement_2 = Arrangement_2<Linear_traits_2<Kernel>>;

extern template void insert_non_intersecting_curves_impl(
    Segment_arrangement_2&, std::list<Segment_arrangement_2::X_monotone_curve_2>::const_iterator,
    std::list<Segment_arrangement_2::X_monotone_curve_2>::const_iterator);
extern template void insert_non_intersecting_curves_impl(
    Linear_arrangement_2&, std::list<Linear_arrangement_2::X_monotone_curve_2>::const_iterator,
    std::list<Linear_arrangement_2::X_monotone_curve_2>::const_iterator);

}  // namespace VESK
