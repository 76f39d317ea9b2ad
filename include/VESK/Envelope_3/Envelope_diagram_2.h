#pragma once
// The minimization diagram over surface-data traits: an arrangement of the
// traits' curves whose records carry the lists of lowest surfaces.

#include <VESK/Arrangement_2.h>
#include <VESK/Envelope_3/Envelope_pm_dcel.h>

namespace VESK {

template <class Traits>
using Envelope_diagram_2 =
    Arrangement_2<Traits, Envelope_pm_dcel<Traits, typename Traits::Xy_monotone_surface_3>>;

}  // namespace VESK
