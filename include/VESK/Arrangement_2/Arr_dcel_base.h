#pragma once
// The records of a doubly-connected edge list and the container that owns them.
//
// Base records (`Arr_vertex_base`, `Arr_halfedge_base`, `Arr_face_base`) hold
// the topology as plain and tagged words; a diagram may derive its own records
// from them (adding data) and hand those to `Arr_dcel_base`, which completes
// them into the DCEL records `Arr_vertex`, `Arr_halfedge`, `Arr_face` with the
// typed accessors and the links of their in-place lists.
//
// Tagged words are `std::uintptr_t` with bit 0 as tag; every record is aligned
// to at least 2, so bit 0 of a record address is always free:
// - vertex incident word: a halfedge whose target is the vertex (bit clear),
//   the vertex's isolated-vertex record (bit set), or 0 (no edge, not isolated);
// - halfedge target word: the target vertex, bit 0 the direction bit, set when
//   the halfedge runs from the lexicographically smaller end to the larger one
//   (left to right; upwards on a vertical edge); twins carry opposite bits;
// - halfedge face word: the face whose outer boundary holds the halfedge (bit
//   clear) or the hole record of the inner boundary holding it (bit set);
//   every halfedge of one boundary cycle carries the same face word;
// - face outer word: one halfedge of the outer boundary, bit 0 the unbounded
//   bit; only the fictitious face (outside the frame) holds no halfedge.
// Untyped pointers in the base records always point at the DCEL record types.
//
// The container owns every record in its five lists, their memory coming
// from one block pool per record type (Record_pool.h); the points and curves
// the records point at belong to the arrangement. The two halfedges of an edge are
// made by two consecutive `new_halfedge` calls, so they stand next to each other
// in the halfedge list, the first-made first.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <utility>

#include <VESK/Support/In_place_list.h>
#include <VESK/Support/Record_pool.h>

namespace VESK {

template <class Point>
class Arr_vertex_base {
 public:
  using Point_2 = Point;

  Arr_vertex_base() = default;
  Arr_vertex_base(const Arr_vertex_base&) = default;
  Arr_vertex_base& operator=(const Arr_vertex_base&) = default;
  virtual ~Arr_vertex_base() = default;

  // Copies the point pointer and the boundary flags, nothing else.
  virtual void assign(const Arr_vertex_base& v) {
    p_pt = v.p_pt;
    p_flags = v.p_flags;
  }

  bool has_null_point() const { return p_pt == nullptr; }
  const Point& point() const {
    assert(p_pt != nullptr && "a vertex at infinity has no point");
    return *p_pt;
  }
  Point* point_ptr() const { return p_pt; }
  void set_point(Point* p) { p_pt = p; }

  // 0 finite; 1 x at minus infinity, 2 x at plus infinity, 4 y at minus
  // infinity, 8 y at plus infinity.
  std::uint32_t boundary_flags() const { return p_flags; }
  void set_boundary_flags(std::uint32_t f) { p_flags = f; }
  int x_boundary() const { return (p_flags & 1u) ? -1 : ((p_flags & 2u) ? 1 : 0); }
  int y_boundary() const { return (p_flags & 4u) ? -1 : ((p_flags & 8u) ? 1 : 0); }
  bool is_at_infinity() const { return p_flags != 0; }

  std::uintptr_t incident_word() const { return p_inc; }

 protected:
  std::uintptr_t p_inc = 0;
  Point* p_pt = nullptr;
  std::uint32_t p_flags = 0;
};

template <class X_monotone_curve>
class Arr_halfedge_base {
 public:
  using X_monotone_curve_2 = X_monotone_curve;

  Arr_halfedge_base() = default;
  Arr_halfedge_base(const Arr_halfedge_base&) = default;
  Arr_halfedge_base& operator=(const Arr_halfedge_base&) = default;
  virtual ~Arr_halfedge_base() = default;

  // Copies the curve pointer only.
  virtual void assign(const Arr_halfedge_base& h) { p_cv = h.p_cv; }

  bool has_null_curve() const { return p_cv == nullptr; }
  const X_monotone_curve& curve() const {
    assert(p_cv != nullptr && "a frame halfedge has no curve");
    return *p_cv;
  }
  X_monotone_curve* curve_ptr() const { return p_cv; }
  void set_curve(X_monotone_curve* c) { p_cv = c; }

  std::uintptr_t target_word() const { return p_v; }
  std::uintptr_t face_word() const { return p_f; }
  void set_face_word(std::uintptr_t w) { p_f = w; }

 protected:
  void* p_opp = nullptr;
  void* p_prev = nullptr;
  void* p_next = nullptr;
  std::uintptr_t p_v = 0;
  std::uintptr_t p_f = 0;
  X_monotone_curve* p_cv = nullptr;
};

class Arr_face_base {
 public:
  using Hole_list = std::list<void*>;
  using Hole_position = Hole_list::iterator;
  using Isolated_vertex_list = std::list<void*>;
  using Isolated_vertex_position = Isolated_vertex_list::iterator;

  Arr_face_base() = default;
  Arr_face_base(const Arr_face_base& o)
      : p_outer(o.p_outer), inner_(o.inner_ ? std::make_unique<Inner>(*o.inner_) : nullptr) {}
  Arr_face_base& operator=(const Arr_face_base& o) {
    if (this != &o) {
      p_outer = o.p_outer;
      inner_ = o.inner_ ? std::make_unique<Inner>(*o.inner_) : nullptr;
    }
    return *this;
  }
  virtual ~Arr_face_base() = default;

  // A face record carries nothing that an assignment would copy.
  virtual void assign(const Arr_face_base&) {}

  bool is_fictitious() const { return (p_outer & ~std::uintptr_t(1)) == 0; }
  bool is_unbounded() const { return (p_outer & 1u) != 0; }
  void set_unbounded(bool u) { p_outer = (p_outer & ~std::uintptr_t(1)) | (u ? 1u : 0u); }
  std::uintptr_t outer_word() const { return p_outer; }
  void set_outer_word(std::uintptr_t w) { p_outer = w; }

  Hole_position add_hole(void* h) {
    Hole_list& l = inner().holes;
    return l.insert(l.end(), h);
  }
  void erase_hole(Hole_position pos) { inner_->holes.erase(pos); }
  Isolated_vertex_position add_isolated_vertex(void* v) {
    Isolated_vertex_list& l = inner().isolated;
    return l.insert(l.end(), v);
  }
  void erase_isolated_vertex(Isolated_vertex_position pos) { inner_->isolated.erase(pos); }

  std::size_t number_of_holes() const { return inner_ ? inner_->holes.size() : 0; }
  std::size_t number_of_isolated_vertices() const {
    return inner_ ? inner_->isolated.size() : 0;
  }

 protected:
  // The lists of a face without holes and isolated vertices (most faces):
  // empty, shared, never changed.
  Hole_list& hole_list() const { return (inner_ ? *inner_ : no_inner()).holes; }
  Isolated_vertex_list& isolated_list() const {
    return (inner_ ? *inner_ : no_inner()).isolated;
  }

  std::uintptr_t p_outer = 0;

 private:
  // Made when the face first gets a hole or an isolated vertex, and kept
  // (positions and end iterators stay valid while holes move): two lists
  // would cost every face six words.
  struct Inner {
    Hole_list holes;
    Isolated_vertex_list isolated;
  };
  Inner& inner() {
    if (!inner_) inner_ = std::make_unique<Inner>();
    return *inner_;
  }
  static Inner& no_inner() {
    static Inner* const none = new Inner();
    return *none;
  }

  std::unique_ptr<Inner> inner_;
};

// An iterator over a list of untyped record pointers that yields typed ones.
template <class Base_iterator, class Record>
class Arr_typed_iterator {
 public:
  using iterator_category = std::bidirectional_iterator_tag;
  using value_type = Record*;
  using difference_type = std::ptrdiff_t;
  using pointer = Record* const*;
  using reference = Record*;

  Arr_typed_iterator() = default;
  explicit Arr_typed_iterator(Base_iterator it) : it_(it) {}

  Record* operator*() const { return static_cast<Record*>(*it_); }
  Arr_typed_iterator& operator++() {
    ++it_;
    return *this;
  }
  Arr_typed_iterator operator++(int) {
    Arr_typed_iterator old = *this;
    ++it_;
    return old;
  }
  Arr_typed_iterator& operator--() {
    --it_;
    return *this;
  }
  bool operator==(const Arr_typed_iterator& o) const { return it_ == o.it_; }
  Base_iterator base() const { return it_; }

 private:
  Base_iterator it_{};
};

template <class V, class H, class F>
class Arr_vertex;
template <class V, class H, class F>
class Arr_halfedge;
template <class V, class H, class F>
class Arr_face;

// Ties a hole (inner boundary cycle) to the face that contains it.
template <class V, class H, class F>
class Arr_hole_record : public In_place_list_base<Arr_hole_record<V, H, F>> {
 public:
  Arr_face<V, H, F>* face = nullptr;
  Arr_face_base::Hole_position position{};
};

// Ties an isolated vertex to the face that contains it.
template <class V, class H, class F>
class Arr_isolated_vertex_record : public In_place_list_base<Arr_isolated_vertex_record<V, H, F>> {
 public:
  Arr_face<V, H, F>* face = nullptr;
  Arr_face_base::Isolated_vertex_position position{};
};

template <class V, class H, class F>
class Arr_vertex : public V, public In_place_list_base<Arr_vertex<V, H, F>> {
 public:
  using Halfedge = Arr_halfedge<V, H, F>;
  using Face = Arr_face<V, H, F>;
  using Isolated_vertex_record = Arr_isolated_vertex_record<V, H, F>;

  bool is_isolated() const { return (this->p_inc & 1u) != 0; }
  // No edge and no isolated-vertex record.
  bool is_detached() const { return this->p_inc == 0; }

  Halfedge* halfedge() const {
    assert(!is_isolated() && "an isolated vertex has no incident halfedge");
    return reinterpret_cast<Halfedge*>(this->p_inc);
  }
  void set_halfedge(Halfedge* h) { this->p_inc = reinterpret_cast<std::uintptr_t>(h); }

  Isolated_vertex_record* isolated_record() const {
    assert(is_isolated() && "not an isolated vertex");
    return reinterpret_cast<Isolated_vertex_record*>(this->p_inc & ~std::uintptr_t(1));
  }
  void set_isolated_record(Isolated_vertex_record* r) {
    this->p_inc = reinterpret_cast<std::uintptr_t>(r) | 1u;
  }
  void clear_incident_word() { this->p_inc = 0; }

  // The face containing an isolated vertex.
  Face* isolated_face() const { return isolated_record()->face; }

  // Number of edges at the vertex (incoming halfedges visited by next-then-twin).
  std::size_t degree() const {
    if (is_isolated() || is_detached()) return 0;
    std::size_t n = 0;
    const Halfedge* first = halfedge();
    const Halfedge* h = first;
    do {
      ++n;
      h = h->next()->twin();
    } while (h != first);
    return n;
  }
};

template <class V, class H, class F>
class Arr_halfedge : public H, public In_place_list_base<Arr_halfedge<V, H, F>> {
 public:
  using Vertex = Arr_vertex<V, H, F>;
  using Face = Arr_face<V, H, F>;
  using Hole_record = Arr_hole_record<V, H, F>;

  Arr_halfedge* twin() const { return static_cast<Arr_halfedge*>(this->p_opp); }
  Arr_halfedge* next() const { return static_cast<Arr_halfedge*>(this->p_next); }
  Arr_halfedge* prev() const { return static_cast<Arr_halfedge*>(this->p_prev); }
  void set_twin(Arr_halfedge* h) { this->p_opp = h; }
  // Links this halfedge and h as consecutive halfedges of one cycle.
  void set_next(Arr_halfedge* h) {
    this->p_next = h;
    h->p_prev = this;
  }

  Vertex* target() const { return reinterpret_cast<Vertex*>(this->p_v & ~std::uintptr_t(1)); }
  Vertex* source() const { return twin()->target(); }
  // Moves the target word to v, keeping the direction bit.
  void set_target(Vertex* v) {
    this->p_v = reinterpret_cast<std::uintptr_t>(v) | (this->p_v & 1u);
  }
  bool is_directed_right() const { return (this->p_v & 1u) != 0; }
  void set_directed_right(bool r) {
    this->p_v = (this->p_v & ~std::uintptr_t(1)) | (r ? 1u : 0u);
  }

  bool is_on_hole() const { return (this->p_f & 1u) != 0; }
  Hole_record* hole_record() const {
    assert(is_on_hole() && "the halfedge lies on an outer boundary");
    return reinterpret_cast<Hole_record*>(this->p_f & ~std::uintptr_t(1));
  }
  // The face the halfedge bounds, directly or through its hole record.
  Face* face() const {
    return is_on_hole() ? hole_record()->face : reinterpret_cast<Face*>(this->p_f);
  }
  void set_face(Face* f) { this->p_f = reinterpret_cast<std::uintptr_t>(f); }
  void set_hole_record(Hole_record* r) { this->p_f = reinterpret_cast<std::uintptr_t>(r) | 1u; }
};

template <class V, class H, class F>
class Arr_face : public F, public In_place_list_base<Arr_face<V, H, F>> {
 public:
  using Vertex = Arr_vertex<V, H, F>;
  using Halfedge = Arr_halfedge<V, H, F>;
  using Hole_iterator = Arr_typed_iterator<Arr_face_base::Hole_position, Halfedge>;
  using Isolated_vertex_iterator =
      Arr_typed_iterator<Arr_face_base::Isolated_vertex_position, Vertex>;
  using Hole_const_iterator = Arr_typed_iterator<Arr_face_base::Hole_list::const_iterator, Halfedge>;
  using Isolated_vertex_const_iterator =
      Arr_typed_iterator<Arr_face_base::Isolated_vertex_list::const_iterator, Vertex>;

  // One halfedge of the outer boundary; null for the fictitious face.
  Halfedge* outer_halfedge() const {
    return reinterpret_cast<Halfedge*>(this->p_outer & ~std::uintptr_t(1));
  }
  // Keeps the unbounded bit.
  void set_outer_halfedge(Halfedge* h) {
    this->p_outer = reinterpret_cast<std::uintptr_t>(h) | (this->p_outer & 1u);
  }

  Hole_iterator holes_begin() { return Hole_iterator(this->hole_list().begin()); }
  Hole_iterator holes_end() { return Hole_iterator(this->hole_list().end()); }
  Isolated_vertex_iterator isolated_vertices_begin() {
    return Isolated_vertex_iterator(this->isolated_list().begin());
  }
  Isolated_vertex_iterator isolated_vertices_end() {
    return Isolated_vertex_iterator(this->isolated_list().end());
  }
  Hole_const_iterator holes_begin() const {
    return Hole_const_iterator(std::as_const(this->hole_list()).begin());
  }
  Hole_const_iterator holes_end() const {
    return Hole_const_iterator(std::as_const(this->hole_list()).end());
  }
  Isolated_vertex_const_iterator isolated_vertices_begin() const {
    return Isolated_vertex_const_iterator(std::as_const(this->isolated_list()).begin());
  }
  Isolated_vertex_const_iterator isolated_vertices_end() const {
    return Isolated_vertex_const_iterator(std::as_const(this->isolated_list()).end());
  }
};

// The container of one arrangement's records. V, H, F are the base records
// (possibly carrying diagram data); they must be default constructible.
template <class V, class H, class F>
class Arr_dcel_base {
 public:
  using Vertex_base = V;
  using Halfedge_base = H;
  using Face_base = F;
  using Vertex = Arr_vertex<V, H, F>;
  using Halfedge = Arr_halfedge<V, H, F>;
  using Face = Arr_face<V, H, F>;
  using Hole_record = Arr_hole_record<V, H, F>;
  using Isolated_vertex_record = Arr_isolated_vertex_record<V, H, F>;
  using Size = std::size_t;

  static_assert(alignof(Vertex) >= 2 && alignof(Halfedge) >= 2 && alignof(Face) >= 2 &&
                    alignof(Hole_record) >= 2 && alignof(Isolated_vertex_record) >= 2,
                "bit 0 of a record address carries the tag of the words pointing at it");

  Arr_dcel_base() = default;
  Arr_dcel_base(const Arr_dcel_base&) = delete;
  Arr_dcel_base& operator=(const Arr_dcel_base&) = delete;
  ~Arr_dcel_base() { delete_all(); }

  Vertex* new_vertex() {
    Vertex* v = vertex_pool().create();
    vertices_.push_back(*v);
    return v;
  }
  // Each new halfedge is a copy of a default-constructed record.
  Halfedge* new_halfedge() {
    Halfedge* h = halfedge_pool().create(Halfedge());
    halfedges_.push_back(*h);
    return h;
  }
  Face* new_face() {
    Face* f = face_pool().create();
    faces_.push_back(*f);
    return f;
  }
  Hole_record* new_hole_record() {
    Hole_record* r = hole_pool().create();
    holes_.push_back(*r);
    return r;
  }
  Isolated_vertex_record* new_isolated_vertex_record() {
    Isolated_vertex_record* r = isolated_pool().create();
    isolated_.push_back(*r);
    return r;
  }

  void delete_vertex(Vertex* v) {
    vertices_.erase(*v);
    vertex_pool().destroy(v);
  }
  // Removes h and its twin.
  void delete_edge(Halfedge* h) {
    Halfedge* t = h->twin();
    halfedges_.erase(*h);
    halfedge_pool().destroy(h);
    halfedges_.erase(*t);
    halfedge_pool().destroy(t);
  }
  void delete_face(Face* f) {
    faces_.erase(*f);
    face_pool().destroy(f);
  }
  void delete_hole_record(Hole_record* r) {
    holes_.erase(*r);
    hole_pool().destroy(r);
  }
  void delete_isolated_vertex_record(Isolated_vertex_record* r) {
    isolated_.erase(*r);
    isolated_pool().destroy(r);
  }

  // Deletes every record; the lists (and their sentinels) stay usable.
  void delete_all() {
    delete_all([](Vertex*) {}, [](Halfedge*) {});
  }

  // The same, handing each vertex and each halfedge to a function just before
  // it goes: what the records own is freed in the one walk over them.
  template <class On_vertex, class On_halfedge>
  void delete_all(On_vertex on_vertex, On_halfedge on_halfedge) {
    vertices_.clear([&](Vertex* v) {
      on_vertex(v);
      vertex_pool().destroy(v);
    });
    halfedges_.clear([&](Halfedge* h) {
      on_halfedge(h);
      halfedge_pool().destroy(h);
    });
    clear_list(faces_, face_pool());
    clear_list(holes_, hole_pool());
    clear_list(isolated_, isolated_pool());
  }

  Size size_of_vertices() const { return vertices_.size(); }
  Size size_of_halfedges() const { return halfedges_.size(); }
  Size size_of_faces() const { return faces_.size(); }
  Size size_of_holes() const { return holes_.size(); }
  Size size_of_isolated_vertices() const { return isolated_.size(); }

  In_place_list<Vertex>& vertices() { return vertices_; }
  In_place_list<Halfedge>& halfedges() { return halfedges_; }
  In_place_list<Face>& faces() { return faces_; }
  In_place_list<Hole_record>& hole_records() { return holes_; }
  In_place_list<Isolated_vertex_record>& isolated_vertex_records() { return isolated_; }
  const In_place_list<Vertex>& vertices() const { return vertices_; }
  const In_place_list<Halfedge>& halfedges() const { return halfedges_; }
  const In_place_list<Face>& faces() const { return faces_; }
  const In_place_list<Hole_record>& hole_records() const { return holes_; }
  const In_place_list<Isolated_vertex_record>& isolated_vertex_records() const {
    return isolated_;
  }

 private:
  template <class T>
  static void clear_list(In_place_list<T>& list, Record_pool<T>& pool) {
    list.clear([&pool](T* item) { pool.destroy(item); });
  }

  // One pool per record type for all containers: the slots a merge frees
  // serve the next diagram (a pool per container kept them until it died).
  static Record_pool<Vertex>& vertex_pool() { return Record_pool<Vertex>::shared(); }
  static Record_pool<Halfedge>& halfedge_pool() { return Record_pool<Halfedge>::shared(); }
  static Record_pool<Face>& face_pool() { return Record_pool<Face>::shared(); }
  static Record_pool<Hole_record>& hole_pool() { return Record_pool<Hole_record>::shared(); }
  static Record_pool<Isolated_vertex_record>& isolated_pool() {
    return Record_pool<Isolated_vertex_record>::shared();
  }

  // Declared in the order of construction: a failure while making a later
  // sentinel destroys the lists already built.
  In_place_list<Vertex> vertices_;
  In_place_list<Halfedge> halfedges_;
  In_place_list<Face> faces_;
  In_place_list<Hole_record> holes_;
  In_place_list<Isolated_vertex_record> isolated_;
};

// The DCEL of an arrangement whose records carry no data.
template <class Traits>
class Arr_default_dcel
    : public Arr_dcel_base<Arr_vertex_base<typename Traits::Point_2>,
                           Arr_halfedge_base<typename Traits::X_monotone_curve_2>, Arr_face_base> {
};

}  // namespace VESK
