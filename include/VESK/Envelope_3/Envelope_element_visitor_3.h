#pragma once
// The per-feature decisions of a merge of two minimization diagrams: for an
// edge over which both merged diagrams have surfaces, which one is lower
// over each piece of it (an Envelope_decision), after splitting it where the
// projected intersection of the two surfaces meets it.
//
// - Traits: surface-data traits (Env_surface_data_traits_3) whose curve
//   operations are those of the diagram's curves; Diagram: the merged
//   diagram type (Envelope_diagram_2 over the same traits).
// - For the upper envelope every comparison result is negated before it
//   becomes a decision (to_decision).
// - Every decision is written on both halfedges of an edge.
//
// resolve_edge runs while the merge's Keep_edge_data_observer is attached to
// the merged diagram, which gives the pieces of a split edge its origins and
// flag bits; resolve_edge writes decisions and the new vertices' origins.
// resolve_face likewise, for a face f over which both surfaces lie: f is
// copied into a small arrangement of its own, the projected intersection is
// inserted into the copy (only the pieces inside the copied face), every
// change of the copy is repeated in the merged diagram (Copy_observer), and
// the parts of f are decided. Its cost is that of the copy: linear in the
// size of f's boundary and in the insertions, whatever the diagram's size.
// For straight curves, a face without holes or isolated vertices whose only
// intersection curve is a line that misses it, crosses its boundary exactly
// twice or, in an unbounded face, runs to infinity on one side of a crossing
// or on both is resolved in place: the general path's operations on the
// merged diagram, the frame's included, are then known in advance (see
// resolve_face_directly), and they are made directly, in the same order and
// with the same points and curves.

#include <VESK/Arr_insertion.h>
#include <VESK/Arrangement_2/Arr_observer.h>
#include <VESK/Cartesian/Planar_intersections.h>
#include <VESK/Envelope_3/Envelope_origins.h>
#include <VESK/Envelope_3/Envelope_pm_records.h>
#include <VESK/Support/Handle_hash_map.h>
#include <VESK/Support/Object.h>
#include <VESK/basic.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <concepts>
#include <cstdint>
#include <deque>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace VESK {

namespace envelope_detail {

// Surfaces that carry a supporting plane over lazy coefficients (planes,
// triangles) have an identity, the plane's shared record: copies share it,
// and a surface gets it either new or from the plane it is made from, the
// rest of the surface following from that plane. So two surfaces of one
// identity are equal, and whatever is computed from them is the same. Other
// surfaces have none, and nothing is kept for them.
template <class Surface>
concept Has_plane_identity = requires(const Surface& s) {
  { s.plane().identical(s.plane()) } -> std::convertible_to<bool>;
  s.plane().a().ptr();
};

// The projected intersections of pairs of surfaces, kept in a table of a
// fixed number of slots: a pair is computed again only after another pair
// took its slot. So the table costs little where pairs seldom come back
// (most pairs of planes meet in one face), and its memory stays bounded
// whatever the number of pairs. The lists keep the traits' order; a slot
// keeps copies of its surfaces, so an identity cannot be reused by a surface
// made after the first was destroyed.
template <class Traits>
class Projected_intersection_cache {
 public:
  using Surface = typename Traits::Xy_monotone_surface_3;

  static constexpr bool enabled = Has_plane_identity<Surface>;
  static constexpr std::size_t slots = 256;

  // The intersections of s1 with s2, from the table or computed into it; the
  // reference stays valid until the next call or the destruction.
  const std::list<Object>& get(const Traits& traits, const Surface& s1, const Surface& s2)
    requires enabled
  {
    if (table_.empty()) table_.resize(slots);
    std::optional<Entry>& e = table_[index(s1, s2)];
    if (e && e->first.plane().identical(s1.plane()) && e->second.plane().identical(s2.plane()))
      return e->intersections;
    // Computed before the slot changes, so that a throw leaves no partial list.
    std::list<Object> computed;
    traits.projected_intersections(s1, s2, std::back_inserter(computed));
    e.emplace(s1, s2, std::move(computed));
    return e->intersections;
  }

 private:
  struct Entry {
    Entry(const Surface& a, const Surface& b, std::list<Object>&& l)
        : first(a), second(b), intersections(std::move(l)) {}
    Surface first, second;
    std::list<Object> intersections;
  };
  static std::size_t index(const Surface& s1, const Surface& s2) {
    // Lazy nodes are at least 16 bytes apart: the low bits would only
    // crowd the pairs into a few slots.
    const auto a = reinterpret_cast<std::uintptr_t>(s1.plane().a().ptr()) >> 4;
    const auto b = reinterpret_cast<std::uintptr_t>(s2.plane().a().ptr()) >> 4;
    return ((a * 0x9e3779b97f4a7c15ULL ^ b * 0xc2b2ae3d27d4eb4fULL) >> 32) & (slots - 1);
  }
  std::vector<std::optional<Entry>> table_;
};

}  // namespace envelope_detail

template <class Traits, class Diagram>
class Envelope_element_visitor_3 {
 public:
  using Traits_3 = Traits;
  using Xy_monotone_surface_3 = typename Traits::Xy_monotone_surface_3;
  using Point_2 = typename Traits::Point_2;
  using X_monotone_curve_2 = typename Traits::X_monotone_curve_2;
  using Vertex_handle = typename Diagram::Vertex_handle;
  using Halfedge_handle = typename Diagram::Halfedge_handle;
  using Face_handle = typename Diagram::Face_handle;
  using Vertex = typename Diagram::Vertex;
  using Halfedge = typename Diagram::Halfedge;
  using Face = typename Diagram::Face;
  using F = Envelope_pm_flags;

  // From the records of a face's copy to those of the merged diagram (both
  // are arrangements of the diagram type).
  using Halfedge_map = Handle_hash_map<const Halfedge*, Halfedge*>;
  using Vertex_map = Handle_hash_map<const Vertex*, Vertex*>;
  using Face_map = Handle_hash_map<const Face*, Face*>;

  // What an insertion into the copy made or reached, as records of the
  // merged diagram, in the order of the copy's lists.
  using Intersection_edge_list = std::vector<std::pair<Halfedge*, unsigned>>;
  using Halfedge_list = std::vector<Halfedge*>;
  using Vertex_list = std::vector<Vertex*>;
  using Face_list = std::vector<Face*>;

  class Copy_observer;
  class Copied_face_observer;
  class Copied_face_zone_visitor;

  // Attached to the merged diagram (without notices) while a face is
  // resolved: a face split off there takes the origins of the face it came
  // from.
  class New_faces_observer : public Arr_observer<Diagram> {
   public:
    explicit New_faces_observer(Diagram& d) : Arr_observer<Diagram>(d) {}
    void after_split_face(Face_handle old_face, Face_handle new_face, bool) override {
      for (int i = 0; i < 2; ++i)
        if (!old_face->origin(i).is_empty())
          Diagram::record(new_face)->set_origin(i, old_face->origin(i));
    }
  };

  using D = Envelope_decision;  // short, for the rules below

  // A place where an edge is to be split; an overlap's left end starts an
  // overlap, its right end ends it. Copies share the point.
  struct Split_point {
    Point_2 point;
    unsigned char starts_overlap = 0;
    unsigned char ends_overlap = 0;

    // 0 an overlap start, 1 a plain point, 2 an overlap end.
    int rank() const { return starts_overlap ? 0 : (ends_overlap ? 2 : 1); }
  };

  // The xy order of the points, then at one point: overlap starts, plain
  // points, overlap ends. A strict weak ordering (no record precedes itself).
  struct Split_point_less {
    bool operator()(const Split_point& a, const Split_point& b) const {
      const Comparison_result c = Traits::compare_xy(a.point, b.point);
      if (c != EQUAL) return c == SMALLER;
      return a.rank() < b.rank();
    }
  };

  using Intersection_cache = envelope_detail::Projected_intersection_cache<Traits>;

  // What one merge keeps between its resolutions: the projected intersections
  // per pair of surfaces (the same pair meets again at many edges and faces)
  // and the arrangement that faces are copied into. Used from the scope's
  // construction to its end; resolutions outside any scope keep nothing.
  // Scopes nest (the inner one's state is used). A scope's state is kept
  // for the next scope until release_merge_state, so that the merges of one
  // envelope build their tables once: whatever it holds stays valid (a
  // cached pair holds its surfaces, the copy and the tables are cleared
  // before each face).
  struct Face_tables;
  struct Merge_state {
    Intersection_cache intersections;
    std::unique_ptr<Diagram> copy;             // made by the first face copied
    std::unique_ptr<Face_tables> face_tables;  // made by the first face copied
  };
  class Merge_scope {
   public:
    explicit Merge_scope(const Envelope_element_visitor_3& visitor)
        : visitor_(visitor),
          previous_(visitor.merge_),
          state_(visitor.kept_state_ != nullptr ? std::move(visitor.kept_state_)
                                                : std::make_unique<Merge_state>()) {
      visitor.merge_ = state_.get();
    }
    Merge_scope(const Merge_scope&) = delete;
    Merge_scope& operator=(const Merge_scope&) = delete;
    ~Merge_scope() {
      visitor_.merge_ = previous_;
      visitor_.kept_state_ = std::move(state_);
    }

   private:
    const Envelope_element_visitor_3& visitor_;
    Merge_state* previous_;
    std::unique_ptr<Merge_state> state_;
  };
  // Lets the state kept since the last scope go.
  void release_merge_state() const { kept_state_.reset(); }

  // The traits are not owned and outlive the visitor.
  explicit Envelope_element_visitor_3(const Traits* traits,
                                      Envelope_type envelope_type = Envelope_type::LOWER)
      : traits_(traits), envelope_type_(envelope_type) {}
  Envelope_element_visitor_3(const Envelope_element_visitor_3&) = delete;
  Envelope_element_visitor_3& operator=(const Envelope_element_visitor_3&) = delete;

  const Traits* traits() const { return traits_; }
  Envelope_type envelope_type() const { return envelope_type_; }
  // The decision that a comparison of origin 0's surface with origin 1's
  // makes for this envelope's type.
  D decision_of(Comparison_result r) const { return to_decision(r, envelope_type_); }

  // The first surface of the feature held by origin i; that feature must
  // carry a surface (std::logic_error otherwise).
  template <class Handle>
  const Xy_monotone_surface_3& origin_surface(const Handle& x, int i) const {
    return first_origin_surface<Diagram>(*x, i);
  }

  // The decision over the interior of cv.
  D compare_over_curve(const X_monotone_curve_2& cv, const Xy_monotone_surface_3& s1,
                       const Xy_monotone_surface_3& s2) const {
    return decision_of(traits_->compare_z_over_curve(cv, s1, s2));
  }

  // Compares the origins' surfaces of e over h's curve and stores the result
  // in h and its twin.
  D set_edge_decision(Halfedge_handle e, Halfedge_handle h) const {
    const D r = compare_over_curve(h->curve(), origin_surface(e, 0), origin_surface(e, 1));
    h->set_decision(r);
    h->twin()->set_decision(r);
    return r;
  }

  // Carries h's decision to its end vertices where the bits of the halfedge
  // ending at each one allow it; a decided end may be decided again here.
  void set_end_vertex_decisions(Halfedge_handle h) const {
    for (Halfedge* g : {h->twin(), Diagram::record(h)}) {
      Vertex* v = g->target();
      end_vertex_decision(v, g, h->decision(), v->decision() == D::UNDECIDED);
    }
  }

  // Decides an undecided vertex v from the halfedge h that ends at it, or
  // (use_face) from the face f beside h.
  void set_vertex_decision_from_edge(Vertex_handle v, Halfedge_handle h, Face_handle f,
                                     bool use_face) const {
    vertex_decision_from_edge(Diagram::record(v), Diagram::record(h), f->decision(), use_face);
  }

  // Splits e (either halfedge of an edge whose origins both carry surfaces)
  // where the projected intersection of the two surfaces meets it, and
  // decides every piece, the new vertices and, where the bits allow, the end
  // vertices.
  void resolve_edge(Halfedge_handle e, Diagram& diagram) const;

  // Decides a face over which both merged diagrams have surfaces, and carries
  // the decision to the boundary features that the flag bits allow. When the
  // two surfaces do not intersect at all, one comparison decides the face;
  // otherwise their projected intersection is inserted into the face (only
  // the pieces inside it), and every part of the face, every new edge and
  // every vertex on the intersection is decided and given f's origins. Runs
  // while the merge's Keep_edge_data_observer is attached.
  void resolve_face(Face_handle f, Diagram& diagram) const;

  // What copy_face records besides the maps it fills.
  struct Copy_tables {
    explicit Copy_tables(std::size_t n)
        : back_halfedges(n, small_table),
          back_vertices(n, small_table),
          copied_ends(n, small_table),
          taken(n, small_table) {}
    void clear() {
      back_halfedges.clear();
      back_vertices.clear();
      copied_ends.clear();
      taken.clear();
    }
    Halfedge_map back_halfedges;  // merged diagram to copy
    Vertex_map back_vertices;
    Vertex_map copied_ends;  // of the unbounded boundary's curves
    Handle_hash_map<const Halfedge*, char> taken;
  };
  // Copies f (its outer boundary, holes and isolated vertices, with the
  // points and curves shared) into the empty arrangement `copy`; the maps
  // receive every copied halfedge and vertex, the frame's where f is
  // unbounded. Returns the copy of f. The copy's records carry no data.
  Face_handle copy_face(Face_handle f, Diagram& diagram, Diagram& copy,
                        Halfedge_map& halfedge_map, Vertex_map& vertex_map) const {
    Copy_tables tables(std::max(halfedge_map.table_size(), vertex_map.table_size()));
    return copy_face(f, diagram, copy, halfedge_map, vertex_map, tables);
  }
  // The same with `tables`, which it clears, then fills.
  Face_handle copy_face(Face_handle f, Diagram& diagram, Diagram& copy,
                        Halfedge_map& halfedge_map, Vertex_map& vertex_map,
                        Copy_tables& tables) const;

  // The decision of f: from its boundary bits when they decide, else by one
  // comparison, beside h (a halfedge of f along which the surfaces meet) or,
  // without h, over the curve of f's first boundary edge.
  D compare_over_face(Face_handle f, Halfedge_handle h = Halfedge_handle()) const;
  // The first boundary halfedge of f (outer boundary, then holes) whose
  // decision and bits fix f's decision.
  bool face_decision_from_boundary(Face_handle f, D& decision) const;
  void copy_face_decision_to_ccb(Face_handle f, Halfedge* first) const;
  void copy_face_decision_to_boundary(Face_handle f) const;

  // Whether faces that allow it are resolved in place; the general path alone
  // when off, for tests that compare the two.
  void set_direct_face_resolution(bool on) { direct_face_resolution_ = on; }

 private:
  // The six target bits of o, a new halfedge of face resolution that ends
  // where the boundary halfedge d of the resolved face ends.
  static void set_target_bits_from_boundary(Halfedge* o, const Halfedge* d) {
    set_target_bits(o, d->get_flag(F::EQUAL_TO_FACE_0) && d->get_flag(F::EQUAL_TO_TARGET_0),
                    d->get_flag(F::EQUAL_TO_FACE_1) && d->get_flag(F::EQUAL_TO_TARGET_1),
                    d->get_flag(F::TARGET_SHARES_WITH_FACE_0),
                    d->get_flag(F::TARGET_SHARES_WITH_FACE_1));
  }
  static void set_target_bits(Halfedge* o, bool eq0, bool eq1, bool sh0, bool sh1) {
    o->set_flag(F::EQUAL_TO_TARGET_0, eq0);
    o->set_flag(F::EQUAL_TO_TARGET_1, eq1);
    o->set_flag(F::SHARES_WITH_TARGET_0, sh0);
    o->set_flag(F::TARGET_SHARES_WITH_FACE_0, sh0);
    o->set_flag(F::SHARES_WITH_TARGET_1, sh1);
    o->set_flag(F::TARGET_SHARES_WITH_FACE_1, sh1);
  }
  // Whether w's origin i lists surface s (by the identity of its plane).
  static bool lists_surface(const Vertex& w, int i, const Xy_monotone_surface_3& s)
    requires envelope_detail::Has_plane_identity<Xy_monotone_surface_3>
  {
    if (w.origin(i).is_empty()) return false;
    const auto& info = origin_info<Diagram>(w, i);
    for (auto t = info.surfaces_begin(); t != info.surfaces_end(); ++t)
      if (t->plane().identical(s.plane())) return true;
    return false;
  }
  // Whether w is decided BOTH with origins that list s0 and s1: under
  // locus_traits, a vertex on the curve of s0 and s1.
  static bool known_on_intersection(const Vertex& w, const Xy_monotone_surface_3& s0,
                                    const Xy_monotone_surface_3& s1)
    requires envelope_detail::Has_plane_identity<Xy_monotone_surface_3>
  {
    return w.decision() == D::BOTH && lists_surface(w, 0, s0) && lists_surface(w, 1, s1);
  }
  // Traits whose intersection curve of two surfaces is the whole locus of
  // their equal heights, with surfaces of a plane identity: a vertex decided
  // BOTH whose origins list a face's two surfaces lies on their curve (see
  // Copied_face_zone_visitor::known_on_curve).
  static constexpr bool locus_traits = [] {
    if constexpr (requires { Traits::intersection_curve_is_equal_height_locus; })
      return Traits::intersection_curve_is_equal_height_locus &&
             envelope_detail::Has_plane_identity<Xy_monotone_surface_3>;
    else
      return false;
  }();

  // The end-vertex rule: v, the target of g, takes g's decision d where it
  // shares a surface with g in both origins (only while v is undecided), or
  // where d names the origin in which v's list differs from g's and the
  // other origin's list is shared. Returns whether it decided v.
  static bool end_vertex_decision(Vertex* v, const Halfedge* g, D d, bool v_undecided) {
    const bool s0 = g->get_flag(F::SHARES_WITH_TARGET_0);
    const bool s1 = g->get_flag(F::SHARES_WITH_TARGET_1);
    if (v_undecided && d != D::UNDECIDED && s0 && s1)
      v->set_decision(d);
    else if (d == D::SECOND_LOWER && s0 && !s1)
      v->set_decision(D::SECOND_LOWER);
    else if (d == D::FIRST_LOWER && s1 && !s0)
      v->set_decision(D::FIRST_LOWER);
    else
      return false;
    return true;
  }
  // The rules of set_vertex_decision_from_edge on records: the end-vertex
  // rule for an undecided v, then (use_face) the face's decision where v
  // shares a surface with the face in both origins.
  static void vertex_decision_from_edge(Vertex* v, const Halfedge* h, D face_decision,
                                        bool use_face) {
    if (v->decision() != D::UNDECIDED) return;
    if (end_vertex_decision(v, h, h->decision(), true)) return;
    if (use_face && h->get_flag(F::TARGET_SHARES_WITH_FACE_0) &&
        h->get_flag(F::TARGET_SHARES_WITH_FACE_1))
      v->set_decision(face_decision);
  }

  // The state of one copy_face: the maps both ways.
  struct Face_copy {
    Diagram& copy;
    Halfedge_map& halfedges;
    Vertex_map& vertices;
    Halfedge_map& back_halfedges;
    Vertex_map& back_vertices;
    Copy_tables& tables;
  };
  // The least primary cells of a table of one face resolution.
  static constexpr std::size_t small_table = 32;
  // The halfedges of f's boundary cycles and its isolated vertices.
  static std::size_t boundary_size(const Face* f) {
    auto cycle = [](const Halfedge* g0) {
      std::size_t n = 0;
      const Halfedge* g = g0;
      do {
        ++n;
        g = g->next();
      } while (g != g0);
      return n;
    };
    std::size_t n = f->outer_halfedge() ? cycle(f->outer_halfedge()) : 0;
    for (auto hole = f->holes_begin(); hole != f->holes_end(); ++hole) n += cycle(*hole);
    for (auto v = f->isolated_vertices_begin(); v != f->isolated_vertices_end(); ++v) ++n;
    return n;
  }
  // A bounded boundary cycle of f from g0 into the copy's face `target`;
  // outer: f's outer boundary (the copied face is made inside it), else a
  // hole of the copied face.
  void copy_ccb(Face_copy& c, Halfedge* g0, Face* target, bool outer) const;
  // f's unbounded outer boundary from g0, frame halfedges included.
  void copy_unbounded_ccb(Face_copy& c, Halfedge* g0, Diagram& diagram) const;
  static Vertex* copy_vertex(Face_copy& c, Vertex* v) {
    Vertex* w = c.copy._new_vertex(v->point());
    c.vertices[w] = v;
    c.back_vertices[v] = w;
    return w;
  }
  // g's copy is h: the halfedges both ways, twins and end vertices included.
  static void map_copied_halfedge(Face_copy& c, Halfedge* g, Halfedge* h) {
    c.halfedges[h] = g;
    c.halfedges[h->twin()] = g->twin();
    c.back_halfedges[g] = h;
    c.back_halfedges[g->twin()] = h->twin();
    for (Halfedge* k : {g, g->twin()}) {
      Vertex* w = c.back_halfedges.lookup(k)->target();
      c.vertices[w] = k->target();
      c.back_vertices[k->target()] = w;
    }
  }
  static Comparison_result insertion_direction(const Halfedge* g) {
    return g->is_directed_right() ? SMALLER : LARGER;
  }
  // The image of a record of the copy in the merged diagram. A record without
  // one would make the merged diagram's surgery write through a null link.
  template <class Map, class Record>
  static typename Map::Value mapped(const Map& map, const Record* r) {
    if (r == nullptr || !map.is_defined(r))
      throw std::logic_error("face resolution: a record of the copy has no image in the diagram");
    return map.lookup(r);
  }

  bool same_point(const Point_2& p, const Point_2& q) const { return Traits::equal(p, q); }

  // Resolves f in place when its single intersection curve `inter` allows it
  // (see the definition); false, with nothing changed, otherwise.
  bool resolve_face_directly(Face_handle f, Diagram& diagram,
                             const std::list<Object>& inter) const;
  // Where the line of a direct resolution meets f's boundary: the halfedge of
  // f's side crossed inside, or ending at the vertex crossed (at_vertex);
  // `order` is the place of such a vertex among the copy's vertices. The
  // point is kept where it was computed while the boundary was classified.
  struct Line_crossing {
    Halfedge* g = nullptr;
    bool at_vertex = false;
    std::size_t order = 0;
    std::optional<Point_2> point;
  };
  // The unbounded faces of resolve_face_directly (line of multiplicity m).
  bool resolve_unbounded_face_directly(Face* rf, Diagram& diagram, const X_monotone_curve_2& line,
                                       unsigned m) const;
  // The side of v against the line of f's two surfaces s0 and s1, as the
  // zone walk classifies it.
  Comparison_result side_of_line(const Vertex* v, const X_monotone_curve_2& line,
                                 const Xy_monotone_surface_3& s0,
                                 const Xy_monotone_surface_3& s1) const;
  // Whether every vertex crossed lies on the cycle of `first` once (the ends
  // of another passage would be another crossing or a touching).
  static bool crossed_vertices_pass_once(const Halfedge* first,
                                         const std::array<Line_crossing, 2>& crossed,
                                         int crossings) {
    for (int i = 0; i < crossings; ++i) {
      if (!crossed[i].at_vertex) continue;
      const Vertex* w = crossed[i].g->target();
      int passes = 0;
      const Halfedge* g = first;
      do {
        passes += g->target() == w;
        g = g->next();
      } while (g != first);
      if (passes != 1) return false;
    }
    return true;
  }
  // The point of crossing x, computed as the walk computes it; false when
  // the line does not cross x's edge at one point.
  bool crossing_point(Line_crossing& x, const X_monotone_curve_2& line) const;
  // Splits e at p (inside its curve) as the insertion does; e keeps its
  // source and now ends at the new vertex, the result.
  Vertex* split_crossed_edge(Diagram& diagram, Halfedge* e, const Point_2& p) const;
  // The chord between f's two crossings, sorted left to right, split off f.
  void split_by_chord(Diagram& diagram, Face* rf, const X_monotone_curve_2& line, unsigned m,
                      std::array<Line_crossing, 2>& crossed) const;
  // Decides f, which the line misses, as a whole.
  void decide_unsplit(Diagram& diagram, Face* rf) const {
    const std::array<std::pair<Halfedge*, unsigned>, 0> no_edges{};
    const std::array<Halfedge*, 0> no_overlaps{};
    const std::array<Vertex*, 0> no_vertices{};
    const std::array<Face*, 1> parts{rf};
    decide_resolved_parts(diagram, rf->origin(0), rf->origin(1), no_edges, no_overlaps,
                          no_vertices, parts);
  }
  // Decides what one new edge made of f: h2 is its halfedge made second, on
  // the new face's side; the vertices on the line come in the copy's order.
  void decide_split_by_edge(Diagram& diagram, Face* rf, const Dcel_origin& o0,
                            const Dcel_origin& o1, Halfedge* h2, unsigned m,
                            std::span<Vertex* const> on_line) const;
  // The decisions and origins of what a face resolution made: the new
  // intersection edges with their multiplicities, the boundary edges an
  // intersection runs along, the vertices on the intersection and every part
  // of the face, in that order; o0 and o1 are the resolved face's origins.
  template <class Edges, class Overlaps, class Vertices, class Faces>
  void decide_resolved_parts(Diagram& diagram, const Dcel_origin& o0, const Dcel_origin& o1,
                             const Edges& intersection_edges, const Overlaps& overlap_edges,
                             const Vertices& intersection_vertices,
                             const Faces& result_faces) const;

  // An empty X: the merge's `kept` one, cleared (made from args the first
  // time), or a new one held by `own` outside a merge.
  template <class X, class... Args>
  X& empty_kept(std::unique_ptr<X> Merge_state::*kept, std::unique_ptr<X>& own,
                const Args&... args) const {
    if (merge_ == nullptr) {
      own = std::make_unique<X>(args...);
      return *own;
    }
    std::unique_ptr<X>& x = merge_->*kept;
    if (x == nullptr)
      x = std::make_unique<X>(args...);
    else
      x->clear();
    return *x;
  }
  // An empty arrangement to copy a face into.
  Diagram& empty_copy_arrangement(std::unique_ptr<Diagram>& own) const {
    return empty_kept(&Merge_state::copy, own, traits_);
  }
  // Empty tables for one face resolution, new ones of `cells` primary cells each.
  Face_tables& empty_face_tables(std::unique_ptr<Face_tables>& own, std::size_t cells) const {
    return empty_kept(&Merge_state::face_tables, own, cells);
  }
  // The projected intersections of s1 and s2: the merge's kept list, or
  // computed into `local` outside a merge.
  const std::list<Object>& projected_intersections(const Xy_monotone_surface_3& s1,
                                                   const Xy_monotone_surface_3& s2,
                                                   std::list<Object>& local) const {
    if constexpr (Intersection_cache::enabled)
      if (merge_ != nullptr) return merge_->intersections.get(*traits_, s1, s2);
    traits_->projected_intersections(s1, s2, std::back_inserter(local));
    return local;
  }

  const Traits* traits_;
  Envelope_type envelope_type_;
  mutable Merge_state* merge_ = nullptr;  // set by a Merge_scope
  mutable std::unique_ptr<Merge_state> kept_state_;  // the last scope's
  bool direct_face_resolution_ = true;
};

}  // namespace VESK

#include <VESK/Envelope_3/Copy_observer.h>
#include <VESK/Envelope_3/Copied_face_zone_visitor.h>

namespace VESK {

// Every table of one general face resolution. A merge reuses one set (cleared
// in O(1), keeping the cells the largest face so far made them grow to).
template <class Traits, class Diagram>
struct Envelope_element_visitor_3<Traits, Diagram>::Face_tables {
  explicit Face_tables(std::size_t cells)
      : halfedges(cells, small_table),
        vertices(cells, small_table),
        faces(cells, small_table),
        copy(cells),
        zone(cells, cells, cells) {}
  void clear() {
    halfedges.clear();
    vertices.clear();
    faces.clear();
    copy.clear();
    zone.clear();
  }
  Halfedge_map halfedges;
  Vertex_map vertices;
  Face_map faces;
  Copy_tables copy;
  typename Copied_face_zone_visitor::Tables zone;
};

template <class Traits, class Diagram>
void Envelope_element_visitor_3<Traits, Diagram>::resolve_edge(Halfedge_handle e,
                                                               Diagram& diagram) const {
  const Xy_monotone_surface_3& s1 = origin_surface(e, 0);
  const Xy_monotone_surface_3& s2 = origin_surface(e, 1);
  std::list<Object> local;
  const std::list<Object>& inter = projected_intersections(s1, s2, local);
  if (inter.empty()) {
    set_edge_decision(e, e);
    set_end_vertex_decisions(e);
    return;
  }

  if (!e->is_directed_right()) e = diagram.handle(e->twin());
  Vertex* const S = e->source();
  Vertex* const T = Diagram::record(e)->target();
  const X_monotone_curve_2 c = e->curve();

  // Split points: isolated points on c, the crossings of intersection curves
  // with c, and the ends of their overlaps with c.
  std::vector<Split_point> points;
  for (const Object& o : inter) {
    Point_2 p;
    if (o.assign(p)) {
      if (traits_->is_in_x_range(c, p) && traits_->compare_y_at_x(p, c) == EQUAL)
        points.push_back({p, 0, 0});
      continue;
    }
    std::pair<X_monotone_curve_2, typename Traits::Multiplicity> k;
    if (!o.assign(k)) continue;
    std::list<Object> meets;
    traits_->intersect(k.first, c, std::back_inserter(meets));
    for (const Object& m : meets) {
      typename Traits::Intersection_point q;
      X_monotone_curve_2 overlap;
      if (m.assign(q)) {
        points.push_back({q.first, 0, 0});
      } else if (m.assign(overlap)) {
        points.push_back({traits_->left_endpoint(overlap), 1, 0});
        points.push_back({traits_->right_endpoint(overlap), 0, 1});
      }
    }
  }
  if (points.empty()) {
    set_edge_decision(e, e);
    set_end_vertex_decisions(e);
    return;
  }
  std::sort(points.begin(), points.end(), Split_point_less());

  const bool source_on = !S->has_null_point() && same_point(points.front().point, S->point());
  const bool target_on = !T->has_null_point() && same_point(points.back().point, T->point());

  int overlaps = 0;
  D first_decision = D::BOTH;
  Halfedge_handle h = e;
  auto decide_piece = [&](Halfedge_handle piece) {
    D d = D::BOTH;
    if (overlaps > 0) {
      piece->set_decision(D::BOTH);
      piece->twin()->set_decision(D::BOTH);
    } else {
      d = set_edge_decision(e, piece);
    }
    if (piece == e) first_decision = d;
    return d;
  };
  for (const Split_point& r : points) {
    if (!T->has_null_point() && same_point(r.point, T->point())) break;
    Vertex* src = h->source();
    if (src->has_null_point() || !same_point(r.point, src->point())) {
      X_monotone_curve_2 left, right;
      traits_->split(h->curve(), r.point, left, right);
      h = diagram.split_edge(h, left, right);
      Vertex* w = Diagram::record(h)->target();
      w->set_origin(0, e->origin(0));
      w->set_origin(1, e->origin(1));
      w->set_decision(D::BOTH);
      decide_piece(h);
      h = diagram.handle(h->next());
    }
    if (r.starts_overlap) ++overlaps;
    if (r.ends_overlap) --overlaps;
  }
  const D last_decision = decide_piece(h);

  Halfedge* et = e->twin();
  if (S->decision() == D::UNDECIDED && et->get_flag(F::SHARES_WITH_TARGET_0) &&
      et->get_flag(F::SHARES_WITH_TARGET_1))
    S->set_decision(source_on ? D::BOTH : first_decision);
  if (T->decision() == D::UNDECIDED && h->get_flag(F::SHARES_WITH_TARGET_0) &&
      h->get_flag(F::SHARES_WITH_TARGET_1))
    T->set_decision(target_on ? D::BOTH : last_decision);
}

template <class Traits, class Diagram>
void Envelope_element_visitor_3<Traits, Diagram>::resolve_face(Face_handle f,
                                                               Diagram& diagram) const {
  std::list<Object> local;
  const std::list<Object>& inter =
      projected_intersections(origin_surface(f, 0), origin_surface(f, 1), local);
  if (inter.empty()) {
    f->set_decision(compare_over_face(f));
    copy_face_decision_to_boundary(f);
    return;
  }
  if (direct_face_resolution_ && resolve_face_directly(f, diagram, inter)) return;

  const Dcel_origin o0 = f->origin(0);
  const Dcel_origin o1 = f->origin(1);
  // Declared in this order so that the zone visitor (and the observers it
  // attached to the copy) goes first, then the copy, then the tables.
  // Tables sized for f's copy: a face of a few edges must not pay for
  // zeroing hundreds of cells several times over.
  std::unique_ptr<Face_tables> own_tables;
  Face_tables& tables = empty_face_tables(own_tables, 2 * boundary_size(Diagram::record(f)));
  Halfedge_map& halfedge_map = tables.halfedges;
  Vertex_map& vertex_map = tables.vertices;
  Face_map& face_map = tables.faces;
  std::unique_ptr<Diagram> own_copy;
  Diagram& copy = empty_copy_arrangement(own_copy);
  const Face_handle copied = copy_face(f, diagram, copy, halfedge_map, vertex_map, tables.copy);
  face_map[Diagram::record(copied)] = Diagram::record(f);

  Intersection_edge_list intersection_edges;
  Halfedge_list overlap_edges;
  Vertex_list intersection_vertices;
  Face_list result_faces;
  New_faces_observer new_faces(diagram);
  {
    Copied_face_zone_visitor zone(diagram, copy, Diagram::record(f), Diagram::record(copied),
                                  halfedge_map, vertex_map, face_map, overlap_edges,
                                  intersection_edges, result_faces, intersection_vertices, *this,
                                  tables.zone);
    Arr_hole_descent_point_location<Diagram> pl(copy);
    zone.set_only_intersection_curve(inter.size() == 1);
    for (const Object& o : inter) {
      Point_2 p;
      std::pair<X_monotone_curve_2, typename Traits::Multiplicity> k;
      if (o.assign(p)) {
        insert_point(copy, p, pl, zone);
      } else if (o.assign(k)) {
        zone.set_current_multiplicity(static_cast<unsigned>(k.second));
        insert_curve_with_zone(copy, k.first, pl, zone);
      }
    }
    zone.collect_new_features();
  }
  decide_resolved_parts(diagram, o0, o1, intersection_edges, overlap_edges, intersection_vertices,
                        result_faces);
}

template <class Traits, class Diagram>
template <class Edges, class Overlaps, class Vertices, class Faces>
void Envelope_element_visitor_3<Traits, Diagram>::decide_resolved_parts(
    Diagram& diagram, const Dcel_origin& o0, const Dcel_origin& o1,
    const Edges& intersection_edges, const Overlaps& overlap_edges,
    const Vertices& intersection_vertices, const Faces& result_faces) const {
  auto give_origins = [&](auto* x) {
    x->set_origin(0, o0);
    x->set_origin(1, o1);
  };
  // The decision of the face on the other side of a new edge of multiplicity
  // m from a face decided d: an odd m exchanges the two surfaces, an even one
  // keeps their order, 0 says nothing.
  auto across = [&](D d, unsigned m, Face_handle g, Halfedge_handle beside) {
    if (m == 0) return compare_over_face(g, beside);
    return m % 2 == 1 ? exchanged(d) : d;
  };

  // New edges on the intersection.
  for (const auto& [hr, m] : intersection_edges) {
    Halfedge_handle h = diagram.handle(hr);
    Halfedge_handle t = diagram.handle(hr->twin());
    give_origins(hr);
    give_origins(hr->twin());
    hr->set_decision(D::BOTH);
    hr->twin()->set_decision(D::BOTH);
    Face_handle c = diagram.handle(hr->face());
    Face_handle d = diagram.handle(hr->twin()->face());
    const bool c_open = c->decision() == D::UNDECIDED;
    const bool d_open = d->decision() == D::UNDECIDED;
    if (c_open) {
      if (d_open) {
        c->set_decision(compare_over_face(c, h));
        give_origins(Diagram::record(c));
      } else {
        c->set_decision(across(d->decision(), m, c, h));
        give_origins(Diagram::record(c));
        continue;
      }
    }
    if (d->decision() == D::UNDECIDED) {
      d->set_decision(across(c->decision(), m, d, t));
      give_origins(Diagram::record(d));
    }
  }
  // Boundary edges along the intersection.
  for (Halfedge* hr : overlap_edges) {
    Face_handle g = diagram.handle(hr->face());
    if (g->decision() == D::UNDECIDED) {
      g->set_decision(compare_over_face(g, diagram.handle(hr)));
      give_origins(Diagram::record(g));
    }
    if (hr->decision() == D::UNDECIDED && hr->get_flag(F::SHARES_WITH_FACE_0) &&
        hr->get_flag(F::SHARES_WITH_FACE_1)) {
      hr->set_decision(D::BOTH);
      hr->twin()->set_decision(D::BOTH);
    }
  }
  // Vertices on the intersection.
  for (Vertex* v : intersection_vertices) {
    if (v->decision() != D::UNDECIDED) continue;
    if (v->origin(0).is_empty() || v->origin(1).is_empty()) give_origins(v);
    v->set_decision(D::BOTH);
  }
  // Every part of f.
  for (Face* gr : result_faces) {
    Face_handle g = diagram.handle(gr);
    if (g->decision() == D::UNDECIDED) {
      g->set_decision(compare_over_face(g));
      give_origins(gr);
    }
    copy_face_decision_to_boundary(g);
  }
}

// The general path on such a face, followed step by step: the copy of f has
// the copy of f and the unbounded face around it (and, where f's boundary
// touches itself, faces it encloses, which the line cannot reach without a
// third crossing). The walk of the line (left to right) runs through the
// unbounded face up to its first crossing p1 (nothing is inserted there),
// then through the copy of f up to p2, then through the unbounded face
// again. The one piece inserted, the chord p1 p2 (the line split at p1, the
// rest at p2), goes in after the halfedges of f's side that end at p1 and
// p2: a crossing at a vertex is that vertex, with the boundary halfedge that
// ends there; a crossing inside an edge is split there first (a new vertex,
// then the split, the piece at the edge's source keeping the record, p1's
// edge before p2's). The chord runs from p1 to p2 and splits f. The copy's
// observers repeat exactly these operations in the merged diagram, and the
// zone visitor sets the chord's face bits and its target bits from the
// boundary halfedges ending at p2 and p1. The lists it hands on: the chord's
// first-made halfedge (the one ending at p1); the vertices on the line, in
// the copy's vertex order (crossed vertices as copied along the cycle from
// the outer halfedge's source, kept where the boundary halfedge ending there
// shares f's surfaces at its target in both origins; then the new vertices,
// kept where their edge shares f's surfaces in both origins); and the parts
// of f (f, then the new face). A line that meets no boundary point leaves f
// whole, as the walk inserts nothing. So the case needs:
// - every boundary vertex strictly on one side or crossed: on the line with
//   its two neighbours strictly on opposite sides, and on the cycle once (no
//   edge along the line, no touching), with the same filtered signs as the
//   walk (a vertex known on the line is taken as on it);
// - no crossing (the line misses f) or exactly two: vertices crossed, and
//   edges whose ends lie strictly on opposite sides, crossed inside; and f on
//   one side only of each boundary edge.
// A crossing inside an edge is the point the walk gets from the traits'
// intersection of the edge with the line: the crossing of their lines, as
// the ends lie strictly on opposite sides.
template <class Traits, class Diagram>
bool Envelope_element_visitor_3<Traits, Diagram>::resolve_face_directly(
    Face_handle f, Diagram& diagram, const std::list<Object>& inter) const {
  // Lines occur only with curves that can be unbounded.
  if constexpr (!zone_detail::has_straight_curves<Traits>() ||
                !requires(const X_monotone_curve_2& c) { c.is_line(); }) {
    return false;
  } else {
    Face* rf = Diagram::record(f);
    if (inter.size() != 1 || rf->holes_begin() != rf->holes_end() ||
        rf->isolated_vertices_begin() != rf->isolated_vertices_end())
      return false;
    std::pair<X_monotone_curve_2, typename Traits::Multiplicity> k;
    if (!inter.front().assign(k) || !k.first.is_line() || k.first.is_vertical()) return false;
    const X_monotone_curve_2& line = k.first;
    const auto m = static_cast<unsigned>(k.second);
    Halfedge* const first = rf->outer_halfedge();
    if (first == nullptr) return false;
    if (rf->is_unbounded()) return resolve_unbounded_face_directly(rf, diagram, line, m);

    const Xy_monotone_surface_3& s0 = origin_surface(f, 0);
    const Xy_monotone_surface_3& s1 = origin_surface(f, 1);
    auto side = [&](const Vertex* v) { return side_of_line(v, line, s0, s1); };
    // `order` counts the copy's vertices as made along the cycle from first's
    // source.
    std::array<Line_crossing, 2> crossed;
    int crossings = 0;
    const Comparison_result first_source = side(first->source());
    const Comparison_result first_target = side(first->target());
    Comparison_result a = first_source, b = first_target;
    std::size_t steps = 0;
    Halfedge* g = first;
    do {
      if (g->twin()->face() == rf) return false;
      Halfedge* const n = g->next();
      // c: the side of n's target.
      const Comparison_result c = n == first ? first_target
                                  : n->next() == first ? first_source
                                                       : side(n->target());
      ++steps;
      if (b == EQUAL) {
        // Through g's target: only a crossing there, between ends strictly
        // on opposite sides (no edge along the line, no touching).
        if (a == EQUAL || c == EQUAL || a == c || crossings == 2) return false;
        crossed[crossings++] = {g, true, n == first ? 0 : steps, {}};
      } else if (a != EQUAL && a != b) {
        if (crossings == 2) return false;
        crossed[crossings++] = {g, false, 0, {}};
      }
      a = b;
      b = c;
      g = n;
    } while (g != first);
    if (crossings == 1) return false;
    if (!crossed_vertices_pass_once(first, crossed, crossings)) return false;

    if (crossings == 0) {
      decide_unsplit(diagram, rf);
      return true;
    }
    if (!crossing_point(crossed[0], line) || !crossing_point(crossed[1], line)) return false;
    split_by_chord(diagram, rf, line, m, crossed);
    return true;
  }
}

// An unbounded face, followed through the general path likewise. The copy of
// f holds f's boundary curves, and its frame the vertices at infinity of
// those curves, so f's frame halfedges are those of its copy's boundary.
// The walk of the line starts at its left end at infinity (located on the
// copy's frame), and the pieces of the line inside f go in:
// - a piece between two crossings: the chord, as above, the split face
//   unbounded on each side that keeps a frame halfedge;
// - a piece from the left end to the crossing p: the crossed edge split at p
//   when crossed inside, then a vertex at infinity splitting the frame
//   halfedge of f where the line's left end lies, then the piece from the
//   halfedge of f's side that ends at p to that frame piece (its first-made
//   halfedge ending at p, both faces unbounded);
// - a piece from the crossing p to the right end: the crossed edge split at
//   p, a vertex at infinity splitting the frame halfedge of f where the
//   right end lies (found along f's boundary), then the piece from p's
//   halfedge to that frame piece;
// - the whole line: a vertex at infinity splitting the left end's frame
//   halfedge, one splitting the right end's (found before the first split),
//   then the line between the two frame pieces.
// The zone visitor sets the new edge's face bits and its target bits, from
// the boundary halfedge ending at a crossing and all six at infinity. The
// vertices on the line are the crossed one (copied, where the boundary
// halfedge ending there shares f's surfaces at its target in both origins)
// or the new one (where its edge shares them); the parts of f are f and the
// new face. Copied vertices are made along the cycle from its first
// halfedge with a curve, that halfedge's two ends left to right first.
// So the cases need, besides the bounded ones' conditions:
// - at a crossed vertex, a neighbour at infinity taken by the side of its
//   edge's far part (the edge crosses the line there only); an edge to
//   infinity from a vertex off the line crossed inside where its far part
//   lies on the other side, a whole line where it is not parallel;
// - at most two crossings, and where two, the line entering f at the first
//   one (the two ends outside f: the chord);
// - each end at infinity strictly inside one frame halfedge of f or outside
//   f's frame, by the frame's own test, with the left end tested on the
//   outer side of the frame (as the location of the walk's start does) and
//   the right end on f's side (as the search for its frame halfedge does).
// A line entering f is one that f's boundary crosses from above to below
// (f lies left of its halfedges).
template <class Traits, class Diagram>
bool Envelope_element_visitor_3<Traits, Diagram>::resolve_unbounded_face_directly(
    Face* rf, Diagram& diagram, const X_monotone_curve_2& line, unsigned m) const {
  if constexpr (!zone_detail::has_straight_curves<Traits>()) {
    return false;
  } else {
    constexpr int LEFT = Diagram::LEFT_END, RIGHT = Diagram::RIGHT_END;
    const Xy_monotone_surface_3& s0 = origin_surface(rf, 0);
    const Xy_monotone_surface_3& s1 = origin_surface(rf, 1);
    // The last two sides found: a vertex is asked for by two edges in turn.
    const Vertex* seen[2] = {nullptr, nullptr};
    Comparison_result seen_side[2] = {EQUAL, EQUAL};
    auto side = [&](const Vertex* v) {
      for (int i = 0; i < 2; ++i)
        if (seen[i] == v) return seen_side[i];
      seen[1] = seen[0];
      seen_side[1] = seen_side[0];
      seen[0] = v;
      seen_side[0] = side_of_line(v, line, s0, s1);
      return seen_side[0];
    };

    const auto& geom = diagram.traits_adaptor();
    // The side of the points of g's edge, one of whose ends lies at infinity
    // and the other on the line, other than that end.
    auto far_side = [&](const Halfedge* g) {
      const X_monotone_curve_2& cv = g->curve();
      const int end = geom.is_end_finite(cv, LEFT) ? RIGHT : LEFT;
      const int x = geom.x_code(cv, end);
      if (x == 0) return geom.y_code(cv, end) > 0 ? LARGER : SMALLER;
      return geom.compare_y_at_infinite_x(cv, line, x < 0 ? 0 : 1);
    };

    Halfedge* const g0 = rf->outer_halfedge();
    Halfedge* start = g0;
    while (start->has_null_curve()) {
      start = start->next();
      if (start == g0) break;
    }
    Halfedge* const curve_first = start->has_null_curve() ? nullptr : start;
    // The copy's order of the vertex at g's target (step: g's place from
    // curve_first).
    auto copy_order = [&](const Halfedge* g, std::size_t step) -> std::size_t {
      const std::size_t left_first = curve_first->is_directed_right() ? 0 : 1;
      if (g == curve_first) return 1 - left_first;
      if (g->next() == curve_first) return left_first;
      return step + 2;
    };

    std::array<Line_crossing, 2> crossed;
    // Whether f's boundary crosses the line from below to above there (the
    // line leaves f); unknown across an edge with both ends at infinity.
    std::optional<bool> rising[2];
    int crossings = 0;
    std::array<Halfedge*, 8> frame;
    std::size_t frame_count = 0;
    std::size_t step = 0;
    Halfedge* g = start;
    do {
      Halfedge* const n = g->next();
      if (g->has_null_curve()) {
        if (frame_count == frame.size()) return false;
        frame[frame_count++] = g;
      } else {
        if (g->twin()->face() == rf) return false;
        const Vertex* s = g->source();
        const Vertex* t = g->target();
        const bool s_finite = !s->has_null_point(), t_finite = !t->has_null_point();
        if (t_finite && side(t) == EQUAL) {
          // Through g's target, between neighbours strictly on opposite
          // sides (an edge to infinity by the side of its far part).
          const Comparison_result a = s_finite ? side(s) : far_side(g);
          if (n->has_null_curve()) return false;
          const Comparison_result c =
              n->target()->has_null_point() ? far_side(n) : side(n->target());
          if (a == EQUAL || c == EQUAL || a == c || crossings == 2) return false;
          rising[crossings] = c == LARGER;
          crossed[crossings++] = {g, true, copy_order(g, step), {}};
        } else if (s_finite && t_finite) {
          const Comparison_result a = side(s), b = side(t);
          if (a != EQUAL && a != b) {
            if (crossings == 2) return false;
            rising[crossings] = b == LARGER;
            crossed[crossings++] = {g, false, 0, {}};
          }
        } else if (s_finite || t_finite) {
          // An edge to infinity from a vertex off the line (one leaving a
          // vertex on it is the crossing of the halfedge ending there): it
          // crosses where its far part lies on the other side.
          const Comparison_result a = s_finite ? side(s) : far_side(g);
          const Comparison_result b = t_finite ? side(t) : far_side(g);
          if (a != EQUAL && b != EQUAL && a != b) {
            if (crossings == 2) return false;
            rising[crossings] = b == LARGER;
            crossed[crossings++] = {g, false, 0, {}};
          }
        } else {
          // A whole line: crossed where it is not parallel (a line equal to
          // the line of f's surfaces is refused).
          Line_line_intersection<typename Traits::Kernel> meet(g->curve().supporting_line(),
                                                               line.supporting_line());
          const int kind = meet.intersection_kind();
          if (kind == 2) return false;
          if (kind == 1) {
            if (crossings == 2) return false;
            Point_2 p;
            meet.intersection_point(p);
            rising[crossings].reset();
            crossed[crossings++] = {g, false, 0, p};
          }
        }
      }
      ++step;
      g = n;
    } while (g != start);
    if (!crossed_vertices_pass_once(g0, crossed, crossings)) return false;
    for (int i = 0; i < crossings; ++i)
      if (!crossing_point(crossed[i], line)) return false;
    if (crossings == 2 && Traits::compare_xy(*crossed[0].point, *crossed[1].point) == LARGER) {
      std::swap(crossed[0], crossed[1]);
      std::swap(rising[0], rising[1]);
    }

    // The frame halfedge of f on which the line's end lies strictly inside,
    // or null; false when the end lies at one of f's vertices at infinity
    // (or, against the geometry, on two halfedges).
    auto frame_of_end = [&](int end, Halfedge*& found) {
      const int x = geom.x_code(line, end), y = geom.y_code(line, end);
      found = nullptr;
      for (std::size_t i = 0; i < frame_count; ++i) {
        Halfedge* h = frame[i];
        bool at_source = false, at_target = false;
        if (!diagram.is_on_fictitious_edge(line, end, x, y, end == LEFT ? h->twin() : h,
                                           at_source, at_target))
          continue;
        if (at_source || at_target || found != nullptr) return false;
        found = h;
      }
      return true;
    };
    // Whether the line starts inside f, and the frame halfedge there.
    Halfedge* left_frame = nullptr;
    bool starts_inside;
    if (crossings > 0 && rising[0] && !*rising[0]) {
      starts_inside = false;
    } else {
      if (!frame_of_end(LEFT, left_frame)) return false;
      starts_inside = left_frame != nullptr;
      if (crossings > 0 && rising[0] && *rising[0] != starts_inside) return false;
    }

    const Dcel_origin o0 = rf->origin(0);
    const Dcel_origin o1 = rf->origin(1);
    if (crossings == 2) {
      if (starts_inside) return false;  // three parts
      split_by_chord(diagram, rf, line, m, crossed);
      return true;
    }
    // After the last crossing the line runs inside f iff it started outside.
    Halfedge* right_frame = nullptr;
    if (crossings == 1 ? !starts_inside : starts_inside) {
      if (!frame_of_end(RIGHT, right_frame) || right_frame == nullptr) return false;
    }
    if (crossings == 0 && !starts_inside) {
      decide_unsplit(diagram, rf);
      return true;
    }

    New_faces_observer new_faces(diagram);
    auto new_vertex_at_infinity = [&](const X_monotone_curve_2& cv, int end) {
      return diagram._new_vertex_at_infinity(geom.x_code(cv, end), geom.y_code(cv, end));
    };
    bool new_face = false;
    Halfedge* h2;
    if (crossings == 0) {
      // The whole line.
      Halfedge* s = diagram._split_frame_edge(left_frame, new_vertex_at_infinity(line, LEFT));
      Halfedge* r =
          right_frame != left_frame ? right_frame : (s->is_directed_right() ? s->next() : s);
      Halfedge* t = diagram._split_frame_edge(r, new_vertex_at_infinity(line, RIGHT));
      h2 = diagram._insert_at_vertices(line, s, t, SMALLER, new_face, true);
      if (!new_face) throw std::logic_error("face resolution: the line did not split the face");
      set_target_bits(h2, true, true, true, true);
      set_target_bits(h2->twin(), true, true, true, true);
      decide_split_by_edge(diagram, rf, o0, o1, h2, m, {});
      return true;
    }

    Line_crossing& x = crossed[0];
    X_monotone_curve_2 before, after;
    traits_->split(line, *x.point, before, after);
    Halfedge* const prev = x.g;
    Vertex* split = nullptr;
    if (starts_inside) {
      // From the left end to the crossing.
      if (!x.at_vertex) split = split_crossed_edge(diagram, prev, geom.right_endpoint(before));
      Halfedge* s = diagram._split_frame_edge(left_frame, new_vertex_at_infinity(before, LEFT));
      h2 = diagram._insert_at_vertices(before, prev, s, LARGER, new_face, true);
    } else {
      // From the crossing to the right end.
      if (!x.at_vertex) split = split_crossed_edge(diagram, prev, geom.left_endpoint(after));
      Halfedge* t = diagram._split_frame_edge(right_frame, new_vertex_at_infinity(after, RIGHT));
      h2 = diagram._insert_at_vertices(after, prev, t, SMALLER, new_face, true);
    }
    if (!new_face) throw std::logic_error("face resolution: the ray did not split the face");
    // h2 runs from the crossing to infinity either way.
    set_target_bits(h2, true, true, true, true);
    set_target_bits_from_boundary(h2->twin(), prev);
    Vertex* const on_line[1] = {x.at_vertex ? prev->target() : split};
    const bool shares = x.at_vertex ? prev->get_flag(F::TARGET_SHARES_WITH_FACE_0) &&
                                          prev->get_flag(F::TARGET_SHARES_WITH_FACE_1)
                                    : prev->get_flag(F::SHARES_WITH_FACE_0) &&
                                          prev->get_flag(F::SHARES_WITH_FACE_1);
    decide_split_by_edge(diagram, rf, o0, o1, h2, m,
                         std::span<Vertex* const>(on_line, shares ? 1 : 0));
    return true;
  }
}

template <class Traits, class Diagram>
Comparison_result Envelope_element_visitor_3<Traits, Diagram>::side_of_line(
    const Vertex* v, const X_monotone_curve_2& line, const Xy_monotone_surface_3& s0,
    const Xy_monotone_surface_3& s1) const {
  using K = typename Traits::Kernel;
  if constexpr (locus_traits) {
    if (known_on_intersection(*v, s0, s1)) {
      assert(K::compare_y_at_x(v->point(), line.supporting_line()) == EQUAL &&
             "a vertex known on the line lies off it");
      return EQUAL;
    }
  } else {
    (void)s0, (void)s1;
  }
  return K::compare_y_at_x(v->point(), line.supporting_line());
}

template <class Traits, class Diagram>
bool Envelope_element_visitor_3<Traits, Diagram>::crossing_point(
    Line_crossing& x, const X_monotone_curve_2& line) const {
  if (x.point) return true;
  if (x.at_vertex) {
    x.point = x.g->target()->point();
    return true;
  }
  // The traits' intersection of the edge's curve with the line, known to
  // lie inside both (the edge's ends, or its end and its far part, lie
  // strictly on opposite sides), is the crossing of their lines.
  using K = typename Traits::Kernel;
  Line_line_intersection<K> meet(x.g->curve().supporting_line(), line.supporting_line());
  if (meet.intersection_kind() != 1) return false;
  Point_2 p;
  meet.intersection_point(p);
  x.point = p;
  return true;
}

template <class Traits, class Diagram>
auto Envelope_element_visitor_3<Traits, Diagram>::split_crossed_edge(Diagram& diagram,
                                                                     Halfedge* e,
                                                                     const Point_2& p) const
    -> Vertex* {
  X_monotone_curve_2 left, right;
  traits_->split(e->curve(), p, left, right);
  Vertex* v = diagram._new_vertex(p);
  if (e->is_directed_right())
    diagram._split_edge(e, v, left, right);
  else
    diagram._split_edge(e, v, right, left);
  return v;
}

template <class Traits, class Diagram>
void Envelope_element_visitor_3<Traits, Diagram>::split_by_chord(
    Diagram& diagram, Face* rf, const X_monotone_curve_2& line, unsigned m,
    std::array<Line_crossing, 2>& crossed) const {
  const Dcel_origin o0 = rf->origin(0);
  const Dcel_origin o1 = rf->origin(1);
  if (Traits::compare_xy(*crossed[0].point, *crossed[1].point) == LARGER)
    std::swap(crossed[0], crossed[1]);
  X_monotone_curve_2 before, rest, chord, after;
  traits_->split(line, *crossed[0].point, before, rest);
  traits_->split(rest, *crossed[1].point, chord, after);
  const auto& geom = diagram.traits_adaptor();
  const Point_2 ends[2] = {geom.left_endpoint(chord), geom.right_endpoint(chord)};

  New_faces_observer new_faces(diagram);
  // The crossings inside edges become vertices, left to right; prev[i] is
  // then the halfedge of f's side that ends at the chord's end i.
  Halfedge* prev[2];
  Vertex* v[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    prev[i] = crossed[i].g;
    if (!crossed[i].at_vertex) v[i] = split_crossed_edge(diagram, prev[i], ends[i]);
  }
  // An unbounded f: the split tells the two sides' frame pieces itself.
  bool new_face = false;
  Halfedge* h = diagram._insert_at_vertices(chord, prev[0], prev[1], SMALLER, new_face, false);
  if (!new_face) throw std::logic_error("face resolution: the chord did not split the face");
  set_target_bits_from_boundary(h, prev[1]);
  set_target_bits_from_boundary(h->twin(), prev[0]);

  // In the order of the copy's vertices: the crossed vertices as they were
  // copied, then the new ones as they were made.
  std::array<Vertex*, 2> on_line{};
  std::size_t count = 0;
  int copied[2] = {0, 1};
  if (crossed[0].at_vertex && crossed[1].at_vertex && crossed[1].order < crossed[0].order)
    std::swap(copied[0], copied[1]);
  for (int i : copied)
    if (crossed[i].at_vertex && prev[i]->get_flag(F::TARGET_SHARES_WITH_FACE_0) &&
        prev[i]->get_flag(F::TARGET_SHARES_WITH_FACE_1))
      on_line[count++] = prev[i]->target();
  for (int i = 0; i < 2; ++i)
    if (!crossed[i].at_vertex && prev[i]->get_flag(F::SHARES_WITH_FACE_0) &&
        prev[i]->get_flag(F::SHARES_WITH_FACE_1))
      on_line[count++] = v[i];
  decide_split_by_edge(diagram, rf, o0, o1, h, m,
                       std::span<Vertex* const>(on_line.data(), count));
}

template <class Traits, class Diagram>
void Envelope_element_visitor_3<Traits, Diagram>::decide_split_by_edge(
    Diagram& diagram, Face* rf, const Dcel_origin& o0, const Dcel_origin& o1, Halfedge* h2,
    unsigned m, std::span<Vertex* const> on_line) const {
  constexpr std::uint32_t face_bits =
      F::EQUAL_TO_FACE_0 | F::EQUAL_TO_FACE_1 | F::SHARES_WITH_FACE_0 | F::SHARES_WITH_FACE_1;
  h2->set_flags(h2->flags() | face_bits);
  h2->twin()->set_flags(h2->twin()->flags() | face_bits);
  // The copy lists the edge by its first-made halfedge.
  const std::array<std::pair<Halfedge*, unsigned>, 1> edges{{{h2->twin(), m}}};
  const std::array<Halfedge*, 0> no_overlaps{};
  const std::array<Face*, 2> parts{rf, h2->face()};
  decide_resolved_parts(diagram, o0, o1, edges, no_overlaps, on_line, parts);
}

template <class Traits, class Diagram>
bool Envelope_element_visitor_3<Traits, Diagram>::face_decision_from_boundary(
    Face_handle f, D& decision) const {
  auto scan = [&](const Halfedge* first) {
    const Halfedge* g = first;
    do {
      if (!g->has_null_curve()) {
        const D d = g->decision();
        const bool s0 = g->get_flag(F::SHARES_WITH_FACE_0);
        const bool s1 = g->get_flag(F::SHARES_WITH_FACE_1);
        const bool first_lower = d == D::FIRST_LOWER, second_lower = d == D::SECOND_LOWER;
        if ((s0 && s1 && (first_lower || second_lower)) || (first_lower && s0 && !s1) ||
            (second_lower && s1 && !s0)) {
          decision = d;
          return true;
        }
      }
      g = g->next();
    } while (g != first);
    return false;
  };
  Face* rf = Diagram::record(f);
  if (const Halfedge* outer = rf->outer_halfedge())
    if (scan(outer)) return true;
  for (auto hole = rf->holes_begin(); hole != rf->holes_end(); ++hole)
    if (scan(*hole)) return true;
  return false;
}

template <class Traits, class Diagram>
auto Envelope_element_visitor_3<Traits, Diagram>::compare_over_face(Face_handle f,
                                                                   Halfedge_handle h) const
    -> D {
  D d;
  if (face_decision_from_boundary(f, d)) return d;
  const Xy_monotone_surface_3& s1 = origin_surface(f, 0);
  const Xy_monotone_surface_3& s2 = origin_surface(f, 1);
  if (h != Halfedge_handle()) {  // beside h, on f's side
    // A halfedge run right to left has f below its curve.
    if constexpr (requires { traits_->compare_z_on_side_of_curve(h->curve(), s1, s2, true); }) {
      // Spheres: asked for the side itself, as the rim cases do not turn over.
      return decision_of(traits_->compare_z_on_side_of_curve(h->curve(), s1, s2,
                                                          !h->is_directed_right()));
    } else {
      Comparison_result r;
      if constexpr (requires { traits_->compare_z_on_side_of_curve(h->curve(), s1, s2); })
        r = traits_->compare_z_on_side_of_curve(h->curve(), s1, s2);
      else
        r = traits_->compare_z_beside_line(h->curve(), s1, s2);
      if (!h->is_directed_right()) r = opposite(r);
      return decision_of(r);
    }
  }
  auto first_curve = [](const Halfedge* first) -> const Halfedge* {
    const Halfedge* g = first;
    do {
      if (!g->has_null_curve()) return g;
      g = g->next();
    } while (g != first);
    return nullptr;
  };
  Face* rf = Diagram::record(f);
  const Halfedge* g = rf->outer_halfedge() ? first_curve(rf->outer_halfedge()) : nullptr;
  if (g == nullptr && rf->holes_begin() != rf->holes_end()) g = first_curve(*rf->holes_begin());
  if (g != nullptr) return compare_over_curve(g->curve(), s1, s2);
  // No curve at all: the whole plane, which only plane surfaces cover.
  if constexpr (requires { traits_->compare_z_at_origin(s1, s2); }) {
    return decision_of(traits_->compare_z_at_origin(s1, s2));
  } else {
    assert(!"compare_over_face: a face without any boundary curve under bounded surfaces");
    return D::FIRST_LOWER;
  }
}

template <class Traits, class Diagram>
void Envelope_element_visitor_3<Traits, Diagram>::copy_face_decision_to_ccb(
    Face_handle f, Halfedge* first) const {
  const D d = f->decision();
  Halfedge* g = first;
  do {
    if (!g->has_null_curve()) {
      const bool s0 = g->get_flag(F::SHARES_WITH_FACE_0);
      const bool s1 = g->get_flag(F::SHARES_WITH_FACE_1);
      D e = D::UNDECIDED;
      if (g->decision() == D::UNDECIDED) {
        if (s0 && s1)
          e = d;
        else if (d == D::SECOND_LOWER && s0 && !s1)
          e = D::SECOND_LOWER;
        else if (d == D::FIRST_LOWER && s1 && !s0)
          e = D::FIRST_LOWER;
      }
      if (e != D::UNDECIDED) {
        g->set_decision(e);
        g->twin()->set_decision(e);
      }
      // The source from the twin (no face rule), then the target.
      vertex_decision_from_edge(g->twin()->target(), g->twin(), d, false);
      vertex_decision_from_edge(g->target(), g, d, true);
    }
    g = g->next();
  } while (g != first);
}

template <class Traits, class Diagram>
void Envelope_element_visitor_3<Traits, Diagram>::copy_face_decision_to_boundary(
    Face_handle f) const {
  Face* rf = Diagram::record(f);
  if (Halfedge* outer = rf->outer_halfedge()) copy_face_decision_to_ccb(f, outer);
  for (auto hole = rf->holes_begin(); hole != rf->holes_end(); ++hole)
    copy_face_decision_to_ccb(f, *hole);
  for (auto v = rf->isolated_vertices_begin(); v != rf->isolated_vertices_end(); ++v) {
    Vertex* w = *v;
    if (w->decision() == D::UNDECIDED && w->get_flag(F::SHARES_WITH_FACE_0) &&
        w->get_flag(F::SHARES_WITH_FACE_1))
      w->set_decision(f->decision());
  }
}

template <class Traits, class Diagram>
auto Envelope_element_visitor_3<Traits, Diagram>::copy_face(Face_handle f, Diagram& diagram,
                                                            Diagram& copy,
                                                            Halfedge_map& halfedge_map,
                                                            Vertex_map& vertex_map,
                                                            Copy_tables& tables) const
    -> Face_handle {
  tables.clear();
  Face_copy c{copy, halfedge_map, vertex_map, tables.back_halfedges, tables.back_vertices, tables};
  Face* rf = Diagram::record(f);
  Halfedge* outer = rf->outer_halfedge();
  if (outer == nullptr) throw std::logic_error("copy_face: the face has no outer boundary");
  if (rf->is_unbounded())
    copy_unbounded_ccb(c, outer, diagram);
  else
    copy_ccb(c, outer, copy._unbounded_face(), true);
  if (!c.back_halfedges.is_defined(outer))
    throw std::logic_error("copy_face: the outer boundary was not copied");
  Face* copied = c.back_halfedges.lookup(outer)->face();
  for (auto hole = rf->holes_begin(); hole != rf->holes_end(); ++hole)
    copy_ccb(c, *hole, copied, false);
  for (auto v = rf->isolated_vertices_begin(); v != rf->isolated_vertices_end(); ++v) {
    Vertex* w = copy_vertex(c, *v);
    copy._add_isolated_vertex(copied, w);
  }
  return copy.handle(copied);
}

template <class Traits, class Diagram>
void Envelope_element_visitor_3<Traits, Diagram>::copy_ccb(Face_copy& c, Halfedge* g0,
                                                           Face* target, bool outer) const {
  Diagram& copy = c.copy;
  Halfedge* prev = nullptr;  // the copy made for the previous step
  bool closed = false;
  // g is the cycle's last edge to copy when every halfedge after it is the
  // second side of an edge already copied. (g's next alone does not tell:
  // after a loop at the end of an antenna comes the antenna's other side.)
  auto closes_for_good = [&](const Halfedge* last) {
    for (const Halfedge* k = last->next(); k != g0; k = k->next())
      if (k->face() != k->twin()->face() || !c.back_halfedges.is_defined(k)) return false;
    return true;
  };
  Halfedge* g = g0;
  do {
    Halfedge* t = g->twin();
    const X_monotone_curve_2& cv = g->curve();
    Halfedge* h = nullptr;
    if (g->face() == t->face() && c.back_halfedges.is_defined(g)) {
      // The second side of an edge with f on both sides: copied once.
      prev = c.back_halfedges.lookup(g);
      g = g->next();
      continue;
    }
    if (prev == nullptr) {
      // The first edge, between two new vertices.
      Vertex* a = copy_vertex(c, g->source());
      Vertex* b = copy_vertex(c, g->target());
      h = copy._insert_in_face_interior(cv, target, a, b, insertion_direction(g));
    } else if (!c.back_vertices.is_defined(g->target())) {
      // On to a new vertex.
      h = copy._insert_from_vertex(cv, prev, copy_vertex(c, g->target()), insertion_direction(g));
    } else {
      // The cycle closes or touches itself at w: u is the copy halfedge that
      // ends at w next to the chain built so far.
      const Vertex* w = c.back_vertices.lookup(g->target());
      Halfedge* k = prev;
      while (k->source() != w) {
        k = k->prev();
        if (k == prev) throw std::logic_error("copy_ccb: the cycle's vertex is not on its copy");
      }
      Halfedge* u = k->twin();
      if (!outer) {
        // A hole: inserted from w, so that the new face lies inside the hole.
        bool new_face = false;
        h = copy._insert_at_vertices(cv, u, prev, insertion_direction(t), new_face, false)->twin();
      } else if (!closed && closes_for_good(g)) {
        // The outer boundary closes for good: the copied face on h's side.
        bool new_face = false;
        h = copy._insert_at_vertices(cv, prev, u, insertion_direction(g), new_face, false);
      } else {
        h = Diagram::record(copy.insert_at_vertices(cv, copy.handle(prev), copy.handle(u)));
      }
      if (outer) closed = true;
    }
    map_copied_halfedge(c, g, h);
    prev = h;
    g = g->next();
  } while (g != g0);
}

template <class Traits, class Diagram>
void Envelope_element_visitor_3<Traits, Diagram>::copy_unbounded_ccb(Face_copy& c, Halfedge* g0,
                                                                     Diagram& diagram) const {
  Diagram& copy = c.copy;
  Halfedge* first = nullptr;
  Halfedge* g = g0;
  do {
    if (!g->has_null_curve()) {
      first = g;
      break;
    }
    g = g->next();
  } while (g != g0);

  Halfedge* h = nullptr;  // the copy's halfedge matching `first`
  if (first != nullptr) {
    // Each edge once (an edge with f on both sides appears twice on the
    // cycle), as insert_non_intersecting_curve would insert it, with the
    // ends located from what is known: a finite end is the copy's vertex at
    // that point once the diagram's vertex there has been copied, else it
    // lies in a face (no boundary curve passes through a boundary vertex), and
    // that face is looked up only where the insertion asks for it.
    using Located = arr_insertion_detail::Located<Diagram>;
    Vertex_map& copied = c.tables.copied_ends;
    Arr_hole_descent_point_location<Diagram> pl(copy);
    auto copy_curve = [&](Halfedge* e) {
      const X_monotone_curve_2& cv = e->curve();
      Vertex* const ends[2] = {e->is_directed_right() ? e->source() : e->target(),
                               e->is_directed_right() ? e->target() : e->source()};
      Located at[2];
      bool in_face[2] = {false, false};
      for (int i = 0; i < 2; ++i) {
        if (ends[i]->has_null_point())
          at[i] = arr_insertion_detail::decode<Diagram>(copy.locate_unbounded_curve_end(cv, i));
        else if (copied.is_defined(ends[i]))
          at[i].vertex = copied.lookup(ends[i]);
        else
          in_face[i] = true;
      }
      for (int i = 0; i < 2; ++i)
        if (in_face[i] && at[1 - i].vertex == nullptr)
          at[i] = arr_insertion_detail::decode<Diagram>(pl.locate(ends[i]->point()));
      Halfedge* k = Diagram::record(
          arr_insertion_detail::insert_non_intersecting_curve_at(copy, cv, at[0], at[1]));
      if (k == nullptr) throw std::logic_error("copy_unbounded_ccb: a boundary curve was refused");
      if (!ends[0]->has_null_point()) copied[ends[0]] = k->source();
      if (!ends[1]->has_null_point()) copied[ends[1]] = k->target();
      return e->is_directed_right() ? k : k->twin();
    };
    h = copy_curve(first);
    Handle_hash_map<const Halfedge*, char>& taken = c.tables.taken;
    taken[first] = 1;
    for (g = first->next(); g != first; g = g->next()) {
      if (g->has_null_curve() || taken.is_defined(g->twin())) continue;
      taken[g] = 1;
      copy_curve(g);
    }
  } else {
    // The whole plane: the two frames from their bottom-left corners.
    auto into_corner = [](Halfedge* from, const Vertex* corner) {
      Halfedge* k = from;
      while (k->target() != corner) {
        k = k->next();
        if (k == from) throw std::logic_error("copy_unbounded_ccb: the frame has no corner");
      }
      return k;
    };
    first = into_corner(g0, diagram._corner(0));
    h = into_corner(copy._unbounded_face()->outer_halfedge(), copy._corner(0));
  }
  // Both cycles in step, frame halfedges and vertices at infinity included.
  Halfedge* a = first;
  Halfedge* b = h;
  do {
    if (a->has_null_curve() != b->has_null_curve())
      throw std::logic_error("copy_unbounded_ccb: the copy's boundary differs from the face's");
    map_copied_halfedge(c, a, b);
    a = a->next();
    b = b->next();
  } while (a != first && b != h);
  if (a != first || b != h)
    throw std::logic_error("copy_unbounded_ccb: the copy's boundary differs from the face's");
}

}  // namespace VESK
