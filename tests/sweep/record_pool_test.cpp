// The sweep's record pool: every record it makes is destroyed exactly once,
// by destroy, by clear or by the pool's death, and live records never share
// storage, however makes and destroys interleave.

#include <gtest/gtest.h>

#include <VESK/Sweep_line_2/Sweep_record_pool.h>

#include <map>
#include <random>
#include <vector>

namespace VESK::test {
namespace {

// Counts its constructions and destructions by id, and guards its bytes.
struct Tracked {
  static inline std::map<int, int> alive;
  int id;
  long payload[5];

  explicit Tracked(int i) : id(i) {
    ++alive[id];
    for (long& p : payload) p = id;
  }
  Tracked(const Tracked&) = delete;
  ~Tracked() { --alive[id]; }
  bool intact() const {
    for (long p : payload)
      if (p != id) return false;
    return true;
  }
};

int live_count() {
  int n = 0;
  for (const auto& [id, count] : Tracked::alive) {
    EXPECT_TRUE(count == 0 || count == 1) << "record " << id << " alive " << count << " times";
    n += count;
  }
  return n;
}

TEST(SweepRecordPool, InterleavedMakesAndDestroysKeepRecordsApart) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    Tracked::alive.clear();
    std::mt19937 rng(seed);
    {
      Sweep_record_pool<Tracked> pool;
      std::vector<Tracked*> live;
      int next_id = 0;
      // Enough records to fill several growing blocks, with reuse between.
      for (int step = 0; step < 5000; ++step) {
        if (live.empty() || rng() % 3 != 0) {
          live.push_back(pool.create(next_id++));
        } else {
          const std::size_t k = rng() % live.size();
          pool.destroy(live[k]);
          live[k] = live.back();
          live.pop_back();
        }
        if (step % 1000 == 0) {
          for (const Tracked* t : live) ASSERT_TRUE(t->intact()) << "record " << t->id;
        }
      }
      for (const Tracked* t : live) ASSERT_TRUE(t->intact()) << "record " << t->id;
      EXPECT_EQ(pool.size(), live.size());
      EXPECT_EQ(live_count(), static_cast<int>(live.size()));

      // clear destroys what is left and the pool stays usable.
      pool.clear();
      EXPECT_EQ(pool.size(), 0u);
      EXPECT_EQ(live_count(), 0);
      Tracked* a = pool.create(-1);
      Tracked* b = pool.create(-2);
      EXPECT_NE(a, b);
      EXPECT_TRUE(a->intact() && b->intact());
      EXPECT_EQ(pool.size(), 2u);
    }
    // The pool's death destroys the records made after clear.
    EXPECT_EQ(live_count(), 0);
  }
}

}  // namespace
}  // namespace VESK::test
