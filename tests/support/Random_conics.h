#pragma once
// Seeded random conic inputs with small integer coefficients: whole circles
// and ellipses r (x - x0)^2 + s (y - y0)^2 + t (x - x0)(y - y0) = k (s > 0,
// 4rs > t^2), and segments between grid points (vertical ones among them);
// and pairs built to touch: circles tangent inside and outside at vertical
// and at slanted tangents, pairs that agree to second and to third order.

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vesk_test {

struct Conic_input {
  std::array<long, 6> c;  // r, s, t, u, v, w
  bool is_segment = false;
  long x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  std::string text() const {
    std::ostringstream os;
    if (is_segment) {
      os << "segment (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
    } else {
      os << "conic " << c[0] << " " << c[1] << " " << c[2] << " " << c[3] << " " << c[4] << " "
         << c[5];
    }
    return os.str();
  }
};

inline Conic_input ellipse_input(long r, long s, long t, long x0, long y0, long k) {
  return {{r, s, t, -2 * r * x0 - t * y0, -2 * s * y0 - t * x0,
           r * x0 * x0 + s * y0 * y0 + t * x0 * y0 - k}};
}
inline Conic_input circle_input(long x0, long y0, long r2) {
  return ellipse_input(1, 1, 0, x0, y0, r2);
}
inline Conic_input segment_input(long x1, long y1, long x2, long y2) {
  return {{0, 0, 0, y1 - y2, x2 - x1, x1 * y2 - x2 * y1}, true, x1, y1, x2, y2};
}

inline std::vector<Conic_input> random_conic_inputs(std::mt19937& rng, int n) {
  auto pick = [&](long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng); };
  std::vector<Conic_input> out;
  while (static_cast<int>(out.size()) < n) {
    const long kind = pick(0, 5);
    if (kind <= 2) {
      out.push_back(circle_input(pick(-4, 4), pick(-4, 4), pick(1, 16)));
    } else if (kind <= 4) {
      const long r = pick(1, 3), s = pick(1, 3);
      long t = pick(-3, 3);
      if (t * t >= 4 * r * s) t = 0;
      out.push_back(ellipse_input(r, s, t, pick(-3, 3), pick(-3, 3), pick(1, 20)));
    } else {
      const long x1 = pick(-5, 5), y1 = pick(-5, 5);
      const long x2 = pick(0, 3) == 0 ? x1 : pick(-5, 5), y2 = pick(-5, 5);
      if (x1 == x2 && y1 == y2) continue;
      out.push_back(segment_input(x1, y1, x2, y2));
    }
  }
  return out;
}

// Pairs that touch or osculate at a common point.
inline std::vector<std::pair<Conic_input, Conic_input>> touching_conic_pairs() {
  auto conic = [](std::array<long, 6> c) { return Conic_input{c}; };
  return {
      {circle_input(0, 0, 4), circle_input(4, 0, 4)},      // outside, vertical tangent
      {circle_input(0, 0, 1), circle_input(3, 0, 4)},      // outside, radii 1 and 2
      {circle_input(0, 0, 9), circle_input(1, 0, 4)},      // inside, vertical tangent
      {circle_input(0, 0, 4), circle_input(-1, 0, 1)},     // inside, on the left
      {circle_input(0, 0, 25), circle_input(6, 8, 25)},    // outside, slanted
      {circle_input(0, 0, 100), circle_input(3, 4, 25)},   // inside, slanted
      {circle_input(0, 0, 1), circle_input(0, 1, 4)},      // inside, horizontal tangent
      {conic({1, 1, 0, -1, 0, 0}), conic({1, 1, 0, -2, 0, 0})},   // curvatures differ
      {conic({1, 1, 0, -1, 0, 0}), conic({1, 1, 1, -1, 0, 0})},   // third order, right
      {conic({1, 1, 0, 1, 0, 0}), conic({1, 1, -1, 1, 0, 0})},    // third order, left
      {circle_input(0, 0, 1), segment_input(-2, 1, 2, 1)},        // tangent segment
      {circle_input(0, 0, 1), segment_input(1, -2, 1, 2)},        // vertical tangent segment
      {circle_input(0, 0, 4), segment_input(0, -3, 0, 3)},        // vertical through
  };
}

}  // namespace vesk_test
