#pragma once
// The traits of the overlay sweep: the base curve traits of two arrangements
// (the red and the blue input) with points and curves that remember the
// cells of the inputs they come from.
//
// - A curve carries the red edge and the blue edge it lies on, each as that
//   edge's halfedge directed right to left (top to bottom for a vertical
//   edge), so that its face is the face just below the curve; at least one
//   is set. Its colour is RED, BLUE or RED_AND_BLUE accordingly.
// - A point carries, per input, nothing (it lies inside a face), the vertex
//   it is, or the halfedge of the edge in whose interior it lies, as a typed
//   cell: the sweep compares points far more often than it makes them, and
//   reading a cell must cost no type test and no heap box.
// - Only a RED and a BLUE curve are ever intersected; the results carry both
//   halfedges. Splitting keeps both halfedges. A curve's end points carry
//   the vertices at the ends of the whole input edges. Two points on the same
//   input vertex are equal without a coordinate comparison.
// Every other operation is the base traits' on the base objects.
//
// The records are held by const pointer; they belong to the inputs, which
// must not change while the traits are used.

#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include <VESK/Support/Object.h>
#include <VESK/Sweep_line_2/Sweep_traits.h>
#include <VESK/basic.h>

namespace VESK {

// The cell of one input that an overlay point lies on: none, a vertex or the
// halfedge of an edge (both const record pointers of that input).
template <class Vertex_, class Halfedge_>
class Overlay_cell {
 public:
  using Vertex = Vertex_;
  using Halfedge = Halfedge_;

  Overlay_cell() = default;
  explicit Overlay_cell(Vertex v) : m_record(v), m_kind(v != nullptr ? VERTEX : NONE) {}
  explicit Overlay_cell(Halfedge h) : m_record(h), m_kind(h != nullptr ? HALFEDGE : NONE) {}

  // An Object holding a vertex or a halfedge of the input (const or not);
  // an empty Object is no cell.
  static Overlay_cell from_object(const Object& o) {
    if (o.is_empty()) return Overlay_cell();
    if (const Vertex* v = object_cast<Vertex>(&o)) return Overlay_cell(*v);
    if (const Halfedge* h = object_cast<Halfedge>(&o)) return Overlay_cell(*h);
    using Mutable_vertex = std::remove_const_t<std::remove_pointer_t<Vertex>>*;
    using Mutable_halfedge = std::remove_const_t<std::remove_pointer_t<Halfedge>>*;
    if (const Mutable_vertex* v = object_cast<Mutable_vertex>(&o)) return Overlay_cell(Vertex(*v));
    if (const Mutable_halfedge* h = object_cast<Mutable_halfedge>(&o))
      return Overlay_cell(Halfedge(*h));
    throw std::logic_error("overlay: a point's cell is neither a vertex nor a halfedge");
  }

  bool is_empty() const { return m_kind == NONE; }
  Vertex vertex() const { return m_kind == VERTEX ? static_cast<Vertex>(m_record) : nullptr; }
  Halfedge halfedge() const {
    return m_kind == HALFEDGE ? static_cast<Halfedge>(m_record) : nullptr;
  }

 private:
  enum Kind : unsigned char { NONE, VERTEX, HALFEDGE };

  const void* m_record = nullptr;
  Kind m_kind = NONE;
};

template <class Base_traits_, class Red_arrangement_, class Blue_arrangement_>
class Overlay_meta_traits {
 public:
  using Base_traits = Base_traits_;
  using Red_arrangement = Red_arrangement_;
  using Blue_arrangement = Blue_arrangement_;
  using Base_point_2 = typename Base_traits::Point_2;
  using Base_x_monotone_curve_2 = typename Base_traits::X_monotone_curve_2;
  using Red_vertex = const typename Red_arrangement::Vertex*;
  using Red_halfedge = const typename Red_arrangement::Halfedge*;
  using Blue_vertex = const typename Blue_arrangement::Vertex*;
  using Blue_halfedge = const typename Blue_arrangement::Halfedge*;

  enum Overlay_color { RED = 0, BLUE = 1, RED_AND_BLUE = 2 };

  class My_X_monotone_curve_2 : public Base_x_monotone_curve_2 {
   public:
    using Is_sweep_adaptor_object = void;

    My_X_monotone_curve_2() = default;
    explicit My_X_monotone_curve_2(const Base_x_monotone_curve_2& cv)
        : Base_x_monotone_curve_2(cv) {}
    My_X_monotone_curve_2(const Base_x_monotone_curve_2& cv, Red_halfedge red, Blue_halfedge blue)
        : Base_x_monotone_curve_2(cv), m_red(red), m_blue(blue) {}

    const Base_x_monotone_curve_2& base() const { return *this; }
    Red_halfedge red_halfedge() const { return m_red; }
    Blue_halfedge blue_halfedge() const { return m_blue; }
    Overlay_color color() const {
      if (m_red != nullptr && m_blue != nullptr) return RED_AND_BLUE;
      return m_red != nullptr ? RED : BLUE;
    }

   private:
    Red_halfedge m_red = nullptr;
    Blue_halfedge m_blue = nullptr;
  };

  using Red_cell = Overlay_cell<Red_vertex, Red_halfedge>;
  using Blue_cell = Overlay_cell<Blue_vertex, Blue_halfedge>;

  class My_Point_2 : public Base_point_2 {
   public:
    using Is_sweep_adaptor_object = void;

    My_Point_2() = default;
    My_Point_2(const Base_point_2& p, const Red_cell& red, const Blue_cell& blue)
        : Base_point_2(p), m_red(red), m_blue(blue) {}
    My_Point_2(const Base_point_2& p, const Object& red, const Object& blue)
        : Base_point_2(p),
          m_red(Red_cell::from_object(red)),
          m_blue(Blue_cell::from_object(blue)) {}

    const Base_point_2& base() const { return *this; }
    const Red_cell& red_object() const { return m_red; }
    const Blue_cell& blue_object() const { return m_blue; }
    void set_red_object(const Red_cell& c) { m_red = c; }
    void set_blue_object(const Blue_cell& c) { m_blue = c; }

    Red_vertex red_vertex() const { return m_red.vertex(); }
    Red_halfedge red_halfedge() const { return m_red.halfedge(); }
    Blue_vertex blue_vertex() const { return m_blue.vertex(); }
    Blue_halfedge blue_halfedge() const { return m_blue.halfedge(); }

   private:
    Red_cell m_red;
    Blue_cell m_blue;
  };

  using Point_2 = My_Point_2;
  using X_monotone_curve_2 = My_X_monotone_curve_2;
  using Intersection_point = std::pair<My_Point_2, unsigned int>;
  using Base_intersection_point = std::pair<Base_point_2, unsigned int>;
  static constexpr bool has_unbounded_curves = Unbounded_sweep_traits<Base_traits>;

  explicit Overlay_meta_traits(const Base_traits* base) : m_base(base) {}
  const Base_traits* base_traits() const { return m_base; }

  // Writes nothing unless one curve is RED and the other BLUE. The base
  // intersection gets the curve with the larger left end first (in argument
  // order when a left end lies at infinity), so that either argument order
  // gives the same base call.
  template <class Out>
  Out intersect(const My_X_monotone_curve_2& cv1, const My_X_monotone_curve_2& cv2,
                Out out) const {
    const Overlay_color c1 = cv1.color(), c2 = cv2.color();
    if (c1 == c2 || c1 == RED_AND_BLUE || c2 == RED_AND_BLUE) return out;
    bool in_order = true;
    if (finite_end(cv1, 0) && finite_end(cv2, 0))
      in_order = m_base->compare_xy(m_base->left_endpoint(cv1.base()),
                                    m_base->left_endpoint(cv2.base())) == LARGER;
    std::vector<Object>& found = m_found;
    found.clear();
    if (in_order)
      m_base->intersect(cv1.base(), cv2.base(), std::back_inserter(found));
    else
      m_base->intersect(cv2.base(), cv1.base(), std::back_inserter(found));
    const Red_halfedge red = c1 == RED ? cv1.red_halfedge() : cv2.red_halfedge();
    const Blue_halfedge blue = c1 == BLUE ? cv1.blue_halfedge() : cv2.blue_halfedge();
    for (const Object& o : found) {
      if (const Base_intersection_point* p = object_cast<Base_intersection_point>(&o)) {
        *out++ = make_object(Intersection_point(
            My_Point_2(p->first, Red_cell(red), Blue_cell(blue)), p->second));
      } else {
        *out++ = make_object(
            My_X_monotone_curve_2(object_cast<Base_x_monotone_curve_2>(o), red, blue));
      }
    }
    return out;
  }

  void split(const My_X_monotone_curve_2& cv, const My_Point_2& p, My_X_monotone_curve_2& c1,
             My_X_monotone_curve_2& c2) const {
    const Red_halfedge red = cv.red_halfedge();
    const Blue_halfedge blue = cv.blue_halfedge();
    Base_x_monotone_curve_2 l, r;
    m_base->split(cv.base(), p.base(), l, r);
    c1 = My_X_monotone_curve_2(l, red, blue);
    c2 = My_X_monotone_curve_2(r, red, blue);
  }

  // The end points carry the vertices at the ends of the whole input edges:
  // a right-to-left halfedge has its right end as source, its left as target.
  My_Point_2 construct_min_vertex(const My_X_monotone_curve_2& cv) const {
    const Red_halfedge r = cv.red_halfedge();
    const Blue_halfedge b = cv.blue_halfedge();
    return My_Point_2(m_base->left_endpoint(cv.base()), Red_cell(r ? r->target() : Red_vertex()),
                      Blue_cell(b ? b->target() : Blue_vertex()));
  }
  My_Point_2 construct_max_vertex(const My_X_monotone_curve_2& cv) const {
    const Red_halfedge r = cv.red_halfedge();
    const Blue_halfedge b = cv.blue_halfedge();
    return My_Point_2(m_base->right_endpoint(cv.base()), Red_cell(r ? r->source() : Red_vertex()),
                      Blue_cell(b ? b->source() : Blue_vertex()));
  }
  My_Point_2 left_endpoint(const My_X_monotone_curve_2& cv) const {
    return construct_min_vertex(cv);
  }
  My_Point_2 right_endpoint(const My_X_monotone_curve_2& cv) const {
    return construct_max_vertex(cv);
  }

  // Two points on one input vertex are equal at once, unless either carries
  // vertices of both inputs (the end of an overlap, whose vertices are those
  // of the whole edges and need not lie at the point).
  Comparison_result compare_xy(const My_Point_2& p1, const My_Point_2& p2) const {
    const Red_vertex r1 = p1.red_vertex(), r2 = p2.red_vertex();
    const Blue_vertex b1 = p1.blue_vertex(), b2 = p2.blue_vertex();
    const bool both1 = r1 != nullptr && b1 != nullptr;
    const bool both2 = r2 != nullptr && b2 != nullptr;
    if (!both1 && !both2) {
      if (r1 != nullptr && r2 != nullptr) {
        if (r1 == r2) return EQUAL;
      } else if (b1 != nullptr && b2 != nullptr) {
        if (b1 == b2) return EQUAL;
      }
    }
    return m_base->compare_xy(p1.base(), p2.base());
  }

  Comparison_result compare_y_at_x(const My_Point_2& p, const My_X_monotone_curve_2& cv) const {
    return m_base->compare_y_at_x(p.base(), cv.base());
  }
  Comparison_result compare_y_at_x_right(const My_X_monotone_curve_2& a,
                                         const My_X_monotone_curve_2& b,
                                         const My_Point_2& p) const {
    return m_base->compare_y_at_x_right(a.base(), b.base(), p.base());
  }
  Comparison_result compare_y_at_x_left(const My_X_monotone_curve_2& a,
                                        const My_X_monotone_curve_2& b,
                                        const My_Point_2& p) const {
    return m_base->compare_y_at_x_left(a.base(), b.base(), p.base());
  }
  bool is_vertical(const My_X_monotone_curve_2& cv) const { return m_base->is_vertical(cv.base()); }

  // Curve ends at infinity, for base traits that have them.
  int infinite_in_x(const My_X_monotone_curve_2& cv, int end) const
    requires Unbounded_sweep_traits<Base_traits>
  {
    return m_base->infinite_in_x(cv.base(), end);
  }
  int infinite_in_y(const My_X_monotone_curve_2& cv, int end) const
    requires Unbounded_sweep_traits<Base_traits>
  {
    return m_base->infinite_in_y(cv.base(), end);
  }
  Comparison_result compare_y_at_infinite_x(const My_X_monotone_curve_2& a,
                                            const My_X_monotone_curve_2& b, int end) const
    requires Unbounded_sweep_traits<Base_traits>
  {
    return m_base->compare_y_at_infinite_x(a.base(), b.base(), end);
  }
  Comparison_result compare_x_at_infinite_y(const My_X_monotone_curve_2& a, int ea,
                                            const My_X_monotone_curve_2& b, int eb) const
    requires Unbounded_sweep_traits<Base_traits>
  {
    return m_base->compare_x_at_infinite_y(a.base(), ea, b.base(), eb);
  }
  Comparison_result compare_x_at_y(const My_Point_2& p, const My_X_monotone_curve_2& cv) const
    requires Unbounded_sweep_traits<Base_traits>
  {
    return sweep_compare_x_at_y(*m_base, p.base(), cv.base());
  }

 private:
  bool finite_end(const My_X_monotone_curve_2& cv, int end) const {
    if constexpr (has_unbounded_curves)
      return m_base->infinite_in_x(cv.base(), end) == 0 &&
             m_base->infinite_in_y(cv.base(), end) == 0;
    else
      return true;
  }

  const Base_traits* m_base;
  // The base results of the last intersect, kept for its capacity.
  mutable std::vector<Object> m_found;
};

}  // namespace VESK
