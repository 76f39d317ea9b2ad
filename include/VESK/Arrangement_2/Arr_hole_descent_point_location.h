#pragma once
// Point location without a search structure: which cell of an arrangement
// holds a finite point p.
//
// The location descends from the fictitious face through the holes that
// contain p; whenever p lies outside the outer boundary of the face reached, it
// climbs across the closest halfedge found directly above p. Each cycle tested
// costs one pass over it, so the arrangement may change freely between calls.
// Every test against a cycle shoots a ray upward from p; points on a boundary
// are reported as lying on it. No missing point (of a vertex at infinity) is
// ever read.
//
// The result is an Object holding a Vertex_const_handle (p is a vertex's
// point), a Halfedge_const_handle (p lies in the interior of an edge) or a
// Face_const_handle (p lies in a face's interior; never the fictitious face).

#include <cstddef>
#include <stdexcept>

#include <VESK/Support/Object.h>
#include <VESK/basic.h>

namespace VESK {

template <class Arrangement>
class Arr_hole_descent_point_location {
 public:
  using Arrangement_2 = Arrangement;
  using Point_2 = typename Arrangement::Point_2;
  using X_monotone_curve_2 = typename Arrangement::X_monotone_curve_2;
  using Vertex = typename Arrangement::Vertex;
  using Halfedge = typename Arrangement::Halfedge;
  using Face = typename Arrangement::Face;
  using Traits_adaptor_2 = typename Arrangement::Traits_adaptor_2;

  explicit Arr_hole_descent_point_location(const Arrangement& arr)
      : m_arr(&arr), m_geom(&arr.traits_adaptor()) {}

  Object locate(const Point_2& p) const;

  // h is any halfedge of one boundary cycle; whether p lies inside the region
  // that cycle bounds. Sets on_edge when p lies on one of its curves (closest is
  // then that halfedge); may replace closest, the nearest halfedge found so far
  // directly above p, and closest_at_target, true when the upward ray meets it
  // exactly at its target.
  bool point_in_component(const Point_2& p, const Halfedge* h, const Halfedge*& closest,
                          bool& on_edge, bool& closest_at_target) const;

  // The incoming halfedge of v whose twin's face holds the points just below v.
  const Halfedge* halfedge_facing_below(const Vertex* v) const;

 private:
  Object on_edge_result(const Point_2& p, const Halfedge* e) const {
    const Vertex* s = e->source();
    if (!s->has_null_point() && m_geom->equal(s->point(), p)) return make_object(m_arr->const_handle(s));
    const Vertex* t = e->target();
    if (!t->has_null_point() && m_geom->equal(t->point(), p)) return make_object(m_arr->const_handle(t));
    return make_object(m_arr->const_handle(e));
  }

  // y-order of q against halfedge h at q's x (q in h's x-range); a curve-less
  // halfedge of the frame lies above everything unless it runs along the bottom.
  Comparison_result position(const Point_2& q, const Halfedge* h) const {
    if (h->has_null_curve()) return (h->target()->boundary_flags() & 4u) ? LARGER : SMALLER;
    return m_geom->compare_y_at_x(q, h->curve());
  }

  static const Vertex* left_vertex(const Halfedge* h) {
    return h->is_directed_right() ? h->source() : h->target();
  }
  static const Vertex* right_vertex(const Halfedge* h) {
    return h->is_directed_right() ? h->target() : h->source();
  }

  // Whether closest lies above e, both passing over p's vertical line without
  // crossing.
  bool lies_above(const Halfedge* closest, const Halfedge* e) const {
    if (closest->has_null_curve()) return true;
    if (e->has_null_curve()) return false;
    const Vertex* l = left_vertex(closest);
    if (l == left_vertex(e) && !l->has_null_point())
      return m_geom->compare_right(closest->curve(), e->curve(), l->point()) == LARGER;
    const Vertex* r = right_vertex(closest);
    if (r == right_vertex(e) && !r->has_null_point())
      return m_geom->compare_left(closest->curve(), e->curve(), r->point()) == LARGER;
    return m_geom->compare_y_position(closest->curve(), e->curve()) == LARGER;
  }

  const Arrangement* m_arr;
  const Traits_adaptor_2* m_geom;
};

template <class Arrangement>
Object Arr_hole_descent_point_location<Arrangement>::locate(const Point_2& p) const {
  const Face* f = m_arr->_fictitious_face();
  const Halfedge* closest = nullptr;
  bool closest_at_target = false;
  // Each climb moves to a strictly closer halfedge; more climbs than halfedges
  // means a corrupted structure.
  std::size_t budget = m_arr->number_of_halfedges() + 8;
  bool descended = true;
  while (descended) {
    descended = false;
    for (auto it = f->holes_begin(); it != f->holes_end(); ++it) {
      bool on_edge = false;
      if (!point_in_component(p, *it, closest, on_edge, closest_at_target)) {
        if (on_edge) return on_edge_result(p, closest);
        continue;
      }
      if (on_edge) return on_edge_result(p, closest);
      // p lies inside this hole: climb down across the closest halfedge above p
      // until a face's outer boundary holds p.
      for (;;) {
        if (budget-- == 0)
          throw std::logic_error("Arr_hole_descent_point_location: the location does not end");
        if (closest_at_target) closest = halfedge_facing_below(closest->target());
        f = closest->twin()->face();
        bool on_edge2 = false;
        const bool inside =
            point_in_component(p, f->outer_halfedge(), closest, on_edge2, closest_at_target);
        if (on_edge2) return on_edge_result(p, closest);
        if (inside) break;
      }
      descended = true;
      break;
    }
  }
  // No hole of f holds p.
  for (auto it = f->isolated_vertices_begin(); it != f->isolated_vertices_end(); ++it) {
    const Vertex* v = *it;
    if (m_geom->equal(v->point(), p)) return make_object(m_arr->const_handle(v));
  }
  return make_object(m_arr->const_handle(f));
}

template <class Arrangement>
bool Arr_hole_descent_point_location<Arrangement>::point_in_component(
    const Point_2& p, const Halfedge* h, const Halfedge*& closest, bool& on_edge,
    bool& closest_at_target) const {
  on_edge = false;
  // 1. A start halfedge that is not vertical; a vertical curve through p is
  // found on the way.
  const Halfedge* start = nullptr;
  const Halfedge* e = h;
  do {
    if (!e->has_null_curve()) {
      if (!m_geom->is_vertical(e->curve())) {
        start = e;
        break;
      }
      const Vertex* s = e->source();
      if ((s->boundary_flags() & 3u) == 0 && m_arr->compare_x_with_vertex(p, s) == EQUAL &&
          m_geom->compare_y_at_x(p, e->curve()) == EQUAL) {
        closest = e;
        on_edge = true;
        return true;
      }
    } else if ((e->source()->boundary_flags() & 12u) != 0 &&
               (e->target()->boundary_flags() & 12u) != 0) {
      start = e;
      break;
    }
    e = e->next();
  } while (e != h);
  if (start == nullptr) return false;

  // 2.
  bool same_face = closest != nullptr && closest->face() == h->face();
  Comparison_result src = m_arr->compare_x_with_vertex(p, start->source());
  unsigned count = 0;

  // 3. Once around the cycle from start.
  e = start;
  do {
    const Comparison_result tgt = m_arr->compare_x_with_vertex(p, e->target());
    Comparison_result next_src = tgt;
    if (tgt == src && tgt != EQUAL) {
      // e lies wholly on one side of p's vertical line.
    } else {
      const Comparison_result pos = position(p, e);
      const bool vertical = !e->has_null_curve() && m_geom->is_vertical(e->curve());
      if (pos == EQUAL) {
        // p lies on e.
        closest = e;
        on_edge = true;
        return true;
      }
      if (pos == SMALLER && vertical) {
        // A vertical halfedge above p: never a crossing.
        const Vertex* s = e->source();
        const Vertex* t = e->target();
        if (closest == nullptr || (!same_face && closest->twin() == e) ||
            (!s->has_null_point() && position(s->point(), closest) == SMALLER) ||
            (!t->has_null_point() && position(t->point(), closest) == SMALLER)) {
          closest = e;
          same_face = true;
          closest_at_target = !e->is_directed_right();
        }
      } else if (pos == SMALLER && src != EQUAL) {
        // e passes over p's vertical line above p.
        bool replace = false;
        if (closest == nullptr || (!same_face && closest->twin() == e))
          replace = true;
        else if (closest->twin() != e)
          replace = lies_above(closest, e);
        if (replace) {
          closest = e;
          same_face = true;
          closest_at_target = (tgt == EQUAL);
        }
        if (tgt != EQUAL) {
          ++count;
        } else {
          // e ends on p's vertical line above p: the boundary crosses the line
          // there when it goes on to the other side.
          const Halfedge* g = e->next();
          while (g != e) {
            const bool pass =
                g->has_null_curve()
                    ? (g->source()->x_boundary() != g->target()->x_boundary())
                    : m_geom->is_vertical(g->curve());
            if (!pass) break;
            g = g->next();
          }
          const Comparison_result t2 = m_arr->compare_x_with_vertex(p, g->target());
          if (t2 != src) ++count;
          next_src = t2;
        }
      }
      // pos below with src on p's line: e leaves p's vertical line; nothing.
    }
    src = next_src;
    e = e->next();
  } while (e != start);
  return (count % 2) == 1;
}

template <class Arrangement>
auto Arr_hole_descent_point_location<Arrangement>::halfedge_facing_below(const Vertex* v) const
    -> const Halfedge* {
  const Halfedge* lr = nullptr;  // left to right: the lowest just left of v
  const Halfedge* rl = nullptr;  // right to left: the highest just right of v
  const Halfedge* const first = v->halfedge();
  const Halfedge* h = first;
  do {
    const Halfedge*& best = h->is_directed_right() ? lr : rl;
    if (best == nullptr) {
      best = h;
    } else if (!h->has_null_curve()) {
      if (best->has_null_curve()) {
        best = h;
      } else if (!v->has_null_point()) {
        const bool better =
            h->is_directed_right()
                ? m_geom->compare_left(h->curve(), best->curve(), v->point()) == SMALLER
                : m_geom->compare_right(h->curve(), best->curve(), v->point()) == LARGER;
        if (better) best = h;
      }
    }
    h = h->next()->twin();
  } while (h != first);
  return lr != nullptr ? lr : rl;
}

}  // namespace VESK
