#pragma once
// What an expression node knows of its exact value once it has been used
// exactly: its sign, bounds of log2 of its magnitude, the parameters of its
// root bounds, and its best approximation so far. Logarithmic bounds are in
// bits; every field saturates (extLong arithmetic).

#include <VESK/KAVU/BigRat.h>
#include <VESK/KAVU/RealValue.h>
#include <VESK/KAVU/extLong.h>

#include <memory>

namespace KAVU {

struct NodeBounds {
  // The current approximation, with an error below 2^kp.
  RealValue val = RealValue::zero();
  bool approxKnown = false;
  bool boundsKnown = false;
  extLong kp = extLong::negativeInfinity();
  // Degree bound of the node's algebraic value over its own sub-expression.
  extLong d_e = 0;
  bool visited = false;
  int sign = 0;
  // log2 abs(value) lies in [lMSB, uMSB + 1); lMSB is minus infinity for 0.
  extLong uMSB = extLong::negativeInfinity();
  extLong lMSB = extLong::negativeInfinity();
  // Parameters of the three root bounds: the measure bound, the bound from
  // degree, height and leading coefficient, and the bound from the factors
  // of 2 and 5 of the leaves.
  extLong measure = 0;
  extLong high = 0;
  extLong low = 1;
  extLong lc = 0;
  extLong tc = 0;
  extLong v2p = 0;
  extLong v2m = 0;
  extLong v5p = 0;
  extLong v5m = 0;
  extLong u25 = 0;
  extLong l25 = 0;
  // Rational reduction: positive when ratValue holds the exact value.
  int ratFlag = 0;
  std::unique_ptr<BigRat> ratValue;
};

}  // namespace KAVU
