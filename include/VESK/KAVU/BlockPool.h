#pragma once
// Free-list allocation of the exact-real library's small records: one pool
// per type, blocks of 1024 slots taken from the heap when the list runs dry
// and never given back, so a short-lived number costs a pop and a push.
//
// A free slot keeps the address of the next free slot in the word after the
// object's bytes. Released slots are reused last-released-first.
//
// Built with KAVU_PLAIN_ALLOCATION (the sanitize configuration), `Pooled`
// types use plain new and delete instead, so that AddressSanitizer sees
// every object and LeakSanitizer every leak.

#include <cstddef>
#include <cstdint>
#include <new>

namespace KAVU {

template <class T>
class BlockPool {
 public:
  static constexpr std::size_t blockSlots = 1024;

  constexpr BlockPool() = default;
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  // The pool that the type's allocations use.
  static BlockPool& global() { return global_; }

  void* allocate() {
    if (head_ == nullptr) grow();
    std::byte* slot = head_;
    head_ = next(slot);
    return slot;
  }

  // The object's destructor has already run.
  void release(void* p) {
    if (p == nullptr) return;
    auto* slot = static_cast<std::byte*>(p);
    next(slot) = head_;
    head_ = slot;
  }

 private:
  static constexpr std::size_t linkOffset =
      (sizeof(T) + alignof(std::byte*) - 1) / alignof(std::byte*) * alignof(std::byte*);
  static constexpr std::size_t slotAlign =
      alignof(T) > alignof(std::byte*) ? alignof(T) : alignof(std::byte*);
  static constexpr std::size_t slotSize =
      (linkOffset + sizeof(std::byte*) + slotAlign - 1) / slotAlign * slotAlign;
  static_assert(slotAlign <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  static constexpr std::size_t cacheLine = 64;

  static std::byte*& next(std::byte* slot) {
    return *std::launder(reinterpret_cast<std::byte**>(slot + linkOffset));
  }

  void grow() {
    // Blocks start on a cache line, so that a record whose slot is a line
    // (a binary lazy node) lies in one line, not across two. The plain
    // operator new is used, with room to move the start, so that heap
    // counters that replace it see the blocks.
    auto* raw = static_cast<std::byte*>(::operator new(blockSlots * slotSize + cacheLine - 1));
    auto* block = raw + (cacheLine - reinterpret_cast<std::uintptr_t>(raw) % cacheLine) % cacheLine;
    for (std::size_t i = 0; i < blockSlots; ++i)
      ::new (block + i * slotSize + linkOffset)
          std::byte*(i + 1 < blockSlots ? block + (i + 1) * slotSize : nullptr);
    head_ = block;
  }

  std::byte* head_ = nullptr;
  static BlockPool global_;
};

template <class T>
constinit BlockPool<T> BlockPool<T>::global_{};

// Base of a pooled record type T (derived from Pooled<T>): its new and
// delete go through T's global pool.
template <class T>
struct Pooled {
#ifndef KAVU_PLAIN_ALLOCATION
  static void* operator new(std::size_t size) {
    // A derived type of another size cannot use T's slots.
    return size == sizeof(T) ? BlockPool<T>::global().allocate() : ::operator new(size);
  }
  static void operator delete(void* p, std::size_t size) {
    if (size == sizeof(T))
      BlockPool<T>::global().release(p);
    else
      ::operator delete(p);
  }
#endif
};

}  // namespace KAVU
