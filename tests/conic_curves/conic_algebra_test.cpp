// The algebraic routines of the conic code: quadratic equations over the
// integer, rational and algebraic types, the minus-root-first solver, the
// scaling of rational coefficients to integers and the line tests.

#include "support/Conic_test_traits.h"

#include <VESK/Conic_traits_2/KAVU_algebraic_number_traits.h>

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <vector>

namespace {

using KAVU::BigInt;
using KAVU::BigRat;
using vesk_test::Mpfr_real;

// Keeps expected values exact: q(1, 3) is one third, not a rounded fraction. The denominator must
// not be 0.
BigRat q(int n, int d = 1) { return BigRat(BigInt(n), BigInt(d)); }

struct Quadratic_case {
  const char* id;
  int a, b, c;
  // Distinct roots only, so the length is also the number of roots the solver must report.
  std::vector<BigRat> roots;  // increasing
};

// With a negative leading coefficient the minus root is the larger: for -2x^2 + 3x - 1 the
// discriminant is 1, and (-3 - 1) / -4 = 1 comes before (-3 + 1) / -4 = 1/2. The solver must put
// them in increasing order all the same.
const Quadratic_case quadratic_cases[] = {
    {"two_roots", 1, 0, -4, {q(-2), q(2)}},
    {"negative_a_smaller_first", -1, 0, 4, {q(-2), q(2)}},
    {"negative_a_rational", -2, 3, -1, {q(1, 2), q(1)}},
    {"linear", 0, 2, -6, {q(3)}},
    {"constant", 0, 0, 5, {}},
    {"double_root_once", 1, 2, 1, {q(-1)}},
    {"no_real_root", 1, 0, 1, {}},
};

// The number traits with one of their coefficient types.
template <class Traits_, class NT_>
struct With {
  using Traits = Traits_;
  using NT = NT_;
};
using Kavu = VESK::KAVU_algebraic_number_traits;
using Stand_in = vesk_test::Mpfr_number_traits;

// Carries no state; the parameter pairs a number traits class with a coefficient type, so the same
// table runs for each combination listed below.
template <class P>
class Solve_quadratic : public ::testing::Test {};
using Coefficient_types =
    ::testing::Types<With<Kavu, BigInt>, With<Kavu, BigRat>, With<Kavu, KAVU::Expr>,
                     With<Stand_in, BigInt>, With<Stand_in, BigRat>, With<Stand_in, Mpfr_real>>;
TYPED_TEST_SUITE(Solve_quadratic, Coefficient_types);

TYPED_TEST(Solve_quadratic, RootsInIncreasingOrder) {
  using Traits = typename TypeParam::Traits;
  using NT = typename TypeParam::NT;
  using Algebraic = typename Traits::Algebraic;
  for (const Quadratic_case& k : quadratic_cases) {
    SCOPED_TRACE(k.id);
    std::vector<Algebraic> roots;
    // The coefficients are converted to the type under test, while the roots come out as algebraic
    // numbers whatever that type is.
    Traits::solve_quadratic_equation(NT(k.a), NT(k.b), NT(k.c), std::back_inserter(roots));
    // Fatal, so that the loop below cannot index past the shorter vector.
    ASSERT_EQ(roots.size(), k.roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i)
      EXPECT_EQ(roots[i].compare(Algebraic(k.roots[i])), 0) << i;
  }
}

template <class Traits>
class Algebraic_routines : public ::testing::Test {};
using Number_traits = ::testing::Types<Kavu, Stand_in>;
TYPED_TEST_SUITE(Algebraic_routines, Number_traits);

TYPED_TEST(Algebraic_routines, MinusRootFirstWhateverTheSignOfA) {
  using Algebraic = typename TypeParam::Algebraic;
  struct Case {
    const char* id;
    int A, B, C;
    int n;
    // With a single root both slots are expected to hold it although n is 1: 2x - 6 = 0 gives 3
    // and 3.
    int x1, x2;
  };
  // Unlike the solver above, this one does not sort. For -x^2 + 4 the discriminant is 16, so x1 =
  // (0 - 4) / -2 = 2 and x2 = -2; for x^2 - 4 the order is reversed.
  const Case cases[] = {
      {"negative_a", -1, 0, 4, 2, 2, -2},  // minus root is the larger one
      {"positive_a", 1, 0, -4, 2, -2, 2},
      {"linear_both_slots", 0, 2, -6, 1, 3, 3},
      {"double_root", 1, -2, 1, 1, 1, 1},
      {"none", 1, 0, 1, 0, 0, 0},
      {"constant", 0, 0, 1, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    // 99 is no root in the table, so a slot the function fails to write shows up as a mismatch.
    Algebraic x1(99), x2(99);
    ASSERT_EQ(VESK::quadratic_roots(Algebraic(k.A), Algebraic(k.B),
                                    Algebraic(k.C), x1, x2),
              k.n);
    // Without a real root the slots carry no result and are not looked at.
    if (k.n == 0) continue;
    EXPECT_EQ(x1.compare(Algebraic(k.x1)), 0);
    EXPECT_EQ(x2.compare(Algebraic(k.x2)), 0);
  }
}

TEST(ToIntegerCoefficients, SameRatiosInIntegers) {
  struct Case {
    const char* id;
    std::vector<BigRat> in;
    std::vector<int> out;
  };
  // Multiplying by the common denominator and dividing by the common factor gives the smallest
  // integers: 1/2, 1/3, -1 times 6 become 3, 2, -6, and 2, 4, -6 divided by 2 become 1, 2, -3. A
  // row of zeros has no factor to divide by and must stay as it is.
  const Case cases[] = {
      {"denominators", {q(1, 2), q(1, 3), 0, 0, 0, q(-1)}, {3, 2, 0, 0, 0, -6}},
      {"common_factor", {2, 4, 0, 0, 0, -6}, {1, 2, 0, 0, 0, -3}},
      {"first_only_keeps_sign", {-3, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
      {"first_zero", {0, q(1, 2), q(-3, 4), 0, 0, 0}, {0, 2, -3, 0, 0, 0}},
      {"negative_first", {q(-1, 2), q(1, 3), 0, 0, 0, 0}, {-3, 2, 0, 0, 0, 0}},
      {"all_zero", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    std::vector<BigInt> out;
    VESK::to_integer_coefficients<BigInt>(k.in.begin(), k.in.end(),
                                          std::back_inserter(out));
    ASSERT_EQ(out.size(), k.out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
      EXPECT_EQ(out[i], BigInt(k.out[i])) << i;
  }
}

TYPED_TEST(Algebraic_routines, PolynomialRootsInIncreasingOrder) {
  using Algebraic = typename TypeParam::Algebraic;
  struct Case {
    const char* id;
    std::vector<int> coefficients;  // lowest first
    std::vector<BigRat> roots;
  };
  // Read from the constant term up, {0, -1, 0, 1} is x^3 - x with roots -1, 0 and 1. The zero
  // polynomial vanishes everywhere, yet is expected to report no roots.
  const Case cases[] = {
      {"cubic_three_roots", {0, -1, 0, 1}, {-1, 0, 1}},
      {"quartic_none", {1, 0, 0, 0, 1}, {}},
      {"linear", {-1, 2}, {q(1, 2)}},
      {"quadratic_negative_lead", {4, 0, -1}, {-2, 2}},
      {"leading_zeros_dropped", {-1, 2, 0, 0}, {q(1, 2)}},
      {"double_root_counted_once", {0, 0, -1, 1}, {0, 1}},  // x^3 - x^2
      {"constant", {5}, {}},
      {"zero", {0, 0}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    std::vector<BigInt> c(k.coefficients.begin(), k.coefficients.end());
    // The second argument is the nominal degree, one less than the number of coefficients. {-1, 2,
    // 0, 0} is passed with degree 3 although it is only 2x - 1, so the zero leading terms must be
    // dropped before solving.
    const auto p = TypeParam::construct_polynomial(c.data(), static_cast<int>(c.size()) - 1);
    std::vector<Algebraic> roots;
    TypeParam::polynomial_roots(p, std::back_inserter(roots));
    ASSERT_EQ(roots.size(), k.roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i)
      EXPECT_EQ(roots[i].compare(Algebraic(k.roots[i])), 0) << i;
  }
}

TYPED_TEST(Algebraic_routines, EqualOrientedLinesAndProducts) {
  using Algebraic = typename TypeParam::Algebraic;
  struct Case {
    const char* id;
    int a1, b1, c1, a2, b2, c2;
    bool equal;
  };
  // Lines are equal only when one triple is a positive multiple of the other: factor 2 passes,
  // factor -1 reverses the direction and fails. Where both a are 0 the factor has to come from b,
  // here 3.
  const Case cases[] = {
      {"proportional", 1, 1, 0, 2, 2, 0, true},
      {"opposite_orientation", 1, 1, 0, -1, -1, 0, false},
      {"decided_on_b", 0, 1, -1, 0, 3, -3, true},
      {"parallel_apart", 1, 1, 0, 1, 1, 1, false},
      {"crossing", 1, 0, 0, 0, 1, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(VESK::equal_lines(Algebraic(k.a1), Algebraic(k.b1),
                                Algebraic(k.c1), Algebraic(k.a2),
                                Algebraic(k.b2), Algebraic(k.c2)),
              k.equal);
  }
  // a d - b c with square roots that cancel: sqrt(2) sqrt(8) - 2 * 2.
  const Algebraic r2 = TypeParam::sqrt(Algebraic(2)), r8 = TypeParam::sqrt(Algebraic(8));
  // The arguments are a, b, c, d, and a d is compared with b c. First 4 meets 2 * 2, where rounded
  // roots could miss equality; then c = 1 makes it 4 against 2.
  EXPECT_EQ(VESK::compare_products(r2, Algebraic(2), Algebraic(2), r8), VESK::EQUAL);
  EXPECT_EQ(VESK::compare_products(r2, Algebraic(2), Algebraic(1), r8), VESK::LARGER);
}

}  // namespace
