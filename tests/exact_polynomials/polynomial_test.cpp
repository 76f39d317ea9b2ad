// Integer polynomials: degrees, in-place arithmetic, pseudo-division, gcds,
// square-free parts, primitive parts and real values.

#include "Poly_tools.h"

#include <VESK/KAVU/Expr.h>

#include <gtest/gtest.h>

namespace {

using namespace poly_tools;

// The nominal degree counts every stored coefficient, zero leading ones included, while
// actualDegree looks past those zeros without removing them. trimLeadingZeros removes them and
// returns the new degree, or -2 if there was nothing to trim. The zero polynomial has degree -1.
TEST(PolynomialDegree, TrimmingAndGrowing) {
  Poly trimmed = poly({3, 0, 1});
  EXPECT_EQ(trimmed.trimLeadingZeros(), -2);
  EXPECT_EQ(trimmed.degree(), 2);

  Poly p = poly({3, 0, 0});  // 0x² + 0x + 3
  EXPECT_EQ(p.degree(), 2);
  EXPECT_EQ(p.actualDegree(), 0);
  EXPECT_EQ(p.trimLeadingZeros(), 0);
  EXPECT_EQ(coeffs(p), ints({3}));

  Poly zeros = poly({0, 0, 0});
  EXPECT_EQ(zeros.actualDegree(), -1);
  EXPECT_EQ(zeros.trimLeadingZeros(), -1);
  EXPECT_EQ(zeros.degree(), -1);

  Poly g = poly({1, 2});
  // Growing to a degree already reached changes nothing and returns -2. Growing to 3 pads with
  // zero coefficients, so only the nominal degree rises.
  EXPECT_EQ(g.growTo(1), -2);
  EXPECT_EQ(g.growTo(3), 3);
  EXPECT_EQ(coeffs(g), ints({1, 2, 0, 0}));
  EXPECT_EQ(g.actualDegree(), 1);
  EXPECT_EQ(toMpz(g.coefficientAt(3)), 0);
  // A coefficient can be set only at an index from 0 to the nominal degree, here 3. Index 4 is
  // refused rather than growing the polynomial.
  EXPECT_FALSE(g.setCoefficient(4, BigInt(1)));
  EXPECT_FALSE(g.setCoefficient(-1, BigInt(1)));
  EXPECT_TRUE(g.setCoefficient(3, BigInt(5)));
  EXPECT_EQ(g.actualDegree(), 3);

  // The constant 1 of nominal degree n, and the zero polynomial.
  EXPECT_EQ(coeffs(Poly(2)), ints({1, 0, 0}));
  EXPECT_EQ(Poly(-1).degree(), -1);
  EXPECT_EQ(Poly().degree(), -1);
}

TEST(PolynomialArithmetic, InPlaceOperations) {
  Poly p = poly({1, 2});
  p.addInPlace(poly({0, -2, 3}));  // cancelled leading terms stay as zeros
  EXPECT_EQ(coeffs(p), ints({1, 0, 3}));
  p.subtractInPlace(poly({0, 0, 3}));
  EXPECT_EQ(coeffs(p), ints({1, 0, 0}));
  p.scaleBy(BigInt(-4));
  EXPECT_EQ(coeffs(p), ints({-4, 0, 0}));
  p.negateAll();
  EXPECT_EQ(coeffs(p), ints({4, 0, 0}));

  Poly s = poly({1, 2, 3});
  s.shiftPower(2);
  EXPECT_EQ(coeffs(s), ints({0, 0, 1, 2, 3}));
  // A negative shift drops the lowest coefficients even when they are not zero: 0, 0 and 1 go
  // here, and 2 + 3x remains. Dropping as many as are left gives the zero polynomial.
  s.shiftPower(-3);
  EXPECT_EQ(coeffs(s), ints({2, 3}));
  s.shiftPower(-2);
  EXPECT_EQ(s.degree(), -1);

  Poly d = poly({5, 3, 0, 2});
  d.differentiateInPlace();
  EXPECT_EQ(coeffs(d), ints({3, 0, 6}));
  Poly c = poly({7});
  EXPECT_EQ(derivativeOf(c).degree(), -1);
  EXPECT_EQ(coeffs(c), ints({7}));
}

TEST(PolynomialArithmetic, ChangesNeverShowThroughACopy) {
  Poly p = poly({1, 2, 3});
  Poly q = p;
  q.scaleBy(BigInt(2));
  q.setCoefficient(0, BigInt(9));
  EXPECT_EQ(coeffs(p), ints({1, 2, 3}));
  EXPECT_EQ(coeffs(q), ints({9, 4, 6}));
}

// One row of the division table, with coefficients from the constant term up and an empty list for
// the zero polynomial. In the second row, 2(x² + 1) - x(2x + 1) = -x + 2, and -2 times that minus
// (2x + 1) is -5. So C = 2 · -2 = -4 and Q = -2x + 1.
struct DivisionCase {
  const char* id;
  std::initializer_list<long> a, b;
  long C;
  std::initializer_list<long> Q, R;
};

TEST(PolynomialDivision, PseudoRemainderTable) {
  const DivisionCase cases[] = {
      {"each leading coefficient divides", {1, 3, 2}, {1, 2}, 1, {1, 1}, {}},
      {"multipliers 2 and -2", {1, 0, 1}, {1, 2}, -4, {1, -2}, {-5}},
      {"divisor of higher degree", {1, 2, 0}, {1, 0, 1}, 1, {}, {1, 2}},
      {"exact cubic", {-6, 11, -6, 1}, {-1, 1}, 1, {6, -5, 1}, {}},
  };
  for (const DivisionCase& c : cases) {
    SCOPED_TRACE(c.id);
    Poly A = poly(c.a), B = poly(c.b);
    BigInt C;
    Poly R = A;
    // The dividend is overwritten by the remainder, the quotient is returned and the multiplier
    // goes to C. R is therefore a copy, which keeps A for the identity check below.
    Poly Q = R.pseudoRemainder(B, C);
    EXPECT_EQ(toMpz(C), c.C);
    Q.trimLeadingZeros();
    R.trimLeadingZeros();
    EXPECT_EQ(coeffs(Q), ints(c.Q));
    EXPECT_EQ(coeffs(R), ints(c.R));
    // C·A = Q·B + R.
    std::vector<mpz_class> lhs = times(ints({c.C}), coeffs(A));
    std::vector<mpz_class> rhs = c.Q.size() ? times(coeffs(Q), coeffs(B)) : ints({0});
    std::vector<mpz_class> r = coeffs(R);
    rhs.resize(std::max(rhs.size(), r.size()), 0);
    for (size_t i = 0; i < r.size(); ++i) rhs[i] += r[i];
    // Vectors of different lengths compare unequal, so both sides are padded with zeros to a
    // common length first.
    lhs.resize(std::max(lhs.size(), rhs.size()), 0);
    rhs.resize(lhs.size(), 0);
    EXPECT_EQ(lhs, rhs);
  }
}

TEST(PolynomialDivision, ZeroDivisorIsReportedAndComputationGoesOn) {
  Poly A = poly({1, 2, 0});
  // The starting value 7 shows that C is really overwritten. The results still satisfy C·A = Q·B +
  // R, since 1·A = 1·0 + A.
  BigInt C(7);
  testing::internal::CaptureStdout();
  Poly Q = A.pseudoRemainder(Poly(), C);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ERROR in Polynomial<NT>::pseudoRemainder :\n    -- divide by zero polynomial\n");
  EXPECT_EQ(coeffs(Q), ints({1}));
  EXPECT_EQ(toMpz(C), 1);
  EXPECT_EQ(coeffs(A), ints({1, 2}));
}

TEST(PolynomialDivision, SturmRemainderHasTheSignOfMinusTheRemainder) {
  // x² + 1 by 2x + 1: the true remainder is 5/4, so the result is negative.
  Poly p = poly({1, 0, 1});
  p.sturmRemainder(poly({1, 2}));
  ASSERT_EQ(p.actualDegree(), 0);
  EXPECT_LT(p[0].sign(), 0);
  // x² - 2 by x: the true remainder is -2.
  Poly q = poly({-2, 0, 1});
  q.sturmRemainder(poly({0, 1}));
  ASSERT_EQ(q.actualDegree(), 0);
  EXPECT_GT(q[0].sign(), 0);
}

TEST(PolynomialStructure, ContentAndPrimitiveParts) {
  // The content is never negative, so dividing by it keeps the signs: 6 - 4x becomes 3 - 2x, and
  // -7 becomes -1.
  EXPECT_EQ(toMpz(integerContent(poly({6, -4}))), 2);
  EXPECT_EQ(toMpz(integerContent(poly({-7}))), 7);
  EXPECT_EQ(toMpz(integerContent(Poly())), 0);

  struct Case {
    const char* id;
    std::initializer_list<long> p, primitive;
  } cases[] = {
      {"negative leading coefficient kept", {6, -4}, {3, -2}},
      {"negative constant", {-7}, {-1}},
      {"positive constant", {12}, {1}},
      {"already primitive", {1, 2, 3}, {1, 2, 3}},
      {"content 5", {10, 0, 15}, {2, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Poly p = poly(c.p);
    p.makePrimitive();
    EXPECT_EQ(coeffs(p), ints(c.primitive));
  }
}

TEST(PolynomialStructure, GcdAndSquareFreeSplit) {
  // The common content stays in the gcd: 2x² - 2 and 4x - 4 share the content 2 and the factor x -
  // 1, which gives 2x - 2.
  Poly g = polynomialGcd(poly({-2, 0, 2}), poly({-4, 4}));
  g.trimLeadingZeros();
  EXPECT_EQ(coeffs(g), ints({-2, 2}));
  // The leading coefficient comes out positive, also with one zero operand.
  Poly h = polynomialGcd(poly({3, -1}), Poly());
  EXPECT_EQ(coeffs(h), ints({-3, 1}));
  EXPECT_EQ(polynomialGcd(Poly(), Poly()).actualDegree(), -1);

  // (x - 1)²(x + 2): square-free part (x - 1)(x + 2), gcd part x - 1, both up
  // to constant factors.
  Poly p = poly({2, -3, 0, 1});
  // The split leaves the square-free part in p and returns the gcd part.
  Poly gp = p.squareFreeSplit();
  p.trimLeadingZeros();
  gp.trimLeadingZeros();
  ASSERT_EQ(p.actualDegree(), 2);
  ASSERT_EQ(gp.actualDegree(), 1);
  // The constant factor is not fixed, so the expected x² + x - 2 is scaled by the leading
  // coefficient that p actually has.
  EXPECT_EQ(coeffs(p), times(ints({toMpz(p[2]).get_si()}), ints({-2, 1, 1})));
  EXPECT_EQ(toMpz(gp[0]), -toMpz(gp[1]));

  Poly linear = poly({4, 2});
  // A linear polynomial is returned as its own gcd part, unlike the square-free quadratic below,
  // whose gcd part is 1.
  Poly lg = linear.squareFreeSplit();
  EXPECT_EQ(coeffs(linear), ints({4, 2}));
  EXPECT_EQ(coeffs(lg), ints({4, 2}));

  Poly squareFree = poly({-2, 0, 1});
  EXPECT_EQ(coeffs(squareFree.squareFreeSplit()), ints({1}));
  EXPECT_EQ(coeffs(squareFree), ints({-2, 0, 1}));
}

TEST(PolynomialValues, EvaluationAndBounds) {
  Poly p = poly({-2, 0, 1});
  EXPECT_EQ(centre(p.evaluateAt(BigFloat(3))), 7);
  EXPECT_EQ(centre(p.evaluateAt(BigFloat(0.5))), mpq_class(-7, 4));
  EXPECT_TRUE(p.evaluateAt(BigFloat(0.5)).isExact());
  EXPECT_EQ(centre(Poly().evaluateAt(BigFloat(3))), 0);

  // The height leaves out the leading coefficient, so 100 does not count, and a constant has
  // height 0.
  EXPECT_EQ(centre(poly({-5, 3, 100}).coefficientHeight()), 5);
  EXPECT_EQ(centre(poly({9}).coefficientHeight()), 0);
  const BigFloat norm = poly({-1, 2, 3}).lowerCoefficientNorm();  // sqrt(1 + 4)
  // The square root of 5 is irrational, so the ends of the error interval are squared and compared
  // with 5 exactly.
  EXPECT_LE(lowerEnd(norm) * lowerEnd(norm), 5);
  EXPECT_GE(upperEnd(norm) * upperEnd(norm), 5);
  EXPECT_EQ(toMpz(poly({0, 0, -3, 4}).lowestNonzeroCoefficient()), -3);

  // x² + x has the root 0, so no positive lower bound on the size of its roots exists.
  EXPECT_EQ(centre(poly({0, 1, 1}).rootLowerBound()), 0);
  // x² - 2: the roots ±1.414 lie inside [-R, R] and outside (-L, L).
  EXPECT_GE(centre(p.rootUpperBound()), mpq_class(3, 2));
  const mpq_class L = centre(p.rootLowerBound());
  EXPECT_GT(L, 0);
  EXPECT_LE(L * L, 2);
  // Separation bound of the roots of 2^20 x³ - x, whose roots are 2^-10 apart.
  const mpq_class sep = centre(poly({0, -1, 0, 1 << 20}).intervalSeparationBound());
  EXPECT_GT(sep, 0);
}

TEST(PolynomialValues, ConstructPolynomialDropsZeroLeadingCoefficients) {
  const BigInt c[] = {BigInt(1), BigInt(0), BigInt(2), BigInt(0), BigInt(0)};
  // The second argument is the degree, one less than the number of coefficients in the array.
  Poly p = KAVU::KAVU_algebraic_number_traits::construct_polynomial(c, 4);
  EXPECT_EQ(p.degree(), 2);
  EXPECT_EQ(coeffs(p), ints({1, 0, 2}));
  const BigInt z[] = {BigInt(0), BigInt(0)};
  EXPECT_EQ(KAVU::KAVU_algebraic_number_traits::construct_polynomial(z, 1).degree(), -1);
}

}  // namespace
