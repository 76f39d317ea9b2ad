// Planar kernel objects: shared records, sharing of end points, accessors.

#include <gtest/gtest.h>

#include "support/Kernel_2_tools.h"

namespace VESK {
namespace {

using K = Kernel;
using P = K::Point_2;

TEST(PlanarObjects, DefaultPointsShareTheDefaultNumberButNotTheirRecords) {
  P p, q;
  // For numbers, identical asks whether both handles refer to one shared number, which is stricter
  // than equal values: the origin below has zero coordinates too, yet fails this test.
  EXPECT_TRUE(p.x().identical(q.x()));
  EXPECT_TRUE(p.x().identical(p.y()));
  EXPECT_FALSE(p.identical(q));
  // the origin is built from new constants, not from the default number
  P o = K::origin();
  EXPECT_FALSE(o.x().identical(p.x()));
  EXPECT_EQ(sign(o.x()), ZERO);
}

TEST(PlanarObjects, AccessorsShareNumbersAndCopiesShareRecords) {
  P p(K::FT(3), K::FT(4));
  EXPECT_TRUE(p.x().identical(p.x()));
  P q = p;
  EXPECT_TRUE(q.identical(p));
  // p and q are two handles on one record, so the count is 2.
  EXPECT_EQ(p.use_count(), 2);
  K::Segment_2 s(p, P(1, 1));
  EXPECT_TRUE(s.source().identical(p));
}

TEST(PlanarObjects, SegmentVertexGoesByParity) {
  P a(0, 0), b(1, 1);
  K::Segment_2 s(a, b);
  // The row -1 is the telling one: in C++ -1 % 2 is -1, so a test for i % 2 == 1 would take it for
  // even and return the source.
  struct Case { int i; bool source; } cases[] = {
      {0, true}, {1, false}, {2, true}, {3, false}, {-1, false}, {-2, true}};
  for (const Case& c : cases)
    EXPECT_TRUE(s.vertex(c.i).identical(c.source ? a : b)) << "vertex(" << c.i << ")";
}

TEST(PlanarObjects, SelfAssignmentKeepsTheRecordAndItsCount) {
  P p(1, 2);
  P q = p;
  const void* id = p.id();
  P& alias = p;
  // q also holds the record, so the count must come back to 2: a lost release would leave 3, a
  // lost acquire 1.
  p = alias;
  EXPECT_EQ(p.id(), id);
  EXPECT_EQ(p.use_count(), 2);
  EXPECT_EQ(to_double(p.y()), 2.0);
}

TEST(PlanarObjects, ReleasingASegmentKeepsAnEndThatAnotherSegmentHolds) {
  P shared(5, 7);
  EXPECT_EQ(shared.use_count(), 1);
  {
    K::Segment_2 s1(shared, P(0, 0));
    {
      K::Segment_2 s2(P(1, 1), shared);
      // Three holders: shared itself, the source of s1 and the target of s2.
      EXPECT_EQ(shared.use_count(), 3);
    }
    EXPECT_EQ(shared.use_count(), 2);
    EXPECT_TRUE(s1.source().identical(shared));
  }
  EXPECT_EQ(shared.use_count(), 1);
  EXPECT_EQ(to_double(shared.x()), 5.0);
}

TEST(PlanarObjects, RayFromALineRunsAlongItsDirection) {
  // line 2x + 3y + 5 = 0 has the direction (b, -a) = (3, -2)
  K::Line_2 l(2, 3, 5);
  K::Ray_2 r(P(1, 1), l);
  // The second point is the start moved by the unscaled direction: (1,1) + (3,-2) = (4,-1).
  EXPECT_TRUE(K::equal(r.second_point(), P(4, -1)));
  K::Ray_2 rd(P(1, 1), l.direction());
  EXPECT_TRUE(K::equal(rd.second_point(), P(4, -1)));
}

TEST(PlanarObjects, CopyOnWriteAssignmentChangesOnlyAnUnsharedRecord) {
  Handle_for<Coordinates_2<int>> h(1, 2);
  const void* id = h.id();
  h.assign_values(3, 4);  // unshared: in place
  EXPECT_EQ(h.id(), id);
  Handle_for<Coordinates_2<int>> other = h;
  h.assign_values(5, 6);  // shared: a new record, the other handle unchanged
  EXPECT_NE(h.id(), id);
  EXPECT_EQ(other.value().x, 3);
  EXPECT_EQ(h.value().y, 6);
  // h gave up its reference when it moved to the new record, which leaves other as the one holder
  // of (3, 4).
  EXPECT_EQ(other.use_count(), 1);
}

}  // namespace
}  // namespace VESK
