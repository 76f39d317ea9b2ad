#pragma once
// The storage of one sweep's events or overlap subcurves: records made and
// destroyed many times over while the sweep runs, all gone when it ends.
//
// Records come from blocks of slots that grow up to a fixed size and are
// given back only when the pool dies; a destroyed record's slot is reused first.
// The pool knows which slots are live, so its destructor destroys exactly
// the records that nobody destroyed (a sweep cut short by an exception).
//
// Under AddressSanitizer (and wherever the exact-real pools are off) every
// record is its own new/delete, so that a use after destruction and a leak
// are seen.

#include <cstddef>
#include <memory>
#include <new>
#include <unordered_set>
#include <utility>
#include <vector>

#include <VESK/KAVU/BlockPool.h>

namespace VESK {

#if defined(__SANITIZE_ADDRESS__) || defined(KAVU_PLAIN_ALLOCATION)
#define VESK_PLAIN_SWEEP_RECORDS 1
#endif

template <class T>
class Sweep_record_pool {
 public:
  Sweep_record_pool() = default;
  Sweep_record_pool(const Sweep_record_pool&) = delete;
  Sweep_record_pool& operator=(const Sweep_record_pool&) = delete;
  ~Sweep_record_pool() { clear(); }

  template <class... Args>
  T* create(Args&&... args) {
#ifdef VESK_PLAIN_SWEEP_RECORDS
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    m_live.insert(owned.get());
    return owned.release();
#else
    if (m_free == nullptr) grow();
    Slot* slot = m_free;
    ::new (static_cast<void*>(slot->storage)) T(std::forward<Args>(args)...);
    m_free = slot->next_free;
    slot->next_free = slot;  // live
    ++m_size;
    return record(slot);
#endif
  }

  // p came from this pool and is live.
  void destroy(T* p) {
#ifdef VESK_PLAIN_SWEEP_RECORDS
    m_live.erase(p);
    delete p;
#else
    Slot* slot = reinterpret_cast<Slot*>(p);
    p->~T();
    slot->next_free = m_free;
    m_free = slot;
    --m_size;
#endif
  }

  // Destroys every live record; the memory stays for reuse.
  void clear() {
#ifdef VESK_PLAIN_SWEEP_RECORDS
    for (T* p : m_live) delete p;
    m_live.clear();
#else
    m_free = nullptr;
    for (std::size_t b = m_blocks.size(); b-- > 0;) {
      Slot* slots = m_blocks[b].get();
      for (std::size_t i = block_size(b); i-- > 0;) {
        Slot* slot = slots + i;
        if (slot->next_free == slot) record(slot)->~T();
        slot->next_free = m_free;
        m_free = slot;
      }
    }
    m_size = 0;
#endif
  }

  // The number of live records.
  std::size_t size() const {
#ifdef VESK_PLAIN_SWEEP_RECORDS
    return m_live.size();
#else
    return m_size;
#endif
  }

 private:
#ifdef VESK_PLAIN_SWEEP_RECORDS
  std::unordered_set<T*> m_live;
#else
  // A free slot links to the next free one; a live slot links to itself.
  // The record is the slot's first member, so a record's address is its
  // slot's.
  struct Slot {
    alignas(T) unsigned char storage[sizeof(T)];
    Slot* next_free;
  };
  static_assert(alignof(Slot) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

  static T* record(Slot* slot) { return std::launder(reinterpret_cast<T*>(slot->storage)); }
  // Small first blocks for the many small sweeps, at most 1024 slots so that
  // a large sweep holds few unused ones.
  static std::size_t block_size(std::size_t b) { return std::size_t(32) << (b < 5 ? b : 5); }

  void grow() {
    const std::size_t n = block_size(m_blocks.size());
    m_blocks.push_back(std::make_unique_for_overwrite<Slot[]>(n));
    Slot* slots = m_blocks.back().get();
    for (std::size_t i = n; i-- > 0;) {
      slots[i].next_free = m_free;
      m_free = slots + i;
    }
  }

  std::vector<std::unique_ptr<Slot[]>> m_blocks;
  Slot* m_free = nullptr;
  std::size_t m_size = 0;
#endif
};

}  // namespace VESK

namespace VESK {

// The allocator of the sweep's small linked lists (an event's curves): one
// node at a time from a free list per node type, kept for the next sweep;
// plain new/delete under AddressSanitizer.
template <class T>
class Sweep_node_allocator {
 public:
  using value_type = T;

  Sweep_node_allocator() = default;
  template <class U>
  Sweep_node_allocator(const Sweep_node_allocator<U>&) {}

  T* allocate(std::size_t n) {
#ifndef VESK_PLAIN_SWEEP_RECORDS
    if (n == 1) return static_cast<T*>(KAVU::BlockPool<T>::global().allocate());
#endif
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) {
#ifndef VESK_PLAIN_SWEEP_RECORDS
    if (n == 1) return KAVU::BlockPool<T>::global().release(p);
#endif
    std::allocator<T>().deallocate(p, n);
  }

  template <class U>
  bool operator==(const Sweep_node_allocator<U>&) const {
    return true;
  }
};

}  // namespace VESK
