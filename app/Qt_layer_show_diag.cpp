/*
 * Paints the shown diagram bottom up: fills first, so that edges and then vertices stay visible on
 * top. Each step sets its own pen colour, and the whole pass runs between lock and unlock.
 */
#include "Qt_layer_show_diag.h"

#include <QPainter>

#include "Qt_widget.h"
#include "Qt_widget_kernel.h"
#include "Shared_state.h"

namespace {

QColor qcolor(const VESK::Color& c) { return QColor(c.red(), c.green(), c.blue()); }

}  // namespace

void Qt_layer_show_diag::draw() {
  VESK::Qt_widget* w = widget();
  if (!w) return;
  w->lock();
  draw_diagram(*w, shown_diagram(), show_vertices, show_edges, show_faces);
  w->unlock();
}

void draw_diagram(VESK::Qt_widget& w, const Surface_diagram& diagram, bool show_v, bool show_e,
                  bool show_f) {
  if (show_f) {
    // Black is all zero bits, so under exclusive-or the polygon outlines drawn with this pen leave
    // the pixels unchanged.
    w.set_pen_color(qcolor(VESK::BLACK));
    diagram.for_each_face(w, [&w](const Face_picture& face) { draw_face(w, face); });
  }
  if (show_e) {
    w.set_pen_color(qcolor(VESK::BLUE));
    diagram.draw_edges(w);
  }
  if (show_v) {
    w.set_pen_color(qcolor(VESK::RED));
    diagram.draw_vertices(w);
  }
}

void draw_face(VESK::Qt_widget& w, const Face_picture& face) {
  // The viewer paints on raster devices only (printing goes through an
  // image), where exclusive-or works.
  QPainter& painter = w.current_painter();
  const QPainter::CompositionMode mode = painter.compositionMode();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  for (const Polygon& polygon : face.outer) {
    if (polygon.empty()) continue;
    w.set_fill_enabled(true);
    painter.setBrush(QBrush(qcolor(face.color)));
    w << polygon;
  }
  // The face's colour again over each hole cancels it there.
  for (const Polygon& hole : face.holes)
    if (!hole.empty()) w << hole;
  // The edges and vertices drawn next must replace pixels, not combine with the fills: pure blue
  // over pure red would come out magenta.
  painter.setCompositionMode(mode);
  w.set_fill_enabled(false);
}
