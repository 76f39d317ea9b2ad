#pragma once
// The tightest interval of doubles that encloses an exact value: inf is the
// value rounded toward minus infinity, sup toward plus infinity (through a
// 53-bit MPFR number), so inf == sup exactly when the value is a double.
// Independent of the current rounding mode.

#include <VESK/Number_types/Gmpq.h>
#include <VESK/Number_types/Interval_nt.h>

namespace VESK {

template <class NT>
struct To_interval;

template <>
struct To_interval<Gmpq> {
  Interval_nt<0> operator()(const Gmpq& q) const;
};

inline Interval_nt<0> to_interval(const Gmpq& q) { return To_interval<Gmpq>()(q); }

}  // namespace VESK
