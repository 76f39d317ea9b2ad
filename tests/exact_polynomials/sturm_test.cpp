// Sturm sequences: the sequence itself, variations, root counts with roots
// at the ends, isolation, refinement and the Newton budget.

#include "../exact_numbers/Scratch_dir.h"
#include "Poly_tools.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace poly_tools;

// Whether the exact rational r lies in [left, right] (exact ends).
bool holds(const RootInterval& I, const mpq_class& r) {
  EXPECT_TRUE(I.first.isExact() && I.second.isExact());
  return centre(I.first) <= r && r <= centre(I.second);
}

TEST(SturmSequence, OfXSquaredMinusTwo) {
  Sturm s(poly({-2, 0, 1}));
  ASSERT_EQ(s.length(), 2);
  EXPECT_EQ(coeffs(s.sequence(0)), ints({-2, 0, 1}));
  EXPECT_EQ(coeffs(s.sequence(1)), ints({0, 2}));
  Poly last = s.sequence(2);
  last.trimLeadingZeros();
  EXPECT_EQ(coeffs(last), ints({1}));
  EXPECT_EQ(s.variationsAtMinusInfinity(), 2);
  EXPECT_EQ(s.variationsAtPlusInfinity(), 0);

  const mpq_class R = centre(s.sequence(0).rootUpperBound());
  const RootInterval first = s.rootInterval(1), last1 = s.rootInterval(-1);
  EXPECT_EQ(centre(first.first), -R);
  EXPECT_EQ(centre(first.second), 0);
  EXPECT_EQ(centre(last1.first), 0);
  EXPECT_EQ(centre(last1.second), R);
  EXPECT_TRUE(KAVU::isNoRoot(s.rootInterval(3)));
  EXPECT_TRUE(KAVU::isNoRoot(s.rootInterval(-3)));
}

TEST(SturmSequence, OfARepeatedRoot) {
  // (x - 1)²(x + 2): the square-free part x² + x - 2 leads, the remainder
  // after the constant is zero and lowers the length from 3 to 2.
  Sturm s(poly({2, -3, 0, 1}));
  ASSERT_EQ(s.length(), 2);
  Poly p0 = s.sequence(0), p1 = s.sequence(1), p2 = s.sequence(2);
  p0.trimLeadingZeros();
  p1.trimLeadingZeros();
  p2.trimLeadingZeros();
  EXPECT_EQ(coeffs(p0), ints({-2, 1, 1}));
  EXPECT_EQ(coeffs(p1), ints({1, 2}));
  EXPECT_EQ(coeffs(p2), ints({1}));
  EXPECT_EQ(s.variationsAtMinusInfinity() - s.variationsAtPlusInfinity(), 2);
  Poly g = s.gcdPart();
  g.trimLeadingZeros();
  ASSERT_EQ(g.actualDegree(), 1);
  EXPECT_EQ(toMpz(g[0]), -toMpz(g[1]));
}

TEST(SturmSequence, LinearAndConstant) {
  Sturm linear(poly({-3, 2}));
  EXPECT_EQ(linear.length(), 1);
  EXPECT_EQ(coeffs(linear.gcdPart()), ints({-3, 2}));
  EXPECT_TRUE(holds(linear.rootInterval(1), mpq_class(3, 2)));

  // x³: the square-free part x has no coefficient below its leading one.
  Sturm cube(poly({0, 0, 0, 1}));
  EXPECT_EQ(cube.length(), 1);
  const RootInterval z = cube.rootInterval(1);
  EXPECT_EQ(centre(z.first), 0);
  EXPECT_EQ(centre(z.second), 0);

  Sturm constant(poly({5})), zero{Poly()};
  EXPECT_EQ(constant.length(), 0);
  EXPECT_EQ(zero.length(), -1);
  EXPECT_EQ(zero.variationsAtPlusInfinity(), -1);
  EXPECT_EQ(constant.rootsInInterval(BigFloat(0), BigFloat(1)), 0);
  EXPECT_TRUE(KAVU::isNoRoot(constant.rootInterval(1)));
  EXPECT_TRUE(KAVU::isNoRoot(zero.rootInterval(0)));
}

const double e10 = std::ldexp(1.0, -10);

TEST(SturmCounting, RootsAtTheEndsAreCountedExactly) {
  // 2^20 x³ - x has the roots -2^-10, 0 and 2^-10; x³ - 3x + 2 has 1 and -2.
  Sturm s(poly({0, -1, 0, 1 << 20}));
  Sturm t(poly({2, -3, 0, 1}));
  struct Case {
    const char* id;
    const Sturm& s;
    double x, y;
    int count;
  } cases[] = {
      {"all three", s, -1, 1, 3},
      {"both ends roots", s, 0, e10, 2},
      {"both ends roots, left side", s, -e10, 0, 2},
      {"left end a root", s, e10, 1, 1},
      {"right end a root", s, -1, -e10, 1},
      {"a point at a root", s, 0, 0, 1},
      {"a point off the roots", s, 0.5, 0.5, 0},
      {"between roots", s, 0.25 * e10, 0.75 * e10, 0},
      {"repeated root at an end", t, 1, 3, 1},
      {"both roots at the ends", t, -2, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.s.rootsInInterval(BigFloat(c.x), BigFloat(c.y)), c.count);
  }
}

TEST(SturmIsolation, CloseRootsAroundZero) {
  struct Case {
    const char* id;
    std::initializer_list<long> p;
    std::vector<mpq_class> roots;
  } cases[] = {
      {"2^20 x³ - x", {0, -1, 0, 1 << 20}, {mpq_class(-1, 1024), 0, mpq_class(1, 1024)}},
      {"2^10 x² - x", {0, -1, 1024}, {0, mpq_class(1, 1024)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Sturm s(poly(c.p));
    const int n = static_cast<int>(c.roots.size());
    ASSERT_EQ(s.variationsAtMinusInfinity() - s.variationsAtPlusInfinity(), n);
    for (int i = 1; i <= n; ++i) {
      const RootInterval I = s.rootInterval(i);
      EXPECT_TRUE(holds(I, c.roots[i - 1])) << "root " << i;
      EXPECT_TRUE(holds(s.rootInterval(i - n - 1), c.roots[i - 1])) << "root " << i - n - 1;
      // The zero root comes as the point interval [0, 0].
      if (c.roots[i - 1] == 0) {
        EXPECT_EQ(centre(I.first), centre(I.second));
      }
    }
    EXPECT_TRUE(holds(s.rootInterval(0), 0));
    EXPECT_TRUE(KAVU::isNoRoot(s.rootInterval(n + 1)));
  }
}

// Newton's steps may report a zero derivative to the diagnostics file.
using SturmRefinement = InScratchDir;

TEST_F(SturmRefinement, EndsAtRootsAndNarrowInput) {
  Sturm s(poly({-1, 0, 1}));  // roots ±1
  RootInterval atEnd = s.refineInterval({BigFloat(1), BigFloat(3)}, 64);
  EXPECT_EQ(centre(atEnd.first), 1);
  EXPECT_EQ(centre(atEnd.second), 1);
  RootInterval atRight = s.refineInterval({BigFloat(-3), BigFloat(-1)}, 64);
  EXPECT_EQ(centre(atRight.first), -1);
  EXPECT_EQ(centre(atRight.second), -1);
  // Already narrow enough: returned unchanged.
  RootInterval narrow = s.refineInterval({BigFloat(0.75), BigFloat(1.25)}, 0);
  EXPECT_EQ(centre(narrow.first), mpq_class(3, 4));
  EXPECT_EQ(centre(narrow.second), mpq_class(5, 4));
}

TEST_F(SturmRefinement, NewtonsFinishNeverWidensTheInterval) {
  // A huge leading coefficient fools the approximate-zero test, which leaves
  // it out of the height: the finish starts at once, and Newton's interval
  // around the larger root reaches out of the isolating interval.
  const std::vector<mpz_class> c = {5, mpz_class("-314698590945119"),
                                    mpz_class("4951760157141521099596497268")};
  Sturm s(poly(c));
  for (int i : {1, 2}) {
    SCOPED_TRACE("root " + std::to_string(i));
    const RootInterval I = s.rootInterval(i);
    const RootInterval J = s.refineInterval(I, 64);
    const mpq_class lo = centre(J.first), hi = centre(J.second);
    EXPECT_GE(lo, centre(I.first));
    EXPECT_LE(hi, centre(I.second));
    EXPECT_LT(hi - lo, mpq_class(1) / mpq_class(mpz_class(1) << 64));
    EXPECT_LE(sgn(evaluate(c, lo)) * sgn(evaluate(c, hi)), 0);
  }
}

using SturmNewton = InScratchDir;

TEST_F(SturmNewton, ZeroDerivativeKeepsTheIterateAndBisects) {
  // x³ - 2: the bisection's first midpoint, 0, has a zero derivative.
  Sturm s(poly({-2, 0, 0, 1}));
  const RootInterval I = s.refineInterval({BigFloat(-2), BigFloat(2)}, 80);
  const mpq_class lo = centre(I.first), hi = centre(I.second);
  EXPECT_LT(hi - lo, mpq_class(1) / mpq_class(mpz_class(1) << 80));
  EXPECT_LT(lo * lo * lo, 2);
  EXPECT_GT(hi * hi * hi, 2);
  EXPECT_NE(diagnostics().find("Zero divisor in Newton Iteration"), std::string::npos);

  // x³ - 3x + 1 at its critical point 1: the step keeps the iterate.
  Sturm t(poly({1, -3, 0, 1}));
  BigFloat del;
  unsigned long err = 0;
  EXPECT_EQ(centre(t.newtonSteps(3, BigFloat(1), del, err)), 1);
  EXPECT_TRUE(t.zeroDerivative());
  EXPECT_EQ(centre(del), 0);
}

TEST_F(SturmNewton, BudgetEndsAtMinusElevenWithoutAnError) {
  // x² + 1 has no real root: Newton's iterates wander until the budget,
  // 10000 - 141·142/2 = -11 after pass 141, stops them.
  Sturm s(poly({1, 0, 1}));
  BigFloat del;
  const BigFloat z = s.newtonIterE(100, BigFloat(0.5), del);
  EXPECT_GT(centre(del), 0);
  EXPECT_EQ(diagnostics(), "");
  (void)z;
}

}  // namespace
