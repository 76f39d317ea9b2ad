// Handle_hash_map against std::unordered_map, keyed by the addresses of records
// allocated in one block (the dense keys an arrangement gives) and in creation
// order: filling a fresh map, then reading every key back.

#include <VESK/Support/Handle_hash_map.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

struct Record {  // about the size of a DCEL halfedge
  void* words[8];
};

const std::vector<Record>& records(std::size_t n) {
  static std::map<std::size_t, std::unique_ptr<std::vector<Record>>> cache;
  auto& r = cache[n];
  if (!r) r = std::make_unique<std::vector<Record>>(n);
  return *r;
}

void BM_insert_Handle_hash_map(benchmark::State& state) {
  const auto& rs = records(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    VESK::Handle_hash_map<const Record*, unsigned> map;
    unsigned i = 0;
    for (const Record& r : rs) map[&r] = ++i;
    benchmark::DoNotOptimize(map.lookup(&rs.front()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_insert_unordered_map(benchmark::State& state) {
  const auto& rs = records(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::unordered_map<const Record*, unsigned> map;
    unsigned i = 0;
    for (const Record& r : rs) map[&r] = ++i;
    benchmark::DoNotOptimize(map.find(&rs.front()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_lookup_Handle_hash_map(benchmark::State& state) {
  const auto& rs = records(static_cast<std::size_t>(state.range(0)));
  VESK::Handle_hash_map<const Record*, unsigned> map;
  unsigned i = 0;
  for (const Record& r : rs) map[&r] = ++i;
  for (auto _ : state) {
    unsigned sum = 0;
    for (const Record& r : rs) sum += map.lookup(&r);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_lookup_unordered_map(benchmark::State& state) {
  const auto& rs = records(static_cast<std::size_t>(state.range(0)));
  std::unordered_map<const Record*, unsigned> map;
  unsigned i = 0;
  for (const Record& r : rs) map[&r] = ++i;
  for (auto _ : state) {
    unsigned sum = 0;
    for (const Record& r : rs) sum += map.find(&r)->second;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Short by default: two sizes, a tenth of a second each.
#define VESK_SIZES ->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(0.1)
BENCHMARK(BM_insert_Handle_hash_map) VESK_SIZES;
BENCHMARK(BM_insert_unordered_map) VESK_SIZES;
BENCHMARK(BM_lookup_Handle_hash_map) VESK_SIZES;
BENCHMARK(BM_lookup_unordered_map) VESK_SIZES;

}  // namespace
