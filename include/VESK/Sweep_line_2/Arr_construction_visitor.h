#pragma once
// The sweep visitor that builds the DCEL of an arrangement directly while the
// basic sweep passes over x-monotone curves that meet only at their ends.
//
// Contract: the arrangement holds only its fictitious frame when the sweep
// starts; the events come in sweep order. No point location is made: every
// curve is inserted when the sweep reaches its right end, from the
// predecessor halfedges carried on the events (an event's halfedge has the
// event's vertex as target). A component that starts inside some face is
// first put into the top face and moved into the face that contains it when
// the sweep closes that face; it is found through small integer indices
// attached to the curve (and then the right-to-left halfedge) directly above
// its leftmost point. Curve ends at infinity get vertices at infinity that
// split the frame's sides in sweep order.
//
// Conventions: a halfedge runs left to right when its target is the
// lexicographically larger end (the upper end of a vertical edge). To step
// around a vertex replaces an incoming halfedge h by twin(next(h)), the next
// incoming halfedge clockwise. A comparison of -1 passed to the arrangement
// makes the new edge run left to right from its first vertex, +1 right to
// left. A face is unbounded exactly when its outer cycle has a halfedge
// without a curve (a frame piece); every face split on the outer boundary of
// an unbounded face re-decides both faces by that rule.
//
// Cost: one pass over the events; each curve costs one low-level insertion
// and the stepping around its left vertex; relocation reads the index lists
// of the new face's boundary and keeps its own stack.
//
// Ownership: the visitor owns its tables. It frees an event once its last
// right curve has an edge; the DCEL records belong to the arrangement.

#include <cassert>
#include <cstddef>
#include <list>
#include <vector>

#include <VESK/Support/Handle_hash_map.h>
#include <VESK/Support/Index_hash_table.h>
#include <VESK/Sweep_line_2/Arr_construction_event.h>
#include <VESK/Sweep_line_2/Arr_sweep_accessor.h>
#include <VESK/Sweep_line_2/Basic_sweep_line_2.h>

namespace VESK {

template <class Traits_, class Arrangement_, class Event_, class Subcurve_>
class Arr_construction_visitor : public Empty_visitor<Traits_, Subcurve_, Event_> {
 public:
  using Base = Empty_visitor<Traits_, Subcurve_, Event_>;
  using Traits = Traits_;
  using Arrangement = Arrangement_;
  using Event = Event_;
  using Subcurve = Subcurve_;
  using Accessor = Arr_sweep_accessor<Arrangement>;
  using Vertex_handle = typename Accessor::Vertex_handle;
  using Halfedge_handle = typename Accessor::Halfedge_handle;
  using Face_handle = typename Accessor::Face_handle;
  using Point_2 = typename Traits::Point_2;
  using X_monotone_curve_2 = typename Traits::X_monotone_curve_2;
  using Status_line_iterator = typename Base::Status_line_iterator;
  using Index_list = std::list<unsigned>;

  explicit Arr_construction_visitor(Arrangement* arr) : m_arr(arr), m_acc(*arr) {}
  // For the many short sweeps of small jobs: the tables start at `table_cells`
  // cells (a power of two, at least 2) and grow as needed.
  Arr_construction_visitor(Arrangement* arr, std::size_t table_cells)
      : m_arr(arr),
        m_acc(*arr),
        m_isolated_vertices(table_cells, 2),
        m_index_lists(table_cells, 2) {}
  ~Arr_construction_visitor() override = default;

  // Locates the four inside frame halfedges of the still empty arrangement:
  // left TL to BL, bottom BL to BR, right BR to TR, top TR to TL.
  void before_sweep() {
    const Halfedge_handle h = Accessor::incident_halfedge(m_acc.top_left());
    m_left = Accessor::source(h) == m_acc.bottom_left() ? Accessor::twin(h) : Accessor::next(h);
    m_bottom = Accessor::next(m_left);
    m_right = Accessor::next(m_bottom);
    m_top = Accessor::next(m_right);
  }

  // Acts only for an event at infinity: its vertex splits one frame side.
  void before_handle_event(Event* event) {
    if (event->is_finite()) return;
    const int xc = event->x_boundary();
    const int yc = event->y_boundary();
    const Vertex_handle v = m_acc.new_vertex_at_infinity(xc, yc);
    if (xc < 0) {
      // Left side, met bottom to top: the piece above v runs down into v.
      m_left = m_acc.split_frame_edge(m_left, v);
      event->set_halfedge(m_left);
      if (m_last_left_infinite_event != nullptr)
        m_last_left_infinite_event->set_halfedge(Accessor::next(m_left));
      m_last_left_infinite_event = event;
    } else if (xc > 0) {
      // Right side, met bottom to top.
      m_right = m_acc.split_frame_edge(m_right, v);
      event->set_halfedge(m_right);
      m_right = Accessor::next(m_right);
    } else if (yc < 0) {
      // Bottom side, met left to right.
      m_bottom = m_acc.split_frame_edge(m_bottom, v);
      event->set_halfedge(m_bottom);
      m_bottom = Accessor::next(m_bottom);
    } else {
      // Top side, met left to right: the piece right of v runs left into v;
      // the components that saw nothing above them so far go to the piece
      // left of v.
      m_top = m_acc.split_frame_edge(m_top, v);
      event->set_halfedge(m_top);
      if (m_last_top_infinite_event != nullptr)
        m_last_top_infinite_event->set_halfedge(Accessor::next(m_top));
      m_last_top_infinite_event = event;
      Index_list& list = m_index_lists[Accessor::next(m_top)];
      list.clear();
      list.splice(list.end(), m_top_face_indices);
    }
  }

  // Inserts the piece of sc from its last event to the current event.
  void add_subcurve(const X_monotone_curve_2& cv, Subcurve* sc) {
    Event* last = sc->last_event();
    Event* current = this->current_event();
    const int jumps = last->halfedge_jump_count(sc);
    Halfedge_handle res;
    if (last->halfedge() != Halfedge_handle()) {
      Halfedge_handle hl = last->halfedge();
      for (int i = 0; i < jumps; ++i) hl = Accessor::twin(Accessor::next(hl));
      if (current->halfedge() != Halfedge_handle()) {
        bool new_face = false;
        res = Accessor::twin(insert_at_vertices(cv, current->halfedge(), hl, sc, new_face));
      } else {
        res = insert_from_left_vertex(cv, hl, sc);
      }
    } else if (current->halfedge() != Halfedge_handle()) {
      res = Accessor::twin(insert_from_right_vertex(cv, current->halfedge(), sc));
    } else {
      res = insert_in_face_interior(cv, sc);
    }
    // res runs left to right and ends at the current event's vertex.
    if (!last->has_left_curves() && last->is_topmost_inserted(sc)) {
      last->set_halfedge(Accessor::twin(res));
      if (sc->has_valid_index()) set_index_halfedge(sc->index(), Accessor::twin(res));
    }
    current->set_halfedge(res);
    if (last->decrement_pending_right_curves() == 0) {
      if (m_last_top_infinite_event == last) m_last_top_infinite_event = nullptr;
      this->sweep_line()->free_event(last);
    }
    sc->indices_below().clear();
  }

  bool after_handle_event(Event* event, Status_line_iterator above, bool /*on_curve*/) {
    if (!event->has_left_curves() && !event->has_right_curves()) {
      // An isolated point.
      const Vertex_handle v = insert_isolated_vertex(event->point(), above);
      ++m_index_counter;
      m_isolated_vertices.access(m_index_counter) = v;
      set_index_halfedge(m_index_counter, Halfedge_handle());
      index_list_above(above).push_back(m_index_counter);
      return true;
    }
    if (!event->has_left_curves() && event->is_finite()) {
      // The leftmost point of a component; events at infinity are connected
      // to the frame and need no index.
      ++m_index_counter;
      event->right_curves().back()->set_index(m_index_counter);
      index_list_above(above).push_back(m_index_counter);
    }
    for (Subcurve* sc : event->left_curves()) sc->set_last_event(event);
    if (event->has_right_curves()) {
      event->resize_inserted_right_curves();
      for (Subcurve* sc : event->right_curves()) sc->set_last_event(event);
      return false;
    }
    if (m_last_top_infinite_event == event) m_last_top_infinite_event = nullptr;
    return true;
  }

  // The insertions, in the slot order of the derived visitors.

  // Both ends are new vertices; the result runs left to right.
  virtual Halfedge_handle insert_in_face_interior(const X_monotone_curve_2& cv, Subcurve* sc) {
    const Vertex_handle vl = m_acc.new_vertex(Accessor::base_point(sc->last_event()->point()));
    const Vertex_handle vr = m_acc.new_vertex(Accessor::base_point(this->current_event()->point()));
    const Halfedge_handle res =
        m_acc.insert_in_face_interior(Accessor::base_curve(cv), top_face(), vl, vr, SMALLER);
    move_indices(sc, Accessor::twin(res));
    return res;
  }

  // Both ends exist: hr ends at the right vertex, hl at the left one. The
  // result runs from the right vertex to the left one; new_face tells
  // whether a face was split, the new face being incident to the result (to
  // its twin at the upper end of a vertical curve on the top side).
  virtual Halfedge_handle insert_at_vertices(const X_monotone_curve_2& cv, Halfedge_handle hr,
                                             Halfedge_handle hl, Subcurve* sc, bool& new_face) {
    const bool unbounded = !Accessor::has_curve(hr) || !Accessor::has_curve(hl);
    const Event* current = this->current_event();
    const bool swapped = current->has(Event::X_FINITE) && current->has(Event::Y_PLUS_INFINITY);
    new_face = false;
    Halfedge_handle res;
    if (swapped) {
      // Upper end of a vertical curve on the top side: the new face lies
      // west of the curve.
      res = m_acc.insert_at_vertices(Accessor::base_curve(cv), hl, hr, SMALLER, new_face, unbounded);
      move_indices(sc, Accessor::twin(res));
    } else {
      res = m_acc.insert_at_vertices(Accessor::base_curve(cv), hr, hl, LARGER, new_face, unbounded);
      move_indices(sc, res);
    }
    if (new_face) {
      m_acc.fix_unbounded_after_split(res);
      relocate_in_new_face(res);
    }
    return swapped ? Accessor::twin(res) : res;
  }

  // Only the right end exists; the result runs right to left.
  virtual Halfedge_handle insert_from_right_vertex(const X_monotone_curve_2& cv,
                                                   Halfedge_handle hr, Subcurve* sc) {
    const Vertex_handle v = m_acc.new_vertex(Accessor::base_point(sc->last_event()->point()));
    const Halfedge_handle res = m_acc.insert_from_vertex(Accessor::base_curve(cv), hr, v, LARGER);
    move_indices(sc, res);
    return res;
  }

  // Only the left end exists; the result runs left to right.
  virtual Halfedge_handle insert_from_left_vertex(const X_monotone_curve_2& cv,
                                                  Halfedge_handle hl, Subcurve* sc) {
    const Vertex_handle v = m_acc.new_vertex(Accessor::base_point(this->current_event()->point()));
    const Halfedge_handle res = m_acc.insert_from_vertex(Accessor::base_curve(cv), hl, v, SMALLER);
    move_indices(sc, Accessor::twin(res));
    return res;
  }

  // A point without curves, placed in the top face until a face closes
  // around it.
  virtual Vertex_handle insert_isolated_vertex(const Point_2& p, Status_line_iterator /*above*/) {
    const Vertex_handle v = m_acc.new_vertex(Accessor::base_point(p));
    m_acc.add_isolated_vertex(top_face(), v);
    return v;
  }

  // Moves into h's face the holes and isolated vertices whose indices the
  // right-to-left halfedges of h's cycle list, and, below each moved hole,
  // those its own cycle lists, in the pre-order of a recursive walk (the
  // order of a face's hole list matters downstream). The walk keeps an
  // explicit stack, so a tall stack of nested components cannot exhaust the
  // call stack.
  void relocate_in_new_face(Halfedge_handle h) {
    const Face_handle f = Accessor::face(h);
    struct Frame {
      Halfedge_handle start, g;
      const Index_list* list;
      Index_list::const_iterator it;
    };
    std::vector<Frame> stack;
    const auto push = [&](Halfedge_handle start) {
      const Index_list* list = &indices_of(start);
      stack.push_back(Frame{start, start, list, list->begin()});
    };
    push(h);
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.it == top.list->end()) {
        top.g = Accessor::next(top.g);
        if (top.g == top.start) {
          stack.pop_back();
          continue;
        }
        top.list = &indices_of(top.g);
        top.it = top.list->begin();
        continue;
      }
      const unsigned k = *top.it++;
      const Halfedge_handle e = k < m_halfedge_table.size() ? m_halfedge_table[k] : Halfedge_handle();
      if (e == Halfedge_handle()) {
        // An isolated point's index; a vertex that is no longer isolated
        // moves with its cycle.
        const Vertex_handle v = m_isolated_vertices.lookup(k);
        const Face_handle from = v != Vertex_handle() ? Accessor::face_of_isolated(v) : Face_handle();
        if (from != Face_handle() && from != f) m_acc.move_isolated_vertex(from, f, v);
        continue;
      }
      const Halfedge_handle t = Accessor::twin(e);
      if (Accessor::face(t) != f) {
        m_acc.move_hole(Accessor::face(t), f, t);
        push(t);  // may move `top`
      }
    }
  }

  void set_index_halfedge(unsigned k, Halfedge_handle h) {
    if (m_halfedge_table.size() <= k) m_halfedge_table.resize(2 * std::size_t(k));
    m_halfedge_table[k] = h;
  }

  Face_handle top_face() const { return Accessor::face(m_top); }
  Arrangement* arrangement() const { return m_arr; }

 protected:
  // The index list of a right-to-left halfedge; other halfedges have none.
  const Index_list& indices_of(Halfedge_handle g) const {
    if (Accessor::is_left_to_right(g)) return m_no_indices;
    return m_index_lists.lookup(g);
  }

  Index_list& index_list_above(Status_line_iterator above) {
    if (above == this->status_line_end()) return m_top_face_indices;
    return (*above)->indices_below();
  }

  // Hands the indices waiting below sc to the new edge's right-to-left
  // halfedge.
  void move_indices(Subcurve* sc, Halfedge_handle right_to_left) {
    if (sc->indices_below().empty()) return;
    Index_list& list = m_index_lists[right_to_left];
    list.clear();
    list.splice(list.end(), sc->indices_below());
  }

  Arrangement* m_arr;
  Accessor m_acc;
  unsigned m_index_counter = 0;
  std::vector<Halfedge_handle> m_halfedge_table = std::vector<Halfedge_handle>(1);
  Index_hash_table<Vertex_handle> m_isolated_vertices{512};
  Handle_hash_map<Halfedge_handle, Index_list> m_index_lists{512};
  Halfedge_handle m_left{}, m_top{}, m_bottom{}, m_right{};
  Index_list m_top_face_indices;
  Event* m_last_left_infinite_event = nullptr;
  Event* m_last_top_infinite_event = nullptr;
  const Index_list m_no_indices;
};

}  // namespace VESK
