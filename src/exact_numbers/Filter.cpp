#include <VESK/KAVU/Filter.h>

#include <VESK/KAVU/Diagnostics.h>
#include <VESK/KAVU/Settings.h>
#include <VESK/KAVU/RealValue.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <mpfr.h>

namespace KAVU {

namespace {

constexpr double kEps = 1.1102230246251565e-16;       // 2^-53
constexpr double kMinNormal = 2.2250738585072014e-308;  // 2^-1022

// logb as an extLong: minus infinity for 0, the flags of the long constructor
// for the ends of the range.
extLong logbExt(double x) {
  if (x == 0.0) return extLong::negativeInfinity();
  if (!std::isfinite(x)) return extLong::positiveInfinity();
  return extLong(static_cast<long>(std::logb(x)));
}

// The double nearest to r: a leaf's bound of one unit of 2^-53 holds for a
// conversion that rounds to nearest, not for GMP's, which truncates.
double nearestDouble(const RealValue& r) {
  switch (r.kind()) {
    case 0:
    case 1:
      return r.rep().toDouble();
    case 2: {
      MPFR_DECL_INIT(x, 53);
      mpfr_set_z(x, r.rep().toBigInt().mpz(), MPFR_RNDN);
      return mpfr_get_d(x, MPFR_RNDN);
    }
    default: {
      MPFR_DECL_INIT(x, 53);
      mpfr_set_q(x, r.rep().toBigRat().mpq(), MPFR_RNDN);
      return mpfr_get_d(x, MPFR_RNDN);
    }
  }
}

// A filter that says nothing, in place of a finite value with a bound
// that does not hold.
FloatFilter invalid() { return {std::numeric_limits<double>::infinity(), 0.0, 0}; }

}  // namespace

FloatFilter::FloatFilter(const RealValue& r) {
  if (r.sign() == 0) return;
  ind = 1;
  value = nearestDouble(r);
  // A value below the smallest subnormal is never certain.
  maxAbs = r.rep().mostSignificantBit > extLong(-1075) ? std::fabs(value) : 1.0;
}

FloatFilter FloatFilter::fromDouble(double d) { return {d, std::fabs(d), 0}; }

double FloatFilter::errorBound() const { return ind * maxAbs * kEps; }

bool FloatFilter::isSignCertain() const {
  if (!floatFilterOn || !std::isfinite(value)) return false;
  // An exact value: its bound is 0 by construction.
  if (ind == 0 || maxAbs == 0.0) return true;
  double bound = errorBound();
  // A bound that underflowed to 0 bounds nothing.
  if (bound == 0.0) return false;
  return bound < std::fabs(value);
}

extLong FloatFilter::lMSB() const {
  double bound = errorBound();
  double low = std::fabs(value) - bound;
  extLong e = logbExt(low);
  // The difference rounds to nearest: when it landed on a power of two the
  // true lower end may lie just below it.
  if (bound != 0.0 && low > 0.0 && std::isfinite(low)) {
    int exp2;
    if (std::frexp(low, &exp2) == 0.5) e -= extLong(1);
  }
  return e;
}

extLong FloatFilter::uMSB() const {
  double high = std::fabs(value) + errorBound();
  // On a certain filter the bound is below abs(value) <= DBL_MAX, so an
  // overflowed sum still lies below 2^1025.
  if (std::isinf(high)) return extLong(1024);
  return logbExt(high);
}

FloatFilter FloatFilter::operator+(const FloatFilter& b) const {
  return {value + b.value, maxAbs + b.maxAbs, std::max(ind, b.ind) + 1};
}

FloatFilter FloatFilter::operator-(const FloatFilter& b) const {
  return {value - b.value, maxAbs + b.maxAbs, std::max(ind, b.ind) + 1};
}

FloatFilter FloatFilter::operator*(const FloatFilter& b) const {
  return {value * b.value, maxAbs * b.maxAbs + kMinNormal, ind + b.ind + 1};
}

// An operand that is not finite makes every node above it uncertain. Sums
// and products keep it non-finite by themselves; a quotient by it or a root
// of it would come out finite with a bound of next to nothing.
FloatFilter FloatFilter::operator/(const FloatFilter& b) const {
  if (b.value == 0.0) reportDiagnostic("possible zero divisor!", __FILE__, __LINE__, false);
  if (!std::isfinite(value) || !std::isfinite(b.value)) return invalid();
  double x = std::fabs(b.value) / b.maxAbs - (b.ind + 1) * kEps + kMinNormal;
  if (x > 0.0) {
    double v = value / b.value;
    return {v, (std::fabs(v) + maxAbs / b.maxAbs) / x + kMinNormal, std::max(ind, b.ind + 1) + 1};
  }
  // The divisor's error may reach its size: never certain.
  return invalid();
}

FloatFilter FloatFilter::sqrt() const {
  if (value < 0.0) reportDiagnostic("possible negative sqrt!", __FILE__, __LINE__, false);
  if (!std::isfinite(value)) return invalid();
  if (value > 0.0) {
    double s = std::sqrt(value);
    return {s, s * (maxAbs / value), ind + 1};
  }
  return {0.0, std::sqrt(maxAbs) * 67108864.0, ind + 1};
}

}  // namespace KAVU
