// Multiset: the ends and sentinels, equal keys, positions that survive
// restructuring, and the comparison-free insertion.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

#include "multiset_check.h"
#include "records.h"

namespace multiset_check {
namespace {

// A tree over records with the given keys, inserted in this order.
class MultisetTest : public ::testing::Test {
 protected:
  Set::iterator add(int key) { return set.insert(rec(key)); }
  Rec* rec(int key) {
    pool.push_back(Rec{key, static_cast<int>(pool.size()), {}});
    return &pool.back();
  }
  std::vector<int> ids() const {
    std::vector<int> out;
    for (const Rec* r : set) out.push_back(r->id);
    return out;
  }
  std::vector<int> keys() const {
    std::vector<int> out;
    for (const Rec* r : set) out.push_back(r->key);
    return out;
  }
  ::testing::AssertionResult valid_tree() const { return valid(set, element_order); }

  std::deque<Rec> pool;
  long calls = 0;
  Key_order order{&calls};
  Set set{Key_order{&calls}};
};

TEST_F(MultisetTest, EmptyTree) {
  EXPECT_TRUE(set.empty());
  EXPECT_EQ(set.begin(), set.end());
  bool equal = true;
  EXPECT_EQ(set.find_bound(false, 5, &order, equal).node(), nullptr);
  EXPECT_FALSE(equal);
  auto [pos, found] = set.find_lower(5, &order);
  EXPECT_EQ(pos, set.end());
  EXPECT_FALSE(found);
  EXPECT_EQ(set.erase(static_cast<const Rec*>(rec(5))), 0);
  EXPECT_TRUE(valid_tree());
}

TEST_F(MultisetTest, EqualValuesKeepInsertionOrder) {
  // ids:  0  1  2  3  4  5  6
  // keys: 5  3  5  8  5  3  5
  for (int k : {5, 3, 5, 8, 5, 3, 5}) add(k);
  EXPECT_EQ(ids(), (std::vector<int>{1, 5, 0, 2, 4, 6, 3}));
  EXPECT_TRUE(valid_tree());
}

TEST_F(MultisetTest, BoundsOfEqualRuns) {
  for (int k : {2, 4, 4, 4, 6, 9, 9}) add(k);
  struct Case {
    const char* id;
    int key;
    int lower_key;  // -1: end()
    bool found;
    int upper_key;  // -1: end()
  };
  const Case cases[] = {
      {"before_all", 1, 2, false, 2},  {"first", 2, 2, true, 4},     {"gap", 3, 4, false, 4},
      {"run_of_three", 4, 4, true, 6}, {"run_at_maximum", 9, 9, true, -1},
      {"after_all", 10, -1, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto [lower, found] = set.find_lower(c.key, &order);
    EXPECT_EQ(found, c.found);
    if (c.lower_key < 0) {
      EXPECT_EQ(lower, set.end());
    } else {
      ASSERT_NE(lower, set.end());
      EXPECT_EQ((*lower)->key, c.lower_key);
      // the first of an equal run
      if (lower != set.begin()) {
        EXPECT_LT((*std::prev(lower))->key, c.key);
      }
    }
    bool equal = true;
    auto upper = set.find_bound(true, c.key, &order, equal);
    EXPECT_FALSE(equal);
    if (c.upper_key < 0)
      EXPECT_EQ(upper, set.end());
    else
      EXPECT_EQ((*upper)->key, c.upper_key);
  }
}

// The caller's comparator is used, not the stored one, and may change between
// searches.
TEST_F(MultisetTest, SearchUsesTheCallersComparator) {
  for (int k : {10, 20, 30}) add(k);
  struct Shifted {
    int shift;
    int operator()(int key, const Rec* r) const { return three_way(key + shift, r->key); }
  } shifted{0};
  EXPECT_EQ((*set.find_lower(15, &shifted).first)->key, 20);
  shifted.shift = 10;
  auto [pos, found] = set.find_lower(10, &shifted);
  EXPECT_TRUE(found);
  EXPECT_EQ((*pos)->key, 20);
  const long before = calls;
  set.find_lower(10, &shifted);
  EXPECT_EQ(calls, before) << "the stored comparator was called";
}

TEST_F(MultisetTest, InsertBeforeMakesNoComparison) {
  for (int k = 0; k < 100; ++k) add(2 * k);
  auto saved = set.find_lower(50, &order).first;
  const long before = calls;
  auto a = set.insert_before(saved, rec(49));          // before an inner element
  set.insert_before(set.begin(), rec(-1));             // new minimum
  auto z = set.insert_before(set.end(), rec(1000));    // new maximum
  set.insert_before(a, rec(49));                       // before the one just linked
  EXPECT_EQ(calls, before);
  EXPECT_EQ(*std::prev(set.end()), *z);
  EXPECT_EQ((*set.begin())->key, -1);
  EXPECT_EQ((*std::prev(saved))->key, 49);
  EXPECT_EQ((*saved)->key, 50);
  EXPECT_TRUE(valid_tree());
}

TEST_F(MultisetTest, InsertBeforeEndIntoEmptyTree) {
  auto it = set.insert_before(set.end(), rec(7));
  EXPECT_EQ(it, set.begin());
  EXPECT_EQ(set.size(), 1);
  EXPECT_TRUE(valid_tree());
}

TEST_F(MultisetTest, ErasingTheOnlyElementRestoresTheEmptyState) {
  set.erase(add(3));
  EXPECT_TRUE(valid_tree());
  EXPECT_EQ(set.root(), nullptr);
  EXPECT_EQ(set.before_first()->parent, nullptr);
  EXPECT_EQ(set.past_last()->parent, nullptr);
  EXPECT_EQ(set.size(), 0);
  EXPECT_EQ(set.black_height(), 0);
  add(4);
  ASSERT_NE(set.root(), nullptr);
  EXPECT_EQ(set.root()->colour, Set::BLACK);
  EXPECT_EQ(set.size(), 1);
  EXPECT_EQ(set.black_height(), 1);
  EXPECT_TRUE(valid_tree());
}

TEST_F(MultisetTest, ErasingTheEndsMovesTheSentinelLinks) {
  std::vector<Set::iterator> at;
  for (int k = 0; k < 20; ++k) at.push_back(add(k));
  for (int k = 0; k < 5; ++k) {
    set.erase(at[k]);
    ASSERT_TRUE(valid_tree());
    EXPECT_EQ(set.begin(), at[k + 1]);
    set.erase(at[19 - k]);
    ASSERT_TRUE(valid_tree());
    EXPECT_EQ(std::prev(set.end()), at[18 - k]);
  }
}

// Erasing a node with two children exchanges node places; the nodes keep
// their values, so every other saved position still reads the same.
TEST_F(MultisetTest, ErasingInnerNodesKeepsOtherPositions) {
  std::vector<Set::iterator> at;
  for (int k = 0; k < 63; ++k) at.push_back(add(k));
  std::vector<bool> gone(63, false);
  for (int round = 0; round < 40; ++round) {
    // with three elements or more the root has two children
    int k = 0;
    while (gone[k] || at[k].node() != set.root()) ++k;
    set.erase(at[k]);
    gone[k] = true;
    ASSERT_TRUE(valid_tree());
    for (int j = 0; j < 63; ++j)
      if (!gone[j]) {
        ASSERT_EQ((*at[j])->key, j);
      }
  }
}

// Every insertion order of up to seven keys erased in ascending order, and
// ascending insertion erased in every order: all the small shapes, including
// the erasure of a root with one child.
TEST(MultisetSmallTrees, EveryOrderOfInsertionAndErasure) {
  for (int n = 1; n <= 7; ++n) {
    std::vector<int> perm(n);
    for (int i = 0; i < n; ++i) perm[i] = i;
    do {
      for (bool permute_insertion : {true, false}) {
        std::deque<Rec> pool;
        Set set;
        std::vector<Set::iterator> at(n);
        for (int i = 0; i < n; ++i) {
          const int key = permute_insertion ? perm[i] : i;
          pool.push_back(Rec{key, key, {}});
          at[key] = set.insert(&pool.back());
          ASSERT_TRUE(valid(set, element_order));
        }
        for (int i = 0; i < n; ++i) {
          set.erase(at[permute_insertion ? i : perm[i]]);
          ASSERT_TRUE(valid(set, element_order)) << "n " << n << ", insertion " << (permute_insertion ? "permuted" : "ascending");
        }
      }
    } while (std::next_permutation(perm.begin(), perm.end()));
  }
}

TEST_F(MultisetTest, SteppingPastTheEnds) {
  for (int k : {4, 1, 7}) add(k);
  auto first = set.begin();
  EXPECT_EQ(std::prev(first).node(), set.before_first());
  EXPECT_EQ(std::next(std::prev(first)), first);
  EXPECT_EQ((*std::prev(set.end()))->key, 7);
  EXPECT_EQ(std::next(std::prev(set.end())), set.end());
}

// Positions that are no element would make the tree free or link below a
// sentinel.
TEST_F(MultisetTest, SentinelPositionsAreRefused) {
  EXPECT_THROW(set.erase(set.end()), std::logic_error);
  for (int k : {1, 2, 3}) add(k);
  EXPECT_THROW(set.erase(set.end()), std::logic_error);
  EXPECT_THROW(set.erase(std::prev(set.begin())), std::logic_error);
  EXPECT_THROW(set.insert_before(std::prev(set.begin()), rec(0)), std::logic_error);
  EXPECT_EQ(keys(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(valid_tree());
}

TEST_F(MultisetTest, EraseByValue) {
  Rec* twice = rec(5);
  add(5);
  set.insert(twice);
  add(5);
  set.insert(twice);  // the two copies are not adjacent
  add(6);
  EXPECT_EQ(set.erase(static_cast<const Rec*>(rec(5))), 0);
  EXPECT_EQ(set.erase(static_cast<const Rec*>(twice)), 2);
  EXPECT_EQ(keys(), (std::vector<int>{5, 5, 6}));
  EXPECT_TRUE(valid_tree());
}

// The allocated-events set: pointers in address order, the default comparator.
TEST(MultisetAddressOrder, InsertFindAndEraseByIdentity) {
  std::vector<int> objects(50);
  VESK::Multiset<int*> set;
  for (int i = 49; i >= 0; i -= 2) set.insert(&objects[i]);
  for (int i = 0; i < 50; i += 2) set.insert(&objects[i]);
  set.insert(&objects[10]);
  int* prev = nullptr;
  for (int* p : set) {
    if (prev) {
      EXPECT_FALSE(std::less<>{}(p, prev));
    }
    prev = p;
  }
  EXPECT_EQ(set.erase(&objects[10]), 2);
  EXPECT_EQ(set.erase(&objects[10]), 0);
  EXPECT_EQ(set.size(), 49);
  VESK::Address_order addresses;
  auto [pos, found] = set.find_lower(&objects[11], &addresses);
  EXPECT_TRUE(found);
  EXPECT_EQ(*pos, &objects[11]);
  EXPECT_TRUE(valid(set, VESK::Address_order{}));
}

// Destruction frees the nodes and leaves the elements alone; deleting through
// a pointer to the tree is how the sweep disposes of its event queue.
TEST(MultisetLifetime, DestructionLeavesTheElements) {
  struct Counted {
    int* destroyed;
    ~Counted() { ++*destroyed; }
  };
  int destroyed = 0;
  std::vector<std::unique_ptr<Counted>> objects;
  for (int i = 0; i < 100; ++i) objects.push_back(std::unique_ptr<Counted>(new Counted{&destroyed}));
  auto set = std::make_unique<VESK::Multiset<Counted*>>();
  for (auto& o : objects) set->insert(o.get());
  set.reset();
  EXPECT_EQ(destroyed, 0);
}

}  // namespace
}  // namespace multiset_check
