#pragma once
// Insertion of curves that cross nothing and of points, for arrangement tests,
// built from point location and the arrangement's insertions at known places:
// each finite end is located; an end inside an edge splits the edge first; then
// the curve goes into a face, from an end vertex, or between two vertices.
// The traits need `split(curve, point, left part, right part)`. The structural
// validator runs after every change.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include <VESK/Arrangement_2.h>

#include "support/Arr_validator.h"

namespace VESK::test {

// The vertex at p (new, from a split edge, or existing), or a face that
// contains p when p lies in a face's interior.
template <class Arr>
struct Located_end {
  typename Arr::Vertex_handle vertex;
  typename Arr::Face_handle face;
};

template <class Arr>
Located_end<Arr> locate_or_split(Arr& arr, const typename Arr::Point_2& p) {
  using Vertex = typename Arr::Vertex;
  using Halfedge = typename Arr::Halfedge;
  using Face = typename Arr::Face;
  Arr_hole_descent_point_location<Arr> pl(arr);
  const Object obj = pl.locate(p);
  Located_end<Arr> r;
  typename Arr::Vertex_const_handle v;
  typename Arr::Halfedge_const_handle h;
  typename Arr::Face_const_handle f;
  if (assign(v, obj)) {
    r.vertex = arr.handle(const_cast<Vertex*>(Arr::record(v)));
  } else if (assign(h, obj)) {
    Halfedge* e = const_cast<Halfedge*>(Arr::record(h));
    typename Arr::X_monotone_curve_2 c1, c2;
    arr.traits()->split(e->curve(), p, c1, c2);
    auto s = arr.split_edge(arr.handle(e), c1, c2);
    EXPECT_TRUE(arr_is_valid(arr)) << "after splitting an edge";
    r.vertex = arr.handle(s->target());
  } else if (assign(f, obj)) {
    r.face = arr.handle(const_cast<Face*>(Arr::record(f)));
  } else {
    throw std::logic_error("locate returned nothing");
  }
  return r;
}

// The vertex at p: an existing one, a split edge's new vertex, or a new
// isolated vertex.
template <class Arr>
typename Arr::Vertex_handle insert_point(Arr& arr, const typename Arr::Point_2& p) {
  Located_end<Arr> r = locate_or_split(arr, p);
  if (r.vertex != typename Arr::Vertex_handle()) return r.vertex;
  auto v = arr.dcel_new_vertex(p);
  arr.dcel_add_isolated_vertex(r.face, v);
  EXPECT_TRUE(arr_is_valid(arr)) << "after adding an isolated vertex";
  return v;
}

// cv crosses no curve of arr and passes through no vertex in its interior; it
// may end at vertices, in edges or at infinity. `inner` is a point of cv's
// interior, needed when both ends lie at infinity. The result runs left to right.
template <class Arr>
typename Arr::Halfedge_handle insert_non_crossing(
    Arr& arr, const typename Arr::X_monotone_curve_2& cv,
    const std::optional<typename Arr::Point_2>& inner = std::nullopt) {
  using Vh = typename Arr::Vertex_handle;
  using Fh = typename Arr::Face_handle;
  const auto& g = arr.traits_adaptor();
  Vh ends[2];
  Fh face;
  for (int end = 0; end < 2; ++end) {
    if (!g.is_end_finite(cv, end)) continue;
    Located_end<Arr> r = locate_or_split(arr, g.endpoint(cv, end));
    ends[end] = r.vertex;
    if (r.vertex == Vh()) face = r.face;
  }
  typename Arr::Halfedge_handle h;
  if (ends[0] != Vh() && ends[1] != Vh()) {
    h = arr.insert_at_vertices(cv, ends[0], ends[1]);
  } else if (ends[0] != Vh()) {
    h = arr.insert_from_left_vertex(cv, ends[0]);
  } else if (ends[1] != Vh()) {
    h = arr.handle(arr.insert_from_right_vertex(cv, ends[1])->twin());
  } else {
    if (face == Fh()) {
      if (!inner)
        throw std::logic_error("insert_non_crossing: a curve without finite end needs a point");
      face = locate_or_split(arr, *inner).face;
      if (face == Fh()) throw std::logic_error("insert_non_crossing: the inner point is not in a face");
    }
    h = arr.insert_in_face_interior(cv, face);
  }
  EXPECT_TRUE(arr_is_valid(arr)) << "after inserting a curve";
  return h;
}

}  // namespace VESK::test
