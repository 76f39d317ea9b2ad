// The lower envelope of spheres, each carrying its Color.

#include <VESK/Envelope_divide_and_conquer_3.h>

#include "Sphere_diagram_kind.h"
#include "Envelope_engine_kinds.h"

std::unique_ptr<Surface_diagram> empty_spheres_diagram() {
  return std::make_unique<Spheres_diagram_adapter>();
}

std::unique_ptr<Surface_diagram> spheres_lower_envelope(const std::list<Colored_sphere>& surfaces) {
  std::list<Sphere_data_traits::Surface_3> input;
  for (const auto& [s, c] : surfaces) input.emplace_back(s, c);
  // The adapter is made first because it owns the diagram that the computation fills in place. If
  // that call throws, d releases both on the way out and no half-filled diagram escapes.
  auto d = std::make_unique<Spheres_diagram_adapter>();
  VESK::compute_lower_envelope(input.begin(), input.end(), d->diagram());
  return d;
}
