#pragma once
// A map from records (through their handles or pointers) to values, for data
// that an algorithm attaches to the records of an arrangement without touching
// them. A set is such a map whose values are not read.
//
// - The key of a handle is the address of its record divided by the record's
//   size: records allocated next to each other get neighbouring keys and so
//   neighbouring primary cells. Two live records never share a key, since their
//   addresses are at least one record size apart. The null handle has key 0.
// - Values start as the value type's zero (0, a null handle, an empty list).
// - References returned by `operator[]` follow the rules of Index_hash_table.
//
// Handle: a record pointer or any iterator with operator-> (the arrangement's
// filtered handles); only the record it points at counts.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include <VESK/Support/Index_hash_table.h>

namespace VESK {

template <class Handle, class T>
class Handle_hash_map {
 public:
  using Key = typename Index_hash_table<T>::Key;
  using Value = T;

  Handle_hash_map() : table_(512) {}
  // 512 primary cells when n < 512, else the smallest power of two >= n.
  explicit Handle_hash_map(std::size_t n) : table_(n) {}
  // The smallest power of two >= max(n, minimum, 2).
  Handle_hash_map(std::size_t n, std::size_t minimum) : table_(n, minimum) {}

  T& operator[](const Handle& h) { return table_.access(key(h)); }
  bool is_defined(const Handle& h) const { return table_.is_defined(key(h)); }
  const T& lookup(const Handle& h) const { return table_.lookup(key(h)); }
  void clear_values() { table_.clear_values(); }
  // Every key undefined in O(1); the cells stay for the next use.
  void clear() { table_.clear(); }

  static Key key(const Handle& h) {
    const auto* record = std::to_address(h);
    using Record = std::remove_cvref_t<decltype(*record)>;
    static_assert(sizeof(Key) >= sizeof(const void*), "keys hold a whole address");
    return reinterpret_cast<std::uintptr_t>(record) / sizeof(Record);
  }

  std::size_t table_size() const { return table_.table_size(); }

 private:
  Index_hash_table<T> table_;
};

}  // namespace VESK
