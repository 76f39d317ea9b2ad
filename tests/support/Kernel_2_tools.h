#pragma once
// Test helpers for the planar lazy kernel: numbers read from decimal text,
// conversions between kernel points and the exact oracle's points, and a
// seeded generator of small-integer linear pieces with many degenerate
// configurations (shared points, collinear pieces, vertical pieces).

#include <VESK/Kernel.h>

#include <random>
#include <sstream>
#include <string>

#include "support/Exact_linear_oracle.h"

namespace VESK::test {

inline Kernel::FT number(const std::string& text) {
  std::istringstream is(text);
  Kernel::FT x;
  is >> x;
  return x;
}

inline Kernel::Point_2 point(const std::string& x, const std::string& y) {
  return Kernel::Point_2(number(x), number(y));
}

inline mpq_class to_mpq(const Kernel::FT& x) { return mpq_class(x.exact().mpq()); }

inline Qpoint to_qpoint(const Kernel::Point_2& p) { return {to_mpq(p.x()), to_mpq(p.y())}; }

inline Kernel::Point_2 from_qpoint(const Qpoint& p) {
  return Kernel::Point_2(Kernel::FT(Gmpq(p.x.get_mpq_t())), Kernel::FT(Gmpq(p.y.get_mpq_t())));
}

// Points on a small grid: with coordinates in [-r, r] a few thousand random
// pairs include many shared ends, collinear and vertical pieces.
class Random_pieces {
 public:
  Random_pieces(unsigned seed, int r) : gen_(seed), coord_(-r, r) {}

  Qpoint grid_point() { return {coord_(gen_), coord_(gen_)}; }

  // A segment, ray or line with distinct points; with allow_point, a
  // segment is a single point about once in twenty.
  Linear_piece piece(bool rays_and_lines, bool allow_point) {
    Linear_piece p;
    std::uniform_int_distribution<int> kind(0, rays_and_lines ? 2 : 0);
    p.kind = static_cast<Linear_piece::Kind>(kind(gen_));
    p.s = grid_point();
    if (allow_point && p.kind == Linear_piece::SEGMENT && one_in(20)) {
      p.q = p.s;
      return p;
    }
    do p.q = grid_point();
    while (p.q == p.s);
    return p;
  }

  // A piece of the same kind choice on a's line: its points are a.s + k *
  // (a.q - a.s) for small integers k, so it overlaps, touches or misses a
  // along the line.
  Linear_piece on_line_of(const Linear_piece& a, bool rays_and_lines, bool allow_point) {
    Linear_piece p;
    std::uniform_int_distribution<int> kind(0, rays_and_lines ? 2 : 0);
    std::uniform_int_distribution<int> k(-2, 3);
    p.kind = static_cast<Linear_piece::Kind>(kind(gen_));
    mpq_class dx = a.q.x - a.s.x, dy = a.q.y - a.s.y;
    int k1 = k(gen_), k2;
    do k2 = k(gen_);
    while (k2 == k1 && !(allow_point && p.kind == Linear_piece::SEGMENT && one_in(10)));
    p.s = {a.s.x + k1 * dx, a.s.y + k1 * dy};
    p.q = {a.s.x + k2 * dx, a.s.y + k2 * dy};
    return p;
  }

  bool one_in(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen_) == 0; }

 private:
  std::mt19937 gen_;
  std::uniform_int_distribution<int> coord_;
};

}  // namespace VESK::test
