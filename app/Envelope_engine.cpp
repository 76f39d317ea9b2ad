// The engine behind Surface_diagram in this build: the lower envelope of each
// surface kind (Envelope_engine_kinds.h) behind its diagram's adapter. A
// computation that throws (a broken precondition inside the library) is
// reported by the main window like a failed load.

#include <list>
#include <memory>
#include <utility>

#include "Envelope_engine_kinds.h"
#include "Surface_diagram.h"

namespace {

class Lower_envelope_engine : public Envelope_engine {
 public:
  std::unique_ptr<Surface_diagram> empty_triangles_diagram() const override {
    return ::empty_triangles_diagram();
  }
  std::unique_ptr<Surface_diagram> empty_spheres_diagram() const override {
    return ::empty_spheres_diagram();
  }
  std::unique_ptr<Surface_diagram> empty_planes_diagram() const override {
    return ::empty_planes_diagram();
  }
  std::unique_ptr<Surface_diagram> spheres_envelope(
      const std::list<Colored_sphere>& surfaces) const override {
    return spheres_lower_envelope(surfaces);
  }
  std::unique_ptr<Surface_diagram> triangles_envelope(
      const std::list<Colored_triangle>& surfaces) const override {
    return triangles_lower_envelope(surfaces);
  }
  std::unique_ptr<Surface_diagram> planes_envelope(
      const std::list<Colored_plane>& surfaces) const override {
    return planes_lower_envelope(surfaces);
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
