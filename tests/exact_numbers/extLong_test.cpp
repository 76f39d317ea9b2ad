// Extended longs: saturation, the special values and their odd products and
// quotients, comparison and sign of NaN, output, and the integer logarithms.

#include "Scratch_dir.h"

#include <VESK/KAVU/extLong.h>

#include <cstdint>
#include <sstream>

namespace {

using KAVU::extLong;

// The special values are shared by every test here and never changed, so the tests may run in any
// order.
const extLong inf = extLong::positiveInfinity();
const extLong ninf = extLong::negativeInfinity();
const extLong nan = extLong::notANumber();

enum class Kind { finite, plus, minus, nan };

// Finite is what remains once the three special predicates have all said no, so a value is finite
// here without isFinite being asked.
Kind kindOf(const extLong& x) {
  if (x.isPositiveInfinity()) return Kind::plus;
  if (x.isNegativeInfinity()) return Kind::minus;
  if (x.isNaN()) return Kind::nan;
  return Kind::finite;
}

struct BinaryCase {
  const char* id;
  char op;
  extLong x, y;
  Kind kind;
  // Rows of another kind carry 0 here as filler, and the loop below skips it.
  std::int32_t value;  // checked for finite results
};

// Division is the default branch, so a row with a mistyped operator would be run as a quotient.
extLong apply(char op, const extLong& x, const extLong& y) {
  switch (op) {
    case '+': return x + y;
    case '-': return x - y;
    case '*': return x * y;
    default: return x / y;
  }
}

// Each row is computed twice, by the binary operator and by the compound assignment on a copy, and
// both must agree in kind and in the stored value.
TEST(ExtLong, ArithmeticSaturatesAndFollowsTheSpecialValueRules) {
  // 2147483646 is the largest finite value, as 2147483647 already means infinity. The rows with
  // infinities do not follow limits: 5 / inf is expected as plus infinity, while inf * 0 and 0 /
  // inf are minus infinity. A row must therefore not be "corrected" from calculus. For the range
  // edge, 46340 * 46340 = 2147395600 still fits, and 65536 * 65536 = 2^32 does not.
  const BinaryCase cases[] = {
      {"sum_to_plus_infinity", '+', 2147483646, 1, Kind::plus, 0},
      {"sum_to_minus_infinity", '+', -2147483646, -1, Kind::minus, 0},
      {"sum_of_largest_and_zero", '+', 2147483646, 0, Kind::finite, 2147483646},
      {"sum_just_below_the_edge", '+', 2147483645, 1, Kind::finite, 2147483646},
      {"mixed_signs_never_saturate", '+', 2147483646, -2147483646, Kind::finite, 0},
      {"plus_plus_minus_infinity", '+', inf, ninf, Kind::nan, 0},
      {"nan_in_a_sum", '+', nan, 1, Kind::nan, 0},
      {"finite_plus_minus_infinity", '+', 5, ninf, Kind::minus, 0},
      {"infinity_minus_itself", '-', inf, inf, Kind::nan, 0},
      {"infinity_minus_minus_infinity", '-', inf, ninf, Kind::plus, 0},
      {"finite_minus_infinity", '-', 5, inf, Kind::minus, 0},
      {"difference_saturates", '-', -2147483646, 1, Kind::minus, 0},
      {"difference", '-', 7, 10, Kind::finite, -3},
      {"product_beyond_range", '*', 65536, 65536, Kind::plus, 0},
      {"negative_product_beyond_range", '*', -65536, 65536, Kind::minus, 0},
      {"product_within_range", '*', 46340, -46340, Kind::finite, -2147395600},
      {"infinity_times_zero", '*', inf, 0, Kind::minus, 0},
      {"infinity_times_negative", '*', inf, -3, Kind::minus, 0},
      {"minus_infinity_squared", '*', ninf, ninf, Kind::plus, 0},
      {"nan_times_zero", '*', nan, 0, Kind::nan, 0},
      {"quotient_truncates", '/', 7, 2, Kind::finite, 3},
      {"negative_quotient_truncates", '/', -7, 2, Kind::finite, -3},
      {"by_zero", '/', 5, 0, Kind::nan, 0},
      {"infinity_by_infinity", '/', inf, inf, Kind::nan, 0},
      {"infinity_by_negative", '/', inf, -3, Kind::minus, 0},
      {"finite_by_infinity", '/', 5, inf, Kind::plus, 0},
      {"zero_by_infinity", '/', 0, inf, Kind::minus, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const extLong r = apply(c.op, c.x, c.y);
    EXPECT_EQ(kindOf(r), c.kind);
    if (c.kind == Kind::finite) {
      EXPECT_EQ(r.value(), c.value);
    }
    // The compound operators change their left side, so they work on a copy and the const row
    // stays intact.
    extLong inPlace = c.x;
    switch (c.op) {
      case '+': inPlace += c.y; break;
      case '-': inPlace -= c.y; break;
      case '*': inPlace *= c.y; break;
      default: inPlace /= c.y; break;
    }
    EXPECT_EQ(kindOf(inPlace), c.kind);
    // Unlike the check against the table, this one also covers infinities and NaN: both forms must
    // leave the same raw value field.
    EXPECT_EQ(inPlace.value(), r.value());
  }
}

TEST(ExtLong, ConstructionNegationOrderAndOutput) {
  // The lowest 32-bit value is written as -2147483647 - 1 because 2147483648 alone does not fit an
  // int literal. The cast selects the 32-bit constructor.
  const extLong big(2147483647), low(-2147483647), lowest(static_cast<std::int32_t>(-2147483647 - 1));
  EXPECT_TRUE(big.isPositiveInfinity());
  EXPECT_TRUE(low.isNegativeInfinity());
  EXPECT_TRUE(lowest.isNegativeInfinity());
  EXPECT_EQ(lowest.value(), -2147483647 - 1);  // the given value is kept
  EXPECT_TRUE(extLong(2147483646).isFinite());
  // Plain truncation to 32 bits would turn 5000000000 into the finite 705032704, so the wide
  // constructor has to saturate before it narrows.
  EXPECT_TRUE(extLong(5000000000L).isPositiveInfinity());
  EXPECT_TRUE(extLong(-5000000000L).isNegativeInfinity());

  EXPECT_TRUE((-inf).isNegativeInfinity());
  EXPECT_TRUE((-ninf).isPositiveInfinity());
  EXPECT_TRUE((-nan).isNaN());
  EXPECT_EQ((-extLong(12)).value(), -12);

  EXPECT_GT(inf, extLong(2147483646));
  EXPECT_LT(ninf, extLong(-2147483646));
  EXPECT_EQ(inf.compare(inf), 0);
  EXPECT_EQ(extLong(3).sign(), 1);
  EXPECT_EQ(inf.sign(), 1);
  EXPECT_EQ(ninf.sign(), -1);
  EXPECT_EQ(extLong(0).sign(), 0);
  const extLong two(2), three(3);
  // Comparing addresses shows that max returns a reference to one of its arguments and not a copy.
  EXPECT_EQ(&max(three, two), &three);
  EXPECT_EQ(&max(two, two), &two);

  std::ostringstream out;
  // The special values print with a blank on both sides, finite ones without, hence no blank
  // before -42.
  out << inf << '|' << ninf << '|' << nan << '|' << extLong(-42);
  EXPECT_EQ(out.str(), " infty | tiny | NaN |-42");
}

using ExtLongNaN = InScratchDir;

// Runs in the scratch directory because every sign or comparison of NaN appends a warning to the
// diagnostics file. The results come from the value field, which for NaN lies below that of minus
// infinity and equals itself.
TEST_F(ExtLongNaN, SignAndComparisonWarnAndReadTheValueField) {
  EXPECT_EQ(nan.sign(), -1);
  EXPECT_NE(diagnostics().find("NaN Sign can not be determined!\n"), std::string::npos);
  EXPECT_EQ(nan.compare(0), -1);
  EXPECT_LT(nan, ninf);
  EXPECT_EQ(nan.compare(nan), 0);
  std::istringstream lines(diagnostics());
  int count = 0, nanCompare = 0;
  for (std::string l; std::getline(lines, l); ++count)
    nanCompare += l.find("Two extLong NaN's cannot be compared!") != std::string::npos;
  // One line from sign and three from the comparisons, which warn even if only one side is NaN.
  // Another NaN call above would change both counts.
  EXPECT_EQ(count, 4);
  EXPECT_EQ(nanCompare, 3);
}

// Zero has no logarithm and gives -1 in all four forms. The casts choose between the signed and
// unsigned overloads.
TEST(ExtLong, IntegerLogarithms) {
  struct Case {
    std::int64_t v;
    int floorSigned, ceilSigned, floorUnsigned, ceilUnsigned;
  };
  const Case cases[] = {
      {0, -1, -1, -1, -1},
      {1, 0, 0, 0, 0},
      {4, 2, 2, 2, 2},
      {5, 2, 3, 2, 3},
      {1073741823, 29, 30, 29, 30},
      {1073741824, 30, 31, 30, 30},  // the signed form saturates early
      {2147483647, 30, 31, 30, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(KAVU::floorLog2(static_cast<std::int32_t>(c.v)), c.floorSigned);
    EXPECT_EQ(KAVU::ceilLog2(static_cast<std::int32_t>(c.v)), c.ceilSigned);
    EXPECT_EQ(KAVU::floorLog2(static_cast<std::uint32_t>(c.v)), c.floorUnsigned);
    EXPECT_EQ(KAVU::ceilLog2(static_cast<std::uint32_t>(c.v)), c.ceilUnsigned);
  }
  // Negative arguments count by magnitude: -8 gives 3, and -5 rounds up from 2.32 to 3. The lowest
  // value needs its own check, as its magnitude 2^31 has no signed 32-bit form.
  EXPECT_EQ(KAVU::floorLog2(std::int32_t{-8}), 3);
  EXPECT_EQ(KAVU::ceilLog2(std::int32_t{-5}), 3);
  EXPECT_EQ(KAVU::floorLog2(static_cast<std::int32_t>(-2147483647 - 1)), 31);
  EXPECT_EQ(KAVU::ceilLog2(static_cast<std::int32_t>(-2147483647 - 1)), 31);
  // The unsigned form has its edge one power higher than the signed one: 2^31 is expected as 32,
  // just as the signed 2^30 gives 31.
  EXPECT_EQ(KAVU::ceilLog2(std::uint32_t{2147483648u}), 32);
  EXPECT_EQ(KAVU::floorLog2(std::uint32_t{4294967295u}), 31);
}

}  // namespace
