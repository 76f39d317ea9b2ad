#pragma once
// The zone of an x-monotone curve cv in an arrangement: cv is walked from its
// left end to its right end, and each piece is reported, in order, to a zone
// visitor together with the cell it runs through:
//   found_subcurve(piece, face, left_v, left_he, right_v, right_he)
//       the piece runs through the interior of face; at each end either a
//       vertex (left_v / right_v), or the halfedge whose face the piece enters
//       or leaves (left_he / right_he: the end lies inside that edge, or on a
//       frame halfedge at infinity), or nothing (the end lies inside the face);
//   found_overlap(piece, halfedge, left_v, right_v)
//       the piece runs along the edge of halfedge (directed left to right); its
//       ends are the given vertices or lie inside the edge (null).
// Each returns (halfedge, done). A valid halfedge is the edge that now carries
// the piece, directed towards the piece's right end; an invalid one means that
// nothing was inserted, and the walk then decides the next face by geometry
// alone. done stops the walk. The visitor may change the arrangement as it goes.
//
// Crossing and touching: an intersection point of odd multiplicity is a
// crossing (the walk continues in the face across the edge), of even non-zero
// multiplicity a touching (it continues in the same face); 0 means "not given"
// and the next face is found by geometry.
//
// Cost: cv is intersected only with the edges of the faces it passes through,
// each edge curve at most once per walk: the traits' answers are cached per
// curve record, ordered left to right, and consumed from the front as the walk
// moves right. Edges that lie behind the walk, beyond the best crossing found so
// far, or outside cv's x-range are rejected by point comparisons first.
//
// Traits needs, besides the arrangement's basic operations: intersect(c1, c2,
// out) writing Objects that hold an Intersection_point (a point and its
// multiplicity) or an overlapping curve, left to right; do_x_ranges_overlap;
// is_in_x_range(curve, point); split(curve, point, left part, right part) at an
// interior point.
//
// Crossings at vertices: a walk that often passes exactly through vertices
// (the projected intersection of two surfaces goes through the points where it
// already split the face's edges) pays for a constructed point equal to the
// vertex, every comparison of which with the vertex is degenerate and decided
// by exact values. A visitor that only adds vertices and edges may declare
// `static constexpr bool classify_boundary_vertices = true`; with straight
// curves (non-vertical cv) the walk then first asks on which side of cv's line
// each end of an edge lies, with filtered signs, once per vertex:
//   - both ends strictly on one side: no intersection;
//   - one end on the line: that vertex's own point is the crossing, with
//     multiplicity 1 (the lines are distinct and meet there);
//   - otherwise (opposite sides, both on the line, an end at infinity without
//     an end on the line) the traits' intersect as before.
// Every answer equals the traits' one, point for point, so the arrangement
// built is the same; only the crossing points that are vertices share the
// vertex's representation. Such a visitor may also answer
// `bool known_on_curve(const Vertex* v) const`: true only where v's point lies
// on cv's line for certain (from what the visitor knows of v, not from
// numbers); v's side is then taken as on the line without a test.

#include <cassert>
#include <concepts>
#include <iterator>
#include <list>
#include <map>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include <VESK/Arrangement_2.h>
#include <VESK/Curve_traits_2/Straight_curve_traits_base_2.h>
#include <VESK/Support/Object.h>
#include <VESK/basic.h>

namespace VESK {

namespace zone_detail {

template <class Traits>
constexpr bool has_straight_curves() {
  if constexpr (requires { typename Traits::Kernel; })
    return std::is_base_of_v<
        Straight_curve_traits_base_2<typename Traits::Kernel, typename Traits::X_monotone_curve_2>,
        Traits>;
  else
    return false;
}

template <class Zone_visitor>
constexpr bool classifies_boundary_vertices() {
  if constexpr (requires { Zone_visitor::classify_boundary_vertices; })
    return Zone_visitor::classify_boundary_vertices;
  else
    return false;
}

template <class Zone_visitor, class Vertex>
constexpr bool knows_vertices_on_curve() {
  return requires(const Zone_visitor& z, const Vertex* v) {
    { z.known_on_curve(v) } -> std::convertible_to<bool>;
  };
}

}  // namespace zone_detail

template <class Arrangement, class Zone_visitor>
class Arr_zone_computation {
 public:
  using Arrangement_2 = Arrangement;
  using Traits_2 = typename Arrangement::Traits_2;
  using Traits_adaptor_2 = typename Arrangement::Traits_adaptor_2;
  using Point_2 = typename Arrangement::Point_2;
  using X_monotone_curve_2 = typename Arrangement::X_monotone_curve_2;
  using Vertex = typename Arrangement::Vertex;
  using Halfedge = typename Arrangement::Halfedge;
  using Face = typename Arrangement::Face;
  using Vertex_handle = typename Arrangement::Vertex_handle;
  using Halfedge_handle = typename Arrangement::Halfedge_handle;
  using Face_handle = typename Arrangement::Face_handle;
  using Multiplicity = unsigned int;
  using Intersection_point = std::pair<Point_2, Multiplicity>;
  using Result = std::pair<Halfedge_handle, bool>;

  static constexpr int LEFT_END = Arrangement::LEFT_END;
  static constexpr int RIGHT_END = Arrangement::RIGHT_END;
  static constexpr bool classified_crossings =
      zone_detail::classifies_boundary_vertices<Zone_visitor>() &&
      zone_detail::has_straight_curves<Traits_2>();

  Arr_zone_computation(Arrangement& arr, Zone_visitor& visitor)
      : m_arr(&arr), m_traits(arr.traits()), m_geom(&arr.traits_adaptor()), m_visitor(&visitor) {
    m_visitor->init(arr);
  }
  Arr_zone_computation(const Arr_zone_computation&) = delete;
  Arr_zone_computation& operator=(const Arr_zone_computation&) = delete;

  // Stores cv and locates its left end (a finite end by the point location, an
  // end at infinity on the frame). A degenerate curve (both ends at one point)
  // has no zone: refused before anything is located.
  template <class Point_location>
  void init(const X_monotone_curve_2& cv, const Point_location& pl) {
    const bool left_finite = m_geom->is_end_finite(cv, LEFT_END);
    const bool right_finite = m_geom->is_end_finite(cv, RIGHT_END);
    if (left_finite && right_finite &&
        m_geom->equal(m_geom->left_endpoint(cv), m_geom->right_endpoint(cv)))
      throw std::logic_error("Arr_zone_computation: a degenerate curve has no zone");
    m_cv = cv;
    if (left_finite) {
      m_left_pt = m_geom->left_endpoint(cv);
      m_obj = pl.locate(*m_left_pt);
    } else {
      m_left_pt.reset();
      m_obj = m_arr->locate_unbounded_curve_end(cv, LEFT_END);
    }
    if (right_finite)
      m_right_pt = m_geom->right_endpoint(cv);
    else
      m_right_pt.reset();
  }

  // Walks and reports until cv is exhausted or the visitor says done.
  void compute_zone() {
    struct Cache_guard {
      Arr_zone_computation& zone;
      ~Cache_guard() {
        zone.m_cache.clear();
        zone.m_sides.clear();
      }
    } guard{*this};
    m_left_v = m_right_v = nullptr;
    m_left_he = m_right_he = nullptr;
    m_found_intersect = m_found_overlap = m_found_iso_vert = false;

    typename Arrangement::Vertex_const_handle vh;
    typename Arrangement::Halfedge_const_handle hh;
    typename Arrangement::Face_const_handle fh;
    bool done = false;
    if (assign(vh, m_obj)) {
      // Starts at a vertex.
      m_left_v = mut(Arrangement::record(vh));
      if (!m_left_pt) {
        // A shared vertex at infinity: cv runs along the unbounded edge there.
        m_intersect_he = first_curve_around(m_left_v);
        if (m_intersect_he == nullptr)
          throw std::logic_error("Arr_zone_computation: a vertex at infinity without a curve");
        done = take_overlap();
      }
    } else if (assign(hh, m_obj)) {
      Halfedge* h = mut(Arrangement::record(hh));
      if (m_left_pt) {
        // Starts inside an edge.
        m_left_he = side_of_edge_to_right(h);
        if (m_found_overlap) done = take_overlap();
      } else {
        // Starts at infinity on a frame halfedge.
        m_left_he = h;
        done = walk_in_face(h->face(), true);
        if (!done && m_found_overlap) done = walk_along_overlap();
      }
    } else if (assign(fh, m_obj)) {
      done = walk_in_face(mut(Arrangement::record(fh)), false);
      if (!done && m_found_overlap) done = walk_along_overlap();
    } else {
      throw std::logic_error("Arr_zone_computation: the left end of the curve was not located");
    }

    while (!done) {
      if (m_left_he == nullptr) {
        if (m_left_v == nullptr) {
          // The left point lies inside the edge of right_he.
          m_left_he = side_of_edge_to_right(m_right_he);
        } else if (!m_left_v->is_isolated()) {
          m_found_overlap = place_around_left_vertex(m_left_v);
        }
        if (m_found_overlap) {
          done = take_overlap();
          continue;
        }
      }
      Face* face;
      bool on_boundary;
      if (m_left_v != nullptr && m_left_v->is_isolated()) {
        face = m_left_v->isolated_face();
        on_boundary = false;
      } else {
        face = m_left_he->face();
        on_boundary = true;
      }
      done = walk_in_face(face, on_boundary);
      if (!done && m_found_overlap) done = walk_along_overlap();
    }
  }

  // ------------------------------------------------------------------ boundary scan

  // The leftmost point at which cv (from its current left end on) meets the
  // boundary of face or an isolated vertex in it, or begins to run along an
  // edge. on_boundary: the current piece starts at left_v on face's boundary.
  void first_crossing_with_face_boundary(Face* face, bool on_boundary) {
    m_found_intersect = m_found_overlap = m_found_iso_vert = false;
    auto scan = [&](Halfedge* first) {
      Halfedge* e = first;
      do {
        examine_boundary_halfedge(e, on_boundary);
        e = e->next();
      } while (e != first);
    };
    if (face->outer_halfedge() != nullptr) scan(face->outer_halfedge());
    for (auto it = face->holes_begin(); it != face->holes_end(); ++it) scan(*it);

    for (auto it = face->isolated_vertices_begin(); it != face->isolated_vertices_end(); ++it) {
      Vertex* iv = *it;
      const Point_2& p = iv->point();
      if (!m_traits->is_in_x_range(m_cv, p)) continue;
      if (m_found_intersect && m_geom->compare_xy(p, *m_intersect_p) == LARGER) continue;
      if (m_geom->compare_y_at_x(p, m_cv) == EQUAL &&
          (!m_left_pt || m_geom->compare_xy(p, *m_left_pt) == LARGER)) {
        m_intersect_v = iv;
        m_intersect_p = p;
        m_ip_mult = 0;
        m_found_intersect = true;
        m_found_iso_vert = true;
        // An overlap found further right is not the next thing met.
        m_found_overlap = false;
      }
    }
    if (m_found_intersect && !m_found_iso_vert) drop_next_cached_intersection(m_intersect_he);
  }

  // The next intersection of cv with e's curve ahead of the walk, or an empty
  // Object. skip_first_point drops the first point when the list is made (the
  // walk's start vertex, shared by e).
  Object next_cached_intersection(Halfedge* e, bool skip_first_point) {
    const X_monotone_curve_2* key = e->curve_ptr();
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
      std::list<Object> list;
      if (!classified_intersection(e, list))
        m_traits->intersect(e->curve(), m_cv, std::back_inserter(list));
      bool first = true;
      while (!list.empty() && behind(list.front(), first && skip_first_point)) {
        list.pop_front();
        first = false;
      }
      it = m_cache.emplace(key, std::move(list)).first;
    } else {
      std::list<Object>& list = it->second;
      while (!list.empty() && behind(list.front(), false)) list.pop_front();
    }
    return it->second.empty() ? Object() : it->second.front();
  }

  void drop_next_cached_intersection(Halfedge* e) {
    auto it = m_cache.find(e->curve_ptr());
    if (it != m_cache.end() && !it->second.empty()) it->second.pop_front();
  }

 private:
  static Vertex* mut(const Vertex* v) { return const_cast<Vertex*>(v); }
  static Halfedge* mut(const Halfedge* h) { return const_cast<Halfedge*>(h); }
  static Face* mut(const Face* f) { return const_cast<Face*>(f); }
  Vertex_handle vh(Vertex* v) const { return m_arr->handle(v); }
  Halfedge_handle hh(Halfedge* h) const { return m_arr->handle(h); }
  Face_handle fh(Face* f) const { return m_arr->handle(f); }

  static Vertex* left_vertex(const Halfedge* e) {
    return e->is_directed_right() ? e->source() : e->target();
  }
  static Vertex* right_vertex(const Halfedge* e) {
    return e->is_directed_right() ? e->target() : e->source();
  }

  Halfedge* first_curve_around(Vertex* v) const {
    Halfedge* first = v->halfedge();
    Halfedge* h = first;
    do {
      if (!h->has_null_curve()) return h;
      h = h->next()->twin();
    } while (h != first);
    return nullptr;
  }

  // ------------------------------------------------------------------ crossings at vertices

  // The side of v's point against cv's supporting line. cv keeps its line
  // while the walk splits it, and the visitor changes no vertex's point.
  Comparison_result side_of_line(const Vertex* v) {
    auto [it, fresh] = m_sides.try_emplace(v, EQUAL);
    if (fresh) {
      using K = typename Traits_2::Kernel;
      if constexpr (zone_detail::knows_vertices_on_curve<Zone_visitor, Vertex>()) {
        if (m_visitor->known_on_curve(v)) {
          assert(K::compare_y_at_x(v->point(), m_cv.supporting_line()) == EQUAL &&
                 "a vertex known on the curve lies off its line");
          return it->second;
        }
      }
      it->second = K::compare_y_at_x(v->point(), m_cv.supporting_line());
    }
    return it->second;
  }

  // Writes what intersect(e's curve, cv) would, when the sides of e's ends
  // decide it (see the header); false leaves it to the traits.
  bool classified_intersection(Halfedge* e, std::list<Object>& out) {
    if constexpr (!classified_crossings) {
      return false;
    } else {
      if (m_cv.is_vertical()) return false;
      const Vertex* u = e->source();
      const Vertex* w = e->target();
      const bool u_finite = !u->has_null_point();
      const bool w_finite = !w->has_null_point();
      const Comparison_result su = u_finite ? side_of_line(u) : EQUAL;
      const Comparison_result sw = w_finite ? side_of_line(w) : EQUAL;
      const Vertex* on = nullptr;
      if (u_finite && w_finite) {
        // Both strictly on one side: e misses the line.
        if (su != EQUAL && su == sw) return true;
        // Along the line, or crossing it inside e: the traits construct.
        if ((su == EQUAL) == (sw == EQUAL)) return false;
        on = su == EQUAL ? u : w;
      } else {
        // A ray or a line: only a finite end on the line is taken, and only
        // when e's line is not cv's.
        if (u_finite && su == EQUAL)
          on = u;
        else if (w_finite && sw == EQUAL)
          on = w;
        else
          return false;
        using K = typename Traits_2::Kernel;
        if (K::compare_slopes(e->curve().supporting_line(), m_cv.supporting_line()) == EQUAL)
          return false;
      }
      if (m_cv.is_in_x_range(on->point()))
        out.push_back(make_object(Intersection_point(on->point(), 1u)));
      return true;
    }
  }

  // Whether a cached intersection lies behind the walk.
  bool behind(const Object& o, bool skip_point) const {
    Intersection_point ip;
    if (o.assign(ip)) {
      if (skip_point) return true;
      return m_left_pt && m_geom->compare_xy(ip.first, *m_left_pt) != LARGER;
    }
    X_monotone_curve_2 ov;
    if (o.assign(ov)) {
      if (!m_left_pt) return false;
      if (!m_geom->is_end_finite(ov, LEFT_END)) return true;
      return m_geom->compare_xy(m_geom->left_endpoint(ov), *m_left_pt) == SMALLER;
    }
    return false;
  }

  void examine_boundary_halfedge(Halfedge* e, bool on_boundary) {
    if (e->has_null_curve()) return;
    if (m_found_intersect) {
      if (e->twin() == m_intersect_he) return;
      if (m_arr->compare_xy_with_vertex(*m_intersect_p, left_vertex(e)) == SMALLER) return;
    }
    bool skip_first = false;
    bool straight = false;
    if (on_boundary && m_left_v != nullptr) {
      // e touches the start vertex: only an edge leaving it to the right counts.
      if (e->target() == m_left_v) {
        skip_first = true;
        if (e->is_directed_right()) return;
        straight = true;
      } else if (e->source() == m_left_v) {
        skip_first = true;
        if (!e->is_directed_right()) return;
        straight = true;
      }
    }
    if (!straight) {
      if (m_left_pt && m_arr->compare_xy_with_vertex(*m_left_pt, right_vertex(e)) != SMALLER)
        return;
      if (!m_traits->do_x_ranges_overlap(m_cv, e->curve())) return;
    }
    const Object r = next_cached_intersection(e, skip_first);
    Intersection_point ip;
    X_monotone_curve_2 ov;
    if (r.assign(ip)) {
      if (m_found_intersect && m_geom->compare_xy(ip.first, *m_intersect_p) != SMALLER) return;
      m_intersect_p = ip.first;
      m_ip_mult = ip.second;
      m_found_overlap = false;
      m_intersect_he = e;
      m_found_intersect = true;
    } else if (r.assign(ov)) {
      // An overlap that reaches x = -infinity would have started at a shared
      // vertex at infinity, which the walk handles before any scan.
      if (!m_geom->is_end_finite(ov, LEFT_END)) return;
      const Point_2 p = m_geom->left_endpoint(ov);
      if (m_found_intersect && m_geom->compare_xy(p, *m_intersect_p) != SMALLER) return;
      m_intersect_p = p;
      m_ip_mult = 0;
      m_overlap_cv = ov;
      m_found_overlap = true;
      m_intersect_he = e;
      m_found_intersect = true;
    }
  }

  // ------------------------------------------------------------------ sides

  // cv's left point lies inside h's edge: the halfedge of that edge whose face
  // cv enters to the right, or h itself when cv runs along it (an overlap).
  Halfedge* side_of_edge_to_right(Halfedge* h) {
    const Comparison_result c = m_geom->compare_right(m_cv, h->curve(), *m_left_pt);
    if (c == EQUAL) {
      m_found_overlap = true;
      m_intersect_he = h;
      return h;
    }
    // A halfedge's face lies on its left: below the edge for one directed right
    // to left, above it for one directed left to right.
    if (c == SMALLER) return h->is_directed_right() ? h->twin() : h;
    return h->is_directed_right() ? h : h->twin();
  }

  // The piece ends inside h's edge: the halfedge of the edge whose face holds
  // the piece.
  Halfedge* side_of_edge_to_left(Halfedge* h, const X_monotone_curve_2& piece) const {
    Comparison_result c = m_geom->compare_y_position(piece, h->curve());
    if (c == EQUAL && m_geom->is_end_finite(piece, LEFT_END))
      c = m_geom->compare_right(piece, h->curve(), m_geom->left_endpoint(piece));
    if (c != SMALLER) return h->is_directed_right() ? h : h->twin();
    return h->is_directed_right() ? h->twin() : h;
  }

  // cv leaves v to the right: sets left_he to the incoming halfedge of v after
  // which cv lies clockwise, or finds the incident edge cv runs along (true,
  // intersect_he set).
  bool place_around_left_vertex(Vertex* v) {
    const Point_2& p = v->point();
    Halfedge* q = v->halfedge();
    Halfedge* r = q->next()->twin();
    if (r == q) {
      // One edge at v.
      m_left_he = q;
      if (!q->is_directed_right() && m_geom->compare_right(q->curve(), m_cv, p) == EQUAL) {
        m_intersect_he = q;
        return true;
      }
      return false;
    }
    Halfedge* p2 = q;
    for (;;) {
      r = p2->next()->twin();
      bool eq1 = false, eq2 = false;
      // v is the left end of an incoming halfedge's curve exactly when the
      // halfedge runs right to left.
      const bool between =
          m_geom->lies_between_clockwise(m_cv, true, p2->curve(), !p2->is_directed_right(),
                                         r->curve(), !r->is_directed_right(), p, eq1, eq2);
      if (eq1) {
        m_intersect_he = p2;
        return true;
      }
      if (eq2) {
        m_intersect_he = r;
        return true;
      }
      if (between) {
        m_left_he = p2;
        return false;
      }
      p2 = r;
      if (p2 == q)
        throw std::logic_error("Arr_zone_computation: no place for the curve around a vertex");
    }
  }

  // ------------------------------------------------------------------ walking

  // An overlap found at a vertex or inside an edge, where only intersect_he is
  // known.
  bool take_overlap() {
    const Object o = next_cached_intersection(m_intersect_he, false);
    m_overlap_cv = object_cast<X_monotone_curve_2>(o);
    drop_next_cached_intersection(m_intersect_he);
    return walk_along_overlap();
  }

  bool walk_in_face(Face* face, bool on_boundary) {
    first_crossing_with_face_boundary(face, on_boundary);
    if (!m_found_intersect) {
      // The rest of cv lies in the face.
      m_visitor->found_subcurve(m_cv, fh(face), vh(m_left_v), hh(m_left_he), Vertex_handle(),
                                Halfedge_handle());
      return true;
    }
    const bool last = m_right_pt && m_geom->equal(*m_intersect_p, *m_right_pt);
    if (last) {
      m_left_piece = m_cv;
    } else {
      m_traits->split(m_cv, *m_intersect_p, m_left_piece, m_right_piece);
      m_left_pt = *m_intersect_p;
      m_cv = m_right_piece;
    }

    Halfedge* e = m_intersect_he;
    const X_monotone_curve_2* old_curve = e != nullptr ? e->curve_ptr() : nullptr;
    // The piece starts inside an edge: a visitor that inserts it splits that
    // edge there (a piece before it was left out).
    const X_monotone_curve_2* old_left_curve =
        m_left_v == nullptr && m_left_he != nullptr && m_left_pt && !m_left_he->has_null_curve()
            ? m_left_he->curve_ptr()
            : nullptr;
    if (m_found_iso_vert) {
      m_right_v = m_intersect_v;
      m_right_he = nullptr;
    } else if (point_is(e->source(), *m_intersect_p)) {
      m_right_v = e->source();
      m_right_he = nullptr;
    } else if (point_is(e->target(), *m_intersect_p)) {
      m_right_v = e->target();
      m_right_he = nullptr;
    } else {
      m_right_v = nullptr;
      m_right_he = side_of_edge_to_left(e, m_left_piece);
    }

    const Result res = m_visitor->found_subcurve(m_left_piece, fh(face), vh(m_left_v),
                                                 hh(m_left_he), vh(m_right_v), hh(m_right_he));
    if (last || res.second) return true;

    Halfedge* new_he = Arrangement::record(res.first);
    const bool odd = m_ip_mult % 2 == 1;
    const bool even = m_ip_mult != 0 && !odd;
    if (new_he == nullptr) {
      // Nothing was inserted: continue by geometry.
      m_left_v = m_right_v;
      m_left_he = m_right_he == nullptr ? nullptr
                  : odd                 ? m_right_he->twin()
                  : even                ? m_right_he
                                        : nullptr;
      return false;
    }
    if (old_left_curve != nullptr && old_left_curve != old_curve &&
        m_cache.find(old_left_curve) != m_cache.end()) {
      // The edge was split at the piece's left end, which lies behind the walk
      // now: the part right of it keeps the edge's remaining intersections
      // (intersecting it again would only find that end once more), the part
      // left of it has none ahead.
      Halfedge* into = new_he->prev();
      Halfedge* out = new_he->twin()->next();
      if (out->twin()->next() == into->twin()) {
        if (into->is_directed_right())
          hand_over_cache(old_left_curve, out, into);
        else
          hand_over_cache(old_left_curve, into, out);
      }
    }
    if (m_right_v == nullptr) {
      // The visitor split e at intersect_p: the edge right of the new vertex
      // takes the remaining intersections, the one left of it none.
      Halfedge* right_part;
      Halfedge* left_part;
      if (new_he->next()->is_directed_right()) {
        right_part = new_he->next();
        left_part = new_he->twin()->prev();
      } else {
        right_part = new_he->twin()->prev();
        left_part = new_he->next();
      }
      hand_over_cache(old_curve, right_part, left_part);
      if (m_found_overlap)
        m_intersect_he = right_part->is_directed_right() ? right_part : right_part->twin();
    }
    m_left_v = new_he->target();
    if (m_right_he != nullptr) {
      if (odd)
        m_left_he = new_he->next()->twin();
      else if (even)
        m_left_he = m_right_he->is_directed_right() ? new_he : m_right_he;
      else
        m_left_he = nullptr;
    } else {
      m_left_he = m_found_iso_vert ? new_he : nullptr;
    }
    return false;
  }

  // An edge whose curve was old_curve is now the two edges of right_part and
  // left_part, meeting at a vertex on or behind the walk's left point.
  void hand_over_cache(const X_monotone_curve_2* old_curve, const Halfedge* right_part,
                       const Halfedge* left_part) {
    std::list<Object> rest;
    if (auto it = m_cache.find(old_curve); it != m_cache.end()) rest = it->second;
    if (old_curve != right_part->curve_ptr() && old_curve != left_part->curve_ptr())
      m_cache.erase(old_curve);
    m_cache[right_part->curve_ptr()] = std::move(rest);
    m_cache[left_part->curve_ptr()].clear();
  }

  bool walk_along_overlap() {
    std::optional<Point_2> ip;
    if (m_geom->is_end_finite(m_overlap_cv, RIGHT_END)) ip = m_geom->right_endpoint(m_overlap_cv);
    if (!m_intersect_he->is_directed_right()) m_intersect_he = m_intersect_he->twin();
    Vertex* t = m_intersect_he->target();
    m_right_v = (!ip || m_arr->compare_xy_with_vertex(*ip, t) == EQUAL) ? t : nullptr;
    const Result res = m_visitor->found_overlap(m_overlap_cv, hh(m_intersect_he), vh(m_left_v),
                                                vh(m_right_v));
    if (res.second) return true;
    if (ip && m_right_pt && m_geom->equal(*ip, *m_right_pt)) return true;
    if (!ip && !m_right_pt) return true;
    if (!ip)
      throw std::logic_error("Arr_zone_computation: an overlap reaches infinity before the curve");
    m_cache.erase(m_intersect_he->curve_ptr());
    m_found_overlap = false;
    m_traits->split(m_cv, *ip, m_left_piece, m_right_piece);
    m_cv = m_right_piece;
    m_left_pt = *ip;
    Halfedge* new_he = Arrangement::record(res.first);
    m_left_v = new_he != nullptr ? new_he->target() : m_right_v;
    m_left_he = nullptr;
    // Nothing inserted and the overlap ends inside the edge: the walk goes on
    // from inside that edge.
    if (m_left_v == nullptr) m_right_he = m_intersect_he;
    return false;
  }

  bool point_is(const Vertex* v, const Point_2& p) const {
    return !v->has_null_point() && m_geom->equal(v->point(), p);
  }

  Arrangement* m_arr;
  const Traits_2* m_traits;
  const Traits_adaptor_2* m_geom;
  Zone_visitor* m_visitor;
  // Keyed by the identity of the curve record the edge's two halfedges share.
  std::map<const X_monotone_curve_2*, std::list<Object>> m_cache;
  // Sides of vertices against cv's line, for classified crossings.
  std::unordered_map<const Vertex*, Comparison_result> m_sides;

  X_monotone_curve_2 m_cv;
  Object m_obj;
  std::optional<Point_2> m_left_pt;
  std::optional<Point_2> m_right_pt;
  Vertex* m_left_v = nullptr;
  Halfedge* m_left_he = nullptr;
  Vertex* m_right_v = nullptr;
  Halfedge* m_right_he = nullptr;
  std::optional<Point_2> m_intersect_p;
  Multiplicity m_ip_mult = 0;
  bool m_found_intersect = false;
  bool m_found_overlap = false;
  bool m_found_iso_vert = false;
  X_monotone_curve_2 m_overlap_cv;
  Vertex* m_intersect_v = nullptr;
  Halfedge* m_intersect_he = nullptr;
  X_monotone_curve_2 m_left_piece;
  X_monotone_curve_2 m_right_piece;
};

}  // namespace VESK
