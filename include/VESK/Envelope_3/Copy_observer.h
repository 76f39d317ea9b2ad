#pragma once
// The observer of a face's copy during face resolution: every elementary
// change of the copy is made again, at the same place, in the merged diagram
// (the target) through the target's record-level operations, and the maps
// copy -> target grow with the new records. So the copied face and the face
// it was copied from stay isomorphic, and the target's own observers (the
// merge's Keep_edge_data_observer, New_faces_observer) hear every change.
//
// - The copy makes a vertex before the change that uses it (an edge, a split,
//   an isolated vertex); pending_ holds the copy's vertices not used yet.
// - An edge whose end is an isolated vertex of the target's face is inserted
//   with that vertex detached first, as the copy did with its own.
// - Point and curve replacements are not repeated: the target keeps its own
//   equal points and curves. Face splits are not repeated either: the
//   repeated edge insertions split the target's faces themselves.
// Included by Envelope_element_visitor_3.h.

#include <VESK/Envelope_3/Envelope_element_visitor_3.h>

namespace VESK {

template <class Traits, class Diagram>
class Envelope_element_visitor_3<Traits, Diagram>::Copy_observer : public Arr_observer<Diagram> {
 public:
  // Unattached; the zone visitor attaches it to the copy.
  Copy_observer(Diagram& copy, Diagram& target, Halfedge_map& halfedge_map,
                Vertex_map& vertex_map, Face_map& face_map)
      : copy_(&copy),
        target_(&target),
        halfedge_map_(halfedge_map),
        vertex_map_(vertex_map),
        face_map_(face_map) {}

  Diagram& copy() const { return *copy_; }
  Diagram& target() const { return *target_; }
  std::size_t pending_vertices() const { return pending_.size(); }

  void after_create_vertex(Vertex_handle v) override {
    Vertex* c = Diagram::record(v);
    vertex_map_[c] = Diagram::record(target_->dcel_new_vertex(c->point()));
    pending_.push_back(c);
  }

  void after_create_vertex_at_infinity(Vertex_handle v) override {
    vertex_map_[Diagram::record(v)] =
        Diagram::record(target_->dcel_new_vertex_at_infinity(v->x_boundary(), v->y_boundary()));
  }

  void before_create_edge(const X_monotone_curve_2&, Vertex_handle a, Vertex_handle b) override {
    edge_a_ = Diagram::record(a);
    edge_b_ = Diagram::record(b);
  }

  void after_create_edge(Halfedge_handle e) override {
    Vertex* const a = edge_a_;
    Vertex* const b = edge_b_;
    bool a_new = false, b_new = false;
    if (pending_.size() >= 2) {
      a_new = b_new = true;
    } else if (pending_.size() == 1) {
      a_new = pending_.front() == a;
      b_new = !a_new;
    }
    pending_.clear();
    Vertex* ta = mapped(vertex_map_, a);
    Vertex* tb = mapped(vertex_map_, b);
    // An isolated end in the copy was detached there; the same here.
    if (!a_new && ta->is_isolated()) {
      target_->_detach_isolated_vertex(ta);
      a_new = true;
    }
    if (!b_new && tb->is_isolated()) {
      target_->_detach_isolated_vertex(tb);
      b_new = true;
    }
    Halfedge* g = Diagram::record(e);  // the new copy halfedge from a to b
    if (g->source() != a) g = g->twin();
    Halfedge* const gt = g->twin();
    const X_monotone_curve_2& cv = g->curve();
    Halfedge* h;  // its image, from ta to tb
    if (a_new && b_new) {
      // A new hole of the face.
      h = target_->_insert_in_face_interior(cv, mapped(face_map_, g->face()), ta, tb,
                                            insertion_direction(g));
    } else if (!a_new && !b_new) {
      // Between two vertices with edges: the face may split, the new face
      // lying on g's side in the copy and on h's side in the target.
      bool new_face = false;
      const bool both_unbounded = g->face()->is_unbounded() && gt->face()->is_unbounded();
      h = target_->_insert_at_vertices(cv, mapped(halfedge_map_, g->prev()),
                                       mapped(halfedge_map_, gt->prev()), insertion_direction(g),
                                       new_face, both_unbounded);
      if (new_face) face_map_[g->face()] = h->face();
    } else if (b_new) {
      h = target_->_insert_from_vertex(cv, mapped(halfedge_map_, g->prev()), tb,
                                       insertion_direction(g));
    } else {
      h = target_
              ->_insert_from_vertex(cv, mapped(halfedge_map_, gt->prev()), ta,
                                    insertion_direction(gt))
              ->twin();
    }
    halfedge_map_[g] = h;
    halfedge_map_[gt] = h->twin();
  }

  void before_split_edge(Halfedge_handle e, Vertex_handle v, const X_monotone_curve_2&,
                         const X_monotone_curve_2&) override {
    split_edge_ = Diagram::record(e);
    split_vertex_ = Diagram::record(v);
  }

  // e1 now ends at the new vertex; e2 runs from it to e1's former target.
  void after_split_edge(Halfedge_handle e1, Halfedge_handle e2) override {
    drop_pending(split_vertex_);
    Halfedge* h = target_->_split_edge(mapped(halfedge_map_, split_edge_),
                                       mapped(vertex_map_, split_vertex_), e1->curve(),
                                       e2->curve());
    map_next(Diagram::record(e2), h);
  }

  void before_split_fictitious_edge(Halfedge_handle e, Vertex_handle v) override {
    frame_edge_ = Diagram::record(e);
    frame_vertex_ = Diagram::record(v);
  }

  void after_split_fictitious_edge(Halfedge_handle, Halfedge_handle e2) override {
    Halfedge* h = target_->_split_frame_edge(mapped(halfedge_map_, frame_edge_),
                                             mapped(vertex_map_, frame_vertex_));
    map_next(Diagram::record(e2), h);
  }

  void before_add_isolated_vertex(Face_handle f, Vertex_handle) override {
    isolated_face_ = Diagram::record(f);
  }

  void after_add_isolated_vertex(Vertex_handle v) override {
    drop_pending(Diagram::record(v));
    target_->_add_isolated_vertex(mapped(face_map_, isolated_face_),
                                  mapped(vertex_map_, Diagram::record(v)));
  }

  void before_move_hole(Face_handle from, Face_handle to, Halfedge_handle) override {
    move_from_ = Diagram::record(from);
    move_to_ = Diagram::record(to);
  }

  void after_move_hole(Halfedge_handle h) override {
    target_->dcel_move_hole(target_->handle(mapped(face_map_, move_from_)),
                            target_->handle(mapped(face_map_, move_to_)),
                            target_->handle(mapped(halfedge_map_, Diagram::record(h))));
  }

  void before_move_isolated_vertex(Face_handle from, Face_handle to, Vertex_handle) override {
    move_from_ = Diagram::record(from);
    move_to_ = Diagram::record(to);
  }

  void after_move_isolated_vertex(Vertex_handle v) override {
    target_->dcel_move_isolated_vertex(target_->handle(mapped(face_map_, move_from_)),
                                       target_->handle(mapped(face_map_, move_to_)),
                                       target_->handle(mapped(vertex_map_, Diagram::record(v))));
  }

 private:
  // The split vertex was the last one made.
  void drop_pending(const Vertex* v) {
    assert(!pending_.empty() && pending_.back() == v && "the split vertex was made just before");
    (void)v;
    if (!pending_.empty()) pending_.pop_back();
  }
  // e2 (and its twin) of the copy's split map to the halfedge after h.
  void map_next(Halfedge* e2, Halfedge* h) {
    halfedge_map_[e2] = h->next();
    halfedge_map_[e2->twin()] = h->next()->twin();
  }

  Diagram* copy_;
  Diagram* target_;
  Halfedge_map& halfedge_map_;
  Vertex_map& vertex_map_;
  Face_map& face_map_;
  std::deque<Vertex*> pending_;
  Vertex* edge_a_ = nullptr;
  Vertex* edge_b_ = nullptr;
  Vertex* split_vertex_ = nullptr;
  Vertex* frame_vertex_ = nullptr;
  Halfedge* split_edge_ = nullptr;
  Halfedge* frame_edge_ = nullptr;
  Face* isolated_face_ = nullptr;
  Face* move_from_ = nullptr;
  Face* move_to_ = nullptr;
};

}  // namespace VESK
