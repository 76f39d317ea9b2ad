#pragma once
// A hash table from integer keys to values of one type, built for dense keys
// (record addresses divided by the record size).
//
// - The cell array has `table_size` primary cells (a power of two, addressed by
//   key AND mask) followed by an overflow area of `table_size` / 2 cells that
//   holds the chains; every chain starts at its key's primary cell and ends at
//   the sentinel cell `STOP` inside the table object, whose key is set to the
//   searched key so that a chain walk costs one comparison per cell. `STOP`'s
//   value is the default value every new key receives (the value type's zero).
// - A cell is in use only when it carries the table's current generation; a
//   primary cell of an older one is free (its key and chain are stale). Cell 0
//   always holds NONNULLKEY in the current generation, so key 0, whose primary
//   cell it is, lives in the overflow area and is never taken for a free cell.
// - `clear` forgets every key in O(1) by starting a new generation and keeps
//   the cells, so a table reused for many small jobs pays its allocation once.
//   When the counter wraps, every stamp is reset once. Stale values stay in
//   their cells until overwritten or the table goes.
// - Keys are never removed. When a key needs an overflow cell and the overflow
//   area is full, the array doubles. The replaced array survives until the next
//   `access`, which first carries over the value of the key that the access
//   before the doubling returned, so a reference from that access can still be
//   written; every other reference into the table dies at a doubling.
//   `is_defined` and `lookup` read the current array only.
// - The table holds pointers to its own `STOP`, so it is neither copied nor moved.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace VESK {

// Generation: the unsigned type of the generation count (narrow in tests, to
// reach its wrap).
template <class T, class Generation = std::uint32_t>
class Index_hash_table {
 public:
  using Key = std::uintptr_t;
  using Value = T;

  static constexpr Key NULLKEY = 0;
  static constexpr Key NONNULLKEY = 1;

  // 512 primary cells when n < 512, else the smallest power of two >= n.
  explicit Index_hash_table(std::size_t n = 512) {
    if (n > max_table_size) throw std::length_error("Index_hash_table: size hint too large");
    allocate_table(n < 512 ? 512 : std::bit_ceil(n));
  }
  // The smallest power of two >= max(n, minimum, 2): for the many short-lived
  // tables of small jobs, where zeroing 512 cells would cost more than the job.
  Index_hash_table(std::size_t n, std::size_t minimum) {
    const std::size_t k = std::max({n, minimum, std::size_t{2}});
    if (k > max_table_size) throw std::length_error("Index_hash_table: size hint too large");
    allocate_table(std::bit_ceil(k));
  }

  Index_hash_table(const Index_hash_table&) = delete;
  Index_hash_table& operator=(const Index_hash_table&) = delete;
  ~Index_hash_table() = default;

  // The value of key, inserted as a copy of the default when absent.
  T& access(Key key) {
    if (old_table) drop_old_table();
    Cell* p = primary(table.get(), mask, key);
    if (p->generation != generation_) {  // its primary cell is free
      take(p, key);
      remember(key);
      return p->value;
    }
    if (p->key == key) {  // found in its primary cell
      remember(key);
      return p->value;
    }
    return access_chain(p, key);
  }

  bool is_defined(Key key) const { return find(table.get(), mask, key) != nullptr; }

  // The value of key, or the default when absent; inserts nothing.
  const T& lookup(Key key) const {
    const Cell* c = find(table.get(), mask, key);
    return c ? c->value : STOP.value;
  }

  // Every used cell gets the zero value; keys stay defined.
  void clear_values() {
    if (old_table) drop_old_table();  // a carried-over value must not outlive the clearing
    for (Cell* c = table.get() + 1; c != table.get() + table_size_; ++c)
      if (c->generation == generation_) c->value = T{};
    for (Cell* c = table.get() + table_size_; c != free; ++c) c->value = T{};
  }

  // No key is defined any more; the cells and their count stay.
  void clear() {
    old_table.reset();
    old_index_set = false;
    if (++generation_ == 0) {  // wrapped: no stamp may pass for current
      for (std::size_t i = 0; i < table_size_; ++i) table[i].generation = 0;
      generation_ = 1;
    }
    table[0].generation = generation_;
    table[0].next = &STOP;  // key 0's chain
    free = table.get() + table_size_;
  }

  std::size_t table_size() const { return table_size_; }
  std::size_t overflow_size() const { return table_size_ / 2; }
  std::size_t overflow_used() const {
    return static_cast<std::size_t>(free - (table.get() + table_size_));
  }

 private:
  struct Cell {
    Key key = NULLKEY;
    T value{};
    Generation generation = 0;
    Cell* next = nullptr;
  };
  static_assert(std::is_unsigned_v<Generation>, "the generation count wraps to 0");

  // Room to double without overflowing the cell count.
  static constexpr std::size_t max_table_size =
      std::size_t{1} << (std::numeric_limits<std::size_t>::digits - 4);

  static Cell* primary(Cell* t, std::size_t m, Key key) { return t + (key & m); }

  void take(Cell* p, Key key) {
    p->key = key;
    p->value = STOP.value;
    p->generation = generation_;
    p->next = &STOP;
  }

  void remember(Key key) {
    old_index = key;
    old_index_set = true;
  }

  // A fresh array of n primary cells (all free) and n / 2 overflow cells.
  std::unique_ptr<Cell[]> make_cells(std::size_t n) {
    std::unique_ptr<Cell[]> cells(new Cell[n + n / 2]);
    cells[0].key = NONNULLKEY;
    cells[0].generation = generation_;
    cells[0].next = &STOP;
    return cells;
  }

  void allocate_table(std::size_t n) {
    table = make_cells(n);
    table_size_ = n;
    mask = n - 1;
    free = table.get() + n;
    table_end = free + n / 2;
  }

  // p is the key's primary cell and holds another key.
  T& access_chain(Cell* p, Key key) {
    STOP.key = key;
    Cell* q = p->next;
    while (q->key != key) q = q->next;
    if (q != &STOP) {
      remember(key);
      return q->value;
    }
    if (free == table_end) {
      rehash();
      p = primary(table.get(), mask, key);
    }
    // A reference from an access before a doubling may point into the old
    // array; old_index keeps its key so that it is carried over.
    if (p->generation != generation_) {  // free after the doubling
      take(p, key);
      return p->value;
    }
    Cell* c = free++;
    c->key = key;
    c->value = STOP.value;
    c->generation = generation_;
    c->next = p->next;
    p->next = c;
    return c->value;
  }

  // Doubles the array. The new one is filled completely before it replaces the
  // old, so a throwing copy leaves the table as it was. Values are copied, not
  // moved: the old array's cell of old_index may still be read and written.
  void rehash() {
    if (table_size_ > max_table_size) throw std::length_error("Index_hash_table: too many keys");
    const std::size_t n = 2 * table_size_;
    const std::size_t m = n - 1;
    std::unique_ptr<Cell[]> fresh = make_cells(n);
    Cell* fresh_free = fresh.get() + n;
    Cell* old = table.get();
    // Old primary cells land in cell i or i + old size: they never collide.
    for (std::size_t i = 1; i < table_size_; ++i) {
      if (old[i].generation != generation_) continue;
      Cell* c = primary(fresh.get(), m, old[i].key);
      take(c, old[i].key);
      c->value = old[i].value;
    }
    // The new overflow area (old size cells) holds every old overflow cell.
    for (Cell* q = old + table_size_; q != free; ++q) {
      Cell* p = primary(fresh.get(), m, q->key);
      if (p->generation != generation_) {
        take(p, q->key);
        p->value = q->value;
      } else {
        Cell* c = fresh_free++;
        c->key = q->key;
        c->value = q->value;
        c->generation = generation_;
        c->next = p->next;
        p->next = c;
      }
    }
    old_table = std::move(table);
    old_mask = mask;
    table = std::move(fresh);
    table_size_ = n;
    mask = m;
    free = fresh_free;
    table_end = table.get() + n + n / 2;
  }

  // Frees the replaced array, carrying the value of old_index into the current
  // one; no other old value is read.
  void drop_old_table() {
    std::unique_ptr<Cell[]> old = std::move(old_table);
    if (!old_index_set) return;
    Cell* from = find(old.get(), old_mask, old_index);
    Cell* to = find(table.get(), mask, old_index);
    if (from != nullptr && to != nullptr) to->value = std::move(from->value);
  }

  Cell* find(Cell* t, std::size_t m, Key key) const {
    Cell* q = primary(t, m, key);
    if (q->generation != generation_) return nullptr;
    STOP.key = key;
    while (q->key != key) q = q->next;
    return q == &STOP ? nullptr : q;
  }

  mutable Cell STOP;
  std::unique_ptr<Cell[]> table;
  Cell* table_end = nullptr;
  Cell* free = nullptr;
  std::size_t table_size_ = 0;
  std::size_t mask = 0;
  std::unique_ptr<Cell[]> old_table;
  std::size_t old_mask = 0;
  Key old_index = 0;
  bool old_index_set = false;
  Generation generation_ = 1;
};

}  // namespace VESK
