// The compiled insertion sweeps of the library, reached through the public
// header only.

#include <gtest/gtest.h>

#include <list>

#include <VESK/Arr_sweep_insertion.h>

#include "support/Arr_canonical.h"
#include "support/Lazy_curves.h"
#include "support/Sweep_arrangement_checks.h"

namespace VESK::test {
namespace {

using Seg_arr = Segment_arrangement_2;
using Lin_arr = Linear_arrangement_2;

template <class Arr>
auto lazy_list(const std::vector<Qcurve>& cs) {
  std::list<typename Arr::X_monotone_curve_2> out;
  for (const Qcurve& c : cs) {
    if constexpr (std::is_same_v<Arr, Seg_arr>) out.push_back(to_lazy_segment(c));
    else out.push_back(to_lazy_linear(c));
  }
  return out;
}

// The compiled entry points, over a list's iterators of either kind.
TEST(ConstructionSweep, LibraryEntryPoints) {
  Lazy_segment_traits st;
  Segment_arrangement_2 seg_arr(&st);
  std::list<Lazy_segment> segs = lazy_list<Seg_arr>({seg(0, 0, 2, 0), seg(2, 0, 1, 2)});
  insert_non_intersecting_curves(seg_arr, segs.begin(), segs.end());
  const std::list<Lazy_segment> closing = lazy_list<Seg_arr>({seg(1, 2, 0, 0)});
  insert_non_intersecting_curves(seg_arr, closing.begin(), closing.end());
  check_sweep_arrangement(seg_arr);
  EXPECT_EQ(canonical_faces(seg_arr),
            oracle_faces({seg(0, 0, 2, 0), seg(2, 0, 1, 2), seg(1, 2, 0, 0)}, {}));

  Lazy_linear_traits lt;
  Linear_arrangement_2 lin_arr(&lt);
  const std::list<Lazy_linear> lines = lazy_list<Lin_arr>({line(0, 0, 1, 0), line(0, 1, 1, 1)});
  insert_non_intersecting_curves(lin_arr, std::next(lines.begin()), lines.end());
  insert_non_intersecting_curves(lin_arr, lines.begin(), std::next(lines.begin()));
  check_sweep_arrangement(lin_arr);
  EXPECT_EQ(lin_arr.number_of_faces(), 4u);  // three strips and the fictitious face
}

}  // namespace
}  // namespace VESK::test
