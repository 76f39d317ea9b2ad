#pragma once
// What the kernel's own lazy nodes (Lazy_line_crossing.h, Lazy_plane_minor.h,
// Lazy_plane_through.h, Lazy_line_through.h) share: the test for the lazy
// number type, the record they hold once pruned, and one slab pool for all
// nodes that hold the same number of shared records, so that one partly used
// block serves them all instead of one per node type.

#include <VESK/KAVU/BlockPool.h>
#include <VESK/Number_types/Lazy_exact_nt.h>

#include <cstddef>

namespace VESK {

template <class T>
inline constexpr bool is_lazy_exact_nt = false;
template <class ET>
inline constexpr bool is_lazy_exact_nt<Lazy_exact_nt<ET>> = true;

// The slot of a kernel node: a lazy node and `Handles` record handles.
template <class ET, int Handles>
struct alignas(Lazy_rep_of<ET>) Lazy_kernel_node_slot {
  unsigned char bytes[sizeof(Lazy_exact_nt_rep<ET>) + Handles * sizeof(void*)];
};

// The base of a kernel node N holding `Handles` record handles, whose new
// and delete use the pool of its slot size.
template <class ET, class N, int Handles = 2>
struct Lazy_kernel_node_pooled
    : KAVU::Pooled<Lazy_kernel_node_slot<ET, Handles>, KAVU::SlabPool> {
  static void check_size() {
    static_assert(sizeof(N) == sizeof(Lazy_kernel_node_slot<ET, Handles>),
                  "a kernel node holds a lazy node and its record handles only");
  }
};

// A record of zeros that a kernel node holds once it has its exact value,
// so that it lets its operands go; one per record type, never freed, like
// the shared zero node.
template <class Record>
const Record& pruned_record() {
  static const Record* const record = new Record();
  return *record;
}

}  // namespace VESK
