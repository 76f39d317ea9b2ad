#pragma once
// The input orders of the metamorphic checks: an envelope must not depend on
// the order of its surfaces.

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <random>
#include <vector>

namespace VESK::test {

// The input order, reversed, and `shuffles` seeded shuffles.
inline std::vector<std::vector<std::size_t>> metamorphic_orders(std::size_t n, unsigned seed,
                                                                int shuffles = 10) {
  std::vector<std::vector<std::size_t>> out(1, std::vector<std::size_t>(n));
  std::iota(out[0].begin(), out[0].end(), 0);
  out.emplace_back(out[0].rbegin(), out[0].rend());
  std::mt19937 gen(seed);
  for (int k = 0; k < shuffles; ++k) {
    out.push_back(out[0]);
    std::shuffle(out.back().begin(), out.back().end(), gen);
  }
  return out;
}

}  // namespace VESK::test
