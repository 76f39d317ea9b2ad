#pragma once
// Adding geometry to an existing arrangement:
// - insert_point: a point becomes an isolated vertex, splits the edge it lies
//   in, or replaces the point of the vertex it lies on;
// - insert_non_intersecting_curve: a curve whose interior meets no edge and no
//   vertex goes in at its located ends (joined to the vertices they lie on);
// - insert_curve_with_zone: a curve that may cross edges, pass through vertices
//   and run along edges goes in piece by piece through its zone, with the given
//   zone visitor (Arr_insertion_zone_visitor inserts every piece).
// Each brackets its changes between before_global_change and
// after_global_change; the after-notice is sent also when an exception escapes
// in between, and the exception goes on.
//
// A degenerate curve (both ends at one point) would make an edge of length
// zero: it is refused with std::logic_error before anything is sent.

#include <exception>
#include <stdexcept>
#include <string>

#include <VESK/Arrangement_2.h>
#include <VESK/Arrangement_2/Arr_hole_descent_point_location.h>
#include <VESK/Arrangement_2/Arr_insertion_zone_visitor.h>
#include <VESK/Arrangement_2/Arr_zone_computation.h>
#include <VESK/Support/Object.h>

namespace VESK {

// Sends before_global_change on construction and after_global_change on
// destruction, also while an exception unwinds (a second exception from an
// observer's after-notice is then dropped, so that the first one goes on).
template <class Arrangement>
class Arr_global_change_guard {
 public:
  explicit Arr_global_change_guard(Arrangement& arr)
      : m_arr(arr), m_uncaught(std::uncaught_exceptions()) {
    m_arr.notify_before_global_change();
  }
  Arr_global_change_guard(const Arr_global_change_guard&) = delete;
  Arr_global_change_guard& operator=(const Arr_global_change_guard&) = delete;
  ~Arr_global_change_guard() noexcept(false) {
    if (std::uncaught_exceptions() > m_uncaught) {
      try {
        m_arr.notify_after_global_change();
      } catch (...) {
      }
    } else {
      m_arr.notify_after_global_change();
    }
  }

 private:
  Arrangement& m_arr;
  int m_uncaught;
};

namespace arr_insertion_detail {

template <class Arrangement>
void refuse_degenerate(const Arrangement& arr, const typename Arrangement::X_monotone_curve_2& cv,
                       const char* who) {
  const auto& g = arr.traits_adaptor();
  if (g.is_end_finite(cv, Arrangement::LEFT_END) && g.is_end_finite(cv, Arrangement::RIGHT_END) &&
      g.equal(g.left_endpoint(cv), g.right_endpoint(cv)))
    throw std::logic_error(std::string(who) + ": a degenerate curve cannot become an edge");
}

// What an Object from a location holds, as mutable records.
template <class Arrangement>
struct Located {
  typename Arrangement::Vertex* vertex = nullptr;
  typename Arrangement::Halfedge* halfedge = nullptr;
  typename Arrangement::Face* face = nullptr;
};

template <class Arrangement>
Located<Arrangement> decode(const Object& obj) {
  Located<Arrangement> r;
  typename Arrangement::Vertex_const_handle v;
  typename Arrangement::Halfedge_const_handle h;
  typename Arrangement::Face_const_handle f;
  if (assign(v, obj))
    r.vertex = const_cast<typename Arrangement::Vertex*>(Arrangement::record(v));
  else if (assign(h, obj))
    r.halfedge = const_cast<typename Arrangement::Halfedge*>(Arrangement::record(h));
  else if (assign(f, obj))
    r.face = const_cast<typename Arrangement::Face*>(Arrangement::record(f));
  return r;
}

}  // namespace arr_insertion_detail

template <class Arrangement, class Point_location>
typename Arrangement::Vertex_handle insert_point(Arrangement& arr,
                                                 const typename Arrangement::Point_2& p,
                                                 const Point_location& pl) {
  using namespace arr_insertion_detail;
  const Located<Arrangement> at = decode<Arrangement>(pl.locate(p));
  Arr_global_change_guard<Arrangement> guard(arr);
  if (at.face != nullptr) {
    // In a face: a new isolated vertex.
    auto v = arr.dcel_new_vertex(p);
    arr.dcel_add_isolated_vertex(arr.handle(at.face), v);
    return v;
  }
  if (at.halfedge != nullptr) {
    // Inside an edge: the edge is split there.
    typename Arrangement::X_monotone_curve_2 c1, c2;
    arr.traits()->split(at.halfedge->curve(), p, c1, c2);
    auto h = arr.split_edge(arr.handle(at.halfedge), c1, c2);
    return arr.handle(h->target());
  }
  if (at.vertex != nullptr) {
    // On a vertex: the vertex takes the given point.
    return arr.modify_vertex(arr.handle(at.vertex), p);
  }
  throw std::logic_error("insert_point: the point was not located");
}

namespace arr_insertion_detail {

// insert_non_intersecting_curve once its ends are located (at1 the left end,
// at2 the right end), for callers that know where the ends lie.
template <class Arrangement>
typename Arrangement::Halfedge_handle insert_non_intersecting_curve_at(
    Arrangement& arr, const typename Arrangement::X_monotone_curve_2& cv,
    const Located<Arrangement>& at1, const Located<Arrangement>& at2) {
  using Halfedge_handle = typename Arrangement::Halfedge_handle;
  using Face = typename Arrangement::Face;
  constexpr int L = Arrangement::LEFT_END, R = Arrangement::RIGHT_END;
  const auto& g = arr.traits_adaptor();
  const bool left_finite = g.is_end_finite(cv, L);
  const bool right_finite = g.is_end_finite(cv, R);

  Arr_global_change_guard<Arrangement> guard(arr);
  // A finite end inside an edge: the curve would cross it.
  if ((left_finite && at1.halfedge != nullptr) || (right_finite && at2.halfedge != nullptr))
    return Halfedge_handle();
  if (at1.vertex != nullptr && at2.vertex != nullptr)
    return arr.insert_at_vertices(cv, arr.handle(at1.vertex), arr.handle(at2.vertex));
  if (at1.vertex != nullptr) return arr.insert_from_left_vertex(cv, arr.handle(at1.vertex));
  if (at2.vertex != nullptr)
    return arr.handle(arr.insert_from_right_vertex(cv, arr.handle(at2.vertex))->twin());

  // Neither end on a vertex: both in the interior of one face.
  auto face_of = [](const Located<Arrangement>& at) -> Face* {
    return at.face != nullptr ? at.face : (at.halfedge != nullptr ? at.halfedge->face() : nullptr);
  };
  Face* f1 = face_of(at1);
  Face* f2 = face_of(at2);
  if (f1 == nullptr || f1 != f2) return Halfedge_handle();
  if (at1.halfedge == nullptr && at2.halfedge == nullptr)
    return arr.insert_in_face_interior(cv, arr.handle(f1));
  // An end at infinity, on the frame halfedge found for it.
  return arr.insert_in_face_interior(cv, arr.handle(at1.halfedge), arr.handle(at2.halfedge));
}

}  // namespace arr_insertion_detail

// The result runs from the curve's left end to its right end; null when nothing
// was inserted (an end inside an edge, or the ends in two different faces).
template <class Arrangement, class Point_location>
typename Arrangement::Halfedge_handle insert_non_intersecting_curve(
    Arrangement& arr, const typename Arrangement::X_monotone_curve_2& cv,
    const Point_location& pl) {
  using namespace arr_insertion_detail;
  constexpr int L = Arrangement::LEFT_END, R = Arrangement::RIGHT_END;
  refuse_degenerate(arr, cv, "insert_non_intersecting_curve");
  const auto& g = arr.traits_adaptor();
  // An end at infinity is found on the frame: a vertex at infinity, or the
  // curve-less halfedge facing the face it falls into.
  const Located<Arrangement> at1 = decode<Arrangement>(
      g.is_end_finite(cv, L) ? pl.locate(g.left_endpoint(cv))
                             : arr.locate_unbounded_curve_end(cv, L));
  const Located<Arrangement> at2 = decode<Arrangement>(
      g.is_end_finite(cv, R) ? pl.locate(g.right_endpoint(cv))
                             : arr.locate_unbounded_curve_end(cv, R));
  return insert_non_intersecting_curve_at(arr, cv, at1, at2);
}

template <class Arrangement>
typename Arrangement::Halfedge_handle insert_non_intersecting_curve(
    Arrangement& arr, const typename Arrangement::X_monotone_curve_2& cv) {
  Arr_hole_descent_point_location<Arrangement> pl(arr);
  return insert_non_intersecting_curve(arr, cv, pl);
}

// The left end is located before any notice is sent.
template <class Arrangement, class Point_location, class Zone_visitor>
void insert_curve_with_zone(Arrangement& arr, const typename Arrangement::X_monotone_curve_2& cv,
                            const Point_location& pl, Zone_visitor& visitor) {
  arr_insertion_detail::refuse_degenerate(arr, cv, "insert_curve_with_zone");
  Arr_zone_computation<Arrangement, Zone_visitor> zone(arr, visitor);
  zone.init(cv, pl);
  Arr_global_change_guard<Arrangement> guard(arr);
  zone.compute_zone();
}

}  // namespace VESK
