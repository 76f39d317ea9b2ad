#pragma once
// Sturm sequences of integer polynomials: counting, isolating and refining
// real roots.
//
// P0 is the square-free part of the input made primitive, P1 its derivative,
// and each further member minus the pseudo-remainder of the two before it (up
// to a positive factor). Signs are taken at exact dyadic BigFloat points, so
// every count is exact. Roots are numbered from the left (1 is the smallest),
// from the right for negative indices (-1 is the largest), and 0 names the
// smallest non-negative root.
//
// A RootInterval [first, second] holds exactly one root of P0; (1, 0) stands
// for a root that does not exist. Isolating intervals never have 0 strictly
// inside, so their ends give the root's sign and magnitude.

#include <VESK/KAVU/BigFloat.h>
#include <VESK/KAVU/BigInt.h>
#include <VESK/KAVU/poly/Polynomial.h>

#include <vector>

namespace KAVU {

// [first, second].
using RootInterval = BigFloatInterval;

// The interval (1, 0) of a missing root.
inline RootInterval noRoot() { return {BigFloat(1), BigFloat(0)}; }
inline bool isNoRoot(const RootInterval& I) { return I.first.compareMantissaValue(I.second) > 0; }

// The number of Newton steps one refinement may spend in total.
inline constexpr int newtonIterationBudget = 10000;

template <class NT>
class Sturm {
 public:
  explicit Sturm(Polynomial<NT> p);

  // Index of the last member of the sequence: the degree of the square-free
  // part in general; 0 for a non-zero constant and -1 for the zero
  // polynomial, which have no sequence.
  int length() const { return length_; }
  const Polynomial<NT>& sequence(int i) const { return seq_[i]; }
  const Polynomial<NT>& gcdPart() const { return gcdPart_; }
  const NT& content() const { return content_; }
  bool zeroDerivative() const { return zeroDerivative_; }

  int variationsAtPlusInfinity() const;
  int variationsAtMinusInfinity() const;
  // Sign changes along P1 .. P(length) at x, starting from the sign s of P0.
  int variationsAt(const BigFloat& x, int s) const;
  // Distinct roots in the closed interval [x, y], x <= y.
  int rootsInInterval(const BigFloat& x, const BigFloat& y) const;

  RootInterval rootInterval(int i) const;
  RootInterval bisectRootInterval(int i, const BigFloat& x, const BigFloat& y) const;
  RootInterval firstNonnegativeRootInterval() const;

  // N Newton steps from z; del receives the last correction, err its error
  // bound in units of its last place. A zero derivative keeps the iterate and
  // sets the zero-derivative flag.
  BigFloat newtonSteps(int N, BigFloat z, BigFloat& del, unsigned long& err);
  // Passes of 1, 2, 3, ... steps until the correction drops below 2^-a or the
  // budget runs out; del receives an upper bound of the last correction.
  BigFloat newtonIterE(int a, BigFloat z, BigFloat& del);
  bool isApproximateZero(const BigFloat& z) const;
  BigFloat newtonSeparationBound() const;
  // An interval around the root isolated by I whose width is below 2^-a, or
  // a point interval at the root; never wider than I.
  RootInterval refineInterval(const RootInterval& I, int a);

  // The sign of P0 at x.
  int signAt(const BigFloat& x) const;

 private:
  int length_ = -1;
  std::vector<Polynomial<NT>> seq_;
  Polynomial<NT> gcdPart_;
  NT content_{0};
  bool zeroDerivative_ = false;
};

extern template class Sturm<BigInt>;

}  // namespace KAVU
