#pragma once
// What the sweep's visitors do to an arrangement, in one place: record
// navigation, the frame corners, the low-level insertions and moves, and the
// few public insertions of the addition path. The visitors hold records by
// pointer (the handles of this layer); the arrangement's own handles are
// made only where its public operations want them.
//
// A face is unbounded exactly when its outer cycle holds a halfedge without a
// curve (a frame piece); `fix_unbounded_after_split` re-decides both faces of
// a split by that rule.

#include <stdexcept>

#include <VESK/basic.h>

namespace VESK {

template <class Arrangement_>
class Arr_sweep_accessor {
 public:
  using Arrangement = Arrangement_;
  using Traits = typename Arrangement::Traits_2;
  using Point_2 = typename Arrangement::Point_2;
  using X_monotone_curve_2 = typename Arrangement::X_monotone_curve_2;
  using Vertex_handle = typename Arrangement::Vertex*;
  using Halfedge_handle = typename Arrangement::Halfedge*;
  using Face_handle = typename Arrangement::Face*;

  explicit Arr_sweep_accessor(Arrangement& arr) : m_arr(&arr) {}

  const Traits* traits() const { return m_arr->traits(); }
  bool is_empty() const { return m_arr->is_empty(); }
  void notify_before_global_change() { m_arr->notify_before_global_change(); }
  void notify_after_global_change() { m_arr->notify_after_global_change(); }

  // Records.
  static Halfedge_handle twin(Halfedge_handle h) { return h->twin(); }
  static Halfedge_handle next(Halfedge_handle h) { return h->next(); }
  static Halfedge_handle prev(Halfedge_handle h) { return h->prev(); }
  static Vertex_handle target(Halfedge_handle h) { return h->target(); }
  static Vertex_handle source(Halfedge_handle h) { return h->source(); }
  static Face_handle face(Halfedge_handle h) { return h->face(); }
  static bool is_left_to_right(Halfedge_handle h) { return h->is_directed_right(); }
  static bool has_curve(Halfedge_handle h) { return !h->has_null_curve(); }
  static const X_monotone_curve_2& curve(Halfedge_handle h) { return h->curve(); }
  static bool on_same_hole(Halfedge_handle a, Halfedge_handle b) {
    return a->is_on_hole() && b->is_on_hole() && a->hole_record() == b->hole_record();
  }
  // For a != b on one cycle: whether the part from a to b is strictly
  // shorter than the part from b to a.
  static bool part_is_shorter(Halfedge_handle a, Halfedge_handle b) {
    return Arrangement::part_is_shorter(a, b);
  }
  static Halfedge_handle incident_halfedge(Vertex_handle v) { return v->halfedge(); }
  // The face of an isolated vertex; null for any other vertex.
  static Face_handle face_of_isolated(Vertex_handle v) {
    return v->is_isolated() ? v->isolated_face() : nullptr;
  }
  static int x_boundary(Vertex_handle v) { return v->x_boundary(); }
  static const Point_2& point(Vertex_handle v) { return v->point(); }

  // The point or curve an adaptor wraps, or the object itself.
  template <class P>
  static const auto& base_point(const P& p) {
    if constexpr (requires { typename P::Is_sweep_adaptor_object; }) return p.base();
    else return p;
  }
  template <class C>
  static const auto& base_curve(const C& c) {
    if constexpr (requires { typename C::Is_sweep_adaptor_object; }) return c.base();
    else return c;
  }

  // The frame.
  Vertex_handle top_left() const { return m_arr->_corner(1); }
  Vertex_handle bottom_left() const { return m_arr->_corner(0); }
  Vertex_handle bottom_right() const { return m_arr->_corner(2); }
  Face_handle unbounded_face() const { return m_arr->_unbounded_face(); }

  // Low-level insertions (no geometric test; the visitor knows the places).
  Vertex_handle new_vertex(const Point_2& p) { return m_arr->_new_vertex(p); }
  Vertex_handle new_vertex_at_infinity(int x, int y) { return m_arr->_new_vertex_at_infinity(x, y); }
  Halfedge_handle split_frame_edge(Halfedge_handle e, Vertex_handle v) {
    return m_arr->_split_frame_edge(e, v);
  }
  Halfedge_handle insert_in_face_interior(const X_monotone_curve_2& cv, Face_handle f,
                                          Vertex_handle va, Vertex_handle vb, Comparison_result r) {
    return m_arr->_insert_in_face_interior(cv, f, va, vb, r);
  }
  Halfedge_handle insert_from_vertex(const X_monotone_curve_2& cv, Halfedge_handle prev,
                                     Vertex_handle v, Comparison_result r) {
    return m_arr->_insert_from_vertex(cv, prev, v, r);
  }
  Halfedge_handle insert_at_vertices(const X_monotone_curve_2& cv, Halfedge_handle prev1,
                                     Halfedge_handle prev2, Comparison_result r, bool& new_face,
                                     bool unbounded) {
    return m_arr->_insert_at_vertices(cv, prev1, prev2, r, new_face, unbounded);
  }
  void add_isolated_vertex(Face_handle f, Vertex_handle v) { m_arr->_add_isolated_vertex(f, v); }
  // The hole given by any halfedge of its cycle.
  // A component the visitor moves must still be a hole (an isolated vertex);
  // anything else means broken preconditions, and the record it would use
  // does not exist.
  void move_hole(Face_handle from, Face_handle to, Halfedge_handle on_hole) {
    if (!on_hole->is_on_hole()) throw std::logic_error("sweep: relocating a cycle that is no hole");
    m_arr->_move_hole(from, to, on_hole->hole_record()->position);
  }
  void move_isolated_vertex(Face_handle from, Face_handle to, Vertex_handle v) {
    if (!v->is_isolated()) throw std::logic_error("sweep: relocating a vertex that is not isolated");
    m_arr->_move_isolated_vertex(from, to, v->isolated_record()->position);
  }
  void move_holes_into_new_face(Halfedge_handle h) { m_arr->_move_holes_into_new_face(h); }
  void move_isolated_vertices_into_new_face(Halfedge_handle h) {
    m_arr->_move_isolated_vertices_into_new_face(h);
  }

  // After a split that made the face of h: each of the two faces is
  // unbounded exactly when its outer cycle has a frame piece.
  void fix_unbounded_after_split(Halfedge_handle h) {
    const Face_handle g = h->face();
    const Face_handle f = h->twin()->face();
    if (!f->is_unbounded() && !g->is_unbounded()) return;  // a bounded face splits into bounded ones
    if (h->twin()->is_on_hole()) {
      // The closed cycle was a hole, which never holds a frame piece: the
      // new face is bounded and the old face's outer cycle is unchanged.
      g->set_unbounded(false);
      return;
    }
    // The two outer cycles are the halves of f's old outer cycle, which held
    // a frame piece (or the frame piece a predecessor was).
    bool g_frame = false, f_frame = false;
    Arrangement::cycles_touch_frame(h, g_frame, f_frame);
    g->set_unbounded(g_frame);
    f->set_unbounded(f_frame);
  }

  // Public insertions of the addition path; results run as the
  // arrangement's operations say.
  Halfedge_handle insert_at_vertices(const X_monotone_curve_2& cv, Vertex_handle a,
                                     Vertex_handle b) {
    return Arrangement::record(m_arr->insert_at_vertices(cv, m_arr->handle(a), m_arr->handle(b)));
  }
  Halfedge_handle insert_at_vertices(const X_monotone_curve_2& cv, Halfedge_handle prev,
                                     Vertex_handle w) {
    return Arrangement::record(m_arr->insert_at_vertices(cv, m_arr->handle(prev), m_arr->handle(w)));
  }
  Halfedge_handle insert_from_left_vertex(const X_monotone_curve_2& cv, Vertex_handle v) {
    return Arrangement::record(m_arr->insert_from_left_vertex(cv, m_arr->handle(v)));
  }
  Halfedge_handle insert_from_right_vertex(const X_monotone_curve_2& cv, Vertex_handle v) {
    return Arrangement::record(m_arr->insert_from_right_vertex(cv, m_arr->handle(v)));
  }
  // For cv to be inserted from prev1's target to prev2's target, both on one
  // hole: whether the cycle that cv closes with the part from prev2's next
  // up to prev1 runs counterclockwise. Decided at the cycle's leftmost
  // vertex m, where every curve leaves to the right: the cycle is
  // counterclockwise exactly when at every visit of m the curve it arrives on
  // lies above the one it leaves on just right of m. (A cycle visits m more
  // than once when an antenna hangs there; the visit round the far side of m
  // is the one that tells a clockwise cycle, so no single visit may decide.)
  bool cycle_part_is_counterclockwise(Halfedge_handle prev1, Halfedge_handle prev2,
                                      const X_monotone_curve_2& cv) const {
    const Traits& tr = *traits();
    Vertex_handle m = prev2->target();
    for (Halfedge_handle e = prev2->next();; e = e->next()) {
      if (tr.compare_xy(e->target()->point(), m->point()) == SMALLER) m = e->target();
      if (e == prev1) break;
    }
    const auto arrives_above = [&](const X_monotone_curve_2& in, const X_monotone_curve_2& out) {
      return tr.compare_y_at_x_right(in, out, m->point()) == LARGER;
    };
    if (prev2->target() == m && !arrives_above(cv, prev2->next()->curve())) return false;
    for (Halfedge_handle e = prev2->next();; e = e->next()) {
      if (e->target() == m && !arrives_above(e->curve(), e == prev1 ? cv : e->next()->curve()))
        return false;
      if (e == prev1) break;
    }
    return true;
  }
  // Only overlap subcurves, which the basic sweep never makes, change an
  // existing edge's curve.
  void modify_edge(Halfedge_handle h, const X_monotone_curve_2& cv) {
    m_arr->modify_edge(m_arr->handle(h), cv);
  }

  // Every edge once, as its first-made halfedge, in the edge iterator's
  // order.
  template <class F>
  void for_each_edge(F f) {
    for (auto it = m_arr->edges_begin(); it != m_arr->edges_end(); ++it)
      f(Arrangement::record(it));
  }
  template <class F>
  void for_each_isolated_vertex(F f) {
    for (auto it = m_arr->vertices_begin(); it != m_arr->vertices_end(); ++it) {
      Vertex_handle v = Arrangement::record(it);
      if (v->is_isolated()) f(v);
    }
  }

 private:
  Arrangement* m_arr;
};

}  // namespace VESK
