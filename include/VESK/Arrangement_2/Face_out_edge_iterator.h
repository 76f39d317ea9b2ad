#pragma once
// The out-edges of a face in the dual graph of an arrangement, whose nodes are
// the faces: every halfedge with a curve on the face's boundary, leading to the
// face of its twin. Order: the outer boundary from the face's outer halfedge
// once around (along next), then each hole in hole-list order from its
// representative once around. Curve-less frame halfedges are skipped, so the
// fictitious face is never reached. An antenna yields a loop (both halfedges of
// the edge bound the same face).
//
// In the boundary mode an out-edge is the boundary halfedge itself (its face
// is the face walked); in the twin mode it is that halfedge's twin, which lies
// in the face across. The order is the same in both.

#include <cstddef>
#include <iterator>
#include <utility>

namespace VESK {

enum class Out_edge { boundary, twin };

template <class Arrangement>
class Face_out_edge_iterator {
  using Face = typename Arrangement::Face;
  using Halfedge = typename Arrangement::Halfedge;
  using Hole_iterator = typename Face::Hole_iterator;

 public:
  using Face_handle = typename Arrangement::Face_handle;
  using Halfedge_handle = typename Arrangement::Halfedge_handle;
  using iterator_category = std::forward_iterator_tag;
  using value_type = Halfedge_handle;
  using difference_type = std::ptrdiff_t;
  using pointer = const Halfedge_handle*;
  using reference = Halfedge_handle;

  // The end.
  Face_out_edge_iterator() = default;

  // The first out-edge of f.
  Face_out_edge_iterator(Arrangement& arr, Face_handle fh, Out_edge mode = Out_edge::boundary)
      : m_arr(&arr), m_mode(mode), m_end(false) {
    m_face = Arrangement::record(fh);
    m_cur_outer = m_face->outer_halfedge();
    m_hole_pos = m_face->holes_begin();
    if (m_hole_pos != m_face->holes_end()) m_cur_hole = *m_hole_pos;
    if (m_cur_outer == nullptr) {
      // No outer boundary (the fictitious face): only its holes.
      m_outer_done = true;
      if (m_cur_hole == nullptr) m_end = true;
    }
    if (!m_end && current()->has_null_curve()) ++*this;
  }

  Halfedge_handle operator*() const {
    Halfedge* h = current();
    return m_arr->handle(m_mode == Out_edge::twin ? h->twin() : h);
  }

  Face_out_edge_iterator& operator++() {
    do step();
    while (!m_end && current()->has_null_curve());
    return *this;
  }
  Face_out_edge_iterator operator++(int) {
    Face_out_edge_iterator old = *this;
    ++*this;
    return old;
  }

  bool operator==(const Face_out_edge_iterator& o) const {
    if (m_end || o.m_end) return m_end == o.m_end;
    return current() == o.current();
  }

 private:
  Halfedge* current() const { return m_outer_done ? m_cur_hole : m_cur_outer; }

  // One halfedge further, curve or not.
  void step() {
    if (!m_outer_done) {
      m_cur_outer = m_cur_outer->next();
      if (m_cur_outer != m_face->outer_halfedge()) return;
      // Back at the start of the outer cycle.
      m_outer_done = true;
      if (m_hole_pos == m_face->holes_end()) m_end = true;
      return;
    }
    m_cur_hole = m_cur_hole->next();
    if (m_cur_hole != *m_hole_pos) return;
    ++m_hole_pos;
    if (m_hole_pos == m_face->holes_end()) {
      m_end = true;
      return;
    }
    m_cur_hole = *m_hole_pos;
  }

  Arrangement* m_arr = nullptr;
  Face* m_face = nullptr;
  Halfedge* m_cur_outer = nullptr;
  Hole_iterator m_hole_pos{};
  Halfedge* m_cur_hole = nullptr;
  bool m_outer_done = false;
  Out_edge m_mode = Out_edge::boundary;
  bool m_end = true;
};

// The out-edges of f: (begin, end).
template <class Arrangement>
std::pair<Face_out_edge_iterator<Arrangement>, Face_out_edge_iterator<Arrangement>>
face_out_edges(Arrangement& arr, typename Arrangement::Face_handle f,
               Out_edge mode = Out_edge::boundary) {
  return {Face_out_edge_iterator<Arrangement>(arr, f, mode), Face_out_edge_iterator<Arrangement>()};
}

}  // namespace VESK
