#pragma once
// Seeded families of planes for tests that build the same plane diagrams
// two ways: tangent planes (random sites, and grid sites where four or more
// are cocircular), random planes, grid planes (parallel, coincident,
// vertical, concurrent), bundles of planes through a few common points, and
// planes of three slopes with many parallel and equal ones; and batches of
// small inputs of these kinds.

#include <array>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/Envelope_inputs.h"
#include "support/Random_planes.h"

namespace VESK::test {

inline std::vector<Kernel::Plane_3> integer_planes(const std::vector<Int_plane>& in) {
  std::vector<Kernel::Plane_3> out;
  for (const Int_plane& h : in)
    out.emplace_back(Kernel::FT(double(h.a)), Kernel::FT(double(h.b)), Kernel::FT(double(h.c)),
                     Kernel::FT(double(h.d)));
  return out;
}

// Sites on a k x k grid: many cocircular quadruples, so Voronoi vertices of
// degree four and more.
inline std::vector<std::array<long, 2>> grid_sites(long k) {
  std::vector<std::array<long, 2>> out;
  for (long i = 0; i < k; ++i)
    for (long j = 0; j < k; ++j) out.push_back({3 * i + (j % 2), 3 * j});
  return out;
}

// n planes, each through one of `points` common points (x, y, z) with a
// random small slope: many planes meet at each point.
inline std::vector<Int_plane> bundles(long n, unsigned seed, int points) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<long> slope(-6, 6), at(-20, 20);
  std::vector<std::array<long, 3>> p(static_cast<std::size_t>(points));
  for (auto& q : p) q = {at(rng), at(rng), at(rng)};
  std::vector<Int_plane> out;
  for (long i = 0; i < n; ++i) {
    const auto& [x, y, z] = p[static_cast<std::size_t>(i % points)];
    const long a = slope(rng), b = slope(rng);
    // z' = a x' + b y' + (z - a x - b y), written a x + b y - z + d = 0
    out.push_back({a, b, -1, z - a * x - b * y});
  }
  return out;
}

// n planes of three slopes, with offsets from a small range: many parallel
// planes, many equal ones, and their lines meeting at common points.
inline std::vector<Int_plane> parallel_and_equal(long n, unsigned seed) {
  std::mt19937_64 rng(seed);
  const long slopes[3][2] = {{1, 0}, {0, 2}, {-1, 1}};
  std::uniform_int_distribution<int> which(0, 2);
  std::uniform_int_distribution<long> offset(-6, 6);
  std::vector<Int_plane> out;
  for (long i = 0; i < n; ++i) {
    const long* s = slopes[which(rng)];
    out.push_back({s[0], s[1], -1, 4 * offset(rng)});
  }
  return out;
}

struct Plane_family {
  std::string id;
  std::vector<Kernel::Plane_3> planes;
  friend void PrintTo(const Plane_family& f, std::ostream* os) { *os << f.id; }
};

inline std::vector<Plane_family> plane_families() {
  std::vector<Plane_family> out;
  out.push_back({"tangent_random_sites", integer_planes(tangent_planes(random_sites(150)))});
  out.push_back({"tangent_grid_sites", integer_planes(tangent_planes(grid_sites(9)))});
  out.push_back({"random", integer_planes(random_planes(150))});
  for (unsigned seed : {1u, 2u}) {
    std::vector<Kernel::Plane_3> grid;
    for (const Q_plane& h : Random_planes(seed).grid_planes(120)) grid.push_back(to_plane_3(h));
    out.push_back({"grid_" + std::to_string(seed), grid});
  }
  out.push_back({"one_common_point", integer_planes(bundles(40, 7, 1))});
  out.push_back({"three_common_points", integer_planes(bundles(90, 8, 3))});
  out.push_back({"parallel_and_equal", integer_planes(parallel_and_equal(80, 9))});
  return out;
}

// Many small inputs of one kind, each of a few planes: their diagrams have a
// few faces, nearly all unbounded, in the last merge too.
struct Plane_batch {
  std::string id;
  std::vector<std::vector<Kernel::Plane_3>> inputs;
  friend void PrintTo(const Plane_batch& b, std::ostream* os) { *os << b.id; }
};

inline std::vector<Plane_batch> few_plane_batches() {
  constexpr unsigned seeds = 40;
  // 2 to 9 planes.
  auto size_of = [](unsigned seed) { return long(2 + seed % 8); };
  std::vector<Plane_batch> out;
  {
    // Sites on a small grid: cocircular and collinear ones are common.
    Plane_batch b{"tangent_small_grid", {}};
    for (unsigned seed = 1; seed <= seeds; ++seed) {
      std::mt19937_64 rng(600 + seed);
      std::uniform_int_distribution<long> u(0, 6);
      std::vector<std::array<long, 2>> sites;
      for (long i = 0; i < size_of(seed); ++i) sites.push_back({u(rng), u(rng)});
      b.inputs.push_back(integer_planes(tangent_planes(sites)));
    }
    out.push_back(b);
  }
  {
    Plane_batch b{"random_slopes", {}};
    for (unsigned seed = 1; seed <= seeds; ++seed) {
      std::mt19937_64 rng(700 + seed);
      std::uniform_int_distribution<long> slope(-50, 50), offset(-100, 100);
      std::vector<Int_plane> planes;
      for (long i = 0; i < size_of(seed); ++i)
        planes.push_back({slope(rng), slope(rng), -1, offset(rng)});
      b.inputs.push_back(integer_planes(planes));
    }
    out.push_back(b);
  }
  {
    Plane_batch b{"grid", {}};
    for (unsigned seed = 1; seed <= seeds; ++seed) {
      std::vector<Kernel::Plane_3> planes;
      for (const Q_plane& h : Random_planes(800 + seed).grid_planes(int(size_of(seed))))
        planes.push_back(to_plane_3(h));
      b.inputs.push_back(planes);
    }
    out.push_back(b);
  }
  {
    // Lines through one or two common points: crossings at the ends of rays.
    Plane_batch b{"bundles", {}};
    for (unsigned seed = 1; seed <= seeds; ++seed)
      b.inputs.push_back(integer_planes(bundles(size_of(seed), 900 + seed, 1 + int(seed % 2))));
    out.push_back(b);
  }
  {
    // Parallel lines: strips and half-planes.
    Plane_batch b{"parallel_and_equal", {}};
    for (unsigned seed = 1; seed <= seeds; ++seed)
      b.inputs.push_back(integer_planes(parallel_and_equal(size_of(seed), 1000 + seed)));
    out.push_back(b);
  }
  return out;
}

}  // namespace VESK::test
