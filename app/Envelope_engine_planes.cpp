// The lower envelope of planes, each carrying its Color.

#include <VESK/Envelope_divide_and_conquer_3.h>

#include <list>
#include <vector>

#include "Diagram_kinds.h"
#include "Envelope_engine_kinds.h"
#include "Plane_face_clip.h"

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

}  // namespace

std::unique_ptr<Surface_diagram> empty_planes_diagram() { return new_planes_diagram(); }

std::unique_ptr<Surface_diagram> planes_lower_envelope(const std::list<Colored_plane>& surfaces) {
  using Plane = VESK::Env_plane_traits_3<VESK::Kernel>::Surface_3;
  std::list<Plane_data_traits::Surface_3> input;
  for (const auto& [h, c] : surfaces) input.emplace_back(Plane(h), c);
  auto d = new_planes_diagram();
  VESK::compute_lower_envelope(input.begin(), input.end(), d->diagram());
  return d;
}
