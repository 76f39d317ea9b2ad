#pragma once
// Surface_diagram over a minimization diagram: an Arrangement_2 over
// Envelope_pm_dcel whose surface data carry a Color. The adapter owns the
// diagram; compute_lower_envelope fills diagram().
//
// Faces: the fictitious face and faces without surfaces are skipped; a face is
// filled in the colour of the first surface of its list. The outer boundary's
// polygons come from the Outer_polygons policy: Bounded_outer (triangle
// diagrams, whose unbounded face never carries a surface) or Plane_outer
// (plane diagrams), or the sphere diagrams' own (Sphere_diagram_kind.h); the
// policy gives the holes' polygons too: cycles of source points for the first
// two, of polylines for spheres.

#include <VESK/Kernel.h>
#include <VESK/Support/Color.h>

#include <functional>
#include <type_traits>
#include <utility>

#include "Diagram_polygons.h"
#include "Qt_widget.h"
#include "Qt_widget_curves.h"
#include "Surface_diagram.h"

// The Color of a cell's surface datum: the datum itself, the second of a
// pair, or the data it carries (a surface with its colour attached).
struct Colour_of_surface {
  const VESK::Color& operator()(const VESK::Color& c) const { return c; }
  template <class S>
  const VESK::Color& operator()(const std::pair<S, VESK::Color>& p) const {
    return p.second;
  }
  template <class S>
    requires std::same_as<std::remove_cvref_t<decltype(std::declval<const S&>().data)>,
                          VESK::Color>
  const VESK::Color& operator()(const S& s) const {
    return s.data;
  }
};

// Bounded faces: the cycle of the outer boundary; unbounded faces: nothing.
struct Bounded_outer {
  template <class Face>
  void operator()(const VESK::Qt_widget&, Face& f, std::vector<Polygon>& out) const {
    if (f.is_unbounded()) return;
    out.push_back(cycle_polygon(f.outer_halfedge()));
  }
  template <class Halfedge_handle>
  Polygon hole(const VESK::Qt_widget&, Halfedge_handle h) const {
    return cycle_polygon(h);
  }
};

// Bounded faces as Bounded_outer. An unbounded face: without any curve on its
// boundary it covers the whole plane and is the window polygon; otherwise it
// is cut to the window by `clip`, which appends the pieces (none while no
// clip is given).
template <class Halfedge>
struct Plane_outer {
  std::function<void(const VESK::Qt_widget&, Halfedge* first_with_curve, std::vector<Polygon>&)>
      clip;

  template <class Face>
  void operator()(const VESK::Qt_widget& w, Face& f, std::vector<Polygon>& out) const {
    if (!f.is_unbounded()) {
      out.push_back(cycle_polygon(f.outer_halfedge()));
      return;
    }
    Halfedge* const first = f.outer_halfedge();
    Halfedge* h = first;
    do {
      if (!h->has_null_curve()) {
        if (clip) clip(w, h, out);
        return;
      }
      h = h->next();
    } while (h != first);
    out.push_back(window_polygon(w));
  }
  template <class Halfedge_handle>
  Polygon hole(const VESK::Qt_widget&, Halfedge_handle h) const {
    return cycle_polygon(h);
  }
};

template <class Diagram, class Outer_polygons, class Colour_of = Colour_of_surface>
class Envelope_diagram_adapter : public Surface_diagram {
 public:
  explicit Envelope_diagram_adapter(Outer_polygons outer = Outer_polygons())
      : outer_(std::move(outer)) {}

  Diagram& diagram() { return d_; }
  const Diagram& diagram() const { return d_; }

  std::size_t number_of_vertices() const override { return d_.number_of_vertices(); }
  std::size_t number_of_halfedges() const override { return d_.number_of_halfedges(); }
  std::size_t number_of_faces() const override { return d_.number_of_faces(); }
  std::size_t number_of_vertices_at_infinity() const override {
    return d_.number_of_vertices_at_infinity();
  }
  void clear() override { d_.clear(); }

  void for_each_finite_point(const std::function<void(double, double)>& fn) const override {
    for (auto v = d_.vertices_begin(); v != d_.vertices_end(); ++v)
      fn(to_double(v->point().x()), to_double(v->point().y()));
  }

  void for_each_face(const VESK::Qt_widget& w,
                     const std::function<void(const Face_picture&)>& fn) const override {
    for (auto f = d_.faces_begin(); f != d_.faces_end(); ++f) {
      auto& face = *f;
      if (face.is_fictitious() || face.surfaces().empty()) continue;
      Face_picture picture{Colour_of()(face.surfaces().front()), {}, {}};
      outer_(w, face, picture.outer);
      for (auto h = face.holes_begin(); h != face.holes_end(); ++h)
        picture.holes.push_back(outer_.hole(w, *h));
      fn(picture);
    }
  }

  void draw_edges(VESK::Qt_widget& w) const override {
    for (auto e = d_.edges_begin(); e != d_.edges_end(); ++e) w << e->curve();
  }

  void draw_vertices(VESK::Qt_widget& w) const override {
    for (auto v = d_.vertices_begin(); v != d_.vertices_end(); ++v) w << v->point();
  }

 private:
  Diagram d_;
  Outer_polygons outer_;
};
