#pragma once
// What every arrangement built or changed by a sweep must satisfy: the
// structural validator, and the rule that a face is unbounded exactly when
// its outer cycle has a halfedge without a curve (a frame piece).

#include <gtest/gtest.h>

#include "support/Arr_validator.h"

namespace VESK::test {

template <class Arr>
void check_sweep_arrangement(Arr& arr) {
  EXPECT_TRUE(arr_is_valid(arr));
  for (auto it = arr.faces_begin(); it != arr.faces_end(); ++it) {
    const auto* f = Arr::record(it);
    const auto* start = f->outer_halfedge();
    bool frame = false;
    const auto* h = start;
    do {
      frame = frame || h->has_null_curve();
      h = h->next();
    } while (h != start);
    EXPECT_EQ(f->is_unbounded(), frame) << "a face's unbounded bit disagrees with its outer cycle";
  }
}

}  // namespace VESK::test
