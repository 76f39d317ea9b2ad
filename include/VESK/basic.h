#pragma once
// The three-valued results shared by every predicate of the library.
// Each is -1, 0 or +1: negative, zero, positive; smaller, equal, larger;
// right turn, collinear, left turn; negative side, on the line, positive side.

namespace VESK {

enum Sign : int { NEGATIVE = -1, ZERO = 0, POSITIVE = 1 };

using Comparison_result = Sign;
inline constexpr Comparison_result SMALLER = NEGATIVE;
inline constexpr Comparison_result EQUAL = ZERO;
inline constexpr Comparison_result LARGER = POSITIVE;

using Orientation = Sign;
inline constexpr Orientation RIGHT_TURN = NEGATIVE;
inline constexpr Orientation COLLINEAR = ZERO;
inline constexpr Orientation LEFT_TURN = POSITIVE;
inline constexpr Orientation CLOCKWISE = NEGATIVE;
inline constexpr Orientation COUNTERCLOCKWISE = POSITIVE;

using Oriented_side = Sign;
inline constexpr Oriented_side ON_NEGATIVE_SIDE = NEGATIVE;
inline constexpr Oriented_side ON_ORIENTED_BOUNDARY = ZERO;
inline constexpr Oriented_side ON_POSITIVE_SIDE = POSITIVE;

constexpr Sign opposite(Sign s) { return static_cast<Sign>(-static_cast<int>(s)); }
constexpr Sign operator*(Sign a, Sign b) {
  return static_cast<Sign>(static_cast<int>(a) * static_cast<int>(b));
}
// The sign of an int (or of any value comparable with 0).
template <class T>
constexpr Sign sign_of(const T& v) {
  return v < T(0) ? NEGATIVE : (T(0) < v ? POSITIVE : ZERO);
}

}  // namespace VESK
