#pragma once
// The DCEL of the minimization diagrams: the arrangement's record container
// over the minimization-diagram records, with the counts of its five lists.
// `Arrangement_2<Traits, Envelope_pm_dcel<Traits, Surface_data>>` is a diagram.

#include <VESK/Arrangement_2/Arr_dcel_base.h>
#include <VESK/Envelope_3/Envelope_pm_records.h>

namespace VESK {

template <class Traits, class Surface_data>
class Envelope_pm_dcel
    : public Arr_dcel_base<Envelope_pm_vertex<typename Traits::Point_2, Surface_data>,
                           Envelope_pm_halfedge<typename Traits::X_monotone_curve_2, Surface_data>,
                           Envelope_pm_face<Surface_data>> {};

}  // namespace VESK
