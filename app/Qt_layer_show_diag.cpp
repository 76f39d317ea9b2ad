#include "Qt_layer_show_diag.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include "Qt_widget.h"
#include "Qt_widget_clip.h"
#include "Qt_widget_kernel.h"
#include "Shared_state.h"

namespace {

QColor qcolor(const VESK::Color& c) { return QColor(c.red(), c.green(), c.blue()); }

// For devices without raster operations (printers, PDF): the face and its
// holes as one odd-even path, so the holes stay open as exclusive-or leaves
// them. Each polygon is cut to a margin around the window before it becomes
// pixels.
void fill_as_path(VESK::Qt_widget& w, QPainter& painter, const Face_picture& face) {
  constexpr double margin = 8;  // pixels
  const VESK::Clip_box box{w.x_min() - margin / w.x_scale(), w.y_min() - margin / w.y_scale(),
                           w.x_max() + margin / w.x_scale(), w.y_max() + margin / w.y_scale()};
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  const auto add = [&](const Polygon& polygon) {
    QPolygonF world;
    for (const Double_point& p : polygon) world << QPointF(p.x(), p.y());
    QPolygonF pixels;
    for (const QPointF& q : VESK::clip_polygon(world, box))
      pixels << QPointF(w.to_pixel_x(q.x()), w.to_pixel_y(q.y()));
    if (pixels.isEmpty()) return;
    path.addPolygon(pixels);
    path.closeSubpath();
  };
  for (const Polygon& polygon : face.outer) add(polygon);
  for (const Polygon& hole : face.holes) add(hole);
  w.set_fill_enabled(true);
  painter.setBrush(QBrush(qcolor(face.color)));
  painter.drawPath(path);
  w.set_fill_enabled(false);
}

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
  QPainter& painter = w.current_painter();
  // Printers and PDF have no raster operations; there the face is filled as
  // one path with its holes left open.
  if (!painter.paintEngine() || !painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
    fill_as_path(w, painter, face);
    return;
  }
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
  painter.setCompositionMode(mode);
  w.set_fill_enabled(false);
}
