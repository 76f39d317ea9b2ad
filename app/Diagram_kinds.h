#pragma once
// The two minimization diagrams of the program and their adapters: triangles
// over segment curves, planes over segments, rays and lines; every surface
// carries its Color, which every part and every cell's list keeps.

#include <VESK/Env_plane_traits_3.h>
#include <VESK/Env_surface_data_traits_3.h>
#include <VESK/Env_triangle_traits_3.h>
#include <VESK/Envelope_3/Envelope_diagram_2.h>
#include <VESK/Kernel.h>
#include <VESK/Support/Color.h>

#include "Envelope_diagram_adapter.h"

using Triangle_data_traits =
    VESK::Env_surface_data_traits_3<VESK::Env_triangle_traits_3<VESK::Kernel>, VESK::Color,
                                    VESK::Color>;
using Plane_data_traits =
    VESK::Env_surface_data_traits_3<VESK::Env_plane_traits_3<VESK::Kernel>, VESK::Color,
                                    VESK::Color>;

using Triangles_envelope_diagram = VESK::Envelope_diagram_2<Triangle_data_traits>;
using Planes_envelope_diagram = VESK::Envelope_diagram_2<Plane_data_traits>;

using Triangles_diagram_adapter = Envelope_diagram_adapter<Triangles_envelope_diagram, Bounded_outer>;
using Planes_diagram_adapter =
    Envelope_diagram_adapter<Planes_envelope_diagram, Plane_outer<Planes_envelope_diagram::Halfedge>>;
