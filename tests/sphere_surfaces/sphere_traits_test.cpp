// The sphere surface traits: sign routines, projected boundaries, height
// comparisons and projected intersections, over the exact-real library and
// over the conic traits with the MPFR stand-in for algebraic numbers.

#include <gtest/gtest.h>

#include <VESK/Envelope_3/Env_sphere_traits_3_impl.h>
#include <VESK/KAVU/Expr.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/Conic_test_traits.h"

namespace {

using vesk_test::Mpfr_real;
using Rat = KAVU::BigRat;
using Rat_point_3 = VESK::Rational_kernel::Point_3;
using Sphere = VESK::Rational_kernel::Sphere_3;
using VESK::Comparison_result;
using VESK::Object;

Rat q(int p, int d = 1) { return Rat(KAVU::BigInt(p), KAVU::BigInt(d)); }

// A sphere of centre (x, y, z) and squared radius r2.
struct S {
  Rat x, y, z, r2;
  Sphere make() const { return Sphere(Rat_point_3(x, y, z), r2, VESK::POSITIVE); }
};

// a + b sqrt(c): an expected coordinate.
struct Surd {
  Rat a, b = 0, c = 0;
  template <class Alg>
  Alg value() const {
    return Alg(a) + Alg(b) * sqrt(Alg(c));
  }
};
struct Spot {
  Surd x, y;
};

template <class Alg>
bool same(const Alg& v, const Surd& e) {
  return VESK::conic_detail::number_compare(v, e.value<Alg>()) == VESK::EQUAL;
}
template <class Point>
bool same(const Point& p, const Spot& e) {
  return same(p.x(), e.x) && same(p.y(), e.y);
}

template <class Point>
std::string show(const Point& p) {
  using VESK::conic_detail::number_to_double;
  return "(" + std::to_string(number_to_double(p.x())) + ", " +
         std::to_string(number_to_double(p.y())) + ")";
}

// The traits tests run over both number types.
template <class T>
class SphereTraits : public ::testing::Test {
 protected:
  using Traits = T;
  using Point = typename T::Point_2;
  using Xcv = typename T::X_monotone_curve_2;
  using Alg = typename T::Algebraic;
  static Point point(const Surd& x, const Surd& y) {
    return Point(x.value<Alg>(), y.value<Alg>());
  }
};
using Both_traits = ::testing::Types<VESK::Exact_sphere_traits_3,
                                     VESK::Env_sphere_traits_3<vesk_test::Mpfr_conic_traits>>;
TYPED_TEST_SUITE(SphereTraits, Both_traits);


// ----------------------------------------------------------- sign routines

struct Sign_case {
  const char* id;
  int a, b, c;
  int d = 0, e = 0;  // a + b sqrt(c) + d sqrt(e)
  int expected;
};

const Sign_case sign_cases[] = {
    {"minus3_2_2", -3, 2, 2, 0, 0, -1},  // 9 > 8
    {"minus3_2_3", -3, 2, 3, 0, 0, 1},   // 9 < 12
    {"0_minus1_4", 0, -1, 4, 0, 0, -1},
    {"root_of_zero", -2, 5, 0, 0, 0, -1},
    {"exact_zero", -4, 2, 4, 0, 0, 0},
    {"same_signs", 1, 1, 7, 0, 0, 1},
    // two roots: 1 - sqrt(2) + sqrt(3) > 0, sqrt(2) - sqrt(3) < 0
    {"two_roots_pos", 1, -1, 2, 1, 3, 1},
    {"two_roots_neg", 0, 1, 2, -1, 3, -1},
    {"two_roots_zero", 0, 1, 4, -2, 1, 0},           // 2 - 2
    {"two_roots_square_tie", 3, -1, 2, -1, 5, -1},   // 3 - 1.414 - 2.236
    {"two_roots_second_zero", -1, 1, 2, 7, 0, 1},
    {"two_roots_first_zero", 0, 0, 5, -1, 3, -1},
    {"two_roots_cancel", -5, 1, 9, 1, 4, 0},  // -5 + 3 + 2
};

template <class NT>
void check_sign_cases() {
  for (const Sign_case& c : sign_cases) {
    const int got = c.d == 0 && c.e == 0
                        ? VESK::sign_of_a_plus_b_sqrt_c(NT(c.a), NT(c.b), NT(c.c))
                        : VESK::sign_of_a_plus_b_sqrt_c_plus_d_sqrt_e(NT(c.a), NT(c.b), NT(c.d),
                                                                      NT(c.c), NT(c.e));
    EXPECT_EQ(got, c.expected) << c.id;
  }
}

TEST(SphereSigns, TableOverExpressions) { check_sign_cases<KAVU::Expr>(); }
TEST(SphereSigns, TableOverMpfr) { check_sign_cases<Mpfr_real>(); }

// ------------------------------------------------------ projected boundary

TYPED_TEST(SphereTraits, UnitSphereHalvesWithTheirSides) {
  using Traits = typename TestFixture::Traits;
  using Point = typename TestFixture::Point;
  Traits tr;
  std::vector<Object> out;
  tr.projected_boundary(S{0, 0, 0, 1}.make(), std::back_inserter(out));
  ASSERT_EQ(out.size(), 2u);
  int lower_seen = 0;
  for (const Object& o : out) {
    typename Traits::Boundary_curve bc;
    ASSERT_TRUE(o.assign(bc));
    EXPECT_TRUE(same(bc.first.left(), Spot{{-1}, {0}})) << show(bc.first.left());
    EXPECT_TRUE(same(bc.first.right(), Spot{{1}, {0}})) << show(bc.first.right());
    const Point mid = Traits::interior_point(bc.first);
    const bool lower = mid.y().sign() < 0;
    lower_seen += lower;
    // the disc lies above the lower half and below the upper half
    EXPECT_EQ(bc.second, lower ? VESK::POSITIVE : VESK::NEGATIVE) << show(mid);
    EXPECT_TRUE(same(mid, Spot{{0}, {lower ? -1 : 1}})) << show(mid);
  }
  EXPECT_EQ(lower_seen, 1);
}

TYPED_TEST(SphereTraits, NoDiscThrowsInsteadOfWritingUnsetHalves) {
  using Traits = typename TestFixture::Traits;
  Traits tr;
  for (const Rat& r2 : {q(0), q(-1)}) {
    std::vector<Object> out;
    EXPECT_THROW(tr.projected_boundary(S{0, 0, 0, r2}.make(), std::back_inserter(out)),
                 std::logic_error);
    EXPECT_TRUE(out.empty());
  }
}

// ------------------------------------------------------ height comparisons

struct Compare_case {
  const char* id;
  S s1, s2;
  Spot p;
  int expected;
};

const Compare_case compare_cases[] = {
    // the larger concentric sphere reaches deeper
    {"same_centre", {0, 0, 0, 1}, {0, 0, 0, 4}, {{q(1, 2)}, {q(1, 3)}}, 1},
    {"equal", {1, 2, 3, 5}, {1, 2, 3, 5}, {{1}, {1}}, 0},
    {"equal_irrational_point", {0, 0, 0, 3}, {0, 0, 0, 3}, {{0, 1, 2}, {0}}, 0},
    // (0,0,0),4 and (0,0,1),6 meet over x² + y² = 15/4
    {"inside_circle", {0, 0, 0, 4}, {0, 0, 1, 6}, {{1}, {1}}, -1},
    {"on_circle", {0, 0, 0, 4}, {0, 0, 1, 6}, {{0, q(1, 2), 15}, {0}}, 0},
    {"outside_circle", {0, 0, 0, 4}, {0, 0, 1, 6}, {{2}, {0}}, 1},
    // the rim of the first sphere, where (0,0,1),5 meets it
    {"on_rim", {0, 0, 0, 4}, {0, 0, 1, 5}, {{0}, {2}}, 0},
};

TYPED_TEST(SphereTraits, AtPointsInsideBothDiscs) {
  using Traits = typename TestFixture::Traits;
  using Point = typename TestFixture::Point;
  Traits tr;
  for (const Compare_case& c : compare_cases) {
    const Point p = TestFixture::point(c.p.x, c.p.y);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(tr.compare_z_at_point(p, c.s1.make(), c.s2.make()), c.expected) << c.id;
    EXPECT_EQ(tr.compare_z_at_point(p, c.s2.make(), c.s1.make()), -c.expected) << c.id;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.id;
  }
}

TYPED_TEST(SphereTraits, OffTheFirstDiscSaysSoAndGoesOn) {
  using Traits = typename TestFixture::Traits;
  Traits tr;
  ::testing::internal::CaptureStdout();
  // A1 = 1 - 9 = -8; A2 = 16 - 9 = 7
  const Comparison_result r =
      tr.compare_z_at_point(TestFixture::point({3}, {0}), S{0, 0, 0, 1}.make(), S{0, 0, 0, 16}.make());
  const std::string said = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(said.rfind("A1 = ", 0), 0u) << said;
  EXPECT_EQ(std::stod(said.substr(5)), -8) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;  // one line, and no "A2 = "
  EXPECT_EQ(r, 1);  // the formal sign, whatever it means off the disc
}

TYPED_TEST(SphereTraits, SelectedRootAndTheFlag) {
  using Traits = typename TestFixture::Traits;
  using Point = typename TestFixture::Point;
  Traits tr;
  const Sphere s = S{0, 0, 1, 4}.make();
  const Point p = TestFixture::point({1}, {1});  // 1 ± sqrt(2)
  EXPECT_TRUE(same(tr.z_at_point(p, s), Surd{1, -1, 2}));
  std::vector<Sphere> parts;
  tr.make_xy_monotone(s, false, std::back_inserter(parts));
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_FALSE(tr.is_lower());
  EXPECT_TRUE(same(tr.z_at_point(p, s), Surd{1, 1, 2}));
  // on the rim the two roots are one
  EXPECT_TRUE(same(tr.z_at_point(TestFixture::point({2}, {0}), s), Surd{1}));
}

// The half of the intersection circle of s1 and s2 whose interior point lies
// below (lower) or above the centre's y.
template <class Traits>
typename Traits::X_monotone_curve_2 intersection_half(const Traits& tr, const S& s1, const S& s2,
                                                      bool lower) {
  using Alg = typename Traits::Algebraic;
  std::vector<Object> out;
  tr.projected_intersections(s1.make(), s2.make(), std::back_inserter(out));
  for (const Object& o : out) {
    typename Traits::Intersection_curve ic;
    if (!o.assign(ic)) continue;
    const Alg y = Traits::interior_point(ic.first).y() - Alg(s1.y);
    if ((y.sign() < 0) == lower) return ic.first;
  }
  ADD_FAILURE() << "no such half";
  return {};
}

TYPED_TEST(SphereTraits, BesideTheIntersectionCircle) {
  using Traits = typename TestFixture::Traits;
  using Xcv = typename TestFixture::Xcv;
  Traits tr;
  const S s1{0, 0, 0, 4}, s2{0, 0, 1, 6};
  // Inside the circle the first sphere is lower: just above the lower half
  // and just below the upper half.
  const struct {
    bool lower_half, below;
    int expected;
  } cases[] = {{true, false, -1}, {true, true, 1}, {false, false, 1}, {false, true, -1}};
  for (const auto& c : cases) {
    const Xcv cv = intersection_half(tr, s1, s2, c.lower_half);
    EXPECT_EQ(tr.compare_z_on_side_of_curve(cv, s1.make(), s2.make(), c.below), c.expected)
        << "lower half " << c.lower_half << " below " << c.below;
    EXPECT_EQ(tr.compare_z_on_side_of_curve(cv, s2.make(), s1.make(), c.below), -c.expected);
  }
}

TYPED_TEST(SphereTraits, OnTheRimTheFlagIsIgnored) {
  using Traits = typename TestFixture::Traits;
  using Xcv = typename TestFixture::Xcv;
  Traits tr;
  // (0,0,0),1 and (0,0,1),2 meet on the first sphere's equator x² + y² = 1,
  // where the first falls away below the second.
  const S s1{0, 0, 0, 1}, s2{0, 0, 1, 2};
  for (bool lower_half : {true, false}) {
    const Xcv cv = intersection_half(tr, s1, s2, lower_half);
    for (bool below : {false, true}) {
      EXPECT_EQ(tr.compare_z_on_side_of_curve(cv, s1.make(), s2.make(), below), -1);
      EXPECT_EQ(tr.compare_z_on_side_of_curve(cv, s2.make(), s1.make(), below), 1);
    }
  }
}

// ----------------------------------------------------------- conic points

TYPED_TEST(SphereTraits, HasPoints) {
  using Traits = typename TestFixture::Traits;
  const struct {
    const char* id;
    int r, s, t, u, v, w;
    bool has, single;
  } cases[] = {
      {"unit_circle", 1, 1, 0, 0, 0, -1, true, false},
      {"empty_circle", 1, 1, 0, 0, 0, 1, false, false},
      {"point_circle", 1, 1, 0, -2, 0, 1, true, true},  // (x - 1)² + y² = 0
      {"tilted_ellipse", 2, 3, 1, 0, 0, -5, true, false},
      {"tilted_empty", 2, 3, 1, 0, 0, 5, false, false},
      {"negated_unit_circle", -1, -1, 0, 0, 0, 1, true, false},
  };
  for (const auto& c : cases) {
    bool single = !c.single;
    EXPECT_EQ(Traits::conic_has_points(c.r, c.s, c.t, c.u, c.v, c.w, single), c.has) << c.id;
    EXPECT_EQ(single, c.single) << c.id;
  }
}

// ------------------------------------------------ projected intersections

struct Expected_piece {
  bool is_arc;
  Spot left, right;  // a point piece uses left only
  std::optional<int> orientation = std::nullopt;
};

struct Intersection_case {
  const char* id;
  S s1, s2;
  std::vector<Expected_piece> pieces;  // in output order
  bool lower = true;
};

const Surd r3h{0, q(1, 2), 3};   // sqrt(3) / 2
const Surd r15h{0, q(1, 2), 15};  // sqrt(15) / 2
const Surd r39q{0, q(1, 4), 39};  // sqrt(39) / 4
const Surd m11{1, 1, q(11, 20)};  // 1 + sqrt(11/20)

// The lower envelope unless marked; pictures in the xy-plane.
const std::vector<Intersection_case> intersection_cases = {
    {"same_centre", {0, 0, 0, 1}, {0, 0, 0, 4}, {}},
    {"equal", {1, 1, 1, 2}, {1, 1, 1, 2}, {}},
    // two unit discs side by side: the vertical chord x = 1/2
    {"vertical_chord", {0, 0, 0, 1}, {1, 0, 0, 1}, {{true, {{q(1, 2)}, {0, q(-1, 2), 3}}, {{q(1, 2)}, r3h}, 0}}},
    // one above the other: the chord y = 1/2
    {"horizontal_chord", {0, 0, 0, 1}, {0, 1, 0, 1}, {{true, {{0, q(-1, 2), 3}, {q(1, 2)}}, {r3h, {q(1, 2)}}, 0}}},
    {"touch_outside", {0, 0, 0, 1}, {2, 0, 0, 1}, {{false, {{1}, {0}}, {}}}},
    // the circle at z = -1/2 below both centres: the whole conic, two halves
    {"whole_circle_below",
     {0, 0, 0, 4},
     {0, 0, 1, 6},
     {{true, {{0, q(-1, 2), 15}, {0}}, {r15h, {0}}}, {true, {{0, q(-1, 2), 15}, {0}}, {r15h, {0}}}}},
    // the circle at z = 1/2, above the first centre
    {"circle_above", {0, 0, 0, 1}, {0, 0, 1, 1}, {}},
    // the circle at z = 3/2 lies on both upper hemispheres
    {"upper_circle_lower_env", {0, 0, 0, 4}, {0, 0, 1, 2}, {}},
    {"upper_circle_upper_env",
     {0, 0, 0, 4},
     {0, 0, 1, 2},
     {{true, {{0, q(-1, 2), 7}, {0}}, {{0, q(1, 2), 7}, {0}}},
      {true, {{0, q(-1, 2), 7}, {0}}, {{0, q(1, 2), 7}, {0}}}},
     false},
    // 20x² + 4y² - 40x + 9 = 0 cut by 4x - 5 = 0: the arc through the
    // rightmost point, which splits it
    //        . (5/4, sqrt39/4)
    //         `.
    //           ) (1 + sqrt(11/20), 0)
    //         .'
    //        . (5/4, -sqrt39/4)
    {"cut_by_vertical_line",
     {0, 0, 0, 4},
     {2, 0, 1, 4},
     {{true, {{q(5, 4)}, {0, q(-1, 4), 39}}, {m11, {0}}, 1},
      {true, {{q(5, 4)}, r39q}, {m11, {0}}, 1}}},
    // the same turned a quarter: one x-monotone arc over the top, clockwise
    {"cut_by_horizontal_line",
     {0, 0, 0, 4},
     {0, 2, 1, 4},
     {{true, {{0, q(-1, 4), 39}, {q(5, 4)}}, {r39q, {q(5, 4)}}, -1}}},
    // touching inside at (1, 2, -2), below both centres
    {"touch_inside_below", {0, 0, 0, 9}, {q(2, 3), q(4, 3), q(-4, 3), 1}, {{false, {{1}, {2}}, {}}}},
    // touching at (1/3, 2/3, 2/3), above the first centre
    {"touch_above", {0, 0, 0, 1}, {1, 2, 2, 4}, {}},
    // (0,0,0),1 and (1,0,1),1 meet in the plane x + z = 1; the circle
    // touches the first sphere's equator at (1, 0, 0) and lies above it
    {"circle_touching_rim", {0, 0, 0, 1}, {1, 0, 1, 1}, {{false, {{1}, {0}}, {}}}},
};

// Every piece in output order against the expectation.
template <class Traits>
void check_pieces(const Intersection_case& c, const std::vector<Object>& out,
                  const std::string& order) {
  using Point = typename Traits::Point_2;
  ASSERT_EQ(out.size(), c.pieces.size()) << c.id << " " << order;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const Expected_piece& e = c.pieces[i];
    typename Traits::Intersection_curve ic;
    Point p;
    if (e.is_arc) {
      ASSERT_TRUE(out[i].assign(ic)) << c.id << " " << order << " piece " << i;
      EXPECT_EQ(ic.second, 1u);
      EXPECT_TRUE(same(ic.first.left(), e.left))
          << c.id << " " << order << " piece " << i << " left " << show(ic.first.left());
      EXPECT_TRUE(same(ic.first.right(), e.right))
          << c.id << " " << order << " piece " << i << " right " << show(ic.first.right());
      if (e.orientation) {
        EXPECT_EQ(ic.first.orientation(), *e.orientation) << c.id << " " << order;
      }
    } else {
      ASSERT_TRUE(out[i].assign(p)) << c.id << " " << order << " piece " << i;
      EXPECT_TRUE(same(p, e.left)) << c.id << " " << order << " " << show(p);
    }
  }
}

// Each arc's interior point lies on both selected hemispheres.
template <class Traits>
void check_on_both(const Traits& tr, const Intersection_case& c, const std::vector<Object>& out) {
  for (const Object& o : out) {
    typename Traits::Intersection_curve ic;
    if (!o.assign(ic)) continue;
    const auto m = Traits::interior_point(ic.first);
    EXPECT_EQ(VESK::conic_detail::number_compare(tr.z_at_point(m, c.s1.make()),
                                                 tr.z_at_point(m, c.s2.make())),
              VESK::EQUAL)
        << c.id << " at " << show(m);
  }
}

TYPED_TEST(SphereTraits, TableInBothArgumentOrders) {
  using Traits = typename TestFixture::Traits;
  for (const Intersection_case& c : intersection_cases) {
    Traits tr;
    std::vector<Sphere> parts;
    tr.make_xy_monotone(c.s1.make(), c.lower, std::back_inserter(parts));
    std::vector<Object> ab, ba;
    tr.projected_intersections(c.s1.make(), c.s2.make(), std::back_inserter(ab));
    tr.projected_intersections(c.s2.make(), c.s1.make(), std::back_inserter(ba));
    check_pieces<Traits>(c, ab, "s1 s2");
    check_pieces<Traits>(c, ba, "s2 s1");
    check_on_both(tr, c, ab);
  }
}

}  // namespace
