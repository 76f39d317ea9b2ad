#pragma once
// An MPFR-only oracle for x-monotone conic arcs, independent of the conic
// traits: a piece is the upper or lower half of an ellipse between its
// vertical tangents, or a segment; its y at an x comes from the quadratic
// in y, its common points with another piece from the real roots of the
// Sylvester resultant in y (Mpfr_poly_roots.h), at the 4096 bits of
// Mpfr_real. Values agree when they differ by less than 2^-1000; a decision
// is taken only where the margin is far above that.

#include "Mpfr_real.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace vesk_test {

struct Oracle_piece {
  enum Kind { upper, lower, segment, vertical };
  std::array<long, 6> c;  // r, s, t, u, v, w; s > 0 for halves
  Kind kind;
  Mpfr_real xl, xr;  // the x-range
  Mpfr_real yl, yr;  // the y-range of a vertical segment
};

// The two halves of the ellipse r x^2 + s y^2 + t x y + u x + v y + w = 0
// (s > 0, 4rs > t^2), upper first; none when it has no two vertical
// tangents.
std::vector<Oracle_piece> ellipse_halves(const std::array<long, 6>& c);
Oracle_piece segment_piece(long x1, long y1, long x2, long y2);

// y of a non-vertical piece at x in its x-range.
Mpfr_real oracle_y(const Oracle_piece& p, const Mpfr_real& x);

bool near(const Mpfr_real& a, const Mpfr_real& b);
// sign(a - b) when |a - b| > 2^-200, else 0 (undecided).
int decided_sign(const Mpfr_real& a, const Mpfr_real& b);

// The common points of two pieces of different conics, in xy order.
std::vector<std::pair<Mpfr_real, Mpfr_real>> oracle_common_points(const Oracle_piece& a,
                                                                  const Oracle_piece& b);

}  // namespace vesk_test
