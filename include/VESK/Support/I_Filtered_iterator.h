#pragma once
// An iterator over a list that skips the items its predicate rejects, and the
// three predicates that hide the fictitious records of an arrangement's
// unbounded frame. Vertex, halfedge, edge and face handles are such iterators.
//
// - The iterator holds its position `cur`, the list's end `end` and the
//   (empty) predicate; two iterators are equal when their positions are.
//   Only the position identifies the item.
// - The predicate returns true for the items to keep.
// - `Step` is the number of items one move passes over: 1 for vertices,
//   halfedges and faces; 2 for edges, which visit the first-made halfedge of
//   each twin pair (the pair stands next to each other in its list). The end
//   is tested after every single item, so an odd count cannot run past it.
// - A default-constructed iterator is the null handle (position and end both
//   null); advancing it leaves it null.

#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>

namespace VESK {

template <class Iterator, class Predicate, int Step = 1>
class I_Filtered_iterator {
  static_assert(Step >= 1, "a filtered iterator moves forward");

 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = typename std::iterator_traits<Iterator>::value_type;
  using difference_type = typename std::iterator_traits<Iterator>::difference_type;
  using pointer = typename std::iterator_traits<Iterator>::pointer;
  using reference = typename std::iterator_traits<Iterator>::reference;

  I_Filtered_iterator() = default;

  // Stands on the first kept item at or after cur, or on end.
  I_Filtered_iterator(Iterator cur, Iterator end) : cur_(cur), end_(end) { skip_rejected(); }

  // A plain handle converts to the const one (same predicate and step).
  template <class Other>
    requires(!std::is_same_v<Other, Iterator> && std::is_convertible_v<Other, Iterator>)
  I_Filtered_iterator(const I_Filtered_iterator<Other, Predicate, Step>& it)
      : cur_(it.current_iterator()), end_(it.end_iterator()) {}

  reference operator*() const { return *cur_; }
  pointer operator->() const { return std::to_address(cur_); }

  I_Filtered_iterator& operator++() {
    step();
    skip_rejected();
    return *this;
  }
  I_Filtered_iterator operator++(int) {
    I_Filtered_iterator old = *this;
    ++*this;
    return old;
  }

  bool operator==(const I_Filtered_iterator& other) const { return cur_ == other.cur_; }

  Iterator current_iterator() const { return cur_; }
  Iterator end_iterator() const { return end_; }

 private:
  void step() {
    for (int i = 0; i < Step && cur_ != end_; ++i) ++cur_;
  }
  void skip_rejected() {
    while (cur_ != end_ && !predicate_(*cur_)) step();
  }

  Iterator cur_{};
  Iterator end_{};
  [[no_unique_address]] Predicate predicate_{};
};

// The same adaptor over a list's const iterator.
template <class Const_iterator, class Predicate, int Step = 1>
using I_Filtered_const_iterator = I_Filtered_iterator<Const_iterator, Predicate, Step>;

// The predicates test the record only, so they need no arrangement:
//   vertex:   `has_null_point()`  - true for a vertex at infinity (the frame's
//                                   corners included), which has no point;
//   halfedge: `has_null_curve()`  - true for a halfedge of the frame;
//   face:     `is_fictitious()`   - true for the face whose outer word holds no
//                                   halfedge.
template <class Vertex>
struct _Is_valid_vertex {
  bool operator()(const Vertex& v) const { return !v.has_null_point(); }
};

template <class Halfedge>
struct _Is_valid_halfedge {
  bool operator()(const Halfedge& h) const { return !h.has_null_curve(); }
};

template <class Face>
struct _Is_valid_face {
  bool operator()(const Face& f) const { return !f.is_fictitious(); }
};

}  // namespace VESK
