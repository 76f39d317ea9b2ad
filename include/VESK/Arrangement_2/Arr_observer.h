#pragma once
// An observer of one arrangement: it hears a call before and a call after every
// elementary change, with the records concerned. Between the two calls the
// records are in an intermediate state.
//
// - Before-notices reach the attached observers in attachment order,
//   after-notices in reverse order, so that the reactions nest.
// - An observer is detached (null arrangement) or attached to exactly one
//   arrangement; the arrangement never owns or deletes it.
// - Built on an arrangement, an observer joins it without notices; `attach`
//   sends before_attach / after_attach, `detach` before_detach / after_detach
//   (after the pointer was cleared); destroying an attached observer leaves
//   silently. An observer may detach itself or another one during a notice.
// - Every notification has an empty default body.

namespace VESK {

template <class Arrangement>
class Arr_observer {
 public:
  using Arrangement_2 = Arrangement;
  using Point_2 = typename Arrangement::Point_2;
  using X_monotone_curve_2 = typename Arrangement::X_monotone_curve_2;
  using Vertex_handle = typename Arrangement::Vertex_handle;
  using Halfedge_handle = typename Arrangement::Halfedge_handle;
  using Face_handle = typename Arrangement::Face_handle;

  Arr_observer() = default;
  explicit Arr_observer(Arrangement& arr) : p_arr(&arr) { arr.attach_observer(this); }
  Arr_observer(const Arr_observer&) = delete;
  Arr_observer& operator=(const Arr_observer&) = delete;

  virtual ~Arr_observer() {
    if (p_arr != nullptr) p_arr->unregister_observer(this);
  }

  Arrangement* arrangement() const { return p_arr; }

  // Does nothing while attached (to this or another arrangement).
  void attach(Arrangement& arr) {
    if (p_arr != nullptr) return;
    before_attach(arr);
    p_arr = &arr;
    arr.attach_observer(this);
    after_attach();
  }

  void detach() {
    if (p_arr == nullptr) return;
    before_detach();
    p_arr->unregister_observer(this);
    p_arr = nullptr;
    after_detach();
  }

  virtual void before_assign(const Arrangement&) {}
  virtual void after_assign() {}
  virtual void before_clear() {}
  virtual void after_clear(Face_handle) {}
  virtual void before_global_change() {}
  virtual void after_global_change() {}
  virtual void before_attach(const Arrangement&) {}
  virtual void after_attach() {}
  virtual void before_detach() {}
  virtual void after_detach() {}
  virtual void before_create_vertex(const Point_2&) {}
  virtual void after_create_vertex(Vertex_handle) {}
  virtual void before_create_vertex_at_infinity(int /*x*/, int /*y*/) {}
  virtual void after_create_vertex_at_infinity(Vertex_handle) {}
  virtual void before_create_edge(const X_monotone_curve_2&, Vertex_handle, Vertex_handle) {}
  virtual void after_create_edge(Halfedge_handle) {}
  virtual void before_modify_vertex(Vertex_handle, const Point_2&) {}
  virtual void after_modify_vertex(Vertex_handle) {}
  virtual void before_modify_edge(Halfedge_handle, const X_monotone_curve_2&) {}
  virtual void after_modify_edge(Halfedge_handle) {}
  virtual void before_split_edge(Halfedge_handle, Vertex_handle, const X_monotone_curve_2&,
                                 const X_monotone_curve_2&) {}
  virtual void after_split_edge(Halfedge_handle, Halfedge_handle) {}
  virtual void before_split_fictitious_edge(Halfedge_handle, Vertex_handle) {}
  virtual void after_split_fictitious_edge(Halfedge_handle, Halfedge_handle) {}
  virtual void before_split_face(Face_handle, Halfedge_handle) {}
  virtual void after_split_face(Face_handle, Face_handle, bool /*was_hole*/) {}
  virtual void before_split_hole(Face_handle, Halfedge_handle, Halfedge_handle) {}
  virtual void after_split_hole(Face_handle, Halfedge_handle, Halfedge_handle) {}
  virtual void before_add_hole(Face_handle, Halfedge_handle) {}
  virtual void after_add_hole(Halfedge_handle) {}
  virtual void before_add_isolated_vertex(Face_handle, Vertex_handle) {}
  virtual void after_add_isolated_vertex(Vertex_handle) {}
  virtual void before_merge_edge(Halfedge_handle, Halfedge_handle, const X_monotone_curve_2&) {}
  virtual void after_merge_edge(Halfedge_handle) {}
  virtual void before_merge_fictitious_edge(Halfedge_handle, Halfedge_handle) {}
  virtual void after_merge_fictitious_edge(Halfedge_handle) {}
  virtual void before_merge_face(Face_handle, Face_handle, Halfedge_handle) {}
  virtual void after_merge_face(Face_handle) {}
  virtual void before_merge_holes(Face_handle, Halfedge_handle, Halfedge_handle,
                                  Halfedge_handle) {}
  virtual void after_merge_holes(Face_handle, Halfedge_handle) {}
  virtual void before_move_hole(Face_handle, Face_handle, Halfedge_handle) {}
  virtual void after_move_hole(Halfedge_handle) {}
  virtual void before_move_isolated_vertex(Face_handle, Face_handle, Vertex_handle) {}
  virtual void after_move_isolated_vertex(Vertex_handle) {}
  virtual void before_remove_vertex(Vertex_handle) {}
  virtual void after_remove_vertex() {}
  virtual void before_remove_vertex_at_infinity(Vertex_handle) {}
  virtual void after_remove_vertex_at_infinity() {}
  virtual void before_remove_edge(Halfedge_handle) {}
  virtual void after_remove_edge() {}
  virtual void before_remove_hole(Face_handle, Halfedge_handle) {}
  virtual void after_remove_hole(Face_handle) {}

 private:
  friend Arrangement;
  // Used by the arrangement when it detaches its observers on destruction.
  void clear_arrangement() { p_arr = nullptr; }

  Arrangement* p_arr = nullptr;
};

}  // namespace VESK
