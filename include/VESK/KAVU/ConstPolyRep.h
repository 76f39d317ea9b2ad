#pragma once
// The expression leaf for one real root of an integer polynomial, chosen by
// its index (1 the smallest, -1 the largest, 0 the smallest non-negative).
//
// The node keeps the polynomial's Sturm sequence and an interval that
// isolates its root; the interval is narrowed in place whenever a bound or an
// approximation asks for more, never widened. Its ends never have 0 strictly
// between them, so they give the root's sign and magnitude.

#include <VESK/KAVU/Expr.h>
#include <VESK/KAVU/ExprRep.h>
#include <VESK/KAVU/poly/Polynomial.h>
#include <VESK/KAVU/poly/Sturm.h>

namespace KAVU {

template <class NT>
class ConstPolyRep final : public ConstRep, public Pooled<ConstPolyRep<NT>> {
 public:
  // A missing root ends the program through the diagnostics.
  ConstPolyRep(Polynomial<NT> p, int i);

  void initBounds() override;
  void computeExactBounds() override;
  void computeApprox(const extLong& rel, const extLong& abs) override;

  const Sturm<NT>& sturm() const { return sturm_; }
  const RootInterval& interval() const { return interval_; }

 private:
  // The lower bound of the root's magnitude: that of P0's non-zero roots.
  BigFloat nonzeroRootLowerBound() const;

  Sturm<NT> sturm_;
  RootInterval interval_;
};

extern template class ConstPolyRep<BigInt>;

// Root i of p as an exact number.
Expr polynomialRoot(const Polynomial<BigInt>& p, int i);

}  // namespace KAVU
