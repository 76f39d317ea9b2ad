#pragma once
// A counting heap for the envelope benchmarks: the global operator new and
// delete, and GMP's allocation functions, go through malloc and keep the
// number of live bytes (malloc_usable_size of each block) and its high mark.
// The peak of a run is the high mark during the run less the live bytes at
// its start, so it is what the run itself held at its worst moment, and not
// a process-wide figure like ru_maxrss.
//
// Every allocation pays for one malloc_usable_size (a few percent of an
// envelope's time). Replacing operator new is a whole-program choice: include
// this header in exactly one source file of a benchmark program. Not
// thread-safe; the benchmarks run on one thread.

#include <gmp.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace vesk_bench {

struct Heap_counter {
  static inline long long live = 0;
  static inline long long high = 0;

  static void add(void* p) {
    if (p == nullptr) return;
    live += static_cast<long long>(malloc_usable_size(p));
    high = std::max(high, live);
  }
  static void remove(void* p) {
    if (p != nullptr) live -= static_cast<long long>(malloc_usable_size(p));
  }
};

// The high mark of one stretch of work, in bytes above the live bytes at
// its start.
class Heap_peak {
 public:
  Heap_peak() : base_(Heap_counter::live) { Heap_counter::high = Heap_counter::live; }
  double megabytes() const { return double(Heap_counter::high - base_) / (1024.0 * 1024.0); }

 private:
  long long base_;
};

// The heap peak of an envelope per halfedge of its final diagram (two per
// edge), in KB: what a diagram costs to compute, whatever its size.
inline double kilobytes_per_halfedge(double peak_mb, double edges) {
  return edges > 0 ? peak_mb * 1024.0 / (2.0 * edges) : 0;
}

inline void* counted_malloc(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  Heap_counter::add(p);
  return p;
}

inline void counted_free(void* p) {
  Heap_counter::remove(p);
  std::free(p);
}

// GMP gives the old and new sizes; the counter uses the block's own size, so
// blocks GMP allocated before these functions were installed are counted
// right as well.
inline void* gmp_alloc(std::size_t n) {
  void* p = counted_malloc(n);
  if (p == nullptr) std::abort();
  return p;
}
inline void* gmp_realloc(void* p, std::size_t, std::size_t n) {
  Heap_counter::remove(p);
  void* q = std::realloc(p, n);
  if (q == nullptr) std::abort();
  Heap_counter::add(q);
  return q;
}
inline void gmp_free(void* p, std::size_t) { counted_free(p); }

struct Install_gmp_functions {
  Install_gmp_functions() { mp_set_memory_functions(gmp_alloc, gmp_realloc, gmp_free); }
};
inline const Install_gmp_functions install_gmp_functions{};

}  // namespace vesk_bench

// Out of line, so that the compiler never sees malloc and free paired with
// new and delete.
[[gnu::noinline]] void* operator new(std::size_t n) {
  void* p = vesk_bench::counted_malloc(n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
[[gnu::noinline]] void* operator new[](std::size_t n) { return operator new(n); }
[[gnu::noinline]] void operator delete(void* p) noexcept { vesk_bench::counted_free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { vesk_bench::counted_free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  vesk_bench::counted_free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
  vesk_bench::counted_free(p);
}

// Over-aligned objects are counted too, so no allocation escapes the figure.
[[gnu::noinline]] void* operator new(std::size_t n, std::align_val_t a) {
  const std::size_t align = static_cast<std::size_t>(a);
  void* p = std::aligned_alloc(align, (std::max<std::size_t>(n, 1) + align - 1) / align * align);
  if (p == nullptr) throw std::bad_alloc();
  vesk_bench::Heap_counter::add(p);
  return p;
}
[[gnu::noinline]] void* operator new[](std::size_t n, std::align_val_t a) {
  return operator new(n, a);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
  vesk_bench::counted_free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept {
  vesk_bench::counted_free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  vesk_bench::counted_free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  vesk_bench::counted_free(p);
}
