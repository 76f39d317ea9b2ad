// Expr handles: sharing of nodes, invalid input, and what the sign of a
// node leaves behind in it.

#include "Expr_test_tools.h"
#include "exact_numbers/Scratch_dir.h"

#include <VESK/KAVU/ExprStatus.h>
#include <VESK/Cartesian/Number_tests.h>
#include <VESK/KAVU/Settings.h>

#include <sstream>

namespace {

using KAVU::Expr;
using namespace expr_test;

using ExprHandles = InScratchDir;
using ExprHandlesDeathTest = InScratchDir;

// A null bounds pointer shows that the double filter alone settled the sign, since the exact data
// of a node is created on demand.
TEST_F(ExprHandles, ZeroLeavesNeedNoExactWork) {
  Expr a, b(0);
  EXPECT_EQ(sign(a), 0);
  EXPECT_EQ(sign(b), 0);
  EXPECT_EQ(a.rep()->bounds, nullptr);
  EXPECT_EQ(b.rep()->bounds, nullptr);
}

TEST_F(ExprHandles, CopiesShareTheNodeAndCompareWithoutANewOne) {
  // The value is 0 but is built from roots, so doubles could not certify it. Bounds still null
  // after both compares therefore show that equal nodes are recognised by identity.
  Expr x = sqrt(Expr(2)) - sqrt(Expr(2));
  Expr y = x;
  EXPECT_EQ(x.rep(), y.rep());
  EXPECT_EQ(x.rep()->refCount, 2);
  EXPECT_EQ(x.compare(y), 0);
  EXPECT_EQ(x.compare(x), 0);
  EXPECT_EQ(x.rep()->bounds, nullptr);  // nothing exact was asked
}

TEST_F(ExprHandles, SquareHoldsItsOperandTwice) {
  Expr a = sqrt(Expr(3));
  {
    Expr s = square(a);
    // One reference is the handle a, the other two are the operand slots of the square. The inner
    // scope ends s, which must give both back.
    EXPECT_EQ(a.rep()->refCount, 3);
    EXPECT_EQ(compare(s, 3), 0);
  }
  EXPECT_EQ(a.rep()->refCount, 1);
}

// The operands' bounds stay after the temporary node of compare is gone.
TEST_F(ExprHandles, CompareLeavesBoundsInTheOperands) {
  // The two values are equal, so the filter cannot separate them and compare has to compute
  // bounds. The counts of 1 afterwards show that its temporary node released both operands.
  Expr a = sqrt(Expr(2)) * sqrt(Expr(3));
  Expr b = sqrt(Expr(6));
  EXPECT_EQ(a.compare(b), 0);
  ASSERT_NE(a.rep()->bounds, nullptr);
  EXPECT_TRUE(a.rep()->bounds->boundsKnown);
  EXPECT_EQ(a.rep()->refCount, 1);
  EXPECT_EQ(b.rep()->refCount, 1);
}

TEST_F(ExprHandles, AbsAndSignOfFreeFunctions) {
  Expr x = Expr(1) - sqrt(Expr(2));
  EXPECT_EQ(sign(x), -1);
  EXPECT_EQ(sign(abs(x)), 1);
  EXPECT_EQ(abs(Expr(3)).rep()->filter.value, 3.0);
}

// The kernel's coordinate forms find the free functions in KAVU.
TEST_F(ExprHandles, KernelNumberTestsFindTheFreeFunctions) {
  using namespace VESK::kernel_detail;
  // The values are about 1.414 and 1.5, so a - b is negative. a * a - 2 is exactly 0, which needs
  // the exact sign.
  Expr a = sqrt(Expr(2)), b = Expr(3) / Expr(2);
  EXPECT_EQ(nt_compare(a, b), VESK::SMALLER);
  EXPECT_EQ(nt_sign(a - b), VESK::NEGATIVE);
  EXPECT_EQ(nt_sign(nt_abs(a - b)), VESK::POSITIVE);
  EXPECT_EQ(nt_sign(a * a - Expr(2)), VESK::ZERO);
}

TEST_F(ExprHandles, SquareRootOfZeroIsBuilt) {
  // The operand is 0, but its filter has a nonzero error bound and cannot prove it. The check for
  // negative input must go exact and accept 0.
  Expr z = sqrt((Expr(3) + Expr(4)) - Expr(7));
  EXPECT_EQ(sign(z), 0);
}

// The divisor's double is 0 but its value is not: the sign test goes exact
// and the quotient's filter warns.
TEST_F(ExprHandles, DivisionByAValueThatCancelsInDoubles) {
  // 1 + 2^-60 rounds to 1 in a double, which leaves 0 after the subtraction, while the exact d is
  // 2^-60 and 1 / d is 2^60.
  Expr d = (Expr(1) + dyadic(1, -60)) - Expr(1);
  Expr q = Expr(1) / d;
  EXPECT_EQ(sign(q), 1);
  EXPECT_EQ(compare(q, Expr(KAVU::BigInt(1) << 60)), 0);
  EXPECT_NE(diagnostics().find("): possible zero divisor!\n"), std::string::npos);
}

// run is a plain function pointer, so the lambdas in the table cannot capture anything. The codes
// tell apart places that share a message: operator/ gives -4 and operator/= gives -3.
struct InvalidCase {
  const char* id;
  void (*run)();
  const char* message;
  int code;
};

const InvalidCase invalidCases[] = {
    {"divide", [] { (void)(Expr(1) / (Expr(2) - Expr(2))); }, " ERROR : division by zero ! ", -4},
    {"divide_assign", [] { Expr x(1); x /= Expr(); }, " ERROR : division by zero ! ", -3},
    {"negative_sqrt", [] { (void)sqrt(Expr(1) - sqrt(Expr(2))); }, " ERROR : sqrt of negative value ! ", -5},
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.id; }

// The alias below gives the death tests a suite name ending in DeathTest, which googletest runs
// ahead of other suites.
class InvalidInput : public InScratchDir, public ::testing::WithParamInterface<InvalidCase> {};
using InvalidInputDeathTest = InvalidInput;

TEST_P(InvalidInputDeathTest, WritesTheMessageAndAborts) {
  // The message is used as a regular expression, so new messages must escape special characters.
  // The abort happens in a child process and needs abortOnError to be true here.
  EXPECT_DEATH(GetParam().run(), std::string("^") + GetParam().message + "\n");
}

TEST_P(InvalidInput, WithoutAbortSetsTheCodeAndBuildsTheNode) {
  // Both settings are global. Clearing the code first keeps a value left by an earlier case from
  // passing the check, and abortOnError must be restored at the end or later death tests would not
  // die.
  KAVU::abortOnError = false;
  KAVU::invalidInputCode = 0;
  ::testing::internal::CaptureStderr();
  GetParam().run();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(GetParam().message) + "\n");
  EXPECT_EQ(KAVU::invalidInputCode, GetParam().code);
  KAVU::abortOnError = true;
  KAVU::invalidInputCode = 0;
}

INSTANTIATE_TEST_SUITE_P(Cases, InvalidInputDeathTest, ::testing::ValuesIn(invalidCases),
                         [](const auto& info) { return std::string(info.param.id); });
INSTANTIATE_TEST_SUITE_P(Cases, InvalidInput, ::testing::ValuesIn(invalidCases),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ExprHandles, OutputPrintsZeroOrTheApproximation) {
  std::ostringstream zero, third;
  zero << (Expr(2) - Expr(2));
  // Only the leading digits of the quotient are compared below, so the test does not depend on how
  // many digits are printed.
  EXPECT_EQ(zero.str(), "0");
  third << (Expr(1) / Expr(4));
  EXPECT_EQ(third.str().substr(0, 4), "0.25");
}

TEST_F(ExprHandles, ApproxBigFloatMeetsTheDefaultRelativePrecision) {
  KAVU::BigFloat r = sqrt(Expr(2)).approxBigFloat();
  EXPECT_FALSE(r.isExact());
  EXPECT_TRUE(bracketsSquareRoot(r, 2));
  // The error is at most 2^-60. As the root lies between 1 and 2, absolute and relative error
  // differ by less than a factor of 2.
  EXPECT_LE(r.ceilLog2Error(), KAVU::extLong(-60));
}

}  // namespace
