#pragma once
// The envelope of each surface kind, each instantiated in a source of its own
// (Envelope_engine_<kind>.cpp) so that no translation unit carries more than
// one envelope stack. Every diagram comes with its adapter; a computation
// that throws lets the exception through to the caller.

#include <list>
#include <memory>

#include "Surface_diagram.h"

std::unique_ptr<Surface_diagram> empty_triangles_diagram();
std::unique_ptr<Surface_diagram> triangles_lower_envelope(
    const std::list<Colored_triangle>& surfaces);

std::unique_ptr<Surface_diagram> empty_spheres_diagram();
std::unique_ptr<Surface_diagram> spheres_lower_envelope(const std::list<Colored_sphere>& surfaces);

std::unique_ptr<Surface_diagram> empty_planes_diagram();
std::unique_ptr<Surface_diagram> planes_lower_envelope(const std::list<Colored_plane>& surfaces);
