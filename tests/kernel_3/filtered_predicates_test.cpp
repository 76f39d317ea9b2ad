// The spatial predicates on lazy coordinates, which decide as a whole on the
// operands' intervals and fall back to their exact values, against exact
// oracles over mpq_class: seeded random inputs of every number family, with
// coplanar and collinear points (built as lazy expressions), shared
// corners, points on the plane and equal coordinates mixed in.

#include <gtest/gtest.h>

#include <VESK/Kernel.h>

#include <gmpxx.h>

#include "support/Lazy_twins.h"

namespace VESK {
namespace {

using K = Kernel;
using P3 = K::Point_3;
using test::exact_sign;
using test::Lazy_twin;
using test::Lazy_twins;
using test::Twin_family;
using test::Twin_point_3;

Twin_point_3 random_point(Lazy_twins& g) { return {g.next(), g.next(), g.next()}; }

// a + s (b - a) + t (c - a): in the plane of a, b, c, as a lazy expression.
Twin_point_3 in_plane(Lazy_twins& g, const Twin_point_3& a, const Twin_point_3& b,
                      const Twin_point_3& c) {
  const Lazy_twin s = g.ratio(), t = g.ratio();
  auto combine = [&](const Lazy_twin& pa, const Lazy_twin& pb, const Lazy_twin& pc) {
    return Lazy_twin{pa.lazy + s.lazy * (pb.lazy - pa.lazy) + t.lazy * (pc.lazy - pa.lazy),
                     pa.exact + s.exact * (pb.exact - pa.exact) + t.exact * (pc.exact - pa.exact)};
  };
  return {combine(a.x, b.x, c.x), combine(a.y, b.y, c.y), combine(a.z, b.z, c.z)};
}

// A point of the family, in the plane of a, b, c, on the line of a and b,
// or a itself.
Twin_point_3 fourth_point(Lazy_twins& g, const Twin_point_3& a, const Twin_point_3& b,
                          const Twin_point_3& c) {
  switch (g.pick(0, 5)) {
    case 0:
    case 1: return in_plane(g, a, b, c);
    case 2: {
      const Lazy_twin t = g.ratio();
      return {g.between(a.x, b.x, t), g.between(a.y, b.y, t), g.between(a.z, b.z, t)};
    }
    case 3: return a;
    default: return random_point(g);
  }
}

// The 3x3 determinant by the rule of Sarrus.
mpq_class det3(const mpq_class m[3][3]) {
  return m[0][0] * m[1][1] * m[2][2] + m[0][1] * m[1][2] * m[2][0] + m[0][2] * m[1][0] * m[2][1] -
         m[0][2] * m[1][1] * m[2][0] - m[0][0] * m[1][2] * m[2][1] - m[0][1] * m[1][0] * m[2][2];
}

// The side of s against the plane through p, q, r: rows q - p, r - p, s - p.
Sign exact_orientation(const Twin_point_3& p, const Twin_point_3& q, const Twin_point_3& r,
                       const Twin_point_3& s) {
  const Twin_point_3* rows[3] = {&q, &r, &s};
  mpq_class m[3][3];
  for (int i = 0; i < 3; ++i) {
    m[i][0] = rows[i]->x.exact - p.x.exact;
    m[i][1] = rows[i]->y.exact - p.y.exact;
    m[i][2] = rows[i]->z.exact - p.z.exact;
  }
  return exact_sign(det3(m));
}

// The turn of the projections of p, q, r to the coordinates i and j.
Sign exact_turn(const mpq_class p[3], const mpq_class q[3], const mpq_class r[3], int i, int j) {
  return exact_sign((q[i] - p[i]) * (r[j] - p[j]) - (r[i] - p[i]) * (q[j] - p[j]));
}

// The first projection (xy, yz, xz) in which the turn is not 0.
Sign exact_coplanar_orientation(const Twin_point_3& p, const Twin_point_3& q,
                                const Twin_point_3& r) {
  const mpq_class a[3] = {p.x.exact, p.y.exact, p.z.exact};
  const mpq_class b[3] = {q.x.exact, q.y.exact, q.z.exact};
  const mpq_class c[3] = {r.x.exact, r.y.exact, r.z.exact};
  for (const auto& [i, j] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{0, 2}})
    if (const Sign s = exact_turn(a, b, c, i, j); s != ZERO) return s;
  return ZERO;
}

bool has_exact(const P3& p) {
  return p.x().ptr()->has_exact() || p.y().ptr()->has_exact() || p.z().ptr()->has_exact();
}

class FilteredSpatialPredicates : public testing::TestWithParam<Twin_family> {};

TEST_P(FilteredSpatialPredicates, OrientationsAgreeWithTheExactDeterminants) {
  const unsigned seed = 2500 + static_cast<unsigned>(GetParam());
  Lazy_twins g(GetParam(), seed);
  int exact_runs = 0;
  for (int n = 0; n < 300; ++n) {
    const Twin_point_3 p = random_point(g), q = random_point(g);
    const Twin_point_3 r = g.pick(0, 3) == 0 ? fourth_point(g, p, q, q) : random_point(g);
    const Twin_point_3 s = fourth_point(g, p, q, r);
    const P3 lp = p.lazy(), lq = q.lazy(), lr = r.lazy(), ls = s.lazy();
    const Sign expected = exact_orientation(p, q, r, s);
    ASSERT_EQ(orientation(lp, lq, lr, ls), expected) << "seed " << seed << " case " << n;
    // swapping two points reverses the side
    ASSERT_EQ(orientation(lq, lp, lr, ls), opposite(expected)) << "seed " << seed << " case " << n;
    exact_runs += has_exact(ls);
    ASSERT_EQ(coplanar_orientation(lp, lq, lr), exact_coplanar_orientation(p, q, r))
        << "seed " << seed << " case " << n;
    ASSERT_EQ(collinear(lp, lq, lr), exact_coplanar_orientation(p, q, r) == ZERO)
        << "seed " << seed << " case " << n;
  }
  EXPECT_GT(exact_runs, 0) << "seed " << seed;
}

TEST_P(FilteredSpatialPredicates, OrientedSideAgreesWithThePlaneEquation) {
  const unsigned seed = 2550 + static_cast<unsigned>(GetParam());
  Lazy_twins g(GetParam(), seed);
  for (int n = 0; n < 300; ++n) {
    const Twin_point_3 p = random_point(g);
    Lazy_twin a = g.next(), b = g.next(), c = g.next();
    if (g.pick(0, 3) == 0) c = {K::FT(0), 0};  // a vertical plane
    if (a.exact == 0 && b.exact == 0 && c.exact == 0) a = {K::FT(1), 1};
    // d puts p on the plane now and then, as a lazy expression
    const Lazy_twin d =
        g.pick(0, 2) == 0
            ? Lazy_twin{-(a.lazy * p.x.lazy + b.lazy * p.y.lazy + c.lazy * p.z.lazy),
                        -(a.exact * p.x.exact + b.exact * p.y.exact + c.exact * p.z.exact)}
            : g.next();
    const Sign expected =
        exact_sign(a.exact * p.x.exact + b.exact * p.y.exact + c.exact * p.z.exact + d.exact);
    const K::Plane_3 h(a.lazy, b.lazy, c.lazy, d.lazy);
    ASSERT_EQ(oriented_side(h, p.lazy()), expected) << "seed " << seed << " case " << n;
    ASSERT_EQ(oriented_side(h.opposite(), p.lazy()), opposite(expected))
        << "seed " << seed << " case " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Families, FilteredSpatialPredicates,
                         testing::ValuesIn(test::all_twin_families),
                         [](const testing::TestParamInfo<Twin_family>& info) {
                           return test::family_id(info.param);
                         });

}  // namespace
}  // namespace VESK
