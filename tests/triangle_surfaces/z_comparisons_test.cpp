// The three height comparisons of pieces against the exact oracle, on seeded
// random small-integer triangles among which vertical (cut into segment
// surfaces), coplanar and edge-sharing ones are common; and the cases named
// for coplanar triangles and triangles that meet along a curve.

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "support/Triangle_surface_tools.h"

namespace VESK::test {
namespace {

struct Piece {
  Tri surface;
  Q_triangle q;
};

std::vector<Piece> random_pieces(unsigned seed, int count) {
  Random_triangles gen(seed, 3);
  const Tri_traits traits;
  std::vector<Piece> out;
  for (int i = 0; i < count; ++i) {
    std::vector<Tri> pieces;
    traits.make_xy_monotone(to_tri(gen.triangle(false)), true, std::back_inserter(pieces));
    for (const Tri& p : pieces) out.push_back({p, to_q_triangle(p)});
  }
  return out;
}

// Points to try over a piece: its projected vertices, edge midpoints and
// centroid.
void add_samples(const Q_triangle& t, std::vector<Qpoint>& out) {
  Qpoint c{0, 0};
  for (int i = 0; i < 3; ++i) {
    const Qpoint a = xy(t.v[i]), b = xy(t.v[(i + 1) % 3]);
    out.push_back(a);
    out.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
    c.x += a.x / 3;
    c.y += a.y / 3;
  }
  out.push_back(c);
}

// The points over which both pieces are defined, with z1 - z2 there.
struct Common_point {
  Qpoint p;
  mpq_class diff;
};
std::vector<Common_point> common_points(const Piece& a, const Piece& b) {
  std::vector<Qpoint> samples;
  add_samples(a.q, samples);
  add_samples(b.q, samples);
  std::vector<Common_point> out;
  for (const Qpoint& p : samples) {
    const auto za = triangle_height(a.q, p), zb = triangle_height(b.q, p);
    if (za && zb) out.push_back({p, *za - *zb});
  }
  return out;
}

TEST(Triangle_surfaces, compare_z_at_point_and_over_curve_against_oracle) {
  const Tri_traits traits;
  int at_point = 0, over_curve = 0, equal = 0;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    const std::vector<Piece> pieces = random_pieces(seed, 10);
    for (std::size_t i = 0; i < pieces.size(); ++i)
      for (std::size_t j = 0; j < pieces.size(); ++j) {
        const Piece &a = pieces[i], &b = pieces[j];
        const std::vector<Common_point> pts = common_points(a, b);
        for (const Common_point& c : pts) {
          ++at_point;
          if (sgn(c.diff) == 0) ++equal;
          ASSERT_EQ(traits.compare_z_at_point(from_qpoint(c.p), a.surface, b.surface), sgn(c.diff))
              << "seed " << seed << " at " << c.p << "\n  " << a.q << "\n  " << b.q;
        }
        // Curves between two common points lie over both pieces (both
        // projections are convex); skip those above which the pieces cross.
        for (std::size_t k = 0; k < pts.size(); ++k)
          for (std::size_t m = k + 1; m < pts.size() && m <= k + 3; ++m) {
            if (pts[k].p == pts[m].p || sgn(pts[k].diff) * sgn(pts[m].diff) < 0) continue;
            const Qpoint mid{(pts[k].p.x + pts[m].p.x) / 2, (pts[k].p.y + pts[m].p.y) / 2};
            const int want = sgn(*triangle_height(a.q, mid) - *triangle_height(b.q, mid));
            const Tri_traits::X_monotone_curve_2 cv(from_qpoint(pts[k].p), from_qpoint(pts[m].p));
            ++over_curve;
            ASSERT_EQ(traits.compare_z_over_curve(cv, a.surface, b.surface), want)
                << "seed " << seed << " over " << pts[k].p << " " << pts[m].p << "\n  " << a.q
                << "\n  " << b.q;
          }
      }
  }
  EXPECT_GT(at_point, 500);
  EXPECT_GT(over_curve, 500);
  EXPECT_GT(equal, 50);
}

// z of the plane of a non-vertical triangle, as an affine function of x, y.
mpq_class plane_height(const Q_triangle& t, const Qpoint& p) {
  const Q3 &a = t.v[0], &b = t.v[1], &c = t.v[2];
  const mpq_class area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  const mpq_class la = ((b.x - p.x) * (c.y - p.y) - (c.x - p.x) * (b.y - p.y)) / area;
  const mpq_class lb = ((c.x - p.x) * (a.y - p.y) - (a.x - p.x) * (c.y - p.y)) / area;
  return la * a.z + lb * b.z + (1 - la - lb) * c.z;
}

bool non_vertical(const Q_triangle& t) { return orient2(xy(t.v[0]), xy(t.v[1]), xy(t.v[2])) != 0; }

// Two non-vertical triangles sharing the edge ab, or whose edges lie on one
// line in space, or lying in one plane; the curve is the projection of ab,
// given in both directions. Both planes are affine in x, y, so z1 - z2
// vanishes on the curve's line and its sign at the curve's midpoint moved by
// the left normal (of the run from left end to right end) is the answer.
TEST(Triangle_surfaces, compare_z_on_side_of_curve_against_oracle) {
  const Tri_traits traits;
  int coplanar = 0, sided = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    Random_triangles gen(seed, 3);
    for (int n = 0; n < 40; ++n) {
      const Q_triangle t1 = gen.non_vertical();
      const Q3 &a = t1.v[0], &b = t1.v[1];
      auto along = [&](int k) {
        return Q3{a.x + k * (b.x - a.x), a.y + k * (b.y - a.y), a.z + k * (b.z - a.z)};
      };
      Q_triangle t2;
      switch (gen.pick(0, 2)) {
        case 0:  // the shared edge ab
          t2 = {{b, a, to_q3(gen.point())}};
          break;
        case 1:  // another stretch of the line ab
          t2 = {{along(gen.pick(-1, 1)), along(2), to_q3(gen.point())}};
          break;
        default: {  // in t1's plane
          const Q3& c = t1.v[2];
          const int i = gen.pick(-1, 2), j = gen.pick(1, 2);
          t2 = {{a, b,
                 {a.x + i * (b.x - a.x) + j * (c.x - a.x), a.y + i * (b.y - a.y) + j * (c.y - a.y),
                  a.z + i * (b.z - a.z) + j * (c.z - a.z)}}};
        }
      }
      if (!non_vertical(t2)) continue;
      Qpoint l = xy(a), r = xy(b);
      if (r < l) std::swap(l, r);
      const Qpoint probe{(l.x + r.x) / 2 - (r.y - l.y), (l.y + r.y) / 2 + (r.x - l.x)};
      const int want = sgn(plane_height(t1, probe) - plane_height(t2, probe));
      (want == 0 ? coplanar : sided)++;
      for (const bool reversed : {false, true}) {
        const Tri_traits::X_monotone_curve_2 cv =
            reversed ? Tri_traits::X_monotone_curve_2(from_qpoint(xy(b)), from_qpoint(xy(a)))
                     : Tri_traits::X_monotone_curve_2(from_qpoint(xy(a)), from_qpoint(xy(b)));
        ASSERT_EQ(traits.compare_z_on_side_of_curve(cv, to_tri(t1), to_tri(t2)), want)
            << "seed " << seed << (reversed ? " reversed" : "") << "\n  " << t1 << "\n  " << t2;
      }
    }
  }
  EXPECT_GT(coplanar, 50);
  EXPECT_GT(sided, 500);
}

// Coplanar overlapping triangles compare equal at every common point, over
// every common curve and beside a common curve; triangles meeting along an
// edge compare equal over it (ends and midpoint all equal) and differ beside.
TEST(Triangle_surfaces, coplanar_and_edge_sharing_cases) {
  const Tri_traits traits;
  // both in the plane z = x + 2y, overlapping
  const Tri t1 = triangle({0, 0, 0}, {4, 0, 4}, {0, 4, 8});
  const Tri t2 = triangle({1, 1, 3}, {1, 3, 7}, {5, 1, 7});
  for (const Qpoint& p : {Qpoint{1, 1}, Qpoint{2, 1}, Qpoint{mpq_class(3, 2), mpq_class(5, 3)}})
    EXPECT_EQ(traits.compare_z_at_point(from_qpoint(p), t1, t2), EQUAL) << p;
  const Tri_traits::X_monotone_curve_2 inside(from_qpoint({1, 1}), from_qpoint({2, 1}));
  EXPECT_EQ(traits.compare_z_over_curve(inside, t1, t2), EQUAL);
  EXPECT_EQ(traits.compare_z_on_side_of_curve(inside, t1, t2), EQUAL);

  //      (0,4)        u: z = 0, the flat triangle; w: rises to z = 4 at (4,4)
  //      |   \        beyond the shared edge from (4,0) to (0,4)
  //   u  |  w  (4,4)
  //  (0,0)--(4,0)
  const Tri u = triangle({0, 0, 0}, {4, 0, 0}, {0, 4, 0});
  const Tri w = triangle({4, 0, 0}, {4, 4, 4}, {0, 4, 0});
  const Tri_traits::X_monotone_curve_2 edge(from_qpoint({4, 0}), from_qpoint({0, 4}));
  EXPECT_EQ(traits.compare_z_over_curve(edge, u, w), EQUAL);
  // left of the edge run from (0,4) to (4,0) is the side of w, which is
  // higher there: u lower
  EXPECT_EQ(traits.compare_z_on_side_of_curve(edge, u, w), SMALLER);
  EXPECT_EQ(traits.compare_z_on_side_of_curve(edge, w, u), LARGER);
}

// Segment surfaces with general, x-parallel and y-parallel projections at
// unit, tiny (2^-40) and huge (2^50, and 2^60 plus small offsets) scales;
// points at either end, inside, and made lazily as the crossing with another
// segment. The lifted point is a + s (b - a) exactly; points on the
// projected line beyond an end have no lift. Against a second segment
// surface through the same point, once at a random height and once at the
// same height, compare_z_at_point agrees with the oracle.
TEST(Triangle_surfaces, lift_point_on_segment_surfaces_against_oracle) {
  const Tri_traits traits;
  struct Scale {
    mpq_class unit, offset;
  };
  const mpq_class two(2);
  auto power = [&](int e) {
    mpq_class r(1);
    for (int i = 0; i < (e < 0 ? -e : e); ++i) r *= two;
    return e < 0 ? mpq_class(1 / r) : r;
  };
  auto eighths = [](int n) {
    mpq_class r(n, 8);
    r.canonicalize();
    return r;
  };
  const Scale scales[] = {{1, 0}, {power(-40), 0}, {power(50), 0}, {1, power(60)}};
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> coord(-9, 9), fraction(1, 7);
    auto rnd = [&] { return mpq_class(coord(gen)); };
    for (const Scale& sc : scales)
      for (int kind = 0; kind < 3; ++kind) {  // general, dx = 0, dy = 0
        auto scaled = [&](const mpq_class& v) { return mpq_class(sc.offset + sc.unit * v); };
        Q3 a{scaled(rnd()), scaled(rnd()), scaled(rnd())}, b{scaled(rnd()), scaled(rnd()), scaled(rnd())};
        if (kind == 1) b.x = a.x;
        if (kind == 2) b.y = a.y;
        if (xy(a) == xy(b)) b.x += sc.unit;
        const Tri seg(to_point_3(a), to_point_3(b));
        auto at = [&](const mpq_class& t) {
          return Q3{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
        };
        const mpq_class inside = eighths(fraction(gen));
        std::vector<std::pair<Q3, Kernel::Point_2>> cases;
        for (const mpq_class& t : {mpq_class(0), mpq_class(1), inside})
          cases.push_back({at(t), from_qpoint(xy(at(t)))});
        {  // the same inside point, as the crossing with a segment through it
          const Q3 c = at(inside);
          const Qpoint e{sc.unit * fraction(gen), sc.unit * -fraction(gen)};
          const Kernel::Segment_2 across(from_qpoint({c.x + e.x, c.y + e.y}),
                                         from_qpoint({c.x - e.x / 3, c.y - e.y / 3}));
          const Kernel::Segment_2 along(from_qpoint(xy(a)), from_qpoint(xy(b)));
          Kernel::Point_2 x;
          if (intersection(along, across).assign(x)) cases.push_back({c, x});
        }
        for (const auto& [want, p] : cases) {
          const auto where = [&] {
            std::ostringstream os;
            os << "seed " << seed << " " << a << " " << b << " at " << want;
            return os.str();
          };
          const Q3 got = to_q3(traits.lift_point(p, seg));
          EXPECT_TRUE(got.x == want.x && got.y == want.y && got.z == want.z)
              << where() << " got " << got;
          // a second segment surface through the point, lower or equal there
          const Qpoint e{sc.unit * fraction(gen), sc.unit * fraction(gen)};
          const mpq_class dz = sc.unit * coord(gen);
          for (const mpq_class& z : {mpq_class(want.z - sc.unit), want.z}) {
            const Q3 c{want.x + e.x, want.y + e.y, z + dz}, d{want.x - e.x, want.y - e.y, z - dz};
            const Tri other(to_point_3(c), to_point_3(d));
            const int sign = sgn(want.z - z);
            EXPECT_EQ(traits.compare_z_at_point(p, seg, other), sign) << where();
            EXPECT_EQ(traits.compare_z_at_point(p, other, seg), -sign) << where();
          }
        }
        for (const mpq_class& t : {eighths(-1), eighths(9)})
          EXPECT_THROW(traits.lift_point(from_qpoint(xy(at(t))), seg), std::logic_error)
              << "seed " << seed << " " << a << " " << b << " at t = " << t;
      }
  }
}

}  // namespace
}  // namespace VESK::test
