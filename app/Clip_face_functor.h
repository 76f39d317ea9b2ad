#pragma once
// The overlay data functor that cuts one face of a plane diagram to the
// viewer's window. The red input is the box arrangement (the window's four
// sides), the blue one a copy of the face's boundary; every face of the
// result that lies in the box face and in the copy face adds the polygon of
// its outer boundary, walked from its outer halfedge along next pointers,
// each halfedge giving its source point converted with to_double. The other
// hooks ignore what they hear.

#include <utility>

#include "Diagram_polygons.h"

template <class Box_face, class Copy_face, class Output>
class Clip_face_functor {
 public:
  Clip_face_functor(Box_face box_face, Copy_face copy_face, Output out)
      : box_face_(std::move(box_face)), copy_face_(std::move(copy_face)), out_(std::move(out)) {}

  template <class Red, class Blue, class Vertex>
  void on_new_vertex(const Red&, const Blue&, const Vertex&) {}
  template <class Red, class Blue, class Halfedge>
  void on_new_edge(const Red&, const Blue&, const Halfedge&) {}

  template <class Red, class Blue, class New_face>
  void on_new_face(const Red& red, const Blue& blue, const New_face& f) {
    if (red == box_face_ && blue == copy_face_) *out_++ = cycle_polygon(f->outer_halfedge());
  }

  Output output() const { return out_; }

 private:
  Box_face box_face_;
  Copy_face copy_face_;
  Output out_;
};
