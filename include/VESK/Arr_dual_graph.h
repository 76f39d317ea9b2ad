#pragma once
// An arrangement seen by the Boost Graph Library as its dual graph: the faces
// (the fictitious face excluded) are the vertices, and every halfedge with a
// curve is a directed edge from its own face to the face of its twin, so each
// edge of the arrangement is a pair of opposite graph edges. The graph is an
// incidence graph and a vertex-list graph: enough for breadth_first_search
// with a vertex index map.
//
// The search only reads the arrangement; the vertex and out-edge functions take
// it as const (as the library passes it) and hand out mutable face and halfedge
// handles, as every other part of the system uses them.
//
// Index map: pass `Arr_face_index_map_ref` (Arr_face_index_map.h), e.g.
//   Arr_face_index_map<Arr> index(arr);
//   boost::breadth_first_search(arr, start,
//       boost::visitor(vis).vertex_index_map(Arr_face_index_map_ref<Arr>(index)));
// The library copies property maps by value, and a copy of the index map
// itself would attach a new observer and renumber every face.

#include <cstddef>
#include <iterator>
#include <utility>

#include <boost/graph/graph_traits.hpp>
#include <boost/property_map/property_map.hpp>

#include <VESK/Arr_face_index_map.h>
#include <VESK/Arrangement_2.h>
#include <VESK/Arrangement_2/Face_out_edge_iterator.h>

namespace VESK {

// The faces as graph vertices: yields the face handles themselves (a face
// iterator yields the records).
template <class Arrangement>
class Arr_face_handle_iterator {
 public:
  using Face_handle = typename Arrangement::Face_handle;
  using iterator_category = std::forward_iterator_tag;
  using value_type = Face_handle;
  using difference_type = std::ptrdiff_t;
  using pointer = const Face_handle*;
  using reference = Face_handle;

  Arr_face_handle_iterator() = default;
  explicit Arr_face_handle_iterator(typename Arrangement::Face_iterator it) : m_it(it) {}

  Face_handle operator*() const { return m_it; }
  Arr_face_handle_iterator& operator++() {
    ++m_it;
    return *this;
  }
  Arr_face_handle_iterator operator++(int) {
    Arr_face_handle_iterator old = *this;
    ++m_it;
    return old;
  }
  bool operator==(const Arr_face_handle_iterator& o) const { return m_it == o.m_it; }

 private:
  typename Arrangement::Face_iterator m_it;
};

}  // namespace VESK

namespace boost {

template <class Traits, class Dcel>
struct graph_traits<VESK::Arrangement_2<Traits, Dcel>> {
  using Arrangement = VESK::Arrangement_2<Traits, Dcel>;

  using vertex_descriptor = typename Arrangement::Face_handle;
  using edge_descriptor = typename Arrangement::Halfedge_handle;
  using directed_category = directed_tag;
  using edge_parallel_category = allow_parallel_edge_tag;
  struct traversal_category : incidence_graph_tag, vertex_list_graph_tag {};

  using out_edge_iterator = VESK::Face_out_edge_iterator<Arrangement>;
  using vertex_iterator = VESK::Arr_face_handle_iterator<Arrangement>;
  using vertices_size_type = std::size_t;
  using edges_size_type = std::size_t;
  using degree_size_type = std::size_t;

  static vertex_descriptor null_vertex() { return vertex_descriptor(); }
};

template <class Arrangement>
struct property_traits<VESK::Arr_face_index_map_ref<Arrangement>> {
  using key_type = typename Arrangement::Face_handle;
  using value_type = unsigned;
  using reference = unsigned;
  using category = readable_property_map_tag;
};

}  // namespace boost

namespace VESK {

template <class Traits, class Dcel>
std::pair<Arr_face_handle_iterator<Arrangement_2<Traits, Dcel>>,
          Arr_face_handle_iterator<Arrangement_2<Traits, Dcel>>>
vertices(const Arrangement_2<Traits, Dcel>& arr) {
  using It = Arr_face_handle_iterator<Arrangement_2<Traits, Dcel>>;
  auto& a = const_cast<Arrangement_2<Traits, Dcel>&>(arr);
  return {It(a.faces_begin()), It(a.faces_end())};
}

template <class Traits, class Dcel>
std::size_t num_vertices(const Arrangement_2<Traits, Dcel>& arr) {
  return arr.number_of_faces() - 1;
}

template <class Traits, class Dcel>
std::pair<Face_out_edge_iterator<Arrangement_2<Traits, Dcel>>,
          Face_out_edge_iterator<Arrangement_2<Traits, Dcel>>>
out_edges(typename Arrangement_2<Traits, Dcel>::Face_handle f,
          const Arrangement_2<Traits, Dcel>& arr) {
  return face_out_edges(const_cast<Arrangement_2<Traits, Dcel>&>(arr), f);
}

template <class Traits, class Dcel>
std::size_t out_degree(typename Arrangement_2<Traits, Dcel>::Face_handle f,
                       const Arrangement_2<Traits, Dcel>& arr) {
  std::size_t n = 0;
  for (auto [it, end] = out_edges(f, arr); it != end; ++it) ++n;
  return n;
}

template <class Traits, class Dcel>
typename Arrangement_2<Traits, Dcel>::Face_handle source(
    typename Arrangement_2<Traits, Dcel>::Halfedge_handle e, const Arrangement_2<Traits, Dcel>& arr) {
  return const_cast<Arrangement_2<Traits, Dcel>&>(arr).handle(e->face());
}

template <class Traits, class Dcel>
typename Arrangement_2<Traits, Dcel>::Face_handle target(
    typename Arrangement_2<Traits, Dcel>::Halfedge_handle e, const Arrangement_2<Traits, Dcel>& arr) {
  return const_cast<Arrangement_2<Traits, Dcel>&>(arr).handle(e->twin()->face());
}

}  // namespace VESK
