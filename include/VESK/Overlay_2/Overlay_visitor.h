#pragma once
// The visitor of the overlay sweep: builds the result as the construction
// visitor does and tells the data functor, for every vertex, edge and face
// it creates, the cell of the red and of the blue input it lies in.
//
// Conventions: every halfedge it stores or hands on for an edge, of the
// inputs and of the result, runs from the edge's right end to its left end
// (top to bottom when vertical), so that its face is the face below the
// edge. The red and blue top halfedges lie on their input's frame, on the
// side of the unbounded faces; their face is that input's face above all of
// its curves at the sweep's current place on the frame. They move only at
// events at x = -infinity and on the top side (planes only).
//
// Reports: a vertex when the sweep inserts the first edge at it (an isolated
// vertex when the sweep reaches it), an edge when it is inserted, a face when
// the edge that closes it is inserted, and the face below the top of the
// frame, which no split makes, after the sweep. The result's vertices at
// infinity and frame edges are never reported.

#include <cassert>
#include <cstddef>

#include <VESK/Overlay_2/Overlay_subcurve.h>
#include <VESK/Sweep_line_2/Arr_construction_visitor.h>

namespace VESK {

template <class Traits_, class Result_, class Functor_>
class Overlay_visitor
    : public Arr_construction_visitor<
          Traits_, Result_,
          Overlay_event<Traits_, typename Arr_sweep_accessor<Result_>::Halfedge_handle>,
          Overlay_subcurve<Traits_, typename Arr_sweep_accessor<Result_>::Halfedge_handle>> {
 public:
  using Traits = Traits_;
  using Result = Result_;
  using Functor = Functor_;
  using Accessor = Arr_sweep_accessor<Result>;
  using Halfedge_handle = typename Accessor::Halfedge_handle;
  using Vertex_handle = typename Accessor::Vertex_handle;
  using Face_handle = typename Accessor::Face_handle;
  using Subcurve = Overlay_subcurve<Traits, Halfedge_handle>;
  using Event = Overlay_event<Traits, Halfedge_handle>;
  using Base = Arr_construction_visitor<Traits, Result, Event, Subcurve>;
  using Red_arrangement = typename Traits::Red_arrangement;
  using Blue_arrangement = typename Traits::Blue_arrangement;
  using Red_vertex = typename Traits::Red_vertex;
  using Red_halfedge = typename Traits::Red_halfedge;
  using Red_face = const typename Red_arrangement::Face*;
  using Blue_vertex = typename Traits::Blue_vertex;
  using Blue_halfedge = typename Traits::Blue_halfedge;
  using Blue_face = const typename Blue_arrangement::Face*;
  using Point_2 = typename Traits::Point_2;
  using X_monotone_curve_2 = typename Traits::X_monotone_curve_2;
  using Status_line_iterator = typename Base::Status_line_iterator;

  Overlay_visitor(const Red_arrangement* red, const Blue_arrangement* blue, Result* result,
                  Functor* functor)
      : Base(result, table_cells),
        m_functor(functor),
        m_red(red),
        m_blue(blue),
        m_red_top(top_halfedge(*red)),
        m_blue_top(top_halfedge(*blue)) {}

  ~Overlay_visitor() override = default;

  // Most overlays of a merge are small: the visitor's tables start this small
  // and grow with the result.
  static constexpr std::size_t table_cells = 32;

  // At an event at x = -infinity or on the top side the top halfedges of
  // the inputs its curve comes from step past that curve's vertex.
  void before_handle_event(Event* e) {
    Base::before_handle_event(e);
    if (!e->has(Event::X_MINUS_INFINITY) &&
        !(e->has(Event::X_FINITE) && e->has(Event::Y_PLUS_INFINITY)))
      return;
    const auto color = e->first_incident_curve()->color();
    if (color != Traits::BLUE) m_red_top = advance(m_red_top, *m_red);
    if (color != Traits::RED) m_blue_top = advance(m_blue_top, *m_blue);
  }

  // A curve end or an isolated point joined an existing event: its point
  // learns the first of its missing colours from the new point.
  void update_event(Event* e, const Point_2& p, bool /*is_new*/) { complete_from_point(e, p); }
  void update_event(Event* e, const Point_2& p, const X_monotone_curve_2&, bool) {
    complete_from_point(e, p);
  }
  // sc passes through e's point in its interior.
  void update_event(Event* e, Subcurve* sc) {
    Point_2 p = e->point();
    const X_monotone_curve_2& cv = sc->curve();
    if (p.red_object().is_empty() && cv.red_halfedge() != nullptr)
      p.set_red_object(typename Traits::Red_cell(cv.red_halfedge()));
    else if (p.blue_object().is_empty() && cv.blue_halfedge() != nullptr)
      p.set_blue_object(typename Traits::Blue_cell(cv.blue_halfedge()));
    e->set_point(p);
  }

  // Records what lies above each right curve of the event, from the top.
  bool after_handle_event(Event* e, Status_line_iterator above, bool on_curve) {
    const bool release = Base::after_handle_event(e, above, on_curve);
    auto& right = e->right_curves();
    Subcurve* neighbour = above == this->status_line_end() ? nullptr : *above;
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
      Subcurve* sc = *it;
      if (neighbour == nullptr) {
        // Nothing above: the other input's face is the one at the top.
        if (sc->color() == Traits::RED) sc->set_blue_halfedge_above(m_blue_top);
        if (sc->color() == Traits::BLUE) sc->set_red_halfedge_above(m_red_top);
      } else if (sc->color() != neighbour->color()) {
        // The neighbour lies on an edge of each input sc is not on.
        sc->set_red_halfedge_above(neighbour->curve().red_halfedge());
        sc->set_blue_halfedge_above(neighbour->curve().blue_halfedge());
      } else {
        sc->set_red_halfedge_above(neighbour->red_halfedge_above());
        sc->set_blue_halfedge_above(neighbour->blue_halfedge_above());
      }
      neighbour = sc;
    }
    return release;
  }

  void after_sweep() {
    m_functor->on_new_face(red_handle(m_red_top->face()), blue_handle(m_blue_top->face()),
                           result_handle(this->top_face()));
  }

  // The insertions: the construction visitor makes the features, then the
  // red and blue cells are recorded and reported.

  Halfedge_handle insert_in_face_interior(const X_monotone_curve_2& cv, Subcurve* sc) override {
    const Halfedge_handle he = Base::insert_in_face_interior(cv, sc);
    report_vertex(he->source(), sc->last_event()->point(), sc);
    report_vertex(he->target(), this->current_event()->point(), sc);
    report_edge(he->twin(), sc);
    return he;
  }

  Halfedge_handle insert_at_vertices(const X_monotone_curve_2& cv, Halfedge_handle hr,
                                     Halfedge_handle hl, Subcurve* sc, bool& new_face) override {
    const Halfedge_handle he = Base::insert_at_vertices(cv, hr, hl, sc, new_face);
    report_edge(he, sc);
    if (!new_face) return he;
    const Event* current = this->current_event();
    const bool on_top = current->has(Event::X_FINITE) && current->has(Event::Y_PLUS_INFINITY);
    report_new_face(he, sc, on_top);
    return he;
  }

  Halfedge_handle insert_from_right_vertex(const X_monotone_curve_2& cv, Halfedge_handle hr,
                                           Subcurve* sc) override {
    const Halfedge_handle he = Base::insert_from_right_vertex(cv, hr, sc);
    report_vertex(he->target(), sc->last_event()->point(), sc);
    report_edge(he, sc);
    return he;
  }

  Halfedge_handle insert_from_left_vertex(const X_monotone_curve_2& cv, Halfedge_handle hl,
                                          Subcurve* sc) override {
    const Halfedge_handle he = Base::insert_from_left_vertex(cv, hl, sc);
    report_vertex(he->target(), this->current_event()->point(), sc);
    report_edge(he->twin(), sc);
    return he;
  }

  Vertex_handle insert_isolated_vertex(const Point_2& p, Status_line_iterator above) override {
    const Vertex_handle v = Base::insert_isolated_vertex(p, above);
    const Red_vertex rv = p.red_vertex();
    const Blue_vertex bv = p.blue_vertex();
    const Subcurve* s = above == this->status_line_end() ? nullptr : *above;
    if (rv != nullptr && bv != nullptr) {
      m_functor->on_new_vertex(red_handle(rv), blue_handle(bv), result_handle(v));
    } else if (rv == nullptr) {
      // A blue vertex: the red face below the nearest red curve above it;
      // with none above, the top face now. Below a blue subcurve it is that
      // subcurve's red face, from the halfedge it recorded: with no red
      // curve above it, the top halfedge of its time, not the current one
      // (red curves from x = -infinity above it enter the status line after
      // it).
      Red_face f = m_red_top->face();
      if (s != nullptr) f = s->color() != Traits::BLUE ? s->curve().red_halfedge()->face() : red_face_at(s);
      m_functor->on_new_vertex(red_handle(f), blue_handle(bv), result_handle(v));
    } else {
      Blue_face f = m_blue_top->face();
      if (s != nullptr) f = s->color() != Traits::RED ? s->curve().blue_halfedge()->face() : blue_face_at(s);
      m_functor->on_new_vertex(red_handle(rv), blue_handle(f), result_handle(v));
    }
    return v;
  }

  Red_halfedge red_top_halfedge() const { return m_red_top; }
  Blue_halfedge blue_top_halfedge() const { return m_blue_top; }

 private:
  // The halfedge running down the left side of the frame into its
  // bottom-left corner on the side of the faces, or, when no curve reaches
  // x = -infinity, the one running along the top side into the top-left
  // corner.
  template <class Arr>
  static const typename Arr::Halfedge* top_halfedge(const Arr& arr) {
    const typename Arr::Halfedge* h = arr._corner(0)->halfedge();
    if (h->source()->x_boundary() != -1) h = h->next()->twin();
    if (h->source() == arr._corner(1)) h = h->prev();
    return h;
  }

  // Past the input's vertex at infinity that the halfedge ends at: up the
  // left side, past the top-left corner, then to the right along the top.
  template <class Arr>
  static const typename Arr::Halfedge* advance(const typename Arr::Halfedge* h, const Arr& arr) {
    h = h->twin()->next()->twin();
    if (h->source() == arr._corner(1)) h = h->prev();
    return h;
  }

  void complete_from_point(Event* e, const Point_2& p) {
    if (!e->is_finite()) return;
    Point_2 q = e->point();
    if (q.red_object().is_empty())
      q.set_red_object(p.red_object());
    else if (q.blue_object().is_empty())
      q.set_blue_object(p.blue_object());
    e->set_point(q);
  }

  // The face of the other input that contains sc, which lies on no edge of
  // that input.
  Red_face red_face_at(const Subcurve* sc) const { return sc->red_halfedge_above()->face(); }
  Blue_face blue_face_at(const Subcurve* sc) const { return sc->blue_halfedge_above()->face(); }

  void report_vertex(Vertex_handle v, const Point_2& p, const Subcurve* sc) {
    const auto nv = result_handle(v);
    if (const Red_vertex rv = p.red_vertex()) {
      if (const Blue_vertex bv = p.blue_vertex())
        m_functor->on_new_vertex(red_handle(rv), blue_handle(bv), nv);
      else if (const Blue_halfedge bh = p.blue_halfedge())
        m_functor->on_new_vertex(red_handle(rv), blue_handle(bh), nv);
      else
        m_functor->on_new_vertex(red_handle(rv), blue_handle(blue_face_at(sc)), nv);
    } else if (const Red_halfedge rh = p.red_halfedge()) {
      if (const Blue_halfedge bh = p.blue_halfedge())
        m_functor->on_new_vertex(red_handle(rh), blue_handle(bh), nv);
      else
        m_functor->on_new_vertex(red_handle(rh), blue_handle(p.blue_vertex()), nv);
    } else {
      m_functor->on_new_vertex(red_handle(red_face_at(sc)), blue_handle(p.blue_vertex()), nv);
    }
  }

  // he runs right to left.
  void report_edge(Halfedge_handle he, const Subcurve* sc) {
    const X_monotone_curve_2& cv = sc->curve();
    const auto nh = result_handle(he);
    switch (sc->color()) {
      case Traits::RED_AND_BLUE:
        m_functor->on_new_edge(red_handle(cv.red_halfedge()), blue_handle(cv.blue_halfedge()), nh);
        break;
      case Traits::RED:
        m_functor->on_new_edge(red_handle(cv.red_halfedge()), blue_handle(blue_face_at(sc)), nh);
        break;
      case Traits::BLUE:
        m_functor->on_new_edge(red_handle(red_face_at(sc)), blue_handle(cv.blue_halfedge()), nh);
        break;
    }
  }

  // he, the edge that closed the new face, runs right to left with sc's
  // input halfedges; the face lies below it, or above it when it was closed
  // on the top side. The face lies in the input faces on that side of sc's
  // input edges, and in the face at sc of an input none of whose edges
  // holds sc.
  void report_new_face(Halfedge_handle he, const Subcurve* sc, bool above) {
    const X_monotone_curve_2& cv = sc->curve();
    const Red_halfedge r = cv.red_halfedge();
    const Blue_halfedge b = cv.blue_halfedge();
    const Red_face rf = r != nullptr ? (above ? r->twin() : r)->face() : red_face_at(sc);
    const Blue_face bf = b != nullptr ? (above ? b->twin() : b)->face() : blue_face_at(sc);
    m_functor->on_new_face(red_handle(rf), blue_handle(bf),
                           result_handle(Accessor::face(above ? he->twin() : he)));
  }

  template <class Record>
  auto red_handle(const Record* r) const {
    return m_red->const_handle(r);
  }
  template <class Record>
  auto blue_handle(const Record* r) const {
    return m_blue->const_handle(r);
  }
  template <class Record>
  auto result_handle(Record* r) const {
    return this->arrangement()->handle(r);
  }

  Functor* m_functor;
  const Red_arrangement* m_red;
  const Blue_arrangement* m_blue;
  Red_halfedge m_red_top;
  Blue_halfedge m_blue_top;
};

}  // namespace VESK
