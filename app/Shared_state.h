#pragma once
// What all main windows share: the diagrams (one per surface kind), the state
// counter and the show flags. Every change of what must be shown increments
// current_state; each window redraws on its timer when the counter differs
// from the value it last drew. At most one diagram is non-empty after a load.

#include <QString>

#include <memory>

#include "Surface_diagram.h"

extern std::unique_ptr<Surface_diagram> triangles_diagram;
extern std::unique_ptr<Surface_diagram> spheres_diagram;
extern std::unique_ptr<Surface_diagram> planes_diagram;

extern int current_state;
extern bool show_vertices;
extern bool show_edges;
extern bool show_faces;

extern const QString application_title;

// The first non-empty diagram in the order triangles, spheres, planes; the
// planes diagram when all are empty.
const Surface_diagram& shown_diagram();

// Empty diagrams from the current engine in place of all three.
void reset_diagrams();
