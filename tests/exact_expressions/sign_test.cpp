// Exact signs: zeros that must be recognised without a diagnostic, and
// values next to zero where a filter, a bound or the search can mislead.

#include "Expr_test_tools.h"
#include "exact_numbers/Scratch_dir.h"

#include <VESK/KAVU/ExprStatus.h>
#include <VESK/KAVU/Settings.h>

#include <functional>
#include <tuple>
#include <iostream>

namespace {

using KAVU::Expr;
using namespace expr_test;

struct SignCase {
  const char* id;
  std::function<Expr()> build;
  int sign;
};

// q is a continued-fraction convergent of sqrt(2): sqrt(2) - q is about
// -2^-100.2, while its root bound is about 102.
Expr convergent() { return rat("1023286908188737/723573111879672"); }

const SignCase signCases[] = {
    {"int_difference", [] { return Expr(2) - Expr(2); }, 0},
    {"root_squared", [] { return sqrt(Expr(2)) * sqrt(Expr(2)) - Expr(2); }, 0},
    {"denested_roots",
     [] { return sqrt(Expr(2)) + sqrt(Expr(3)) - sqrt(Expr(5) + Expr(2) * sqrt(Expr(6))); }, 0},
    {"big_root_above", [] { return sqrt(integer("100000000000000000000000000000000000000001")) - integer("100000000000000000000"); }, 1},
    // A - B has the filter bound 2 = its value: not certain. Taken as
    // certain, its lMSB became -infinity and E went negative.
    {"bound_equals_value",
     [] {
       Expr a = integer("4503599627370497"), b = integer("4503599627370495");
       return (a - b) - Expr(2);
     },
     0},
    // The doubles of A' and B' are equal and the bound of their difference
    // underflows to 0.
    {"bound_underflows",
     [] { return dyadic(1, -1074) - dyadic(1025, -1084); }, -1},
    // The doubling search stopped at 64 bits below the root bound.
    {"search_below_root_bound", [] { return sqrt(Expr(2)) - convergent(); }, -1},
    // sqrt(1/8) claimed to be at least 1/2; two dominance steps on that claim
    // gave W the wrong sign.
    {"odd_root_lower_bound",
     [] {
       return ((sqrt(rat("1/8")) - rat("2499/10000")) - rat("3/25")) +
              rat("16346609406726237799577818947/1000000000000000000000000000000");
     },
     -1},
};

void PrintTo(const SignCase& c, std::ostream* os) { *os << c.id; }

// Each case also runs with the search without doubling (one pass at the root
// bound, never used by the program): it must decide the same.
class ExprSign : public InScratchDir, public ::testing::WithParamInterface<std::tuple<SignCase, bool>> {};

TEST_P(ExprSign, IsExactAndWritesNoDiagnostics) {
  const auto& [c, progressive] = GetParam();
  KAVU::progressiveEvaluation = progressive;
  Expr x = c.build();
  EXPECT_EQ(sign(x), c.sign);
  EXPECT_EQ(diagnostics(), "");
  KAVU::progressiveEvaluation = true;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExprSign, ::testing::Combine(::testing::ValuesIn(signCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).id) +
                                  (std::get<1>(info.param) ? "" : "_one_pass");
                         });

using ExprSignFixture = InScratchDir;

// With D shared, the degree of D - q once counted only the nodes reached
// first through it, and its root bound came out far too small.
TEST_F(ExprSignFixture, SharedRootKeepsTheDegreeOfEachSubExpression) {
  Expr d = sqrt(Expr(2));
  Expr r = (d - convergent()) * (d + Expr(1));
  EXPECT_EQ(sign(r), -1);
  EXPECT_EQ(sign(d - convergent()), -1);
  EXPECT_EQ(diagnostics(), "");
}

TEST_F(ExprSignFixture, CompareOfEqualValuesBuiltApartIsZero) {
  Expr a = sqrt(Expr(8));
  Expr b = Expr(2) * sqrt(Expr(2));
  EXPECT_EQ(a.compare(b), 0);
  EXPECT_EQ(compare(a + Expr(1), b), 1);
  EXPECT_EQ(compare(Expr(3), 4), -1);
  EXPECT_EQ(diagnostics(), "");
}

TEST_F(ExprSignFixture, ToDoubleOfACancellingDifference) {
  Expr a = integer("4503599627370497"), b = integer("4503599627370495");
  EXPECT_EQ(to_double(a - b), 2.0);
  EXPECT_DOUBLE_EQ(to_double(sqrt(Expr(2))), 1.4142135623730951);
  EXPECT_EQ(to_double(Expr()), 0.0);
}

}  // namespace
