// The plane traits against exact arithmetic on seeded random planes: on a
// small integer grid (parallel, coincident, vertical, horizontal and
// concurrent planes are common) and in general position. A failure prints its
// seed and the planes.

#include <iterator>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Plane_test_tools.h"

namespace VESK::test {
namespace {

const Plane_traits traits;

constexpr unsigned kSeeds = 40;

std::vector<Q_plane> planes_for(unsigned seed, Random_planes& gen) {
  return seed % 4 == 3 ? gen.general_planes(8, 50) : gen.grid_planes(14);
}

std::string context(unsigned seed, const std::vector<Q_plane>& planes, int i, int j) {
  return "seed " + std::to_string(seed) + ", planes " + std::to_string(i) + " and " +
         std::to_string(j) + " of " + describe(planes);
}

// The kinds of pairs met, so that a change of the generator cannot quietly
// drop the degenerate ones.
struct Pair_kinds {
  std::map<std::string, int> seen;
  void note(const Q_plane& h1, const Q_plane& h2) {
    const Expected_intersection e = oracle_projected_intersection(h1, h2);
    if (h1.is_vertical() && h2.is_vertical())
      seen[e.kind == Written_intersection::POINT ? "vertical, crossing" : "vertical, parallel"]++;
    else if (h1.is_vertical() || h2.is_vertical())
      seen["vertical and not"]++;
    else if (e.kind == Written_intersection::NOTHING)
      seen[h1.d * h2.c == h2.d * h1.c ? "equal" : "parallel"]++;
    else
      seen["crossing"]++;
  }
  void expect_all() const {
    for (const char* k : {"vertical, crossing", "vertical, parallel", "vertical and not", "equal",
                          "parallel", "crossing"})
      EXPECT_GT(seen.count(k), 0u) << "no pair of kind " << k;
  }
};

TEST(Plane_traits_random, ProjectedIntersectionsAgreeWithExactOracle) {
  Pair_kinds kinds;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    Random_planes gen(seed);
    const std::vector<Q_plane> planes = planes_for(seed, gen);
    for (int i = 0; i < static_cast<int>(planes.size()); ++i)
      for (int j = 0; j < static_cast<int>(planes.size()); ++j) {
        SCOPED_TRACE(context(seed, planes, i, j));
        kinds.note(planes[i], planes[j]);
        const Expected_intersection e = oracle_projected_intersection(planes[i], planes[j]);
        const Written_intersection w = written_intersection(surface(planes[i]), surface(planes[j]));
        ASSERT_EQ(w.kind, e.kind);
        ASSERT_LE(w.count, 1u);
        if (e.kind == Written_intersection::POINT) {
          ASSERT_EQ(w.point, e.point);
        }
        if (e.kind == Written_intersection::CURVE) {
          ASSERT_EQ(w.multiplicity, 1u);
          ASSERT_TRUE(w.curve->is_line());
          ASSERT_TRUE(same_line(to_q_line(w.curve->supporting_line()), e.line))
              << to_q_line(w.curve->supporting_line()) << " expected " << e.line;
          // the curve's stored points lie on it, where both heights agree
          for (const Kernel::Point_2& p : {w.curve->source(), w.curve->target()})
            ASSERT_EQ(planes[i].height(to_qpoint(p)), planes[j].height(to_qpoint(p)));
        }
      }
  }
  kinds.expect_all();
}

// The projected line of two crossing planes is the spatial intersection line
// projected, with the same orientation and the same exact coefficients,
// also where the normals' xy parts are parallel (the spatial line is then
// found through its point on another coordinate plane).
TEST(Plane_traits_random, ProjectedLineIsTheSpatialLineProjected) {
  int parallel_xy = 0;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    Random_planes gen(seed);
    const std::vector<Q_plane> planes = planes_for(seed, gen);
    for (int i = 0; i < static_cast<int>(planes.size()); ++i)
      for (int j = 0; j < static_cast<int>(planes.size()); ++j) {
        if (oracle_projected_intersection(planes[i], planes[j]).kind != Written_intersection::CURVE)
          continue;
        SCOPED_TRACE(context(seed, planes, i, j));
        const Env_plane s1 = surface(planes[i]), s2 = surface(planes[j]);
        const Written_intersection w = written_intersection(s1, s2);
        ASSERT_EQ(w.kind, Written_intersection::CURVE);
        Kernel::Line_3 l;
        ASSERT_TRUE(intersection(s1.plane(), s2.plane()).assign(l));
        const Q_line got = to_q_line(w.curve->supporting_line());
        const Q_line expected = to_q_line(project_xy(l));
        ASSERT_TRUE(got.a == expected.a && got.b == expected.b && got.c == expected.c)
            << got << " expected " << expected;
        parallel_xy += planes[i].a * planes[j].b == planes[j].a * planes[i].b;
      }
  }
  EXPECT_GT(parallel_xy, 0);
}

// A coefficient of the projected line holds both planes until its exact
// value is known, then lets them go; its interval encloses that value.
TEST(Plane_traits_random, ProjectedLineLetsThePlanesGoOnceExact) {
  const Kernel::FT third = number("1/3");
  const Env_plane s1(Kernel::Plane_3(third, 2, -1, 5)), s2(Kernel::Plane_3(1, third, 3, -2));
  const Written_intersection w = written_intersection(s1, s2);
  ASSERT_EQ(w.kind, Written_intersection::CURVE);
  const Kernel::Line_2 l = w.curve->supporting_line();
  const long held = s1.plane().use_count();
  for (const Kernel::FT& c : {l.a(), l.b(), l.c()}) {
    const Interval_nt<0> i = c.approx();
    const mpq_class e = to_mpq(c);
    EXPECT_TRUE(mpq_class(i.inf()) <= e && e <= mpq_class(i.sup()));
  }
  EXPECT_EQ(s1.plane().use_count(), held - 3);
  // (1/3)(3) - (1)(-1) = 2, (2)(3) - (1/3)(-1) = 19/3, (5)(3) - (-2)(-1) = 13
  const Q_line q = to_q_line(l);
  EXPECT_TRUE(q.a == 2 && q.b == mpq_class(19, 3) && q.c == 13) << q;
}

// At points where both planes are defined: anywhere for two non-vertical
// planes, on the trace of a vertical one.
TEST(Plane_traits_random, CompareAtPointAndAtOriginAgreeWithExactOracle) {
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    Random_planes gen(seed);
    const std::vector<Q_plane> planes = planes_for(seed, gen);
    for (int i = 0; i < static_cast<int>(planes.size()); ++i)
      for (int j = 0; j < static_cast<int>(planes.size()); ++j) {
        SCOPED_TRACE(context(seed, planes, i, j));
        const Q_plane &h1 = planes[i], &h2 = planes[j];
        const Env_plane s1 = surface(h1), s2 = surface(h2);
        std::vector<Qpoint> points;
        if (h1.is_vertical() && h2.is_vertical()) {
          const Expected_intersection e = oracle_projected_intersection(h1, h2);
          if (e.kind == Written_intersection::POINT) points.push_back(e.point);
          if (same_line({h1.a, h1.b, h1.d}, {h2.a, h2.b, h2.d}))
            points.push_back(gen.point_on_trace(h1));
        } else if (h1.is_vertical() || h2.is_vertical()) {
          points.push_back(gen.point_on_trace(h1.is_vertical() ? h1 : h2));
        } else {
          for (int k = 0; k < 4; ++k) points.push_back(gen.point());
          const Expected_intersection e = oracle_projected_intersection(h1, h2);
          if (e.kind == Written_intersection::CURVE)  // a point where they are equal
            points.push_back(e.line.b != 0 ? Qpoint{1, -(e.line.a + e.line.c) / e.line.b}
                                           : Qpoint{-e.line.c / e.line.a, 1});
          ASSERT_EQ(traits.compare_z_at_origin(s1, s2), oracle_compare_z(Qpoint{0, 0}, h1, h2));
        }
        for (const Qpoint& p : points) {
          ASSERT_EQ(traits.compare_z_at_point(from_qpoint(p), s1, s2), oracle_compare_z(p, h1, h2))
              << "at " << p;
        }
      }
  }
}

// A random segment, ray or line of grid points; the pair is skipped when the
// planes cross above the curve's interior, where no single answer exists.
TEST(Plane_traits_random, CompareOverCurveAgreesWithExactOracle) {
  int compared = 0;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    Random_planes gen(seed);
    Random_pieces pieces(seed, 3);
    const std::vector<Q_plane> planes = planes_for(seed, gen);
    for (int i = 0; i < static_cast<int>(planes.size()); ++i)
      for (int j = 0; j < static_cast<int>(planes.size()); ++j) {
        const Q_plane &h1 = planes[i], &h2 = planes[j];
        if (h1.is_vertical() || h2.is_vertical()) continue;  // the table covers the rule
        const Linear_piece piece = pieces.piece(true, false);
        SCOPED_TRACE(context(seed, planes, i, j) + "\n  over " +
                     (std::ostringstream() << piece).str());
        // f(t) = z1 - z2 at piece.s + t (piece.q - piece.s) is u t + w
        const mpq_class w = h1.height(piece.s) - h2.height(piece.s);
        const mpq_class u = h1.height(piece.q) - h2.height(piece.q) - w;
        int expected;
        if (piece.kind == Linear_piece::SEGMENT) {
          if (sgn(w) * sgn(w + u) < 0) continue;  // crossing inside
          expected = sgn(w + w + u);
        } else if (piece.kind == Linear_piece::RAY) {
          if (sgn(w) * sgn(u) < 0) continue;
          expected = u != 0 ? sgn(u) : sgn(w);
        } else {
          if (u != 0) continue;
          expected = sgn(w);
        }
        const Kernel::Point_2 s = from_qpoint(piece.s), q = from_qpoint(piece.q);
        const Plane_curve cv = piece.kind == Linear_piece::SEGMENT ? Plane_curve(s, q)
                               : piece.kind == Linear_piece::RAY
                                   ? Plane_curve(Kernel::Ray_2(s, q))
                                   : Plane_curve(Kernel::Line_2(s, q));
        ASSERT_EQ(traits.compare_z_over_curve(cv, surface(h1), surface(h2)), expected);
        ++compared;
      }
  }
  EXPECT_GT(compared, 1000);
}

// Beside the common line of two crossing planes, given as a whole line in
// either orientation, a segment or a ray on it; beside any line for parallel
// or equal planes. The oracle evaluates z1 - z2 one step to the left of the
// line traversed from its smaller to its larger points.
TEST(Plane_traits_random, CompareBesideLineAgreesWithExactOracle) {
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    Random_planes gen(seed);
    Random_pieces pieces(seed, 3);
    const std::vector<Q_plane> planes = planes_for(seed, gen);
    for (int i = 0; i < static_cast<int>(planes.size()); ++i)
      for (int j = 0; j < static_cast<int>(planes.size()); ++j) {
        const Q_plane &h1 = planes[i], &h2 = planes[j];
        if (h1.is_vertical() || h2.is_vertical()) continue;  // faces carry none
        SCOPED_TRACE(context(seed, planes, i, j));
        const Expected_intersection e = oracle_projected_intersection(h1, h2);
        Qpoint a, b;  // two points of the line, a before b
        if (e.kind == Written_intersection::CURVE) {
          const Q_line& l = e.line;
          if (l.b != 0) {
            a = {0, -l.c / l.b};
            b = {1, -(l.a + l.c) / l.b};
          } else {
            a = {-l.c / l.a, 0};
            b = {-l.c / l.a, 1};
          }
        } else {
          const Linear_piece p = pieces.piece(false, false);
          a = p.s;
          b = p.q;
        }
        const Qpoint lo = a < b ? a : b, hi = a < b ? b : a;
        // one step to the left of lo -> hi
        const Qpoint beside{lo.x - (hi.y - lo.y), lo.y + (hi.x - lo.x)};
        const int expected = oracle_compare_z(beside, h1, h2);
        const Kernel::Point_2 ka = from_qpoint(a), kb = from_qpoint(b);
        const Kernel::Line_2 l(ka, kb);
        const Plane_curve curves[] = {Plane_curve(l), Plane_curve(l.opposite()),
                                      Plane_curve(kb, ka), Plane_curve(Kernel::Ray_2(ka, kb)),
                                      Plane_curve(Kernel::Ray_2(kb, ka))};
        for (const Plane_curve& cv : curves)
          ASSERT_EQ(traits.compare_z_beside_line(cv, surface(h1), surface(h2)), expected)
              << "beside the line through " << a << " and " << b;
      }
  }
}

// The envelope oracle and the traits agree on which planes are lowest at a
// point: the planes defined there that no other plane defined there is lower
// than, by the traits' own comparisons.
TEST(Plane_traits_random, TraitsPickTheOraclesLowestSet) {
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    Random_planes gen(seed);
    const std::vector<Q_plane> planes = gen.grid_planes(2 + static_cast<int>(seed % 20));
    std::vector<Env_plane> surfaces;
    for (const Q_plane& h : planes) surfaces.push_back(surface(h));
    std::vector<Qpoint> points;
    for (int k = 0; k < 10; ++k) points.push_back(gen.point());
    for (const Q_plane& h : planes)
      if (h.is_vertical()) points.push_back(gen.point_on_trace(h));
    for (const Qpoint& p : points) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " at " + (std::ostringstream() << p).str() +
                   " planes " + describe(planes));
      std::vector<std::size_t> defined;
      for (std::size_t i = 0; i < planes.size(); ++i)
        if (!planes[i].is_vertical() || planes[i].trace_contains(p)) defined.push_back(i);
      std::vector<std::size_t> lowest;
      const Kernel::Point_2 kp = from_qpoint(p);
      for (std::size_t i : defined) {
        bool beaten = false;
        for (std::size_t j : defined)
          if (traits.compare_z_at_point(kp, surfaces[i], surfaces[j]) == LARGER) beaten = true;
        if (!beaten) lowest.push_back(i);
      }
      ASSERT_EQ(lowest, lowest_planes(planes, p));
    }
  }
}

}  // namespace
}  // namespace VESK::test
