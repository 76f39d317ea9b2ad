#pragma once
// The envelope of spheres, instantiated in a source of its own
// (Envelope_engine_spheres.cpp), so that no other translation unit carries
// the sphere stack. A computation that throws lets the exception through.

#include <list>
#include <memory>

#include "Surface_diagram.h"

std::unique_ptr<Surface_diagram> empty_spheres_diagram();
std::unique_ptr<Surface_diagram> spheres_lower_envelope(const std::list<Colored_sphere>& surfaces);
