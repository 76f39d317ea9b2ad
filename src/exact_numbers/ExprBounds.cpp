// Exact signs of expression nodes: the degree walk, the bounds of each node
// kind, root bounds and the precision search of sums that may cancel.

#include <VESK/KAVU/ExprRep.h>

#include <VESK/KAVU/Diagnostics.h>
#include <VESK/KAVU/ExprStatus.h>
#include <VESK/KAVU/Settings.h>

#include "ExprDetail.h"

#include <functional>
#include <iostream>

namespace KAVU {

using detail::floorHalf;
using detail::minExt;

namespace {

const extLong& infinity() { return extLong::positiveInfinity(); }
const extLong& minusInfinity() { return extLong::negativeInfinity(); }

// Sign, measure and root-bound parameters of an exact value, as a leaf has
// them (the MSB bounds are set apart).
void setRationalBounds(NodeBounds& b, const RealValue& r) {
  b.sign = r.sign();
  long bits = r.rep().bitLengthAtLeastOne();
  // Bit lengths from 2^31 - 1 on count as unbounded.
  b.measure = bits >= 2147483647L ? infinity() : extLong(bits);
  r.rep().factorBounds(b.u25, b.l25, b.v2p, b.v2m, b.v5p, b.v5m);
  // u bounds the bits of the numerator and l those of the denominator, each put together from
  // powers of two, powers of five and the remaining part. With v2p = 3, v5p = 1 and u25 = 0, u is
  // 3 + 3 = 6, which covers 40.
  extLong u = b.u25 + b.v2p + ceilTimesLog2Of5(b.v5p);
  extLong l = b.l25 + b.v2m + ceilTimesLog2Of5(b.v5m);
  if (l != 0) {
    b.high = u - l + 1;
    // low bounds the reciprocal in the way high bounds the value, which is why DivRep adds the
    // divisor's low to high.
    b.low = extLong(2) - b.high;
  } else {
    b.high = u;
    b.low = extLong(1) - u;
  }
  b.lc = l;
  b.tc = u;
}

// The exact rational value is kept (under rational reduction).
bool hasRational(const NodeBounds& b) { return b.ratFlag > 0 && b.ratValue != nullptr; }

// Under rational reduction, a node over two rational operands becomes the
// exact rational result; otherwise it is marked as not rational.
template <class Combine>
bool reducedToRational(ExprRep& node, const NodeBounds& f, const NodeBounds& s, Combine combine) {
  if (!rationalReduction) return false;
  if (!hasRational(f) || !hasRational(s)) {
    // A flag of -1 makes hasRational fail for the nodes above as well, so they keep to the general
    // bounds.
    node.bounds->ratFlag = -1;
    return false;
  }
  int flag = f.ratFlag + s.ratFlag;
  node.reduceToBigRat(combine(*f.ratValue, *s.ratValue));
  // reduceToBigRat leaves ratFlag to its caller. Without a positive flag hasRational would ignore
  // the value just stored.
  node.bounds->ratFlag = flag;
  return true;
}

}  // namespace

// A certain filter answers without creating any bounds, so code that reads bounds has to go
// through exactSign.
int ExprRep::sign() {
  if (filter.isSignCertain()) return filter.sign();
  return exactSign();
}

// The degree comes before the bounds, because a sum uses d_e for its measure and its root bound.
int ExprRep::exactSign() {
  if (!bounds) initBounds();
  if (!bounds->boundsKnown) {
    computeDegreeBound();
    computeExactBounds();
  }
  return bounds->sign;
}

// Parents read their operands' bounds field by field, so a sign from the filter would not do here.
void ExprRep::ensureExactBounds(ExprRep& x) {
  if (!x.bounds) x.initBounds();
  if (!x.bounds->boundsKnown) {
    x.computeDegreeBound();
    x.computeExactBounds();
  }
}

// Each node's degree is taken over its own sub-expression, with every shared
// node counted once; the walk's marks are all gone before it returns.
void ExprRep::computeDegreeBound() {
  extLong d = degreeBound();
  clearVisited();
  bounds->d_e = d;
}

// Returns the smallest of the available root bounds, as a number of bits: a value other than 0 has
// at least magnitude 2^-bound. With measure = 20, d_e = 2, high = 5 and lc = 3, the first minimum
// is 1 * 5 + 3 = 8.
extLong ExprRep::computeBound() const {
  const NodeBounds& b = *bounds;
  extLong r = minExt(b.measure, (b.d_e - 1) * b.high + b.lc);
  extLong factor = infinity();
  if (!b.v2p.isPositiveInfinity() && !b.v2m.isPositiveInfinity()) {
    factor = b.l25 + b.u25 * (b.d_e - 1) - (b.v2p - b.v2m) - ceilTimesLog2Of5(b.v5p - b.v5m);
    // An undefined result must not win the minimum, so it counts as no bound.
    if (factor.isNaN()) factor = infinity();
  }
  return minExt(r, factor);
}

// Takes over the bounds of the operand that remains when the other is 0, and its approximation if
// there is one. The filter stays this node's own, and a caller that subtracts o corrects sign and
// value afterwards.
void ExprRep::reduceTo(const ExprRep& o) {
  NodeBounds& b = *bounds;
  const NodeBounds& s = *o.bounds;
  if (s.approxKnown) {
    b.val = s.val;
    b.kp = s.kp;
    b.approxKnown = true;
    b.boundsKnown = true;
  }
  b.d_e = s.d_e;
  b.sign = s.sign;
  b.uMSB = s.uMSB;
  b.lMSB = s.lMSB;
  b.measure = s.measure;
  b.u25 = s.u25;
  b.l25 = s.l25;
  b.v2p = s.v2p;
  b.v2m = s.v2m;
  b.v5p = s.v5p;
  b.v5m = s.v5m;
  b.high = s.high;
  b.low = s.low;
  b.lc = s.lc;
  b.tc = s.tc;
  if (rationalReduction) {
    if (hasRational(s)) {
      b.ratFlag = s.ratFlag + 1;
      b.ratValue = std::make_unique<BigRat>(*s.ratValue);
    } else {
      b.ratFlag = -1;
    }
  }
}

// Makes the node an exact 0. An error exponent of minus infinity lets later requests pass as
// already met, and degree 1 with empty bounds adds nothing to the nodes above.
void ExprRep::reduceToZero() {
  NodeBounds& b = *bounds;
  b.val = RealValue::zero();
  b.approxKnown = true;
  b.boundsKnown = true;
  b.kp = minusInfinity();
  b.d_e = 1;
  b.visited = false;
  b.sign = 0;
  b.uMSB = b.lMSB = minusInfinity();
  b.measure = b.v2p = b.v2m = b.v5p = b.v5m = b.u25 = b.l25 = b.high = b.lc = b.tc = 0;
  b.low = 1;
  if (rationalReduction) {
    if (b.ratFlag < 1) {
      b.ratFlag = 1;
    } else {
      b.ratFlag += 1;
    }
    b.ratValue = std::make_unique<BigRat>(0);
  }
}

void ExprRep::reduceToBigRat(const BigRat& q) {
  NodeBounds& b = *bounds;
  RealValue r(q);
  b.val = r;
  // The value is set but not marked as an approximation, so the next request rounds the rational
  // to the precision it asks for.
  b.approxKnown = false;
  b.boundsKnown = true;
  b.kp = minusInfinity();
  b.d_e = 1;
  b.uMSB = b.lMSB = r.rep().mostSignificantBit;
  setRationalBounds(b, r);
  b.ratValue = std::make_unique<BigRat>(q);
}

// Leaves

void ConstRep::initBounds() {
  bounds = std::make_unique<NodeBounds>();
  bounds->d_e = 1;
}

extLong ConstRep::degreeBound() {
  // A second visit gives 1, the neutral factor of the degree product.
  if (bounds->visited) return 1;
  bounds->visited = true;
  return bounds->d_e;
}

void ConstRep::clearVisited() { bounds->visited = false; }

void ConstRep::computeLeafBounds(const RealValue& r) {
  NodeBounds& b = *bounds;
  if (r.isExact()) {
    // For an exact value both bounds are the true leading bit.
    b.uMSB = b.lMSB = r.rep().mostSignificantBit;
  } else {
    b.uMSB = r.upperMostSignificantBit();
    b.lMSB = r.lowerMostSignificantBit();
    reportDiagnostic("Leaves in DAG is not exact!", __FILE__, __LINE__, true);
  }
  setRationalBounds(b, r);
  if (rationalReduction) {
    b.ratFlag = 1;
    b.ratValue = std::make_unique<BigRat>(r.rep().toBigRat());
  }
  b.boundsKnown = true;
}

void ConstDoubleRep::computeExactBounds() { computeLeafBounds(RealValue(filter.value)); }

void ConstRealRep::computeExactBounds() { computeLeafBounds(value); }

// One-operand nodes

void UnaryOpRep::initBounds() {
  // A node with bounds has operands with bounds, all the way down. The degree walk and
  // clearVisited rely on this and read them unchecked.
  if (!child->bounds) child->initBounds();
  bounds = std::make_unique<NodeBounds>();
}

void UnaryOpRep::clearVisited() {
  // Stopping at an unmarked node keeps the walk short when operands are shared, since their part
  // has already been dealt with.
  if (!bounds->visited) return;
  bounds->visited = false;
  child->clearVisited();
}

extLong NegRep::degreeBound() {
  if (bounds->visited) return 1;
  bounds->visited = true;
  return child->degreeBound();
}

// A root can double the degree, so sqrt(2) + sqrt(3) gets 4, while sqrt(2) times the same node
// gets 2.
extLong SqrtRep::degreeBound() {
  if (bounds->visited) return 1;
  bounds->visited = true;
  return extLong(2) * child->degreeBound();
}

void NegRep::computeExactBounds() {
  ensureExactBounds(*child);
  NodeBounds& b = *bounds;
  const NodeBounds& c = *child->bounds;
  // Only the sign changes under negation; the bounds describe magnitudes and are copied.
  if (c.sign == 0) {
    reduceToZero();
    return;
  }
  if (rationalReduction) {
    if (hasRational(c)) {
      int flag = c.ratFlag + 1;
      reduceToBigRat(-*c.ratValue);
      b.ratFlag = flag;
      return;
    }
    b.ratFlag = -1;
  }
  b.sign = -c.sign;
  b.uMSB = c.uMSB;
  b.lMSB = c.lMSB;
  b.measure = c.measure;
  b.u25 = c.u25;
  b.l25 = c.l25;
  b.v2p = c.v2p;
  b.v2m = c.v2m;
  b.v5p = c.v5p;
  b.v5m = c.v5m;
  b.high = c.high;
  b.low = c.low;
  b.lc = c.lc;
  b.tc = c.tc;
  b.boundsKnown = true;
}

void SqrtRep::computeExactBounds() {
  ensureExactBounds(*child);
  NodeBounds& b = *bounds;
  const NodeBounds& c = *child->bounds;
  // A root is never kept as a rational, not even that of 4.
  if (rationalReduction) b.ratFlag = -1;
  b.sign = c.sign;
  if (b.sign < 0) reportDiagnostic("squareroot is called with negative operand.", __FILE__, __LINE__, true);
  // An operand with uMSB = 5 is below 64 and its root below 8, so the leading bit is at most 2 = 5
  // / 2.
  b.uMSB = c.uMSB / 2;
  // Rounded down: truncation would claim up to sqrt(2) too much for an odd
  // negative lMSB, and a sum's dominance test trusts the claim.
  b.lMSB = floorHalf(c.lMSB);
  b.measure = c.measure;
  // a measures the denominator N / D's lower part and bb the numerator, both in bits.
  extLong a = c.v2m + ceilTimesLog2Of5(c.v5m) + c.l25;
  extLong bb = c.v2p + ceilTimesLog2Of5(c.v5p) + c.u25;
  extLong s2 = c.v2p + c.v2m;
  extLong s5 = c.v5p + c.v5m;
  // The halved exponent goes to the side that dominates; the remainder of an
  // odd exponent stays under the root with the part prime to 2 and 5.
  auto rest = [](const extLong& s, const extLong& half) {
    // With an infinite half the subtraction would be infinity minus infinity.
    return half.isPositiveInfinity() ? infinity() : s - extLong(2) * half;
  };
  // For a larger numerator the root is written as sqrt(N * D) / D, so the denominator's parts stay
  // and the others are halved. With v2p = 5 and v2m = 0, v2p becomes 2 and one factor of two stays
  // under the root, counted by r2. The other branch uses N / sqrt(N * D) in the same way.
  if (bb >= a) {
    b.v2p = s2 / 2;
    b.v2m = c.v2m;
    extLong r2 = rest(s2, b.v2p);
    b.v5p = s5 / 2;
    b.v5m = c.v5m;
    extLong r5 = rest(s5, b.v5p);
    // The added 1 makes the halving round up, so the bound still covers an odd sum.
    b.u25 = (c.u25 + c.l25 + r2 + ceilTimesLog2Of5(r5) + 1) / 2;
    b.l25 = c.l25;
  } else {
    b.v2p = c.v2p;
    b.v2m = s2 / 2;
    extLong r2 = rest(s2, b.v2m);
    b.v5p = c.v5p;
    b.v5m = s5 / 2;
    extLong r5 = rest(s5, b.v5m);
    b.u25 = c.u25;
    b.l25 = (c.u25 + c.l25 + r2 + ceilTimesLog2Of5(r5) + 1) / 2;
  }
  b.high = (c.high + 1) / 2;
  b.low = c.low / 2;
  b.lc = c.lc;
  b.tc = c.tc;
  b.boundsKnown = true;
}

// Two-operand nodes

void BinOpRep::initBounds() {
  if (!first->bounds) first->initBounds();
  if (!second->bounds) second->initBounds();
  bounds = std::make_unique<NodeBounds>();
}

// Multiplies the operand degrees. Nodes reached before contribute 1, so the order of the two calls
// does not change the product.
extLong BinOpRep::degreeBound() {
  if (bounds->visited) return 1;
  bounds->visited = true;
  extLong s = second->degreeBound();
  return s * first->degreeBound();
}

void BinOpRep::clearVisited() {
  if (!bounds->visited) return;
  bounds->visited = false;
  first->clearVisited();
  second->clearVisited();
}

void MultRep::computeExactBounds() {
  ensureExactBounds(*first);
  ensureExactBounds(*second);
  NodeBounds& b = *bounds;
  const NodeBounds& f = *first->bounds;
  const NodeBounds& s = *second->bounds;
  // Zero is handled first, as its infinite MSB bounds would spoil the sums below.
  if (f.sign == 0 || s.sign == 0) {
    reduceToZero();
    return;
  }
  if (reducedToRational(*this, f, s, std::multiplies<>())) return;
  const extLong& df = f.d_e;
  const extLong& ds = s.d_e;
  // Two factors with leading bits 1 and 1 lie below 4 each, so the product is below 16 and its
  // leading bit is at most 3, as for 3 * 3 = 9.
  b.uMSB = f.uMSB + s.uMSB + 1;
  b.lMSB = f.lMSB + s.lMSB;
  b.sign = s.sign * f.sign;
  // Each measure is weighted with the degree of the other operand.
  b.measure = f.measure * ds + s.measure * df;
  b.v2p = f.v2p + s.v2p;
  b.v2m = f.v2m + s.v2m;
  b.v5p = f.v5p + s.v5p;
  b.v5m = f.v5m + s.v5m;
  b.u25 = f.u25 + s.u25;
  b.l25 = f.l25 + s.l25;
  b.high = f.high + s.high;
  b.low = f.low + s.low;
  b.lc = ds * f.lc + df * s.lc;
  b.tc = minExt(ds * f.tc + df * s.tc, b.measure);
  b.boundsKnown = true;
}

void DivRep::computeExactBounds() {
  ensureExactBounds(*first);
  ensureExactBounds(*second);
  NodeBounds& b = *bounds;
  const NodeBounds& f = *first->bounds;
  const NodeBounds& s = *second->bounds;
  // A zero divisor gets this far when abortOnError is cleared and the node was built all the same;
  // the report ends the process.
  if (s.sign == 0) reportDiagnostic("zero divisor.", __FILE__, __LINE__, true);
  if (f.sign == 0) {
    reduceToZero();
    return;
  }
  if (reducedToRational(*this, f, s, std::divides<>())) return;
  const extLong& df = f.d_e;
  const extLong& ds = s.d_e;
  // The largest quotient comes from the smallest divisor and the other way round. For 1/3 the
  // lower bound is 0 - 1 - 1 = -2, and 1/3 is indeed at least 1/4.
  b.uMSB = f.uMSB - s.lMSB;
  b.lMSB = f.lMSB - s.uMSB - 1;
  b.sign = s.sign * f.sign;
  b.measure = f.measure * ds + s.measure * df;
  // Dividing swaps the divisor's two sides: its p fields meet the m fields of the dividend, and
  // u25 with l25, high with low and lc with tc do likewise.
  b.v2p = f.v2p + s.v2m;
  b.v2m = f.v2m + s.v2p;
  b.v5p = f.v5p + s.v5m;
  b.v5m = f.v5m + s.v5p;
  b.u25 = f.u25 + s.l25;
  b.l25 = f.l25 + s.u25;
  b.high = f.high + s.low;
  b.low = f.low + s.high;
  b.lc = ds * f.lc + df * s.tc;
  b.tc = minExt(ds * f.tc + df * s.lc, b.measure);
  b.boundsKnown = true;
}

namespace {

template <class Op>
constexpr bool isSum = std::is_same_v<Op, Add>;

template <class Op>
int opSign(int s) {
  // The second operand of a difference counts with its sign turned.
  return isSum<Op> ? s : -s;
}

template <class Op>
RealValue opUnary(const RealValue& x) {
  if constexpr (isSum<Op>)
    return x;
  else
    return Op()(x);
}

}  // namespace

template <class Op>
void AddSubRep<Op>::computeExactBounds() {
  ensureExactBounds(*first);
  ensureExactBounds(*second);
  NodeBounds& b = *bounds;
  const NodeBounds& f = *first->bounds;
  const NodeBounds& s = *second->bounds;
  const int sf = f.sign;
  const int ss = s.sign;
  // A zero operand: the node is the other one.
  if (sf == 0 && ss == 0) {
    reduceToZero();
    return;
  }
  if (sf == 0) {
    reduceTo(*second);
    // 0 - s is -s, so both the sign and the copied value are turned; for a sum they stay.
    b.sign = opSign<Op>(ss);
    b.val = opUnary<Op>(b.val);
    return;
  }
  if (ss == 0) {
    reduceTo(*first);
    return;
  }
  if (reducedToRational(*this, f, s, Op())) return;
  const extLong& df = f.d_e;
  const extLong& ds = s.d_e;
  b.measure = f.measure * ds + s.measure * df + b.d_e;
  // Over the common denominator the two terms share the smaller power of two. For 8 + 2 that is
  // min(1, 3) = 1, as 10 = 2 * (4 + 1).
  b.v2p = minExt(f.v2m + s.v2p, f.v2p + s.v2m);
  b.v2m = f.v2m + s.v2m;
  b.v5p = minExt(f.v5m + s.v5p, f.v5p + s.v5m);
  b.v5m = f.v5m + s.v5m;
  // Subtracting an infinite power below would give an undefined result.
  if (b.v2p.isPositiveInfinity() || b.v5p.isPositiveInfinity()) {
    b.u25 = infinity();
  } else {
    // p and q bound the two terms after the shared powers are taken out. In 8 + 2 the first keeps
    // 3 - 1 = 2 bits, and the 1 added to the maximum allows for the carry.
    extLong p = (f.v2p + s.v2m - b.v2p) + ceilTimesLog2Of5(f.v5p + s.v5m - b.v5p) + f.u25 + s.l25;
    extLong q = (f.v2m + s.v2p - b.v2p) + ceilTimesLog2Of5(f.v5m + s.v5p - b.v5p) + f.l25 + s.u25;
    b.u25 = extLong(1) + max(p, q);
  }
  b.l25 = f.l25 + s.l25;
  b.lc = ds * f.lc + df * s.lc;
  b.tc = b.measure;
  b.high = max(f.high, s.high) + 1;
  b.low = minExt(b.measure, (b.d_e - 1) * b.high + b.lc);

  const extLong u = max(f.uMSB, s.uMSB);
  const extLong m = max(f.lMSB, s.lMSB);
  const bool mayCancel = isSum<Op> ? sf != ss : sf == ss;
  // Without cancellation the result is at least as large as the larger operand and less than twice
  // its upper limit.
  if (!mayCancel) {
    b.uMSB = u + 1;
    b.lMSB = m;
    b.sign = sf;
  } else {
    b.uMSB = u;
    // A gap of two bits rules out a sign change. With f.lMSB = 5 and s.uMSB = 3, f is at least 32
    // and s below 16, so more than 16 = 2^4 remains, which gives lMSB = 5 - 1.
    if (f.lMSB >= s.uMSB + 2) {
      // the first operand dominates
      b.lMSB = f.lMSB - 1;
      b.sign = sf;
    } else if (s.lMSB >= f.uMSB + 2) {
      // the second operand dominates
      b.lMSB = s.lMSB - 1;
      b.sign = opSign<Op>(ss);
    } else if (filter.isSignCertain()) {
      // The filter was computed with the node, so a certain sign here saves the whole search.
      b.sign = filter.sign();
      b.lMSB = filter.lMSB();
      b.uMSB = filter.uMSB();
    } else {
      searchSign();
    }
  }
  b.boundsKnown = true;
}

namespace {

// Sets the node's sign and MSB bounds from v when v excludes 0.
bool decideFrom(NodeBounds& b, const RealValue& v) {
  // An enclosure that contains 0 decides nothing and leaves the bounds untouched.
  if (v.rep().isZero()) return false;
  b.lMSB = v.lowerMostSignificantBit();
  b.uMSB = v.upperMostSignificantBit();
  b.sign = v.sign();
  return true;
}

}  // namespace

// Evaluates both operands with growing absolute precision until the enclosure of the result
// excludes 0. If that has not happened when the root bound is passed, the value must be 0.
template <class Op>
void AddSubRep<Op>::searchSign() {
  NodeBounds& b = *bounds;
  extLong bound = computeBound();
  if (bound <= 0) bound = 1;
  auto difference = [this](const extLong& p) {
    // An infinite relative precision takes the relative test out of precisionKnown, so only the
    // absolute one counts.
    RealValue vs = second->approxValue(infinity(), p);
    RealValue vf = first->approxValue(infinity(), p);
    return Op()(vf, vs);
  };

  // At absolute precision bound + 3 the two operands' errors add up to a
  // quarter of 2^-bound, the least magnitude of a non-zero value; the value
  // is called 0 only once the enclosure itself is narrower than half of that.
  auto closingPasses = [&] {
    // With bound = 10 the first pass uses 13 bits, and the loop stops at an error below 2^-11. An
    // enclosure that narrow around 0 has no room for a value of 2^-10.
    for (extLong p = bound + 3;; p = p + 2) {
      RealValue v = difference(p);
      if (decideFrom(b, v)) return;
      if (v.rep().ceilLog2Error() < -bound - 1) break;
    }
    b.lMSB = minusInfinity();
    b.sign = 0;
  };

  if (!progressiveEvaluation) {
    // Goes straight to the root bound in one pass, without trying cheaper precisions.
    if (decideFrom(b, difference(bound + 1))) return;
    b.sign = 0;
    // One pass at bound + 1 cannot exclude 0 for every value of magnitude
    // 2^-bound either.
    if (bound.isPositiveInfinity())
      reportDiagnostic(
          "AddSubRep:root bound has exceeded the maximum size\n"
          "             but we still cannot decide zero.\n",
          __FILE__, __LINE__, false);
    else
      closingPasses();
    return;
  }

  // Starting low pays off because a sum far from 0 is decided in the first passes. From 64 bits
  // with bound = 1000 the passes run at 64, 128, 256 and 512; 1024 is past the limit of 1001 and
  // leaves the rest to closingPasses.
  extLong p = minExt(initialProgressivePrecision, extLong(bound.value()));
  const extLong limit = bound + 1;
  // These defaults stand if the search gives up below; decideFrom overwrites them on success.
  b.lMSB = minusInfinity();
  b.sign = 0;
  escapePrecisionStatus = 0;
  while (p < limit) {
    if (decideFrom(b, difference(p))) return;
    // The precision goes on doubling until a pass has run above escapePrecision.
    if (p <= escapePrecision) {
      p = p * 2;
      continue;
    }
    // Given up: the value is taken as 0.
    escapePrecisionStatus = -static_cast<long>(p.value());
    reportDiagnostic("Escape precision triggered at", __FILE__, __LINE__, false);
    if (escapePrecisionNotice) std::cout << "Escape Precision triggered at " << escapePrecision << " bits" << std::endl;
    return;
  }
  // With an infinite bound the closing passes could never finish, so the process ends here
  // instead.
  if (limit.isPositiveInfinity())
    reportDiagnostic(
        "AddSubRep: root bound has exceeded the maximum size\n"
        "             but we still cannot decide zero.\n",
        __FILE__, __LINE__, true);
  // The doubling can stop below the root bound.
  closingPasses();
}

template void AddSubRep<Add>::computeExactBounds();
template void AddSubRep<Sub>::computeExactBounds();
template void AddSubRep<Add>::searchSign();
template void AddSubRep<Sub>::searchSign();

}  // namespace KAVU
