// Polynomial roots as expression leaves: their filters, bounds and
// approximations, comparisons with other expressions, and the errors.

#include "../exact_numbers/Scratch_dir.h"
#include "Poly_tools.h"

#include <VESK/KAVU/ConstPolyRep.h>
#include <VESK/KAVU/Expr.h>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace poly_tools;
using KAVU::BigRat;
using KAVU::Expr;
using Node = KAVU::ConstPolyRep<BigInt>;

Node& node(const Expr& e) { return *static_cast<Node*>(e.rep()); }
BigRat q(long n, long d) { return BigRat(BigInt(n), BigInt(d)); }
BigRat exact(double d) { return BigRat(mpq_class(d).get_mpq_t()); }

// A root node's filter claims that the root lies within ind · maxAbs · 2^-53
// of its value; the sign decisions above it rely on that.
void expect_filter_holds(const Expr& r) {
  const KAVU::FloatFilter& f = node(r).filter;
  const BigRat v = exact(f.value);
  const BigRat bound = exact(f.maxAbs) * BigRat(f.ind) / BigRat(BigInt(1) << 53);
  EXPECT_LE(r.compare(Expr(v + bound)), 0) << f.value;
  EXPECT_GE(r.compare(Expr(v - bound)), 0) << f.value;
  EXPECT_GE(Expr(exact(f.maxAbs)).compare(KAVU::abs(r)), 0);
  EXPECT_TRUE(f.isSignCertain());
}

// Newton's steps may report a zero derivative to the diagnostics file.
using RootNodes = InScratchDir;

TEST_F(RootNodes, SquareRootsOfTwo) {
  const Poly p = poly({-2, 0, 1});
  const Expr s2 = KAVU::sqrt(Expr(2));
  struct Case {
    int index;
    int sign;
  } cases[] = {{1, -1}, {2, 1}, {-1, 1}, {-2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const Expr r = KAVU::polynomialRoot(p, c.index);
    expect_filter_holds(r);
    EXPECT_EQ(r.sign(), c.sign);
    EXPECT_EQ(r.compare(c.sign < 0 ? -s2 : s2), 0);
    EXPECT_NE(r.compare(c.sign < 0 ? s2 : -s2), 0);
  }
}

// Roots just below a double: a conversion that truncates lands a whole unit
// below them, twice the error that one unit of 2^-53 allows.
TEST_F(RootNodes, FiltersHoldJustBelowADouble) {
  const mpz_class big = mpz_class(1) << 70;
  // 2^70 x - (1.5 · 2^70 - 1), 2^70 x - (1.75 · 2^70 - 1) and the negated root.
  for (const mpz_class& n : {mpz_class(3 * (big >> 1) - 1), mpz_class(7 * (big >> 2) - 1),
                             mpz_class(1 - 3 * (big >> 1))}) {
    SCOPED_TRACE(n.get_str());
    expect_filter_holds(KAVU::polynomialRoot(poly({mpz_class(-n), big}), 1));
  }
}

TEST_F(RootNodes, TheZeroRootOfXCubedMinusX) {
  const Poly p = poly({0, -1, 0, 1});
  EXPECT_EQ(KAVU::polynomialRoot(p, 1).compare(Expr(-1)), 0);
  EXPECT_EQ(KAVU::polynomialRoot(p, 3).compare(Expr(1)), 0);
  const Expr zero = KAVU::polynomialRoot(p, 2);
  EXPECT_EQ(zero.rep()->filter.value, 0.0);
  EXPECT_EQ(zero.rep()->filter.maxAbs, 0.0);
  EXPECT_EQ(zero.rep()->filter.ind, 0);
  EXPECT_EQ(zero.sign(), 0);
  // The first bound request makes it the exact zero.
  EXPECT_EQ(zero.rep()->exactSign(), 0);
  EXPECT_EQ(zero.rep()->bounds->sign, 0);
  EXPECT_EQ(zero.compare(Expr(0)), 0);
  EXPECT_EQ(KAVU::polynomialRoot(p, 0).compare(Expr(0)), 0);
}

TEST_F(RootNodes, DegreeIsThatOfTheSquareFreePart) {
  const Expr r = KAVU::polynomialRoot(poly({2, -3, 0, 1}), 1);  // (x - 1)²(x + 2)
  EXPECT_EQ(r.compare(Expr(-2)), 0);
  ASSERT_NE(r.rep()->bounds, nullptr);
  EXPECT_EQ(r.rep()->bounds->d_e, KAVU::extLong(2));
}

TEST_F(RootNodes, CloseRootsAroundZero) {
  // 2^20 x³ - x: -2^-10, 0, 2^-10; before the exact end counts, roots 2 and 3
  // never finished isolating.
  const Poly p = poly({0, -1, 0, 1 << 20});
  EXPECT_EQ(KAVU::polynomialRoot(p, 1).compare(Expr(q(-1, 1024))), 0);
  EXPECT_EQ(KAVU::polynomialRoot(p, 2).compare(Expr(0)), 0);
  EXPECT_EQ(KAVU::polynomialRoot(p, 3).compare(Expr(q(1, 1024))), 0);
}

TEST_F(RootNodes, RootsBesideAZeroRootKeepTheirRelativePrecision) {
  // 1000x⁴ + 2999x³ - 10003x² + 10x: -5, 0, 1/1000, 2.
  const Poly p = poly({0, 10, -10003, 2999, 1000});
  const Expr r = KAVU::polynomialRoot(p, 3);
  const double v = r.rep()->filter.value;
  EXPECT_LE(std::fabs(v - 1e-3), 1e-3 * 0x1p-52);
  EXPECT_EQ(r.compare(Expr(q(1, 1000))), 0);
  const BigRat above(BigInt(mpz_class("1000000000000001").get_mpz_t()),
                     BigInt(mpz_class("1000000000000000000").get_mpz_t()));
  EXPECT_LT(r.compare(Expr(above)), 0);
  EXPECT_TRUE(r.rep()->bounds->low.isFinite());
  EXPECT_EQ(KAVU::polynomialRoot(p, 4).compare(Expr(2)), 0);
  EXPECT_EQ(KAVU::polynomialRoot(p, 1).compare(Expr(-5)), 0);
}

TEST_F(RootNodes, ApproximationNarrowsTheSameInterval) {
  const Expr r = KAVU::polynomialRoot(poly({-2, 0, 1}), 2);
  ASSERT_EQ(r.rep()->exactSign(), 1);
  auto width = [&]() -> mpq_class {
    const KAVU::RootInterval& I = node(r).interval();
    return centre(I.second) - centre(I.first);
  };
  r.rep()->approximate(KAVU::extLong(100), KAVU::extLong::positiveInfinity());
  const mpq_class w100 = width();
  EXPECT_LT(w100, mpq_class(1) / mpq_class(mpz_class(1) << 100));
  r.rep()->computeApprox(KAVU::extLong(300), KAVU::extLong::positiveInfinity());
  const mpq_class w300 = width();
  EXPECT_LT(w300, mpq_class(1) / mpq_class(mpz_class(1) << 300));
  // A lower precision refines nothing.
  r.rep()->computeApprox(KAVU::extLong(20), KAVU::extLong::positiveInfinity());
  EXPECT_EQ(width(), w300);
  const BigFloat v = r.rep()->bounds->val.rep().toBigFloat();
  EXPECT_LE(lowerEnd(v) * lowerEnd(v), 2);
  EXPECT_GE(upperEnd(v) * upperEnd(v), 2);
}

using RootNodeErrors = InScratchDir;

TEST_F(RootNodeErrors, IndexOutOfBoundEndsTheProgram) {
  EXPECT_EXIT(KAVU::polynomialRoot(poly({-2, 0, 1}), 3), testing::ExitedWithCode(1),
              "KAVU ERROR! root index out of bound");
  EXPECT_EXIT(KAVU::polynomialRoot(poly({1, 0, 1}), 1), testing::ExitedWithCode(1),
              "root index out of bound");
  EXPECT_EXIT(KAVU::polynomialRoot(poly({5}), -1), testing::ExitedWithCode(1),
              "root index out of bound");
}

TEST_F(RootNodeErrors, UnboundedPrecisionIsALibraryError) {
  const Expr r = KAVU::polynomialRoot(poly({-2, 0, 1}), 2);
  ASSERT_EQ(r.rep()->exactSign(), 1);
  EXPECT_EXIT(r.rep()->computeApprox(KAVU::extLong::positiveInfinity(), KAVU::extLong::positiveInfinity()),
              testing::ExitedWithCode(1), "unbounded precision");
}

}  // namespace
