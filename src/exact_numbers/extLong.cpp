/*
 * Sign, ordering and text output for integers extended with infinities and NaN, plus base-2
 * logarithms that reduce a signed argument to its unsigned magnitude first.
 */
#include <VESK/KAVU/extLong.h>

#include <VESK/KAVU/Diagnostics.h>

#include <bit>
#include <ostream>

namespace KAVU {

int extLong::sign() const {
  if (isNaN()) reportDiagnostic("NaN Sign can not be determined!", __FILE__, __LINE__, false);
  return valueSign();
}

int extLong::compare(const extLong& y) const {
  if (isNaN() || y.isNaN())
    reportDiagnostic("Two extLong NaN's cannot be compared!", __FILE__, __LINE__, false);
  // Subtracting the two comparisons gives -1, 0 or 1 and cannot overflow, as a difference of the
  // values could.
  return (value_ > y.value_) - (value_ < y.value_);
}

std::ostream& operator<<(std::ostream& os, const extLong& x) {
  if (x.isPositiveInfinity()) return os << " infty ";
  if (x.isNegativeInfinity()) return os << " tiny ";
  if (x.isNaN()) return os << " NaN ";
  return os << x.value();
}

// Zero has bit width 0 and so yields -1.
int floorLog2(std::uint32_t v) { return std::bit_width(v) - 1; }

int floorLog2(std::int32_t v) {
  // Negating as unsigned keeps the most negative int defined: its magnitude is 2147483648, giving
  // 31.
  const auto magnitude = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
  return floorLog2(magnitude);
}

int ceilLog2(std::uint32_t v) {
  if (v >= 2147483648u) return 32;
  if (v <= 1) return v == 0 ? -1 : 0;
  // Doubling less one rounds up except at powers of two: 5 gives 9, hence 3; 4 gives 7, hence 2.
  return floorLog2(2 * v - 1);
}

int ceilLog2(std::int32_t v) {
  const auto magnitude = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
  if (magnitude > 1073741823u) return 31;
  return ceilLog2(magnitude);
}

}  // namespace KAVU
