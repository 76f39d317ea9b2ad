#pragma once
// Reading the origins of a merged diagram's records: the feature of input
// diagram i (a vertex, halfedge or face handle of that diagram) and its
// surface data.
//
// Every lookup tests the origin for a face handle, then a halfedge handle,
// then a vertex handle; an origin holding none of them raises
// Bad_object_cast from the last test.

#include <VESK/Envelope_3/Dcel_info.h>
#include <VESK/Support/Object.h>

#include <stdexcept>

namespace VESK {

// The Dcel_info of the feature held by origin i of `record`.
template <class Diagram, class Record>
const auto& origin_info(const Record& record, int i) {
  using Info = Dcel_info<typename Diagram::Vertex::Surface>;
  const auto& o = record.origin(i);
  typename Diagram::Face_handle f;
  if (o.assign(f)) return static_cast<const Info&>(*f);
  typename Diagram::Halfedge_handle h;
  if (o.assign(h)) return static_cast<const Info&>(*h);
  typename Diagram::Vertex_handle v;
  if (!o.assign(v)) throw Bad_object_cast();
  return static_cast<const Info&>(*v);
}

// Whether the data of the feature of origin i are empty (set, no surface).
template <class Diagram, class Record>
bool origin_is_empty(const Record& record, int i) {
  return origin_info<Diagram>(record, i).has_empty_data();
}

// The first surface of the feature of origin i. That feature must carry a
// surface: an empty list is a broken precondition (std::logic_error).
template <class Diagram, class Record>
const auto& first_origin_surface(const Record& record, int i) {
  const auto& info = origin_info<Diagram>(record, i);
  if (info.number_of_surfaces() == 0)
    throw std::logic_error("Envelope: the origin of a feature carries no surface");
  return *info.surfaces_begin();
}

}  // namespace VESK
