#pragma once
// Surface traits whose surfaces carry a datum: every operation of the base
// surface traits, over _Curve_data_ex surfaces. An xy-monotone part takes its
// datum from the surface it was cut from, converted by Convert (the identity
// for this system, where both data are the surface's Color). Curves and
// points are the base's and carry no datum.

#include <VESK/Envelope_3/Curve_data_ex.h>
#include <VESK/Envelope_3/Env_surface_traits_3.h>

#include <iterator>
#include <vector>

namespace VESK {

template <class From, class To>
struct _Default_convert_func {
  To operator()(const From& d) const { return To(d); }
};

template <class Traits, class Xy_monotone_data, class Data,
          class Convert = _Default_convert_func<Data, Xy_monotone_data>>
class Env_surface_data_traits_3 : public Traits {
 public:
  using Base_traits_3 = Traits;
  using Base_surface_3 = typename Traits::Surface_3;
  using Base_xy_monotone_surface_3 = typename Traits::Xy_monotone_surface_3;
  using Surface_3 = _Curve_data_ex<Base_surface_3, Data>;
  using Xy_monotone_surface_3 = _Curve_data_ex<Base_xy_monotone_surface_3, Xy_monotone_data>;

  using Traits::Traits;

  // The base's parts of the surface, in the base's order, each with the
  // surface's converted datum. A base without make_xy_monotone (planes) has
  // the surface itself as its only part.
  template <class OutputIterator>
  OutputIterator make_xy_monotone(const Surface_3& s, bool is_lower, OutputIterator out) const {
    const Xy_monotone_data d = Convert()(s.data);
    if constexpr (requires(const Traits& t, std::vector<Base_xy_monotone_surface_3>& v) {
                    t.make_xy_monotone(static_cast<const Base_surface_3&>(s), is_lower,
                                       std::back_inserter(v));
                  }) {
      std::vector<Base_xy_monotone_surface_3> parts;
      Traits::make_xy_monotone(static_cast<const Base_surface_3&>(s), is_lower,
                               std::back_inserter(parts));
      for (const Base_xy_monotone_surface_3& p : parts) *out++ = Xy_monotone_surface_3(p, d);
    } else {
      *out++ = Xy_monotone_surface_3(static_cast<const Base_surface_3&>(s), d);
    }
    return out;
  }
};

}  // namespace VESK
