// What the exact sign leaves in a node's bounds, the escape of the
// precision search, and the reuse of approximations.

#include "Expr_test_tools.h"
#include "exact_numbers/Scratch_dir.h"

#include <VESK/KAVU/ExprStatus.h>
#include <VESK/KAVU/Settings.h>

#include <iostream>

namespace {

using KAVU::Expr;
using KAVU::ExprRep;
using KAVU::extLong;
using namespace expr_test;

using ExprBounds = InScratchDir;
using ExprBoundsDeathTest = InScratchDir;

const KAVU::NodeBounds& boundsOf(const Expr& x) { return *x.rep()->bounds; }

TEST_F(ExprBounds, ZeroLeafHasNoMsb) {
  Expr z = Expr(KAVU::BigInt(0));
  EXPECT_EQ(z.rep()->exactSign(), 0);
  EXPECT_TRUE(boundsOf(z).lMSB.isNegativeInfinity());
  EXPECT_TRUE(boundsOf(z).uMSB.isNegativeInfinity());
}

// The operands' ranges are apart: the larger decides, no approximation.
TEST_F(ExprBounds, DominatingOperandGivesTheSign) {
  Expr x = Expr(1000) - Expr(1);
  EXPECT_EQ(x.rep()->exactSign(), 1);
  EXPECT_EQ(boundsOf(x).lMSB, extLong(8));
  EXPECT_FALSE(boundsOf(x).approxKnown);
}

// The floor of half of lMSB: sqrt(1/8) = 0.354 is at least 1/4, not 1/2.
TEST_F(ExprBounds, SquareRootRoundsItsLowerBoundDown) {
  Expr r = sqrt(rat("1/8"));
  EXPECT_EQ(r.rep()->exactSign(), 1);
  EXPECT_EQ(boundsOf(r).lMSB, extLong(-2));
  EXPECT_EQ(boundsOf(r).uMSB, extLong(-1));
}

// Degrees over each node's own sub-expression, a shared node counted once.
TEST_F(ExprBounds, DegreesCountSharedNodesOnce) {
  Expr d = sqrt(Expr(2));
  Expr e = sqrt(Expr(3));
  Expr left = d - Expr(1);
  Expr right = d + e;
  Expr top = left * right;
  EXPECT_EQ(top.rep()->exactSign(), 1);
  EXPECT_EQ(boundsOf(top).d_e, extLong(4));
  EXPECT_EQ(boundsOf(left).d_e, extLong(2));
  EXPECT_EQ(boundsOf(right).d_e, extLong(4));
  for (const Expr* x : {&top, &left, &right, &d, &e}) EXPECT_FALSE(boundsOf(*x).visited);
}

TEST_F(ExprBounds, SharedSubExpressionIsBoundedOnce) {
  // s is about -2^-100, too small for any filter.
  Expr shared = sqrt(Expr(2)) - rat("1023286908188737/723573111879672");
  Expr a = shared * Expr(3), b = shared + shared;
  EXPECT_EQ(sign(a - b), -1);
  const KAVU::NodeBounds* record = shared.rep()->bounds.get();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->boundsKnown);
  EXPECT_EQ(sign(b - a), 1);
  EXPECT_EQ(shared.rep()->bounds.get(), record);
}

TEST_F(ExprBounds, ZeroByTheSearchWritesNothing) {
  Expr x = Expr(2) - Expr(2);
  EXPECT_FALSE(x.rep()->filter.isSignCertain());
  EXPECT_EQ(x.rep()->exactSign(), 0);
  EXPECT_EQ(KAVU::escapePrecisionStatus, 0);
  EXPECT_EQ(diagnostics(), "");
}

// With an escape at 128 bits a zero of root bound above 256 is given up
// after 64, 128 and 256 bits, and there is no last pass.
TEST_F(ExprBounds, EscapePrecisionStopsTheSearch) {
  Expr big = integer("123456789012345678901234567890123456789012345678901234567890123456789");
  Expr x = sqrt(big) * sqrt(big + Expr(1)) - sqrt(big * (big + Expr(1)));
  KAVU::escapePrecision = 128;
  ::testing::internal::CaptureStdout();
  int s = x.rep()->exactSign();
  std::string out = ::testing::internal::GetCapturedStdout();
  KAVU::escapePrecision = extLong::positiveInfinity();
  ASSERT_GT(x.rep()->computeBound(), extLong(256));
  EXPECT_EQ(s, 0);
  EXPECT_EQ(KAVU::escapePrecisionStatus, -256);
  EXPECT_EQ(out, "Escape Precision triggered at 128 bits\n");
  EXPECT_NE(diagnostics().find("): Escape precision triggered at\n"), std::string::npos);
  KAVU::escapePrecisionStatus = 0;
}

TEST_F(ExprBounds, IntegerLeafApproximationIsExact) {
  Expr x = Expr(KAVU::BigInt(12345));
  ExprRep& r = *x.rep();
  (void)r.approxValue(10, 10);
  EXPECT_TRUE(r.precisionKnown(extLong::positiveInfinity(), extLong::positiveInfinity()));
}

TEST_F(ExprBounds, ZeroIsNeverApproximated) {
  Expr z;
  KAVU::RealValue v = z.rep()->approxValue(53, 53);
  EXPECT_EQ(v.sign(), 0);
  EXPECT_TRUE(z.rep()->bounds == nullptr || !z.rep()->bounds->approxKnown);
}

// to_double asks (53, 1), then (53, 1024): the second request recomputes only
// when the first result's error is not already below the larger of
// 2^(lMSB - 53) and 2^-1024.
TEST_F(ExprBounds, SecondRequestReusesAGoodEnoughApproximation) {
  Expr roots = sqrt(Expr(3)) + sqrt(Expr(7));
  Expr tiny = sqrt(Expr(2)) - rat("1023286908188737/723573111879672");
  for (const Expr* x : {&roots, &tiny}) {
    ExprRep& r = *x->rep();
    (void)r.approxValue(53, 1);
    extLong kp = r.bounds->kp;
    bool meets = kp <= max(r.bounds->val.lowerMostSignificantBit() - extLong(53), extLong(-1024));
    (void)r.approxValue(53, 1024);
    if (meets) {
      EXPECT_EQ(r.bounds->kp, kp);
    } else {
      EXPECT_LT(r.bounds->kp, kp);
    }
    EXPECT_TRUE(r.precisionKnown(53, 1024));
  }
  EXPECT_TRUE(roots.rep()->precisionKnown(53, 1));
}

TEST_F(ExprBounds, SumWithAZeroOperandPassesTheOtherOn) {
  Expr root = sqrt(Expr(2));
  Expr sum = (Expr(2) - Expr(2)) + root;
  Expr difference = (Expr(2) - Expr(2)) - root;
  EXPECT_EQ(sign(sum), 1);
  EXPECT_EQ(sign(difference), -1);
  EXPECT_EQ(compare(sum, root), 0);
  EXPECT_EQ(compare(difference, -root), 0);
  // The very approximation of the other operand, no new one.
  const extLong inf = extLong::positiveInfinity();
  KAVU::RealValue r = root.rep()->approxValue(60, inf);
  EXPECT_EQ(&sum.rep()->approxValue(60, inf).rep(), &r.rep());
  EXPECT_EQ(compare(difference.rep()->approxValue(60, inf), -r), 0);
}

// Growing precisions refine the same root; every one encloses sqrt(2).
TEST_F(ExprBounds, SquareRootRefinesFromTheLastRoot) {
  Expr r = sqrt(Expr(2));
  for (long p : {20L, 60L, 200L, 1000L}) {
    KAVU::BigFloat v = r.rep()->approxValue(extLong::positiveInfinity(), p).rep().toBigFloat();
    EXPECT_LE(v.ceilLog2Error(), extLong(-p)) << p;
    EXPECT_TRUE(bracketsSquareRoot(v, 2)) << p;
  }
}

// Off in the program; when on, nodes over rational leaves hold their exact
// rational, and a square root never does.
TEST_F(ExprBounds, RationalReductionKeepsExactRationals) {
  KAVU::rationalReduction = true;
  Expr x = (rat("1/3") + rat("1/6")) - rat("1/2");
  Expr y = -(rat("1/3") * Expr(3)) / rat("7/2");
  Expr r = sqrt(rat("1/4"));
  EXPECT_EQ(x.rep()->exactSign(), 0);
  EXPECT_EQ(y.rep()->exactSign(), -1);
  EXPECT_EQ(r.rep()->exactSign(), 1);
  ASSERT_NE(boundsOf(y).ratValue, nullptr);
  EXPECT_EQ(*boundsOf(y).ratValue, KAVU::BigRat(KAVU::BigInt(-2), KAVU::BigInt(7)));
  EXPECT_EQ(boundsOf(y).ratFlag, 4);
  EXPECT_EQ(boundsOf(r).ratFlag, -1);
  EXPECT_EQ(to_double(y), -2.0 / 7.0);
  KAVU::rationalReduction = false;
}

// A product whose lMSB lies outside +-2^30 is reported on both streams and
// then approximated as usual, never left at its stale value.
TEST_F(ExprBounds, HugeLowerBoundIsReportedAndStillApproximated) {
  Expr x = sqrt(Expr(2)) * sqrt(Expr(3));
  ASSERT_EQ(x.rep()->exactSign(), 1);
  x.rep()->bounds->lMSB = extLong(1073741824);
  ::testing::internal::CaptureStderr();
  KAVU::RealValue v = x.rep()->approxValue(60, extLong::positiveInfinity());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "lMSB = 1073741824\n");
  EXPECT_NE(diagnostics().find("): a huge lMSB in MulRep\n"), std::string::npos);
  EXPECT_TRUE(x.rep()->bounds->approxKnown);
  EXPECT_TRUE(bracketsSquareRoot(v.rep().toBigFloat(), 6));
}

TEST_F(ExprBoundsDeathTest, InfiniteLowerBoundIsALibraryError) {
  Expr x = sqrt(Expr(2)) * sqrt(Expr(3));
  ASSERT_EQ(x.rep()->exactSign(), 1);
  x.rep()->bounds->lMSB = extLong::negativeInfinity();
  EXPECT_EXIT((void)x.rep()->approxValue(60, extLong::positiveInfinity()), ::testing::ExitedWithCode(1),
              "lMSB =  tiny \n(.|\n)*KAVU ERROR .*an infinite lMSB");
}

}  // namespace
