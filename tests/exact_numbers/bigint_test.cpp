// Block and slab pools, big integers and rationals: reuse order of the pools, shared
// bodies and copy-on-write, the GMP operations with their edge values, and
// the zero divisors that must not reach GMP.

#include <VESK/KAVU/BigRat.h>
#include <VESK/KAVU/BlockPool.h>
#include <VESK/KAVU/OperationTags.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

using KAVU::BigInt;
using KAVU::BigRat;
using KAVU::BlockPool;
using KAVU::SlabPool;

struct PoolProbe {
  double payload[3];
};

// The global pool of a type no other code allocates, so the blocks it grows
// stay reachable from the pool when the test ends.
TEST(BlockPool, GrowsByBlocksAndReusesLastReleasedFirst) {
  auto& pool = BlockPool<PoolProbe>::global();
  std::vector<void*> slots;
  for (int i = 0; i < 1025; ++i) slots.push_back(pool.allocate());
  const auto stride = reinterpret_cast<std::uintptr_t>(slots[1]) -
                      reinterpret_cast<std::uintptr_t>(slots[0]);
  EXPECT_GE(stride, sizeof(PoolProbe) + sizeof(void*));
  // The first block hands out its slots in address order; the 1025th slot
  // comes from a second block.
  for (int i = 1; i < 1024; ++i)
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(slots[i]),
              reinterpret_cast<std::uintptr_t>(slots[0]) + i * stride);
  EXPECT_NE(reinterpret_cast<std::uintptr_t>(slots[1024]),
            reinterpret_cast<std::uintptr_t>(slots[0]) + 1024 * stride);

  pool.release(nullptr);  // ignored
  for (void* p : slots) pool.release(p);
  for (int i = 1024; i >= 0; --i) ASSERT_EQ(pool.allocate(), slots[i]);
  for (void* p : slots) pool.release(p);
}

struct SlabProbe {
  std::uint64_t stamp[5];
};

// Three and a half blocks of slots are taken and stamped, some are released
// in the order of the case, as many are taken again, and then every slot
// held must still carry its own stamp (no slot given twice, no block given
// back while in use), and releasing all must give back all blocks but one.
TEST(SlabPool, ReusesSlotsAndGivesBackEmptiedBlocks) {
  using Pool = SlabPool<SlabProbe>;
  const std::size_t per = Pool::slotsPerBlock();
  const std::size_t n = 3 * per + per / 2;
  struct Case {
    const char* id;
    bool (*released)(std::size_t i, std::size_t per);
  };
  const Case cases[] = {
      {"all", [](std::size_t, std::size_t) { return true; }},
      {"odd", [](std::size_t i, std::size_t) { return i % 2 == 1; }},
      {"second block", [](std::size_t i, std::size_t per) { return i / per == 1; }},
      {"all but one per block", [](std::size_t i, std::size_t per) { return i % per != 7; }},
  };
  auto& pool = Pool::global();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<SlabProbe*> held(n);
    std::uint64_t next_stamp = 1;
    auto take = [&](std::size_t i) {
      held[i] = static_cast<SlabProbe*>(pool.allocate());
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(held[i]) % alignof(SlabProbe), 0u);
      for (auto& w : held[i]->stamp) w = next_stamp;
      ++next_stamp;
    };
    for (std::size_t i = 0; i < n; ++i) take(i);
    EXPECT_EQ(pool.blocksHeld(), 4u);
    // A block hands out its released slots last-released-first.
    SlabProbe* const first = held[0];
    SlabProbe* const second = held[1];
    pool.release(first);
    pool.release(second);
    take(1);
    take(0);
    EXPECT_EQ(held[1], second);
    EXPECT_EQ(held[0], first);

    std::vector<std::size_t> again;
    for (std::size_t i = 0; i < n; ++i)
      if (c.released(i, per)) again.push_back(i);
    for (std::size_t i : again) pool.release(held[i]);
    for (std::size_t i : again) take(i);
    std::vector<std::uint64_t> seen;
    for (std::size_t i = 0; i < n; ++i) {
      for (auto w : held[i]->stamp) ASSERT_EQ(w, held[i]->stamp[0]) << "slot " << i;
      seen.push_back(held[i]->stamp[0]);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());

    for (SlabProbe* p : held) pool.release(p);
    EXPECT_EQ(pool.blocksHeld(), 1u);
  }
  pool.release(nullptr);  // ignored
}

TEST(BigInt, CopiesShareAndChangesNeverReachOtherHolders) {
  BigInt a = 12345;
  BigInt b = a;
  EXPECT_EQ(a.refCount(), 2);
  a = a;
  a = b;
  EXPECT_EQ(a.refCount(), 2);

  const BigInt n = -b;
  EXPECT_EQ(b, BigInt(12345));
  EXPECT_EQ(n, BigInt(-12345));

  // The cofactor handle shares its body with another holder first.
  BigInt cofactor = b;
  EXPECT_EQ(BigInt(250).removeFactor(5, cofactor), 3);
  EXPECT_EQ(cofactor, BigInt(2));
  EXPECT_EQ(b, BigInt(12345));
  BigInt zeroCofactor = 7;
  EXPECT_EQ(BigInt(0).removeFactor(5, zeroCofactor), 0);
  EXPECT_EQ(zeroCofactor, BigInt(0));
  BigInt self = 96;
  EXPECT_EQ(self.removeFactor(2, self), 5);
  EXPECT_EQ(self, BigInt(3));

  BigInt c = a;
  mpz_add_ui(c.mpzForWrite(), c.mpz(), 1);
  EXPECT_EQ(c, BigInt(12346));
  EXPECT_EQ(a, BigInt(12345));
}

TEST(BigInt, OperationsAndTheirEdgeValues) {
  EXPECT_EQ(BigInt(7) / BigInt(-2), BigInt(-3));
  EXPECT_EQ(BigInt(-7) >> 1, BigInt(-3));
  EXPECT_EQ(BigInt(-3) << 70, BigInt(-3) * (BigInt(1) << 70));
  EXPECT_EQ(divExact(BigInt(91), BigInt(-7)), BigInt(-13));
  EXPECT_EQ(gcd(BigInt(-12), BigInt(18)), BigInt(6));
  EXPECT_EQ(abs(BigInt(-4)), BigInt(4));
  EXPECT_EQ(BigInt(5) - BigInt(8), BigInt(-3));

  struct LogCase {
    long v, ceilLog2, bitLength;
  };
  for (const LogCase& c : {LogCase{8, 3, 4}, LogCase{9, 4, 4}, LogCase{-8, 3, 4}, LogCase{0, -1, 1},
                           LogCase{1, 0, 1}}) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(BigInt(c.v).ceilLog2(), c.ceilLog2);
    EXPECT_EQ(BigInt(c.v).bitLength(), c.bitLength);
  }
  EXPECT_EQ((BigInt(1) << 100).ceilLog2(), 100);
  EXPECT_EQ(((BigInt(1) << 100) + BigInt(1)).ceilLog2(), 101);
  EXPECT_EQ(BigInt(40).lowestSetBit(), 3);

  EXPECT_EQ(BigInt(-5).sign(), -1);
  EXPECT_EQ(BigInt(0).sign(), 0);
  EXPECT_EQ(BigInt(3).compare(BigInt(-3)), 1);
  EXPECT_EQ(BigInt(-123456789).toString(), "-123456789");
  EXPECT_EQ((BigInt(1) << 80).toString(16), "100000000000000000000");
  EXPECT_EQ(BigInt(-42).toLong(), -42);
  EXPECT_EQ(BigInt(1 << 20).toDouble(), 1048576.0);
  EXPECT_EQ(BigInt(4294967295ul), BigInt(1l << 32) - BigInt(1));
  std::ostringstream out;
  out << BigInt(-17);
  EXPECT_EQ(out.str(), "-17");
}

TEST(BigRat, CanonicalValuesTextAndCopyOnWrite) {
  const BigRat q(BigInt(4), BigInt(-6));
  EXPECT_EQ(q.numerator(), BigInt(-2));
  EXPECT_EQ(q.denominator(), BigInt(3));
  EXPECT_EQ(q.toString(), "-2/3");
  EXPECT_EQ(BigRat(5).toString(), "5");
  std::ostringstream out;
  out << q << ' ' << BigRat(5);
  EXPECT_EQ(out.str(), "-2/3 5");

  const BigRat h(BigInt(1), BigInt(2));
  EXPECT_EQ(q + h, BigRat(BigInt(-1), BigInt(6)));
  EXPECT_EQ(q - h, BigRat(BigInt(-7), BigInt(6)));
  EXPECT_EQ(q * h, BigRat(BigInt(-1), BigInt(3)));
  EXPECT_EQ(q / h, BigRat(BigInt(-4), BigInt(3)));
  EXPECT_EQ(KAVU::Add()(q, h), q + h);
  EXPECT_EQ(KAVU::Sub()(q, h), q - h);
  EXPECT_EQ(KAVU::Sub()(q), -q);
  EXPECT_TRUE(q < h);
  EXPECT_TRUE(h > q);
  EXPECT_EQ(q.compare(h), -1);
  EXPECT_EQ(q.sign(), -1);
  EXPECT_EQ(BigRat(BigInt(-7), BigInt(2)).toBigInt(), BigInt(-3));
  EXPECT_EQ(BigRat(BigInt(1), BigInt(4)).toDouble(), 0.25);
  EXPECT_EQ(BigRat(BigInt(12)), BigRat(12));

  BigRat a = q, b = a;
  a = a;
  EXPECT_EQ(a.refCount(), 3);
  const BigRat n = -b;
  b.detach();
  EXPECT_EQ(a.refCount(), 2);
  EXPECT_EQ(n, BigRat(BigInt(2), BigInt(3)));
  EXPECT_EQ(a, q);
}

TEST(BigRat, ZeroDivisorsThrowInsteadOfEndingTheProcess) {
  EXPECT_THROW(BigRat(BigInt(1), BigInt(0)), std::domain_error);
  EXPECT_THROW(BigRat(3) / BigRat(0), std::domain_error);
  EXPECT_THROW(BigInt(3) / BigInt(0), std::domain_error);
  EXPECT_THROW(divExact(BigInt(0), BigInt(0)), std::domain_error);
  BigRat q = 1;
  EXPECT_THROW(q /= BigRat(), std::domain_error);
  EXPECT_EQ(q, BigRat(1));
}

}  // namespace
