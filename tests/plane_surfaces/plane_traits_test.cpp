// The plane surface and its traits on hand-made cases: construction and
// reading, pieces and projected boundary, projected intersections, the
// comparisons with the vertical-plane rule, and the comparison beside a line.

#include <iterator>
#include <list>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Plane_test_tools.h"

namespace VESK::test {
namespace {

const Plane_traits traits;

Kernel::Point_2 pt(int x, int y) { return Kernel::Point_2(x, y); }

// ------------------------------------------------------------------ surface

TEST(Plane_surface, ConstructionSharesThePlaneAndSetsTheFlags) {
  const Kernel::Plane_3 h(1, 2, 3, 4);
  const Env_plane s(h);
  EXPECT_TRUE(s.plane().identical(h));
  EXPECT_FALSE(s.is_vertical());
  EXPECT_TRUE(s.is_whole_plane());
  EXPECT_EQ(to_q_line(s.line()).a, 0);  // the default line
  EXPECT_EQ(to_q_line(s.line()).b, 0);

  const Env_plane copy = s;
  EXPECT_TRUE(copy.plane().identical(h));
  EXPECT_TRUE(copy.line().identical(s.line()));

  EXPECT_TRUE(surface(1, 1, 0, 5).is_vertical());
  EXPECT_FALSE(surface(0, 0, -2, 1).is_vertical());  // horizontal
}

TEST(Plane_surface, NullPlaneIsRefused) {
  EXPECT_THROW(surface(0, 0, 0, 1), std::logic_error);
  EXPECT_THROW(surface(0, 0, 0, 0), std::logic_error);
  // c = 0 is decided exactly: a number that is 0 only exactly
  const Kernel::FT third = number("1/3");
  const Kernel::FT zero = third * 3 - 1;
  EXPECT_THROW(Env_plane(Kernel::Plane_3(zero, zero, zero, 1)), std::logic_error);
  EXPECT_TRUE(Env_plane(Kernel::Plane_3(1, 0, zero, 1)).is_vertical());
}

TEST(Plane_surface, Reader) {
  struct Case {
    const char* id;
    const char* text;
    bool ok;
    Q_plane expected;  // when ok
    bool vertical;
  };
  const Case cases[] = {
      {"plain", "1 2 3 4", true, {1, 2, 3, 4}, false},
      {"vertical", "1 1 0 5", true, {1, 1, 0, 5}, true},
      {"horizontal", "0 0 2 1", true, {0, 0, 2, 1}, false},
      {"fractions", " 1/2 -3\t2/3\n0 ", true, {mpq_class(1, 2), -3, mpq_class(2, 3), 0}, false},
      {"negative c", "0 0 -1 7", true, {0, 0, -1, 7}, false},
      {"null plane", "0 0 0 5", false, {}, false},
      {"null plane, zero d", "0 0 0 0", false, {}, false},
      {"null plane as fractions", "0/3 0 0/2 1", false, {}, false},
      {"cut short", "1 2 3", false, {}, false},
      {"not a number", "1 2 x 4", false, {}, false},
      {"empty", "", false, {}, false},
      {"sign alone", "1 2 3 -", false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const Kernel::Plane_3 sentinel(7, 7, 7, 7);
    Env_plane s(sentinel);
    std::istringstream is(c.text);
    is >> s;
    EXPECT_EQ(!is.fail(), c.ok);
    if (!c.ok) {
      EXPECT_TRUE(s.plane().identical(sentinel)) << "a failed read must leave the surface";
      continue;
    }
    const Q_plane got = to_q_plane(s.plane());
    EXPECT_TRUE(got.a == c.expected.a && got.b == c.expected.b && got.c == c.expected.c &&
                got.d == c.expected.d)
        << got;
    EXPECT_EQ(s.is_vertical(), c.vertical);
    EXPECT_TRUE(s.is_whole_plane());
  }
}

TEST(Plane_surface, ReaderTakesConsecutiveRecordsAndStopsAtTheFirstBadOne) {
  std::istringstream is("1 2 3 4  1 1 0 5  0 0 0 1  0 0 1 0");
  std::vector<Q_plane> read;
  Env_plane s = surface(0, 0, 1, 0);
  while (is >> s) read.push_back(to_q_plane(s.plane()));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].c, 0);
  EXPECT_EQ(read[1].d, 5);
}

// ------------------------------------------------------ pieces and boundary

TEST(Plane_traits, APlaneIsItsOwnOnlyPiece) {
  for (bool is_lower : {true, false})
    for (const Env_plane& s : {surface(1, 2, 3, 4), surface(1, 1, 0, 5)}) {
      std::vector<Env_plane> parts;
      traits.make_xy_monotone(s, is_lower, std::back_inserter(parts));
      ASSERT_EQ(parts.size(), 1u);
      EXPECT_TRUE(parts[0].plane().identical(s.plane()));
    }
}

TEST(Plane_traits, ProjectedBoundary) {
  // non-vertical: the whole plane, no boundary
  {
    std::list<Object> out;
    traits.projected_boundary(surface(1, 2, 3, 4), std::back_inserter(out));
    EXPECT_TRUE(out.empty());
  }
  // vertical: the whole trace a x + b y + d = 0, side 0
  struct Case {
    const char* id;
    Q_plane h;
    bool vertical_trace;
  };
  const Case cases[] = {
      {"oblique trace x + y + 5 = 0", {1, 1, 0, 5}, false},
      {"vertical trace x = 2", {-3, 0, 0, 6}, true},
      {"horizontal trace y = -1/2", {0, 2, 0, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::list<Object> out;
    traits.projected_boundary(surface(c.h), std::back_inserter(out));
    ASSERT_EQ(out.size(), 1u);
    Plane_traits::Boundary_curve b;
    ASSERT_TRUE(out.front().assign(b));
    EXPECT_EQ(b.second, ZERO);
    EXPECT_TRUE(b.first.is_line());
    EXPECT_EQ(b.first.is_vertical(), c.vertical_trace);
    const Q_line l = to_q_line(b.first.supporting_line());
    EXPECT_TRUE(same_line(l, {c.h.a, c.h.b, c.h.d})) << l;
    EXPECT_TRUE(l.contains(to_qpoint(b.first.source())));
    EXPECT_TRUE(l.contains(to_qpoint(b.first.target())));
  }
}

// --------------------------------------------------- projected intersections

TEST(Plane_traits, ProjectedIntersections) {
  using K = Written_intersection::Kind;
  struct Case {
    const char* id;
    Q_plane h1, h2;
    K kind;
    Qpoint point;     // POINT
    Q_line line;  // CURVE
  };
  // Heights are given as z = ...; a plane z = a' x + b' y + d' is written
  // a' x + b' y - z + d' = 0.
  const Case cases[] = {
      // z = x and z = -x cross above the y-axis
      {"crossing", {1, 0, -1, 0}, {-1, 0, -1, 0}, K::CURVE, {}, {1, 0, 0}},
      // z = x + y and z = 0 (written with c > 0) cross above x + y = 0
      {"crossing, mixed orientations", {1, 1, -1, 0}, {0, 0, 3, 0}, K::CURVE, {}, {1, 1, 0}},
      // z = 0 and z = 1: parallel horizontal planes
      {"parallel horizontal", {0, 0, 1, 0}, {0, 0, 1, -1}, K::NOTHING, {}, {}},
      // z = x and z = x + 1
      {"parallel", {1, 0, -1, 0}, {1, 0, -1, 1}, K::NOTHING, {}, {}},
      {"equal, scaled", {1, 2, 3, 4}, {2, 4, 6, 8}, K::NOTHING, {}, {}},
      {"equal, opposite", {1, 2, 3, 4}, {-1, -2, -3, -4}, K::NOTHING, {}, {}},
      // traces x = 0 and y = 0
      //      |
      //   ---+---   one point (0, 0)
      //      |
      {"vertical, crossing traces", {1, 0, 0, 0}, {0, 1, 0, 0}, K::POINT, {0, 0}, {}},
      {"vertical, oblique traces", {1, 1, 0, -2}, {1, -1, 0, 0}, K::POINT, {1, 1}, {}},
      {"vertical, parallel traces", {1, 1, 0, 0}, {2, 2, 0, 3}, K::NOTHING, {}, {}},
      {"vertical, equal traces", {1, 1, 0, 5}, {-3, -3, 0, -15}, K::NOTHING, {}, {}},
      // the trace is already an edge of the vertical plane's own diagram
      {"vertical and non-vertical", {1, 1, 0, 5}, {1, 0, -1, 0}, K::NOTHING, {}, {}},
      {"non-vertical and vertical", {0, 0, 1, 0}, {1, 0, 0, 0}, K::NOTHING, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    for (int order = 0; order < 2; ++order) {
      const Written_intersection w = order == 0 ? written_intersection(surface(c.h1), surface(c.h2))
                                                : written_intersection(surface(c.h2), surface(c.h1));
      ASSERT_EQ(w.kind, c.kind);
      EXPECT_LE(w.count, 1u);
      if (c.kind == K::POINT) {
        EXPECT_EQ(w.point, c.point);
      }
      if (c.kind == K::CURVE) {
        EXPECT_EQ(w.multiplicity, 1u);
        EXPECT_TRUE(w.curve->is_line());
        EXPECT_TRUE(same_line(to_q_line(w.curve->supporting_line()), c.line))
            << to_q_line(w.curve->supporting_line());
      }
    }
  }
}

// ------------------------------------------------------------- comparisons

// V: the vertical plane x = 0; V2: the vertical plane y = 0; P1 below P2:
// z = 0 and z = 1. On the y-axis V is lower than both; V and V2 are equal at
// the origin, where their traces cross.
TEST(Plane_traits, VerticalPlaneIsLowestOverItsTrace) {
  const Env_plane v = surface(1, 0, 0, 0), v2 = surface(0, 1, 0, 0);
  const Env_plane p1 = surface(0, 0, 1, 0), p2 = surface(0, 0, -1, 1);
  const Plane_curve trace_v(Kernel::Line_2(1, 0, 0));
  const Plane_curve on_trace_segment(pt(0, -1), pt(0, 3));
  struct Case {
    const char* id;
    const Env_plane *s1, *s2;
    Comparison_result r;
  };
  const Case cases[] = {
      {"V against P1", &v, &p1, SMALLER}, {"P2 against V", &p2, &v, LARGER},
      {"V against V2", &v, &v2, EQUAL},   {"V against itself", &v, &v, EQUAL},
      {"V2 against P2", &v2, &p2, SMALLER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(traits.compare_z_at_point(pt(0, 0), *c.s1, *c.s2), c.r);
    EXPECT_EQ(traits.compare_z_at_point(pt(0, 5), *c.s1, *c.s2), c.r);
    EXPECT_EQ(traits.compare_z_over_curve(trace_v, *c.s1, *c.s2), c.r);
    EXPECT_EQ(traits.compare_z_over_curve(on_trace_segment, *c.s1, *c.s2), c.r);
    EXPECT_EQ(traits.compare_z_at_origin(*c.s1, *c.s2), c.r);
  }
  // the non-vertical pair keeps its order
  EXPECT_EQ(traits.compare_z_at_point(pt(0, 5), p1, p2), SMALLER);
}

// z = x + y (P1) and z = x + y + 1 (P2), each also written with the other
// sign of c: P1 is lower everywhere, also beside any line, where the
// difference of parallel planes does not change.
TEST(Plane_traits, ParallelPlanesAreOrderedEverywhere) {
  const Env_plane p1s[] = {surface(1, 1, -1, 0), surface(-2, -2, 2, 0)};
  const Env_plane p2s[] = {surface(1, 1, -1, 1), surface(-1, -1, 1, -1)};
  const Plane_curve curves[] = {Plane_curve(Kernel::Line_2(1, -1, 0)),
                                Plane_curve(pt(0, 0), pt(3, 1)), Plane_curve(pt(2, 5), pt(2, -1))};
  for (const Env_plane& p1 : p1s)
    for (const Env_plane& p2 : p2s) {
      EXPECT_EQ(traits.compare_z_at_origin(p1, p2), SMALLER);
      EXPECT_EQ(traits.compare_z_at_origin(p2, p1), LARGER);
      for (const Kernel::Point_2& p : {pt(0, 0), pt(-7, 3), pt(100, -100)}) {
        EXPECT_EQ(traits.compare_z_at_point(p, p1, p2), SMALLER);
        EXPECT_EQ(traits.compare_z_at_point(p, p2, p1), LARGER);
      }
      for (const Plane_curve& cv : curves) {
        EXPECT_EQ(traits.compare_z_over_curve(cv, p1, p2), SMALLER);
        EXPECT_EQ(traits.compare_z_beside_line(cv, p1, p2), SMALLER);
        EXPECT_EQ(traits.compare_z_beside_line(cv, p2, p1), LARGER);
      }
      EXPECT_EQ(traits.compare_z_beside_line(curves[0], p1, p1), EQUAL);
    }
  // equal planes in either orientation are equal everywhere
  EXPECT_EQ(traits.compare_z_at_origin(p1s[0], p1s[1]), EQUAL);
  EXPECT_EQ(traits.compare_z_at_point(pt(3, 4), p1s[0], p1s[1]), EQUAL);
  EXPECT_EQ(traits.compare_z_beside_line(curves[1], p1s[0], p1s[1]), EQUAL);
}

TEST(Plane_traits, CompareOverCurveUsesAnInteriorPoint) {
  // z = x (P1) and z = 0 (P2) meet above the y-axis; left of it P1 is lower.
  const Env_plane p1 = surface(1, 0, -1, 0), p2 = surface(0, 0, 1, 0);
  struct Case {
    const char* id;
    Plane_curve cv;
    Comparison_result r;
  };
  const Case cases[] = {
      // a segment ending on the y-axis: its midpoint decides
      {"segment ending on the crossing", Plane_curve(pt(-4, 1), pt(0, 1)), SMALLER},
      {"segment, reversed", Plane_curve(pt(0, 1), pt(-4, 1)), SMALLER},
      // a ray from the y-axis to the right
      {"ray from the crossing", Plane_curve(Kernel::Ray_2(pt(0, 2), pt(1, 3))), LARGER},
      {"ray to the left", Plane_curve(Kernel::Ray_2(pt(0, 2), pt(-1, 2))), SMALLER},
      // a whole line on which the planes are equal
      {"line of the crossing", Plane_curve(Kernel::Line_2(1, 0, 0)), EQUAL},
      {"parallel line left of it", Plane_curve(Kernel::Line_2(1, 0, 3)), SMALLER},
      // a single point
      {"degenerate", Plane_curve(pt(2, 2), pt(2, 2)), LARGER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(traits.compare_z_over_curve(c.cv, p1, p2), c.r);
    EXPECT_EQ(traits.compare_z_over_curve(c.cv, p2, p1), opposite(c.r));
  }
}

// Beside a line along which two planes meet: the order just left of the line
// traversed from its smaller to its larger points (above a non-vertical line,
// at smaller x of a vertical one), the same for every curve on the line and
// for both orientations.
TEST(Plane_traits, CompareBesideLine) {
  struct Case {
    const char* id;
    Q_plane h1, h2;
    Kernel::Point_2 p, q;  // two points of the common line
    Comparison_result r;
  };
  const Case cases[] = {
      //  z = y against z = -y along the x-axis; above it z = y is higher
      {"horizontal line", {0, 1, -1, 0}, {0, -1, -1, 0}, pt(0, 0), pt(1, 0), LARGER},
      //  z = x against z = -x along the y-axis; left of it (x < 0) z = x is lower
      {"vertical line", {1, 0, -1, 0}, {-1, 0, -1, 0}, pt(0, 0), pt(0, 1), SMALLER},
      //  z = x - y against z = 0 along x = y; above it (y > x) z = x - y < 0
      {"rising line", {1, -1, -1, 0}, {0, 0, 1, 0}, pt(0, 0), pt(1, 1), SMALLER},
      //  z = x + y - 2 against z = 0 along x + y = 2; above it positive
      {"falling line", {1, 1, -1, -2}, {0, 0, -1, 0}, pt(0, 2), pt(2, 0), LARGER},
      //  the same pair written with opposite signs of c
      {"falling line, c > 0", {-1, -1, 1, 2}, {0, 0, 5, 0}, pt(0, 2), pt(2, 0), LARGER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const Env_plane s1 = surface(c.h1), s2 = surface(c.h2);
    const Kernel::Line_2 l(c.p, c.q);
    const Plane_curve curves[] = {
        Plane_curve(l),
        Plane_curve(l.opposite()),
        Plane_curve(c.p, c.q),
        Plane_curve(c.q, c.p),
        Plane_curve(Kernel::Ray_2(c.p, c.q)),
        Plane_curve(Kernel::Ray_2(c.q, c.p)),
    };
    for (const Plane_curve& cv : curves) {
      EXPECT_EQ(traits.compare_z_beside_line(cv, s1, s2), c.r);
      EXPECT_EQ(traits.compare_z_beside_line(cv, s2, s1), opposite(c.r));
    }
  }
}

}  // namespace
}  // namespace VESK::test
