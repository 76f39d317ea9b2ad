/*
 * Holds the shared diagrams and flags, and picks the diagram to show by testing each kind for
 * emptiness in a fixed order.
 */
#include "Shared_state.h"

std::unique_ptr<Surface_diagram> triangles_diagram = envelope_engine().empty_triangles_diagram();
std::unique_ptr<Surface_diagram> spheres_diagram = envelope_engine().empty_spheres_diagram();
std::unique_ptr<Surface_diagram> planes_diagram = envelope_engine().empty_planes_diagram();

int current_state = 0;
// main sets these again; a window made before that shows them in its buttons.
bool show_vertices = false;
bool show_edges = false;
bool show_faces = true;

const QString application_title = QStringLiteral("Envelopes of 3D surfaces");

const Surface_diagram& shown_diagram() {
  if (!triangles_diagram->is_empty()) return *triangles_diagram;
  if (!spheres_diagram->is_empty()) return *spheres_diagram;
  return *planes_diagram;
}

// The old diagrams are destroyed here, so a reference obtained earlier from shown_diagram()
// dangles. current_state is left alone: a caller that wants a redraw must increment it.
void reset_diagrams() {
  triangles_diagram = envelope_engine().empty_triangles_diagram();
  spheres_diagram = envelope_engine().empty_spheres_diagram();
  planes_diagram = envelope_engine().empty_planes_diagram();
}
