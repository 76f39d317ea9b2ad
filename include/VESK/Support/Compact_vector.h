#pragma once
// A sequence that costs its owner one pointer: null while empty, else one
// heap block holding the count, the capacity and the items. For the short
// lists that every record carries and many leave empty, where a node-based
// list spends three words in the record and a heap block per item.
//
// - Items stay in insertion order; iterators are pointers, valid until the
//   next insertion.
// - clear() destroys the items and frees the block; copies hold copies.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

namespace VESK {

template <class T>
class Compact_vector {
  struct Header {
    std::uint32_t size;
    std::uint32_t capacity;
  };
  // The items start after the header, on their own alignment.
  static constexpr std::size_t items_offset = (sizeof(Header) + alignof(T) - 1) & ~(alignof(T) - 1);
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                "the block comes from the plain operator new");

 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;
  using reference = T&;
  using const_reference = const T&;

  Compact_vector() = default;
  Compact_vector(const Compact_vector& o) { append(o.begin(), o.end()); }
  Compact_vector& operator=(const Compact_vector& o) {
    if (this != &o) {
      clear();
      append(o.begin(), o.end());
    }
    return *this;
  }
  ~Compact_vector() { clear(); }

  iterator begin() { return items(); }
  iterator end() { return items() + size(); }
  const_iterator begin() const { return items(); }
  const_iterator end() const { return items() + size(); }

  size_type size() const { return block_ == nullptr ? 0 : header()->size; }
  bool empty() const { return size() == 0; }

  T& front() { return *items(); }
  const T& front() const { return *items(); }

  void clear() {
    if (block_ == nullptr) return;
    std::destroy(begin(), end());
    ::operator delete(block_);
    block_ = nullptr;
  }

  void push_back(const T& v) {
    const size_type n = size();
    if (block_ == nullptr || n == header()->capacity) {
      // v may be an item of this vector: copy it before the block moves.
      T copy(v);
      grow(n + 1);
      ::new (items() + n) T(std::move(copy));
    } else {
      ::new (items() + n) T(v);
    }
    ++header()->size;
  }

  // Appends [first, last), which must not lie in this vector; a range that
  // can be counted first takes one block of the exact size.
  template <class Iterator>
  void append(Iterator first, Iterator last) {
    if constexpr (std::forward_iterator<Iterator>) {
      const size_type n = size() + size_type(std::distance(first, last));
      if (n > size() && (block_ == nullptr || n > header()->capacity)) grow(n);
    }
    for (; first != last; ++first) push_back(*first);
  }

  // Makes the items those of [first0, last0) followed by those of
  // [first1, last1); neither range may lie in this vector. The block is kept
  // when it has exactly the slots needed (the size a fresh list would take),
  // so that refilling a list neither reallocates nor keeps spare slots.
  template <class Iterator>
    requires std::forward_iterator<Iterator>
  void assign(Iterator first0, Iterator last0, Iterator first1, Iterator last1) {
    const size_type n = size_type(std::distance(first0, last0)) + size_type(std::distance(first1, last1));
    if (block_ == nullptr || header()->capacity != n) {
      clear();
      if (n == 0) return;
      grow(n);
    }
    // Items kept are assigned over, the rest built or destroyed.
    size_type k = 0;
    for (; first0 != last0; ++first0) put(k++, *first0);
    for (; first1 != last1; ++first1) put(k++, *first1);
    std::destroy(items() + k, end());
    header()->size = std::uint32_t(k);
  }

 private:
  Header* header() const { return static_cast<Header*>(block_); }
  T* items() const {
    return block_ == nullptr
               ? nullptr
               : std::launder(reinterpret_cast<T*>(static_cast<std::byte*>(block_) + items_offset));
  }

  // Slot k (below the capacity) takes v; a slot built here counts at once,
  // so that a copy that throws leaves every built item counted.
  void put(size_type k, const T& v) {
    if (k < size()) {
      items()[k] = v;
    } else {
      ::new (items() + k) T(v);
      ++header()->size;
    }
  }

  // Moves the items to a block of at least `need` slots: exactly one for the
  // first item, since most lists keep one; doubling after that.
  void grow(size_type need) {
    const size_type n = size();
    const size_type cap = std::max<size_type>(need, n == 0 ? 1 : 2 * n);
    void* fresh = ::operator new(items_offset + cap * sizeof(T));
    T* to = std::launder(reinterpret_cast<T*>(static_cast<std::byte*>(fresh) + items_offset));
    try {
      std::uninitialized_copy(begin(), end(), to);
    } catch (...) {
      ::operator delete(fresh);
      throw;
    }
    if (block_ != nullptr) {
      std::destroy(begin(), end());
      ::operator delete(block_);
    }
    block_ = ::new (fresh) Header{std::uint32_t(n), std::uint32_t(cap)};
  }

  void* block_ = nullptr;
};

}  // namespace VESK
