#pragma once
// The overlay of two arrangements, the red one and the blue one, into a
// third: every curve of both inputs, cut where a red curve crosses, touches
// or overlaps a blue one, and the isolated vertices of both.
//
// overlay(red, blue, result, functor): the inputs are read only and must be
// valid arrangements over the same base traits as the result; the result is
// cleared first, so it must be neither input (checked: std::logic_error).
// While the result is built, the functor hears of every new finite vertex,
// every edge and every face, once each, with the red and the blue cell it
// lies in (const handles of the inputs) and the new cell (a handle of the
// result):
//   on_new_vertex(red vertex | face | halfedge, blue vertex | face | halfedge,
//                 vertex) in the six forms (vertex, vertex), (face, vertex),
//                 (vertex, face), (halfedge, halfedge), (vertex, halfedge),
//                 (halfedge, vertex);
//   on_new_edge(red halfedge | face, blue halfedge | face, halfedge) in the
//                 forms (halfedge, halfedge), (halfedge, face), (face,
//                 halfedge);
//   on_new_face(red face, blue face, face).
// Every halfedge passed for an edge runs from the edge's right end to its
// left end (top to bottom when vertical), so its face is the face below.
// An edge's end vertices are reported before the edge, a face after the edge
// that closes it, and the face below the top of the frame last.
//
// Cost: one intersecting sweep over the edges of both inputs,
// O((n + k) log n) for n edges and k crossings. The events of the input
// vertices are made from the vertices sorted in xy order (only the tail
// after the longest sorted run is sorted), not found by one queue search
// per curve end. A geometric exception leaves the result partly built;
// everything the sweep allocated is freed.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <VESK/Overlay_2/Overlay_meta_traits.h>
#include <VESK/Overlay_2/Overlay_subcurve.h>
#include <VESK/Overlay_2/Overlay_visitor.h>
#include <VESK/Sweep_line_2/Sweep_line_2.h>

namespace VESK {

namespace overlay_detail {

// The finite vertices of arr that some curve ends at.
template <class Arr>
std::vector<const typename Arr::Vertex*> curve_end_vertices(const Arr& arr) {
  std::vector<const typename Arr::Vertex*> out;
  out.reserve(arr.number_of_vertices());
  for (auto it = arr.vertices_begin(); it != arr.vertices_end(); ++it) {
    const typename Arr::Vertex* v = Arr::record(it);
    if (!v->is_at_infinity() && !v->is_isolated()) out.push_back(v);
  }
  return out;
}

// Sorts v, whose elements are distinct under less, so the order is unique.
// An overlay's result lists its vertices roughly in sweep order, with what
// later steps add after them: the sorted start is kept, only the rest is
// sorted and then merged into it.
template <class T, class Less>
void sort_mostly_sorted(std::vector<T>& v, Less less) {
  const auto tail = std::is_sorted_until(v.begin(), v.end(), less);
  if (tail == v.end()) return;
  std::sort(tail, v.end(), less);
  std::inplace_merge(v.begin(), tail, v.end(), less);
}

// An end vertex of an input and the index of its point.
struct Vertex_index {
  const void* record;
  std::size_t point;
};

inline void sort_by_record(std::vector<Vertex_index>& index) {
  std::sort(index.begin(), index.end(), [](const Vertex_index& a, const Vertex_index& b) {
    return std::less<const void*>()(a.record, b.record);
  });
}

// Every finite curve end is an end vertex, so the search must succeed.
inline std::size_t index_of(const std::vector<Vertex_index>& index, const void* record) {
  const auto it = std::lower_bound(index.begin(), index.end(), record,
                                   [](const Vertex_index& a, const void* r) {
                                     return std::less<const void*>()(a.record, r);
                                   });
  if (it == index.end() || it->record != record)
    throw std::logic_error("overlay: a curve ends at a vertex that is not an end vertex");
  return it->point;
}

}  // namespace overlay_detail

template <class Red_arrangement, class Blue_arrangement, class Result_arrangement, class Functor>
void overlay(const Red_arrangement& red, const Blue_arrangement& blue, Result_arrangement& result,
             Functor& functor) {
  const void* target = &result;
  if (target == static_cast<const void*>(&red) || target == static_cast<const void*>(&blue))
    throw std::logic_error("overlay: the result is one of the inputs, which it would clear");

  using Traits =
      Overlay_meta_traits<typename Result_arrangement::Traits_2, Red_arrangement, Blue_arrangement>;
  using Visitor = Overlay_visitor<Traits, Result_arrangement, Functor>;
  using Sweep = Sweep_line_2<Traits, Visitor, typename Visitor::Subcurve, typename Visitor::Event>;
  using Curve = typename Traits::X_monotone_curve_2;
  using Point = typename Traits::Point_2;

  // The red edges, then the blue ones, each by its right-to-left halfedge.
  std::vector<Curve> curves;
  curves.reserve((red.number_of_halfedges() + blue.number_of_halfedges()) / 2);
  for (auto it = red.edges_begin(); it != red.edges_end(); ++it) {
    typename Traits::Red_halfedge h = Red_arrangement::record(it);
    if (h->is_directed_right()) h = h->twin();
    curves.push_back(Curve(h->curve(), h, nullptr));
  }
  for (auto it = blue.edges_begin(); it != blue.edges_end(); ++it) {
    typename Traits::Blue_halfedge h = Blue_arrangement::record(it);
    if (h->is_directed_right()) h = h->twin();
    curves.push_back(Curve(h->curve(), nullptr, h));
  }

  std::vector<Point> points;
  if (red.number_of_isolated_vertices() > 0 || blue.number_of_isolated_vertices() > 0) {
    for (auto it = red.vertices_begin(); it != red.vertices_end(); ++it) {
      typename Traits::Red_vertex v = Red_arrangement::record(it);
      if (!v->is_at_infinity() && v->is_isolated())
        points.push_back(
            Point(v->point(), typename Traits::Red_cell(v), typename Traits::Blue_cell()));
    }
    for (auto it = blue.vertices_begin(); it != blue.vertices_end(); ++it) {
      typename Traits::Blue_vertex v = Blue_arrangement::record(it);
      if (!v->is_at_infinity() && v->is_isolated())
        points.push_back(
            Point(v->point(), typename Traits::Red_cell(), typename Traits::Blue_cell(v)));
    }
  }

  // One event per vertex of the inputs that ends a curve, a red and a blue
  // vertex at one point sharing it: the vertices of each input in xy order,
  // merged.
  const Traits traits(result.traits());
  const auto* base = traits.base_traits();
  // The sorted vertices and their indices die before the sweep starts.
  std::vector<Point> end_points;
  std::vector<typename Sweep::End_points> ends;
  {
    const auto xy_less = [base](const auto* a, const auto* b) {
      return base->compare_xy(a->point(), b->point()) == SMALLER;
    };
    std::vector<typename Traits::Red_vertex> red_ends = overlay_detail::curve_end_vertices(red);
    std::vector<typename Traits::Blue_vertex> blue_ends = overlay_detail::curve_end_vertices(blue);
    overlay_detail::sort_mostly_sorted(red_ends, xy_less);
    overlay_detail::sort_mostly_sorted(blue_ends, xy_less);
    end_points.reserve(red_ends.size() + blue_ends.size());
    // Point index of each end vertex, by record address: sorted pairs in
    // storage kept between overlays (most overlays of a merge are small, and
    // a fresh table per overlay cost more than the search).
    thread_local std::vector<overlay_detail::Vertex_index> red_index, blue_index;
    red_index.clear();
    blue_index.clear();
    for (std::size_t i = 0, j = 0; i < red_ends.size() || j < blue_ends.size();) {
      Comparison_result c = SMALLER;
      if (i == red_ends.size())
        c = LARGER;
      else if (j < blue_ends.size())
        c = base->compare_xy(red_ends[i]->point(), blue_ends[j]->point());
      const typename Traits::Red_vertex rv = c != LARGER ? red_ends[i++] : nullptr;
      const typename Traits::Blue_vertex bv = c != SMALLER ? blue_ends[j++] : nullptr;
      if (rv != nullptr) red_index.push_back({rv, end_points.size()});
      if (bv != nullptr) blue_index.push_back({bv, end_points.size()});
      end_points.push_back(Point(rv != nullptr ? rv->point() : bv->point(),
                                 typename Traits::Red_cell(rv), typename Traits::Blue_cell(bv)));
    }
    overlay_detail::sort_by_record(red_index);
    overlay_detail::sort_by_record(blue_index);
    // A curve's right end is its halfedge's source, its left end the target.
    ends.reserve(curves.size());
    const auto point_of = [](const auto& index, const auto* v) {
      return v->is_at_infinity() ? Sweep::no_point : overlay_detail::index_of(index, v);
    };
    for (const Curve& cv : curves) {
      if (const typename Traits::Red_halfedge h = cv.red_halfedge())
        ends.push_back({point_of(red_index, h->source()), point_of(red_index, h->target())});
      else
        ends.push_back({point_of(blue_index, cv.blue_halfedge()->source()),
                        point_of(blue_index, cv.blue_halfedge()->target())});
    }
    // A large overlay's index would otherwise stay beside every later sweep.
    constexpr std::size_t kept_entries = 4096;
    if (red_index.capacity() > kept_entries)
      std::vector<overlay_detail::Vertex_index>().swap(red_index);
    if (blue_index.capacity() > kept_entries)
      std::vector<overlay_detail::Vertex_index>().swap(blue_index);
  }

  result.clear();
  Visitor visitor(&red, &blue, &result, &functor);
  Sweep sweep(&traits, &visitor);
  sweep.sweep_with_end_points(std::move(curves), std::move(end_points), std::move(ends),
                              points.begin(), points.end());
}

}  // namespace VESK
