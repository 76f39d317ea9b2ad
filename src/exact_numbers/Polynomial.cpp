/*
 * Implements dense polynomials with the coefficient of x^i at index i, together with division, gcd
 * and bounds on their roots. The stored degree is only nominal: the top coefficients may be zero
 * until they are trimmed, and the zero polynomial has actual degree -1. Division stays within the
 * integers by multiplying the dividend instead of forming fractions. One reduction step cancels
 * the leading term, pseudoRemainder repeats it, and the gcd, the square-free split and the Sturm
 * remainder build on that. Many methods change the object in place, so callers that still need the
 * operand copy it first.
 */
#include <VESK/KAVU/poly/Polynomial.h>

#include <VESK/KAVU/Expr.h>
#include <VESK/KAVU/Settings.h>

#include <algorithm>
#include <iostream>

namespace KAVU {

namespace {

template <class NT>
bool divides(const NT& a, const NT& b) {
  // The quotient of integers drops its fraction, so the product returns b only when nothing was
  // lost: 7 / 2 * 2 is 6, not 7. The divisor a must not be zero.
  return b / a * a == b;
}

template <class NT>
NT largestAbs(const Polynomial<NT>& p, int from, int to) {
  // An empty range yields 0, which is what the bounds below get for a constant.
  NT m(0);
  for (int i = from; i <= to; ++i)
    if (abs(p[i]) > m) m = abs(p[i]);
  return m;
}

// The centre of an exact quotient's approximation: first to the precisions
// given, then to the library's default ones.
BigFloat approximateQuotient(const BigInt& n, const BigInt& d, const extLong& rel, const extLong& abs) {
  const Expr q = Expr(n) / Expr(d);
  (void)q.rep()->approxValue(rel, abs);
  const BigFloat v = q.approxBigFloat();
  return BigFloat(v.mantissa(), 0, v.exponent());
}

}  // namespace

template <class NT>
Polynomial<NT>::Polynomial(int n) : degree_(n) {
  // The result is the constant 1 with room up to x^n, so Polynomial(0) means 1, not 0. A negative
  // n leaves no coefficients.
  if (n >= 0) {
    coeff_.assign(n + 1, NT(0));
    coeff_[0] = NT(1);
  }
}

template <class NT>
Polynomial<NT>::Polynomial(int n, const NT* c) : degree_(n) {
  if (n >= 0) coeff_.assign(c, c + n + 1);
}

template <class NT>
int Polynomial<NT>::actualDegree() const {
  int d = degree_;
  while (d >= 0 && coeff_[d].sign() == 0) --d;
  return d;
}

template <class NT>
int Polynomial<NT>::trimLeadingZeros() {
  int d = actualDegree();
  // The marker for "nothing changed" is -2, because -1 is a real result: the degree of the zero
  // polynomial.
  if (d == degree_) return -2;
  degree_ = d;
  coeff_.resize(d + 1);
  return d;
}

template <class NT>
int Polynomial<NT>::growTo(int n) {
  if (n <= degree_ || n < 0) return -2;
  coeff_.resize(n + 1, NT(0));
  degree_ = n;
  return n;
}

template <class NT>
NT Polynomial<NT>::coefficientAt(int i) const {
  return i <= actualDegree() ? coeff_[i] : NT(0);
}

template <class NT>
bool Polynomial<NT>::setCoefficient(int i, const NT& c) {
  // The limit is the nominal degree, so a higher power needs growTo first. Storing a zero at the
  // top does not lower the degree.
  if (i < 0 || i > degree_) return false;
  coeff_[i] = c;
  return true;
}

template <class NT>
Polynomial<NT>& Polynomial<NT>::addInPlace(const Polynomial& q) {
  // Growing first gives every coefficient of q a partner. Leading terms may cancel, and the degree
  // then stays nominal until trimmed.
  if (degree_ < q.degree_) growTo(q.degree_);
  for (int i = 0; i <= q.degree_; ++i) coeff_[i] = coeff_[i] + q.coeff_[i];
  return *this;
}

template <class NT>
Polynomial<NT>& Polynomial<NT>::subtractInPlace(const Polynomial& q) {
  if (degree_ < q.degree_) growTo(q.degree_);
  for (int i = 0; i <= q.degree_; ++i) coeff_[i] = coeff_[i] - q.coeff_[i];
  return *this;
}

template <class NT>
Polynomial<NT>& Polynomial<NT>::scaleBy(const NT& c) {
  for (int i = 0; i <= degree_; ++i) coeff_[i] = coeff_[i] * c;
  return *this;
}

template <class NT>
Polynomial<NT>& Polynomial<NT>::negateAll() {
  for (int i = 0; i <= degree_; ++i) coeff_[i] = -coeff_[i];
  return *this;
}

template <class NT>
Polynomial<NT>& Polynomial<NT>::shiftPower(int s) {
  // Multiplies by x^s; a negative s drops the lowest terms instead. Shifting 3x^2 + 2x + 1 by -1
  // gives c = 1 and leaves 3x + 2.
  if (s == 0) return *this;
  const int c = s + actualDegree();
  if (c < 0) {
    degree_ = -1;
    coeff_.clear();
    return *this;
  }
  std::vector<NT> shifted(c + 1, NT(0));
  for (int j = std::max(s, 0); j <= c; ++j) shifted[j] = coeff_[j - s];
  coeff_ = std::move(shifted);
  degree_ = c;
  return *this;
}

template <class NT>
Polynomial<NT>& Polynomial<NT>::differentiateInPlace() {
  if (degree_ < 0) return *this;
  // Going upward, each coefficient is read before its slot is overwritten. For a constant the loop
  // does nothing and the removal below leaves the zero polynomial.
  for (int i = 1; i <= degree_; ++i) coeff_[i - 1] = NT(i) * coeff_[i];
  coeff_.pop_back();
  --degree_;
  return *this;
}

template <class NT>
NT integerContent(const Polynomial<NT>& p) {
  const int d = p.actualDegree();
  if (d < 0) return NT(0);
  if (d == 0) return abs(p[0]);
  NT g = p[d];
  for (int i = d - 1; i >= 0; --i) {
    g = gcd(g, p[i]);
    // No later coefficient can change a gcd of 1.
    if (g == NT(1)) break;
  }
  return g;
}

template <class NT>
Polynomial<NT> derivativeOf(const Polynomial<NT>& p) {
  Polynomial<NT> r(p);
  r.differentiateInPlace();
  return r;
}

template <class NT>
Polynomial<NT>& Polynomial<NT>::makePrimitive() {
  const int d = actualDegree();
  if (d < 0) return *this;
  if (d == 0) {
    // A constant keeps its sign but loses its size: -6 becomes -1.
    coeff_[0] = NT(coeff_[0].sign() > 0 ? 1 : -1);
    return *this;
  }
  const NT g = integerContent(*this);
  if (g == NT(1) && coeff_[d].sign() > 0) return *this;
  for (int i = 0; i <= d; ++i) coeff_[i] = divExact(coeff_[i], g);
  return *this;
}

// Replaces this polynomial by m * this - q * x^(n - bd) * b, which cancels the leading term. The
// result packs both multipliers: m at index 0 and q one place above its true power. Dividing 4x^2
// by 6x has c = 4, e = 6 and g = 2, hence m = 3 and q = 2. Both leading coefficients must be
// non-zero, so the caller trims first.
template <class NT>
Polynomial<NT> Polynomial<NT>::reductionStep(const Polynomial& b) {
  if (b.degree_ < 0) return Polynomial();
  const int bd = b.degree_;
  const int n = degree_;
  if (n < bd) return Polynomial(0);
  Polynomial r(n - bd + 1);
  Polynomial s(b);
  s.shiftPower(n - bd);
  const NT c = coeff_[n];
  const NT e = s.coeff_[n];
  // Multipliers as small as divisibility allows keep the sequence's
  // coefficients short.
  NT m(1), q(1);
  if (divides(e, c)) {
    q = divExact(c, e);
    s.scaleBy(q);
  } else if (divides(c, e)) {
    m = divExact(e, c);
    scaleBy(m);
  } else {
    const NT g = gcd(c, e);
    if (g == NT(1)) {
      m = e;
      q = c;
    } else {
      m = divExact(e, g);
      q = divExact(c, g);
    }
    scaleBy(m);
    s.scaleBy(q);
  }
  r.coeff_[0] = m;
  r.coeff_[n - bd + 1] = q;
  subtractInPlace(s);
  // The caller's loop ends only because the degree drops here at every step.
  trimLeadingZeros();
  return r;
}

// Leaves the remainder in this polynomial and returns the quotient, keeping C * original =
// quotient * b + remainder. C collects the multipliers of all steps and may be negative.
template <class NT>
Polynomial<NT> Polynomial<NT>::pseudoRemainder(const Polynomial& b, NT& C) {
  trimLeadingZeros();
  Polynomial bt(b);
  bt.trimLeadingZeros();
  C = NT(1);
  if (bt.degree_ < 0) {
    std::cout << "ERROR in Polynomial<NT>::pseudoRemainder :\n"
              << "    -- divide by zero polynomial" << std::endl;
    return Polynomial(0);
  }
  if (bt.degree_ > degree_) return Polynomial();
  Polynomial quotient;
  do {
    Polynomial r = reductionStep(bt);
    const NT m = r.coeff_[0];
    C = C * m;
    // The terms found so far must grow by the same m as the dividend, or the identity with C would
    // break.
    quotient.scaleBy(m);
    // Drops m from index 0 and moves q down to its true power.
    r.shiftPower(-1);
    quotient.addInPlace(r);
  } while (degree_ >= bt.degree_);
  return quotient;
}

template <class NT>
Polynomial<NT> Polynomial<NT>::pseudoQuotient(const Polynomial& b) {
  NT C;
  return pseudoRemainder(b, C);
}

template <class NT>
Polynomial<NT>& Polynomial<NT>::sturmRemainder(const Polynomial& b) {
  NT C;
  pseudoRemainder(b, C);
  // A Sturm sequence needs the negated remainder up to a positive factor. A negative C has already
  // turned the sign, so negating again would undo it.
  if (C.sign() >= 0) negateAll();
  return *this;
}

// Euclid's algorithm on primitive parts, with the gcd k of the contents multiplied back at the
// end. For 6x^2 - 6 and 4x - 4, k is 2, the parts x^2 - 1 and x - 1 leave no remainder, and the
// result is 2x - 2.
template <class NT>
Polynomial<NT> polynomialGcd(const Polynomial<NT>& p, const Polynomial<NT>& q) {
  // Equal degrees are not swapped, so the two calls cannot alternate forever.
  if (p.actualDegree() < q.actualDegree()) return polynomialGcd(q, p);
  if (q.actualDegree() < 0) {
    Polynomial<NT> g(p);
    const int d = g.actualDegree();
    if (d >= 0 && g[d].sign() < 0) g.negateAll();
    return g;
  }
  Polynomial<NT> r(p), s(q);
  const NT k = gcd(integerContent(p), integerContent(q));
  r.makePrimitive();
  s.makePrimitive();
  NT C;
  r.pseudoRemainder(s, C);
  Polynomial<NT> g = polynomialGcd(s, r);
  g.scaleBy(k);
  return g;
}

template <class NT>
Polynomial<NT> Polynomial<NT>::squareFreeSplit() {
  if (actualDegree() <= 1) return *this;
  // For x^2 - 2x + 1 the gcd with the derivative is x - 1; it is returned, and the quotient x - 1
  // stays here.
  Polynomial g = polynomialGcd(*this, derivativeOf(*this));
  if (g.actualDegree() == 0) return Polynomial(0);
  *this = pseudoQuotient(g);
  return g;
}

template <class NT>
BigFloat Polynomial<NT>::evaluateAt(const BigFloat& x) const {
  if (degree_ < 0) return BigFloat(0);
  if (degree_ == 0) return BigFloat(coeff_[0]);
  BigFloat v(0);
  // Horner's scheme: 3x^2 + 2x + 1 at 2 runs through 3, 8 and 17.
  for (int i = degree_; i >= 0; --i) v = v * x + BigFloat(coeff_[i]);
  return v;
}

template <class NT>
BigFloat Polynomial<NT>::coefficientHeight() const {
  // The leading coefficient is left out, as Cauchy-style bounds treat it separately.
  return BigFloat(largestAbs(*this, 0, actualDegree() - 1));
}

template <class NT>
BigFloat Polynomial<NT>::rootUpperBound() const {
  const int d = actualDegree();
  // For x^2 - 5x + 6 the largest lower coefficient is 6, so the bound is about 8 against roots 2
  // and 3.
  if (d < 0) return BigFloat(0);
  // Cauchy's bound 1 + M/|lc|: the second 1 covers the approximation.
  return approximateQuotient(largestAbs(*this, 0, d - 1), abs(coeff_[d]), extLong::positiveInfinity(),
                             extLong(2)) +
         BigFloat(2);
}

template <class NT>
BigFloat Polynomial<NT>::rootLowerBound() const {
  const int d = actualDegree();
  // With a zero constant term 0 is itself a root, and the answer is 0. For x^2 - 5x + 6 the bound
  // is half of 6/11.
  if (d < 0 || coeff_[0].sign() == 0) return BigFloat(0);
  const NT a0 = abs(coeff_[0]);
  // |a0| / (|a0| + M') bounds the non-zero roots from below; halving covers
  // the approximation.
  return approximateQuotient(a0, a0 + largestAbs(*this, 1, d), extLong(2), extLong::positiveInfinity())
      .half();
}

// Computes 1 / (2 * (H + 1)^d * d^((d + 4) / 2)) with H the coefficient height and a whole-number
// exponent. For x^2 - 5x + 6 that is 1 / (2 * 49 * 8) = 1/784. The degree must be at least 1,
// since d is a factor of the divisor.
template <class NT>
BigFloat Polynomial<NT>::intervalSeparationBound() const {
  const int d = actualDegree();
  const BigFloat dp = BigFloat(d).power(static_cast<unsigned long>((d + 4) / 2));
  BigFloat s = (coefficientHeight() + BigFloat(1)).power(static_cast<unsigned long>(d));
  // The upper end of the divisor and the lower end of the quotient both err downward, so the
  // result remains a lower bound.
  s.upperEndExact();
  BigFloat b = BigFloat(1) / (BigFloat(2) * s * dp);
  b.lowerEndExact();
  return b;
}

template <class NT>
BigFloat Polynomial<NT>::lowerCoefficientNorm() const {
  const int d = actualDegree();
  if (d < 0) return BigFloat(0);
  NT sum(0);
  // The squares are summed in NT, so rounding enters only with the root.
  for (int i = 0; i < d; ++i) sum = sum + coeff_[i] * coeff_[i];
  return BigFloat(sum).sqrt(defaultSqrtPrecision);
}

template <class NT>
NT Polynomial<NT>::lowestNonzeroCoefficient() const {
  for (int i = 0; i <= degree_; ++i)
    if (coeff_[i].sign() != 0) return coeff_[i];
  return NT(0);
}

// The templates are defined here and not in the header, so another coefficient type needs its own
// lines.
template class Polynomial<BigInt>;
template BigInt integerContent(const Polynomial<BigInt>&);
template Polynomial<BigInt> derivativeOf(const Polynomial<BigInt>&);
template Polynomial<BigInt> polynomialGcd(const Polynomial<BigInt>&, const Polynomial<BigInt>&);

}  // namespace KAVU
