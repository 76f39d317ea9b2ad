// The lower envelope of triangles, each carrying its Color.

#include <VESK/Envelope_divide_and_conquer_3.h>

#include <list>

#include "Diagram_kinds.h"
#include "Envelope_engine_kinds.h"

std::unique_ptr<Surface_diagram> empty_triangles_diagram() {
  return std::make_unique<Triangles_diagram_adapter>();
}

std::unique_ptr<Surface_diagram> triangles_lower_envelope(
    const std::list<Colored_triangle>& surfaces) {
  using Triangle = VESK::Env_triangle_traits_3<VESK::Kernel>::Surface_3;
  std::list<Triangle_data_traits::Surface_3> input;
  // Each input triangle is turned explicitly into the surface type of the envelope traits before
  // its colour is attached. The local list holds these converted surfaces and outlives the
  // computation, which reads them through its iterators.
  for (const auto& [t, c] : surfaces) input.emplace_back(Triangle(t), c);
  auto d = std::make_unique<Triangles_diagram_adapter>();
  VESK::compute_lower_envelope(input.begin(), input.end(), d->diagram());
  return d;
}
