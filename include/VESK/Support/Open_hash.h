#pragma once
// The hash set of subcurve pairs that a sweep has already intersected, so that
// two subcurves are intersected once however often they become neighbours.
//
// - A pair is ordered: (a, b) and (b, a) are different pairs. The sweep stores
//   the lower address first (ordered with std::less, not <).
// - A pair lives in bucket hash mod bucket count; the buckets are chains
//   threaded by index through the pairs, which are stored in order in blocks
//   of a fixed size (so a growing set never holds a spare half of its size,
//   nor two copies while it moves). The set never grows by itself: the sweep
//   decides when to resize and when to clear it.
// - A set with no buckets still accepts pairs (they share one hidden bucket)
//   and reports 0 buckets, so that a sweep that forgot to size it is slow, not
//   broken.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace VESK {

template <class Subcurve>
struct Curves_pair {
  Subcurve* first = nullptr;
  Subcurve* second = nullptr;

  Curves_pair() = default;
  Curves_pair(Subcurve* a, Subcurve* b) : first(a), second(b) {}
};

// The first pointer with its halves exchanged, exclusive-or the second. Each
// 64-bit address is first folded to 32 bits, so that no address bits are lost.
struct Curves_pair_hash_functor {
  template <class Subcurve>
  std::uint32_t operator()(const Curves_pair<Subcurve>& p) const {
    return std::rotl(fold(p.first), 16) ^ fold(p.second);
  }

 private:
  static std::uint32_t fold(const void* p) {
    const auto v = reinterpret_cast<std::uintptr_t>(p);
    return static_cast<std::uint32_t>(v ^ (static_cast<std::uint64_t>(v) >> 32));
  }
};

struct Curves_pair_equal_functor {
  template <class Subcurve>
  bool operator()(const Curves_pair<Subcurve>& a, const Curves_pair<Subcurve>& b) const {
    return a.first == b.first && a.second == b.second;
  }
};

template <class Key, class Hash = Curves_pair_hash_functor,
          class Equal = Curves_pair_equal_functor>
class Open_hash {
  static constexpr std::uint32_t none = static_cast<std::uint32_t>(-1);

  struct Node {
    Key key;
    std::uint32_t next;  // in the same bucket, or none
  };

 public:
  // Where a pair stands: the set and the pair's slot, which never moves.
  struct iterator {
    const Open_hash* set = nullptr;
    std::uint32_t slot = 0;

    const Key& operator*() const { return set->node(slot).key; }
    const Key* operator->() const { return &set->node(slot).key; }
    bool operator==(const iterator& o) const = default;
  };

  Open_hash() = default;
  virtual ~Open_hash() = default;

  // Returns the position of the pair, and false when an equal pair was there
  // already (the set is then unchanged).
  std::pair<iterator, bool> insert(const Key& key) {
    if (heads_.empty()) heads_.assign(1, none);
    std::uint32_t& head = heads_[bucket_of(key, n_buckets_)];
    for (std::uint32_t i = head; i != none; i = node(i).next)
      if (equal_(node(i).key, key)) return {iterator{this, i}, false};
    const std::uint32_t slot = size_;
    if ((slot & block_mask) == 0)
      blocks_.push_back(std::make_unique_for_overwrite<Node[]>(block_size));
    node(slot) = Node{key, head};
    ++size_;
    head = slot;
    return {iterator{this, slot}, true};
  }

  // Puts every pair into its bucket of n; the pair count stays.
  void resize(std::uint32_t n) {
    heads_.assign(n == 0 ? 1 : n, none);
    n_buckets_ = n;
    for (std::uint32_t i = 0; i < size_; ++i) {
      std::uint32_t& head = heads_[bucket_of(node(i).key, n)];
      node(i).next = head;
      head = i;
    }
  }

  // Forgets every pair and gives their memory back; the buckets stay.
  void clear() {
    std::vector<std::unique_ptr<Node[]>>().swap(blocks_);
    size_ = 0;
    std::fill(heads_.begin(), heads_.end(), none);
  }

  std::uint32_t bucket_count() const { return n_buckets_; }
  std::uint32_t size() const { return size_; }

 private:
  static constexpr std::uint32_t block_bits = 8;
  static constexpr std::size_t block_size = std::size_t(1) << block_bits;
  static constexpr std::uint32_t block_mask = block_size - 1;

  Node& node(std::uint32_t i) { return blocks_[i >> block_bits][i & block_mask]; }
  const Node& node(std::uint32_t i) const { return blocks_[i >> block_bits][i & block_mask]; }

  std::uint32_t bucket_of(const Key& key, std::uint32_t n) const {
    return n == 0 ? 0 : hash_(key) % n;
  }

  std::uint32_t n_buckets_ = 0;
  // The first pair of each bucket; the pairs in insertion order, each bucket
  // threaded through them by index, so a pair costs no heap block of its own.
  std::vector<std::uint32_t> heads_;
  std::vector<std::unique_ptr<Node[]>> blocks_;
  std::uint32_t size_ = 0;
  [[no_unique_address]] Hash hash_{};
  [[no_unique_address]] Equal equal_{};
};

}  // namespace VESK
