// The two cycle walks that decide a face split without going round the whole
// cycle: which part between two halfedges of one cycle is shorter (the part
// that decides on which side of a new edge the new face lies), and which of
// two cycles holds a frame piece (which faces of a split are unbounded). Both
// are checked against full walks on every pair of halfedges of random
// arrangements with segments, rays and lines, and on hand-made cycles where
// the two parts are equal.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include <VESK/Arrangement_2.h>

#include "support/Arr_random_arrangements.h"
#include "support/Arr_test_insertion.h"
#include "support/Arr_test_traits.h"
#include "support/Arr_validator.h"

namespace VESK::test {
namespace {

using Plane_arr = Arrangement_2<Exact_linear_traits>;
using Halfedge = Plane_arr::Halfedge;

// The oracles: full walks.
unsigned steps(const Halfedge* from, const Halfedge* to) {
  unsigned n = 0;
  for (const Halfedge* e = from; e != to; e = e->next()) ++n;
  return n;
}
bool on_one_cycle(const Halfedge* a, const Halfedge* b) {
  const Halfedge* e = a;
  do {
    if (e == b) return true;
    e = e->next();
  } while (e != a);
  return false;
}
bool touches_frame(const Halfedge* first) {
  const Halfedge* e = first;
  do {
    if (e->has_null_curve()) return true;
    e = e->next();
  } while (e != first);
  return false;
}

void check_every_pair(Plane_arr& arr) {
  std::vector<const Halfedge*> all;
  for (auto h = arr.halfedges_begin(); h != arr.halfedges_end(); ++h) all.push_back(Plane_arr::record(h));
  for (const Halfedge* a : all) {
    // The frame test on the two sides of each edge that separates two cycles
    // of which one holds a frame piece (the two halves of a split).
    const Halfedge* t = a->twin();
    if (!on_one_cycle(a, t) && (touches_frame(a) || touches_frame(t))) {
      bool ta = false, tt = false;
      Plane_arr::cycles_touch_frame(a, ta, tt);
      EXPECT_EQ(ta, touches_frame(a));
      EXPECT_EQ(tt, touches_frame(t));
    }
    for (const Halfedge* b : all) {
      if (a == b || !on_one_cycle(a, b)) continue;
      EXPECT_EQ(Plane_arr::part_is_shorter(a, b), steps(a, b) < steps(b, a));
    }
    if (::testing::Test::HasFailure()) return;
  }
}

// Seeded arrangements of segments, rays and lines, some with a bounded
// component (a hole of an unbounded face) and some cut into unbounded faces
// only; the walks are checked after every insertion.
TEST(Cycle_walks, AgreeWithFullWalksOnRandomArrangements) {
  const Curve_mix mixes[] = {
      {8, 0, 0, 0, 6},  // segments only: holes of the unbounded face
      {6, 2, 0, 0, 6},  // rays reach the frame
      {4, 2, 2, 0, 6},  // lines split unbounded faces in two unbounded ones
  };
  for (unsigned seed = 1; seed <= 12; ++seed)
    for (const Curve_mix& mix : mixes) {
      std::mt19937 rng(seed);
      const std::vector<Qcurve> pieces = cut_at_crossings(random_curves(rng, mix));
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << mix.segments << " segments "
                                        << mix.rays << " rays " << mix.lines << " lines");
      Plane_arr arr;
      for (const Qcurve& c : pieces) {
        SCOPED_TRACE(::testing::Message() << "after inserting " << c);
        std::optional<Qpoint> inner;
        if (!c.has_left() && !c.has_right()) inner = c.left();
        insert_non_crossing(arr, c, inner);
        ASSERT_TRUE(arr_is_valid(arr));
        check_every_pair(arr);
        if (HasFailure()) return;
      }
    }
}

// Where both parts are equally long the part that starts at the first
// halfedge is not the shorter one, either way round: an open path of three
// sides of a square, a hole cycle of six halfedges, read from opposite
// halfedges.
//
//   (0,2) +----+ (2,2)
//              |
//   (0,0) +----+ (2,0)
TEST(Cycle_walks, EqualPartsAreNotShorter) {
  Plane_arr arr;
  const Qcurve sides[] = {seg(0, 0, 2, 0), seg(2, 0, 2, 2), seg(0, 2, 2, 2)};
  for (const Qcurve& c : sides) insert_non_crossing(arr, c);
  ASSERT_TRUE(arr_is_valid(arr));
  const Halfedge* a = Plane_arr::record(arr.halfedges_begin());
  const Halfedge* b = a;
  for (int i = 0; i < 3; ++i) b = b->next();
  ASSERT_EQ(steps(a, b), 3u);
  ASSERT_EQ(steps(b, a), 3u);
  EXPECT_FALSE(Plane_arr::part_is_shorter(a, b));
  EXPECT_FALSE(Plane_arr::part_is_shorter(b, a));
  EXPECT_TRUE(Plane_arr::part_is_shorter(a, a->next()));
  EXPECT_FALSE(Plane_arr::part_is_shorter(a->next(), a));
}

}  // namespace
}  // namespace VESK::test
