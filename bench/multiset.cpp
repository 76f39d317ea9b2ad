// Multiset against std::multiset holding 10^5 and 10^6 random keys: batches
// of insertion by comparator, lower-bound search with a key, and erasure
// through saved positions in random order. Elements are pointers to keyed records, as in
// the sweep.

#include <VESK/Support/Multiset.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

struct Rec {
  int key;
};

// Three-way order by key: negative, zero or positive, so key 3 against a record with key 5 gives
// -1. The record overload forwards to the key overload, which keeps insertion and key search in
// the same order.
struct Key_order {
  int operator()(const Rec* a, const Rec* b) const { return (*this)(a->key, b); }
  int operator()(int key, const Rec* b) const { return key < b->key ? -1 : (b->key < key ? 1 : 0); }
};
// The same order as a strict less-than. `is_transparent` lets `lower_bound` take a bare int, so no
// probe record has to be built; the two mixed overloads serve that search.
struct Key_less {
  using is_transparent = void;
  bool operator()(const Rec* a, const Rec* b) const { return a->key < b->key; }
  bool operator()(int a, const Rec* b) const { return a < b->key; }
  bool operator()(const Rec* a, int b) const { return a->key < b; }
};

using Tree = VESK::Multiset<const Rec*, Key_order>;
using Std = std::multiset<const Rec*, Key_less>;

constexpr std::size_t BATCH = 10000;

// N records with random keys (repeats included) already in both trees, and a
// batch of further records and probes; every benchmark works at size N.
struct Fixture {
  // The fixed seed and a single generator make the data repeatable; reordering these draws changes
  // all that follow. Keys span 0 to n inclusive.
  explicit Fixture(std::size_t n) : recs(n), batch(BATCH), probes(BATCH), order(BATCH) {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> key(0, static_cast<int>(n));
    for (auto& r : recs) r.key = key(rng);
    for (auto& r : batch) r.key = key(rng);
    for (auto& p : probes) p = key(rng);
    for (std::size_t i = 0; i < BATCH; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), rng);
    for (const Rec& r : recs) {
      tree.insert(&r);
      std_tree.insert(&r);
    }
  }
  // Both trees hold pointers into this vector, so it must not be resized once they are filled. The
  // same holds for `batch` while its records are inserted.
  std::vector<Rec> recs;
  std::vector<Rec> batch;
  std::vector<int> probes;
  // A permutation of 0 to BATCH - 1, so each saved position is erased exactly once.
  std::vector<std::size_t> order;  // an erasure order of the batch
  Tree tree;
  Std std_tree;
};

// Built on the first call for a size and then shared by the benchmarks, so each one must leave the
// trees with their original n records.
Fixture& fixture(std::size_t n) {
  if (n <= 100000) {
    static Fixture small(100000);
    return small;
  }
  static Fixture large(1000000);
  return large;
}

// Positions of the current batch, indexed like `Fixture::batch`. Sized up front so that the timed
// loops only assign to them.
std::vector<Tree::iterator> tree_at(BATCH);
std::vector<Std::iterator> std_at(BATCH);

void BM_insert_multiset(benchmark::State& state) {
  Fixture& f = fixture(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    for (std::size_t i = 0; i < BATCH; ++i) tree_at[i] = f.tree.insert(&f.batch[i]);
    state.PauseTiming();
    // Untimed undo of the batch. Without it the tree would gain 10000 records per iteration; with
    // it, a run at 100000 stays between 100000 and 110000.
    for (std::size_t i = 0; i < BATCH; ++i) f.tree.erase(tree_at[i]);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * BATCH));
}

void BM_insert_std(benchmark::State& state) {
  Fixture& f = fixture(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    for (std::size_t i = 0; i < BATCH; ++i) std_at[i] = f.std_tree.insert(&f.batch[i]);
    state.PauseTiming();
    for (std::size_t i = 0; i < BATCH; ++i) f.std_tree.erase(std_at[i]);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * BATCH));
}

void BM_find_lower_multiset(benchmark::State& state) {
  Fixture& f = fixture(static_cast<std::size_t>(state.range(0)));
  Key_order cmp;
  for (auto _ : state) {
    int found = 0;
    // Summing the second part of each result gives `DoNotOptimize` a value that depends on every
    // search.
    for (int k : f.probes) found += f.tree.find_lower(k, &cmp).second;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * BATCH));
}

void BM_find_lower_std(benchmark::State& state) {
  Fixture& f = fixture(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    int found = 0;
    for (int k : f.probes) {
      auto it = f.std_tree.lower_bound(k);
      // The end test must come before the dereference, as a probe may exceed every key. With keys
      // 3 and 7, probe 5 lands on 7 and counts as not found.
      found += it != f.std_tree.end() && (*it)->key == k;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * BATCH));
}

void BM_erase_multiset(benchmark::State& state) {
  Fixture& f = fixture(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < BATCH; ++i) tree_at[i] = f.tree.insert(&f.batch[i]);
    state.ResumeTiming();
    // Relies on the positions still to be erased staying valid while other elements go.
    for (std::size_t i : f.order) f.tree.erase(tree_at[i]);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * BATCH));
}

void BM_erase_std(benchmark::State& state) {
  Fixture& f = fixture(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < BATCH; ++i) std_at[i] = f.std_tree.insert(&f.batch[i]);
    state.ResumeTiming();
    for (std::size_t i : f.order) f.std_tree.erase(std_at[i]);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * BATCH));
}

// Each iteration is a batch of 10^4 operations at size N.
#define VESK_MULTISET_BENCH(f) BENCHMARK(f)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->MinTime(0.05)

VESK_MULTISET_BENCH(BM_insert_multiset);
VESK_MULTISET_BENCH(BM_insert_std);
VESK_MULTISET_BENCH(BM_find_lower_multiset);
VESK_MULTISET_BENCH(BM_find_lower_std);
VESK_MULTISET_BENCH(BM_erase_multiset);
VESK_MULTISET_BENCH(BM_erase_std);

}  // namespace
