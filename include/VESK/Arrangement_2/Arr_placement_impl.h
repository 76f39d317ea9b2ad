#pragma once
// Where a new curve goes around a vertex and on the frame, whether a curve end
// lies at a vertex, and which side of a cycle part is counterclockwise.
// Included by Arrangement_2.h.
//
// Frame corners are recognised by their records: the end of an oblique ray
// carries the same boundary flags as the corner beyond it.

namespace VESK {

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::_find_place_around_vertex(const Vertex* v,
                                                             const X_monotone_curve_2& cv,
                                                             bool v_is_right_end_of_cv) const
    -> Halfedge* {
  if (v->is_isolated() || v->is_detached()) return nullptr;
  Halfedge* const first = v->halfedge();
  Halfedge* h = first;
  Halfedge* h2 = h->next()->twin();
  if (h2 == h) return h;
  // Curves are compared at v's point; at a vertex at infinity (which takes one
  // curve and frame halfedges) there is no place to find by geometry.
  if (v->has_null_point()) return nullptr;
  const bool cv_right = !v_is_right_end_of_cv;
  for (;;) {
    if (h->has_null_curve() || h2->has_null_curve()) return nullptr;
    bool eq1 = false, eq2 = false;
    // v is the left end of an incoming halfedge's curve exactly when the
    // halfedge runs right to left.
    if (m_geom.lies_between_clockwise(cv, cv_right, h->curve(), !h->is_directed_right(),
                                      h2->curve(), !h2->is_directed_right(), v->point(), eq1,
                                      eq2))
      return h;
    // cv overlaps an incident curve near v.
    if (eq1 || eq2) return nullptr;
    // A full turn without a place.
    if (h2 == first) return nullptr;
    h = h2;
    h2 = h2->next()->twin();
  }
}

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::find_place_around_vertex(Vertex_handle v,
                                                            const X_monotone_curve_2& cv,
                                                            bool v_is_right_end_of_cv) const
    -> Halfedge_handle {
  return const_cast<Arrangement_2*>(this)->handle(
      _find_place_around_vertex(record(v), cv, v_is_right_end_of_cv));
}

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::locate_curve_end_around_vertex(
    Vertex_handle v, const X_monotone_curve_2& cv) const -> Halfedge_handle {
  const Vertex* w = record(v);
  bool right = false;
  if (m_geom.is_end_finite(cv, RIGHT_END) && !w->has_null_point())
    right = m_geom.equal(w->point(), m_geom.right_endpoint(cv));
  return find_place_around_vertex(v, cv, right);
}

template <class Traits, class Dcel_>
bool Arrangement_2<Traits, Dcel_>::curve_end_is_at_vertex(const Vertex* v,
                                                          const X_monotone_curve_2& cv,
                                                          int end) const {
  if constexpr (!Traits_adaptor_2::has_unbounded_curves) {
    // Every curve end is a point.
    if (v->is_at_infinity()) return false;
    return m_geom.equal(v->point(), m_geom.endpoint(cv, end));
  } else {
    const int x = m_geom.x_code(cv, end), y = m_geom.y_code(cv, end);
    if (x != v->x_boundary() || y != v->y_boundary()) return false;
    // A finite end.
    if (x == 0 && y == 0) return m_geom.equal(v->point(), m_geom.endpoint(cv, end));
    // A frame corner is the end of no curve.
    if (is_corner(v)) return false;
    const Halfedge* h = incident_curve_of_vertex(v);
    if (h == nullptr) return false;
    // At x-infinity: the same vertex when the y-orders there agree.
    if (x != 0) return m_geom.compare_y_at_infinite_x(cv, h->curve(), x < 0 ? 0 : 1) == EQUAL;
    // At y-infinity with finite x: the same vertical line.
    return m_geom.compare_x_at_infinite_y(cv, h->curve()) == EQUAL;
  }
}

template <class Traits, class Dcel_>
bool Arrangement_2<Traits, Dcel_>::is_on_fictitious_edge(const X_monotone_curve_2& cv, int end,
                                                         int x, int y, const Halfedge* he,
                                                         bool& eq_source,
                                                         bool& eq_target) const {
  eq_source = false;
  eq_target = false;
  if constexpr (!Traits_adaptor_2::has_unbounded_curves) {
    (void)cv, (void)end, (void)x, (void)y, (void)he;
    throw std::logic_error("Arrangement_2::is_on_fictitious_edge: no curve end lies at infinity");
  } else {
    const Vertex* s = he->source();
    const Vertex* t = he->target();
    const int d = s->x_boundary();
    if (d != 0 && t->x_boundary() == d) {
      // The left or right side of the frame: order along it by y at x = d.
      if (x != d) return false;
      const int side = d < 0 ? 0 : 1;
      const Vertex* bottom = d < 0 ? m_corner[BL] : m_corner[BR];
      const Vertex* top = d < 0 ? m_corner[TL] : m_corner[TR];
      Comparison_result cs;
      if (s == bottom) {
        cs = LARGER;
      } else if (s == top) {
        cs = SMALLER;
      } else {
        cs = m_geom.compare_y_at_infinite_x(cv, curve_at(s), side);
        if (cs == EQUAL) return eq_source = true;
      }
      Comparison_result ct;
      if (t == top) return cs == LARGER;
      if (t == bottom) {
        ct = LARGER;
      } else {
        ct = m_geom.compare_y_at_infinite_x(cv, curve_at(t), side);
        if (ct == EQUAL) return eq_target = true;
      }
      return cs != ct;
    }
    // The bottom or top side: order along it by x at y-infinity.
    if (x != 0 || y != s->y_boundary()) return false;
    const bool top_side = y > 0;
    const Vertex* left = top_side ? m_corner[TL] : m_corner[BL];
    const Vertex* right = top_side ? m_corner[TR] : m_corner[BR];
    Comparison_result cs;
    if (s == left) {
      cs = LARGER;
    } else if (s == right) {
      cs = SMALLER;
    } else {
      cs = m_geom.compare_x_at_infinite_y(cv, curve_at(s));
      if (cs == EQUAL) return eq_source = true;
    }
    Comparison_result ct;
    if (t == right) return cs == LARGER;
    if (t == left) {
      ct = LARGER;
    } else {
      ct = m_geom.compare_x_at_infinite_y(cv, curve_at(t));
      if (ct == EQUAL) return eq_target = true;
    }
    return cs != ct;
  }
}

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::_find_frame_edge_for_end(const Face* f,
                                                            const X_monotone_curve_2& cv,
                                                            int end, int x, int y) const
    -> Halfedge* {
  Halfedge* const first = f->outer_halfedge();
  if (first == nullptr) return nullptr;
  Halfedge* e = first;
  do {
    bool eq_s = false, eq_t = false;
    if (e->has_null_curve() && is_on_fictitious_edge(cv, end, x, y, e, eq_s, eq_t)) return e;
    e = e->next();
  } while (e != first);
  return nullptr;
}

template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::find_frame_edge_for_end(Face_handle f,
                                                           const X_monotone_curve_2& cv, int end,
                                                           int x, int y) const
    -> Halfedge_handle {
  return const_cast<Arrangement_2*>(this)->handle(
      _find_frame_edge_for_end(record(f), cv, end, x, y));
}

template <class Traits, class Dcel_>
Object Arrangement_2<Traits, Dcel_>::locate_unbounded_curve_end(const X_monotone_curve_2& cv,
                                                               int end) const {
  const int x = m_geom.x_code(cv, end), y = m_geom.y_code(cv, end);
  const Halfedge* const first = *m_fict->holes_begin();
  const Halfedge* e = first;
  do {
    bool eq_s = false, eq_t = false;
    if (e->has_null_curve() && is_on_fictitious_edge(cv, end, x, y, e, eq_s, eq_t)) {
      if (eq_s) return make_object(const_handle(e->source()));
      if (!eq_t) return make_object(const_handle(e->twin()));
      return make_object(const_handle(e->target()));
    }
    e = e->next();
  } while (e != first);
  return Object();
}

// The part runs from prev2's next up to prev1; cv closes it from prev1's target
// to prev2's target. Decided at the cycle's leftmost vertex m, where every
// curve of the cycle leaves to the right: the cycle runs counterclockwise
// exactly when, at every visit of m, the curve it arrives on lies above the one
// it leaves on just right of m. A cycle visits m more than once when antennas
// hang there, and only the visit round the far side of m tells a clockwise
// cycle, so no single visit may decide.
template <class Traits, class Dcel_>
bool Arrangement_2<Traits, Dcel_>::cycle_part_is_counterclockwise(
    Halfedge_handle prev1_h, Halfedge_handle prev2_h, const X_monotone_curve_2& cv) const {
  const Halfedge* prev1 = record(prev1_h);
  const Halfedge* prev2 = record(prev2_h);
  const Vertex* m = prev2->target();
  const Halfedge* e = prev2;
  do {
    e = e->next();
    if (compare_vertices_xy(e->target(), m) == SMALLER) m = e->target();
  } while (e != prev1);

  auto arrives_above = [&](const X_monotone_curve_2& in, const X_monotone_curve_2& out) {
    return m_geom.compare_right(in, out, m->point()) == LARGER;
  };
  // cv arrives at prev2's target and goes on along prev2's next.
  if (prev2->target() == m && !arrives_above(cv, prev2->next()->curve())) return false;
  e = prev2;
  do {
    e = e->next();
    if (e->target() == m && !arrives_above(e->curve(), e == prev1 ? cv : e->next()->curve()))
      return false;
  } while (e != prev1);
  return true;
}

template <class Traits, class Dcel_>
unsigned Arrangement_2<Traits, Dcel_>::steps_between_halfedges(const Halfedge* e1,
                                                               const Halfedge* e2) {
  if (e1 == e2) return 0;
  unsigned n = 1;
  for (const Halfedge* e = e1->next(); e != e1; e = e->next(), ++n)
    if (e == e2) return n;
  return 0;
}

template <class Traits, class Dcel_>
unsigned Arrangement_2<Traits, Dcel_>::steps_between_halfedges_on_cycle(const Halfedge* e1,
                                                                        const Halfedge* e2) {
  if (e1 == e2) return 0;
  if (e1->face_word() != e2->face_word()) return std::numeric_limits<unsigned>::max();
  return steps_between_halfedges(e1, e2);
}

template <class Traits, class Dcel_>
bool Arrangement_2<Traits, Dcel_>::part_is_shorter(const Halfedge* e1, const Halfedge* e2) {
  const Halfedge* a = e1;
  const Halfedge* b = e2;
  for (;;) {
    a = a->next();
    b = b->next();
    // Equal lengths count as not shorter.
    if (b == e1) return false;
    if (a == e2) return true;
    // Not on one cycle: a broken precondition, answered as a tie.
    if (a == e1 || b == e2) {
      assert(false && "part_is_shorter: the halfedges lie on two cycles");
      return false;
    }
  }
}

// The two walks advance in turn and stop at their first frame piece. When one
// goes round without a frame piece the other holds one: the two cycles are
// the halves of a cycle that had one.
template <class Traits, class Dcel_>
void Arrangement_2<Traits, Dcel_>::cycles_touch_frame(const Halfedge* h, bool& h_cycle,
                                                      bool& twin_cycle) {
  enum State { RUNNING, FRAME, NONE };
  struct Walk {
    const Halfedge* first;
    const Halfedge* e;
    State state;
    void step() {
      if (e->has_null_curve()) {
        state = FRAME;
        return;
      }
      e = e->next();
      if (e == first) state = NONE;
    }
  };
  Walk a{h, h, RUNNING}, b{h->twin(), h->twin(), RUNNING};
  while (a.state == RUNNING || b.state == RUNNING) {
    if (a.state == RUNNING) a.step();
    if (b.state == RUNNING) b.step();
    if (a.state == NONE && b.state == RUNNING) b.state = FRAME;
    if (b.state == NONE && a.state == RUNNING) a.state = FRAME;
  }
  h_cycle = a.state == FRAME;
  twin_cycle = b.state == FRAME;
#ifndef NDEBUG
  auto touches = [](const Halfedge* first) {
    const Halfedge* e = first;
    do {
      if (e->has_null_curve()) return true;
      e = e->next();
    } while (e != first);
    return false;
  };
  assert(h_cycle == touches(h) && twin_cycle == touches(h->twin()) &&
         "cycles_touch_frame: the walks in turn disagree with full walks");
#endif
}

}  // namespace VESK
