/*
 * Adds a curve to the arrangement, or cuts an edge in two, by turning what the caller knows into
 * the predecessors, vertices and comparison result that the elementary operations take. How many
 * ends already have a boundary to attach to picks the operation: with none the edge becomes a new
 * hole, with one an antenna, with two it links two places and may split a face. An end at infinity
 * counts as attached, since a frame halfedge is first split there. Lookups that may throw come
 * before vertices are created or detached. The comparison must follow the order in which the ends
 * are passed.
 */
#pragma once
// Inserting a curve whose place is known (a face, an end vertex, predecessors)
// and splitting an edge at a given point. Included by Arrangement_2.h.
//
// The caller guarantees the geometry; where a place the caller promised cannot
// be found (no predecessor around a vertex, no frame halfedge for an end at
// infinity) the operation throws std::logic_error before changing anything.
// Whenever a face is split, holes and isolated vertices that now lie in the new
// face are moved there.

namespace VESK {

// Looks up the halfedge ending at v after which cv must be spliced in, and turns a failed search
// into an exception. v_is_right_end tells which end of cv sits at v; who is the public method's
// name, used for the message alone.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::place_around_vertex_or_throw(const Vertex* v,
                                                                const X_monotone_curve_2& cv,
                                                                bool v_is_right_end,
                                                                const char* who) const
    -> Halfedge* {
  Halfedge* prev = _find_place_around_vertex(v, cv, v_is_right_end);
  if (prev == nullptr)
    throw std::logic_error(std::string("Arrangement_2::") + who +
                           ": no place for the curve around its end vertex");
  return prev;
}

// Splits the frame halfedge of f's outer boundary on which the end of cv lies
// at a new vertex at infinity; the result ends at that vertex.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::split_frame_for_end(const Face* f,
                                                       const X_monotone_curve_2& cv, int end)
    -> Halfedge* {
  // The same two codes serve the search and the new vertex, whose boundary flags come from them: x
  // = -1, y = 0 gives flag 1, and x = 0, y = 1 gives flag 8.
  const int x = m_geom.x_code(cv, end), y = m_geom.y_code(cv, end);
  Halfedge* e = _find_frame_edge_for_end(f, cv, end, x, y);
  // The test must precede the next line, because _new_vertex_at_infinity already adds a record and
  // raises m_n_inf; a throw after it would leave a vertex that no halfedge reaches.
  if (e == nullptr)
    throw std::logic_error(
        "Arrangement_2: the face's outer boundary does not reach the curve end at infinity");
  return _split_frame_edge(e, _new_vertex_at_infinity(x, y));
}

// Covers the four combinations of finite and infinite ends. The returned halfedge is directed from
// the left end of cv to its right end in each of them.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::insert_in_face_interior(const X_monotone_curve_2& cv,
                                                           Face_handle fh) -> Halfedge_handle {
  Face* f = record(fh);
  const bool left_inf = !m_geom.is_end_finite(cv, LEFT_END);
  const bool right_inf = !m_geom.is_end_finite(cv, RIGHT_END);
  // The frame must hold every end at infinity; checked before anything changes.
  for (int end : {LEFT_END, RIGHT_END})
    if ((end == LEFT_END ? left_inf : right_inf) &&
        _find_frame_edge_for_end(f, cv, end, m_geom.x_code(cv, end), m_geom.y_code(cv, end)) ==
            nullptr)
      throw std::logic_error(
          "Arrangement_2::insert_in_face_interior: the face's outer boundary does not reach the "
          "curve end at infinity");
  Halfedge* e1 = nullptr;
  Halfedge* e2 = nullptr;
  Vertex* a = nullptr;
  Vertex* b = nullptr;
  if (left_inf)
    e1 = split_frame_for_end(f, cv, LEFT_END);
  else
    a = _new_vertex(m_geom.left_endpoint(cv));
  // The frame halfedge is searched for again here instead of being kept from the check above,
  // since the split for the left end may have divided the very halfedge that the check found.
  if (right_inf)
    e2 = split_frame_for_end(f, cv, RIGHT_END);
  else
    b = _new_vertex(m_geom.right_endpoint(cv));

  Halfedge* h;
  if (left_inf && right_inf) {
    bool new_face = false;
    h = _insert_at_vertices(cv, e1, e2, SMALLER, new_face, true);
    relocate_if(new_face, *this, h);
  } else if (left_inf) {
    h = _insert_from_vertex(cv, e1, b, SMALLER);
  } else if (right_inf) {
    // The antenna has to start at the frame, so it runs from the right end to a: the first end is
    // the larger one, hence LARGER, and the twin restores the left-to-right direction.
    h = _insert_from_vertex(cv, e2, a, LARGER)->twin();
  } else {
    h = _insert_in_face_interior(cv, f, a, b, SMALLER);
  }
  return handle(h);
}

// As above, but the caller names the frame halfedges, so no search of the face's boundary is made.
// At least one end must be at infinity, because the face is known here through those halfedges
// alone.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::insert_in_face_interior(const X_monotone_curve_2& cv,
                                                           Halfedge_handle flh,
                                                           Halfedge_handle frh)
    -> Halfedge_handle {
  Halfedge* fl = record(flh);
  Halfedge* fr = record(frh);
  const bool left_inf = !m_geom.is_end_finite(cv, LEFT_END);
  const bool right_inf = !m_geom.is_end_finite(cv, RIGHT_END);
  if (!left_inf && !right_inf)
    throw std::logic_error("Arrangement_2::insert_in_face_interior: no end at infinity");
  // An infinite left end needs flh itself. With a finite left end the right one is at infinity, by
  // the test above, and its halfedge may come in either argument, so both must be null to fail.
  if ((left_inf && fl == nullptr) || (!left_inf && fl == nullptr && fr == nullptr))
    throw std::logic_error("Arrangement_2::insert_in_face_interior: no frame halfedge given");

  // Gives the end its own vertex at infinity on e. The halfedge returned is e, shortened to end at
  // that vertex, which makes it usable as a predecessor.
  auto split_at_end = [&](Halfedge* e, int end) {
    return _split_frame_edge(
        e, _new_vertex_at_infinity(m_geom.x_code(cv, end), m_geom.y_code(cv, end)));
  };
  Halfedge* h;
  if (left_inf) {
    Halfedge* s = split_at_end(fl, LEFT_END);
    if (right_inf) {
      // Both ends on one frame halfedge: the right end lies on the part beyond
      // the new vertex.
      Halfedge* r = (fr == nullptr || fr == fl) ? (s->is_directed_right() ? s->next() : s) : fr;
      Halfedge* t = split_at_end(r, RIGHT_END);
      bool new_face = false;
      h = _insert_at_vertices(cv, s, t, SMALLER, new_face, true);
      relocate_if(new_face, *this, h);
    } else {
      h = _insert_from_vertex(cv, s, _new_vertex(m_geom.right_endpoint(cv)), SMALLER);
    }
  } else {
    Vertex* a = _new_vertex(m_geom.left_endpoint(cv));
    Halfedge* t = split_at_end(fr != nullptr ? fr : fl, RIGHT_END);
    h = _insert_from_vertex(cv, t, a, LARGER)->twin();
  }
  return handle(h);
}

// Adds cv with its left end at vh. The returned halfedge leaves vh, whether the vertex was
// isolated or already had edges.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::insert_from_left_vertex(const X_monotone_curve_2& cv,
                                                           Vertex_handle vh) -> Halfedge_handle {
  Vertex* v = record(vh);
  const bool right_inf = !m_geom.is_end_finite(cv, RIGHT_END);
  Halfedge* h;
  if (v->is_isolated() || v->is_detached()) {
    // The face is read from the isolated vertex's record, so this must come before
    // _detach_isolated_vertex deletes that record. A detached vertex has no such record and ends
    // in the exception below.
    Face* f = v->is_isolated() ? v->isolated_face() : nullptr;
    if (f == nullptr)
      throw std::logic_error("Arrangement_2::insert_from_left_vertex: the vertex lies in no face");
    Vertex* b = right_inf ? nullptr : _new_vertex(m_geom.right_endpoint(cv));
    Halfedge* e = right_inf ? split_frame_for_end(f, cv, RIGHT_END) : nullptr;
    // Placed after the frame split, which can throw, so that a failure leaves v isolated as it
    // was. It must still precede the insertion, which stores a halfedge in the vertex's incident
    // word that detaching would clear.
    _detach_isolated_vertex(v);
    if (right_inf)
      h = _insert_from_vertex(cv, e, v, LARGER)->twin();
    else
      h = _insert_in_face_interior(cv, f, v, b, SMALLER);
  } else {
    Halfedge* prev = place_around_vertex_or_throw(v, cv, false, "insert_from_left_vertex");
    if (right_inf) {
      // prev->face() is the face that cv runs through, so the infinite end is looked for on that
      // face's outer boundary.
      Halfedge* e = split_frame_for_end(prev->face(), cv, RIGHT_END);
      bool new_face = false;
      // If prev lies on the outer boundary, the face is split and new_face becomes true. If it
      // lies on a hole, the new edge ties that hole to the outer boundary, new_face stays false
      // and nothing needs relocating.
      h = _insert_at_vertices(cv, prev, e, SMALLER, new_face, true);
      relocate_if(new_face, *this, h);
    } else {
      h = _insert_from_vertex(cv, prev, _new_vertex(m_geom.right_endpoint(cv)), SMALLER);
    }
  }
  return handle(h);
}

// Mirror image of insert_from_left_vertex: vh holds the right end of cv. The returned halfedge
// again leaves vh, so it is directed from right to left.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::insert_from_right_vertex(const X_monotone_curve_2& cv,
                                                            Vertex_handle vh) -> Halfedge_handle {
  Vertex* v = record(vh);
  const bool left_inf = !m_geom.is_end_finite(cv, LEFT_END);
  Halfedge* h;
  if (v->is_isolated() || v->is_detached()) {
    Face* f = v->is_isolated() ? v->isolated_face() : nullptr;
    if (f == nullptr)
      throw std::logic_error("Arrangement_2::insert_from_right_vertex: the vertex lies in no face");
    Vertex* a = left_inf ? nullptr : _new_vertex(m_geom.left_endpoint(cv));
    Halfedge* e = left_inf ? split_frame_for_end(f, cv, LEFT_END) : nullptr;
    _detach_isolated_vertex(v);
    // Both calls build the edge from left to right, ending at v, so the twin is taken to make the
    // result start at v.
    if (left_inf)
      h = _insert_from_vertex(cv, e, v, SMALLER)->twin();
    else
      h = _insert_in_face_interior(cv, f, a, v, SMALLER)->twin();
  } else {
    Halfedge* prev = place_around_vertex_or_throw(v, cv, true, "insert_from_right_vertex");
    if (left_inf) {
      Halfedge* e = split_frame_for_end(prev->face(), cv, LEFT_END);
      bool new_face = false;
      // The first end, at prev's target, is the right end of cv and thus the larger one, which is
      // why LARGER is passed.
      h = _insert_at_vertices(cv, prev, e, LARGER, new_face, true);
      relocate_if(new_face, *this, h);
    } else {
      h = _insert_from_vertex(cv, prev, _new_vertex(m_geom.left_endpoint(cv)), LARGER);
    }
  }
  return handle(h);
}

// The caller supplies the predecessor, so the search around the vertex is skipped. prevh must end
// at the vertex holding the left end of cv and be the halfedge after which cv follows there; the
// new edge is spliced in directly behind it.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::insert_from_left_vertex(const X_monotone_curve_2& cv,
                                                           Halfedge_handle prevh)
    -> Halfedge_handle {
  Halfedge* prev = record(prevh);
  Halfedge* h;
  if (m_geom.is_end_finite(cv, RIGHT_END)) {
    h = _insert_from_vertex(cv, prev, _new_vertex(m_geom.right_endpoint(cv)), SMALLER);
  } else {
    Halfedge* e = split_frame_for_end(prev->face(), cv, RIGHT_END);
    bool new_face = false;
    h = _insert_at_vertices(cv, prev, e, SMALLER, new_face, true);
    relocate_if(new_face, *this, h);
  }
  return handle(h);
}

// The same for a right end at prevh's target, with the comparison reversed because the new edge
// starts at its larger end.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::insert_from_right_vertex(const X_monotone_curve_2& cv,
                                                            Halfedge_handle prevh)
    -> Halfedge_handle {
  Halfedge* prev = record(prevh);
  Halfedge* h;
  if (m_geom.is_end_finite(cv, LEFT_END)) {
    h = _insert_from_vertex(cv, prev, _new_vertex(m_geom.left_endpoint(cv)), LARGER);
  } else {
    Halfedge* e = split_frame_for_end(prev->face(), cv, LEFT_END);
    bool new_face = false;
    h = _insert_at_vertices(cv, prev, e, LARGER, new_face, true);
    relocate_if(new_face, *this, h);
  }
  return handle(h);
}

// For a left end at infinity whose frame halfedge is known. flh must bound the same face as prevh,
// since _insert_at_vertices expects both predecessors to have one face.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::insert_from_right_vertex(const X_monotone_curve_2& cv,
                                                            Halfedge_handle prevh,
                                                            Halfedge_handle flh)
    -> Halfedge_handle {
  Halfedge* prev = record(prevh);
  Halfedge* fl = record(flh);
  if (fl == nullptr)
    throw std::logic_error("Arrangement_2::insert_from_right_vertex: no frame halfedge given");
  Halfedge* s = _split_frame_edge(fl, _new_vertex_at_infinity(m_geom.x_code(cv, LEFT_END),
                                                              m_geom.y_code(cv, LEFT_END)));
  bool new_face = false;
  Halfedge* h = _insert_at_vertices(cv, prev, s, LARGER, new_face, true);
  relocate_if(new_face, *this, h);
  return handle(h);
}

// When both predecessors lie on one hole, the new face is the side whose cycle
// is counterclockwise, whichever predecessor comes first.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::insert_at_vertices(const X_monotone_curve_2& cv,
                                                      Halfedge_handle prev1h,
                                                      Halfedge_handle prev2h)
    -> Halfedge_handle {
  Halfedge* p1 = record(prev1h);
  Halfedge* p2 = record(prev2h);
  // Stays true unless both predecessors share a hole. On an outer boundary either side can become
  // the new face, and on two different cycles no face is created, so the order does not matter.
  bool keep = true;
  if (p1->is_on_hole() && p2->is_on_hole() && p1->hole_record() == p2->hole_record()) {
    // The shorter part decides (the part from p1 on when both are equal).
    if (part_is_shorter(p2, p1))
      keep = cycle_part_is_counterclockwise(handle(p1), handle(p2), cv);
    else
      keep = !cycle_part_is_counterclockwise(handle(p2), handle(p1), cv);
  }
  // _insert_at_vertices gives the new face to the cycle of the halfedge running from first to
  // second, and leaves the other cycle to the old face. Closing an open path a-b-c into a
  // triangle, for example, must make the inside the new face while the outside remains the hole,
  // so the order of the two predecessors chooses the side.
  Halfedge* first = keep ? p1 : p2;
  Halfedge* second = keep ? p2 : p1;
  // Computed after the possible swap, because the comparison has to describe first against second,
  // not prev1h against prev2h.
  const Comparison_result res = compare_vertices_xy(first->target(), second->target());
  bool new_face = false;
  Halfedge* h = _insert_at_vertices(cv, first, second, res, new_face, false);
  // Relocation takes h as returned, whose face is the new one and whose twin's face is the old
  // one. The swap is undone afterwards, so that the caller gets a halfedge from prev1h's target to
  // prev2h's.
  relocate_if(new_face, *this, h);
  return handle(keep ? h : h->twin());
}

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::insert_at_vertices(const X_monotone_curve_2& cv,
                                                      Halfedge_handle prev1h, Vertex_handle wh)
    -> Halfedge_handle {
  Halfedge* p1 = record(prev1h);
  Vertex* w = record(wh);
  // If the left end of cv is at p1's target, the right end must be at w; this tells the search
  // around w which end it is placing.
  const bool w_is_right = curve_end_is_at_vertex(p1->target(), cv, LEFT_END);
  if (w->is_isolated() || w->is_detached()) {
    if (w->is_isolated()) _detach_isolated_vertex(w);
    const Comparison_result res = compare_vertices_xy(p1->target(), w);
    return handle(_insert_from_vertex(cv, p1, w, res));
  }
  Halfedge* p2 = place_around_vertex_or_throw(w, cv, w_is_right, "insert_at_vertices");
  return insert_at_vertices(cv, prev1h, handle(p2));
}

// Joins two existing vertices, either of which may still be without edges. The returned halfedge
// runs from ah to bh in every branch.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::insert_at_vertices(const X_monotone_curve_2& cv,
                                                      Vertex_handle ah, Vertex_handle bh)
    -> Halfedge_handle {
  Vertex* a = record(ah);
  Vertex* b = record(bh);
  const bool a_is_left = curve_end_is_at_vertex(a, cv, LEFT_END);
  const bool a_free = a->is_isolated() || a->is_detached();
  const bool b_free = b->is_isolated() || b->is_detached();
  if (a_free && b_free) {
    // The face is read before the records are dropped.
    Face* f = a->is_isolated() ? a->isolated_face() : (b->is_isolated() ? b->isolated_face() : nullptr);
    if (f == nullptr)
      throw std::logic_error("Arrangement_2::insert_at_vertices: the vertices lie in no face");
    if (a->is_isolated()) _detach_isolated_vertex(a);
    if (b->is_isolated()) _detach_isolated_vertex(b);
    return handle(_insert_in_face_interior(cv, f, a, b, compare_vertices_xy(a, b)));
  }
  if (a_free) {
    // The place around b is found before a is detached, so a failed search leaves a isolated in
    // its face. The antenna then grows from b to a, and the twin gives the direction from a to b.
    Halfedge* p2 = place_around_vertex_or_throw(b, cv, a_is_left, "insert_at_vertices");
    if (a->is_isolated()) _detach_isolated_vertex(a);
    return handle(_insert_from_vertex(cv, p2, a, compare_vertices_xy(b, a))->twin());
  }
  if (b_free) {
    Halfedge* p1 = place_around_vertex_or_throw(a, cv, !a_is_left, "insert_at_vertices");
    if (b->is_isolated()) _detach_isolated_vertex(b);
    return handle(_insert_from_vertex(cv, p1, b, compare_vertices_xy(a, b)));
  }
  Halfedge* p1 = place_around_vertex_or_throw(a, cv, !a_is_left, "insert_at_vertices");
  Halfedge* p2 = place_around_vertex_or_throw(b, cv, a_is_left, "insert_at_vertices");
  return insert_at_vertices(cv, handle(p1), handle(p2));
}

// Replaces an edge by two that meet at a new vertex. The curves may come in either order; the
// result keeps eh's source and ends at the new vertex, and the other part follows it.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::split_edge(Halfedge_handle eh, const X_monotone_curve_2& c1,
                                              const X_monotone_curve_2& c2) -> Halfedge_handle {
  Halfedge* e = record(eh);
  const Vertex* src = e->source();
  // Both ends must be finite before their points are read, as a piece may run to infinity. If c1
  // covers x from 0 to 2 and c2 from 2 to 4, they meet here at 2. When e runs from 4 to 0, its
  // source is not c1's left end, so e keeps c2 and the new halfedge pair gets c1.
  if (m_geom.is_end_finite(c1, RIGHT_END) && m_geom.is_end_finite(c2, LEFT_END)) {
    const Point_2 p = m_geom.right_endpoint(c1);
    if (m_geom.equal(p, m_geom.left_endpoint(c2))) {
      // c1 lies left of c2.
      const bool c1_at_source = curve_end_is_at_vertex(src, c1, LEFT_END);
      return handle(_split_edge(e, _new_vertex(p), c1_at_source ? c1 : c2,
                                c1_at_source ? c2 : c1));
    }
  }
  // The same test with the roles exchanged, reached when c1's right end does not meet c2's left
  // end. No vertex has been created yet, so falling through to the exception changes nothing.
  if (m_geom.is_end_finite(c1, LEFT_END) && m_geom.is_end_finite(c2, RIGHT_END)) {
    const Point_2 p = m_geom.left_endpoint(c1);
    if (m_geom.equal(p, m_geom.right_endpoint(c2))) {
      // c2 lies left of c1.
      const bool c2_at_source = curve_end_is_at_vertex(src, c2, LEFT_END);
      return handle(_split_edge(e, _new_vertex(p), c2_at_source ? c2 : c1,
                                c2_at_source ? c1 : c2));
    }
  }
  throw std::logic_error("Arrangement_2::split_edge: the two curves share no end");
}

}  // namespace VESK
