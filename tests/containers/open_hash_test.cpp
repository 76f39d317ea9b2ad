// The set of subcurve pairs already intersected by a sweep.

#include <VESK/Support/Open_hash.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pairs are told apart by the addresses of their curves; the tests never read id.
struct Subcurve {
  int id = 0;
};
using Pair = VESK::Curves_pair<Subcurve>;
using Set = VESK::Open_hash<Pair>;

// The sweep's growth rule, which the set leaves to its user.
void insert_as_the_sweep_does(Set& s, const Pair& p) {
  // A duplicate leaves the size as it was, so there is no growth to check.
  if (!s.insert(p).second) return;
  // Both counts are converted first, because integer division would turn 61 / 10 into 6 and miss
  // the growth.
  if (static_cast<float>(s.size()) / static_cast<float>(s.bucket_count()) > 6.0f)
    s.resize(6 * s.size());
}

class Open_hash_test : public testing::Test {
 protected:
  // The vector keeps its 200 elements throughout a test, so the addresses taken by pair() stay
  // valid; indices must lie in 0 to 199.
  std::vector<Subcurve> curves = std::vector<Subcurve>(200);
  Pair pair(int i, int j) { return Pair(&curves[i], &curves[j]); }
};

TEST_F(Open_hash_test, a_pair_is_inserted_once_and_order_matters) {
  Set s;
  s.resize(4);
  auto [pos, inserted] = s.insert(pair(0, 1));
  EXPECT_TRUE(inserted);
  EXPECT_EQ(pos->first, &curves[0]);
  auto [again, inserted_again] = s.insert(pair(0, 1));
  EXPECT_FALSE(inserted_again);
  EXPECT_TRUE(again == pos) << "the stored pair's position";
  EXPECT_EQ(s.size(), 1u);
  EXPECT_TRUE(s.insert(pair(1, 0)).second) << "(b, a) is another pair";
  EXPECT_EQ(s.size(), 2u);
}

TEST_F(Open_hash_test, resize_keeps_every_pair) {
  // The counts lie below and above the initial 5; with 1, all pairs share a single bucket.
  for (unsigned n : {1u, 3u, 7u, 64u, 1000u}) {
    SCOPED_TRACE(n);
    Set s;
    s.resize(5);
    for (int i = 0; i < 50; ++i)
      for (int j = i + 1; j < i + 4; ++j) s.insert(pair(i, j));
    // 50 values of i with 3 partners each give 150 distinct pairs. Inserting them again after the
    // resize serves as the lookup: a refused insertion means the pair is still found.
    ASSERT_EQ(s.size(), 150u);
    s.resize(n);
    EXPECT_EQ(s.bucket_count(), n);
    EXPECT_EQ(s.size(), 150u);
    for (int i = 0; i < 50; ++i)
      for (int j = i + 1; j < i + 4; ++j) ASSERT_FALSE(s.insert(pair(i, j)).second) << i << "," << j;
    EXPECT_EQ(s.size(), 150u);
  }
}

// Hundreds of pairs fill several of the set's storage blocks: a position
// stays valid while later pairs are added, across a resize, and a cleared
// set fills its blocks afresh.
TEST_F(Open_hash_test, positions_hold_across_many_pairs) {
  Set s;
  s.resize(16);
  // The second round inserts the same pairs, so it passes only if clear() has forgotten those of
  // the first. The positions are collected anew each round, as clear() ends the old ones.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::vector<Set::iterator> positions;
    for (int i = 0; i + 3 < 200; ++i)
      for (int j = i + 1; j <= i + 3; ++j) {
        auto [pos, inserted] = s.insert(pair(i, j));
        ASSERT_TRUE(inserted) << i << "," << j;
        positions.push_back(pos);
      }
    ASSERT_EQ(s.size(), positions.size());
    s.resize(101);
    // k follows the insertion order: both loops visit the same 197 * 3 = 591 pairs in the same
    // sequence, so positions[k] belongs to pair (i, j).
    std::size_t k = 0;
    for (int i = 0; i + 3 < 200; ++i)
      for (int j = i + 1; j <= i + 3; ++j, ++k) {
        EXPECT_EQ(positions[k]->first, &curves[i]);
        EXPECT_EQ(positions[k]->second, &curves[j]);
        auto [again, inserted] = s.insert(pair(i, j));
        ASSERT_FALSE(inserted) << i << "," << j;
        EXPECT_TRUE(again == positions[k]) << i << "," << j;
      }
    s.clear();
  }
}

TEST_F(Open_hash_test, sweep_growth_rule_resizes_after_a_mean_above_six) {
  Set s;
  s.resize(10);
  // The sixtieth pair brings the mean to 60 / 10 = 6, which is not above the limit.
  for (int i = 0; i < 60; ++i) insert_as_the_sweep_does(s, pair(i, i + 1));
  EXPECT_EQ(s.bucket_count(), 10u) << "a mean of exactly 6 does not grow";
  insert_as_the_sweep_does(s, pair(60, 61));
  // The 61st pair gives a mean of 6.1, and the rule asks for 6 * 61 = 366 buckets.
  EXPECT_EQ(s.bucket_count(), 366u);
  EXPECT_EQ(s.size(), 61u);
}

TEST_F(Open_hash_test, clear_keeps_the_buckets) {
  Set s;
  s.resize(10);
  for (int i = 0; i < 20; ++i) s.insert(pair(i, i + 1));
  s.clear();
  EXPECT_EQ(s.size(), 0u);
  EXPECT_EQ(s.bucket_count(), 10u);
  EXPECT_TRUE(s.insert(pair(0, 1)).second) << "a cleared pair is new again";
  EXPECT_EQ(s.size(), 1u);
}

TEST_F(Open_hash_test, no_buckets_is_slow_but_sound) {
  // Never resized: the modulo by zero is avoided and 0 buckets are reported.
  Set s;
  EXPECT_EQ(s.bucket_count(), 0u);
  EXPECT_TRUE(s.insert(pair(0, 1)).second);
  EXPECT_FALSE(s.insert(pair(0, 1)).second);
  EXPECT_TRUE(s.insert(pair(2, 3)).second);
  EXPECT_EQ(s.bucket_count(), 0u);
  EXPECT_EQ(s.size(), 2u);
  s.resize(0);
  EXPECT_EQ(s.bucket_count(), 0u);
  EXPECT_FALSE(s.insert(pair(2, 3)).second) << "resize to 0 keeps the pairs";
  // Pairs stored while there were no buckets must be spread over the new ones, or this repeated
  // insertion would succeed.
  s.resize(8);
  EXPECT_FALSE(s.insert(pair(0, 1)).second);
  EXPECT_EQ(s.size(), 2u);
}

}  // namespace
