#pragma once
// Stream-style drawing of the linear curves of the triangle and plane
// diagrams: an Arr_segment_2 as its segment; an Arr_linear_object_2 as a
// segment, a ray (from its one end away from it) or a line.

#include <VESK/Arr_linear_object_2.h>
#include <VESK/Arr_segment_2.h>

#include "Qt_widget_kernel.h"

namespace VESK {

inline Qt_widget& operator<<(Qt_widget& w, const Arr_segment_2<Kernel>& c) {
  return w << c.segment();
}

inline Qt_widget& operator<<(Qt_widget& w, const Arr_linear_object_2<Kernel>& c) {
  if (c.is_segment()) return w << c.segment();
  if (c.is_ray()) return w << c.ray();
  return w << c.supporting_line();
}

}  // namespace VESK
