#pragma once
// The layer that answers every mouse press in its widget, whatever the
// button, with a modal box "Diagram size" giving the shown diagram's numbers
// of finite vertices, real edges and faces (the fictitious face excluded).
// It draws nothing. Like every user layer it gets no press while an active
// standard tool takes the widget's events.

#include <QString>

#include "Qt_widget.h"
#include "Qt_widget_layer.h"

class Surface_diagram;

class Qt_layer_show_statitics : public VESK::Qt_widget_layer {
 public:
  using Qt_widget_layer::Qt_widget_layer;

  void mousePressEvent(QMouseEvent* e) override;
};

// "|V|=%1 |E|=%2 |F|=%3" for the diagram, or all 0 when it is empty.
QString diagram_size_text(const Surface_diagram& diagram);
