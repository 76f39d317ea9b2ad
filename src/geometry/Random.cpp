#include <VESK/Support/Random.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <ctime>

namespace VESK {

namespace {
// Constant-initialised, so it is ready before any dynamic initialisation,
// the start-up Random's included.
std::uint32_t generator_state = 1;
}  // namespace

void seed_random_generator(std::uint32_t seed) { generator_state = seed; }

int random_generator_draw() {
  generator_state = generator_state * 214013u + 2531011u;
  return static_cast<int>((generator_state >> 16) & 0x7fffu);
}

Random::Random() : Random(static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)))) {}

Random::Random(std::uint32_t seed) {
  seed_random_generator(seed);
  first_draw_ = get_int(0, RANDOM_DRAW_RANGE);
}

int Random::draw() { return random_generator_draw(); }

int Random::get_int(int lower, int upper) { return scale(lower, upper, draw()); }

int Random::scale(int lower, int upper, int r) const {
  assert(0 <= r && r < RANDOM_DRAW_RANGE && "Random::scale: not a draw of the generator");
  r = std::clamp(r, 0, RANDOM_DRAW_RANGE - 1);
  // The span is formed in double so that it cannot overflow; |t| < |span|,
  // so lower + t lies between lower and upper.
  const double span = static_cast<double>(upper) - static_cast<double>(lower);
  const double t = std::trunc(span * static_cast<double>(r) / draw_divisor_);
  return static_cast<int>(static_cast<std::int64_t>(lower) + static_cast<std::int64_t>(t));
}

Color Random::surface_color() {
  const int r1 = draw();
  const int r2 = draw();
  const int r3 = draw();
  return surface_color(r1, r2, r3);
}

Color Random::surface_color(int r1, int r2, int r3) const {
  return Color(static_cast<std::uint8_t>(scale(128, 256, r1)), static_cast<std::uint8_t>(scale(0, 256, r2)),
               static_cast<std::uint8_t>(scale(0, 256, r3)));
}

namespace {
const Random the_startup_random;
}  // namespace

const Random& startup_random() { return the_startup_random; }

}  // namespace VESK
