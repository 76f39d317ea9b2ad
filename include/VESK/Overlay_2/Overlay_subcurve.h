#pragma once
// The subcurve of the overlay sweep: a construction subcurve over the
// overlay traits that also records, when it enters the status line, a
// halfedge of the other input whose face contains it: that of the nearest
// subcurve above it of another colour, or, when there is none, one on that
// input's frame (set for RED and BLUE subcurves only). It holds the halfedge
// itself rather than the subcurve above, which may leave the sweep first. It
// does not change afterwards: a subcurve crosses no edge of the other input
// between its events.

#include <VESK/Sweep_line_2/Arr_construction_event.h>

namespace VESK {

template <class Traits, class Result_halfedge>
class Overlay_subcurve;

template <class Traits, class Result_halfedge>
using Overlay_event =
    Arr_construction_event<Traits, Overlay_subcurve<Traits, Result_halfedge>, Result_halfedge>;

template <class Traits_, class Result_halfedge_>
class Overlay_subcurve
    : public Arr_construction_curve_base<Traits_, Overlay_event<Traits_, Result_halfedge_>,
                                         Overlay_subcurve<Traits_, Result_halfedge_>> {
 public:
  using Traits = Traits_;
  using Red_halfedge = typename Traits::Red_halfedge;
  using Blue_halfedge = typename Traits::Blue_halfedge;
  using Overlay_color = typename Traits::Overlay_color;

  Overlay_color color() const { return this->curve().color(); }

  // Of the red input for a BLUE subcurve, of the blue input for a RED one.
  Red_halfedge red_halfedge_above() const { return m_red_above; }
  Blue_halfedge blue_halfedge_above() const { return m_blue_above; }
  void set_red_halfedge_above(Red_halfedge h) { m_red_above = h; }
  void set_blue_halfedge_above(Blue_halfedge h) { m_blue_above = h; }

 private:
  Red_halfedge m_red_above = nullptr;
  Blue_halfedge m_blue_above = nullptr;
};

}  // namespace VESK
