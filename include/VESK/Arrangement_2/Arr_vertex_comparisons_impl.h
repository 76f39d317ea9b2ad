#pragma once
// Comparisons of a point with a vertex, of two vertices, and the crossing test
// of a point against one outer boundary cycle. Included by Arrangement_2.h.
//
// A vertex at x-infinity (a frame corner or a vertex on a side of the frame)
// lies beyond every point in x; a vertex at y-infinity with finite x takes its
// x from the vertical curve ending there and lies above (below) every point on
// that line.

namespace VESK {

// Steps around v from its incident halfedge (next-then-twin) once at most.
template <class Traits, class Dcel_>
auto Arrangement_2<Traits, Dcel_>::incident_curve_of_vertex(const Vertex* v) const
    -> const Halfedge* {
  if (v->is_isolated() || v->is_detached()) return nullptr;
  const Halfedge* first = v->halfedge();
  const Halfedge* h = first;
  do {
    if (!h->has_null_curve()) return h;
    h = h->next()->twin();
  } while (h != first);
  return nullptr;
}

template <class Traits, class Dcel_>
Comparison_result Arrangement_2<Traits, Dcel_>::compare_x_with_vertex(const Point_2& p,
                                                                      const Vertex* v) const {
  const std::uint32_t f = v->boundary_flags();
  if (f & 1u) return LARGER;
  if (f & 2u) return SMALLER;
  if (f & (4u | 8u)) {
    // A vertex at y-infinity with finite x: the end of a vertical curve.
    const Halfedge* h = incident_curve_of_vertex(v);
    if (h == nullptr)
      throw std::logic_error("Arrangement_2: a vertex at y-infinity without a vertical curve");
    return m_geom.compare_x_at_y(p, h->curve());
  }
  return m_geom.compare_x(p, v->point());
}

template <class Traits, class Dcel_>
Comparison_result Arrangement_2<Traits, Dcel_>::compare_xy_with_vertex(const Point_2& p,
                                                                       const Vertex* v) const {
  const std::uint32_t f = v->boundary_flags();
  if (f == 0) return m_geom.compare_xy(p, v->point());
  const Comparison_result c = compare_x_with_vertex(p, v);
  if (c != EQUAL) return c;
  // On the vertical line of a vertex at y-infinity.
  return (f & 4u) ? LARGER : SMALLER;
}

template <class Traits, class Dcel_>
Comparison_result Arrangement_2<Traits, Dcel_>::compare_vertices_xy(const Vertex* v1,
                                                                    const Vertex* v2) const {
  if (v1 == v2) return EQUAL;
  const bool inf1 = v1->is_at_infinity(), inf2 = v2->is_at_infinity();
  // Both finite.
  if (!inf1 && !inf2) return m_geom.compare_xy(v1->point(), v2->point());
  // One finite.
  if (!inf1) return compare_xy_with_vertex(v1->point(), v2);
  if (!inf2) return opposite(compare_xy_with_vertex(v2->point(), v1));
  // Both at infinity: by x codes first.
  const int x1 = v1->x_boundary(), x2 = v2->x_boundary();
  if (x1 != x2) return x1 < x2 ? SMALLER : LARGER;
  if (x1 != 0) {
    // One side of the frame: its bottom corner first, its top corner last, the
    // others by the y-order of their curves at that side.
    const Vertex* bottom = (x1 < 0) ? m_corner[BL] : m_corner[BR];
    const Vertex* top = (x1 < 0) ? m_corner[TL] : m_corner[TR];
    if (v1 == bottom || v2 == top) return SMALLER;
    if (v1 == top || v2 == bottom) return LARGER;
    const Halfedge* h1 = incident_curve_of_vertex(v1);
    const Halfedge* h2 = incident_curve_of_vertex(v2);
    if (h1 == nullptr || h2 == nullptr)
      throw std::logic_error("Arrangement_2: a vertex at x-infinity without a curve");
    return m_geom.compare_y_at_infinite_x(h1->curve(), h2->curve(), x1 < 0 ? 0 : 1);
  }
  // Both at y-infinity with finite x: by their vertical lines, then bottom first.
  const Halfedge* h1 = incident_curve_of_vertex(v1);
  const Halfedge* h2 = incident_curve_of_vertex(v2);
  if (h1 == nullptr || h2 == nullptr)
    throw std::logic_error("Arrangement_2: a vertex at y-infinity without a curve");
  const Comparison_result c = m_geom.compare_x_at_infinite_y(h1->curve(), h2->curve());
  if (c != EQUAL) return c;
  const int y1 = v1->y_boundary(), y2 = v2->y_boundary();
  return y1 == y2 ? EQUAL : (y1 < y2 ? SMALLER : LARGER);
}

// Counts the crossings of the upward ray from p with the boundary cycle of h,
// ends compared lexicographically (so a vertex on the ray counts once). Edges
// with the same face on both sides (antennas) are ignored.
template <class Traits, class Dcel_>
bool Arrangement_2<Traits, Dcel_>::point_inside_face_boundary(const Point_2& p, const Vertex* v,
                                                              const Halfedge* h) const {
  if (h->source() == v) return false;
  Comparison_result c = compare_xy_with_vertex(p, h->source());
  unsigned count = 0;
  const Halfedge* e = h;
  do {
    if (e->target() == v) return false;
    const Comparison_result d = compare_xy_with_vertex(p, e->target());
    const Halfedge* t = e->twin();
    if ((t->face() != e->face() || t->is_on_hole()) && c != d) {
      if (!e->has_null_curve()) {
        const Comparison_result r = m_geom.compare_y_at_x(p, e->curve());
        if (r == SMALLER)
          ++count;
        else if (r == EQUAL)
          return false;
      } else if (!(e->target()->boundary_flags() & 4u)) {
        ++count;
      }
    }
    c = d;
    e = e->next();
  } while (e != h);
  return (count % 2) == 1;
}

}  // namespace VESK
