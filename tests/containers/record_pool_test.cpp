// The records' block pool, in both its forms (blocks, and plain new and
// delete): slots reused after a destruction, every record destroyed exactly
// once, blocks given back when the last record goes, records of every
// alignment on many blocks.

#include <VESK/Support/Record_pool.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using VESK::Record_pool;

// Owns heap memory (a leak shows under the sanitizers) and registers itself,
// so that a record destroyed twice or never is seen in every configuration.
struct Tracked {
  static std::set<const Tracked*>& alive() {
    static std::set<const Tracked*> s;
    return s;
  }
  explicit Tracked(int v, bool fail = false) : name(std::make_unique<std::string>(std::to_string(v))) {
    if (fail) throw std::runtime_error("construction fails");
    alive().insert(this);
  }
  Tracked(const Tracked&) = delete;
  ~Tracked() { EXPECT_EQ(alive().erase(this), 1u) << "destroyed twice or never made"; }
  std::unique_ptr<std::string> name;
};

struct alignas(16) Wide {
  double x[3];
};

template <class Pool>
class Record_pool_test : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(Tracked::alive().empty()); }
};
using Pools = ::testing::Types<Record_pool<Tracked, false>, Record_pool<Tracked, true>>;
TYPED_TEST_SUITE(Record_pool_test, Pools);

TYPED_TEST(Record_pool_test, RecordsKeepTheirValuesAcrossManyBlocks) {
  TypeParam pool;
  std::vector<Tracked*> made;
  for (int i = 0; i < 5000; ++i) made.push_back(pool.create(i));
  // Every other record goes, then new ones fill in.
  for (int i = 0; i < 5000; i += 2) pool.destroy(made[i]);
  for (int i = 0; i < 5000; i += 2) made[i] = pool.create(-i);
  std::set<const Tracked*> distinct(made.begin(), made.end());
  EXPECT_EQ(distinct.size(), made.size());
  for (int i = 0; i < 5000; ++i) {
    ASSERT_EQ(*made[i]->name, std::to_string(i % 2 == 0 ? -i : i)) << "record " << i;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made[i]) % alignof(Tracked), 0u);
  }
  for (Tracked* t : made) pool.destroy(t);
}

TYPED_TEST(Record_pool_test, AFailedConstructionLeavesThePoolUsable) {
  TypeParam pool;
  Tracked* a = pool.create(1);
  EXPECT_THROW(pool.create(2, true), std::runtime_error);
  Tracked* b = pool.create(3);
  EXPECT_NE(a, b);
  EXPECT_EQ(*a->name, "1");
  EXPECT_EQ(*b->name, "3");
  pool.destroy(a);
  pool.destroy(b);
}

TYPED_TEST(Record_pool_test, ThePoolServesAgainAfterItsLastRecordWent) {
  TypeParam pool;
  for (int round = 0; round < 3; ++round) {
    std::vector<Tracked*> made;
    for (int i = 0; i < 300; ++i) made.push_back(pool.create(round * 1000 + i));
    EXPECT_EQ(*made[299]->name, std::to_string(round * 1000 + 299));
    for (Tracked* t : made) pool.destroy(t);
    EXPECT_EQ(pool.blocks_held(), 0u) << "round " << round;
  }
}

// Only the block form promises where a record goes.
TEST(Record_pool_blocks, TheLastFreedSlotIsTheFirstReused) {
  Record_pool<Tracked, false> pool;
  Tracked* a = pool.create(1);
  Tracked* b = pool.create(2);
  Tracked* c = pool.create(3);
  pool.destroy(a);
  pool.destroy(c);
  Tracked* d = pool.create(4);
  Tracked* e = pool.create(5);
  EXPECT_EQ(d, c);
  EXPECT_EQ(e, a);
  EXPECT_EQ(*d->name, "4");
  EXPECT_EQ(*b->name, "2");
  EXPECT_EQ(pool.blocks_held(), 1u);
  for (Tracked* t : {b, d, e}) pool.destroy(t);
  EXPECT_TRUE(Tracked::alive().empty());
  EXPECT_EQ(pool.blocks_held(), 0u);
}

// Blocks grow from 16 slots to 128 and stay there.
TEST(Record_pool_blocks, BlocksGrowToABoundedSize) {
  struct Case {
    int records;
    std::size_t blocks;
  };
  for (const Case& c : {Case{1, 1}, Case{16, 1}, Case{17, 2}, Case{48, 2}, Case{49, 3},
                        Case{240, 4}, Case{241, 5}, Case{368, 5}, Case{369, 6}}) {
    Record_pool<Wide, false> pool;
    std::vector<Wide*> made;
    for (int i = 0; i < c.records; ++i) made.push_back(pool.create());
    EXPECT_EQ(pool.blocks_held(), c.blocks) << c.records << " records";
    for (Wide* w : made) pool.destroy(w);
  }
}

TEST(Record_pool_blocks, SlotsOfAWideRecordKeepItsAlignment) {
  Record_pool<Wide, false> pool;
  std::vector<Wide*> made;
  for (int i = 0; i < 2000; ++i) {
    made.push_back(pool.create(Wide{{double(i), 0, 0}}));
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(made.back()) % 16, 0u) << "record " << i;
  }
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(made[i]->x[0], double(i));
  for (Wide* w : made) pool.destroy(w);
}

}  // namespace
