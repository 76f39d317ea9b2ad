// Clipping segments to the drawing window, in doubles.

#include <gtest/gtest.h>

#include <VESK/Simple_cartesian.h>

#include <cmath>

namespace VESK {
namespace {

using D = Simple_cartesian<double>;
using DP = D::Point_2;
using DS = D::Segment_2;

struct Clip_case {
  const char* id;
  DS input;
  int kind;  // 0 nothing, 1 point, 2 segment
  DS expected;  // the point is expected.source()
};

// Each row is clipped twice, by the record and by D::intersection, and both must agree with the
// table. The results are compared in doubles without a tolerance, so the rows have whole-number
// answers. The row beside the corner has a bounding box that touches the square at (0, 10), while
// the segment itself, on y = x + 15, misses it.
TEST(SegmentRectangleClip, AgainstTheSquare0To10) {
  const D::Iso_rectangle_2 box(DP(0, 0), DP(10, 10));
  const Clip_case cases[] = {
      {"across", DS(DP(-5, 5), DP(15, 5)), 2, DS(DP(0, 5), DP(10, 5))},
      {"across, reversed", DS(DP(15, 5), DP(-5, 5)), 2, DS(DP(10, 5), DP(0, 5))},
      {"only the corner", DS(DP(-10, 0), DP(0, 10)), 1, DS(DP(0, 10), DP(0, 10))},
      {"beside the corner", DS(DP(-5, 10), DP(0, 15)), 0, {}},
      {"vertical across", DS(DP(5, -5), DP(5, 20)), 2, DS(DP(5, 0), DP(5, 10))},
      {"vertical beside", DS(DP(20, -5), DP(20, 20)), 0, {}},
      {"inside", DS(DP(2, 2), DP(8, 3)), 2, DS(DP(2, 2), DP(8, 3))},
      {"along the top side", DS(DP(-1, 10), DP(11, 10)), 2, DS(DP(0, 10), DP(10, 10))},
      {"point inside", DS(DP(3, 4), DP(3, 4)), 1, DS(DP(3, 4), DP(3, 4))},
      {"point on the side", DS(DP(10, 4), DP(10, 4)), 1, DS(DP(10, 4), DP(10, 4))},
      {"point outside", DS(DP(11, 4), DP(11, 4)), 0, {}},
  };
  for (const Clip_case& c : cases) {
    Segment_rectangle_clip<D> clip(c.input, box);
    // A wrong kind ends the test, since the switch below reads the Object by the expected kind.
    ASSERT_EQ(clip.intersection_kind(), c.kind) << c.id;
    Object o = D::intersection(box, c.input);
    DP p;
    DS s;
    switch (c.kind) {
      case 0:
        EXPECT_TRUE(o.is_empty()) << c.id;
        break;
      case 1:
        ASSERT_TRUE(o.assign(p)) << c.id;
        // Some rows here are segments of zero length, where dividing by the length would give NaN
        // or infinity; this reports such a result apart from a merely wrong point.
        EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y())) << c.id;
        EXPECT_EQ(p, c.expected.source()) << c.id;
        break;
      case 2:
        ASSERT_TRUE(o.assign(s)) << c.id;
        EXPECT_EQ(s, c.expected) << c.id;
        break;
    }
  }
}

}  // namespace
}  // namespace VESK
