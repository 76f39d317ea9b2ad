#pragma once
// The layer that draws the shown diagram (the first non-empty one, triangles
// before planes) on every redraw of its widget: faces filled in the colour of
// their first surface, then the edges in blue, then the finite vertices in
// red, each step under its show flag. Faces are filled in exclusive-or mode
// over the black background, so a hole, filled again, shows what lies behind
// it, and a face inside another's hole shows its own colour in either order.

#include "Qt_widget.h"
#include "Qt_widget_layer.h"

struct Face_picture;
class Surface_diagram;

class Qt_layer_show_diag : public VESK::Qt_widget_layer {
 public:
  using Qt_widget_layer::Qt_widget_layer;

  void draw() override;
};

void draw_diagram(VESK::Qt_widget& w, const Surface_diagram& diagram, bool show_vertices,
                  bool show_edges, bool show_faces);
void draw_face(VESK::Qt_widget& w, const Face_picture& face);
