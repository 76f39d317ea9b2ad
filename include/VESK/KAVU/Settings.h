#pragma once
// The settings of the exact-real library. They are fixed for the life of the
// program; nothing changes them.

#include <VESK/KAVU/extLong.h>

namespace KAVU {

// Invalid input to the expression operators aborts.
inline constexpr bool abortOnError = true;
// Signs read from the double filter are trusted when it is certain.
inline constexpr bool floatFilterOn = true;
// Signs of sums and differences are searched by doubling the precision.
inline constexpr bool progressiveEvaluation = true;
inline constexpr extLong initialProgressivePrecision{64};
inline constexpr extLong escapePrecision = extLong::positiveInfinity();
inline constexpr bool escapePrecisionNotice = true;
inline constexpr bool incrementalSqrt = true;
inline constexpr bool rationalReduction = false;

inline constexpr extLong defaultRelativePrecision{60};
inline constexpr extLong defaultAbsolutePrecision = extLong::positiveInfinity();
inline constexpr extLong defaultDivisionPrecision{54};
inline constexpr extLong defaultSqrtPrecision{54};

}  // namespace KAVU
