#pragma once
// The zone visitor through which the projected intersection of two surfaces
// goes into the copy of a face f of a merged diagram, and the observer of the
// copy that keeps its tables valid.
//
// - Only pieces that run through a copied face (the copy of f, or a face split
//   off from one) are inserted, by an Arr_insertion_zone_visitor; pieces
//   elsewhere are skipped, but the copied vertices they reach are touched.
// - Copied records are those the copy holds when the visitor is built (f's
//   boundary halfedges and vertices, f's isolated vertices) and the pieces of
//   copied halfedges split later.
// - Every table holds records of the copy; flag bits are read and written only
//   on the merged diagram's records, reached through the maps. The
//   Copy_observer (attached first) repeats each change in the merged diagram;
//   the Copied_face_observer (attached second, so it hears after-notices
//   first) extends the tables.
// - collect_new_features names, as merged-diagram records, the new
//   intersection edges with their multiplicities, the boundary edges an
//   intersection runs along (on the copied side), the vertices on the
//   intersection and every part of f, in the order of the copy's lists.
// Included by Envelope_element_visitor_3.h.

#include <VESK/Envelope_3/Envelope_element_visitor_3.h>

namespace VESK {

namespace envelope_detail {

// A set of records: a Handle_hash_map whose values are not read.
template <class Record>
class Record_set {
 public:
  // The smallest power of two >= max(n, minimum) primary cells.
  Record_set(std::size_t n, std::size_t minimum) : map_(n, minimum) {}
  void insert(const Record* r) { map_[r] = 1; }
  bool contains(const Record* r) const { return map_.is_defined(r); }
  void clear() { map_.clear(); }

 private:
  Handle_hash_map<const Record*, char> map_;
};

}  // namespace envelope_detail

// The point goes to the zone visitor's handler of the cell where the point
// location finds it; the result is the vertex at the point, or null when
// nothing was inserted.
template <class Arrangement, class Point_location, class Zone_visitor>
typename Arrangement::Vertex_handle insert_point(Arrangement& arr,
                                                 const typename Arrangement::Point_2& p,
                                                 const Point_location& pl, Zone_visitor& visitor) {
  const Object where = pl.locate(p);
  Arr_global_change_guard<Arrangement> guard(arr);
  visitor.init(arr);
  typename Arrangement::Face_const_handle f;
  typename Arrangement::Halfedge_const_handle h;
  typename Arrangement::Vertex_const_handle v;
  // The location names records of this very arrangement.
  if (where.assign(f))
    return visitor.found_point_in_face(
        p, arr.handle(const_cast<typename Arrangement::Face*>(Arrangement::record(f))));
  if (where.assign(h))
    return visitor.found_point_on_edge(
        p, arr.handle(const_cast<typename Arrangement::Halfedge*>(Arrangement::record(h))));
  if (where.assign(v))
    return visitor.found_point_on_vertex(
        p, arr.handle(const_cast<typename Arrangement::Vertex*>(Arrangement::record(v))));
  throw std::logic_error("insert_point: the point was not located");
}

template <class Traits, class Diagram>
class Envelope_element_visitor_3<Traits, Diagram>::Copied_face_observer
    : public Arr_observer<Diagram> {
 public:
  explicit Copied_face_observer(Copied_face_zone_visitor& zone) : zone_(&zone) {}

  // e1 now ends at the new vertex v; e2 runs from v to e1's former target.
  void after_split_edge(Halfedge_handle e1h, Halfedge_handle e2h) override {
    Copied_face_zone_visitor& z = *zone_;
    Halfedge* e1 = Diagram::record(e1h);
    Halfedge* e2 = Diagram::record(e2h);
    if (z.overlap_halfedges_.contains(e1)) {
      z.overlap_halfedges_.insert(e2);
      z.overlap_halfedges_.insert(e2->twin());
    }
    if (z.intersection_halfedges_.is_defined(e1)) {
      const unsigned m = z.intersection_halfedges_.lookup(e1);
      z.intersection_halfedges_[e2] = m;
      z.intersection_halfedges_[e2->twin()] = m;
    }
    if (z.copied_halfedges_.contains(e1)) {
      z.copied_halfedges_.insert(e2);
      z.copied_halfedges_.insert(e2->twin());
      Vertex* v = e1->target();
      // c: the halfedge that ends at v on the copied side.
      Halfedge* c = z.copied_faces_.contains(e1->face()) ? e1 : e2->twin();
      // The edge's image seen from the copied face (e1 may lie on the other
      // side, whose bits speak of another face).
      const Halfedge* d = z.image(c == e1 ? e1 : e1->twin());
      if (d->get_flag(F::SHARES_WITH_FACE_0) && d->get_flag(F::SHARES_WITH_FACE_1))
        z.touched_vertices_.insert(v);
      z.split_vertices_.insert(v);
      z.boundary_halfedge_[v] = c;
      z.boundary_halfedge_[c->next()->target()] = c->next();
      if (c == e1 && z.copied_faces_.contains(e1->twin()->face()))
        z.boundary_halfedge_[e1->twin()->target()] = e1->twin();
    }
  }

  void after_split_face(Face_handle old_face, Face_handle new_face, bool) override {
    if (zone_->copied_faces_.contains(Diagram::record(old_face)))
      zone_->copied_faces_.insert(Diagram::record(new_face));
  }

 private:
  Copied_face_zone_visitor* zone_;
};

template <class Traits, class Diagram>
class Envelope_element_visitor_3<Traits, Diagram>::Copied_face_zone_visitor {
 public:
  using Result = std::pair<Halfedge_handle, bool>;
  template <class Record>
  using Record_set = envelope_detail::Record_set<Record>;
  // The intersection goes through the vertices where it split f's edges; this
  // visitor only adds vertices and edges.
  static constexpr bool classify_boundary_vertices = true;

  // What the visitor records of the copy; a merge reuses one set for all its
  // faces, cleared before each.
  struct Tables {
    Tables(std::size_t halfedges, std::size_t vertices, std::size_t faces)
        : copied_halfedges(halfedges, small_table),
          copied_vertices(vertices, small_table),
          split_vertices(vertices, small_table),
          boundary_halfedge(vertices, small_table),
          overlap_halfedges(halfedges, small_table),
          intersection_halfedges(halfedges, small_table),
          copied_faces(faces, small_table),
          touched_vertices(vertices, small_table) {}
    void clear() {
      copied_halfedges.clear();
      copied_vertices.clear();
      split_vertices.clear();
      boundary_halfedge.clear();
      overlap_halfedges.clear();
      intersection_halfedges.clear();
      copied_faces.clear();
      touched_vertices.clear();
    }
    Record_set<Halfedge> copied_halfedges;
    Record_set<Vertex> copied_vertices;
    Record_set<Vertex> split_vertices;
    Handle_hash_map<const Vertex*, Halfedge*> boundary_halfedge;
    Record_set<Halfedge> overlap_halfedges;
    Handle_hash_map<const Halfedge*, unsigned> intersection_halfedges;
    Record_set<Face> copied_faces;
    Record_set<Vertex> touched_vertices;
  };

  // With tables of its own, sized for the copy.
  Copied_face_zone_visitor(Diagram& merged, Diagram& copy, Face* f, Face* copied_face,
                           Halfedge_map& halfedge_map, Vertex_map& vertex_map, Face_map& face_map,
                           Halfedge_list& overlap_edges, Intersection_edge_list& intersection_edges,
                           Face_list& result_faces, Vertex_list& intersection_vertices,
                           const Envelope_element_visitor_3& visitor)
      : Copied_face_zone_visitor(merged, copy, f, copied_face, halfedge_map, vertex_map,
                                 face_map, overlap_edges, intersection_edges, result_faces,
                                 intersection_vertices, visitor, nullptr) {}
  // With `tables`, which it clears, then fills.
  Copied_face_zone_visitor(Diagram& merged, Diagram& copy, Face* f, Face* copied_face,
                           Halfedge_map& halfedge_map, Vertex_map& vertex_map, Face_map& face_map,
                           Halfedge_list& overlap_edges, Intersection_edge_list& intersection_edges,
                           Face_list& result_faces, Vertex_list& intersection_vertices,
                           const Envelope_element_visitor_3& visitor, Tables& tables)
      : Copied_face_zone_visitor(merged, copy, f, copied_face, halfedge_map, vertex_map,
                                 face_map, overlap_edges, intersection_edges, result_faces,
                                 intersection_vertices, visitor, &tables) {}

 private:
  Copied_face_zone_visitor(Diagram& merged, Diagram& copy, Face* f, Face* copied_face,
                           Halfedge_map& halfedge_map, Vertex_map& vertex_map, Face_map& face_map,
                           Halfedge_list& overlap_edges, Intersection_edge_list& intersection_edges,
                           Face_list& result_faces, Vertex_list& intersection_vertices,
                           const Envelope_element_visitor_3& visitor, Tables* tables)
      : own_tables_(tables != nullptr ? nullptr
                                      : std::make_unique<Tables>(copy.number_of_halfedges(),
                                                                 copy.number_of_vertices(),
                                                                 copy.number_of_faces())),
        tables_(tables != nullptr ? *tables : *own_tables_),
        copy_(&copy),
        merged_(&merged),
        f_(f),
        halfedge_map_(halfedge_map),
        vertex_map_(vertex_map),
        face_map_(face_map),
        overlap_edges_(overlap_edges),
        intersection_edges_(intersection_edges),
        result_faces_(result_faces),
        intersection_vertices_(intersection_vertices),
        visitor_(&visitor),
        copied_halfedges_(tables_.copied_halfedges),
        copied_vertices_(tables_.copied_vertices),
        split_vertices_(tables_.split_vertices),
        boundary_halfedge_(tables_.boundary_halfedge),
        overlap_halfedges_(tables_.overlap_halfedges),
        intersection_halfedges_(tables_.intersection_halfedges),
        copied_faces_(tables_.copied_faces),
        touched_vertices_(tables_.touched_vertices),
        copy_observer_(copy, merged, halfedge_map, vertex_map, face_map),
        copied_face_observer_(*this) {
    if (own_tables_ == nullptr) tables_.clear();
    copied_faces_.insert(copied_face);
    for (auto h = copy.halfedges_begin(); h != copy.halfedges_end(); ++h) {
      Halfedge* g = Diagram::record(h);
      if (g->has_null_curve()) continue;
      copied_halfedges_.insert(g);
      if (g->face() == copied_face && !g->target()->has_null_point())
        boundary_halfedge_[g->target()] = g;
    }
    for (auto v = copy.vertices_begin(); v != copy.vertices_end(); ++v) {
      Vertex* x = Diagram::record(v);
      if (x->has_null_point()) continue;
      copied_vertices_.insert(x);
      if (x->is_isolated()) boundary_halfedge_[x] = nullptr;
    }
    copy_observer_.attach(copy);
    copied_face_observer_.attach(copy);
  }

 public:
  Copied_face_zone_visitor(const Copied_face_zone_visitor&) = delete;
  Copied_face_zone_visitor& operator=(const Copied_face_zone_visitor&) = delete;
  // The members' destructors unregister the Copied_face_observer, then the
  // Copy_observer, from the copy without notices.
  virtual ~Copied_face_zone_visitor() = default;

  void init(Diagram& arr) { inserter_.init(arr); }
  void set_current_multiplicity(unsigned m) { current_multiplicity_ = m; }
  // Whether the curves to be inserted are the only projected intersection of
  // f's two surfaces (the first of each origin), a single curve.
  void set_only_intersection_curve(bool only) {
    only_curve_ = only;
    if constexpr (locus_traits)
      if (only)
        for (int i = 0; i < 2; ++i) face_surface_[i] = &first_origin_surface<Diagram>(*f_, i);
  }

  // Whether x lies on the curve being inserted, known without numbers. With
  // traits whose intersection curve of two surfaces is the whole locus where
  // their heights are equal, it holds for a vertex whose image is decided
  // BOTH and whose two origins list f's two surfaces:
  // - every surface of an origin's list is lowest of its diagram over that
  //   feature, so f's surface i has origin i's lowest height at the vertex;
  // - whatever decides a vertex BOTH does so from equal lowest heights of the
  //   two diagrams there: a split at a point of the two surfaces'
  //   intersection, an edge or face decided BOTH (equal over it) passing its
  //   decision on, or a vertex of an earlier zone, on that face's curve.
  // So f's two surfaces are equal at the vertex. Planes' vertical pieces are
  // no counterexample: faces never carry them, and no list mixes them with
  // other planes. Identity of the surfaces is asked, so nothing is computed.
  bool known_on_curve(const Vertex* x) const {
    if constexpr (!locus_traits) {
      return false;
    } else {
      if (!only_curve_ || !vertex_map_.is_defined(x)) return false;
      const Vertex* w = vertex_map_.lookup(x);
      return known_on_intersection(*w, *face_surface_[0], *face_surface_[1]);
    }
  }
  const Copy_observer& copy_observer() const { return copy_observer_; }
  const Envelope_element_visitor_3& element_visitor() const { return *visitor_; }
  Face* resolved_face() const { return f_; }

  bool is_copied_face(Face_handle face) const {
    return copied_faces_.contains(Diagram::record(face));
  }
  bool is_copied_halfedge(Halfedge_handle h) const {
    return copied_halfedges_.contains(Diagram::record(h));
  }

  Result found_subcurve(const X_monotone_curve_2& cv, Face_handle face, Vertex_handle left_v,
                        Halfedge_handle left_he, Vertex_handle right_v, Halfedge_handle right_he) {
    if (!is_copied_face(face)) {
      // Outside the copied faces: nothing inserted, the ends it reaches touched.
      if (left_v != Vertex_handle()) touch(Diagram::record(left_v));
      if (right_v != Vertex_handle()) touch(Diagram::record(right_v));
      return {Halfedge_handle(), false};
    }
    const Result r = inserter_.found_subcurve(cv, face, left_v, left_he, right_v, right_he);
    Halfedge* h = Diagram::record(r.first);
    intersection_halfedges_[h] = current_multiplicity_;
    intersection_halfedges_[h->twin()] = current_multiplicity_;
    touch(h->source());
    touch(h->target());
    Halfedge* o = image(h);
    constexpr std::uint32_t face_bits =
        F::EQUAL_TO_FACE_0 | F::EQUAL_TO_FACE_1 | F::SHARES_WITH_FACE_0 | F::SHARES_WITH_FACE_1;
    o->set_flags(o->flags() | face_bits);
    o->twin()->set_flags(o->twin()->flags() | face_bits);
    set_target_bits(o, h->target());
    set_target_bits(o->twin(), h->source());
    return r;
  }

  // h is directed left to right and its edge contains cv.
  Result found_overlap(const X_monotone_curve_2& cv, Halfedge_handle h, Vertex_handle left_v,
                       Vertex_handle right_v) {
    const bool copied = copied_halfedges_.contains(Diagram::record(h));
    const Result r = inserter_.found_overlap(cv, h, left_v, right_v);
    Halfedge* g = Diagram::record(r.first);
    touch(g->source());
    touch(g->target());
    if (copied) {
      overlap_halfedges_.insert(g);
      overlap_halfedges_.insert(g->twin());
    }
    return r;
  }

  Vertex_handle found_point_in_face(const Point_2& p, Face_handle face) {
    if (!is_copied_face(face)) return Vertex_handle();
    Vertex_handle v = copy_->dcel_new_vertex(p);
    copy_->dcel_add_isolated_vertex(face, v);
    Vertex* w = image(Diagram::record(v));
    w->set_flags(static_cast<std::uint16_t>(w->flags() | F::EQUAL_TO_FACE_0 | F::EQUAL_TO_FACE_1 |
                                            F::SHARES_WITH_FACE_0 | F::SHARES_WITH_FACE_1));
    return v;
  }

  Vertex_handle found_point_on_edge(const Point_2& p, Halfedge_handle h) {
    X_monotone_curve_2 left, right;
    copy_->traits()->split(h->curve(), p, left, right);
    Halfedge_handle e = copy_->split_edge(h, left, right);
    return copy_->handle(Diagram::record(e)->target());
  }

  Vertex_handle found_point_on_vertex(const Point_2& p, Vertex_handle v) {
    touch(Diagram::record(v));
    return copy_->modify_vertex(v, p);
  }

  void collect_new_features() {
    for (auto e = copy_->edges_begin(); e != copy_->edges_end(); ++e) {
      Halfedge* g = Diagram::record(e);
      if (g->has_null_curve()) continue;
      if (intersection_halfedges_.is_defined(g))
        intersection_edges_.emplace_back(image(g), intersection_halfedges_.lookup(g));
      if (overlap_halfedges_.contains(g))
        overlap_edges_.push_back(copied_faces_.contains(g->face()) ? image(g) : image(g->twin()));
    }
    for (auto face = copy_->faces_begin(); face != copy_->faces_end(); ++face) {
      Face* c = Diagram::record(face);
      if (c->is_fictitious() || !copied_faces_.contains(c)) continue;
      result_faces_.push_back(image(c));
    }
    for (auto v = copy_->vertices_begin(); v != copy_->vertices_end(); ++v) {
      Vertex* x = Diagram::record(v);
      if (x->has_null_point()) continue;
      Vertex* w = image(x);
      if (copied_vertices_.contains(x)) {
        if (!touched_vertices_.contains(x)) continue;
        const Halfedge* b = nullptr;
        if (!boundary_halfedge_of(x, b)) continue;
        const bool shares =
            b == nullptr
                ? w->get_flag(F::SHARES_WITH_FACE_0) && w->get_flag(F::SHARES_WITH_FACE_1)
                : image(b)->get_flag(F::TARGET_SHARES_WITH_FACE_0) &&
                      image(b)->get_flag(F::TARGET_SHARES_WITH_FACE_1);
        if (shares) intersection_vertices_.push_back(w);
      } else if (!split_vertices_.contains(x) || touched_vertices_.contains(x)) {
        intersection_vertices_.push_back(w);
      }
    }
  }

 private:
  friend class Copied_face_observer;

  Halfedge* image(const Halfedge* h) const { return mapped(halfedge_map_, h); }
  Vertex* image(const Vertex* v) const { return mapped(vertex_map_, v); }
  Face* image(const Face* f) const { return mapped(face_map_, f); }

  void touch(Vertex* x) {
    if (copied_vertices_.contains(x)) touched_vertices_.insert(x);
  }

  // Whether x has an entry; out is then its halfedge, null for an isolated
  // vertex of the face. A copied or split vertex always has one.
  bool boundary_halfedge_of(const Vertex* x, const Halfedge*& out) const {
    if (!boundary_halfedge_.is_defined(x)) {
      assert(!"a copied or split vertex without a boundary entry");
      return false;
    }
    out = boundary_halfedge_.lookup(x);
    return true;
  }

  // The six target bits of the new edge's image o, from what the new edge
  // ends at in the copy (x).
  void set_target_bits(Halfedge* o, const Vertex* x) const {
    bool eq0 = true, eq1 = true, sh0 = true, sh1 = true;
    if (copied_vertices_.contains(x) || split_vertices_.contains(x)) {
      const Halfedge* b = nullptr;
      if (!boundary_halfedge_of(x, b)) {
        eq0 = eq1 = sh0 = sh1 = false;
      } else if (b != nullptr) {
        // On the boundary: from the boundary halfedge that ends there.
        set_target_bits_from_boundary(o, image(b));
        return;
      } else {
        // An isolated vertex of the face: from its own bits.
        const Vertex* w = image(x);
        eq0 = w->get_flag(F::EQUAL_TO_FACE_0);
        eq1 = w->get_flag(F::EQUAL_TO_FACE_1);
        sh0 = w->get_flag(F::SHARES_WITH_FACE_0);
        sh1 = w->get_flag(F::SHARES_WITH_FACE_1);
      }
    }
    // Otherwise x was made by the insertions, inside the face: all six.
    Envelope_element_visitor_3::set_target_bits(o, eq0, eq1, sh0, sh1);
  }

  std::unique_ptr<Tables> own_tables_;
  Tables& tables_;
  Arr_insertion_zone_visitor<Diagram> inserter_;
  Diagram* copy_;
  Diagram* merged_;
  Face* f_;
  Halfedge_map& halfedge_map_;
  Vertex_map& vertex_map_;
  Face_map& face_map_;
  Halfedge_list& overlap_edges_;
  Intersection_edge_list& intersection_edges_;
  Face_list& result_faces_;
  Vertex_list& intersection_vertices_;
  const Envelope_element_visitor_3* visitor_;

  Record_set<Halfedge>& copied_halfedges_;
  Record_set<Vertex>& copied_vertices_;
  Record_set<Vertex>& split_vertices_;
  // A copied or split vertex to a halfedge of a copied face that ends at it;
  // a stored null for an isolated vertex of the face (kept apart from a
  // missing key by is_defined).
  Handle_hash_map<const Vertex*, Halfedge*>& boundary_halfedge_;
  Record_set<Halfedge>& overlap_halfedges_;
  Handle_hash_map<const Halfedge*, unsigned>& intersection_halfedges_;
  Record_set<Face>& copied_faces_;
  Record_set<Vertex>& touched_vertices_;

  Copy_observer copy_observer_;
  Copied_face_observer copied_face_observer_;
  unsigned current_multiplicity_ = 1;
  bool only_curve_ = false;
  const Xy_monotone_surface_3* face_surface_[2] = {nullptr, nullptr};
};

}  // namespace VESK
