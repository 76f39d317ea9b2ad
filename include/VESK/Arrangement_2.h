#pragma once
// The planar arrangement of x-monotone curves over a doubly-connected edge list.
//
// - `Traits` gives the points, the curves and every geometric decision on them
//   (see Arr_traits_basic_adaptor_2.h); `Dcel` gives the records (default: records
//   without data). A diagram that carries data passes its own DCEL.
// - Every arrangement holds, from birth, a fictitious frame: four vertices at
//   infinity (corners bottom-left 5, top-left 9, bottom-right 6, top-right 10 in
//   boundary flags), eight curve-less halfedges around a rectangle and the
//   fictitious face outside it, whose first hole is the frame. The faces inside
//   the frame are the faces of the plane; the twin of any frame halfedge on that
//   hole bounds an unbounded face. Curve ends at infinity (rays and lines) are
//   vertices at infinity that split the frame's sides; every count includes the
//   frame.
// - Faces lie on the left of their halfedges: outer boundaries run
//   counterclockwise, holes clockwise. Around a vertex, the incoming halfedges
//   visited by next-then-twin run clockwise.
// - The arrangement owns its records, one heap copy of each vertex's point and
//   one heap copy of each edge's curve (shared by its two halfedges). It never
//   owns its observers; it owns its traits only when it made them itself.
// - Handles are filtered iterators positioned at one record; a handle to a
//   frame record is a position only (it does not iterate). A null handle has a
//   null record.
// - The operations named dcel_* do the pointer surgery and the notices only;
//   their callers have decided the geometry and guarantee the preconditions.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <VESK/Arrangement_2/Arr_dcel_base.h>
#include <VESK/Arrangement_2/Arr_observer.h>
#include <VESK/Arrangement_2/Arr_traits_basic_adaptor_2.h>
#include <VESK/Support/I_Filtered_iterator.h>
#include <VESK/Support/In_place_list.h>
#include <VESK/Support/Object.h>
#include <VESK/basic.h>

namespace VESK {

template <class Traits, class Dcel_ = Arr_default_dcel<Traits>>
class Arrangement_2 {
 public:
  using Traits_2 = Traits;
  using Traits_adaptor_2 = Arr_traits_basic_adaptor_2<Traits>;
  using Dcel = Dcel_;
  using Point_2 = typename Traits::Point_2;
  using X_monotone_curve_2 = typename Traits::X_monotone_curve_2;
  using Size = std::size_t;

  using Vertex = typename Dcel::Vertex;
  using Halfedge = typename Dcel::Halfedge;
  using Face = typename Dcel::Face;
  using Hole_record = typename Dcel::Hole_record;
  using Isolated_vertex_record = typename Dcel::Isolated_vertex_record;
  using Observer = Arr_observer<Arrangement_2>;

  using _Is_valid_vertex = VESK::_Is_valid_vertex<Vertex>;
  using _Is_valid_halfedge = VESK::_Is_valid_halfedge<Halfedge>;
  using _Is_valid_face = VESK::_Is_valid_face<Face>;

  using Vertex_iterator = I_Filtered_iterator<In_place_list_iterator<Vertex>, _Is_valid_vertex>;
  using Vertex_const_iterator =
      I_Filtered_iterator<In_place_list_iterator<const Vertex>, _Is_valid_vertex>;
  using Halfedge_iterator =
      I_Filtered_iterator<In_place_list_iterator<Halfedge>, _Is_valid_halfedge>;
  using Halfedge_const_iterator =
      I_Filtered_iterator<In_place_list_iterator<const Halfedge>, _Is_valid_halfedge>;
  using Edge_iterator = I_Filtered_iterator<In_place_list_iterator<Halfedge>, _Is_valid_halfedge, 2>;
  using Edge_const_iterator =
      I_Filtered_iterator<In_place_list_iterator<const Halfedge>, _Is_valid_halfedge, 2>;
  using Face_iterator = I_Filtered_iterator<In_place_list_iterator<Face>, _Is_valid_face>;
  using Face_const_iterator =
      I_Filtered_iterator<In_place_list_iterator<const Face>, _Is_valid_face>;

  using Vertex_handle = Vertex_iterator;
  using Vertex_const_handle = Vertex_const_iterator;
  using Halfedge_handle = Halfedge_iterator;
  using Halfedge_const_handle = Halfedge_const_iterator;
  using Face_handle = Face_iterator;
  using Face_const_handle = Face_const_iterator;

  using Hole_position = Arr_face_base::Hole_position;
  using Isolated_vertex_position = Arr_face_base::Isolated_vertex_position;

  // Curve ends.
  static constexpr int LEFT_END = 0;
  static constexpr int RIGHT_END = 1;

  // ------------------------------------------------------------------ life

  // Uses the caller's traits and does not own them.
  explicit Arrangement_2(const Traits* traits) : m_traits(traits), m_geom(traits) {
    build_empty();
  }
  // Makes its own traits and deletes them with itself.
  Arrangement_2() : m_owned_traits(new Traits()) {
    m_traits = m_owned_traits;
    m_geom = Traits_adaptor_2(m_traits);
    try {
      build_empty();
    } catch (...) {
      delete m_owned_traits;
      throw;
    }
  }
  Arrangement_2(const Arrangement_2&) = delete;
  Arrangement_2& operator=(const Arrangement_2&) = delete;

  // Detaches every observer first (before_detach and after_detach to each, in
  // attachment order), while the records still exist; then frees everything.
  virtual ~Arrangement_2() {
    while (Observer* o = first_observer()) {
      o->before_detach();
      unregister_observer(o);
      o->clear_arrangement();
      o->after_detach();
    }
    free_points_and_curves();
    delete m_owned_traits;
  }

  // Back to the frame alone; observers stay attached. Handles taken before are
  // invalid afterwards.
  virtual void clear() {
    notify_before_clear();
    free_points_and_curves();
    build_empty();
    notify_after_clear(unbounded_face());
  }

  const Traits* get_traits() const { return m_traits; }
  const Traits* traits() const { return m_traits; }
  const Traits_adaptor_2& traits_adaptor() const { return m_geom; }

  // ------------------------------------------------------------------ counts

  Size number_of_vertices() const { return m_dcel.size_of_vertices(); }
  Size number_of_halfedges() const { return m_dcel.size_of_halfedges(); }
  Size number_of_faces() const { return m_dcel.size_of_faces(); }
  Size number_of_vertices_at_infinity() const { return m_n_inf; }
  Size number_of_isolated_vertices() const { return m_dcel.size_of_isolated_vertices(); }
  Size number_of_holes() const { return m_dcel.size_of_holes(); }
  // Only the frame.
  bool is_empty() const { return number_of_vertices() == 4 && number_of_halfedges() == 8; }

  // ------------------------------------------------------------------ traversal

  Vertex_iterator vertices_begin() {
    return Vertex_iterator(m_dcel.vertices().begin(), m_dcel.vertices().end());
  }
  Vertex_iterator vertices_end() {
    return Vertex_iterator(m_dcel.vertices().end(), m_dcel.vertices().end());
  }
  Vertex_const_iterator vertices_begin() const {
    return Vertex_const_iterator(m_dcel.vertices().begin(), m_dcel.vertices().end());
  }
  Vertex_const_iterator vertices_end() const {
    return Vertex_const_iterator(m_dcel.vertices().end(), m_dcel.vertices().end());
  }
  Halfedge_iterator halfedges_begin() {
    return Halfedge_iterator(m_dcel.halfedges().begin(), m_dcel.halfedges().end());
  }
  Halfedge_iterator halfedges_end() {
    return Halfedge_iterator(m_dcel.halfedges().end(), m_dcel.halfedges().end());
  }
  Halfedge_const_iterator halfedges_begin() const {
    return Halfedge_const_iterator(m_dcel.halfedges().begin(), m_dcel.halfedges().end());
  }
  Halfedge_const_iterator halfedges_end() const {
    return Halfedge_const_iterator(m_dcel.halfedges().end(), m_dcel.halfedges().end());
  }
  Edge_iterator edges_begin() {
    return Edge_iterator(m_dcel.halfedges().begin(), m_dcel.halfedges().end());
  }
  Edge_iterator edges_end() {
    return Edge_iterator(m_dcel.halfedges().end(), m_dcel.halfedges().end());
  }
  Edge_const_iterator edges_begin() const {
    return Edge_const_iterator(m_dcel.halfedges().begin(), m_dcel.halfedges().end());
  }
  Edge_const_iterator edges_end() const {
    return Edge_const_iterator(m_dcel.halfedges().end(), m_dcel.halfedges().end());
  }
  Face_iterator faces_begin() {
    return Face_iterator(m_dcel.faces().begin(), m_dcel.faces().end());
  }
  Face_iterator faces_end() { return Face_iterator(m_dcel.faces().end(), m_dcel.faces().end()); }
  Face_const_iterator faces_begin() const {
    return Face_const_iterator(m_dcel.faces().begin(), m_dcel.faces().end());
  }
  Face_const_iterator faces_end() const {
    return Face_const_iterator(m_dcel.faces().end(), m_dcel.faces().end());
  }

  // The frame. The unbounded face is the one inside the frame behind the
  // fictitious face's first hole (the only unbounded face until a curve reaches
  // infinity).
  Vertex_handle bottom_left_vertex() { return handle(m_corner[BL]); }
  Vertex_handle top_left_vertex() { return handle(m_corner[TL]); }
  Vertex_handle bottom_right_vertex() { return handle(m_corner[BR]); }
  Vertex_handle top_right_vertex() { return handle(m_corner[TR]); }
  Face_handle fictitious_face() { return handle(m_fict); }
  Face_handle unbounded_face() { return handle(_unbounded_face()); }
  Face_const_handle unbounded_face() const { return const_handle(_unbounded_face()); }

  // Record-level access for the algorithms built on the arrangement (point
  // location, the sweep's visitors, the validators of the tests).
  Dcel& dcel() { return m_dcel; }
  const Dcel& dcel() const { return m_dcel; }
  Face* _fictitious_face() const { return m_fict; }
  Face* _unbounded_face() const { return (*m_fict->holes_begin())->twin()->face(); }
  // i: 0 bottom-left, 1 top-left, 2 bottom-right, 3 top-right.
  Vertex* _corner(int i) const { return m_corner[i]; }
  bool is_corner(const Vertex* v) const {
    return v == m_corner[BL] || v == m_corner[TL] || v == m_corner[BR] || v == m_corner[TR];
  }

  // ------------------------------------------------------------------ handles

  Vertex_handle handle(Vertex* v) { return make_handle<Vertex_handle>(v, m_dcel.vertices()); }
  Halfedge_handle handle(Halfedge* h) {
    return make_handle<Halfedge_handle>(h, m_dcel.halfedges());
  }
  Face_handle handle(Face* f) { return make_handle<Face_handle>(f, m_dcel.faces()); }
  Vertex_const_handle const_handle(const Vertex* v) const {
    return make_handle<Vertex_const_handle>(v, m_dcel.vertices());
  }
  Halfedge_const_handle const_handle(const Halfedge* h) const {
    return make_handle<Halfedge_const_handle>(h, m_dcel.halfedges());
  }
  Face_const_handle const_handle(const Face* f) const {
    return make_handle<Face_const_handle>(f, m_dcel.faces());
  }
  template <class Handle>
  static auto record(const Handle& h) {
    return h.current_iterator().operator->();
  }

  // ------------------------------------------------------------------ observers

  // Appends without notice.
  void attach_observer(Observer* o) { m_observers.push_back(o); }
  // Removes the observer from the list without notice; false when absent.
  bool unregister_observer(Observer* o);

  void notify_before_global_change() {
    forward([&](Observer* o) { o->before_global_change(); });
  }
  void notify_after_global_change() {
    backward([&](Observer* o) { o->after_global_change(); });
  }
  void notify_before_clear() {
    forward([&](Observer* o) { o->before_clear(); });
  }
  void notify_after_clear(Face_handle f) {
    backward([&](Observer* o) { o->after_clear(f); });
  }
  void notify_before_create_vertex(const Point_2& p) {
    forward([&](Observer* o) { o->before_create_vertex(p); });
  }
  void notify_after_create_vertex(Vertex* v) {
    backward([&, h = handle(v)](Observer* o) { o->after_create_vertex(h); });
  }
  void notify_before_create_vertex_at_infinity(int x, int y) {
    forward([&](Observer* o) { o->before_create_vertex_at_infinity(x, y); });
  }
  void notify_after_create_vertex_at_infinity(Vertex* v) {
    backward([&, h = handle(v)](Observer* o) { o->after_create_vertex_at_infinity(h); });
  }
  void notify_before_create_edge(const X_monotone_curve_2& c, Vertex* v1, Vertex* v2) {
    forward([&, a = handle(v1), b = handle(v2)](Observer* o) { o->before_create_edge(c, a, b); });
  }
  void notify_after_create_edge(Halfedge* e) {
    backward([&, h = handle(e)](Observer* o) { o->after_create_edge(h); });
  }
  void notify_before_modify_vertex(Vertex* v, const Point_2& p) {
    forward([&, h = handle(v)](Observer* o) { o->before_modify_vertex(h, p); });
  }
  void notify_after_modify_vertex(Vertex* v) {
    backward([&, h = handle(v)](Observer* o) { o->after_modify_vertex(h); });
  }
  void notify_before_modify_edge(Halfedge* e, const X_monotone_curve_2& c) {
    forward([&, h = handle(e)](Observer* o) { o->before_modify_edge(h, c); });
  }
  void notify_after_modify_edge(Halfedge* e) {
    backward([&, h = handle(e)](Observer* o) { o->after_modify_edge(h); });
  }
  void notify_before_split_edge(Halfedge* e, Vertex* v, const X_monotone_curve_2& c1,
                                const X_monotone_curve_2& c2) {
    forward([&, h = handle(e), w = handle(v)](Observer* o) { o->before_split_edge(h, w, c1, c2); });
  }
  void notify_after_split_edge(Halfedge* e1, Halfedge* e2) {
    backward([&, a = handle(e1), b = handle(e2)](Observer* o) { o->after_split_edge(a, b); });
  }
  void notify_before_split_fictitious_edge(Halfedge* e, Vertex* v) {
    forward([&, h = handle(e), w = handle(v)](Observer* o) {
      o->before_split_fictitious_edge(h, w);
    });
  }
  void notify_after_split_fictitious_edge(Halfedge* e1, Halfedge* e2) {
    backward([&, a = handle(e1), b = handle(e2)](Observer* o) {
      o->after_split_fictitious_edge(a, b);
    });
  }
  void notify_before_split_face(Face* f, Halfedge* e) {
    forward([&, g = handle(f), h = handle(e)](Observer* o) { o->before_split_face(g, h); });
  }
  void notify_after_split_face(Face* f, Face* g, bool was_hole) {
    backward([&, a = handle(f), b = handle(g)](Observer* o) { o->after_split_face(a, b, was_hole); });
  }
  void notify_before_split_hole(Face* f, Halfedge* rep, Halfedge* e) {
    forward([&, g = handle(f), a = handle(rep), b = handle(e)](Observer* o) {
      o->before_split_hole(g, a, b);
    });
  }
  void notify_after_split_hole(Face* f, Halfedge* h1, Halfedge* h2) {
    backward([&, g = handle(f), a = handle(h1), b = handle(h2)](Observer* o) {
      o->after_split_hole(g, a, b);
    });
  }
  void notify_before_add_hole(Face* f, Halfedge* e) {
    forward([&, g = handle(f), h = handle(e)](Observer* o) { o->before_add_hole(g, h); });
  }
  void notify_after_add_hole(Halfedge* e) {
    backward([&, h = handle(e)](Observer* o) { o->after_add_hole(h); });
  }
  void notify_before_add_isolated_vertex(Face* f, Vertex* v) {
    forward([&, g = handle(f), w = handle(v)](Observer* o) { o->before_add_isolated_vertex(g, w); });
  }
  void notify_after_add_isolated_vertex(Vertex* v) {
    backward([&, w = handle(v)](Observer* o) { o->after_add_isolated_vertex(w); });
  }
  void notify_before_merge_edge(Halfedge* e1, Halfedge* e2, const X_monotone_curve_2& c) {
    forward([&, a = handle(e1), b = handle(e2)](Observer* o) { o->before_merge_edge(a, b, c); });
  }
  void notify_after_merge_edge(Halfedge* e) {
    backward([&, h = handle(e)](Observer* o) { o->after_merge_edge(h); });
  }
  void notify_before_merge_fictitious_edge(Halfedge* e1, Halfedge* e2) {
    forward([&, a = handle(e1), b = handle(e2)](Observer* o) {
      o->before_merge_fictitious_edge(a, b);
    });
  }
  void notify_after_merge_fictitious_edge(Halfedge* e) {
    backward([&, h = handle(e)](Observer* o) { o->after_merge_fictitious_edge(h); });
  }
  void notify_before_merge_face(Face* f1, Face* f2, Halfedge* e) {
    forward([&, a = handle(f1), b = handle(f2), h = handle(e)](Observer* o) {
      o->before_merge_face(a, b, h);
    });
  }
  void notify_after_merge_face(Face* f) {
    backward([&, g = handle(f)](Observer* o) { o->after_merge_face(g); });
  }
  void notify_before_merge_holes(Face* f, Halfedge* p1, Halfedge* p2, Halfedge* e) {
    forward([&, g = handle(f), a = handle(p1), b = handle(p2), h = handle(e)](Observer* o) {
      o->before_merge_holes(g, a, b, h);
    });
  }
  void notify_after_merge_holes(Face* f, Halfedge* e) {
    backward([&, g = handle(f), h = handle(e)](Observer* o) { o->after_merge_holes(g, h); });
  }
  void notify_before_move_hole(Face* from, Face* to, Halfedge* e) {
    forward([&, a = handle(from), b = handle(to), h = handle(e)](Observer* o) {
      o->before_move_hole(a, b, h);
    });
  }
  void notify_after_move_hole(Halfedge* e) {
    backward([&, h = handle(e)](Observer* o) { o->after_move_hole(h); });
  }
  void notify_before_move_isolated_vertex(Face* from, Face* to, Vertex* v) {
    forward([&, a = handle(from), b = handle(to), w = handle(v)](Observer* o) {
      o->before_move_isolated_vertex(a, b, w);
    });
  }
  void notify_after_move_isolated_vertex(Vertex* v) {
    backward([&, w = handle(v)](Observer* o) { o->after_move_isolated_vertex(w); });
  }
  void notify_before_remove_vertex(Vertex* v) {
    forward([&, w = handle(v)](Observer* o) { o->before_remove_vertex(w); });
  }
  void notify_after_remove_vertex() {
    backward([&](Observer* o) { o->after_remove_vertex(); });
  }
  void notify_before_remove_vertex_at_infinity(Vertex* v) {
    forward([&, w = handle(v)](Observer* o) { o->before_remove_vertex_at_infinity(w); });
  }
  void notify_after_remove_vertex_at_infinity() {
    backward([&](Observer* o) { o->after_remove_vertex_at_infinity(); });
  }
  void notify_before_remove_edge(Halfedge* e) {
    forward([&, h = handle(e)](Observer* o) { o->before_remove_edge(h); });
  }
  void notify_after_remove_edge() {
    backward([&](Observer* o) { o->after_remove_edge(); });
  }
  void notify_before_remove_hole(Face* f, Halfedge* e) {
    forward([&, g = handle(f), h = handle(e)](Observer* o) { o->before_remove_hole(g, h); });
  }
  void notify_after_remove_hole(Face* f) {
    backward([&, g = handle(f)](Observer* o) { o->after_remove_hole(g); });
  }

  // ------------------------------------------------------------------ vertex comparisons
  // None of them reads a missing point. A vertex at infinity is placed by its
  // boundary flags; one at y-infinity with finite x by the vertical curve that
  // ends there.

  // The halfedge (into v) that carries the first curve met around v, or null
  // when v has no edge or only curve-less ones (a frame corner).
  const Halfedge* incident_curve_of_vertex(const Vertex* v) const;
  Comparison_result compare_x_with_vertex(const Point_2& p, const Vertex* v) const;
  Comparison_result compare_xy_with_vertex(const Point_2& p, const Vertex* v) const;
  // Lexicographic order of two vertices, either of which may lie at infinity.
  Comparison_result compare_vertices_xy(const Vertex* v1, const Vertex* v2) const;

  // Whether p (the point of vertex v, or of no vertex when v is null) lies
  // strictly inside the boundary cycle of h.
  bool point_inside_face_boundary(const Point_2& p, const Vertex* v, const Halfedge* h) const;

  // ------------------------------------------------------------------ placement

  // The incoming halfedge of v after which cv is to be linked, or null when v
  // has no edge, cv overlaps an incident curve near v, or no place is found.
  Halfedge_handle find_place_around_vertex(Vertex_handle v, const X_monotone_curve_2& cv,
                                           bool v_is_right_end_of_cv) const;
  Halfedge_handle locate_curve_end_around_vertex(Vertex_handle v,
                                                 const X_monotone_curve_2& cv) const;
  // Where an end of cv at infinity lies on the frame: the vertex at infinity
  // there, or the frame halfedge facing the unbounded face it falls inside;
  // empty when none matches.
  Object locate_unbounded_curve_end(const X_monotone_curve_2& cv, int end) const;
  bool curve_end_is_at_vertex(const Vertex* v, const X_monotone_curve_2& cv, int end) const;
  bool cycle_part_is_counterclockwise(Halfedge_handle prev1, Halfedge_handle prev2,
                                      const X_monotone_curve_2& cv) const;
  static unsigned steps_between_halfedges(const Halfedge* e1, const Halfedge* e2);
  static unsigned steps_between_halfedges_on_cycle(const Halfedge* e1, const Halfedge* e2);
  // For e1 != e2 on one cycle: whether the part from e1 to e2 (along next) is
  // strictly shorter than the part from e2 to e1. Costs about twice the
  // shorter part.
  static bool part_is_shorter(const Halfedge* e1, const Halfedge* e2);
  // Whether the cycle of h and the cycle of its twin hold a frame halfedge,
  // for the two halves of a split cycle that held one (the outer cycle of an
  // unbounded face). Costs about twice the shorter cycle, and when that one
  // holds a frame piece, the walk of the other up to its first one.
  static void cycles_touch_frame(const Halfedge* h, bool& h_cycle, bool& twin_cycle);

  // ------------------------------------------------------------------ elementary operations

  Vertex_handle dcel_new_vertex(const Point_2& p) { return handle(_new_vertex(p)); }
  Vertex_handle dcel_new_vertex_at_infinity(int x, int y) {
    return handle(_new_vertex_at_infinity(x, y));
  }
  void dcel_add_isolated_vertex(Face_handle f, Vertex_handle v) {
    _add_isolated_vertex(record(f), record(v));
  }
  Halfedge_handle dcel_insert_in_face_interior(const X_monotone_curve_2& cv, Face_handle f,
                                               Vertex_handle va, Vertex_handle vb,
                                               Comparison_result res) {
    return handle(_insert_in_face_interior(cv, record(f), record(va), record(vb), res));
  }
  Halfedge_handle dcel_insert_from_vertex(const X_monotone_curve_2& cv, Halfedge_handle prev,
                                          Vertex_handle v, Comparison_result res) {
    return handle(_insert_from_vertex(cv, record(prev), record(v), res));
  }
  Halfedge_handle dcel_insert_at_vertices(const X_monotone_curve_2& cv, Halfedge_handle prev1,
                                          Halfedge_handle prev2, Comparison_result res,
                                          bool& new_face_out, bool both_unbounded) {
    return handle(
        _insert_at_vertices(cv, record(prev1), record(prev2), res, new_face_out, both_unbounded));
  }
  Halfedge_handle dcel_split_edge(Halfedge_handle e, Vertex_handle v, const X_monotone_curve_2& c1,
                                  const X_monotone_curve_2& c2) {
    return handle(_split_edge(record(e), record(v), c1, c2));
  }
  Halfedge_handle dcel_split_frame_edge(Halfedge_handle e, Vertex_handle v) {
    return handle(_split_frame_edge(record(e), record(v)));
  }
  Halfedge_handle split_fictitious_edge(Halfedge_handle e, Vertex_handle v) {
    return dcel_split_frame_edge(e, v);
  }
  void dcel_move_hole(Face_handle from, Face_handle to, typename Face::Hole_iterator pos) {
    _move_hole(record(from), record(to), pos.base());
  }
  // The hole given by any halfedge of its cycle.
  void dcel_move_hole(Face_handle from, Face_handle to, Halfedge_handle hole) {
    _move_hole(record(from), record(to), record(hole)->hole_record()->position);
  }
  void dcel_move_isolated_vertex(Face_handle from, Face_handle to,
                                 typename Face::Isolated_vertex_iterator pos) {
    _move_isolated_vertex(record(from), record(to), pos.base());
  }
  void dcel_move_isolated_vertex(Face_handle from, Face_handle to, Vertex_handle v) {
    _move_isolated_vertex(record(from), record(to), record(v)->isolated_record()->position);
  }
  void dcel_move_holes_into_new_face(Halfedge_handle h) { _move_holes_into_new_face(record(h)); }
  void dcel_move_isolated_vertices_into_new_face(Halfedge_handle h) {
    _move_isolated_vertices_into_new_face(record(h));
  }
  void dcel_detach_isolated_vertex(Vertex_handle v) { _detach_isolated_vertex(record(v)); }

  // ------------------------------------------------------------------ insertion at known places
  // The caller guarantees that the curve crosses no edge or vertex in its
  // interior and that the face or vertices given are the right ones. Results run
  // as stated with each operation; "left to right" is from the curve's left end.

  // Left to right.
  Halfedge_handle insert_in_face_interior(const X_monotone_curve_2& cv, Face_handle f);
  // Plane diagrams: cv has an end at infinity; fl and fr are frame halfedges
  // on which the left and right ends lie (fr may be null or equal to fl).
  Halfedge_handle insert_in_face_interior(const X_monotone_curve_2& cv, Halfedge_handle fl,
                                          Halfedge_handle fr);
  // From v (the left end) to the new right end.
  Halfedge_handle insert_from_left_vertex(const X_monotone_curve_2& cv, Vertex_handle v);
  Halfedge_handle insert_from_left_vertex(const X_monotone_curve_2& cv, Halfedge_handle prev);
  // From v (the right end) to the new left end.
  Halfedge_handle insert_from_right_vertex(const X_monotone_curve_2& cv, Vertex_handle v);
  Halfedge_handle insert_from_right_vertex(const X_monotone_curve_2& cv, Halfedge_handle prev);
  // Plane diagrams: fl is the frame halfedge on which the left end lies.
  Halfedge_handle insert_from_right_vertex(const X_monotone_curve_2& cv, Halfedge_handle prev,
                                           Halfedge_handle fl);
  // From prev1's target to prev2's target.
  Halfedge_handle insert_at_vertices(const X_monotone_curve_2& cv, Halfedge_handle prev1,
                                     Halfedge_handle prev2);
  // From prev1's target to w.
  Halfedge_handle insert_at_vertices(const X_monotone_curve_2& cv, Halfedge_handle prev1,
                                     Vertex_handle w);
  // From a to b.
  Halfedge_handle insert_at_vertices(const X_monotone_curve_2& cv, Vertex_handle a,
                                     Vertex_handle b);
  // c1 and c2 share one end, the split point; e keeps the part at its source and
  // ends at the new vertex; e's next carries the other part.
  Halfedge_handle split_edge(Halfedge_handle e, const X_monotone_curve_2& c1,
                             const X_monotone_curve_2& c2);

  // The curve-less halfedge of f's outer boundary on which the end of cv at
  // infinity (codes x, y) lies, or null.
  Halfedge_handle find_frame_edge_for_end(Face_handle f, const X_monotone_curve_2& cv, int end,
                                          int x, int y) const;
  // Whether the end of cv at infinity lies on the frame halfedge he (strictly
  // inside it, or at its source / target, which sets the matching flag).
  bool is_on_fictitious_edge(const X_monotone_curve_2& cv, int end, int x, int y,
                             const Halfedge* he, bool& eq_source, bool& eq_target) const;

  // ------------------------------------------------------------------ record-level operations
  // The same operations on records; used by the algorithms above and by the
  // diagram code that works on records.

  Vertex* _new_vertex(const Point_2& p);
  Vertex* _new_vertex_at_infinity(int x, int y);
  void _add_isolated_vertex(Face* f, Vertex* v);
  Halfedge* _insert_in_face_interior(const X_monotone_curve_2& cv, Face* f, Vertex* va,
                                     Vertex* vb, Comparison_result res);
  Halfedge* _insert_from_vertex(const X_monotone_curve_2& cv, Halfedge* prev, Vertex* v,
                                Comparison_result res);
  Halfedge* _insert_at_vertices(const X_monotone_curve_2& cv, Halfedge* prev1, Halfedge* prev2,
                                Comparison_result res, bool& new_face_out, bool both_unbounded);
  Halfedge* _split_edge(Halfedge* e, Vertex* v, const X_monotone_curve_2& c1,
                        const X_monotone_curve_2& c2);
  Halfedge* _split_frame_edge(Halfedge* e, Vertex* v);
  void _move_hole(Face* from, Face* to, Hole_position pos);
  void _move_isolated_vertex(Face* from, Face* to, Isolated_vertex_position pos);
  void _move_holes_into_new_face(Halfedge* h);
  void _move_isolated_vertices_into_new_face(Halfedge* h);
  void _detach_isolated_vertex(Vertex* v);
  Halfedge* _find_place_around_vertex(const Vertex* v, const X_monotone_curve_2& cv,
                                      bool v_is_right_end_of_cv) const;
  Halfedge* _find_frame_edge_for_end(const Face* f, const X_monotone_curve_2& cv, int end, int x,
                                     int y) const;

  // ------------------------------------------------------------------ removal and merging
  // An end vertex left without edges is removed when its flag is set and
  // becomes an isolated vertex of the face otherwise; one that keeps edges
  // stays. A vertex at infinity left with only its two frame edges is removed
  // at once. The result is the face that holds the removed edge's place. When
  // the removal splits one boundary cycle, the part holding the
  // lexicographically smallest vertex stays the outer one.
  Face_handle remove_edge(Halfedge_handle e, bool remove_source = true, bool remove_target = true);
  // The same surgery with the cycle part of next(twin(e)) kept as the old one.
  Face_handle dcel_remove_edge(Halfedge_handle e, bool remove_source, bool remove_target);
  // v lies at infinity and has exactly two edges, both of the frame.
  void dcel_remove_vertex_at_infinity(Vertex_handle v);
  // e1 and e2 share a vertex of degree 2 and cv is the union of their curves.
  // The result runs from e1's far end to e2's far end; null (nothing changed,
  // nothing sent) when the two edges share no vertex.
  Halfedge_handle merge_edge(Halfedge_handle e1, Halfedge_handle e2, const X_monotone_curve_2& cv);
  // v is isolated; the result is the face that held it.
  Face_handle remove_isolated_vertex(Vertex_handle v);
  // The new point or curve lies where the old one did.
  Vertex_handle modify_vertex(Vertex_handle v, const Point_2& p);
  Halfedge_handle modify_edge(Halfedge_handle e, const X_monotone_curve_2& cv);
  // Releases a vertex's heap copy of its point.
  static void free_point(Point_2* p) { delete p; }

  Face* _remove_edge(Halfedge* e, bool remove_source, bool remove_target);
  Face* _dcel_remove_edge(Halfedge* e, bool remove_source, bool remove_target);
  void _remove_vertex_at_infinity(Vertex* v);
  Halfedge* _merge_edge(Halfedge* e1, Halfedge* e2, const X_monotone_curve_2& cv);
  Face* _remove_isolated_vertex(Vertex* v);
  // An end vertex left without edges: removed, or made an isolated vertex of f.
  void _remove_or_isolate_vertex(Vertex* v, bool remove, Face* f);
  // Where old is its face's outer halfedge or its hole's representative,
  // replacement takes its place (same cycle record, same list position).
  static void _replace_cycle_representative(Halfedge* old, Halfedge* replacement);

 private:
  enum Corner { BL = 0, TL = 1, BR = 2, TR = 3 };

  template <class Handle, class Rec, class List>
  static Handle make_handle(Rec* r, List& list) {
    using It = decltype(list.begin());
    if (r == nullptr) return Handle();
    using Pred = std::conditional_t<std::is_same_v<std::remove_const_t<Rec>, Vertex>,
                                    _Is_valid_vertex,
                                    std::conditional_t<std::is_same_v<std::remove_const_t<Rec>,
                                                                      Halfedge>,
                                                       _Is_valid_halfedge, _Is_valid_face>>;
    const It it(r);
    return Pred()(*r) ? Handle(it, list.end()) : Handle(it, it);
  }

  // The curve of the vertex at infinity v (not a corner).
  const X_monotone_curve_2& curve_at(const Vertex* v) const {
    const Halfedge* h = incident_curve_of_vertex(v);
    if (h == nullptr) throw std::logic_error("Arrangement_2: a vertex at infinity without a curve");
    return h->curve();
  }

  // Builds the frame (the arrangement must hold no record).
  void build_empty();
  // Deletes every record with the point or curve it owns.
  void free_points_and_curves();

  // The x and y codes of a curve end, and the frame search for an end at infinity
  // that must succeed.
  Halfedge* split_frame_for_end(const Face* f, const X_monotone_curve_2& cv, int end);
  Halfedge* place_around_vertex_or_throw(const Vertex* v, const X_monotone_curve_2& cv,
                                         bool v_is_right_end, const char* who) const;
  static void relocate_if(bool new_face, Arrangement_2& arr, Halfedge* h) {
    if (!new_face) return;
    arr._move_holes_into_new_face(h);
    arr._move_isolated_vertices_into_new_face(h);
  }

  // Observer walks: an observer may detach itself or another one during a
  // notice; its slot is then cleared and the list compacted after the outermost
  // walk. One attached during a walk hears from the next notice on.
  Observer* first_observer() const {
    for (Observer* o : m_observers)
      if (o != nullptr) return o;
    return nullptr;
  }
  struct Walk_guard {
    Arrangement_2& arr;
    explicit Walk_guard(Arrangement_2& a) : arr(a) { ++arr.m_walks; }
    ~Walk_guard() {
      if (--arr.m_walks == 0 && arr.m_observers_dirty) {
        std::erase(arr.m_observers, nullptr);
        arr.m_observers_dirty = false;
      }
    }
  };
  template <class Fn>
  void forward(Fn&& fn) {
    Walk_guard guard(*this);
    const std::size_t n = m_observers.size();
    for (std::size_t i = 0; i < n; ++i)
      if (Observer* o = m_observers[i]) fn(o);
  }
  template <class Fn>
  void backward(Fn&& fn) {
    Walk_guard guard(*this);
    for (std::size_t i = m_observers.size(); i-- > 0;)
      if (Observer* o = m_observers[i]) fn(o);
  }

  Dcel m_dcel;
  Vertex* m_corner[4] = {nullptr, nullptr, nullptr, nullptr};
  Size m_n_inf = 0;
  Face* m_fict = nullptr;
  std::vector<Observer*> m_observers;
  const Traits* m_traits = nullptr;
  Traits* m_owned_traits = nullptr;
  Traits_adaptor_2 m_geom;
  int m_walks = 0;
  bool m_observers_dirty = false;
};

}  // namespace VESK

#include <VESK/Arrangement_2/Arr_frame_impl.h>
#include <VESK/Arrangement_2/Arr_vertex_comparisons_impl.h>
#include <VESK/Arrangement_2/Arr_placement_impl.h>
#include <VESK/Arrangement_2/Arr_dcel_operations_impl.h>
#include <VESK/Arrangement_2/Arr_insertion_at_known_places_impl.h>
#include <VESK/Arrangement_2/Arr_hole_descent_point_location.h>
#include <VESK/Arrangement_2/Arr_removal_impl.h>
