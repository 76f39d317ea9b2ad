// The engine behind Surface_diagram in this build. The envelope algorithm is
// not part of it yet: empty inputs give the empty diagram, any other input is
// refused with an exception, which the main window reports like a failed
// load. The envelope's adapters take this file's place.

#include <stdexcept>

#include "Surface_diagram.h"

namespace {

// The fictitious frame and nothing else; its two faces carry no surface.
class Frame_diagram : public Surface_diagram {
 public:
  std::size_t number_of_vertices() const override { return 4; }
  std::size_t number_of_halfedges() const override { return 8; }
  std::size_t number_of_faces() const override { return 2; }
  std::size_t number_of_vertices_at_infinity() const override { return 4; }
  void clear() override {}
  void for_each_finite_point(const std::function<void(double, double)>&) const override {}
  void for_each_face(const VESK::Qt_widget&,
                     const std::function<void(const Face_picture&)>&) const override {}
  void draw_edges(VESK::Qt_widget&) const override {}
  void draw_vertices(VESK::Qt_widget&) const override {}
};

class Frame_only_engine : public Envelope_engine {
 public:
  std::unique_ptr<Surface_diagram> empty_triangles_diagram() const override {
    return std::make_unique<Frame_diagram>();
  }
  std::unique_ptr<Surface_diagram> empty_planes_diagram() const override {
    return std::make_unique<Frame_diagram>();
  }
  std::unique_ptr<Surface_diagram> triangles_envelope(
      const std::list<Colored_triangle>& surfaces) const override {
    return computed(surfaces.empty());
  }
  std::unique_ptr<Surface_diagram> planes_envelope(
      const std::list<Colored_plane>& surfaces) const override {
    return computed(surfaces.empty());
  }

 private:
  static std::unique_ptr<Surface_diagram> computed(bool no_surfaces) {
    if (!no_surfaces)
      throw std::runtime_error("the envelope algorithm is not part of this build yet");
    return std::make_unique<Frame_diagram>();
  }
};

std::unique_ptr<Envelope_engine>& engine_slot() {
  static std::unique_ptr<Envelope_engine> engine = std::make_unique<Frame_only_engine>();
  return engine;
}

}  // namespace

const Envelope_engine& envelope_engine() { return *engine_slot(); }

void set_envelope_engine(std::unique_ptr<Envelope_engine> engine) {
  if (engine) engine_slot() = std::move(engine);
}
