#pragma once
// An intrusive doubly linked list: the links live in the items, so linking and
// unlinking never allocate and a pointer to an item stays valid for as long as
// the item exists.
//
// - The list is a ring closed through a sentinel item that the list allocates
//   (a default-constructed T) and frees; the sentinel is `end()`.
// - The list never allocates, copies or frees an item: its owner allocates an
//   item, appends it, and unlinks it before destroying it.
// - `push_back` keeps items in the order they were appended.
// - Links are reached through `In_place_list_base<T>` only, so an item type may
//   have members of its own called `next` and `prev` (it then names its own
//   with a using-declaration).
// - An item is in at most one list. Unlinking clears its links; a copy of an
//   item is in no list, and assigning one item to another keeps the links of
//   the item assigned to.

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <type_traits>

namespace VESK {

template <class T>
class In_place_list;
template <class T>
class In_place_list_iterator;

template <class T>
class In_place_list_base {
 public:
  T* next = nullptr;
  T* prev = nullptr;

  In_place_list_base() = default;
  In_place_list_base(const In_place_list_base&) {}
  In_place_list_base& operator=(const In_place_list_base&) { return *this; }
  ~In_place_list_base() = default;
};

// T may be const-qualified: In_place_list_iterator<const T> is the const iterator.
template <class T>
class In_place_list_iterator {
  using Item = std::remove_const_t<T>;
  using Links = In_place_list_base<Item>;

 public:
  using iterator_category = std::bidirectional_iterator_tag;
  using value_type = Item;
  using difference_type = std::ptrdiff_t;
  using pointer = T*;
  using reference = T&;

  In_place_list_iterator() = default;
  explicit In_place_list_iterator(T* item) : node_(item) {}

  // A plain iterator converts to the const one.
  template <class U>
    requires(std::is_const_v<T> && std::is_same_v<U, Item>)
  In_place_list_iterator(const In_place_list_iterator<U>& it) : node_(it.operator->()) {}

  T& operator*() const { return *node_; }
  T* operator->() const { return node_; }

  In_place_list_iterator& operator++() {
    node_ = static_cast<const Links&>(*node_).next;
    return *this;
  }
  In_place_list_iterator operator++(int) {
    In_place_list_iterator old = *this;
    ++*this;
    return old;
  }
  In_place_list_iterator& operator--() {
    node_ = static_cast<const Links&>(*node_).prev;
    return *this;
  }
  In_place_list_iterator operator--(int) {
    In_place_list_iterator old = *this;
    --*this;
    return old;
  }

  friend bool operator==(const In_place_list_iterator& a, const In_place_list_iterator& b) {
    return a.node_ == b.node_;
  }

 private:
  T* node_ = nullptr;
};

template <class T>
using In_place_list_const_iterator = In_place_list_iterator<const T>;

template <class T>
class In_place_list {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = In_place_list_iterator<T>;
  using const_iterator = In_place_list_const_iterator<T>;

  In_place_list() : node(new T()) {
    static_assert(std::is_base_of_v<In_place_list_base<T>, T>,
                  "list items derive from In_place_list_base of themselves");
    links(node).next = node;
    links(node).prev = node;
  }

  // The list owns its sentinel; items keep pointing at it, so it never moves.
  In_place_list(const In_place_list&) = delete;
  In_place_list& operator=(const In_place_list&) = delete;

  // Items still linked are unlinked, not freed: their owner frees them.
  ~In_place_list() {
    erase(begin(), end());
    delete node;
  }

  iterator begin() { return iterator(links(node).next); }
  iterator end() { return iterator(node); }
  const_iterator begin() const { return const_iterator(links(node).next); }
  const_iterator end() const { return const_iterator(node); }

  size_type size() const { return length; }
  bool empty() const { return length == 0; }

  void push_back(T& item) {
    In_place_list_base<T>& x = links(&item);
    if (&item == node || x.next != nullptr || x.prev != nullptr)
      throw std::logic_error("In_place_list::push_back: item is already linked");
    T* last = links(node).prev;
    x.next = node;
    x.prev = last;
    links(last).next = &item;
    links(node).prev = &item;
    ++length;
  }

  void erase(T& item) {
    In_place_list_base<T>& x = links(&item);
    if (&item == node || length == 0 || x.next == nullptr || x.prev == nullptr)
      throw std::logic_error("In_place_list::erase: item is not linked");
    links(x.prev).next = x.next;
    links(x.next).prev = x.prev;
    x.next = nullptr;
    x.prev = nullptr;
    --length;
  }

  void erase(iterator pos) { erase(*pos); }

  // Unlinks every item and hands it to dispose (which may destroy it), in
  // list order; the list is then empty.
  template <class Dispose>
  void clear(Dispose dispose) {
    T* item = links(node).next;
    while (item != node) {
      In_place_list_base<T>& x = links(item);
      T* next = x.next;
      x.next = nullptr;
      x.prev = nullptr;
      dispose(item);
      item = next;
    }
    links(node).next = node;
    links(node).prev = node;
    length = 0;
  }

  // Unlinks every item from first up to, not including, last.
  void erase(iterator first, iterator last) {
    while (first != last) {
      T& item = *first;
      ++first;
      erase(item);
    }
  }

 private:
  static In_place_list_base<T>& links(T* item) { return *item; }

  T* node;
  size_type length = 0;
};

}  // namespace VESK
