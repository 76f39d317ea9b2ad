#pragma once
// Free-list allocation of the exact-real library's small records: one pool
// per type, blocks of 1024 slots taken from the heap when the list runs dry
// and never given back, so a short-lived number costs a pop and a push.
//
// A free slot keeps the address of the next free slot in the word after the
// object's bytes. Released slots are reused last-released-first.
//
// SlabPool serves records so numerous that a word per slot and memory held
// after a burst count (the lazy numbers' nodes, the kernel's point and line
// records, the arrangement curves): a free slot keeps its link in its own
// first word, over the dead object, and a block goes back to the heap as
// soon as its last record goes, unless it is the only block with room.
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

// Blocks of blockBytes, aligned to their size so that a slot finds its
// block by masking its address. Each block keeps its own free list and its
// count of live records; the blocks with a free slot form a list, newest
// room first, and allocation takes from its head. Slots are reused
// last-released-first within a block.
template <class T>
class SlabPool {
 public:
  static constexpr std::size_t blockBytes = 16384;
  static constexpr std::size_t slotsPerBlock() { return perBlock; }

  constexpr SlabPool() = default;
  SlabPool(const SlabPool&) = delete;
  SlabPool& operator=(const SlabPool&) = delete;

  static SlabPool& global() { return global_; }

  // The blocks taken from the heap and not yet given back.
  std::size_t blocksHeld() const { return blocks_; }

  void* allocate() {
    if (open_ == nullptr) open_ = grow();
    Block* b = open_;
    std::byte* slot = b->free;
    if (slot != nullptr) {
      b->free = *std::launder(reinterpret_cast<std::byte**>(slot));
    } else {
      slot = b->untouched;
      b->untouched += slotSize;
    }
    if (++b->live == perBlock) unlink(b);  // full: no longer open
    return slot;
  }

  // The object's destructor has already run.
  void release(void* p) {
    if (p == nullptr) return;
    auto* slot = static_cast<std::byte*>(p);
    Block* b = std::launder(reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(slot) &
                                                     ~std::uintptr_t(blockBytes - 1)));
    if (b->live-- == perBlock) link_first(b);  // was full: open again
    if (b->live == 0 && (b->prev != nullptr || b->next != nullptr)) {
      unlink(b);
      b->~Block();
      ::operator delete(b, std::align_val_t(blockBytes));
      --blocks_;
      return;
    }
    ::new (slot) std::byte*(b->free);
    b->free = slot;
  }

 private:
  struct Block {
    Block* prev = nullptr;
    Block* next = nullptr;
    std::byte* free = nullptr;       // released slots
    std::byte* untouched = nullptr;  // the first slot never handed out
    std::size_t live = 0;
  };
  static constexpr std::size_t slotAlign =
      alignof(T) > alignof(std::byte*) ? alignof(T) : alignof(std::byte*);
  static constexpr std::size_t slotSize =
      ((sizeof(T) > sizeof(std::byte*) ? sizeof(T) : sizeof(std::byte*)) + slotAlign - 1) /
      slotAlign * slotAlign;
  static constexpr std::size_t headerSize = (sizeof(Block) + slotAlign - 1) / slotAlign * slotAlign;
  static constexpr std::size_t perBlock = (blockBytes - headerSize) / slotSize;
  static_assert(slotAlign <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ && perBlock >= 2);

  Block* grow() {
    // The aligned operator new, so that heap counters that replace it see
    // the blocks.
    void* raw = ::operator new(blockBytes, std::align_val_t(blockBytes));
    Block* b = ::new (raw) Block();
    b->untouched = static_cast<std::byte*>(raw) + headerSize;
    ++blocks_;
    return b;
  }
  void link_first(Block* b) {
    b->prev = nullptr;
    b->next = open_;
    if (open_ != nullptr) open_->prev = b;
    open_ = b;
  }
  void unlink(Block* b) {
    if (b->prev != nullptr)
      b->prev->next = b->next;
    else
      open_ = b->next;
    if (b->next != nullptr) b->next->prev = b->prev;
    b->prev = b->next = nullptr;
  }

  Block* open_ = nullptr;  // the blocks with a free slot
  std::size_t blocks_ = 0;
  static SlabPool global_;
};

template <class T>
constinit SlabPool<T> SlabPool<T>::global_{};

// Base of a pooled record type T (derived from Pooled<T>): its new and
// delete go through T's global pool, a BlockPool or a SlabPool.
template <class T, template <class> class Pool = BlockPool>
struct Pooled {
#ifndef KAVU_PLAIN_ALLOCATION
  static void* operator new(std::size_t size) {
    // A derived type of another size cannot use T's slots.
    return size == sizeof(T) ? Pool<T>::global().allocate() : ::operator new(size);
  }
  static void operator delete(void* p, std::size_t size) {
    if (size == sizeof(T))
      Pool<T>::global().release(p);
    else
      ::operator delete(p);
  }
#endif
};

}  // namespace KAVU
