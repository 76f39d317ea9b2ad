// Colours, the 15-bit generator and the random surface colours.

#include <VESK/Support/Color.h>
#include <VESK/Support/Random.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

using VESK::Color;
using VESK::Random;

// Building from three components leaves alpha to the class, which sets 120; the last check gives a
// fourth argument and must get it back unchanged.
TEST(Color, ConstructionGivesAlpha120AndLittleEndianBytes) {
  const Color c(10, 0, 100);
  EXPECT_EQ(c.red(), 10);
  EXPECT_EQ(c.green(), 0);
  EXPECT_EQ(c.blue(), 100);
  EXPECT_EQ(c.alpha(), 120);
  // Copying the bytes avoids reading a Color through a pointer to another type. On a little-endian
  // host red is the lowest byte and alpha the highest, so 10, 0, 100, 120 read as 0x7864000A. A
  // reordered or added field ahead of these would change the word.
  std::uint32_t word = 0;
  std::memcpy(&word, &c, sizeof word);
  EXPECT_EQ(word, 10u | 0u << 8 | 100u << 16 | 120u << 24);
  EXPECT_EQ(Color(1, 2, 3, 4).alpha(), 4);
}

TEST(Color, PredefinedColours) {
  struct Case {
    const char* id;
    Color c;
    int r, g, b;
  };
  const Case cases[] = {
      {"black", VESK::BLACK, 0, 0, 0},         {"white", VESK::WHITE, 255, 255, 255},
      {"gray", VESK::GRAY, 100, 100, 100},     {"green", VESK::GREEN, 0, 255, 0},
      {"dark_blue", VESK::DARK_BLUE, 10, 0, 100}, {"blue", VESK::BLUE, 0, 0, 255},
      {"magenta", VESK::MAGENTA, 255, 0, 255}, {"purple", VESK::PURPLE, 100, 0, 70},
      {"red", VESK::RED, 255, 0, 0},           {"orange", VESK::ORANGE, 235, 150, 0},
      {"yellow", VESK::YELLOW, 255, 255, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.c, Color(c.r, c.g, c.b, 120));
  }
}

// The first draws after seeding with 1, as the generator is defined.
TEST(RandomGenerator, KnownSequence) {
  // The generator keeps its state between calls, so a test that expects particular values has to
  // seed first.
  VESK::seed_random_generator(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int e : expected) EXPECT_EQ(VESK::random_generator_draw(), e);
}

// The whole range is covered and nothing outside it: 2^20 draws from each of
// a few seeds.
TEST(RandomGenerator, DrawsCoverExactly0To32767) {
  // The seeds include zero and the largest signed and unsigned 32-bit values, where a slip in the
  // width or sign of the state would show.
  for (std::uint32_t seed : {0u, 1u, 0x7fffffffu, 0xffffffffu, 20261221u}) {
    SCOPED_TRACE(seed);
    VESK::seed_random_generator(seed);
    // The bounds start crossed, above and below the permitted draws, so the first draw replaces
    // both.
    int lo = VESK::RANDOM_DRAW_RANGE, hi = -1;
    // 2^20 draws over 32768 possible values average 32 per value, which is enough to expect both
    // ends to turn up.
    for (int i = 0; i < (1 << 20); ++i) {
      const int r = VESK::random_generator_draw();
      // A fatal check ends the test at the first bad draw instead of reporting up to a million of
      // them.
      ASSERT_TRUE(0 <= r && r < VESK::RANDOM_DRAW_RANGE) << r;
      lo = std::min(lo, r);
      hi = std::max(hi, r);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 32767);
  }
}

TEST(Random, ConstructionSeedsAndMakesOneDraw) {
  VESK::seed_random_generator(77);
  // These two reference draws are taken before the Random exists. Building it with the same seed
  // restarts the sequence and uses up the first value, so its own draw() has to return the second.
  const int first = VESK::random_generator_draw();
  const int second = VESK::random_generator_draw();
  Random r(77);
  // The divisor is one more than the largest draw, so draw / divisor stays below 1: 32767 / 32768.
  EXPECT_EQ(r.draw_divisor(), 32768.0);
  EXPECT_EQ(r.state_word(), 0);
  EXPECT_EQ(r.first_draw(), first);
  EXPECT_EQ(r.draw(), second);
}

// Without a seed the generator is seeded with the current time (low 32
// bits); retried when the second changes during the check.
TEST(Random, DefaultConstructionSeedsFromTheTime) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const std::time_t before = std::time(nullptr);
    Random r;
    const int next = r.draw();
    // An unchanged second on both sides means the constructor read that same second, so its seed
    // can be repeated below.
    if (std::time(nullptr) != before) continue;
    // Going through 64 bits unsigned makes the narrowing a plain reduction modulo 2^32, whatever
    // the width or sign of time_t.
    VESK::seed_random_generator(static_cast<std::uint32_t>(static_cast<std::uint64_t>(before)));
    EXPECT_EQ(r.first_draw(), VESK::random_generator_draw());
    EXPECT_EQ(next, VESK::random_generator_draw());
    return;
  }
  GTEST_SKIP() << "the clock moved on during every attempt";
}

// Built during static initialisation, so its fields are set before main.
TEST(Random, StartupInstanceWasConstructed) {
  const Random& s = VESK::startup_random();
  // Storage that was only zero-initialised would show a divisor of 0 here.
  EXPECT_EQ(s.draw_divisor(), 32768.0);
  EXPECT_TRUE(0 <= s.first_draw() && s.first_draw() < 32768);
}

TEST(Random, SurfaceColourFormula) {
  const Random r(1);
  struct Case {
    const char* id;
    int r1, r2, r3;
    int red, green, blue;
  };
  // Red is 128 + r1 * 128 / 32768, green and blue are r * 256 / 32768, all rounded down. Thus r1 =
  // 256 gives 129, r2 = 128 gives 1, and r3 = 16383 gives 127.99, stored as 127.
  const Case cases[] = {
      {"lowest", 0, 0, 0, 128, 0, 0},
      {"middle_and_ends", 0, 16384, 32767, 128, 128, 255},
      {"highest", 32767, 32767, 32767, 255, 255, 255},
      {"just_below_a_step", 255, 127, 128, 128, 0, 1},  // 255*128/32768 < 1, 127*256/32768 < 1
      {"at_a_step", 256, 128, 16383, 129, 1, 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(r.surface_color(c.r1, c.r2, c.r3), Color(c.red, c.green, c.blue, 120));
  }
}

// Three draws, red first, then green, then blue.
TEST(Random, SurfaceColoursFromAFixedSeedReplay) {
  std::vector<Color> first;
  Random a(2026);
  // All of the first run is stored before the second object is built, so the draws of the two runs
  // cannot interleave.
  for (int i = 0; i < 20; ++i) first.push_back(a.surface_color());
  Random b(2026);
  for (int i = 0; i < 20; ++i) {
    // Separate initialisers run from left to right. Passing three draw() calls straight as
    // arguments would leave their order to the compiler and could swap the channels.
    const int r1 = b.draw(), r2 = b.draw(), r3 = b.draw();
    EXPECT_EQ(first[i], b.surface_color(r1, r2, r3));
    EXPECT_GE(first[i].red(), 128);
  }
}

TEST(Random, IntegerDrawsStayInRange) {
  struct Case {
    const char* id;
    int lower, upper;
  };
  // The bounds are half-open, so 5 to 6 can only give 5. For the whole int range the width is
  // 4294967295, which does not fit in an int, so scale must work in a wider type.
  const Case cases[] = {
      {"bytes", 0, 256}, {"red", 128, 256}, {"negative", -7, 3}, {"single", 5, 6}, {"whole_int_range", INT32_MIN, INT32_MAX},
  };
  Random r(99);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Draws 0 and 32767 are the extremes the generator can deliver, so these two checks pin down
    // both ends without relying on chance.
    EXPECT_EQ(r.scale(c.lower, c.upper, 0), c.lower);
    EXPECT_LT(r.scale(c.lower, c.upper, 32767), c.upper);
    for (int i = 0; i < 10000; ++i) {
      const int v = r.get_int(c.lower, c.upper);
      ASSERT_TRUE(c.lower <= v && v < c.upper) << v;
    }
  }
}

}  // namespace
