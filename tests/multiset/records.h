#pragma once
// Elements for Multiset tests: records with a key (the order) and an id (to
// tell equal keys apart), and the comparators over them.

#include <VESK/Support/Multiset.h>

#include <cstddef>
#include <vector>

namespace multiset_check {

struct Rec {
  int key;
  int id;
  std::vector<std::size_t> slots;  // where the random test keeps its handles
};

inline int three_way(int a, int b) { return a < b ? -1 : (b < a ? 1 : 0); }

// Orders records by key; counts its calls when given a counter.
struct Key_order {
  long* calls = nullptr;
  int operator()(const Rec* a, const Rec* b) const { return (*this)(a->key, b); }
  int operator()(int key, const Rec* b) const {
    if (calls) ++*calls;
    return three_way(key, b->key);
  }
};

using Set = VESK::Multiset<const Rec*, Key_order>;

inline int element_order(const Rec* a, const Rec* b) { return three_way(a->key, b->key); }

}  // namespace multiset_check
