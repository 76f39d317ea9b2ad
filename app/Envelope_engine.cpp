// The engine behind Surface_diagram in this build: the envelope's diagrams
// behind their adapters. The merge of two diagrams is not part of the build
// yet, so only inputs without surfaces are computed; any other input is
// refused with an exception, which the main window reports like a failed
// load.

#include <stdexcept>

#include "Diagram_kinds.h"
#include "Plane_face_clip.h"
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

class Pending_envelope_engine : public Envelope_engine {
 public:
  std::unique_ptr<Surface_diagram> empty_triangles_diagram() const override {
    return std::make_unique<Triangles_diagram_adapter>();
  }
  std::unique_ptr<Surface_diagram> empty_planes_diagram() const override {
    return new_planes_diagram();
  }
  std::unique_ptr<Surface_diagram> triangles_envelope(
      const std::list<Colored_triangle>& surfaces) const override {
    refuse_unless_empty(surfaces.empty());
    return empty_triangles_diagram();
  }
  std::unique_ptr<Surface_diagram> planes_envelope(
      const std::list<Colored_plane>& surfaces) const override {
    refuse_unless_empty(surfaces.empty());
    return empty_planes_diagram();
  }

 private:
  static void refuse_unless_empty(bool no_surfaces) {
    if (!no_surfaces)
      throw std::runtime_error("the envelope algorithm is not part of this build yet");
  }
};

std::unique_ptr<Envelope_engine>& engine_slot() {
  static std::unique_ptr<Envelope_engine> engine = make_envelope_engine();
  return engine;
}

}  // namespace

std::unique_ptr<Envelope_engine> make_envelope_engine() {
  return std::make_unique<Pending_envelope_engine>();
}

const Envelope_engine& envelope_engine() { return *engine_slot(); }

void set_envelope_engine(std::unique_ptr<Envelope_engine> engine) {
  if (engine) engine_slot() = std::move(engine);
}
