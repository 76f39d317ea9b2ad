// The insertion sweeps over the library's segment and linear traits.

#include <VESK/Arr_sweep_insertion.h>
#include <VESK/Sweep_line_2/Arr_sweep_insertion_impl.h>

namespace VESK {

template void insert_non_intersecting_curves_impl(
    Segment_arrangement_2&, std::list<Segment_arrangement_2::X_monotone_curve_2>::const_iterator,
    std::list<Segment_arrangement_2::X_monotone_curve_2>::const_iterator);
template void insert_non_intersecting_curves_impl(
    Linear_arrangement_2&, std::list<Linear_arrangement_2::X_monotone_curve_2>::const_iterator,
    std::list<Linear_arrangement_2::X_monotone_curve_2>::const_iterator);

}  // namespace VESK
