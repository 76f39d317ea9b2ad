#pragma once
// The double filter every expression node carries.
//
// value approximates the node's exact value x, and ind * maxAbs * 2^-53 bounds
// abs(x - value). When that bound is strictly below abs(value), value's sign is
// x's sign and the exact machinery is never asked. A bound of 0 is trusted only
// when it is 0 by construction (ind = 0 or maxAbs = 0: an exact double); a
// product that underflowed to 0 says nothing, so it leaves the filter
// uncertain. An infinite or NaN value is never certain.

#include <VESK/KAVU/extLong.h>

namespace KAVU {

class RealValue;

class FloatFilter {
 public:
  FloatFilter() = default;
  FloatFilter(double value, double maxAbs, int ind) : value(value), maxAbs(maxAbs), ind(ind) {}
  // A leaf of exact value r.
  explicit FloatFilter(const RealValue& r);
  // An exact double leaf.
  static FloatFilter fromDouble(double d);

  bool isSignCertain() const;
  int sign() const { return value > 0.0 ? 1 : (value < 0.0 ? -1 : 0); }
  // Bounds of log2 abs(x); meaningful on a certain filter only.
  extLong lMSB() const;
  extLong uMSB() const;

  FloatFilter operator-() const { return {-value, maxAbs, ind}; }
  FloatFilter operator+(const FloatFilter& b) const;
  FloatFilter operator-(const FloatFilter& b) const;
  FloatFilter operator*(const FloatFilter& b) const;
  FloatFilter operator/(const FloatFilter& b) const;
  FloatFilter sqrt() const;

  double errorBound() const;

  double value = 0.0;
  double maxAbs = 0.0;
  int ind = 0;
};

}  // namespace KAVU
