// The comparisons and intersections of x-monotone conic arcs against the
// MPFR oracle on seeded random circles, ellipses and segments and on pairs
// built to touch, over the exact-real library and over the MPFR stand-in. A
// failing case prints its seed and its two inputs.

#include "support/Conic_oracle.h"
#include "support/Conic_test_traits.h"
#include "support/Random_conics.h"

#include <VESK/Conic_traits_2.h>

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

namespace {

using vesk_test::Conic_input;
using vesk_test::Mpfr_real;
using vesk_test::Oracle_piece;

using Kavu_traits = VESK::Conic_traits_2<VESK::Rational_kernel, VESK::Algebraic_kernel,
                                         VESK::KAVU_algebraic_number_traits>;

// A coordinate of the traits as an oracle number, to 1200 bits absolute.
Mpfr_real to_oracle(const Mpfr_real& x) { return x; }
Mpfr_real to_oracle(const KAVU::Expr& x) {
  x.rep()->approximate(KAVU::extLong(KAVU::extLong::maxValue), KAVU::extLong(1200));
  return Mpfr_real(x.approxBigFloat().toBigRat());
}

template <class Traits>
struct Oracle_check {
using Arc = typename Traits::Curve_2;
using Xarc = typename Traits::X_monotone_curve_2;
using Point = typename Traits::Point_2;
using Ipoint = typename Traits::Intersection_point;

struct Piece {
  Xarc arc;
  Oracle_piece oracle;
  std::string text;
};

// The pieces of one input in the traits and in the oracle, paired.
static std::vector<Piece> pieces_of(const Conic_input& in) {
  std::vector<VESK::Object> objs;
  std::vector<Piece> out;
  if (in.is_segment) {
    const Arc arc(0, 0, 0, in.c[3], in.c[4], in.c[5], 0, typename Arc::Alg_point_2(int(in.x1), int(in.y1)),
                  typename Arc::Alg_point_2(int(in.x2), int(in.y2)));
    Traits::make_x_monotone(arc, std::back_inserter(objs));
    Xarc x;
    EXPECT_TRUE(objs.size() == 1 && objs[0].assign(x)) << in.text();
    out.push_back({x, vesk_test::segment_piece(in.x1, in.y1, in.x2, in.y2), in.text()});
    return out;
  }
  const auto& c = in.c;
  Traits::make_x_monotone(Arc(int(c[0]), int(c[1]), int(c[2]), int(c[3]), int(c[4]), int(c[5])),
                          std::back_inserter(objs));
  const std::vector<Oracle_piece> halves = vesk_test::ellipse_halves(c);
  EXPECT_EQ(objs.size(), halves.size()) << in.text();
  for (const VESK::Object& o : objs) {
    Xarc x;
    EXPECT_TRUE(o.assign(x));
    const bool up = x.has_flag(Xarc::BULGES_UP);
    out.push_back({x, halves.at(up ? 0 : 1), in.text() + (up ? " upper" : " lower")});
  }
  return out;
}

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

static bool same_conic(const Conic_input& a, const Conic_input& b) {
  // Proportional coefficients.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      if (a.c[i] * b.c[j] != a.c[j] * b.c[i]) return false;
  return true;
}

static void check_all_pairs(Checker& check, const std::vector<Conic_input>& inputs) {
  std::vector<std::vector<Piece>> pieces;
  for (const Conic_input& in : inputs) pieces.push_back(pieces_of(in));
  for (std::size_t i = 0; i < inputs.size(); ++i)
    for (std::size_t j = 0; j < inputs.size(); ++j) {
      if (i == j || same_conic(inputs[i], inputs[j])) continue;
      for (const Piece& a : pieces[i])
        for (const Piece& b : pieces[j]) check.pair(a, b);
    }
}

};

template <class Traits>
class ConicOracle : public ::testing::Test {};
using Traits_types = ::testing::Types<Kavu_traits, vesk_test::Mpfr_conic_traits>;
TYPED_TEST_SUITE(ConicOracle, Traits_types);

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
