// The comparisons and intersections of x-monotone conic arcs against the
// MPFR oracle on seeded random circles, ellipses and segments and on pairs
// built to touch, over the exact-real library and over the MPFR stand-in. A
// failing case prints its seed and its two inputs.

#include "support/Conic_oracle_pieces.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using vesk_test::Conic_input;
using vesk_test::Mpfr_real;
using vesk_test::Oracle_piece;
using vesk_test::to_oracle;

template <class Traits>
struct Oracle_check {
using Point = typename Traits::Point_2;
using Ipoint = typename Traits::Intersection_point;

using Piece = vesk_test::Paired_piece<Traits>;

inline static const Mpfr_real delta = Mpfr_real::make([](mpfr_ptr r) { mpfr_set_ui_2exp(r, 1, -40, MPFR_RNDN); });

static int oracle_compare_y_at_x(const Mpfr_real& px, const Mpfr_real& py, const Oracle_piece& o) {
  if (o.kind == Oracle_piece::vertical) {
    const int b = vesk_test::decided_sign(py, o.yl), e = vesk_test::decided_sign(py, o.yr);
    return b == e ? b : 0;
  }
  return vesk_test::decided_sign(py, vesk_test::oracle_y(o, px));
}

static bool extends(const Oracle_piece& o, const Mpfr_real& x) {
  return o.kind != Oracle_piece::vertical && x.compare(o.xl) >= 0 && x.compare(o.xr) <= 0;
}

struct Checker {
  const Traits& tr;
  int decisions = 0;

  void pair(const Piece& a, const Piece& b) {
    SCOPED_TRACE(a.text + " against " + b.text);
    std::vector<VESK::Object> objs;
    tr.intersect(a.arc, b.arc, std::back_inserter(objs));
    const auto want = vesk_test::oracle_common_points(a.oracle, b.oracle);
    ASSERT_EQ(objs.size(), want.size());
    for (std::size_t i = 0; i < objs.size(); ++i) {
      Ipoint ip;
      ASSERT_TRUE(objs[i].assign(ip));
      const Point& p = ip.first;
      EXPECT_TRUE(vesk_test::near(to_oracle(p.x()), want[i].first) &&
                  vesk_test::near(to_oracle(p.y()), want[i].second))
          << "point " << i;
      EXPECT_EQ(Traits::compare_y_at_x(p, a.arc), VESK::EQUAL);
      beside(a, b, p, ip.second);
    }
    // The ends of b against a.
    for (const Point* e : {&b.arc.left(), &b.arc.right()}) {
      if (!Traits::is_in_x_range(a.arc, *e)) continue;
      const int want_side = oracle_compare_y_at_x(to_oracle(e->x()), to_oracle(e->y()), a.oracle);
      if (want_side == 0) continue;
      ++decisions;
      EXPECT_EQ(Traits::compare_y_at_x(*e, a.arc), want_side) << "end of the second";
    }
    position(a, b, want);
  }

  // Just right and left of a common point, where both arcs go on.
  void beside(const Piece& a, const Piece& b, const Point& p, unsigned m) {
    int sides[2] = {0, 0};
    for (int side : {1, -1}) {
      const Mpfr_real px = to_oracle(p.x());
      const Mpfr_real x = side > 0 ? px + delta : px - delta;
      if (!extends(a.oracle, x) || !extends(b.oracle, x)) continue;
      const int want = vesk_test::decided_sign(vesk_test::oracle_y(a.oracle, x),
                                               vesk_test::oracle_y(b.oracle, x));
      if (want == 0) continue;
      ++decisions;
      sides[side > 0] = want;
      const VESK::Comparison_result got = side > 0 ? Traits::compare_y_at_x_right(a.arc, b.arc, p)
                                                   : Traits::compare_y_at_x_left(a.arc, b.arc, p);
      EXPECT_EQ(got, want) << (side > 0 ? "right of " : "left of ") << px;
    }
    // Where the arcs pass through p, an odd multiplicity crosses.
    if (sides[0] != 0 && sides[1] != 0) {
      EXPECT_EQ(m % 2 == 1, sides[0] != sides[1]) << "multiplicity " << m;
    }
  }

  // Over the common x-range, when the arcs do not meet there, or meet only
  // at a common left end. (Where one begins on the other the order is to be
  // decided beside that point, and 0 says so.)
  void position(const Piece& a, const Piece& b,
                const std::vector<std::pair<Mpfr_real, Mpfr_real>>& common) {
    if (a.oracle.kind == Oracle_piece::vertical || b.oracle.kind == Oracle_piece::vertical) return;
    const Mpfr_real lo = a.oracle.xl.compare(b.oracle.xl) > 0 ? a.oracle.xl : b.oracle.xl;
    const Mpfr_real hi = a.oracle.xr.compare(b.oracle.xr) < 0 ? a.oracle.xr : b.oracle.xr;
    if (vesk_test::decided_sign(hi, lo) <= 0) return;
    const bool common_left = vesk_test::near(a.oracle.xl, b.oracle.xl);
    for (const auto& q : common)
      if (vesk_test::decided_sign(q.first, lo) > 0 || !common_left) return;
    const Mpfr_real mid = (lo + hi) / Mpfr_real(2);
    const int want = vesk_test::decided_sign(vesk_test::oracle_y(a.oracle, mid),
                                             vesk_test::oracle_y(b.oracle, mid));
    if (want == 0) return;
    ++decisions;
    EXPECT_EQ(Traits::compare_y_position(a.arc, b.arc), want) << "position";
  }
};

static void check_all_pairs(Checker& check, const std::vector<Conic_input>& inputs) {
  std::vector<std::vector<Piece>> pieces;
  for (const Conic_input& in : inputs) pieces.push_back(vesk_test::paired_pieces<Traits>(in));
  for (std::size_t i = 0; i < inputs.size(); ++i)
    for (std::size_t j = 0; j < inputs.size(); ++j) {
      if (i == j || vesk_test::same_conic(inputs[i], inputs[j])) continue;
      for (const Piece& a : pieces[i])
        for (const Piece& b : pieces[j]) check.pair(a, b);
    }
}

};

template <class Traits>
class ConicOracle : public ::testing::Test {};
TYPED_TEST_SUITE(ConicOracle, vesk_test::Conic_traits_types);

TYPED_TEST(ConicOracle, TouchingPairs) {
  using Check = Oracle_check<TypeParam>;
  const TypeParam tr;
  typename Check::Checker check{tr};
  for (const auto& [a, b] : vesk_test::touching_conic_pairs()) Check::check_all_pairs(check, {a, b});
  EXPECT_GT(check.decisions, 0);
}

TYPED_TEST(ConicOracle, RandomCirclesEllipsesAndSegments) {
  using Check = Oracle_check<TypeParam>;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const TypeParam tr;
    typename Check::Checker check{tr};
    Check::check_all_pairs(check, vesk_test::random_conic_inputs(rng, 8));
    EXPECT_GT(check.decisions, 0);
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
