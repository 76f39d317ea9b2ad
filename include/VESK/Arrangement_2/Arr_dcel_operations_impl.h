#pragma once
// The elementary operations by which an arrangement grows: pointer surgery and
// notices, no geometric decision except which holes and isolated vertices lie
// in a new face. Included by Arrangement_2.h.
//
// res is the comparison of the new edge's first end with its second end; it
// sets the direction bit of the returned halfedge (set when res is -1), the
// twin getting the opposite bit. A new edge's curve is copied once onto the heap
// and shared by its two halfedges.

#include <memory>

namespace VESK {

namespace arr_detail {

// Makes the new halfedges h1 and h2 twins sharing the heap copy c of their
// curve.
template <class Halfedge, class Curve>
void make_twins(Halfedge* h1, Halfedge* h2, Curve* c) {
  h1->set_twin(h2);
  h2->set_twin(h1);
  h1->set_curve(c);
  h2->set_curve(c);
}

// Splices the new twins h1 and h2 into the cycles of e and its twin t at the
// new vertex v: e now ends at v, h1 runs on from v to e's old target (taking
// e's face and direction) and h2 back to v (taking t's), so that the cycles
// read e -> h1 and h2 -> t. Curves are the caller's.
template <class Halfedge, class Vertex>
void splice_split(Halfedge* e, Vertex* v, Halfedge* h1, Halfedge* h2) {
  Halfedge* t = e->twin();
  h1->set_twin(h2);
  h2->set_twin(h1);
  v->set_halfedge(h2);
  Halfedge* e_next = e->next();
  Halfedge* t_prev = t->prev();
  Vertex* old_target = e->target();
  if (e_next == t) {
    // The target of e has no other edge.
    h1->set_next(h2);
  } else {
    h1->set_next(e_next);
    t_prev->set_next(h2);
  }
  h1->set_face_word(e->face_word());
  h1->set_target(old_target);
  h2->set_target(v);
  h2->set_next(t);
  h2->set_face_word(t->face_word());
  if (old_target->halfedge() == e) old_target->set_halfedge(h1);
  e->set_next(h1);
  e->set_target(v);
  h1->set_directed_right(e->is_directed_right());
  h2->set_directed_right(!e->is_directed_right());
}

}  // namespace arr_detail

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::_new_vertex(const Point_2& p) -> Vertex* {
  auto copy = std::make_unique<Point_2>(p);
  notify_before_create_vertex(*copy);
  Vertex* v = m_dcel.new_vertex();
  v->set_point(copy.release());
  v->set_boundary_flags(0);
  notify_after_create_vertex(v);
  return v;
}

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::_new_vertex_at_infinity(int x, int y) -> Vertex* {
  notify_before_create_vertex_at_infinity(x, y);
  Vertex* v = m_dcel.new_vertex();
  std::uint32_t f = x < 0 ? 1u : (x > 0 ? 2u : 0u);
  f |= y < 0 ? 4u : (y > 0 ? 8u : 0u);
  v->set_boundary_flags(f);
  ++m_n_inf;
  notify_after_create_vertex_at_infinity(v);
  return v;
}

template <class Traits, class Dcel_>
void Arrangement_2<Traits, Dcel_>::_add_isolated_vertex(Face* f, Vertex* v) {
  notify_before_add_isolated_vertex(f, v);
  Isolated_vertex_record* rec = m_dcel.new_isolated_vertex_record();
  rec->face = f;
  rec->position = f->add_isolated_vertex(v);
  v->set_isolated_record(rec);
  notify_after_add_isolated_vertex(v);
}

// The new edge is a new hole of f.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::_insert_in_face_interior(const X_monotone_curve_2& cv, Face* f,
                                                            Vertex* va, Vertex* vb,
                                                            Comparison_result res) -> Halfedge* {
  notify_before_create_edge(cv, va, vb);
  Halfedge* h1 = m_dcel.new_halfedge();
  Halfedge* h2 = m_dcel.new_halfedge();
  arr_detail::make_twins(h1, h2, new X_monotone_curve_2(cv));
  Hole_record* hr = m_dcel.new_hole_record();
  hr->face = f;
  h1->set_next(h2);
  h2->set_next(h1);
  h1->set_target(va);
  h2->set_target(vb);
  h1->set_hole_record(hr);
  h2->set_hole_record(hr);
  va->set_halfedge(h1);
  vb->set_halfedge(h2);
  h2->set_directed_right(res == SMALLER);
  h1->set_directed_right(res != SMALLER);
  notify_after_create_edge(h2);
  notify_before_add_hole(f, h2);
  hr->position = f->add_hole(h2);
  notify_after_add_hole(h2);
  return h2;
}

// An antenna from u = target(prev) into the face of prev; the cycle then reads
// prev -> h2 -> h1 -> old next(prev).
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::_insert_from_vertex(const X_monotone_curve_2& cv,
                                                       Halfedge* prev, Vertex* v,
                                                       Comparison_result res) -> Halfedge* {
  Vertex* u = prev->target();
  notify_before_create_edge(cv, u, v);
  Halfedge* h1 = m_dcel.new_halfedge();
  Halfedge* h2 = m_dcel.new_halfedge();
  arr_detail::make_twins(h1, h2, new X_monotone_curve_2(cv));
  h1->set_target(u);
  h2->set_target(v);
  h1->set_face_word(prev->face_word());
  h2->set_face_word(prev->face_word());
  v->set_halfedge(h2);
  Halfedge* old_next = prev->next();
  h2->set_next(h1);
  h1->set_next(old_next);
  prev->set_next(h2);
  h2->set_directed_right(res == SMALLER);
  h1->set_directed_right(res != SMALLER);
  notify_after_create_edge(h2);
  return h2;
}

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::_insert_at_vertices(const X_monotone_curve_2& cv,
                                                       Halfedge* prev1, Halfedge* prev2,
                                                       Comparison_result res, bool& new_face_out,
                                                       bool both_unbounded) -> Halfedge* {
  Vertex* u1 = prev1->target();
  Vertex* u2 = prev2->target();
  Hole_record* ic1 = prev1->is_on_hole() ? prev1->hole_record() : nullptr;
  Hole_record* ic2 = prev2->is_on_hole() ? prev2->hole_record() : nullptr;
  Face* f = prev1->face();
  assert(f == prev2->face() && "the predecessors bound one face");

  notify_before_create_edge(cv, u1, u2);
  Halfedge* h1 = m_dcel.new_halfedge();
  Halfedge* h2 = m_dcel.new_halfedge();
  arr_detail::make_twins(h1, h2, new X_monotone_curve_2(cv));
  h1->set_target(u1);
  h2->set_target(u2);
  // Provisional face words, so that observers never meet a null face; each
  // case below sets the final ones.
  h1->set_face_word(prev1->face_word());
  h2->set_face_word(prev1->face_word());
  Halfedge* n1 = prev1->next();
  Halfedge* n2 = prev2->next();
  h1->set_next(n1);
  h2->set_next(n2);
  prev1->set_next(h2);
  prev2->set_next(h1);
  h2->set_directed_right(res == SMALLER);
  h1->set_directed_right(res != SMALLER);

  if (ic1 == ic2) {
    // Both on one cycle (one hole, or the outer boundary): f is split, the new
    // face g taking the cycle of h2.
    notify_before_split_face(f, h1);
    Face* g = m_dcel.new_face();
    new_face_out = true;
    g->set_outer_halfedge(h2);
    h2->set_face(g);
    if (ic1 != nullptr)
      h1->set_hole_record(ic1);
    else
      h1->set_face(f);
    for (Halfedge* e = h2->next(); e != h2; e = e->next()) e->set_face(g);
    const bool was_hole = (ic1 != nullptr);
    if (!was_hole) {
      f->set_outer_halfedge(h1);
    } else {
      // The hole's representative went over to g's cycle: h1 stands for it.
      Halfedge* rep = static_cast<Halfedge*>(*ic1->position);
      if (!rep->is_on_hole()) {
        f->erase_hole(ic1->position);
        ic1->position = f->add_hole(h1);
      }
    }
    if (both_unbounded) {
      g->set_unbounded(true);
    } else if (was_hole) {
      // A hole holds no frame piece (the frame is the fictitious face's
      // hole, where nothing is inserted): g is bounded, f stays as it was.
      assert(f->outer_halfedge() != nullptr && "an edge inserted into the fictitious face");
      g->set_unbounded(false);
    } else if (f->is_unbounded()) {
      bool t1 = false, t2 = false;
      cycles_touch_frame(h1, t1, t2);
      if (t1) {
        g->set_unbounded(t2);
      } else if (t2) {
        f->set_unbounded(false);
        g->set_unbounded(true);
      } else {
        g->set_unbounded(false);
      }
    } else {
      g->set_unbounded(false);
    }
    notify_after_split_face(f, g, was_hole);
  } else {
    new_face_out = false;
    if (ic1 != nullptr && ic2 != nullptr) {
      // Two holes become one: ic1 stays.
      notify_before_merge_holes(f, prev1, prev2, h1);
      f->erase_hole(ic2->position);
      h1->set_hole_record(ic1);
      h2->set_hole_record(ic1);
      for (Halfedge* e = h2->next(); e != h1; e = e->next()) e->set_hole_record(ic1);
      m_dcel.delete_hole_record(ic2);
      notify_after_merge_holes(f, h1);
    } else {
      // A hole joins f's outer boundary.
      Hole_record* rec = ic1 != nullptr ? ic1 : ic2;
      Halfedge* first = ic1 != nullptr ? h1->next() : h2->next();
      Halfedge* stop = ic1 != nullptr ? h2 : h1;
      h1->set_face(f);
      h2->set_face(f);
      notify_before_remove_hole(f, first);
      f->erase_hole(rec->position);
      for (Halfedge* e = first; e != stop; e = e->next()) e->set_face(f);
      m_dcel.delete_hole_record(rec);
      notify_after_remove_hole(f);
    }
  }
  notify_after_create_edge(h2);
  return h2;
}

// e keeps its source and c1 and now ends at v; the new h1 runs from v to the
// old target with c2.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::_split_edge(Halfedge* e, Vertex* v,
                                               const X_monotone_curve_2& c1,
                                               const X_monotone_curve_2& c2) -> Halfedge* {
  notify_before_split_edge(e, v, c1, c2);
  Halfedge* h1 = m_dcel.new_halfedge();
  Halfedge* h2 = m_dcel.new_halfedge();
  arr_detail::splice_split(e, v, h1, h2);
  X_monotone_curve_2* c = new X_monotone_curve_2(c2);
  h1->set_curve(c);
  h2->set_curve(c);
  *e->curve_ptr() = c1;
  notify_after_split_edge(e, h1);
  return e;
}

// The same surgery on a curve-less frame halfedge e (on the inner side of the
// frame) at a vertex at infinity.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::_split_frame_edge(Halfedge* e, Vertex* v) -> Halfedge* {
  notify_before_split_fictitious_edge(e, v);
  Halfedge* h1 = m_dcel.new_halfedge();
  Halfedge* h2 = m_dcel.new_halfedge();
  arr_detail::splice_split(e, v, h1, h2);
  notify_after_split_fictitious_edge(e, h1);
  return e;
}

template <class Traits, class Dcel_>
void Arrangement_2<Traits, Dcel_>::_move_hole(Face* from, Face* to, Hole_position pos) {
  Halfedge* h = static_cast<Halfedge*>(*pos);
  notify_before_move_hole(from, to, h);
  Hole_record* rec = h->hole_record();
  from->erase_hole(pos);
  rec->face = to;
  rec->position = to->add_hole(h);
  notify_after_move_hole(h);
}

template <class Traits, class Dcel_>
void Arrangement_2<Traits, Dcel_>::_move_isolated_vertex(Face* from, Face* to,
                                                         Isolated_vertex_position pos) {
  Vertex* v = static_cast<Vertex*>(*pos);
  notify_before_move_isolated_vertex(from, to, v);
  Isolated_vertex_record* rec = v->isolated_record();
  rec->face = to;
  from->erase_isolated_vertex(pos);
  rec->position = to->add_isolated_vertex(v);
  notify_after_move_isolated_vertex(v);
}

// h bounds the new face g, its twin the old face f. A hole of f on the cycle of
// h's twin surrounds g and never moves.
template <class Traits, class Dcel_>
void Arrangement_2<Traits, Dcel_>::_move_holes_into_new_face(Halfedge* h) {
  Face* g = h->face();
  Face* f = h->twin()->face();
  const std::uintptr_t own_cycle = h->twin()->face_word();
  for (auto it = f->holes_begin(); it != f->holes_end();) {
    auto cur = it++;
    Halfedge* rep = *cur;
    if (rep->face_word() == own_cycle) continue;
    const Vertex* v = rep->target();
    if (point_inside_face_boundary(v->point(), v, h)) _move_hole(f, g, cur.base());
  }
}

template <class Traits, class Dcel_>
void Arrangement_2<Traits, Dcel_>::_move_isolated_vertices_into_new_face(Halfedge* h) {
  Face* g = h->face();
  Face* f = h->twin()->face();
  for (auto it = f->isolated_vertices_begin(); it != f->isolated_vertices_end();) {
    auto cur = it++;
    const Vertex* v = *cur;
    if (point_inside_face_boundary(v->point(), nullptr, h)) _move_isolated_vertex(f, g, cur.base());
  }
}

// No notice. The incident word is cleared for the edge creation to overwrite.
template <class Traits, class Dcel_>
void Arrangement_2<Traits, Dcel_>::_detach_isolated_vertex(Vertex* v) {
  Isolated_vertex_record* rec = v->isolated_record();
  rec->face->erase_isolated_vertex(rec->position);
  m_dcel.delete_isolated_vertex_record(rec);
  v->clear_incident_word();
}

}  // namespace VESK
