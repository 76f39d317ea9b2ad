#include <VESK/KAVU/ConstPolyRep.h>

#include <VESK/KAVU/Diagnostics.h>
#include <VESK/KAVU/Settings.h>

#include <mpfr.h>

namespace KAVU {

namespace {

bool isZeroPoint(const RootInterval& I) { return I.first.sign() == 0 && I.second.sign() == 0; }

double toNearestDouble(const BigFloat& x, mpfr_rnd_t mode) {
  MPFR_DECL_INIT(d, 53);
  mpfr_set_q(d, x.toBigRat().mpq(), mode);
  return mpfr_get_d(d, mode);
}

}  // namespace

template <class NT>
ConstPolyRep<NT>::ConstPolyRep(Polynomial<NT> p, int i) : sturm_(std::move(p)) {
  interval_ = sturm_.rootInterval(i);
  if (isNoRoot(interval_)) reportDiagnostic("KAVU ERROR! root index out of bound", "ExprRep", 567, true);
  if (isZeroPoint(interval_)) return;  // the filter stays the exact 0
  // 2^-b is at most 2^-54 times the root's magnitude, so the centre lies
  // within 2^-54 |root| of the root.
  const extLong b = extLong(54) - nonzeroRootLowerBound().lowerMostSignificantBit();
  interval_ = sturm_.refineInterval(interval_, b.value());
  if (isZeroPoint(interval_)) return;
  const BigFloat& l = interval_.first;
  const BigFloat& r = interval_.second;
  const BigFloat far = l.abs().compareMantissaValue(r.abs()) >= 0 ? l.abs() : r.abs();
  // The centre rounded to nearest is off by 2^-53 |centre| more, so the
  // error stays below 2 · 2^-53 · maxAbs with maxAbs >= |far| (rounded away
  // from 0). BigFloat's own conversion truncates, which would break that.
  // Near the subnormal range the rounding error is no longer relative: such
  // a filter is never certain.
  const double value = toNearestDouble(BigFloat::intervalCenter(l, r), MPFR_RNDN);
  const double maxAbs = far.lowerMostSignificantBit() > extLong(-1000) ? toNearestDouble(far, MPFR_RNDA) : 1.0;
  filter = FloatFilter(value, maxAbs, 2);
}

template <class NT>
BigFloat ConstPolyRep<NT>::nonzeroRootLowerBound() const {
  const Polynomial<NT>& p0 = sturm_.sequence(0);
  if (!p0.coefficientAt(0).isZero()) return p0.rootLowerBound();
  // 0 is a root, once (P0 is square-free): the other roots are those of P0 / x.
  Polynomial<NT> q = p0;
  q.shiftPower(-1);
  return q.rootLowerBound();
}

template <class NT>
void ConstPolyRep<NT>::initBounds() {
  bounds = std::make_unique<NodeBounds>();
  bounds->d_e = sturm_.length() > 0 ? sturm_.sequence(0).actualDegree() : 0;
}

template <class NT>
void ConstPolyRep<NT>::computeExactBounds() {
  if (isZeroPoint(interval_)) {
    reduceToZero();
    return;
  }
  NodeBounds& b = *bounds;
  const Polynomial<NT>& p0 = sturm_.sequence(0);
  const BigFloat& l = interval_.first;
  const BigFloat& r = interval_.second;
  if (r.sign() <= 0) {
    b.sign = -1;
    b.uMSB = l.upperMostSignificantBit();
    b.lMSB = r.lowerMostSignificantBit();
  } else {
    b.sign = 1;
    b.uMSB = r.upperMostSignificantBit();
    b.lMSB = l.lowerMostSignificantBit();
  }
  b.measure = p0.lowerCoefficientNorm().upperMostSignificantBit() + extLong(1);
  b.v2p = b.v2m = b.v5p = b.v5m = 0;
  b.u25 = p0.rootUpperBound().upperMostSignificantBit() + extLong(1);
  b.high = b.u25;
  b.l25 = extLong(p0[p0.actualDegree()].ceilLog2());
  b.lc = b.l25;
  b.low = -nonzeroRootLowerBound().lowerMostSignificantBit();
  b.tc = extLong(p0.lowestNonzeroCoefficient().ceilLog2());
  if (rationalReduction) b.ratFlag = -1;
  b.boundsKnown = true;
  b.val = RealValue(BigFloat::intervalCenter(l, r));
}

template <class NT>
void ConstPolyRep<NT>::computeApprox(const extLong& rel, const extLong& abs) {
  const extLong t = rel - bounds->lMSB;
  const extLong bits = t < abs ? t : abs;
  // With no finite precision asked for, refinement would never end.
  if (bits.isNaN() || bits.isPositiveInfinity())
    reportDiagnostic("an unbounded precision asked of a polynomial root", "ConstPolyRep", __LINE__,
                     true);
  if (bits.isFinite()) interval_ = sturm_.refineInterval(interval_, bits.value() + 1);
  bounds->val = RealValue(BigFloat::intervalCenter(interval_.first, interval_.second));
}

template class ConstPolyRep<BigInt>;

Expr::Expr(const Polynomial<BigInt>& p, int i) : rep_(new ConstPolyRep<BigInt>(p, i)) {}

Expr polynomialRoot(const Polynomial<BigInt>& p, int i) { return Expr(p, i); }

Polynomial<BigInt> KAVU_algebraic_number_traits::construct_polynomial(const BigInt* c, int d) {
  Polynomial<BigInt> p(d, c);
  p.trimLeadingZeros();
  return p;
}

}  // namespace KAVU
