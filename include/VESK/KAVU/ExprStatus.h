#pragma once
// Status words that the expression library writes; the switches that steer it
// are in Settings.h.

namespace KAVU {

// -4 after a division by zero through operator/, -3 through operator/=, -5
// after a square root of a negative value, when abortOnError is cleared.
extern int invalidInputCode;

// 0 at the start of each precision search of a sum; minus the precision at
// which the last search gave up at escapePrecision.
extern long escapePrecisionStatus;

}  // namespace KAVU
