#pragma once
// The settings of the exact-real library. They are fixed for the life of the
// program; nothing in it changes them. The switches of the expressions are
// plain globals so that a test can try the paths they close off.

#include <VESK/KAVU/extLong.h>

namespace KAVU {

// Invalid input to the expression operators aborts.
inline bool abortOnError = true;
// Signs read from the double filter are trusted when it is certain.
inline bool floatFilterOn = true;
// Signs of sums and differences are searched by doubling the precision.
inline bool progressiveEvaluation = true;
inline extLong initialProgressivePrecision{64};
inline extLong escapePrecision = extLong::positiveInfinity();
inline bool escapePrecisionNotice = true;
inline bool incrementalSqrt = true;
inline bool rationalReduction = false;

inline constexpr extLong defaultRelativePrecision{60};
inline constexpr extLong defaultAbsolutePrecision = extLong::positiveInfinity();
inline constexpr extLong defaultDivisionPrecision{54};
inline constexpr extLong defaultSqrtPrecision{54};

}  // namespace KAVU
