#include "Qt_layer_show_statitics.h"

#include <QMessageBox>

#include "Qt_widget.h"
#include "Shared_state.h"

QString diagram_size_text(const Surface_diagram& d) {
  long long v = 0, e = 0, f = 0;
  if (!d.is_empty()) {
    // Each fictitious edge joins two consecutive vertices at infinity around
    // the frame: there are as many of them as vertices at infinity.
    const auto inf = static_cast<long long>(d.number_of_vertices_at_infinity());
    v = static_cast<long long>(d.number_of_vertices()) - inf;
    e = static_cast<long long>(d.number_of_halfedges() / 2) - inf;
    f = static_cast<long long>(d.number_of_faces()) - 1;
  }
  return QStringLiteral("|V|=%1 |E|=%2 |F|=%3").arg(v).arg(e).arg(f);
}

void Qt_layer_show_statitics::mousePressEvent(QMouseEvent*) {
  QMessageBox::information(widget(), QStringLiteral("Diagram size"),
                           diagram_size_text(shown_diagram()));
}
