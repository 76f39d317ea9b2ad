#pragma once
// The left or the right curves of a sweep event: a short sequence of
// subcurve pointers. Most events have a handful of curves on each side, so
// the first few live inside the event and only a crowded vertex takes a heap
// block; a node list would take one per curve, and every subcurve enters two
// lists.
//
// Iterators are pointers, valid until the next insertion or erasure.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

namespace VESK {

template <class T, std::size_t Inline = 4>
class Sweep_curve_list {
  static_assert(std::is_trivially_copyable_v<T>, "the list holds pointers");

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  Sweep_curve_list() = default;
  Sweep_curve_list(const Sweep_curve_list& other) { assign(other.begin(), other.end()); }
  Sweep_curve_list& operator=(const Sweep_curve_list& other) {
    if (this != &other) {
      clear();
      assign(other.begin(), other.end());
    }
    return *this;
  }

  iterator begin() { return m_data; }
  iterator end() { return m_data + m_size; }
  const_iterator begin() const { return m_data; }
  const_iterator end() const { return m_data + m_size; }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  bool empty() const { return m_size == 0; }
  std::size_t size() const { return m_size; }
  T& front() { return m_data[0]; }
  T& back() { return m_data[m_size - 1]; }
  const T& front() const { return m_data[0]; }
  const T& back() const { return m_data[m_size - 1]; }

  void push_back(T value) {
    if (m_size == m_capacity) grow();
    m_data[m_size++] = value;
  }

  iterator insert(iterator pos, T value) {
    const std::size_t i = static_cast<std::size_t>(pos - m_data);
    if (m_size == m_capacity) grow();
    for (std::size_t k = m_size; k > i; --k) m_data[k] = m_data[k - 1];
    m_data[i] = value;
    ++m_size;
    return m_data + i;
  }

  iterator erase(iterator pos) { return erase(pos, pos + 1); }
  iterator erase(iterator first, iterator last) {
    const std::size_t gap = static_cast<std::size_t>(last - first);
    for (iterator it = last; it != end(); ++it) *(it - gap) = *it;
    m_size -= static_cast<std::uint32_t>(gap);
    return first;
  }

  void clear() { m_size = 0; }

 private:
  template <class It>
  void assign(It first, It last) {
    for (; first != last; ++first) push_back(*first);
  }

  void grow() {
    const std::size_t capacity = std::max<std::size_t>(2 * std::size_t{m_capacity}, 2 * Inline);
    auto block = std::make_unique_for_overwrite<T[]>(capacity);
    for (std::uint32_t k = 0; k < m_size; ++k) block[k] = m_data[k];
    m_heap = std::move(block);
    m_data = m_heap.get();
    m_capacity = static_cast<std::uint32_t>(capacity);
  }

  // The items are in m_inline until they outgrow it, then in m_heap.
  std::unique_ptr<T[]> m_heap;
  T m_inline[Inline];
  T* m_data = m_inline;
  std::uint32_t m_size = 0;
  std::uint32_t m_capacity = Inline;
};

}  // namespace VESK
