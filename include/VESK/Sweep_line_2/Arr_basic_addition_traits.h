#pragma once
// The traits adaptor of the addition sweep: points carry the arrangement
// vertex that already holds them (null for a new point), curves the
// halfedge of the edge that already holds them, directed right to left so
// that its target is the curve's left end (null for a new curve). Every
// geometric operation is the arrangement traits' on the base objects, except
// that two points carrying the same vertex are equal at once.
//
// The handles are not owned.

#include <VESK/Sweep_line_2/Arr_sweep_accessor.h>
#include <VESK/Sweep_line_2/Sweep_traits.h>

namespace VESK {

template <class Base_traits_, class Arrangement_>
class Arr_basic_addition_traits {
 public:
  using Base_traits = Base_traits_;
  using Arrangement = Arrangement_;
  using Base_point_2 = typename Base_traits::Point_2;
  using Base_x_monotone_curve_2 = typename Base_traits::X_monotone_curve_2;
  using Accessor = Arr_sweep_accessor<Arrangement>;
  using Vertex_handle = typename Accessor::Vertex_handle;
  using Halfedge_handle = typename Accessor::Halfedge_handle;

  class Point_2 {
   public:
    using Is_sweep_adaptor_object = void;
    Point_2() = default;
    Point_2(const Base_point_2& p, Vertex_handle v = Vertex_handle()) : m_base(p), m_vertex(v) {}
    const Base_point_2& base() const { return m_base; }
    Vertex_handle vertex() const { return m_vertex; }
    void set_vertex(Vertex_handle v) { m_vertex = v; }

   private:
    Base_point_2 m_base{};
    Vertex_handle m_vertex{};
  };

  class X_monotone_curve_2 {
   public:
    using Is_sweep_adaptor_object = void;
    X_monotone_curve_2() = default;
    X_monotone_curve_2(const Base_x_monotone_curve_2& cv, Halfedge_handle h = Halfedge_handle())
        : m_base(cv), m_halfedge(h) {}
    const Base_x_monotone_curve_2& base() const { return m_base; }
    Halfedge_handle halfedge() const { return m_halfedge; }
    void set_halfedge(Halfedge_handle h) { m_halfedge = h; }

   private:
    Base_x_monotone_curve_2 m_base{};
    Halfedge_handle m_halfedge{};
  };

  explicit Arr_basic_addition_traits(const Base_traits* base) : m_base(base) {}
  const Base_traits* base_traits() const { return m_base; }

  Comparison_result compare_xy(const Point_2& p, const Point_2& q) const {
    if (p.vertex() != Vertex_handle() && p.vertex() == q.vertex()) return EQUAL;
    return m_base->compare_xy(p.base(), q.base());
  }
  Comparison_result compare_y_at_x(const Point_2& p, const X_monotone_curve_2& cv) const {
    return m_base->compare_y_at_x(p.base(), cv.base());
  }
  Comparison_result compare_y_at_x_right(const X_monotone_curve_2& a, const X_monotone_curve_2& b,
                                         const Point_2& p) const {
    return m_base->compare_y_at_x_right(a.base(), b.base(), p.base());
  }
  Comparison_result compare_y_at_x_left(const X_monotone_curve_2& a, const X_monotone_curve_2& b,
                                        const Point_2& p) const {
    return m_base->compare_y_at_x_left(a.base(), b.base(), p.base());
  }
  // The left end carries the target of the curve's right-to-left halfedge.
  Point_2 left_endpoint(const X_monotone_curve_2& cv) const {
    const Halfedge_handle h = cv.halfedge();
    return Point_2(m_base->left_endpoint(cv.base()),
                   h == Halfedge_handle() ? Vertex_handle() : Accessor::target(h));
  }
  Point_2 right_endpoint(const X_monotone_curve_2& cv) const {
    const Halfedge_handle h = cv.halfedge();
    return Point_2(m_base->right_endpoint(cv.base()),
                   h == Halfedge_handle() ? Vertex_handle() : Accessor::source(h));
  }

  // Curve ends at infinity, for the base traits that have them.
  int infinite_in_x(const X_monotone_curve_2& cv, int end) const
    requires Unbounded_sweep_traits<Base_traits>
  {
    return m_base->infinite_in_x(cv.base(), end);
  }
  int infinite_in_y(const X_monotone_curve_2& cv, int end) const
    requires Unbounded_sweep_traits<Base_traits>
  {
    return m_base->infinite_in_y(cv.base(), end);
  }
  Comparison_result compare_y_at_infinite_x(const X_monotone_curve_2& a,
                                            const X_monotone_curve_2& b, int end) const
    requires Unbounded_sweep_traits<Base_traits>
  {
    return m_base->compare_y_at_infinite_x(a.base(), b.base(), end);
  }
  Comparison_result compare_x_at_infinite_y(const X_monotone_curve_2& a, int ea,
                                            const X_monotone_curve_2& b, int eb) const
    requires Unbounded_sweep_traits<Base_traits>
  {
    return m_base->compare_x_at_infinite_y(a.base(), ea, b.base(), eb);
  }
  Comparison_result compare_x_at_y(const Point_2& p, const X_monotone_curve_2& cv) const
    requires Unbounded_sweep_traits<Base_traits>
  {
    return sweep_compare_x_at_y(*m_base, p.base(), cv.base());
  }

 private:
  const Base_traits* m_base;
};

}  // namespace VESK
