#pragma once
// Removing edges and isolated vertices, merging two edges at a vertex of degree
// 2, and replacing a vertex's point or an edge's curve in place. Included by
// Arrangement_2.h.
//
// Edge removal distinguishes four cases by the two sides of the edge:
//   whole hole   next(e) = t and next(t) = e: the edge alone forms a hole;
//   antenna      exactly one end has degree 1;
//   bridge       one face on both sides, both ends keep edges: one boundary
//                cycle falls apart into two;
//   merge        two different faces: one of them disappears into the other.
// In a merge the face that has the edge on one of its holes survives (the face
// on whose outer boundary the edge lies sits inside that hole); when both sides
// are outer boundaries the face of the given halfedge survives. Vertices at
// infinity left with only their two frame edges are removed at once, so the
// frame returns to its former shape.

#include <stdexcept>
#include <utility>

namespace VESK {

template <class Traits, class Dcel_>
void Arrangement_2<Traits, Dcel_>::_replace_cycle_representative(Halfedge* old,
                                                                 Halfedge* replacement) {
  if (old->is_on_hole()) {
    Hole_record* rec = old->hole_record();
    if (*rec->position == old) *rec->position = replacement;
  } else {
    Face* f = old->face();
    if (f->outer_halfedge() == old) f->set_outer_halfedge(replacement);
  }
}

template <class Traits, class Dcel_>
void Arrangement_2<Traits, Dcel_>::_remove_or_isolate_vertex(Vertex* v, bool remove, Face* f) {
  if (remove) {
    notify_before_remove_vertex(v);
    free_point(v->point_ptr());
    v->set_point(nullptr);
    m_dcel.delete_vertex(v);
    notify_after_remove_vertex();
  } else {
    _add_isolated_vertex(f, v);
  }
}

// p = v's incident halfedge (into v), q = next(p) (out of v), r = twin(q); p
// survives and reaches q's target.
template <class Traits, class Dcel_>
void Arrangement_2<Traits, Dcel_>::_remove_vertex_at_infinity(Vertex* v) {
  if (!v->is_at_infinity() || is_corner(v) || v->degree() != 2)
    throw std::logic_error(
        "Arrangement_2::dcel_remove_vertex_at_infinity: not a vertex at infinity with two frame "
        "edges");
  Halfedge* p = v->halfedge();
  Halfedge* q = p->next();
  Halfedge* r = q->twin();
  Halfedge* pt = p->twin();
  if (!p->has_null_curve() || !q->has_null_curve())
    throw std::logic_error(
        "Arrangement_2::dcel_remove_vertex_at_infinity: the vertex still carries a curve");
  notify_before_merge_fictitious_edge(p, q);
  _replace_cycle_representative(q, p);
  _replace_cycle_representative(r, pt);
  Vertex* w = q->target();
  if (w->halfedge() == q) w->set_halfedge(p);
  Halfedge* r_prev = r->prev();
  p->set_next(q->next());
  r_prev->set_next(pt);
  p->set_target(w);
  notify_before_remove_vertex_at_infinity(v);
  m_dcel.delete_vertex(v);
  notify_after_remove_vertex_at_infinity();
  m_dcel.delete_edge(q);
  --m_n_inf;
  notify_after_merge_fictitious_edge(p);
}

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::_dcel_remove_edge(Halfedge* e, bool remove_source,
                                                     bool remove_target) -> Face* {
  if (e->has_null_curve())
    throw std::logic_error("Arrangement_2::remove_edge: a frame edge cannot be removed");
  Halfedge* t = e->twin();
  Face* const f1 = e->face();
  Face* const f2 = t->face();
  notify_before_remove_edge(e);
  X_monotone_curve_2* const cv = e->curve_ptr();
  Face* result = f1;

  if (e->next() == t && t->next() == e) {
    // Whole hole: the edge alone is a hole of f1.
    Hole_record* ic = e->hole_record();
    notify_before_remove_hole(f1, e);
    f1->erase_hole(ic->position);
    // The edge is about to go; its face words must not name a freed record.
    e->set_face(f1);
    t->set_face(f1);
    m_dcel.delete_hole_record(ic);
    notify_after_remove_hole(f1);
    Vertex* vt = e->target();
    Vertex* vs = t->target();
    _remove_or_isolate_vertex(vt, remove_target, f1);
    _remove_or_isolate_vertex(vs, remove_source, f1);
  } else if (e->next() == t || t->next() == e) {
    // Antenna: e is made to point at the dangling end.
    bool remove_dangling = remove_target;
    if (t->next() == e) {
      std::swap(e, t);
      remove_dangling = remove_source;
    }
    Halfedge* pe = e->prev();
    Halfedge* nt = t->next();
    pe->set_next(nt);
    if (!e->is_on_hole()) {
      if (f1->outer_halfedge() == e || f1->outer_halfedge() == t) f1->set_outer_halfedge(pe);
    } else {
      Hole_record* ic = e->hole_record();
      Halfedge* rep = static_cast<Halfedge*>(*ic->position);
      if (rep == e || rep == t) {
        f1->erase_hole(ic->position);
        ic->position = f1->add_hole(pe);
      }
    }
    Vertex* u = t->target();
    if (u->halfedge() == t) u->set_halfedge(pe);
    if (u->is_at_infinity()) _remove_vertex_at_infinity(u);
    _remove_or_isolate_vertex(e->target(), remove_dangling, f1);
  } else if (f1 == f2) {
    // Bridge: part B (next(e) .. prev(t)) separates from part A
    // (next(t) .. prev(e)), which the old cycle record keeps.
    Halfedge* pe = e->prev();
    Halfedge* ne = e->next();
    Halfedge* pt = t->prev();
    Halfedge* nt = t->next();
    if (!e->is_on_hole()) {
      // On f1's outer boundary: part B becomes a new hole of f1.
      notify_before_add_hole(f1, ne);
      Hole_record* ic = m_dcel.new_hole_record();
      ic->face = f1;
      ic->position = f1->add_hole(ne);
      for (Halfedge* x = ne; x != t; x = x->next()) x->set_hole_record(ic);
      f1->set_outer_halfedge(pe);
      notify_after_add_hole(ne);
    } else {
      // On the hole ic1: two holes of f1.
      Hole_record* ic1 = e->hole_record();
      notify_before_split_hole(f1, static_cast<Halfedge*>(*ic1->position), e);
      f1->erase_hole(ic1->position);
      ic1->position = f1->add_hole(pe);
      Hole_record* ic2 = m_dcel.new_hole_record();
      ic2->face = f1;
      ic2->position = f1->add_hole(pt);
      for (Halfedge* x = ne; x != t; x = x->next()) x->set_hole_record(ic2);
      notify_after_split_hole(f1, pe, pt);
    }
    pe->set_next(nt);
    pt->set_next(ne);
    Vertex* vt = e->target();
    Vertex* vs = t->target();
    if (vt->halfedge() == e) vt->set_halfedge(pt);
    if (vs->halfedge() == t) vs->set_halfedge(pe);
    if (vt->is_at_infinity()) _remove_vertex_at_infinity(vt);
    if (vs->is_at_infinity()) _remove_vertex_at_infinity(vs);
  } else {
    // Merge of two faces. The notice names them as they were (face of e first).
    notify_before_merge_face(f1, f2, e);
    Halfedge* h = e;
    Face* S = f1;
    Face* R = f2;
    if (t->is_on_hole()) {
      h = t;
      S = f2;
      R = f1;
    }
    Halfedge* hp = h->twin();
    // h' lies on R's outer boundary; that cycle joins h's cycle (S's outer
    // boundary or the hole of S that holds h).
    const std::uintptr_t word = h->face_word();
    for (Halfedge* x = hp->next(); x != hp; x = x->next()) x->set_face_word(word);
    while (R->holes_begin() != R->holes_end()) _move_hole(R, S, R->holes_begin().base());
    Halfedge* ph = h->prev();
    Halfedge* php = hp->prev();
    _replace_cycle_representative(h, ph);
    while (R->isolated_vertices_begin() != R->isolated_vertices_end())
      _move_isolated_vertex(R, S, R->isolated_vertices_begin().base());
    Vertex* vt = h->target();
    Vertex* vs = hp->target();
    if (vt->halfedge() == h) vt->set_halfedge(php);
    if (vs->halfedge() == hp) vs->set_halfedge(ph);
    ph->set_next(hp->next());
    php->set_next(h->next());
    delete cv;
    e->set_curve(nullptr);
    t->set_curve(nullptr);
    if (R->is_unbounded()) S->set_unbounded(true);
    // The removed pair must not name the deleted face.
    hp->set_face_word(word);
    m_dcel.delete_face(R);
    notify_after_merge_face(S);
    if (vt->is_at_infinity()) _remove_vertex_at_infinity(vt);
    if (vs->is_at_infinity()) _remove_vertex_at_infinity(vs);
    result = S;
  }

  if (e->curve_ptr() != nullptr) {
    delete cv;
    e->set_curve(nullptr);
    t->set_curve(nullptr);
  }
  m_dcel.delete_edge(e);
  notify_after_remove_edge();
  return result;
}

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::_remove_edge(Halfedge* e, bool remove_source,
                                                bool remove_target) -> Face* {
  Halfedge* t = e->twin();
  if (e->face() == t->face() && e->next() != t && t->next() != e) {
    // A bridge: A = next(t) .. prev(e) stays the old cycle, B = next(e) .. prev(t)
    // becomes new. The part with the smallest vertex must be A.
    auto smallest = [this](Halfedge* from, Halfedge* stop) {
      Vertex* m = from->target();
      for (Halfedge* x = from->next(); x != stop; x = x->next())
        if (compare_vertices_xy(x->target(), m) == SMALLER) m = x->target();
      return m;
    };
    Vertex* min_b = smallest(e, t);
    Vertex* min_a = smallest(t, e);
    if (compare_vertices_xy(min_a, min_b) != SMALLER) {
      std::swap(e, t);
      std::swap(remove_source, remove_target);
    }
  }
  return _dcel_remove_edge(e, remove_source, remove_target);
}

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::remove_edge(Halfedge_handle e, bool remove_source,
                                               bool remove_target) -> Face_handle {
  return handle(_remove_edge(record(e), remove_source, remove_target));
}

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::dcel_remove_edge(Halfedge_handle e, bool remove_source,
                                                    bool remove_target) -> Face_handle {
  return handle(_dcel_remove_edge(record(e), remove_source, remove_target));
}

template <class Traits, class Dcel_>
void Arrangement_2<Traits, Dcel_>::dcel_remove_vertex_at_infinity(Vertex_handle v) {
  _remove_vertex_at_infinity(record(v));
}

// h1 ends at the shared vertex v and h2 leaves it, continuing h1; h3 = twin(h2),
// h4 = twin(h1). h1 and h4 survive and carry cv.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::_merge_edge(Halfedge* e1, Halfedge* e2,
                                               const X_monotone_curve_2& cv) -> Halfedge* {
  Halfedge* h1;
  Halfedge* h2;
  if (e2->source() == e1->target()) {
    h1 = e1, h2 = e2;
  } else if (e2->source() == e1->source()) {
    h1 = e1->twin(), h2 = e2;
  } else if (e2->target() == e1->target()) {
    h1 = e1, h2 = e2->twin();
  } else if (e2->target() == e1->source()) {
    h1 = e1->twin(), h2 = e2->twin();
  } else {
    return nullptr;
  }
  Vertex* v = h1->target();
  if (h1 == h2->twin() || v->degree() != 2 || v->is_at_infinity())
    throw std::logic_error("Arrangement_2::merge_edge: the shared vertex does not have degree 2");
  Halfedge* h3 = h2->twin();
  Halfedge* h4 = h1->twin();
  notify_before_merge_edge(e1, e2, cv);
  _replace_cycle_representative(h2, h1);
  _replace_cycle_representative(h3, h4);
  Vertex* w = h2->target();
  if (w->halfedge() == h2) w->set_halfedge(h1);
  if (h2->next() != h3) {
    Halfedge* p3 = h3->prev();
    h1->set_next(h2->next());
    p3->set_next(h4);
  } else {
    h1->set_next(h4);
  }
  // Assigned before h2's curve goes: cv may be that curve.
  *h1->curve_ptr() = cv;
  delete h2->curve_ptr();
  h2->set_curve(nullptr);
  h3->set_curve(nullptr);
  h1->set_target(w);
  notify_before_remove_vertex(v);
  free_point(v->point_ptr());
  v->set_point(nullptr);
  m_dcel.delete_vertex(v);
  notify_after_remove_vertex();
  m_dcel.delete_edge(h2);
  notify_after_merge_edge(h1);
  return h1;
}

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::merge_edge(Halfedge_handle e1, Halfedge_handle e2,
                                              const X_monotone_curve_2& cv) -> Halfedge_handle {
  return handle(_merge_edge(record(e1), record(e2), cv));
}

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::_remove_isolated_vertex(Vertex* v) -> Face* {
  if (!v->is_isolated())
    throw std::logic_error("Arrangement_2::remove_isolated_vertex: the vertex is not isolated");
  Isolated_vertex_record* rec = v->isolated_record();
  Face* f = rec->face;
  notify_before_remove_vertex(v);
  f->erase_isolated_vertex(rec->position);
  m_dcel.delete_isolated_vertex_record(rec);
  v->clear_incident_word();
  free_point(v->point_ptr());
  v->set_point(nullptr);
  m_dcel.delete_vertex(v);
  notify_after_remove_vertex();
  return f;
}

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::remove_isolated_vertex(Vertex_handle v) -> Face_handle {
  return handle(_remove_isolated_vertex(record(v)));
}

// The point copy takes p's representation; the old one is released.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::modify_vertex(Vertex_handle vh, const Point_2& p)
    -> Vertex_handle {
  Vertex* v = record(vh);
  if (v->has_null_point())
    throw std::logic_error("Arrangement_2::modify_vertex: a vertex at infinity has no point");
  notify_before_modify_vertex(v, p);
  *v->point_ptr() = p;
  notify_after_modify_vertex(v);
  return vh;
}

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::modify_edge(Halfedge_handle eh, const X_monotone_curve_2& cv)
    -> Halfedge_handle {
  Halfedge* e = record(eh);
  if (e->has_null_curve())
    throw std::logic_error("Arrangement_2::modify_edge: a frame edge has no curve");
  notify_before_modify_edge(e, cv);
  *e->curve_ptr() = cv;
  notify_after_modify_edge(e);
  return eh;
}

}  // namespace VESK
