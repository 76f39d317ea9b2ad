// The engine behind Surface_diagram in this build: compute_lower_envelope
// into the envelope's diagrams behind their adapters. Each surface is built
// from its kernel object and carries its Color. A computation that throws
// (a broken precondition inside the library) is reported by the main window
// like a failed load.

#include <VESK/Envelope_divide_and_conquer_3.h>

#include <list>

#include "Diagram_kinds.h"
#include "Plane_face_clip.h"
#include "Sphere_envelope.h"
#include "Surface_diagram.h"

namespace {

// Unbounded faces with curves on their boundary are cut to the window.
std::unique_ptr<Planes_diagram_adapter> new_planes_diagram() {
  using Halfedge = Planes_envelope_diagram::Halfedge;
  Plane_outer<Halfedge> outer;
  outer.clip = [](const VESK::Qt_widget& w, Halfedge* h, std::vector<Polygon>& out) {
    clip_unbounded_face<Planes_envelope_diagram>(w, h, out);
  };
  return std::make_unique<Planes_diagram_adapter>(outer);
}

class Lower_envelope_engine : public Envelope_engine {
 public:
  std::unique_ptr<Surface_diagram> empty_triangles_diagram() const override {
    return std::make_unique<Triangles_diagram_adapter>();
  }
  std::unique_ptr<Surface_diagram> empty_spheres_diagram() const override {
    return ::empty_spheres_diagram();
  }
  std::unique_ptr<Surface_diagram> empty_planes_diagram() const override {
    return new_planes_diagram();
  }
  std::unique_ptr<Surface_diagram> spheres_envelope(
      const std::list<Colored_sphere>& surfaces) const override {
    return spheres_lower_envelope(surfaces);
  }
  std::unique_ptr<Surface_diagram> triangles_envelope(
      const std::list<Colored_triangle>& surfaces) const override {
    using Triangle = VESK::Env_triangle_traits_3<VESK::Kernel>::Surface_3;
    std::list<Triangle_data_traits::Surface_3> input;
    for (const auto& [t, c] : surfaces) input.emplace_back(Triangle(t), c);
    auto d = std::make_unique<Triangles_diagram_adapter>();
    VESK::compute_lower_envelope(input.begin(), input.end(), d->diagram());
    return d;
  }
  std::unique_ptr<Surface_diagram> planes_envelope(
      const std::list<Colored_plane>& surfaces) const override {
    using Plane = VESK::Env_plane_traits_3<VESK::Kernel>::Surface_3;
    std::list<Plane_data_traits::Surface_3> input;
    for (const auto& [h, c] : surfaces) input.emplace_back(Plane(h), c);
    auto d = new_planes_diagram();
    VESK::compute_lower_envelope(input.begin(), input.end(), d->diagram());
    return d;
  }
};

std::unique_ptr<Envelope_engine>& engine_slot() {
  static std::unique_ptr<Envelope_engine> engine = make_envelope_engine();
  return engine;
}

}  // namespace

std::unique_ptr<Envelope_engine> make_envelope_engine() {
  return std::make_unique<Lower_envelope_engine>();
}

const Envelope_engine& envelope_engine() { return *engine_slot(); }

void set_envelope_engine(std::unique_ptr<Envelope_engine> engine) {
  if (engine) engine_slot() = std::move(engine);
}
