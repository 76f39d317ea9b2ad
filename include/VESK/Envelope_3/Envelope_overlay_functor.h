#pragma once
// The overlay data functor of a merge: every new vertex, edge and face of the
// merged diagram gets as origins the features of input 0 (A) and input 1 (B)
// it lies in, and the per-origin flag bits that say, for each input, how its
// list relates to its face's and its target's there.
//
// The overlay hands const handles of the inputs; the origins hold the
// matching mutable handles (the inputs are not changed during a merge). An
// edge's end vertices are announced before the edge, so the end-vertex bits
// can read the ends' origins.
//
// A cache keeps the walk around each input vertex that was asked for, so
// that the walk around a vertex happens once.

#include <VESK/Envelope_3/Envelope_pm_records.h>
#include <VESK/Overlay_2.h>
#include <VESK/Support/Handle_hash_map.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace VESK {

template <class Diagram>
class Envelope_overlay_functor {
 public:
  using Vertex = typename Diagram::Vertex;
  using Halfedge = typename Diagram::Halfedge;
  using Face = typename Diagram::Face;
  using Vertex_handle = typename Diagram::Vertex_handle;
  using Halfedge_handle = typename Diagram::Halfedge_handle;
  using Face_handle = typename Diagram::Face_handle;
  using Vertex_const_handle = typename Diagram::Vertex_const_handle;
  using Halfedge_const_handle = typename Diagram::Halfedge_const_handle;
  using Face_const_handle = typename Diagram::Face_const_handle;
  using F = Envelope_pm_flags;

  Envelope_overlay_functor(Diagram& a, Diagram& b, Diagram& result)
      : in_{&a, &b}, result_(&result) {}

  // ---------------------------------------------------------------- vertices

  void on_new_vertex(Vertex_const_handle u0, Vertex_const_handle u1, Vertex_handle v) {
    Vertex* w0 = rec(u0);
    Vertex* w1 = rec(u1);
    set_origins(v, w0, w1);
    if (!w0->is_isolated() || !w1->is_isolated()) return;
    v->set_flag(F::EQUAL_TO_FACE_0, w0->get_flag(F::EQUAL_TO_FACE));
    v->set_flag(F::EQUAL_TO_FACE_1, w1->get_flag(F::EQUAL_TO_FACE));
    v->set_flag(F::SHARES_WITH_FACE_0, w0->get_flag(F::SHARES_WITH_FACE));
    v->set_flag(F::SHARES_WITH_FACE_1, w1->get_flag(F::SHARES_WITH_FACE));
  }
  void on_new_vertex(Face_const_handle f0, Vertex_const_handle u1, Vertex_handle v) {
    Face* g0 = rec(f0);
    Vertex* w1 = rec(u1);
    set_origins(v, g0, w1);
    if (!w1->is_isolated()) return;
    v->set_flag(F::EQUAL_TO_FACE_0, true);
    v->set_flag(F::EQUAL_TO_FACE_1, w1->get_flag(F::EQUAL_TO_FACE));
    v->set_flag(F::SHARES_WITH_FACE_0, !g0->has_empty_data());
    v->set_flag(F::SHARES_WITH_FACE_1, w1->get_flag(F::SHARES_WITH_FACE));
  }
  void on_new_vertex(Vertex_const_handle u0, Face_const_handle f1, Vertex_handle v) {
    Vertex* w0 = rec(u0);
    Face* g1 = rec(f1);
    set_origins(v, w0, g1);
    if (!w0->is_isolated()) return;
    v->set_flag(F::EQUAL_TO_FACE_0, w0->get_flag(F::EQUAL_TO_FACE));
    v->set_flag(F::EQUAL_TO_FACE_1, true);
    v->set_flag(F::SHARES_WITH_FACE_0, w0->get_flag(F::SHARES_WITH_FACE));
    v->set_flag(F::SHARES_WITH_FACE_1, !g1->has_empty_data());
  }
  // Crossing edges, a vertex on an edge: origins only.
  void on_new_vertex(Halfedge_const_handle k0, Halfedge_const_handle k1, Vertex_handle v) {
    set_origins(v, rec(k0), rec(k1));
  }
  void on_new_vertex(Vertex_const_handle u0, Halfedge_const_handle k1, Vertex_handle v) {
    set_origins(v, rec(u0), rec(k1));
  }
  void on_new_vertex(Halfedge_const_handle k0, Vertex_const_handle u1, Vertex_handle v) {
    set_origins(v, rec(k0), rec(u1));
  }

  // ---------------------------------------------------------------- edges

  // Overlapping edges.
  void on_new_edge(Halfedge_const_handle k0h, Halfedge_const_handle k1h, Halfedge_handle h) {
    Halfedge* k[2] = {rec(k0h), rec(k1h)};
    Halfedge* t = h->twin();
    set_origins(h, k[0], k[1]);
    set_origins(t, k[0]->twin(), k[1]->twin());
    for (int i = 0; i < 2; ++i) {
      copy_face_bits(Diagram::record(h), k[i], i);
      copy_face_bits(t, k[i]->twin(), i);
      set_end_vertex_flags(Diagram::record(h), k[i], i);
      set_end_vertex_flags(t, k[i]->twin(), i);
    }
  }
  // An edge of A across a face of B.
  void on_new_edge(Halfedge_const_handle k0h, Face_const_handle f1h, Halfedge_handle h) {
    Halfedge* k0 = rec(k0h);
    Face* f1 = rec(f1h);
    Halfedge* t = h->twin();
    set_origins(h, k0, f1);
    set_origins(t, k0->twin(), f1);
    copy_face_bits(Diagram::record(h), k0, 0);
    copy_face_bits(t, k0->twin(), 0);
    set_face_bits_in_face(Diagram::record(h), f1, 1);
    set_face_bits_in_face(t, f1, 1);
    set_end_vertex_flags(Diagram::record(h), k0, 0);
    set_end_vertex_flags(t, k0->twin(), 0);
    set_end_vertex_flags_in_face(Diagram::record(h), f1, 1);
    set_end_vertex_flags_in_face(t, f1, 1);
  }
  // An edge of B across a face of A.
  void on_new_edge(Face_const_handle f0h, Halfedge_const_handle k1h, Halfedge_handle h) {
    Face* f0 = rec(f0h);
    Halfedge* k1 = rec(k1h);
    Halfedge* t = h->twin();
    set_origins(h, f0, k1);
    set_origins(t, f0, k1->twin());
    set_face_bits_in_face(Diagram::record(h), f0, 0);
    set_face_bits_in_face(t, f0, 0);
    copy_face_bits(Diagram::record(h), k1, 1);
    copy_face_bits(t, k1->twin(), 1);
    set_end_vertex_flags(Diagram::record(h), k1, 1);
    set_end_vertex_flags(t, k1->twin(), 1);
    set_end_vertex_flags_in_face(Diagram::record(h), f0, 0);
    set_end_vertex_flags_in_face(t, f0, 0);
  }

  void on_new_face(Face_const_handle f0, Face_const_handle f1, Face_handle f) {
    set_origins(f, rec(f0), rec(f1));
  }

  // The halfedge of input diagram u's arrangement whose target is u and
  // whose face is f: of the halfedges into u with face f, the last one met
  // stepping from u's incident halfedge to the twin of each one's next.
  Halfedge* halfedge_around_vertex_in_face(Vertex* u, Face* f) {
    std::uint32_t& first = walked_[u];
    if (first == 0) {
      // The walk around u, once: its (face, halfedge) pairs in walk order,
      // closed by a null face.
      first = static_cast<std::uint32_t>(around_.size()) + 1;
      Halfedge* start = u->halfedge();
      Halfedge* e = start;
      do {
        around_.emplace_back(e->face(), e);
        e = e->next()->twin();
      } while (e != start);
      around_.emplace_back(nullptr, nullptr);
    }
    Halfedge* answer = nullptr;
    for (std::size_t i = first - 1; around_[i].first != nullptr; ++i)
      if (around_[i].first == f) answer = around_[i].second;
    if (answer == nullptr)
      throw std::logic_error("Envelope overlay: a boundary vertex with no halfedge in its face");
    return answer;
  }

 private:
  template <class Const_handle>
  static auto* rec(const Const_handle& h) {
    using R = std::remove_const_t<std::remove_pointer_t<decltype(Diagram::record(h))>>;
    return const_cast<R*>(Diagram::record(h));
  }
  // Origin i of x: the matching mutable handle of input i.
  template <class Record, class Origin0, class Origin1>
  void set_origins(Record x, Origin0* o0, Origin1* o1) {
    x->set_origin(0, in_[0]->handle(o0));
    x->set_origin(1, in_[1]->handle(o1));
  }

  // The own face bits of input i's halfedge k as h's bits of origin i.
  static void copy_face_bits(Halfedge* h, const Halfedge* k, int i) {
    h->set_flag(F::of_origin(F::EQUAL_TO_FACE, i), k->get_flag(F::EQUAL_TO_FACE));
    h->set_flag(F::of_origin(F::SHARES_WITH_FACE, i), k->get_flag(F::SHARES_WITH_FACE));
  }
  // h lies inside face f of input i: equal to it there, sharing when f
  // carries surfaces.
  static void set_face_bits_in_face(Halfedge* h, const Face* f, int i) {
    h->set_flag(F::of_origin(F::EQUAL_TO_FACE, i), true);
    h->set_flag(F::of_origin(F::SHARES_WITH_FACE, i), !f->has_empty_data());
  }
  static void set_target_bits(Halfedge* h, int i, bool equal, bool shares, bool target_shares) {
    h->set_flag(F::of_origin(F::EQUAL_TO_TARGET, i), equal);
    h->set_flag(F::of_origin(F::SHARES_WITH_TARGET, i), shares);
    h->set_flag(F::of_origin(F::TARGET_SHARES_WITH_FACE, i), target_shares);
  }

  // h runs along input i's halfedge k.
  void set_end_vertex_flags(Halfedge* h, const Halfedge* k, int i) {
    const Vertex* w = h->target();
    if (w->has_null_point()) return;
    const auto& o = w->origin(i);
    Vertex_handle u;
    Halfedge_handle inside;
    if (o.assign(u)) {  // w is k's target
      set_target_bits(h, i, k->get_flag(F::EQUAL_TO_TARGET), k->get_flag(F::SHARES_WITH_TARGET),
                      k->get_flag(F::TARGET_SHARES_WITH_FACE));
    } else if (o.assign(inside)) {  // w lies inside k's edge
      set_target_bits(h, i, true, true, k->get_flag(F::SHARES_WITH_FACE));
    }
  }

  // h runs inside face f of input i.
  void set_end_vertex_flags_in_face(Halfedge* h, Face* f, int i) {
    const Vertex* w = h->target();
    if (w->has_null_point()) return;
    const auto& o = w->origin(i);
    Vertex_handle u;
    Halfedge_handle k;
    Face_handle g;
    if (o.assign(u)) {
      if (u->is_isolated()) {  // an isolated vertex of the face
        const bool shares = u->get_flag(F::SHARES_WITH_FACE);
        set_target_bits(h, i, u->get_flag(F::EQUAL_TO_FACE), shares, shares);
      } else {  // a vertex on the face's boundary
        const Halfedge* e = halfedge_around_vertex_in_face(Diagram::record(u), f);
        const bool shares = e->get_flag(F::TARGET_SHARES_WITH_FACE);
        set_target_bits(h, i, e->get_flag(F::EQUAL_TO_FACE) && e->get_flag(F::EQUAL_TO_TARGET),
                        shares, shares);
      }
    } else if (o.assign(k)) {  // inside an edge of the face's boundary
      const Halfedge* r = k->face() == f ? Diagram::record(k) : k->twin();
      const bool shares = r->get_flag(F::SHARES_WITH_FACE);
      set_target_bits(h, i, r->get_flag(F::EQUAL_TO_FACE), shares, shares);
    } else if (o.assign(g)) {  // inside the face
      const bool shares = !g->has_empty_data();
      set_target_bits(h, i, true, shares, shares);
    }
  }

  Diagram* in_[2];
  Diagram* result_;
  // The cache of the walks around input vertices: each walked vertex maps to
  // 1 + the start of its pairs in around_ (0: not walked yet).
  Handle_hash_map<const Vertex*, std::uint32_t> walked_{0, 32};
  std::vector<std::pair<Face*, Halfedge*>> around_;
};

// One overlay of the inputs a (red, input 0) and b (blue, input 1) into
// result, with a fresh functor.
template <class Diagram>
struct Envelope_overlay_2 {
  void operator()(Diagram& a, Diagram& b, Diagram& result) const {
    Envelope_overlay_functor<Diagram> functor(a, b, result);
    overlay(a, b, result, functor);
  }
};

}  // namespace VESK
