// The kernels over exact rationals and exact reals: equal points built
// differently, collinear square roots, lines through algebraic points, the
// copy-on-write spheres and circles, and the sphere input with the
// rationals' stream input.

#include <VESK/Exact_real_kernels.h>
#include <VESK/Kernel_io.h>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

namespace {

using VESK::Rational_kernel;
using Q = KAVU::BigRat;
using RPoint_3 = Rational_kernel::Point_3;
using RPoint_2 = Rational_kernel::Point_2;
using Sphere = Rational_kernel::Sphere_3;
using Circle = Rational_kernel::Circle_2;

// Builds n/d from two ints. Fractions may be passed unreduced, as q(2, 6) and q(4, 6) are below,
// but d must not be zero.
Q q(int n, int d = 1) { return Q(KAVU::BigInt(n), KAVU::BigInt(d)); }

// The points a and b get 1/3 and 2/6 from separate rationals, so their equality has to come from
// the values and not from a shared object. Comparing a with itself covers the shared case.
TEST(RationalKernel, EqualPointsBuiltDifferently) {
  const RPoint_2 a(q(1, 3), q(2)), b(q(2, 6), q(2)), c(q(1, 3), q(3));
  EXPECT_TRUE(Rational_kernel::equal(a, b));
  EXPECT_TRUE(Rational_kernel::equal(a, a));
  EXPECT_FALSE(Rational_kernel::equal(a, c));
  // The x coordinates tie at 1/3, so y decides: 2 < 3.
  EXPECT_EQ(Rational_kernel::compare_xy(a, c), VESK::SMALLER);
  EXPECT_EQ(Rational_kernel::orientation(RPoint_2(q(0), q(0)), RPoint_2(q(1), q(0)), RPoint_2(q(0), q(1))),
            VESK::LEFT_TURN);
  // The turn is 1/3 * 4/6 - 2/3 * 1/3 = 0 exactly. Thirds have no finite binary form, so rounded
  // coordinates could not guarantee that zero.
  EXPECT_EQ(Rational_kernel::orientation(RPoint_2(q(0), q(0)), RPoint_2(q(1, 3), q(1, 3)),
                                         RPoint_2(q(2, 3), q(4, 6))),
            VESK::COLLINEAR);

  // The projection shares the two rationals.
  const RPoint_3 p(q(1, 2), q(3), q(-4));
  const RPoint_2 r = VESK::project_xy(p);
  EXPECT_EQ(r.x().mpq(), p.x().mpq());
  EXPECT_EQ(r.y().mpq(), p.y().mpq());
}

// Follows the share count through a copy, a write and an assignment. A copy shares the
// representation, and set must detach the written handle first, or the change to t would show in
// s.
TEST(RationalKernel, SpheresAndCirclesAreCopyOnWrite) {
  Sphere s(RPoint_3(q(1), q(2), q(3)), q(4), VESK::POSITIVE);
  Sphere t = s;
  EXPECT_TRUE(t.identical(s));
  EXPECT_EQ(s.use_count(), 2);
  t.set(RPoint_3(q(0), q(0), q(0)), q(9), VESK::NEGATIVE);
  EXPECT_FALSE(t.identical(s));
  EXPECT_TRUE(s.center().x() == q(1) && s.center().z() == q(3) && s.squared_radius() == q(4));
  EXPECT_EQ(s.orientation(), VESK::POSITIVE);
  EXPECT_TRUE(t.squared_radius() == q(9) && t.orientation() == VESK::NEGATIVE);
  // Back to one: t let go of the shared representation when it was written.
  EXPECT_EQ(s.use_count(), 1);
  Sphere u = s;
  // Assignment rebinds u to another representation and leaves the one it shared with s alone.
  u = Sphere();
  EXPECT_TRUE(u.center().x() == q(0) && u.squared_radius() == q(0));
  EXPECT_TRUE(s.squared_radius() == q(4));

  Circle c(RPoint_2(q(1, 2), q(0)), q(1, 4), VESK::POSITIVE);
  Circle d = c;
  d.set(RPoint_2(q(0), q(0)), q(1), VESK::POSITIVE);
  EXPECT_TRUE(c.squared_radius() == q(1, 4) && c.center().x() == q(1, 2));
  EXPECT_TRUE(d.squared_radius() == q(1));
}

// One input text and the sphere expected from it. The numbers are read only when ok is true, so
// failing rows leave them as {}.
struct SphereCase {
  const char* id;
  const char* text;
  bool ok;
  Q x, y, z, r2;  // when ok
};

TEST(RationalKernel, SphereInput) {
  const SphereCase cases[] = {
      {"integers", "0 0 0 4", true, q(0), q(0), q(0), q(4)},
      {"fractions", "1/2 0 0 1/4", true, q(1, 2), q(0), q(0), q(1, 4)},
      {"canonicalised", "2/4 -3/-6 -6/4 8/2", true, q(1, 2), q(1, 2), q(-3, 2), q(4)},
      {"white space and the end", " 1\t2\n3 4\n", true, q(1), q(2), q(3), q(4)},
      {"a decimal point", "1 2 3 2.25", false, {}, {}, {}, {}},
      {"a zero denominator", "1/0 2 3 4", false, {}, {}, {}, {}},
      {"a zero denominator last", "1 2 3 1/0", false, {}, {}, {}, {}},
      {"a hexadecimal prefix", "0x10 2 3 4", false, {}, {}, {}, {}},
      {"truncated", "1 2 3", false, {}, {}, {}, {}},
      {"a following letter", "1 2 3 4x", false, {}, {}, {}, {}},
      {"a letter in the centre", "1 y 3 4", false, {}, {}, {}, {}},
      {"empty", "", false, {}, {}, {}, {}},
  };
  for (const SphereCase& c : cases) {
    SCOPED_TRACE(c.id);
    std::istringstream in(c.text);
    // The sevens and the negative orientation match no row's result, so a value left over from
    // before the read cannot pass for a parsed one.
    const Sphere before(RPoint_3(q(7), q(7), q(7)), q(7), VESK::NEGATIVE);
    Sphere s = before;
    in >> s;
    // Tests fail() and not good(), because a successful read may reach the end of the text and set
    // eof.
    EXPECT_EQ(!in.fail(), c.ok);
    if (c.ok) {
      EXPECT_TRUE(s.center().x() == c.x && s.center().y() == c.y && s.center().z() == c.z);
      EXPECT_TRUE(s.squared_radius() == c.r2);
      // The text carries no orientation; a completed read replaces the negative one with positive.
      EXPECT_EQ(s.orientation(), VESK::POSITIVE);
    } else {
      EXPECT_TRUE(s.identical(before));
      // Needed beside identical: a write straight into the shared representation would keep the
      // two handles identical while changing both.
      EXPECT_TRUE(before.squared_radius() == q(7) && before.center().x() == q(7));
    }
  }
}

TEST(RationalKernel, RationalInputIsCanonical) {
  std::istringstream in("-12/-18 5");
  Q a, b;
  in >> a >> b;
  ASSERT_FALSE(in.fail());
  // Compares the printed form, since a comparison by value could not tell -12/-18 from 2/3.
  EXPECT_EQ(a.toString(), "2/3");
  EXPECT_EQ(b.toString(), "5");
}

// In mode 1 the centre becomes the origin without consuming text, so the first number, 4, is taken
// as the squared radius.
TEST(RationalKernel, SphereInputInAnotherModeReadsOnlyTheRadius) {
  std::istringstream in("4 5");
  in.iword(VESK::input_mode_index()) = 1;
  Sphere s(RPoint_3(q(7), q(7), q(7)), q(7), VESK::NEGATIVE);
  // Capturing has to start before the read, which is what prints the message.
  testing::internal::CaptureStderr();
  in >> s;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nStream must be in ascii or binary mode\n");
  ASSERT_FALSE(in.fail());
  EXPECT_TRUE(s.center().x() == q(0) && s.center().y() == q(0) && s.center().z() == q(0));
  EXPECT_TRUE(s.squared_radius() == q(4));
}

using VESK::Algebraic_kernel;
using E = KAVU::Expr;
using APoint = Algebraic_kernel::Point_2;
using ALine = Algebraic_kernel::Line_2;


// Equal values come from different expressions, such as √8/2 and √2. No finite approximation can
// prove such a tie, so these checks need exact comparison.
TEST(AlgebraicKernel, EqualPointsBuiltDifferently) {
  const E s2 = KAVU::sqrt(E(2));
  const APoint a(s2 * s2, 1), b(E(2), E(1)), c(KAVU::sqrt(E(8)) / E(2), 1), d(s2, 1);
  EXPECT_TRUE(Algebraic_kernel::equal(a, b));
  EXPECT_TRUE(Algebraic_kernel::equal(c, d));
  EXPECT_TRUE(Algebraic_kernel::equal(a, a));
  EXPECT_FALSE(Algebraic_kernel::equal(a, d));
  EXPECT_EQ(Algebraic_kernel::compare_xy(d, a), VESK::SMALLER);
  EXPECT_EQ(Algebraic_kernel::compare_xy(APoint(s2, 2), d), VESK::LARGER);
  EXPECT_EQ(Algebraic_kernel::compare_xy(c, d), VESK::EQUAL);
}

TEST(AlgebraicKernel, OrientationOfSquareRoots) {
  const E s2 = KAVU::sqrt(E(2));
  const APoint o(0, 0);
  // Each turn starts at the origin, so its sign is that of q.x * r.y - q.y * r.x. In "just off the
  // line" this is √2 * 2^-200: positive, yet far too small to survive adding 2^-200 to 2√2 in
  // double precision.
  struct Case {
    const char* id;
    APoint q, r;
    VESK::Orientation expected;
  } cases[] = {
      {"left turn", APoint(1, 0), APoint(0, 1), VESK::LEFT_TURN},
      {"right turn", APoint(0, 1), APoint(1, 0), VESK::RIGHT_TURN},
      {"collinear integers", APoint(1, 1), APoint(2, 2), VESK::COLLINEAR},
      // (√2, √2) and (√8, 2√2): collinear with the origin, built apart.
      {"collinear square roots", APoint(s2, s2), APoint(KAVU::sqrt(E(8)), E(2) * s2), VESK::COLLINEAR},
      {"just off the line", APoint(s2, s2), APoint(KAVU::sqrt(E(8)), E(2) * s2 + E(KAVU::BigRat(KAVU::BigInt(1), KAVU::BigInt(1) << 200))), VESK::LEFT_TURN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Algebraic_kernel::orientation(o, c.q, c.r), c.expected);
  }
}

TEST(AlgebraicKernel, LinesThroughAlgebraicPoints) {
  const E s2 = KAVU::sqrt(E(2));
  // Compares the coefficients themselves, not up to a factor: (-1, 0, √2) and (1, 0, -√2) are the
  // same points but opposite directions, and must stay distinct.
  auto is = [](const ALine& l, const E& a, const E& b, const E& c) {
    return KAVU::compare(l.a(), a) == 0 && KAVU::compare(l.b(), b) == 0 && KAVU::compare(l.c(), c) == 0;
  };
  // The oblique row, (0,0) to (√2,1), gives a = 0 - 1 = -1, b = √2 - 0 = √2 and c = 0. Equal
  // points give the null line, even when their x coordinates are built apart.
  struct Case {
    const char* id;
    APoint p, q;
    E a, b, c;
  } cases[] = {
      {"vertical, upwards", APoint(s2, 0), APoint(s2, 1), E(-1), E(0), s2},
      {"vertical, downwards", APoint(s2 * s2 / E(2) * s2, 1), APoint(s2, 0), E(1), E(0), -s2},
      {"horizontal, towards +x", APoint(0, s2), APoint(1, s2), E(0), E(1), -s2},
      {"horizontal, towards -x", APoint(1, s2), APoint(0, s2), E(0), E(-1), s2},
      {"equal points", APoint(s2, 1), APoint(s2 * s2 / s2, 1), E(0), E(0), E(0)},
      {"oblique", APoint(0, 0), APoint(s2, 1), E(-1), s2, E(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(is(ALine(c.p, c.q), c.a, c.b, c.c));
  }
  const ALine l(APoint(0, 0), APoint(1, 1));
  // On the line y = x the height at x = √2 is √2, about 1.414; √3, about 1.732, lies above it and
  // 1 below.
  EXPECT_EQ(Algebraic_kernel::compare_y_at_x(APoint(s2, KAVU::sqrt(E(3))), l), VESK::LARGER);
  EXPECT_EQ(Algebraic_kernel::compare_y_at_x(APoint(s2, s2), l), VESK::EQUAL);
  EXPECT_EQ(Algebraic_kernel::compare_y_at_x(APoint(s2, 1), l), VESK::SMALLER);
}

}  // namespace
