#pragma once
// Univariate polynomials with integer coefficients, lowest power first.
//
// The nominal degree may exceed the true degree (leading zeros are kept until
// trimLeadingZeros); operations say which of the two they use. Division never
// leaves the integers: pseudoRemainder scales the dividend by small factors
// instead. Coefficients are shared copy-on-write numbers, so copying a
// polynomial copies handles only; arithmetic gives every changed coefficient
// a new body, so a change never shows through a copy.
// Real-valued queries (values, root bounds, norms) return BigFloats; a value
// at an exact point is exact.
//
// Only Polynomial<BigInt> is instantiated (in the library's sources).

#include <VESK/KAVU/BigFloat.h>
#include <VESK/KAVU/BigInt.h>

#include <vector>

namespace KAVU {

template <class NT>
class Polynomial {
 public:
  // The zero polynomial, degree -1.
  Polynomial() = default;
  // The constant 1 with nominal degree n (n >= -1; -1 gives the zero polynomial).
  explicit Polynomial(int n);
  // Degree n, coefficients c[0] .. c[n] shared.
  Polynomial(int n, const NT* c);

  int degree() const { return degree_; }
  int actualDegree() const;
  // Drops zero leading coefficients; the new degree, or -2 when nothing changed.
  int trimLeadingZeros();
  // Raises the nominal degree to n with zero coefficients; n, or -2 when n is
  // not above the degree.
  int growTo(int n);
  // Coefficient i, or 0 above the true degree.
  NT coefficientAt(int i) const;
  bool setCoefficient(int i, const NT& c);

  Polynomial& addInPlace(const Polynomial& q);
  Polynomial& subtractInPlace(const Polynomial& q);
  Polynomial& scaleBy(const NT& c);
  Polynomial& negateAll();
  // Multiplies by x^s; a negative s drops the lowest -s coefficients.
  Polynomial& shiftPower(int s);
  Polynomial& differentiateInPlace();

  // Divides by the content; the leading coefficient keeps its sign, and a
  // constant becomes its sign.
  Polynomial& makePrimitive();
  // One step of pseudo-division by b: removes the leading term of *this and
  // returns the multiplier m in the constant coefficient and the quotient term
  // q x^(n-deg b) shifted up by one.
  Polynomial reductionStep(const Polynomial& b);
  // Replaces *this (A) by its pseudo-remainder R by b and returns the
  // pseudo-quotient Q, with C·A = Q·b + R. C may be negative.
  Polynomial pseudoRemainder(const Polynomial& b, NT& C);
  Polynomial pseudoQuotient(const Polynomial& b);
  // Replaces *this by a remainder of the sign of minus the true remainder by
  // b, up to a positive factor: the step of a Sturm sequence.
  Polynomial& sturmRemainder(const Polynomial& b);
  // Replaces *this by its square-free part (up to a constant, possibly
  // negative) and returns gcd(p, p').
  Polynomial squareFreeSplit();

  // Horner's rule over the nominal degree.
  BigFloat evaluateAt(const BigFloat& x) const;
  // Largest |coefficient| below the true degree (the leading one left out).
  BigFloat coefficientHeight() const;
  // Every real root lies in [-R, R].
  BigFloat rootUpperBound() const;
  // Every non-zero root has absolute value at least L; 0 when 0 is a root.
  BigFloat rootLowerBound() const;
  BigFloat intervalSeparationBound() const;
  // sqrt of the sum of the squares of the coefficients below the true degree.
  BigFloat lowerCoefficientNorm() const;
  NT lowestNonzeroCoefficient() const;

  const NT& operator[](int i) const { return coeff_[i]; }

 private:
  int degree_ = -1;
  std::vector<NT> coeff_;  // degree_ + 1 entries
};

template <class NT>
NT integerContent(const Polynomial<NT>& p);

template <class NT>
Polynomial<NT> derivativeOf(const Polynomial<NT>& p);

// Positive leading coefficient; the zero polynomial when both are zero.
template <class NT>
Polynomial<NT> polynomialGcd(const Polynomial<NT>& p, const Polynomial<NT>& q);

extern template class Polynomial<BigInt>;
extern template BigInt integerContent(const Polynomial<BigInt>&);
extern template Polynomial<BigInt> derivativeOf(const Polynomial<BigInt>&);
extern template Polynomial<BigInt> polynomialGcd(const Polynomial<BigInt>&,
                                                 const Polynomial<BigInt>&);

}  // namespace KAVU
