#pragma once
// The hash set of subcurve pairs that a sweep has already intersected, so that
// two subcurves are intersected once however often they become neighbours.
//
// - A pair is ordered: (a, b) and (b, a) are different pairs. The sweep stores
//   the lower address first (ordered with std::less, not <).
// - The set is a vector of buckets, each a doubly linked list; a pair lives in
//   bucket hash mod bucket count. The set never grows by itself: the sweep
//   decides when to resize and when to clear it.
// - A set with no buckets still accepts pairs (they share one hidden bucket)
//   and reports 0 buckets, so that a sweep that forgot to size it is slow, not
//   broken.

#include <bit>
#include <cstdint>
#include <list>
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
 public:
  using Bucket = std::list<Key>;

  // Where a pair stands: the set, its bucket and its place in the bucket.
  struct iterator {
    Open_hash* set = nullptr;
    std::uint32_t bucket = 0;
    typename Bucket::iterator pos{};

    const Key& operator*() const { return *pos; }
    const Key* operator->() const { return &*pos; }
    bool operator==(const iterator& o) const { return set == o.set && pos == o.pos; }
  };

  Open_hash() = default;
  virtual ~Open_hash() = default;

  // Returns the position of the pair, and false when an equal pair was there
  // already (the set is then unchanged).
  std::pair<iterator, bool> insert(const Key& key) {
    if (buckets_.empty()) buckets_.resize(1);
    const std::uint32_t b = bucket_of(key, n_buckets_);
    Bucket& list = buckets_[b];
    for (auto it = list.begin(); it != list.end(); ++it)
      if (equal_(*it, key)) return {iterator{this, b, it}, false};
    list.push_front(key);
    ++n_pairs_;
    return {iterator{this, b, list.begin()}, true};
  }

  // Redistributes every pair, in bucket order and within a bucket front to
  // back, to the back of its new bucket; the pair count stays.
  void resize(std::uint32_t n) {
    std::vector<Bucket> fresh(n == 0 ? 1 : n);
    for (Bucket& old : buckets_) {
      while (!old.empty()) {
        Bucket& to = fresh[bucket_of(old.front(), n)];
        to.splice(to.end(), old, old.begin());
      }
    }
    buckets_.swap(fresh);
    n_buckets_ = n;
  }

  void clear() {
    for (Bucket& b : buckets_) b.clear();
    n_pairs_ = 0;
  }

  std::uint32_t bucket_count() const { return n_buckets_; }
  std::uint32_t size() const { return n_pairs_; }

 private:
  std::uint32_t bucket_of(const Key& key, std::uint32_t n) const {
    return n == 0 ? 0 : hash_(key) % n;
  }

  std::uint32_t n_buckets_ = 0;
  std::uint32_t n_pairs_ = 0;
  std::vector<Bucket> buckets_;
  [[no_unique_address]] Hash hash_{};
  [[no_unique_address]] Equal equal_{};
};

}  // namespace VESK
