// The algebraic routines of the conic code: quadratic equations over the
// integer, rational and algebraic types, the minus-root-first solver, the
// scaling of rational coefficients to integers and the line tests.

#include "support/Conic_test_traits.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <vector>

namespace {

using KAVU::BigInt;
using KAVU::BigRat;
using vesk_test::Mpfr_real;
using Traits = vesk_test::Mpfr_number_traits;

BigRat q(int n, int d = 1) { return BigRat(BigInt(n), BigInt(d)); }

struct Quadratic_case {
  const char* id;
  int a, b, c;
  std::vector<BigRat> roots;  // increasing
};

const Quadratic_case quadratic_cases[] = {
    {"two_roots", 1, 0, -4, {q(-2), q(2)}},
    {"negative_a_smaller_first", -1, 0, 4, {q(-2), q(2)}},
    {"negative_a_rational", -2, 3, -1, {q(1, 2), q(1)}},
    {"linear", 0, 2, -6, {q(3)}},
    {"constant", 0, 0, 5, {}},
    {"double_root_once", 1, 2, 1, {q(-1)}},
    {"no_real_root", 1, 0, 1, {}},
};

template <class NT>
class Solve_quadratic : public ::testing::Test {};
using Coefficient_types = ::testing::Types<BigInt, BigRat, Mpfr_real>;
TYPED_TEST_SUITE(Solve_quadratic, Coefficient_types);

TYPED_TEST(Solve_quadratic, RootsInIncreasingOrder) {
  for (const Quadratic_case& k : quadratic_cases) {
    SCOPED_TRACE(k.id);
    std::vector<Mpfr_real> roots;
    Traits::solve_quadratic_equation(TypeParam(k.a), TypeParam(k.b),
                                     TypeParam(k.c), std::back_inserter(roots));
    ASSERT_EQ(roots.size(), k.roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i)
      EXPECT_EQ(roots[i].compare(Mpfr_real(k.roots[i])), 0) << i;
  }
}

TEST(QuadraticRoots, MinusRootFirstWhateverTheSignOfA) {
  struct Case {
    const char* id;
    int A, B, C;
    int n;
    int x1, x2;
  };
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
    Mpfr_real x1(99), x2(99);
    ASSERT_EQ(VESK::quadratic_roots(Mpfr_real(k.A), Mpfr_real(k.B),
                                    Mpfr_real(k.C), x1, x2),
              k.n);
    if (k.n == 0) continue;
    EXPECT_EQ(x1.compare(Mpfr_real(k.x1)), 0);
    EXPECT_EQ(x2.compare(Mpfr_real(k.x2)), 0);
  }
}

TEST(ToIntegerCoefficients, SameRatiosInIntegers) {
  struct Case {
    const char* id;
    std::vector<BigRat> in;
    std::vector<int> out;
  };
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

TEST(LineTests, EqualOrientedLinesAndProducts) {
  struct Case {
    const char* id;
    int a1, b1, c1, a2, b2, c2;
    bool equal;
  };
  const Case cases[] = {
      {"proportional", 1, 1, 0, 2, 2, 0, true},
      {"opposite_orientation", 1, 1, 0, -1, -1, 0, false},
      {"decided_on_b", 0, 1, -1, 0, 3, -3, true},
      {"parallel_apart", 1, 1, 0, 1, 1, 1, false},
      {"crossing", 1, 0, 0, 0, 1, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(VESK::equal_lines(Mpfr_real(k.a1), Mpfr_real(k.b1),
                                Mpfr_real(k.c1), Mpfr_real(k.a2),
                                Mpfr_real(k.b2), Mpfr_real(k.c2)),
              k.equal);
  }
  // a d - b c with square roots that cancel: sqrt(2) sqrt(8) - 2 * 2.
  const Mpfr_real r2 = sqrt(Mpfr_real(2)), r8 = sqrt(Mpfr_real(8));
  EXPECT_EQ(VESK::compare_products(r2, Mpfr_real(2), Mpfr_real(2), r8), VESK::EQUAL);
  EXPECT_EQ(VESK::compare_products(r2, Mpfr_real(2), Mpfr_real(1), r8), VESK::LARGER);
}

}  // namespace
