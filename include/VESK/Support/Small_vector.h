#pragma once
// A sequence that keeps up to N items inside itself and moves to one heap
// array past that: for the short lists that most records carry (one or two
// surfaces), which a node-based list would spend a heap block per item on.
//
// - Items stay in insertion order; iterators are pointers, valid until the
//   next insertion or clear (unlike a list's).
// - clear() destroys the items and keeps the storage; copies hold copies.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

namespace VESK {

template <class T, std::size_t N>
class Small_vector {
  static_assert(N >= 1, "a small vector keeps at least one item in place");
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                "the heap array comes from the plain operator new");

 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;
  using reference = T&;
  using const_reference = const T&;

  Small_vector() = default;
  Small_vector(const Small_vector& o) { append(o.begin(), o.end()); }
  Small_vector& operator=(const Small_vector& o) {
    if (this != &o) {
      clear();
      append(o.begin(), o.end());
    }
    return *this;
  }
  ~Small_vector() {
    clear();
    if (on_heap()) ::operator delete(heap_);
  }

  iterator begin() { return data(); }
  iterator end() { return data() + size_; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }

  size_type size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_type capacity() const { return capacity_; }

  T& front() { return *data(); }
  const T& front() const { return *data(); }
  T& back() { return data()[size_ - 1]; }
  const T& back() const { return data()[size_ - 1]; }

  void clear() {
    std::destroy(begin(), end());
    size_ = 0;
  }

  void push_back(const T& v) {
    if (size_ == capacity_) {
      // v may be an item of this vector: copy it before the storage moves.
      T copy(v);
      grow(size_ + 1);
      ::new (data() + size_) T(std::move(copy));
    } else {
      ::new (data() + size_) T(v);
    }
    ++size_;
  }

  // Inserts [first, last) before pos; the range must not lie in this vector.
  template <class Iterator>
  iterator insert(const_iterator pos, Iterator first, Iterator last) {
    const size_type at = size_type(pos - data());
    const size_type old = size_;
    append(first, last);
    std::rotate(data() + at, data() + old, end());
    return data() + at;
  }

 private:
  bool on_heap() const { return capacity_ > N; }
  T* data() { return on_heap() ? heap_ : std::launder(reinterpret_cast<T*>(inline_)); }
  const T* data() const {
    return on_heap() ? heap_ : std::launder(reinterpret_cast<const T*>(inline_));
  }

  template <class Iterator>
  void append(Iterator first, Iterator last) {
    for (; first != last; ++first) push_back(*first);
  }

  // Moves the items to a heap array of at least `need` slots.
  void grow(size_type need) {
    size_type cap = std::max<size_type>(2 * capacity_, need);
    T* fresh = static_cast<T*>(::operator new(cap * sizeof(T)));
    T* old = data();
    try {
      std::uninitialized_copy(old, old + size_, fresh);
    } catch (...) {
      ::operator delete(fresh);
      throw;
    }
    std::destroy(old, old + size_);
    if (on_heap()) ::operator delete(heap_);
    heap_ = fresh;
    capacity_ = std::uint32_t(cap);
  }

  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = N;
  union {
    alignas(T) unsigned char inline_[N * sizeof(T)];
    T* heap_;
  };
};

}  // namespace VESK
