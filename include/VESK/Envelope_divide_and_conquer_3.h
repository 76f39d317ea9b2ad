#pragma once
// The lower envelope of surfaces by divide and conquer.
//
// compute_lower_envelope(first, last, diagram) fills a minimization diagram
// with the lower envelope of a range of surfaces with their data: every
// surface is cut into xy-monotone parts, all parts in input order go into
// one list, and the list is dealt alternately into two halves whose
// envelopes are computed recursively and merged. A diagram of one part is
// built from the part's projected boundary. The recursion depth is
// ceil(log2(number of parts)).
//
// - Traits: surface-data traits (Env_surface_data_traits_3 over a surface
//   traits class); Diagram: Envelope_diagram_2 over them. The diagram holds
//   the traits object, which the computation uses and owns only when it is
//   handed over as a std::unique_ptr.
// - A merge overlays the two half-diagrams, decides every edge, face and
//   vertex (an Envelope_decision: the first half is lower, the second, or
//   both), splits edges
//   and faces along the projected intersections where both halves have
//   surfaces, removes what separates nothing and writes the surface lists.
//   The merge's steps after the overlay are members below, each over a
//   diagram whose records carry their origins and per-origin flag bits.

#include <VESK/Arr_insertion.h>
#include <VESK/Envelope_3/Envelope_diagram_2.h>
#include <VESK/Envelope_3/Envelope_element_visitor_3.h>
#include <VESK/Envelope_3/Envelope_origins.h>
#include <VESK/Envelope_3/Envelope_overlay_functor.h>
#include <VESK/Envelope_3/Envelope_pm_records.h>
#include <VESK/Envelope_3/Keep_edge_data_observer.h>
#include <VESK/Support/Handle_hash_map.h>

#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>

#include <iterator>
#include <list>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace VESK {

template <class Traits, class Diagram = Envelope_diagram_2<Traits>>
class Envelope_divide_and_conquer_3 {
 public:
  using Traits_3 = Traits;
  using Surface_3 = typename Traits::Surface_3;
  using Xy_monotone_surface_3 = typename Traits::Xy_monotone_surface_3;
  using Point_2 = typename Traits::Point_2;
  using X_monotone_curve_2 = typename Traits::X_monotone_curve_2;
  using Envelope_diagram_2 = Diagram;
  using Vertex = typename Diagram::Vertex;
  using Halfedge = typename Diagram::Halfedge;
  using Face = typename Diagram::Face;
  using Vertex_handle = typename Diagram::Vertex_handle;
  using Halfedge_handle = typename Diagram::Halfedge_handle;
  using Face_handle = typename Diagram::Face_handle;
  using Element_visitor = Envelope_element_visitor_3<Traits, Diagram>;
  using Keep_edge_data_observer = VESK::Keep_edge_data_observer<Diagram>;
  using Surface_list = std::list<Xy_monotone_surface_3>;
  using Surface_const_iterator = typename Dcel_info<Xy_monotone_surface_3>::Surface_const_iterator;
  using F = Envelope_pm_flags;
  using D = Envelope_decision;

  // The element visitor is made on the same traits, for the same envelope
  // type. The traits given by pointer are not owned and outlive the object.
  explicit Envelope_divide_and_conquer_3(const Traits* traits,
                                         Envelope_type type = Envelope_type::LOWER)
      : traits_(traits), type_(type), element_visitor_(traits, type) {}
  explicit Envelope_divide_and_conquer_3(std::unique_ptr<const Traits> traits,
                                         Envelope_type type = Envelope_type::LOWER)
      : owned_traits_(std::move(traits)),
        traits_(owned_traits_.get()),
        type_(type),
        element_visitor_(traits_, type) {}
  Envelope_divide_and_conquer_3(const Envelope_divide_and_conquer_3&) = delete;
  Envelope_divide_and_conquer_3& operator=(const Envelope_divide_and_conquer_3&) = delete;
  virtual ~Envelope_divide_and_conquer_3() = default;

  const Traits* traits() const { return traits_; }
  const Element_visitor& element_visitor() const { return element_visitor_; }
  Element_visitor& element_visitor() { return element_visitor_; }

  // An empty range leaves the diagram as it was; so does a range none of
  // whose surfaces has an xy-monotone part.
  template <class InputIterator>
  void construct_envelope(InputIterator first, InputIterator last, Diagram& result) {
    if (first == last) return;
    Surface_list parts;
    for (; first != last; ++first)
      traits_->make_xy_monotone(*first, type_ == Envelope_type::LOWER, std::back_inserter(parts));
    // The merges share one merge state, let go with the envelope.
    struct Release {
      const Element_visitor& visitor;
      ~Release() { visitor.release_merge_state(); }
    } release{element_visitor_};
    divide_and_conquer(parts.begin(), parts.end(), result);
  }

  template <class Iterator>
  void divide_and_conquer(Iterator first, Iterator last, Diagram& result) {
    if (first == last) return;
    if (std::next(first) == last) {
      envelope_of_one_surface(*first, result);
      return;
    }
    Surface_list list1, list2;
    deal_alternately(first, last, list1, list2);
    Diagram d1(traits_), d2(traits_);
    divide_and_conquer(list1.begin(), list1.end(), d1);
    divide_and_conquer(list2.begin(), list2.end(), d2);
    merge_two_diagrams(d1, d2, result);
    d1.clear();
    d2.clear();
  }

  // The 1st, 3rd, 5th ... elements to l1, the 2nd, 4th ... to l2.
  template <class Iterator, class List>
  static void deal_alternately(Iterator first, Iterator last, List& l1, List& l2) {
    bool to_first = true;
    for (; first != last; ++first, to_first = !to_first) (to_first ? l1 : l2).push_back(*first);
  }

  // The diagram of one part in the empty diagram d: its projected boundary
  // inserted, the surface given to the face on its side, to every edge and to
  // every vertex; every other face gets empty data.
  void envelope_of_one_surface(const Xy_monotone_surface_3& s, Diagram& d);

  // The envelope of the surfaces of a and b into result (inputs 0 and 1 of
  // the overlay). a and b stay unchanged and alive until the call returns.
  void merge_two_diagrams(Diagram& a, Diagram& b, Diagram& result);

  // ---------------------------------------------------------------- merge steps

  // Decides the edges over which only one origin carries surfaces and
  // appends the others to `pending`, unless a halfedge of the edge shares a
  // surface with its face in both origins (the face resolution decides it).
  // Each step takes its pending list as a std::list or (the merge's own, one
  // block instead of a node per item) a std::vector.
  void decide_edges(Diagram& result, std::list<Halfedge_handle>& pending) const {
    decide_edges_into(result, pending);
  }
  void decide_edges(Diagram& result, std::vector<Halfedge_handle>& pending) const {
    decide_edges_into(result, pending);
  }
  void resolve_pending_edges(std::list<Halfedge_handle>& pending, Diagram& result) const {
    resolve_all(pending, result);
  }
  void resolve_pending_edges(std::vector<Halfedge_handle>& pending, Diagram& result) const {
    resolve_all(pending, result);
  }
  // Breadth-first over the faces from the first face, through edges: faces
  // with an empty origin are decided, the others appended to `pending` in the
  // order of discovery.
  void decide_faces(Diagram& result, std::list<Face_handle>& pending) const {
    decide_faces_into(result, pending);
  }
  void decide_faces(Diagram& result, std::vector<Face_handle>& pending) const {
    decide_faces_into(result, pending);
  }
  void resolve_pending_faces(std::list<Face_handle>& pending, Diagram& result) const {
    resolve_all(pending, result);
  }
  void resolve_pending_faces(std::vector<Face_handle>& pending, Diagram& result) const {
    resolve_all(pending, result);
  }
  // Every undecided vertex with a point, by its origins or one comparison.
  void decide_vertices(Diagram& result) const;

  // ---------------------------------------------------------------- finishing

  bool can_remove_edge(Halfedge_handle h) const;
  void remove_unneeded_edges(Diagram& result) const;
  bool can_remove_vertex(Vertex_handle v) const;
  bool can_remove_isolated_vertex(Vertex_handle v) const;
  void remove_unneeded_vertices(Diagram& result) const;

  void compute_equal_data_flags(Diagram& result) const;
  void set_edge_face_equal_flags(Halfedge_handle h) const;
  void set_edge_vertex_equal_flags(Halfedge_handle h) const;
  void set_vertex_face_equal_flag(Halfedge_handle h) const;
  void set_isolated_vertex_equal_flags(Vertex_handle v, Face_handle f) const;

  void update_envelope_data(Diagram& result) const;
  template <class Handle>
  void update_data(Handle x) const;

  // The surface list of the feature held by origin i.
  template <class Handle>
  std::pair<Surface_const_iterator, Surface_const_iterator> origin_surfaces(Handle x,
                                                                            int i) const {
    const auto& info = origin_info<Diagram>(*x, i);
    return {info.surfaces_begin(), info.surfaces_end()};
  }

 private:
  template <class Pending>
  void decide_edges_into(Diagram& result, Pending& pending) const;
  template <class Pending>
  void decide_faces_into(Diagram& result, Pending& pending) const;
  template <class Pending>
  void visit_face_into(Face_handle f, Pending& pending) const;
  // Resolves every pending edge or face, then empties the list.
  template <class Pending>
  void resolve_all(Pending& pending, Diagram& result) const {
    for (const auto& x : pending) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(x)>, Halfedge_handle>)
        element_visitor_.resolve_edge(x, result);
      else
        element_visitor_.resolve_face(x, result);
    }
    pending.clear();
  }

  // `own` of diagram 0 for FIRST_LOWER, of diagram 1 for SECOND_LOWER, of both
  // otherwise (true only when both are set).
  template <class Record>
  static bool by_decision(const Record& r, std::uint32_t own, D d) {
    if (d == D::FIRST_LOWER) return r.get_flag(F::of_origin(own, 0));
    if (d == D::SECOND_LOWER) return r.get_flag(F::of_origin(own, 1));
    return r.get_flag(F::of_origin(own, 0)) && r.get_flag(F::of_origin(own, 1));
  }
  // The own equal and shares bits of record x against a record decided dy.
  template <class Record>
  static void set_own_bits(Record& x, D dx, D dy, std::uint32_t equal_own,
                           std::uint32_t shares_own);

  std::unique_ptr<const Traits> owned_traits_;  // empty unless handed over
  const Traits* traits_;
  Envelope_type type_;
  Element_visitor element_visitor_;
};

// The lower envelope of the surfaces [first, last) into the diagram, over
// the diagram's traits object.
template <class InputIterator, class Diagram>
void compute_lower_envelope(InputIterator first, InputIterator last, Diagram& diagram) {
  using Traits = typename Diagram::Traits_2;
  Envelope_divide_and_conquer_3<Traits, Diagram> dc(diagram.get_traits());
  dc.construct_envelope(first, last, diagram);
}

// ------------------------------------------------------------------ one surface

template <class Traits, class Diagram>
void Envelope_divide_and_conquer_3<Traits, Diagram>::envelope_of_one_surface(
    const Xy_monotone_surface_3& s, Diagram& d) {
  std::list<Object> boundary;
  traits_->projected_boundary(s, std::back_inserter(boundary));
  if (boundary.empty()) {  // no boundary: the surface covers the plane
    d.unbounded_face()->set_single_surface(s);
    return;
  }
  constexpr std::uint32_t face_bits =
      F::EQUAL_TO_FACE | F::SHARES_WITH_FACE | F::TARGET_SHARES_WITH_FACE;
  for (const Object& o : boundary) {
    std::pair<X_monotone_curve_2, Sign> cv;
    if (!o.assign(cv)) {  // an isolated point of the projection
      insert_point(d, object_cast<Point_2>(o), Arr_hole_descent_point_location<Diagram>(d));
      continue;
    }
    Halfedge_handle h = insert_non_intersecting_curve(d, cv.first);
    Face* f = h->face();
    Face* g = h->twin()->face();
    if (cv.second == ZERO) {  // the surface lies over the curve only
      f->set_empty_data();
      g->set_empty_data();
    } else if (f != g) {  // the curve closes a region
      Face* in = cv.second == POSITIVE ? f : g;
      Face* out = in == f ? g : f;
      in->set_single_surface(s);
      out->set_empty_data();
      Halfedge* first = in->outer_halfedge();
      Halfedge* e = first;
      do {
        e->set_flag(face_bits, true);
        e->twin()->set_flag(face_bits, false);
        e = e->next();
      } while (e != first);
    }
    // else: the curve closes nothing yet; a later one assigns the faces
  }
  for (Halfedge_handle h = d.halfedges_begin(); h != d.halfedges_end(); ++h) {
    h->set_single_surface(s);
    h->set_flag(F::EQUAL_TO_TARGET | F::SHARES_WITH_TARGET, true);
  }
  for (Vertex_handle v = d.vertices_begin(); v != d.vertices_end(); ++v) {
    v->set_single_surface(s);
    if (!v->is_isolated()) continue;
    const bool empty_face = v->isolated_face()->has_empty_data();
    v->set_flag(F::EQUAL_TO_FACE | F::SHARES_WITH_FACE, !empty_face);
  }
  // A face that no curve closed carries nothing.
  for (Face_handle f = d.faces_begin(); f != d.faces_end(); ++f)
    if (!f->is_data_set()) f->set_empty_data();
}

// ------------------------------------------------------------------ merge

template <class Traits, class Diagram>
void Envelope_divide_and_conquer_3<Traits, Diagram>::merge_two_diagrams(Diagram& a, Diagram& b,
                                                                        Diagram& result) {
  Envelope_overlay_2<Diagram>()(a, b, result);
  {
    // What the resolutions compute again and again, kept until they end.
    typename Element_visitor::Merge_scope scope(element_visitor_);
    // Splits of edges during the resolutions keep the pieces' data.
    Keep_edge_data_observer keep(result);
    std::vector<Halfedge_handle> edges;
    decide_edges(result, edges);
    resolve_pending_edges(edges, result);
    std::vector<Face_handle> faces;
    decide_faces(result, faces);
    resolve_pending_faces(faces, result);
  }
  decide_vertices(result);
  remove_unneeded_edges(result);
  remove_unneeded_vertices(result);
  compute_equal_data_flags(result);
  update_envelope_data(result);
}

// ------------------------------------------------------------------ merge steps

template <class Traits, class Diagram>
template <class Pending>
void Envelope_divide_and_conquer_3<Traits, Diagram>::decide_edges_into(Diagram& result,
                                                                       Pending& pending) const {
  for (auto e = result.edges_begin(); e != result.edges_end(); ++e) {
    Halfedge_handle h = result.handle(Diagram::record(e));
    if (h->origin(0).is_empty() || h->origin(1).is_empty()) continue;
    const bool empty0 = origin_is_empty<Diagram>(*h, 0);
    const bool empty1 = origin_is_empty<Diagram>(*h, 1);
    Halfedge* t = h->twin();
    if (empty0 && !empty1) {
      h->set_decision(D::SECOND_LOWER);
      t->set_decision(D::SECOND_LOWER);
    } else if (!empty0 && empty1) {
      h->set_decision(D::FIRST_LOWER);
      t->set_decision(D::FIRST_LOWER);
    } else {
      constexpr std::uint32_t both = F::SHARES_WITH_FACE_0 | F::SHARES_WITH_FACE_1;
      const bool follows_face =
          (h->flags() & both) == both || (t->flags() & both) == both;
      if (!follows_face) pending.push_back(h);
    }
  }
}

template <class Traits, class Diagram>
template <class Pending>
void Envelope_divide_and_conquer_3<Traits, Diagram>::visit_face_into(Face_handle f,
                                                                     Pending& pending) const {
  const bool empty0 = origin_is_empty<Diagram>(*f, 0);
  const bool empty1 = origin_is_empty<Diagram>(*f, 1);
  if (empty0 && !empty1) {
    f->set_decision(D::SECOND_LOWER);
  } else if (empty0 && empty1) {
    f->set_decision(D::BOTH);
    f->set_empty_data();
  } else if (!empty0 && !empty1) {
    pending.push_back(f);
  } else {
    f->set_decision(D::FIRST_LOWER);
  }
}

template <class Traits, class Diagram>
template <class Pending>
void Envelope_divide_and_conquer_3<Traits, Diagram>::decide_faces_into(Diagram& result,
                                                                       Pending& pending) const {
  // The face graph: one graph vertex per face (the fictitious one excluded),
  // an arc to the face across every halfedge that carries a curve, outer
  // boundary first, then the holes.
  std::vector<Face_handle> faces;
  faces.reserve(result.number_of_faces());
  Handle_hash_map<const Face*, std::size_t> index(result.number_of_faces(), 32);  // 1 + index
  for (Face_handle f = result.faces_begin(); f != result.faces_end(); ++f) {
    faces.push_back(f);
    index[Diagram::record(f)] = faces.size();
  }
  if (faces.empty()) return;
  // The arcs come out grouped by their source, in the order above, which the
  // compressed graph keeps: one block for all arcs instead of one per face.
  std::vector<std::pair<std::size_t, std::size_t>> arcs;
  arcs.reserve(result.number_of_halfedges());
  auto add_cycle = [&](std::size_t from, const Halfedge* first) {
    const Halfedge* e = first;
    do {
      if (!e->has_null_curve()) {
        const std::size_t to = index.lookup(e->twin()->face());
        if (to == 0) throw std::logic_error("decide_faces: an edge leads out of the faces");
        arcs.emplace_back(from, to - 1);
      }
      e = e->next();
    } while (e != first);
  };
  for (std::size_t i = 0; i < faces.size(); ++i) {
    Face* f = Diagram::record(faces[i]);
    if (const Halfedge* outer = f->outer_halfedge()) add_cycle(i, outer);
    for (auto hole = f->holes_begin(); hole != f->holes_end(); ++hole) add_cycle(i, *hole);
  }
  using Graph = boost::compressed_sparse_row_graph<boost::directedS>;
  const Graph graph(boost::edges_are_sorted, arcs.begin(), arcs.end(), faces.size());

  struct Visitor : boost::default_bfs_visitor {
    const Envelope_divide_and_conquer_3* dc;
    const std::vector<Face_handle>* faces;
    Pending* pending;
    void discover_vertex(std::size_t v, const Graph&) const {
      dc->visit_face_into((*faces)[v], *pending);
    }
  };
  Visitor visitor;
  visitor.dc = this;
  visitor.faces = &faces;
  visitor.pending = &pending;
  boost::breadth_first_search(graph, boost::vertex(0, graph), boost::visitor(visitor));
}

template <class Traits, class Diagram>
void Envelope_divide_and_conquer_3<Traits, Diagram>::decide_vertices(Diagram& result) const {
  for (Vertex_handle v = result.vertices_begin(); v != result.vertices_end(); ++v) {
    if (v->decision() != D::UNDECIDED) continue;
    const bool empty0 = origin_is_empty<Diagram>(*v, 0);
    const bool empty1 = origin_is_empty<Diagram>(*v, 1);
    if (empty0 && !empty1) {
      v->set_decision(D::SECOND_LOWER);
    } else if (!empty0 && empty1) {
      v->set_decision(D::FIRST_LOWER);
    } else {
      v->set_decision(element_visitor_.decision_of(
          traits_->compare_z_at_point(v->point(), element_visitor_.origin_surface(v, 0),
                                      element_visitor_.origin_surface(v, 1))));
    }
  }
}

// ------------------------------------------------------------------ finishing

template <class Traits, class Diagram>
bool Envelope_divide_and_conquer_3<Traits, Diagram>::can_remove_edge(Halfedge_handle h) const {
  const Halfedge* t = h->twin();
  const D d = h->decision();
  return d == h->face()->decision() && d == t->face()->decision() &&
         by_decision(*h, F::EQUAL_TO_FACE, d) && by_decision(*t, F::EQUAL_TO_FACE, d);
}

template <class Traits, class Diagram>
void Envelope_divide_and_conquer_3<Traits, Diagram>::remove_unneeded_edges(Diagram& result) const {
  std::vector<Halfedge_handle> removable;
  for (auto e = result.edges_begin(); e != result.edges_end(); ++e) {
    const Halfedge_handle h = result.handle(Diagram::record(e));
    if (can_remove_edge(h)) removable.push_back(h);
  }

  for (Halfedge_handle h : removable) {
    Halfedge* t = h->twin();
    Vertex* u = t->target();
    Vertex* w = Diagram::record(h)->target();
    const bool remove_source = !u->has_null_point() && t->decision() == u->decision() &&
                               by_decision(*t, F::EQUAL_TO_TARGET, t->decision());
    const bool remove_target = !w->has_null_point() && h->decision() == w->decision() &&
                               by_decision(*h, F::EQUAL_TO_TARGET, h->decision());
    // What an end left isolated knows of its face, from the halfedge ending at it.
    struct Noted {
      bool equal[2], shares[2];
    };
    auto note = [](const Halfedge* g) {
      Noted n;
      for (int i = 0; i < 2; ++i) {
        n.equal[i] = g->get_flag(F::of_origin(F::EQUAL_TO_FACE, i)) &&
                     g->get_flag(F::of_origin(F::EQUAL_TO_TARGET, i));
        n.shares[i] = g->get_flag(F::of_origin(F::TARGET_SHARES_WITH_FACE, i));
      }
      return n;
    };
    const Noted nu = note(t), nw = note(Diagram::record(h));
    auto apply = [](Vertex* v, const Noted& n) {
      for (int i = 0; i < 2; ++i) {
        v->set_flag(F::of_origin(F::EQUAL_TO_FACE, i), n.equal[i]);
        v->set_flag(F::of_origin(F::SHARES_WITH_FACE, i), n.shares[i]);
      }
    };
    // A vertex at infinity may go with the edge whatever its flag: only ends
    // with a point are looked at afterwards.
    const bool keep_u = !remove_source && !u->has_null_point();
    const bool keep_w = !remove_target && !w->has_null_point();
    result.remove_edge(h, remove_source, remove_target);
    if (keep_u && u->is_isolated()) apply(u, nu);
    if (keep_w && w->is_isolated()) apply(w, nw);
  }
}

template <class Traits, class Diagram>
bool Envelope_divide_and_conquer_3<Traits, Diagram>::can_remove_vertex(Vertex_handle v) const {
  const Halfedge* e1 = v->halfedge();
  const Halfedge* e2 = e1->next()->twin();
  const D d = v->decision();
  return d == e1->decision() && d == e2->decision() && by_decision(*e1, F::EQUAL_TO_TARGET, d) &&
         by_decision(*e2, F::EQUAL_TO_TARGET, d);
}

template <class Traits, class Diagram>
bool Envelope_divide_and_conquer_3<Traits, Diagram>::can_remove_isolated_vertex(
    Vertex_handle v) const {
  const D d = v->decision();
  return d == v->isolated_face()->decision() && by_decision(*v, F::EQUAL_TO_FACE, d);
}

template <class Traits, class Diagram>
void Envelope_divide_and_conquer_3<Traits, Diagram>::remove_unneeded_vertices(
    Diagram& result) const {
  std::vector<Vertex_handle> degree_two, isolated;
  for (Vertex_handle v = result.vertices_begin(); v != result.vertices_end(); ++v) {
    if (v->is_isolated()) {
      if (can_remove_isolated_vertex(v)) isolated.push_back(v);
    } else if (v->degree() == 2) {
      degree_two.push_back(v);
    }
  }
  constexpr std::uint32_t target_bits =
      F::EQUAL_TO_TARGET_0 | F::EQUAL_TO_TARGET_1 | F::SHARES_WITH_TARGET_0 |
      F::SHARES_WITH_TARGET_1 | F::TARGET_SHARES_WITH_FACE_0 | F::TARGET_SHARES_WITH_FACE_1;
  for (Vertex_handle v : degree_two) {
    if (!can_remove_vertex(v)) continue;
    Halfedge* e1 = v->halfedge();
    Halfedge* e2 = e1->next()->twin();
    if (!traits_->are_mergeable(e2->curve(), e1->curve())) continue;  // e.g. at an angle
    X_monotone_curve_2 merged;
    traits_->merge(e2->curve(), e1->curve(), merged);
    // After the merge each of them ends where the other's twin ends now.
    const std::uint32_t from_e1_twin = e1->twin()->flags() & target_bits;
    const std::uint32_t from_e2_twin = e2->twin()->flags() & target_bits;
    e2->set_flags((e2->flags() & ~target_bits) | from_e1_twin);
    e1->set_flags((e1->flags() & ~target_bits) | from_e2_twin);
    result.merge_edge(result.handle(e2), result.handle(e1), merged);
  }
  for (Vertex_handle v : isolated) result.remove_isolated_vertex(v);
}

template <class Traits, class Diagram>
template <class Record>
void Envelope_divide_and_conquer_3<Traits, Diagram>::set_own_bits(Record& x, D dx, D dy,
                                                                  std::uint32_t equal_own,
                                                                  std::uint32_t shares_own) {
  if (equal_own != 0) x.set_flag(equal_own, dx == dy && by_decision(x, equal_own, dx));
  // Shares: the lists of x and y have a surface in common. With FIRST_LOWER
  // (SECOND_LOWER) on either side only origin 0's (1's) lists can meet; with
  // BOTH on both sides both records hold both origins' lists, and one common
  // surface in either origin is enough.
  bool shares = false;
  if (dx == dy || dx == D::BOTH || dy == D::BOTH) {
    const bool s0 = x.get_flag(F::of_origin(shares_own, 0));
    const bool s1 = x.get_flag(F::of_origin(shares_own, 1));
    if (dx == D::FIRST_LOWER || dy == D::FIRST_LOWER)
      shares = s0;
    else if (dx == D::SECOND_LOWER || dy == D::SECOND_LOWER)
      shares = s1;
    else
      shares = s0 || s1;
  }
  x.set_flag(shares_own, shares);
}

template <class Traits, class Diagram>
void Envelope_divide_and_conquer_3<Traits, Diagram>::set_edge_face_equal_flags(
    Halfedge_handle h) const {
  set_own_bits(*h, h->decision(), h->face()->decision(), F::EQUAL_TO_FACE, F::SHARES_WITH_FACE);
}

template <class Traits, class Diagram>
void Envelope_divide_and_conquer_3<Traits, Diagram>::set_edge_vertex_equal_flags(
    Halfedge_handle h) const {
  set_own_bits(*h, h->decision(), Diagram::record(h)->target()->decision(), F::EQUAL_TO_TARGET,
               F::SHARES_WITH_TARGET);
}

template <class Traits, class Diagram>
void Envelope_divide_and_conquer_3<Traits, Diagram>::set_vertex_face_equal_flag(
    Halfedge_handle h) const {
  set_own_bits(*h, Diagram::record(h)->target()->decision(), h->face()->decision(), 0,
               F::TARGET_SHARES_WITH_FACE);
}

template <class Traits, class Diagram>
void Envelope_divide_and_conquer_3<Traits, Diagram>::set_isolated_vertex_equal_flags(
    Vertex_handle v, Face_handle f) const {
  set_own_bits(*v, v->decision(), f->decision(), F::EQUAL_TO_FACE, F::SHARES_WITH_FACE);
}

template <class Traits, class Diagram>
void Envelope_divide_and_conquer_3<Traits, Diagram>::compute_equal_data_flags(
    Diagram& result) const {
  for (Halfedge_handle h = result.halfedges_begin(); h != result.halfedges_end(); ++h) {
    set_edge_face_equal_flags(h);
    set_edge_vertex_equal_flags(h);
    set_vertex_face_equal_flag(h);
  }
  for (Vertex_handle v = result.vertices_begin(); v != result.vertices_end(); ++v)
    if (v->is_isolated()) set_isolated_vertex_equal_flags(v, result.handle(v->isolated_face()));
}

template <class Traits, class Diagram>
template <class Handle>
void Envelope_divide_and_conquer_3<Traits, Diagram>::update_data(Handle x) const {
  const D d = x->decision();
  if (d == D::UNDECIDED) return;  // unchanged
  // An origin is a feature of a merged diagram, never the record itself, so
  // the list is filled straight from the origins' lists, in one block.
  std::pair<Surface_const_iterator, Surface_const_iterator> r0{}, r1{};
  if (d != D::SECOND_LOWER) r0 = origin_surfaces(x, 0);
  if (d != D::FIRST_LOWER) r1 = origin_surfaces(x, 1);
  x->surfaces().assign(r0.first, r0.second, r1.first, r1.second);
  x->set_is_data_set(true);
}

template <class Traits, class Diagram>
void Envelope_divide_and_conquer_3<Traits, Diagram>::update_envelope_data(Diagram& result) const {
  for (Vertex_handle v = result.vertices_begin(); v != result.vertices_end(); ++v) update_data(v);
  for (Halfedge_handle h = result.halfedges_begin(); h != result.halfedges_end(); ++h)
    update_data(h);
  for (Face_handle f = result.faces_begin(); f != result.faces_end(); ++f) update_data(f);
}

}  // namespace VESK
