// Approximation of expression nodes to a relative and an absolute precision.
// Each node asks its operands for approximations precise enough that the
// errors add up to no more than requested, and keeps its last result.

#include <VESK/KAVU/ExprRep.h>

#include <VESK/KAVU/Diagnostics.h>
#include <VESK/KAVU/Settings.h>

#include "ExprDetail.h"

#include <iostream>

namespace KAVU {

using detail::minExt;

// The reference to bounds is valid only because approximate calls exactSign, which creates them;
// sign may answer from the filter alone.
RealValue ExprRep::approxValue(const extLong& rel, const extLong& abs) {
  if (sign() == 0) return RealValue::zero();
  approximate(rel, abs);
  return bounds->val;
}

void ExprRep::approximate(const extLong& rel, const extLong& abs) {
  if (sign() == 0) return;
  // The bounds are always known before a node is approximated.
  if (exactSign() == 0) return;
  NodeBounds& b = *bounds;
  if (precisionKnown(rel, abs)) return;
  // A kept rational is approximated directly, so the operands are not visited at all.
  if (rationalReduction && b.ratFlag > 0 && b.ratValue)
    b.val = RealValue(*b.ratValue).approx(rel, abs);
  else
    computeApprox(rel, abs);
  b.approxKnown = true;
  // kp is the base 2 logarithm of the error, which precisionKnown compares on later requests.
  b.kp = b.val.rep().ceilLog2Error();
}

// Meeting either precision is enough. With a lower bound of 3 for the value's leading bit, rel =
// 10 and abs = 20, the limit is max(-7, -20), so an error of 2^-7 passes.
bool ExprRep::precisionKnown(const extLong& rel, const extLong& abs) const {
  if (!bounds || !bounds->approxKnown) return false;
  const NodeBounds& b = *bounds;
  if (b.val.isExact()) return true;
  return b.kp <= max(b.val.lowerMostSignificantBit() - rel, -abs);
}

BigFloat ExprRep::approxBigFloat() {
  return approxValue(defaultRelativePrecision, defaultAbsolutePrecision).rep().toBigFloat();
}

double ExprRep::toDouble() {
  // The first request is kept only for what it leaves in the nodes.
  (void)approxValue(53, 1);
  return approxValue(53, 1024).rep().toDouble();
}

void ExprRep::print(std::ostream& out) {
  if (sign() == 0) {
    out << "0";
    return;
  }
  approxValue(defaultRelativePrecision, defaultAbsolutePrecision).rep().print(out);
}

std::ostream& operator<<(std::ostream& out, ExprRep& x) {
  x.print(out);
  return out;
}

void ExprRep::checkLMSB(const char* warning) const {
  const extLong& l = bounds->lMSB;
  if (l > extLong(-1073741824) && l < extLong(1073741824)) return;
  std::cerr << "lMSB = " << l << std::endl;
  reportDiagnostic(warning, __FILE__, __LINE__, false);
  // A non-zero node always has a finite lower bound; an infinite one would
  // leave the approximation unfounded.
  if (!l.isFinite()) reportDiagnostic("an infinite lMSB on a non-zero node", __FILE__, __LINE__, true);
}

// The double is exact, so it meets whatever precision is asked.
void ConstDoubleRep::computeApprox(const extLong&, const extLong&) { bounds->val = RealValue(filter.value); }

void ConstRealRep::computeApprox(const extLong& rel, const extLong& abs) { bounds->val = value.approx(rel, abs); }

// Negation adds no error, so the request is passed on unchanged.
void NegRep::computeApprox(const extLong& rel, const extLong& abs) {
  bounds->val = -child->approxValue(rel, abs);
}

// An error of 2^-2a in the operand can move the root by up to 2^-a near 0, hence the doubled
// precisions. For rel = 53 and abs = 10 the operand is asked for 114 and 28 bits; with lMSB = 0
// the root itself is taken to 28.
void SqrtRep::computeApprox(const extLong& rel, const extLong& abs) {
  NodeBounds& b = *bounds;
  extLong r = extLong(2) * rel + 8;
  extLong a = extLong(2) * abs + 8;
  extLong p = minExt(r - b.lMSB, a);
  RealValue c = child->approxValue(r, a);
  if (incrementalSqrt) {
    // Newton's iteration goes on from the last root.
    if (b.val.sign() == 0) b.val = c;
    // On the first call there is no earlier root, so the operand's value serves as the start.
    b.val = c.sqrt(p, b.val.rep().toBigFloat());
  } else {
    b.val = c.sqrt(p);
  }
}

// The error of one factor is multiplied by the size of the other, so each asks for as many more
// absolute bits as the other's uMSB. With s.uMSB = 10 and abs = 20 the first operand gets at least
// 35. The 1 - lMSB term holds a factor's error to half its least magnitude.
void MultRep::computeApprox(const extLong& rel, const extLong& abs) {
  checkLMSB("a huge lMSB in MulRep");
  const NodeBounds& f = *first->bounds;
  const NodeBounds& s = *second->bounds;
  extLong r = rel + 4;
  extLong af = max(extLong(1) - f.lMSB, s.uMSB + abs + 5);
  extLong as = max(extLong(1) - s.lMSB, f.uMSB + abs + 5);
  RealValue vs = second->approxValue(r, as);
  RealValue vf = first->approxValue(r, af);
  bounds->val = vf * vs;
}

// Relative needs are turned into absolute ones through lMSB: r = 60 and f.lMSB = -5 give af = 65,
// an error of 2^-60 times the least size of f. The floor of 2 on the absolute side stops a small
// abs from leaving the divisor's enclosure too wide. The division has its own precision p.
void DivRep::computeApprox(const extLong& rel, const extLong& abs) {
  checkLMSB("a huge lMSB in DivRep");
  const NodeBounds& b = *bounds;
  const NodeBounds& f = *first->bounds;
  const NodeBounds& s = *second->bounds;
  extLong r = minExt(rel + 7, max(b.uMSB + abs + 8, extLong(2)));
  extLong af = r - f.lMSB;
  extLong as = r - s.lMSB;
  extLong p = minExt(rel + 6, b.uMSB + abs + 7);
  RealValue vs = second->approxValue(r, as);
  RealValue vf = first->approxValue(r, af);
  bounds->val = divide(vf, vs, p);
}

template <class Op>
void AddSubRep<Op>::computeApprox(const extLong& rel, const extLong& abs) {
  // A zero operand has no finite lMSB to compute with, so the other operand alone gets the
  // request; in a difference it is negated.
  if (first->sign() == 0) {
    RealValue vs = second->approxValue(rel, abs);
    if constexpr (std::is_same_v<Op, Add>)
      bounds->val = vs;
    else
      bounds->val = Op()(vs);
    return;
  }
  if (second->sign() == 0) {
    bounds->val = first->approxValue(rel, abs);
    return;
  }
  checkLMSB("KAVU WARNING: a huge lMSB in AddSubRep");
  const NodeBounds& b = *bounds;
  const NodeBounds& f = *first->bounds;
  const NodeBounds& s = *second->bounds;
  // Cancellation eats leading bits, so an operand needs as many extra as it exceeds the result:
  // f.uMSB = 10, b.lMSB = -20 and rel = 53 give 87. An operand far below the result would come out
  // negative and is held at 0.
  extLong rf = max(f.uMSB - b.lMSB + rel + 4, extLong(0));
  extLong rs = max(s.uMSB - b.lMSB + rel + 4, extLong(0));
  extLong a = abs + 3;
  RealValue vs = second->approxValue(rs, a);
  RealValue vf = first->approxValue(rf, a);
  bounds->val = Op()(vf, vs);
}

template void AddSubRep<Add>::computeApprox(const extLong&, const extLong&);
template void AddSubRep<Sub>::computeApprox(const extLong&, const extLong&);

}  // namespace KAVU
