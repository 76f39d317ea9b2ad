#pragma once
// The subcurve of the overlay sweep: a construction subcurve over the
// overlay traits that also records, when it enters the status line, what
// lies above it in the other input: the nearest subcurve above it of another
// colour, or, when there is none, a halfedge of the other input on the
// frame whose face contains the subcurve (set for RED and BLUE subcurves
// only). Neither changes afterwards: a subcurve crosses no edge of the other
// input between its events.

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

  Overlay_subcurve* subcurve_above() const { return m_above; }
  void set_subcurve_above(Overlay_subcurve* s) { m_above = s; }

  // The top halfedge: of the red input for a BLUE subcurve, of the blue
  // input for a RED one.
  Red_halfedge red_top_halfedge() const { return m_red_top; }
  Blue_halfedge blue_top_halfedge() const { return m_blue_top; }
  void set_red_top_halfedge(Red_halfedge h) { m_red_top = h; }
  void set_blue_top_halfedge(Blue_halfedge h) { m_blue_top = h; }

 private:
  Overlay_subcurve* m_above = nullptr;
  Red_halfedge m_red_top = nullptr;
  Blue_halfedge m_blue_top = nullptr;
};

}  // namespace VESK
