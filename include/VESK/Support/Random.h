#pragma once
// Random: the source of the random surface colours, drawing from one
// process-wide generator as the run-time library's rand would.
//
// The colour formulas assume a generator whose draws cover exactly 0 to
// 32767, so the generator is a 15-bit one of our own rather than the
// platform's rand: a linear congruential generator (x = 214013 x + 2531011
// modulo 2^32) whose draws are bits 16 to 30 of its state. Constructing a
// Random seeds it (from the current time, or from a fixed seed to replay a
// sequence) and makes one draw; so two loads of one file within the same
// second give the same colours. One Random is built during static
// initialisation and never used further.
//
// Single-threaded: the generator is global and unguarded.

#include <VESK/Support/Color.h>

#include <cstdint>

namespace VESK {

// Draws lie in [0, RANDOM_DRAW_RANGE).
inline constexpr int RANDOM_DRAW_RANGE = 32768;

// The process-wide generator, seeded with 1 before any seeding.
void seed_random_generator(std::uint32_t seed);
int random_generator_draw();

class Random {
 public:
  // Seeds the generator with the low 32 bits of the seconds since the epoch.
  Random();
  // Seeds it with a fixed value.
  explicit Random(std::uint32_t seed);

  // One draw of the generator.
  int draw();
  // lower + trunc((upper - lower) * r / draw_divisor()) for one draw r, in
  // double precision: in [lower, upper) when lower < upper.
  int get_int(int lower, int upper);
  // The same scaling of a given draw r in [0, RANDOM_DRAW_RANGE).
  int scale(int lower, int upper, int r) const;

  // A surface colour from three draws, in this order: red in [128, 256),
  // green and blue in [0, 256); alpha 120.
  Color surface_color();
  Color surface_color(int r1, int r2, int r3) const;

  // The size of the generator's range, by which draws are divided.
  double draw_divisor() const { return draw_divisor_; }
  // The draw made at construction.
  int first_draw() const { return first_draw_; }
  int state_word() const { return state_word_; }

 private:
  double draw_divisor_ = RANDOM_DRAW_RANGE;
  int first_draw_ = 0;
  int state_word_ = 0;
};

// The Random built before main.
const Random& startup_random();

}  // namespace VESK
