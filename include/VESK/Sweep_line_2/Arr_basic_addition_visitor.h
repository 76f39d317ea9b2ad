#pragma once
// The sweep visitor that inserts new curves into an arrangement that already
// has edges. The existing edges take part in the sweep as curves carrying
// their right-to-left halfedges, the isolated vertices as points carrying
// their vertices; only what is new is inserted. Existing halfedges serve as
// predecessors; the existing edge directly above a new component gives its
// face. Holes and isolated vertices are moved into a new face by
// point-in-face tests, not by index.
//
// Contract: the new curves meet one another and the existing curves only at
// their ends, and meet existing vertices only at their ends. The frame may
// already hold vertices at infinity; the frame halfedges step past them as
// the sweep meets them. A face is unbounded exactly when its outer cycle has
// a frame piece, decided anew for both faces of every split of an unbounded
// face.
//
// Events whose right curves include existing edges stay allocated until the
// sweep is destroyed.

#include <VESK/Sweep_line_2/Arr_basic_addition_traits.h>
#include <VESK/Sweep_line_2/Arr_construction_visitor.h>

namespace VESK {

template <class Addition_traits_, class Arrangement_, class Event_, class Subcurve_>
class Arr_basic_addition_visitor
    : public Arr_construction_visitor<Addition_traits_, Arrangement_, Event_, Subcurve_> {
 public:
  using Base = Arr_construction_visitor<Addition_traits_, Arrangement_, Event_, Subcurve_>;
  using Traits = Addition_traits_;
  using typename Base::Accessor;
  using typename Base::Event;
  using typename Base::Face_handle;
  using typename Base::Halfedge_handle;
  using typename Base::Point_2;
  using typename Base::Status_line_iterator;
  using typename Base::Subcurve;
  using typename Base::Vertex_handle;
  using typename Base::X_monotone_curve_2;

  explicit Arr_basic_addition_visitor(Arrangement_* arr) : Base(arr) {}
  ~Arr_basic_addition_visitor() override = default;

  // The frame pieces next to the corners: the lowest inside piece of the
  // left side (into BL), the leftmost of the bottom side (from BL), the
  // leftmost of the top side (into TL), the lowest of the right side (from
  // BR).
  void before_sweep() {
    Halfedge_handle h = Accessor::incident_halfedge(this->m_acc.bottom_left());
    if (Accessor::x_boundary(Accessor::source(h)) != -1) h = Accessor::twin(Accessor::next(h));
    this->m_left = h;
    this->m_bottom = Accessor::next(this->m_left);
    h = Accessor::incident_halfedge(this->m_acc.top_left());
    if (Accessor::x_boundary(Accessor::source(h)) == -1) h = Accessor::twin(Accessor::next(h));
    this->m_top = h;
    h = Accessor::incident_halfedge(this->m_acc.bottom_right());
    this->m_right =
        Accessor::x_boundary(Accessor::source(h)) == 1 ? Accessor::twin(h) : Accessor::next(h);
  }

  // An isolated vertex pushed onto an event gives the event its vertex.
  void update_event(Event* e, const Point_2& p, bool /*is_new*/) {
    if (e->point().vertex() == Vertex_handle()) {
      Point_2 q = e->point();
      q.set_vertex(p.vertex());
      e->set_point(q);
    }
  }
  void update_event(Event*, const Point_2&, const X_monotone_curve_2&, bool) {}
  void update_event(Event*, Subcurve*) {}

  void before_handle_event(Event* event) {
    if (!event->is_finite()) {
      const Subcurve* c = event->first_incident_curve();
      if (c->curve().halfedge() == Halfedge_handle()) {
        // A new curve end at infinity: a new vertex splits the frame.
        Base::before_handle_event(event);
      } else {
        step_past_existing_vertex_at_infinity(event);
      }
    }
    event->resize_inserted_right_curves();
    if (!event->has_right_curves()) {
      take_topmost_existing_left_curve(event);
      return;
    }
    std::size_t k = 0;
    bool any_existing = false;
    for (auto it = event->right_curves().rbegin(); it != event->right_curves().rend(); ++it, ++k) {
      const Halfedge_handle h = (*it)->curve().halfedge();
      if (h == Halfedge_handle()) continue;
      event->set_inserted(k);
      any_existing = true;
      if (event->has_left_curves()) {
        // Ends with the lowest existing right curve's halfedge.
        if (must_split_edge_at(*it, event)) {
          const Halfedge_handle split = split_existing_edge(h, *it, event);
          event->set_halfedge(split);
          return;
        }
        event->set_halfedge(h);
      } else if (event->halfedge() == Halfedge_handle()) {
        event->set_halfedge(h);
      }
    }
    if (event->has_left_curves() && !any_existing) take_topmost_existing_left_curve(event);
  }

  // A new curve is inserted; an existing edge only steps the event's
  // halfedge once clockwise, to that edge's halfedge into the event.
  void add_subcurve(const X_monotone_curve_2& cv, Subcurve* sc) {
    if (cv.halfedge() == Halfedge_handle()) {
      Base::add_subcurve(cv, sc);
      return;
    }
    Event* current = this->current_event();
    const Halfedge_handle g = Accessor::twin(Accessor::next(current->halfedge()));
    if (sc->originating_subcurve1() != nullptr) this->m_acc.modify_edge(g, cv.base());
    current->set_halfedge(g);
  }

  // The first existing edge at or above sc in the status line, as its
  // right-to-left halfedge (whose face lies below the edge); null for none.
  Halfedge_handle existing_halfedge_above(Subcurve* sc) const {
    for (Status_line_iterator it = sc->hint(); it != this->status_line_end(); ++it) {
      const Halfedge_handle h = (*it)->curve().halfedge();
      if (h != Halfedge_handle()) return h;
    }
    return Halfedge_handle();
  }

  Halfedge_handle insert_in_face_interior(const X_monotone_curve_2& cv, Subcurve* sc) override {
    const Vertex_handle vl = sc->last_event()->point().vertex();
    const Vertex_handle vr = this->current_event()->point().vertex();
    if (vl != Vertex_handle() && vr != Vertex_handle())
      return this->m_acc.insert_at_vertices(cv.base(), vl, vr);
    if (vl != Vertex_handle()) return this->m_acc.insert_from_left_vertex(cv.base(), vl);
    if (vr != Vertex_handle())
      return Accessor::twin(this->m_acc.insert_from_right_vertex(cv.base(), vr));
    const Halfedge_handle above = existing_halfedge_above(sc);
    const Face_handle f = above != Halfedge_handle() ? Accessor::face(above) : this->top_face();
    const Vertex_handle a = this->m_acc.new_vertex(sc->last_event()->point().base());
    const Vertex_handle b = this->m_acc.new_vertex(this->current_event()->point().base());
    return this->m_acc.insert_in_face_interior(cv.base(), f, a, b, SMALLER);
  }

  Halfedge_handle insert_at_vertices(const X_monotone_curve_2& cv, Halfedge_handle hr,
                                     Halfedge_handle hl, Subcurve*, bool& new_face) override {
    // Closing a cycle on a hole: the counterclockwise side becomes the new
    // face whichever predecessor goes first.
    bool keep = true;
    if (Accessor::on_same_hole(hr, hl)) {
      // The shorter part decides (the part from hr on when both are equal).
      keep = Accessor::part_is_shorter(hl, hr)
                 ? this->m_acc.cycle_part_is_counterclockwise(hr, hl, cv.base())
                 : !this->m_acc.cycle_part_is_counterclockwise(hl, hr, cv.base());
    }
    new_face = false;
    const Halfedge_handle res =
        keep ? this->m_acc.insert_at_vertices(cv.base(), hr, hl, LARGER, new_face, false)
             : this->m_acc.insert_at_vertices(cv.base(), hl, hr, SMALLER, new_face, false);
    if (new_face) {
      this->m_acc.fix_unbounded_after_split(res);
      this->m_acc.move_holes_into_new_face(res);
      this->m_acc.move_isolated_vertices_into_new_face(res);
    }
    return keep ? res : Accessor::twin(res);
  }

  Halfedge_handle insert_from_right_vertex(const X_monotone_curve_2& cv, Halfedge_handle hr,
                                           Subcurve* sc) override {
    const Vertex_handle v = sc->last_event()->point().vertex();
    if (v != Vertex_handle()) return this->m_acc.insert_at_vertices(cv.base(), hr, v);
    const Vertex_handle w = this->m_acc.new_vertex(sc->last_event()->point().base());
    return this->m_acc.insert_from_vertex(cv.base(), hr, w, LARGER);
  }

  Halfedge_handle insert_from_left_vertex(const X_monotone_curve_2& cv, Halfedge_handle hl,
                                          Subcurve*) override {
    const Vertex_handle v = this->current_event()->point().vertex();
    if (v != Vertex_handle()) return this->m_acc.insert_at_vertices(cv.base(), hl, v);
    const Vertex_handle w = this->m_acc.new_vertex(this->current_event()->point().base());
    return this->m_acc.insert_from_vertex(cv.base(), hl, w, SMALLER);
  }

  // Existing isolated vertices stay where they are.
  Vertex_handle insert_isolated_vertex(const Point_2& p, Status_line_iterator above) override {
    if (p.vertex() != Vertex_handle()) return Vertex_handle();
    Face_handle f = this->m_acc.unbounded_face();
    if (above != this->status_line_end()) {
      const Halfedge_handle h = existing_halfedge_above(*above);
      if (h != Halfedge_handle()) f = Accessor::face(h);
    }
    const Vertex_handle v = this->m_acc.new_vertex(p.base());
    this->m_acc.add_isolated_vertex(f, v);
    return v;
  }

  virtual Halfedge_handle split_existing_edge(Halfedge_handle, Subcurve*, Event*) {
    return Halfedge_handle();
  }
  virtual bool must_split_edge_at(Subcurve*, Event*) { return false; }

 private:
  // The frame piece of the event's side steps past the existing vertex.
  void step_past_existing_vertex_at_infinity(Event* event) {
    const auto twin = [](Halfedge_handle h) { return Accessor::twin(h); };
    if (event->x_boundary() < 0) {
      this->m_left = twin(Accessor::next(twin(this->m_left)));
      this->m_last_left_infinite_event = nullptr;
    } else if (event->x_boundary() > 0) {
      this->m_right = twin(Accessor::prev(twin(this->m_right)));
    } else if (event->y_boundary() < 0) {
      this->m_bottom = twin(Accessor::prev(twin(this->m_bottom)));
    } else {
      this->m_top = twin(Accessor::next(twin(this->m_top)));
      this->m_last_top_infinite_event = nullptr;
    }
  }

  // The topmost left curve that is an existing edge gives the event's
  // halfedge: that edge's halfedge into the event's vertex.
  void take_topmost_existing_left_curve(Event* event) {
    for (auto it = event->left_curves().rbegin(); it != event->left_curves().rend(); ++it) {
      const Halfedge_handle h = (*it)->curve().halfedge();
      if (h != Halfedge_handle()) {
        event->set_halfedge(Accessor::twin(h));
        return;
      }
    }
  }
};

}  // namespace VESK
