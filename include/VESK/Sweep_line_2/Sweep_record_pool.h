#pragma once
// The storage of one sweep's events or overlap subcurves: records made and
// destroyed many times over while the sweep runs, all gone when it ends.
//
// Records are cut in order from blocks of 64 slots; a block goes back to the
// heap as soon as its last record is destroyed, so memory follows the
// records the sweep still holds (it makes and drops them roughly in sweep
// order) and a slot is never reused. The pool knows which slots are live,
// so clear and its destructor destroy exactly the records that nobody
// destroyed (a sweep cut short by an exception).
//
// Under VESK_PLAIN_ALLOCATION (the sanitize configuration), as for the
// arrangement's records, every record is its own new/delete, so that a use
// after destruction and a leak are seen.

#include <cstddef>
#include <memory>
#include <new>
#include <unordered_set>
#include <utility>
#include <vector>

namespace VESK {

template <class T>
class Sweep_record_pool {
 public:
  Sweep_record_pool() = default;
  Sweep_record_pool(const Sweep_record_pool&) = delete;
  Sweep_record_pool& operator=(const Sweep_record_pool&) = delete;
  ~Sweep_record_pool() { clear(); }

  template <class... Args>
  T* create(Args&&... args) {
#ifdef VESK_PLAIN_ALLOCATION
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    m_live.insert(owned.get());
    return owned.release();
#else
    if (m_current == nullptr || m_current->used == block_slots) {
      m_blocks.push_back(std::make_unique_for_overwrite<Block>());
      m_current = m_blocks.back().get();
      m_current->index = m_blocks.size() - 1;
    }
    Slot* slot = &m_current->entries[m_current->used];
    ::new (static_cast<void*>(slot->storage)) T(std::forward<Args>(args)...);
    slot->block = m_current;
    ++m_current->used;
    ++m_current->live;
    ++m_size;
    return record(slot);
#endif
  }

  // p came from this pool and is live.
  void destroy(T* p) {
#ifdef VESK_PLAIN_ALLOCATION
    m_live.erase(p);
    delete p;
#else
    Slot* slot = reinterpret_cast<Slot*>(p);
    Block* block = slot->block;
    p->~T();
    slot->block = nullptr;
    --m_size;
    if (--block->live == 0 && block != m_current) release(block);
#endif
  }

  // Destroys every live record and gives the memory back.
  void clear() {
#ifdef VESK_PLAIN_ALLOCATION
    for (T* p : m_live) delete p;
    m_live.clear();
#else
    for (const std::unique_ptr<Block>& block : m_blocks)
      for (std::size_t i = 0; i < block->used; ++i)
        if (block->entries[i].block != nullptr) record(&block->entries[i])->~T();
    m_blocks.clear();
    m_current = nullptr;
    m_size = 0;
#endif
  }

  // The number of live records.
  std::size_t size() const {
#ifdef VESK_PLAIN_ALLOCATION
    return m_live.size();
#else
    return m_size;
#endif
  }

 private:
#ifdef VESK_PLAIN_ALLOCATION
  std::unordered_set<T*> m_live;
#else
  static constexpr std::size_t block_slots = 64;
  struct Block;
  // The record is the slot's first member, so a record's address is its
  // slot's; a destroyed record's slot has no block.
  struct Slot {
    alignas(T) unsigned char storage[sizeof(T)];
    Block* block;
  };
  struct Block {
    Slot entries[block_slots];
    std::size_t used = 0;
    std::size_t live = 0;
    std::size_t index = 0;  // in m_blocks
  };
  static_assert(alignof(Block) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

  static T* record(Slot* slot) { return std::launder(reinterpret_cast<T*>(slot->storage)); }

  // The order of the blocks does not matter: the last one takes the place
  // of the released one.
  void release(Block* block) {
    const std::size_t i = block->index;
    std::swap(m_blocks[i], m_blocks.back());
    m_blocks[i]->index = i;
    m_blocks.pop_back();
  }

  std::vector<std::unique_ptr<Block>> m_blocks;
  Block* m_current = nullptr;
  std::size_t m_size = 0;
#endif
};

}  // namespace VESK
