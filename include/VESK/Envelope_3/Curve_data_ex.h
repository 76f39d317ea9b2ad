#pragma once
// A surface with one datum attached (for this system, its Color): the element
// of the envelope's input range and of every surface list of a diagram.
//
// It derives from the surface, so it goes wherever the surface is expected;
// copies share the surface's handles and copy the datum.

namespace VESK {

template <class Surface, class Data>
class _Curve_data_ex : public Surface {
 public:
  using Base_surface = Surface;
  using Data_type = Data;

  _Curve_data_ex(const Surface& s, const Data& d) : Surface(s), data(d) {}

  const Surface& surface() const { return *this; }

  Data data;
};

}  // namespace VESK
