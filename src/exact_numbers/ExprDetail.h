#pragma once
// Helpers shared by the compiled parts of the expression nodes.

#include <VESK/KAVU/extLong.h>

namespace KAVU::detail {

inline const extLong& minExt(const extLong& x, const extLong& y) { return y.compare(x) < 0 ? y : x; }

// floor(x / 2): a lower bound of log2 halves downward, or a root would claim
// a magnitude up to sqrt(2) too large.
inline extLong floorHalf(const extLong& x) {
  if (x.isFinite() && x.value() < 0 && x.value() % 2 != 0) return extLong((x.value() - 1) / 2);
  return x / extLong(2);
}

}  // namespace KAVU::detail
