#pragma once
// The zone visitor through which the projected intersection of two surfaces
// is inserted into one face f of a merged diagram: only the pieces that run
// through f, or through a face split off from f by earlier pieces, become
// edges (an Arr_insertion_zone_visitor inserts them); pieces elsewhere are
// skipped, but the vertices of f's boundary they reach are recorded as
// touched. Overlaps are taken only along f's boundary edges. The visitor
// writes the flag bits of the new edges and isolated vertices and, at the
// end, names the new features whose decisions the face resolution sets.
//
// - "Boundary" features are those of f when the visitor is built (edges on
//   f's boundary, their vertices, f's isolated vertices) and the pieces of
//   boundary edges split later; "result faces" are f and the faces split off
//   from result faces.
// - While the visitor lives, its observer is attached to the diagram (after
//   the merge's Keep_edge_data_observer, so it hears after-notices first); it
//   keeps the tables valid through edge and face splits and gives every face
//   split off the origins of the face it came from.

#include <VESK/Arrangement_2/Arr_insertion_zone_visitor.h>
#include <VESK/Arrangement_2/Arr_observer.h>
#include <VESK/Envelope_3/Envelope_pm_records.h>

#include <list>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace VESK {

template <class Diagram>
class Resolved_face_zone_visitor {
 public:
  using Point_2 = typename Diagram::Point_2;
  using X_monotone_curve_2 = typename Diagram::X_monotone_curve_2;
  using Vertex = typename Diagram::Vertex;
  using Halfedge = typename Diagram::Halfedge;
  using Face = typename Diagram::Face;
  using Vertex_handle = typename Diagram::Vertex_handle;
  using Halfedge_handle = typename Diagram::Halfedge_handle;
  using Face_handle = typename Diagram::Face_handle;
  using Result = std::pair<Halfedge_handle, bool>;
  using F = Envelope_pm_flags;

  // The features the face resolution decides, in the order they were made.
  struct New_features {
    std::list<std::pair<Halfedge*, unsigned>> intersection_edges;  // one halfedge per edge
    std::list<Halfedge*> overlap_edges;  // the halfedge on the result side
    std::list<Vertex*> intersection_vertices;
    std::list<Face*> result_faces;
  };

  Resolved_face_zone_visitor(Diagram& d, Face_handle f) : diagram_(&d), observer_(*this, d) {
    Face* rf = Diagram::record(f);
    add_face(rf);
    auto take_ccb = [&](Halfedge* first) {
      Halfedge* g = first;
      do {
        if (!g->has_null_curve()) {
          boundary_halfedges_.insert(g);
          boundary_halfedges_.insert(g->twin());
          if (!g->target()->has_null_point()) {
            boundary_halfedge_[g->target()] = g;
            add_boundary_vertex(g->target());
          }
        }
        g = g->next();
      } while (g != first);
    };
    if (Halfedge* outer = rf->outer_halfedge()) take_ccb(outer);
    for (auto hole = rf->holes_begin(); hole != rf->holes_end(); ++hole) take_ccb(*hole);
    for (auto v = rf->isolated_vertices_begin(); v != rf->isolated_vertices_end(); ++v) {
      boundary_halfedge_[*v] = nullptr;
      add_boundary_vertex(*v);
    }
  }
  Resolved_face_zone_visitor(const Resolved_face_zone_visitor&) = delete;
  Resolved_face_zone_visitor& operator=(const Resolved_face_zone_visitor&) = delete;

  void init(Diagram& d) { inserter_.init(d); }
  void set_current_multiplicity(unsigned m) { multiplicity_ = m; }

  bool is_result_face(const Face* f) const { return result_set_.count(f) != 0; }
  bool is_boundary_halfedge(const Halfedge* h) const { return boundary_halfedges_.count(h) != 0; }

  Result found_subcurve(const X_monotone_curve_2& cv, Face_handle face, Vertex_handle left_v,
                        Halfedge_handle left_he, Vertex_handle right_v, Halfedge_handle right_he) {
    if (!is_result_face(Diagram::record(face))) {
      if (left_v != Vertex_handle()) touch(Diagram::record(left_v));
      if (right_v != Vertex_handle()) touch(Diagram::record(right_v));
      return {Halfedge_handle(), false};
    }
    const Result r = inserter_.found_subcurve(cv, face, left_v, left_he, right_v, right_he);
    Halfedge* h = Diagram::record(r.first);
    intersection_multiplicity_[h] = multiplicity_;
    intersection_multiplicity_[h->twin()] = multiplicity_;
    intersection_order_.push_back(h);
    touch(h->source());
    touch(h->target());
    constexpr std::uint32_t face_bits =
        F::EQUAL_TO_FACE_0 | F::EQUAL_TO_FACE_1 | F::SHARES_WITH_FACE_0 | F::SHARES_WITH_FACE_1;
    h->set_flags(h->flags() | face_bits);
    h->twin()->set_flags(h->twin()->flags() | face_bits);
    set_target_bits(h);
    set_target_bits(h->twin());
    return r;
  }

  // h is directed left to right and its edge contains cv.
  Result found_overlap(const X_monotone_curve_2& cv, Halfedge_handle h, Vertex_handle left_v,
                       Vertex_handle right_v) {
    if (!is_boundary_halfedge(Diagram::record(h))) {
      // Along an edge away from the result faces: as a piece outside them.
      if (left_v != Vertex_handle()) touch(Diagram::record(left_v));
      if (right_v != Vertex_handle()) touch(Diagram::record(right_v));
      return {Halfedge_handle(), false};
    }
    const Result r = inserter_.found_overlap(cv, h, left_v, right_v);
    Halfedge* g = Diagram::record(r.first);
    touch(g->source());
    touch(g->target());
    if (overlap_set_.insert(g).second) {
      overlap_set_.insert(g->twin());
      overlap_order_.push_back(g);
    }
    return r;
  }

  // An isolated intersection point at the place the point location found.
  void found_point_in_face(const Point_2& p, Face* face) {
    if (!is_result_face(face)) return;
    Vertex_handle v = diagram_->dcel_new_vertex(p);
    diagram_->dcel_add_isolated_vertex(diagram_->handle(face), v);
    Vertex* w = Diagram::record(v);
    w->set_flags(static_cast<std::uint16_t>(w->flags() | F::EQUAL_TO_FACE_0 | F::EQUAL_TO_FACE_1 |
                                            F::SHARES_WITH_FACE_0 | F::SHARES_WITH_FACE_1));
  }
  void found_point_on_edge(const Point_2& p, Halfedge* h) {
    if (!is_boundary_halfedge(h)) return;
    X_monotone_curve_2 left, right;
    diagram_->traits()->split(h->curve(), p, left, right);
    if (!h->is_directed_right()) h = h->twin();
    diagram_->split_edge(diagram_->handle(h), left, right);
  }
  void found_point_on_vertex(Vertex* v) { touch(v); }

  // The features made or reached by the insertions, for the decisions.
  void collect_new_features(New_features& out) const {
    for (Halfedge* h : intersection_order_)
      out.intersection_edges.emplace_back(h, intersection_multiplicity_.at(h));
    for (Halfedge* g : overlap_order_)
      out.overlap_edges.push_back(is_result_face(g->face()) ? g : g->twin());
    out.result_faces.assign(result_order_.begin(), result_order_.end());
    for (Vertex* x : boundary_vertices_) {
      if (touched_.count(x) == 0) continue;
      const Halfedge* b = boundary_halfedge_.at(x);
      const bool shares =
          b == nullptr ? (x->get_flag(F::SHARES_WITH_FACE_0) && x->get_flag(F::SHARES_WITH_FACE_1))
                       : (b->get_flag(F::TARGET_SHARES_WITH_FACE_0) &&
                          b->get_flag(F::TARGET_SHARES_WITH_FACE_1));
      if (shares) out.intersection_vertices.push_back(x);
    }
    for (Vertex* x : created_vertices_) {
      if (split_vertices_.count(x) != 0 && touched_.count(x) == 0) continue;
      out.intersection_vertices.push_back(x);
    }
  }

 private:
  class Observer : public Arr_observer<Diagram> {
   public:
    Observer(Resolved_face_zone_visitor& z, Diagram& d) : Arr_observer<Diagram>(d), z_(&z) {}

    void after_create_vertex(Vertex_handle v) override {
      z_->created_vertices_.push_back(Diagram::record(v));
    }

    // e1 now ends at the new vertex v; e2 runs from v to e1's former target.
    void after_split_edge(Halfedge_handle e1h, Halfedge_handle e2h) override {
      Halfedge* e1 = Diagram::record(e1h);
      Halfedge* e2 = Diagram::record(e2h);
      if (z_->overlap_set_.count(e1) != 0) {
        z_->overlap_set_.insert(e2);
        z_->overlap_set_.insert(e2->twin());
        z_->overlap_order_.push_back(e2);
      }
      if (auto it = z_->intersection_multiplicity_.find(e1);
          it != z_->intersection_multiplicity_.end()) {
        const unsigned m = it->second;
        z_->intersection_multiplicity_[e2] = m;
        z_->intersection_multiplicity_[e2->twin()] = m;
        z_->intersection_order_.push_back(e2);
      }
      if (z_->is_boundary_halfedge(e1)) {
        z_->boundary_halfedges_.insert(e2);
        z_->boundary_halfedges_.insert(e2->twin());
        Vertex* v = e1->target();
        z_->split_vertices_.insert(v);
        // c: the halfedge ending at v on the result side.
        Halfedge* c = z_->is_result_face(e1->face()) ? e1 : e2->twin();
        if (c->get_flag(F::SHARES_WITH_FACE_0) && c->get_flag(F::SHARES_WITH_FACE_1))
          z_->touched_.insert(v);
        z_->boundary_halfedge_[v] = c;
        if (!c->next()->target()->has_null_point())
          z_->boundary_halfedge_[c->next()->target()] = c->next();
        if (c == e1 && z_->is_result_face(e1->twin()->face()) &&
            !e1->twin()->target()->has_null_point())
          z_->boundary_halfedge_[e1->twin()->target()] = e1->twin();
      }
    }

    void after_split_face(Face_handle old_face, Face_handle new_face, bool) override {
      Face* o = Diagram::record(old_face);
      Face* n = Diagram::record(new_face);
      for (int i = 0; i < 2; ++i)
        if (!o->origin(i).is_empty()) n->set_origin(i, o->origin(i));
      if (z_->is_result_face(o)) z_->add_face(n);
    }

   private:
    Resolved_face_zone_visitor* z_;
  };

  void add_face(Face* f) {
    if (result_set_.insert(f).second) result_order_.push_back(f);
  }
  void add_boundary_vertex(Vertex* v) {
    if (boundary_vertex_set_.insert(v).second) boundary_vertices_.push_back(v);
  }
  bool is_boundary_vertex(const Vertex* v) const { return boundary_vertex_set_.count(v) != 0; }
  void touch(Vertex* v) {
    if (is_boundary_vertex(v)) touched_.insert(v);
  }

  // The six target bits of the new edge's halfedge h, from what h ends at.
  void set_target_bits(Halfedge* h) const {
    Vertex* x = h->target();
    bool eq0, eq1, sh0, sh1;
    if (!is_boundary_vertex(x) && split_vertices_.count(x) == 0) {
      // Made by the insertions: inside the face.
      eq0 = eq1 = sh0 = sh1 = true;
    } else if (auto it = boundary_halfedge_.find(x); it != boundary_halfedge_.end() &&
                                                     it->second != nullptr) {
      const Halfedge* d = it->second;
      eq0 = d->get_flag(F::EQUAL_TO_FACE_0) && d->get_flag(F::EQUAL_TO_TARGET_0);
      eq1 = d->get_flag(F::EQUAL_TO_FACE_1) && d->get_flag(F::EQUAL_TO_TARGET_1);
      sh0 = d->get_flag(F::TARGET_SHARES_WITH_FACE_0);
      sh1 = d->get_flag(F::TARGET_SHARES_WITH_FACE_1);
    } else {
      // An isolated vertex of the face.
      eq0 = x->get_flag(F::EQUAL_TO_FACE_0);
      eq1 = x->get_flag(F::EQUAL_TO_FACE_1);
      sh0 = x->get_flag(F::SHARES_WITH_FACE_0);
      sh1 = x->get_flag(F::SHARES_WITH_FACE_1);
    }
    h->set_flag(F::EQUAL_TO_TARGET_0, eq0);
    h->set_flag(F::EQUAL_TO_TARGET_1, eq1);
    h->set_flag(F::SHARES_WITH_TARGET_0, sh0);
    h->set_flag(F::TARGET_SHARES_WITH_FACE_0, sh0);
    h->set_flag(F::SHARES_WITH_TARGET_1, sh1);
    h->set_flag(F::TARGET_SHARES_WITH_FACE_1, sh1);
  }

  Diagram* diagram_;
  Arr_insertion_zone_visitor<Diagram> inserter_;
  unsigned multiplicity_ = 1;

  std::unordered_set<const Face*> result_set_;
  std::vector<Face*> result_order_;
  std::unordered_set<const Halfedge*> boundary_halfedges_;
  std::unordered_set<const Vertex*> boundary_vertex_set_;
  std::vector<Vertex*> boundary_vertices_;
  // A boundary vertex to a halfedge of a result face that ends at it; null for
  // an isolated vertex of f.
  std::unordered_map<const Vertex*, Halfedge*> boundary_halfedge_;
  std::unordered_set<const Vertex*> split_vertices_;
  std::unordered_set<const Vertex*> touched_;
  std::vector<Vertex*> created_vertices_;
  std::unordered_map<const Halfedge*, unsigned> intersection_multiplicity_;
  std::vector<Halfedge*> intersection_order_;
  std::unordered_set<const Halfedge*> overlap_set_;
  std::vector<Halfedge*> overlap_order_;

  Observer observer_;  // last: attached once the tables exist, detached first
};

}  // namespace VESK
