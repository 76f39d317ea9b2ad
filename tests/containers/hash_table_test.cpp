// The integer-keyed table and the record map built on it.

#include <VESK/Support/Handle_hash_map.h>
#include <VESK/Support/I_Filtered_iterator.h>
#include <VESK/Support/In_place_list.h>
#include <VESK/Support/Index_hash_table.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <memory>
#include <random>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

using VESK::Handle_hash_map;
using VESK::Index_hash_table;
using Key = Index_hash_table<int>::Key;

// The hint is raised to the 512 minimum and rounded up to a power of two. A hint that is already a
// power stays as it is: 512 gives 512 cells, while 513 gives 1024.
TEST(Index_hash_table, size_hint_gives_power_of_two_primary_cells) {
  struct Case {
    std::size_t hint, primary;
  };
  const Case cases[] = {{0, 512},    {1, 512},     {511, 512},   {512, 512},
                        {513, 1024}, {1024, 1024}, {1025, 2048}, {5000, 8192}};
  for (const Case& c : cases) {
    Index_hash_table<int> t(c.hint);
    EXPECT_EQ(t.table_size(), c.primary) << "hint " << c.hint;
    EXPECT_EQ(t.overflow_size(), c.primary / 2) << "the overflow area comes on top";
    EXPECT_EQ(t.overflow_used(), 0u);
  }
  using Map = Handle_hash_map<int*, int>;
  EXPECT_EQ(Map().table_size(), 512u);
  EXPECT_EQ(Map(513).table_size(), 1024u);
}

TEST(Index_hash_table, explicit_minimum_allows_small_tables) {
  struct Case {
    std::size_t hint, minimum, primary;
  };
  // The larger of hint and minimum is rounded up, and the result does not drop below 2: {0, 1}
  // gives 2, {33, 32} gives 64 and {5, 512} stays at 512. With a single primary cell the overflow
  // area, half the primary count, would come to zero cells.
  const Case cases[] = {{0, 0, 2},   {0, 1, 2},   {3, 2, 4},    {0, 32, 32},
                        {33, 32, 64}, {64, 32, 64}, {5, 512, 512}, {600, 512, 1024}};
  for (const Case& c : cases) {
    Index_hash_table<int> t(c.hint, c.minimum);
    EXPECT_EQ(t.table_size(), c.primary) << "hint " << c.hint << " minimum " << c.minimum;
    EXPECT_EQ(t.overflow_size(), c.primary / 2);
  }
  EXPECT_EQ((Handle_hash_map<int*, int>(20, 16).table_size()), 32u);
}

TEST(Index_hash_table, smallest_table_grows_through_doublings_keeping_every_value) {
  // Two primary cells (cell 0 reserved) and one overflow cell: nearly every
  // insertion collides, key 0 included.
  Index_hash_table<int> t(0, 2);
  std::unordered_map<Key, int> expected;
  for (Key k = 0; k < 300; ++k) {
    const Key key = k * 7;
    // Values start at 1, so an entry lost in a doubling, which lookup would report as 0, cannot
    // pass for a stored one.
    t.access(key) = static_cast<int>(k) + 1;
    expected[key] = static_cast<int>(k) + 1;
  }
  // 128 primary cells with their 64 overflow cells hold at most 192 entries, too few for 300 keys,
  // so 256 is the least possible size. Collisions may drive it higher, hence no exact value.
  EXPECT_GE(t.table_size(), 256u);
  for (const auto& [key, value] : expected) {
    ASSERT_TRUE(t.is_defined(key)) << key;
    ASSERT_EQ(t.lookup(key), value) << key;
  }
  EXPECT_FALSE(t.is_defined(1));
}

TEST(Index_hash_table, new_table_holds_nothing_and_access_inserts_the_default) {
  Index_hash_table<int> t;
  // Absent keys are probed in shared cells too: 0 and 512 both map to primary cell 0, 511 and ~0
  // both to cell 511.
  for (Key k : {Key{0}, Key{1}, Key{2}, Key{511}, Key{512}, ~Key{0}}) {
    EXPECT_FALSE(t.is_defined(k)) << k;
    EXPECT_EQ(t.lookup(k), 0);
  }
  EXPECT_FALSE(t.is_defined(1)) << "NONNULLKEY in cell 0 is not a stored key";
  EXPECT_EQ(t.access(7), 0);
  EXPECT_TRUE(t.is_defined(7));
  t.access(7) = 3;
  EXPECT_EQ(t.lookup(7), 3);
  EXPECT_FALSE(t.is_defined(8)) << "lookup and is_defined insert nothing";
}

TEST(Index_hash_table, key_zero_lives_in_the_overflow_area) {
  Index_hash_table<int> t;
  t.access(0) = 11;
  EXPECT_EQ(t.overflow_used(), 1u);
  // Cell 0 is reserved, so a key that maps to it goes to the overflow area even while the rest of
  // the primary array is empty.
  t.access(512) = 12;  // also primary cell 0
  EXPECT_EQ(t.overflow_used(), 2u);
  EXPECT_TRUE(t.is_defined(0));
  EXPECT_EQ(t.lookup(0), 11);
  EXPECT_EQ(t.access(0), 11);
  EXPECT_EQ(t.access(512), 12);
  EXPECT_EQ(t.overflow_used(), 2u) << "found again, not inserted again";
}

TEST(Index_hash_table, collisions_spill_into_overflow_and_force_a_doubling_keeping_every_value) {
  // Keys 5 + 512 i share primary cell 5 of the first array; the first fills
  // the cell, the next 256 fill the overflow area, the one after doubles.
  Index_hash_table<int> t;
  auto key = [](int i) { return Key{5} + Key{512} * static_cast<Key>(i); };
  for (int i = 0; i <= 256; ++i) {
    t.access(key(i)) = 1000 + i;
    ASSERT_EQ(t.table_size(), 512u);
    ASSERT_EQ(t.overflow_used(), static_cast<std::size_t>(i));
  }
  t.access(key(257)) = 1257;
  EXPECT_EQ(t.table_size(), 1024u) << "the 258th colliding key doubles the array";
  // After the doubling the keys with even i still map to cell 5 and those with odd i to cell 517
  // (5 + 512), so one chain of 258 keys is split into two of 129. Each key must be found in its
  // new chain.
  for (int i = 0; i <= 257; ++i) {
    ASSERT_TRUE(t.is_defined(key(i))) << i;
    ASSERT_EQ(t.lookup(key(i)), 1000 + i) << i;
  }
  // A key that access failed to find would be inserted again with value 0, so this pass catches a
  // miss on the inserting path that lookup alone would not show.
  for (int i = 0; i <= 257; ++i) ASSERT_EQ(t.access(key(i)), 1000 + i) << i;
}

TEST(Index_hash_table, full_primary_array_doubles_only_when_the_overflow_area_is_used_up) {
  Index_hash_table<int> t;
  for (Key k = 1; k < 512; ++k) t.access(k) = static_cast<int>(k);
  EXPECT_EQ(t.overflow_used(), 0u) << "cells 1..511 are primary";
  // Keys 512 to 767 map to cells 0 to 255, which are reserved or taken by now, so each of the 256
  // uses one overflow cell.
  for (Key k = 512; k < 512 + 256; ++k) t.access(k) = static_cast<int>(k);
  EXPECT_EQ(t.overflow_used(), 256u);
  EXPECT_EQ(t.table_size(), 512u);
  t.access(1) = 1;  // found: no insertion, no doubling
  EXPECT_EQ(t.table_size(), 512u);
  // 768 maps to the occupied cell 256 and no overflow cell is left, so this insertion has to
  // double. With 1024 primary cells, each key from 1 to 768 has a cell to itself.
  t.access(768) = 768;
  EXPECT_EQ(t.table_size(), 1024u);
  for (Key k = 1; k < 769; ++k) ASSERT_EQ(t.lookup(k), static_cast<int>(k)) << k;
  EXPECT_FALSE(t.is_defined(0));
}

TEST(Index_hash_table, reference_from_the_access_before_a_doubling_is_carried_over) {
  // Both kinds of access that record their key: a key found again, and a key
  // put into a free primary cell.
  struct Case {
    const char* id;
    bool found_again;
  };
  for (const Case& c : {Case{"found", true}, Case{"free-primary", false}}) {
    SCOPED_TRACE(c.id);
    // A list as value shows whether a whole object is carried over, contents included, and not
    // just a number.
    Index_hash_table<std::list<unsigned>> t;
    auto colliding = [](unsigned i) { return Key{3} + Key{512} * i; };
    // The first of these 257 keys takes cell 3 and the other 256 use up the overflow area, so the
    // next colliding key must double the array.
    for (unsigned i = 0; i <= 256; ++i) t.access(colliding(i)).push_back(i);
    ASSERT_EQ(t.overflow_used(), 256u);
    const Key held = 100;
    if (c.found_again) t.access(held).push_back(1);
    // This must be the last access before the one that doubles, since the carry-over covers the
    // reference from that access alone. With found_again the key already holds {1}; otherwise this
    // call puts it into the free cell 100.
    std::list<unsigned>& ref = t.access(held);
    t.access(colliding(257)).push_back(257);  // doubles
    ASSERT_EQ(t.table_size(), 1024u);
    // The replaced array has to outlive the doubling for this write to be valid, and the reference
    // must not be used once the following access has been made.
    ref.push_back(2);  // into the replaced array
    t.access(9999);    // the next access carries the write over
    const std::list<unsigned> expected =
        c.found_again ? std::list<unsigned>{1, 2} : std::list<unsigned>{2};
    EXPECT_EQ(t.lookup(held), expected);
    for (unsigned i = 0; i <= 257; ++i) ASSERT_EQ(t.lookup(colliding(i)), std::list<unsigned>{i});
  }
}

TEST(Index_hash_table, clear_values_keeps_keys_defined_with_zero) {
  Index_hash_table<unsigned> t;
  std::vector<Key> keys;
  // 667 keys in steps of 3: they fill the 511 usable primary cells and put the other 156 in the
  // overflow area, so the reset is checked in both. Key 1 is no multiple of 3 and stays undefined.
  for (Key k = 0; k < 2000; k += 3) keys.push_back(k);
  for (Key k : keys) t.access(k) = static_cast<unsigned>(k) + 1;
  t.clear_values();
  for (Key k : keys) {
    ASSERT_TRUE(t.is_defined(k)) << k;
    ASSERT_EQ(t.lookup(k), 0u) << k;
  }
  EXPECT_FALSE(t.is_defined(1));
}

TEST(Index_hash_table, random_keys_against_unordered_map) {
  // Dense, strided (colliding) and sparse 64-bit keys, mixed.
  for (unsigned seed : {1u, 2u, 3u, 20261221u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // The standard fixes the output of mt19937_64 for a given seed, so a failing seed replays the
    // same operations.
    std::mt19937_64 rng(seed);
    Index_hash_table<std::uint64_t> t;
    std::unordered_map<Key, std::uint64_t> oracle;
    for (int op = 0; op < 20000; ++op) {
      Key k;
      switch (rng() % 3) {
        case 0: k = rng() % 4096; break;
        // 64 possible keys that all map to cell 17 as long as the table has at most 4096 primary
        // cells, which builds long chains.
        case 1: k = (rng() % 64) * 4096 + 17; break;
        default: k = rng(); break;
      }
      if (rng() % 4 == 0) {
        // is_defined is checked beside lookup because lookup gives 0 both for an absent key and
        // for a stored 0.
        ASSERT_EQ(t.is_defined(k), oracle.count(k) == 1) << "key " << k;
        auto it = oracle.find(k);
        ASSERT_EQ(t.lookup(k), it == oracle.end() ? 0 : it->second) << "key " << k;
      } else {
        std::uint64_t v = rng();
        t.access(k) = v;
        oracle[k] = v;
      }
    }
    // A last pass over every stored key finds entries that a doubling lost and that no random
    // lookup happened to probe afterwards.
    for (const auto& [k, v] : oracle) ASSERT_EQ(t.lookup(k), v) << "key " << k;
  }
}

TEST(Index_hash_table, cleared_and_reused_table_agrees_with_a_fresh_one) {
  // A narrow generation count wraps after 255 clears; rounds of up to 600
  // keys from a 2-cell start grow the reused table through doublings, and
  // short rounds leave stale keys and chains behind in the larger array.
  struct Case {
    unsigned seed;
    int rounds;
    std::size_t hint, minimum;
  };
  // Each case clears more than 255 times, so the 8-bit count wraps: twice in 600 and in 520
  // rounds, once in 300.
  const Case cases[] = {{7, 600, 0, 2}, {8, 300, 64, 64}, {20261227, 520, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed);
    std::mt19937_64 rng(c.seed);
    Index_hash_table<std::uint64_t, std::uint8_t> reused(c.hint, c.minimum);
    std::unordered_map<Key, std::uint64_t> before;  // the last round's keys
    for (int round = 0; round < c.rounds; ++round) {
      reused.clear();
      // The keys of the round just ended are the likeliest to reappear if the clear, or a wrapped
      // count, left their cells looking current.
      for (const auto& [k, v] : before) ASSERT_FALSE(reused.is_defined(k)) << "round " << round;
      Index_hash_table<std::uint64_t> fresh(c.hint, c.minimum);
      std::unordered_map<Key, std::uint64_t> oracle;
      // Every seventh round runs up to 899 operations and can grow the table. The six after it run
      // fewer than 40 each, so they work among the leftovers of the long one.
      const int ops = round % 7 == 0 ? static_cast<int>(rng() % 900) : static_cast<int>(rng() % 40);
      for (int op = 0; op < ops; ++op) {
        Key k;
        switch (rng() % 3) {
          case 0: k = rng() % 64; break;              // dense, key 0 and 1 included
          case 1: k = (rng() % 16) * 1024 + 5; break;  // one primary cell
          default: k = rng(); break;
        }
        if (rng() % 3 == 0) {
          auto it = oracle.find(k);
          const std::uint64_t want = it == oracle.end() ? 0 : it->second;
          ASSERT_EQ(reused.is_defined(k), it != oracle.end()) << "round " << round << " key " << k;
          ASSERT_EQ(fresh.is_defined(k), it != oracle.end());
          ASSERT_EQ(reused.lookup(k), want) << "round " << round << " key " << k;
          ASSERT_EQ(fresh.lookup(k), want);
        } else if (rng() % 2 == 0) {
          // Reading through access inserts an absent key with value 0, and oracle[k] does the
          // same. The fresh table is accessed as well, so that all three keep the same set of
          // keys.
          ASSERT_EQ(reused.access(k), oracle[k]) << "round " << round << " key " << k;
          fresh.access(k);
        } else {
          const std::uint64_t v = rng();
          reused.access(k) = v;
          fresh.access(k) = v;
          oracle[k] = v;
        }
      }
      for (const auto& [k, v] : oracle) {
        ASSERT_EQ(reused.lookup(k), v) << "round " << round << " key " << k;
        ASSERT_EQ(fresh.lookup(k), v);
      }
      EXPECT_FALSE(reused.is_defined(1) && oracle.count(1) == 0);
      // The sizes may differ, because the reused table keeps the cells of its largest round while
      // the fresh one starts from the hint again.
      EXPECT_GE(reused.table_size(), fresh.table_size()) << "a clear keeps the cells";
      before = std::move(oracle);
    }
  }
}

TEST(Index_hash_table, clear_drops_the_write_that_a_doubling_would_carry_over) {
  // A value written through the reference from before a doubling must not
  // reappear under its key after a clear.
  Index_hash_table<int> t;
  auto colliding = [](unsigned i) { return Key{3} + Key{512} * i; };
  for (unsigned i = 0; i <= 256; ++i) t.access(colliding(i)) = 1;
  const Key held = 100;
  // The last access before the doubling, so its key is the one whose value the next access would
  // carry over.
  int& ref = t.access(held);
  t.access(colliding(257)) = 1;  // doubles
  ASSERT_EQ(t.table_size(), 1024u);
  ref = 5;  // into the replaced array
  t.clear();
  // The first access after the clear is where a carry-over still pending would put 5 back under
  // held.
  t.access(9999) = 7;
  EXPECT_FALSE(t.is_defined(held));
  EXPECT_EQ(t.access(held), 0);
  for (unsigned i = 0; i <= 257; ++i) ASSERT_FALSE(t.is_defined(colliding(i))) << i;
  EXPECT_EQ(t.lookup(9999), 7);
  EXPECT_EQ(t.table_size(), 1024u);
}

// A record as the DCEL lays it out: data, then the list links.
struct Record : VESK::In_place_list_base<Record> {
  const int* point = nullptr;
  double data[3] = {};
  bool has_null_point() const { return point == nullptr; }
};
// A record without list links, whose 24 bytes are not a power of two, so distinct keys must not
// depend on either.
struct Odd_record {
  char bytes[24];
};

template <class R>
void expect_live_records_have_distinct_keys(std::size_t n) {
  // The records stay owned until the end: a freed address could be handed out again, and two
  // records would then rightly share a key.
  std::vector<std::unique_ptr<R>> records;
  records.reserve(n);
  Handle_hash_map<const R*, std::size_t> map;
  std::set<Key> keys;
  for (std::size_t i = 0; i < n; ++i) {
    records.push_back(std::make_unique<R>());
    map[records.back().get()] = i + 1;
    keys.insert(Handle_hash_map<const R*, std::size_t>::key(records.back().get()));
  }
  EXPECT_EQ(keys.size(), n);
  for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(map.lookup(records[i].get()), i + 1) << i;
}

TEST(Handle_hash_map, no_two_live_records_share_a_key) {
  expect_live_records_have_distinct_keys<Record>(100000);
  expect_live_records_have_distinct_keys<Odd_record>(100000);

  // Records next to each other get neighbouring keys.
  std::vector<Record> block(1000);
  using Map = Handle_hash_map<Record*, int>;
  // Keys one apart map to different primary cells, so records stored in one block do not collide
  // with their neighbours.
  for (std::size_t i = 1; i < block.size(); ++i)
    ASSERT_EQ(Map::key(&block[i]), Map::key(&block[i - 1]) + 1);
}

TEST(Handle_hash_map, filtered_handles_key_by_their_record) {
  using List = VESK::In_place_list<Record>;
  using Handle = VESK::I_Filtered_iterator<List::iterator, VESK::_Is_valid_vertex<Record>>;
  using Const_handle =
      VESK::I_Filtered_const_iterator<List::const_iterator, VESK::_Is_valid_vertex<Record>>;
  const int p = 0;
  // Declared before the list and so destroyed after it: the list's destructor resets the links of
  // its items and needs them alive.
  std::vector<std::unique_ptr<Record>> owned;
  List list;
  for (int i = 0; i < 10; ++i) {
    owned.push_back(std::make_unique<Record>());
    // Only the records 0, 2, 4, 6 and 8 get a point. The filter passes over the rest, which is why
    // five are counted below.
    if (i % 2 == 0) owned.back()->point = &p;
    list.push_back(*owned.back());
  }
  Handle_hash_map<Handle, Handle> copies;  // a source-to-copy map
  Handle_hash_map<Const_handle, unsigned> index;
  EXPECT_FALSE(index.is_defined(Const_handle()));
  EXPECT_TRUE(copies.lookup(Handle()) == Handle()) << "the default value is the null handle";
  unsigned n = 0;
  Handle end(list.end(), list.end());
  for (Handle h(list.begin(), list.end()); h != end; ++h) {
    // The index is keyed by const handles, so h is converted here. A mutable and a const handle to
    // one record must give the same key.
    index[h] = ++n;
    copies[h] = h;
  }
  EXPECT_EQ(n, 5u);
  for (Handle h(list.begin(), list.end()); h != end; ++h) {
    Const_handle ch = h;
    EXPECT_TRUE(index.is_defined(ch));
    EXPECT_TRUE(copies.lookup(h) == h);
  }
  EXPECT_EQ(index.lookup(Const_handle(list.begin(), list.end())), 1u);
  using Map = Handle_hash_map<Handle, int>;
  EXPECT_EQ(Map::key(Handle()), 0u) << "the null handle";
  // Until this line the null handle was undefined in the index, as checked above; access inserts
  // it under key 0.
  index[Const_handle()] = 77;  // key 0 is stored like any other
  EXPECT_EQ(index.lookup(Const_handle()), 77u);
}

}  // namespace
