#pragma once
// Block allocation of records of type T: slots are cut from blocks of
// growing size (16 slots, doubling up to 128), a destroyed record's slot goes
// to a free list and is reused last-freed-first, and when the last record
// goes every block goes back to the heap at once.
//
// - The pool owns memory, not records: its owner destroys every record it
//   created before the pool's destructor.
// - `shared()` is the pool of all containers of T in the program: a slot
//   freed by one container serves the next, as the heap would, and the
//   blocks go back once no container holds a record. Single-threaded.
// - A free slot holds the address of the next free slot in its first word.
// - With `Plain` set, records come from new and delete one by one: that is
//   the default under VESK_PLAIN_ALLOCATION (the sanitize configuration), so
//   that AddressSanitizer sees every record and LeakSanitizer every leak.

#include <cstddef>
#include <new>
#include <utility>

namespace VESK {

#ifdef VESK_PLAIN_ALLOCATION
inline constexpr bool plain_record_allocation = true;
#else
inline constexpr bool plain_record_allocation = false;
#endif

template <class T, bool Plain = plain_record_allocation>
class Record_pool {
 public:
  static constexpr std::size_t first_block_slots = 16;
  static constexpr std::size_t max_block_slots = 128;

  Record_pool() = default;
  Record_pool(const Record_pool&) = delete;
  Record_pool& operator=(const Record_pool&) = delete;
  ~Record_pool() { release(); }

  // Made on first use and never destroyed, so that records in containers
  // that outlive static destruction stay valid.
  static Record_pool& shared() {
    static Record_pool* const pool = new Record_pool();
    return *pool;
  }

  template <class... Args>
  T* create(Args&&... args) {
    if constexpr (Plain) {
      return new T(std::forward<Args>(args)...);
    } else {
      void* slot = take();
      try {
        T* p = ::new (slot) T(std::forward<Args>(args)...);
        ++live_;
        return p;
      } catch (...) {
        give_back(slot);
        throw;
      }
    }
  }

  // Destroys a record of this pool; its slot is reused.
  void destroy(T* p) noexcept {
    if constexpr (Plain) {
      delete p;
    } else {
      p->~T();
      if (--live_ == 0)
        release();
      else
        give_back(p);
    }
  }

  // The blocks taken from the heap and not yet given back (none when plain).
  std::size_t blocks_held() const {
    std::size_t n = 0;
    for (const Block* b = blocks_; b != nullptr; b = b->next) ++n;
    return n;
  }

 private:
  struct Free_slot {
    Free_slot* next;
  };
  struct Block {
    Block* next;
  };

  // Only with no record alive.
  void release() noexcept {
    while (blocks_ != nullptr) {
      Block* next = blocks_->next;
      ::operator delete(blocks_);
      blocks_ = next;
    }
    free_ = nullptr;
    cursor_ = end_ = nullptr;
    next_slots_ = first_block_slots;
  }

  static constexpr std::size_t slot_align =
      alignof(T) > alignof(Free_slot) ? alignof(T) : alignof(Free_slot);
  static constexpr std::size_t slot_size =
      ((sizeof(T) > sizeof(Free_slot) ? sizeof(T) : sizeof(Free_slot)) + slot_align - 1) &
      ~(slot_align - 1);
  // Blocks come from the plain operator new, so that a program's own
  // allocation counting sees them.
  static_assert(slot_align <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                "a record needs more alignment than operator new gives");
  // The slots start after the block's header, on a slot boundary.
  static constexpr std::size_t header_size = (sizeof(Block) + slot_align - 1) & ~(slot_align - 1);

  void* take() {
    if (free_ != nullptr) {
      Free_slot* s = free_;
      free_ = s->next;
      s->~Free_slot();
      return s;
    }
    if (cursor_ == end_) grow();
    void* slot = cursor_;
    cursor_ += slot_size;
    return slot;
  }

  void give_back(void* p) noexcept { free_ = ::new (p) Free_slot{free_}; }

  void grow() {
    const std::size_t slots = next_slots_;
    auto* raw = static_cast<std::byte*>(::operator new(header_size + slots * slot_size));
    blocks_ = ::new (raw) Block{blocks_};
    cursor_ = raw + header_size;
    end_ = cursor_ + slots * slot_size;
    if (next_slots_ < max_block_slots) next_slots_ *= 2;
  }

  Block* blocks_ = nullptr;
  Free_slot* free_ = nullptr;
  std::byte* cursor_ = nullptr;  // the next never-used slot of the newest block
  std::byte* end_ = nullptr;
  std::size_t next_slots_ = first_block_slots;
  std::size_t live_ = 0;
};

}  // namespace VESK
