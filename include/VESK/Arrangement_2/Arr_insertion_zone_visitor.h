#pragma once
// The zone visitor that inserts a curve piece by piece (see
// Arr_zone_computation.h for the protocol): a piece inside a face becomes an
// edge between its known ends, splitting the edges its ends lie inside first;
// a piece along an edge splits that edge where the piece starts or ends inside
// it and gives the overlapped part the piece's curve. Every returned halfedge is
// directed towards the piece's right end; done is always false.
//
// Traits needs split(curve, point, left part, right part) at an interior point.

#include <stdexcept>
#include <utility>

namespace VESK {

template <class Arrangement>
class Arr_insertion_zone_visitor {
 public:
  using Arrangement_2 = Arrangement;
  using Traits_2 = typename Arrangement::Traits_2;
  using Point_2 = typename Arrangement::Point_2;
  using X_monotone_curve_2 = typename Arrangement::X_monotone_curve_2;
  using Vertex = typename Arrangement::Vertex;
  using Halfedge = typename Arrangement::Halfedge;
  using Vertex_handle = typename Arrangement::Vertex_handle;
  using Halfedge_handle = typename Arrangement::Halfedge_handle;
  using Face_handle = typename Arrangement::Face_handle;
  using Result = std::pair<Halfedge_handle, bool>;

  static constexpr int LEFT_END = Arrangement::LEFT_END;
  static constexpr int RIGHT_END = Arrangement::RIGHT_END;

  Arr_insertion_zone_visitor() = default;

  void init(Arrangement& arr) {
    m_arr = &arr;
    m_traits = arr.traits();
  }

  Result found_subcurve(const X_monotone_curve_2& cv, Face_handle face, Vertex_handle left_v,
                        Halfedge_handle left_he, Vertex_handle right_v, Halfedge_handle right_he) {
    const auto& g = m_arr->traits_adaptor();
    const Vertex_handle no_v;
    const Halfedge_handle no_he;

    // Plane diagrams: the left end lies at infinity on the frame halfedge
    // left_he (its right end then lies inside the face or at a known place).
    if (!g.is_end_finite(cv, LEFT_END) && left_he != no_he) {
      Halfedge_handle prev2 = right_he;
      if (prev2 == no_he && right_v != no_v && !right_v->is_isolated())
        prev2 = m_arr->locate_curve_end_around_vertex(right_v, cv);
      if (right_v == no_v && right_he != no_he) {
        split_edge_at_point(right_he, g.right_endpoint(cv));
        prev2 = right_he;
      }
      if (prev2 != no_he)
        return {m_arr->handle(m_arr->insert_from_right_vertex(cv, prev2, left_he)->twin()), false};
      if (right_v != no_v)
        return {m_arr->handle(m_arr->insert_from_right_vertex(cv, right_v)->twin()), false};
      Halfedge_handle fr;
      if (!g.is_end_finite(cv, RIGHT_END))
        fr = m_arr->find_frame_edge_for_end(m_arr->handle(left_he->face()), cv, RIGHT_END,
                                            g.x_code(cv, RIGHT_END), g.y_code(cv, RIGHT_END));
      return {m_arr->insert_in_face_interior(cv, left_he, fr), false};
    }

    const bool left_known = left_v != no_v || left_he != no_he;
    const bool right_known = right_v != no_v || right_he != no_he;
    Halfedge_handle prev1, prev2;
    if (left_known) {
      if (left_he != no_he)
        prev1 = left_he;
      else if (!left_v->is_isolated())
        prev1 = m_arr->locate_curve_end_around_vertex(left_v, cv);
      if (left_v == no_v) {
        // The left end lies inside the edge of left_he.
        split_edge_at_point(left_he, g.left_endpoint(cv));
        if (right_he == left_he && right_he->is_directed_right())
          right_he = m_arr->handle(right_he->next());
      }
    }
    if (right_known) {
      if (right_he != no_he)
        prev2 = right_he;
      else if (!right_v->is_isolated())
        prev2 = m_arr->locate_curve_end_around_vertex(right_v, cv);
      if (right_v == no_v) {
        split_edge_at_point(right_he, g.right_endpoint(cv));
        if (prev1 == right_he) prev1 = m_arr->handle(prev1->next());
      }
    }

    Halfedge_handle h;
    if (left_known && right_known) {
      if (prev1 != no_he && prev2 != no_he)
        h = m_arr->insert_at_vertices(cv, prev1, prev2);
      else if (prev1 != no_he)
        h = m_arr->insert_at_vertices(cv, prev1, right_v);
      else if (prev2 != no_he)
        h = m_arr->handle(m_arr->insert_at_vertices(cv, prev2, left_v)->twin());
      else
        h = m_arr->insert_at_vertices(cv, left_v, right_v);
    } else if (left_known) {
      h = prev1 != no_he ? m_arr->insert_from_left_vertex(cv, prev1)
                         : m_arr->insert_from_left_vertex(cv, left_v);
    } else if (right_known) {
      h = m_arr->handle((prev2 != no_he ? m_arr->insert_from_right_vertex(cv, prev2)
                                        : m_arr->insert_from_right_vertex(cv, right_v))
                            ->twin());
    } else {
      h = m_arr->insert_in_face_interior(cv, face);
    }
    return {h, false};
  }

  // h is directed left to right and its edge contains cv.
  Result found_overlap(const X_monotone_curve_2& cv, Halfedge_handle h, Vertex_handle left_v,
                       Vertex_handle right_v) {
    const auto& g = m_arr->traits_adaptor();
    const Vertex_handle no_v;
    if (left_v == no_v && right_v == no_v) {
      // Strictly inside the edge: two new vertices.
      m_traits->split(h->curve(), g.left_endpoint(cv), m_left_part, m_right_part);
      Halfedge_handle h1 = m_arr->split_edge(h, m_left_part, m_right_part);
      Halfedge_handle d = m_arr->handle(h1->next());
      m_traits->split(d->curve(), g.right_endpoint(cv), m_left_part, m_right_part);
      return {m_arr->split_edge(d, cv, m_right_part), false};
    }
    if (left_v == no_v) {
      m_traits->split(h->curve(), g.left_endpoint(cv), m_left_part, m_right_part);
      Halfedge_handle h1 = m_arr->split_edge(h, m_left_part, cv);
      return {m_arr->handle(h1->next()), false};
    }
    if (right_v == no_v) {
      m_traits->split(h->curve(), g.right_endpoint(cv), m_left_part, m_right_part);
      return {m_arr->split_edge(h, cv, m_right_part), false};
    }
    // cv covers the whole edge.
    return {m_arr->modify_edge(h, cv), false};
  }

 private:
  // Splits h's edge at p (inside it) so that h keeps the part that touches its
  // source and now ends at p.
  void split_edge_at_point(Halfedge_handle h, const Point_2& p) {
    m_traits->split(h->curve(), p, m_left_part, m_right_part);
    Vertex_handle v = m_arr->dcel_new_vertex(p);
    if (m_arr->curve_end_is_at_vertex(Arrangement::record(h)->source(), m_left_part, LEFT_END))
      m_arr->dcel_split_edge(h, v, m_left_part, m_right_part);
    else
      m_arr->dcel_split_edge(h, v, m_right_part, m_left_part);
  }

  Arrangement* m_arr = nullptr;
  const Traits_2* m_traits = nullptr;
  X_monotone_curve_2 m_left_part;
  X_monotone_curve_2 m_right_part;
};

}  // namespace VESK
