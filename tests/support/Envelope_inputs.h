#pragma once
// The seeded inputs of the envelope benchmarks, shared with the tests that pin
// their diagrams: integer planes and triangles, every coordinate exact in a
// double. The seeds depend on the size only, so a case is the same input in
// every program that names it.
//
// - tangent: the planes tangent to z = -(x^2 + y^2) above n random integer
//   points p, 2 p.x x + 2 p.y y + z - |p|^2 = 0. Over (x, y) the lowest is the
//   plane of the nearest p, so every plane appears and the diagram is the
//   Voronoi diagram of the points.
// - random: z = a x + b y + d with random integers a, b, d; few appear.
// - small triangles: n triangles in the square [0, 2^20]^2, each within a box
//   whose side shrinks as 1/sqrt(n), so that about two lie over a typical
//   point whatever n; heights random and tilted, so that overlapping
//   triangles often cross in space.
// - long triangles: n thin triangles across the whole square in random
//   directions, so that every two of them overlap.
// - terrain: a k x k grid with random heights, every cell cut along a random
//   diagonal into two triangles (2 k^2); its envelope is the terrain itself.

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace VESK::test {

constexpr long INPUT_SIDE = 1L << 20;

// a x + b y + c z + d = 0.
struct Int_plane {
  long a, b, c, d;
};

struct Int_triangle {
  long x[3], y[3], z[3];
};

inline std::vector<std::array<long, 2>> random_sites(long n) {
  std::mt19937_64 rng(4000 + std::uint64_t(n));
  std::uniform_int_distribution<long> u(0, INPUT_SIDE);
  std::vector<std::array<long, 2>> out(static_cast<std::size_t>(n));
  for (auto& p : out) p = {u(rng), u(rng)};
  return out;
}

// |p|^2 < 2^41: exact in a double.
inline std::vector<Int_plane> tangent_planes(const std::vector<std::array<long, 2>>& sites) {
  std::vector<Int_plane> out;
  for (const auto& [x, y] : sites) out.push_back({2 * x, 2 * y, 1, -(x * x + y * y)});
  return out;
}

inline std::vector<Int_plane> random_planes(long n) {
  std::mt19937_64 rng(5000 + std::uint64_t(n));
  std::uniform_int_distribution<long> slope(-1024, 1024), offset(-INPUT_SIDE, INPUT_SIDE);
  std::vector<Int_plane> out;
  for (long i = 0; i < n; ++i) {
    const long a = slope(rng), b = slope(rng);
    out.push_back({a, b, -1, offset(rng)});
  }
  return out;
}

inline std::vector<Int_triangle> small_triangles(long n) {
  std::mt19937_64 rng(1000 + std::uint64_t(n));
  const long r = std::lround(2.5 * double(INPUT_SIDE) / std::sqrt(double(n)));
  std::uniform_int_distribution<long> centre(0, INPUT_SIDE), offset(-r, r), base(0, INPUT_SIDE);
  std::vector<Int_triangle> out;
  while (long(out.size()) < n) {
    const long cx = centre(rng), cy = centre(rng), cz = base(rng);
    Int_triangle t{};
    for (int i = 0; i < 3; ++i) {
      t.x[i] = cx + offset(rng);
      t.y[i] = cy + offset(rng);
      t.z[i] = cz + offset(rng);
    }
    out.push_back(t);
  }
  return out;
}

inline std::vector<Int_triangle> long_triangles(long n) {
  std::mt19937_64 rng(2000 + std::uint64_t(n));
  std::uniform_int_distribution<long> side(0, INPUT_SIDE), near(0, INPUT_SIDE / 16);
  std::uniform_int_distribution<long> height(0, INPUT_SIDE);
  std::uniform_int_distribution<long> width(INPUT_SIDE / 256, INPUT_SIDE / 64);
  std::bernoulli_distribution across(0.5);
  std::vector<Int_triangle> out;
  while (long(out.size()) < n) {
    // From near one side of the square to near the opposite one, left to
    // right or bottom to top; the third corner a little beside the first.
    Int_triangle t{};
    const long a = side(rng), b = side(rng);
    if (across(rng)) {
      t.x[0] = near(rng), t.y[0] = a;
      t.x[1] = INPUT_SIDE - near(rng), t.y[1] = b;
      t.x[2] = t.x[0], t.y[2] = a + width(rng);
    } else {
      t.x[0] = a, t.y[0] = near(rng);
      t.x[1] = b, t.y[1] = INPUT_SIDE - near(rng);
      t.x[2] = a + width(rng), t.y[2] = t.y[0];
    }
    for (long& z : t.z) z = height(rng);
    out.push_back(t);
  }
  return out;
}

inline std::vector<Int_triangle> terrain(long k) {
  std::mt19937_64 rng(3000 + std::uint64_t(k));
  std::uniform_int_distribution<long> height(0, 64);
  std::bernoulli_distribution rising(0.5);
  const long step = 16;
  std::vector<long> z(std::size_t((k + 1) * (k + 1)));
  for (long& h : z) h = height(rng);
  auto at = [&](long i, long j) { return z[std::size_t(i * (k + 1) + j)]; };
  std::vector<Int_triangle> out;
  for (long i = 0; i < k; ++i)
    for (long j = 0; j < k; ++j) {
      const long x0 = i * step, x1 = x0 + step, y0 = j * step, y1 = y0 + step;
      if (rising(rng)) {
        out.push_back({{x0, x1, x1}, {y0, y0, y1}, {at(i, j), at(i + 1, j), at(i + 1, j + 1)}});
        out.push_back({{x0, x1, x0}, {y0, y1, y1}, {at(i, j), at(i + 1, j + 1), at(i, j + 1)}});
      } else {
        out.push_back({{x0, x1, x0}, {y0, y0, y1}, {at(i, j), at(i + 1, j), at(i, j + 1)}});
        out.push_back({{x1, x1, x0}, {y0, y1, y1}, {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}});
      }
    }
  return out;
}

}  // namespace VESK::test
