#pragma once
// Test oracle for the lower envelope of spheres, decided directly over
// mpq_class, independently of the library and of the exact-real numbers.
//
// - A sphere (x - xc)² + (y - yc)² + (z - zc)² = r2 with r2 > 0 is defined
//   over the closed disc A(p) >= 0, A(p) = r2 - (p.x - xc)² - (p.y - yc)²,
//   at the height of its lower hemisphere, zc - sqrt(A(p)).
// - Two heights are compared exactly by squaring, with the signs of the
//   parts analysed first, so no square root is ever evaluated.
// - The expected set at a point is the set of spheres whose height there is
//   the minimum (input indices, increasing); no sphere defined there gives the
//   empty set.
// - A writer of the spheres file format replays a failing random case.

#include <gmpxx.h>

#include <cassert>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/Exact_linear_oracle.h"

namespace VESK::test {

struct Q_sphere {
  mpq_class x, y, z, r2;  // centre and squared radius

  // r2 - (p.x - x)² - (p.y - y)²: not negative on the closed disc.
  mpq_class depth_squared(const Qpoint& p) const {
    const mpq_class dx = p.x - x, dy = p.y - y;
    return r2 - dx * dx - dy * dy;
  }
  bool covers(const Qpoint& p) const { return sgn(depth_squared(p)) >= 0; }

  friend bool operator==(const Q_sphere& a, const Q_sphere& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.r2 == b.r2;
  }
  friend std::ostream& operator<<(std::ostream& os, const Q_sphere& s) {
    return os << s.x << ' ' << s.y << ' ' << s.z << ' ' << s.r2;
  }
};

namespace detail_sphere_oracle {

// The sign of a + b sqrt(c), c >= 0, by squaring where the signs differ.
inline int sign_plus_root(const mpq_class& a, const mpq_class& b, const mpq_class& c) {
  const int sa = sgn(a), sb = sgn(c) == 0 ? 0 : sgn(b);
  if (sb == 0) return sa;
  if (sa == 0 || sa == sb) return sb;
  // opposite signs: |a| against |b| sqrt(c)
  return sa * sgn(a * a - b * b * c);
}

}  // namespace detail_sphere_oracle

// The order of the two lower-hemisphere heights at p, both spheres covering
// p: -1 when s1 is lower.
inline int oracle_compare_z(const Qpoint& p, const Q_sphere& s1, const Q_sphere& s2) {
  using detail_sphere_oracle::sign_plus_root;
  const mpq_class a1 = s1.depth_squared(p), a2 = s2.depth_squared(p);
  assert(sgn(a1) >= 0 && sgn(a2) >= 0 && "oracle_compare_z: the point is off a disc");
  // h1 - h2 = X - sqrt(a1) with X = dz + sqrt(a2).
  const mpq_class dz = s1.z - s2.z;
  const int sx = sign_plus_root(dz, 1, a2);
  if (sx < 0) return -1;
  if (sx == 0) return sgn(a1) == 0 ? 0 : -1;
  // Both X and sqrt(a1) are not negative: compare X² = dz² + a2 + 2 dz
  // sqrt(a2) with a1.
  return sign_plus_root(dz * dz + a2 - a1, 2 * dz, a2);
}

// The indices of the spheres lowest over p, in increasing order.
inline std::vector<std::size_t> lowest_spheres(const std::vector<Q_sphere>& spheres,
                                               const Qpoint& p) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < spheres.size(); ++i) {
    if (!spheres[i].covers(p)) continue;
    const int c = out.empty() ? -1 : oracle_compare_z(p, spheres[i], spheres[out.front()]);
    if (c < 0) out.clear();
    if (c <= 0) out.push_back(i);
  }
  return out;
}

// A box with rational corners that holds every disc.
struct Q_box {
  Qpoint lo, hi;
};

inline Q_box disc_bounding_box(const std::vector<Q_sphere>& spheres) {
  assert(!spheres.empty());
  Q_box box;
  bool first = true;
  for (const Q_sphere& s : spheres) {
    mpq_class r(static_cast<long>(std::ceil(std::sqrt(s.r2.get_d()))));
    while (r * r < s.r2) r += 1;  // an upper bound of the radius, whatever the rounding
    const Qpoint lo{s.x - r, s.y - r}, hi{s.x + r, s.y + r};
    if (first || lo.x < box.lo.x) box.lo.x = lo.x;
    if (first || lo.y < box.lo.y) box.lo.y = lo.y;
    if (first || hi.x > box.hi.x) box.hi.x = hi.x;
    if (first || hi.y > box.hi.y) box.hi.y = hi.y;
    first = false;
  }
  return box;
}

// Writes the spheres file that reproduces a case (a count, then x y z r2 per
// sphere); false when it cannot.
inline bool write_spheres_file(const std::string& path, const std::vector<Q_sphere>& spheres) {
  std::ofstream os(path);
  if (!os) return false;
  os << spheres.size() << '\n';
  for (const Q_sphere& s : spheres) os << s << '\n';
  return static_cast<bool>(os);
}

}  // namespace VESK::test
