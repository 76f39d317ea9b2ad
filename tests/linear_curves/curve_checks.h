#pragma once
// Shared checks of this folder: what a traits intersection wrote, compared
// with the exact oracle's answer.

#include <gtest/gtest.h>

#include <vector>

#include "support/Kernel_2_tools.h"

namespace VESK::test {

// An Intersection_point with the given multiplicity, or a curve whose two
// ends (present or missing) match the oracle's overlap.
template <class Traits>
::testing::AssertionResult agrees(const std::vector<Object>& got, const Oracle_answer& want,
                                  unsigned point_multiplicity) {
  using Curve = typename Traits::X_monotone_curve_2;
  using Ip = typename Traits::Intersection_point;
  if (want.kind == Oracle_answer::NOTHING) {
    if (got.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "wrote " << got.size() << " objects";
  }
  if (got.size() != 1) return ::testing::AssertionFailure() << "wrote " << got.size() << " objects";
  Ip ip;
  Curve cv;
  if (want.kind == Oracle_answer::POINT) {
    if (!got[0].assign(ip)) return ::testing::AssertionFailure() << "no point";
    if (to_q2(ip.first) != want.point || ip.second != point_multiplicity)
      return ::testing::AssertionFailure() << "point " << to_q2(ip.first) << " x" << ip.second;
    return ::testing::AssertionSuccess();
  }
  if (!got[0].assign(cv)) return ::testing::AssertionFailure() << "no curve";
  auto end_matches = [](bool present, const Kernel::Point_2& p, const std::optional<Q2>& e) {
    return present ? (e && to_q2(p) == *e) : !e;
  };
  bool has_left, has_right;
  if constexpr (requires { cv.has_left(); }) {
    has_left = cv.has_left();
    has_right = cv.has_right();
  } else {
    has_left = has_right = true;
  }
  if (end_matches(has_left, cv.left(), want.lo) && end_matches(has_right, cv.right(), want.hi))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "curve from " << to_q2(cv.left()) << (has_left ? "" : " (missing)")
                                       << " to " << to_q2(cv.right()) << (has_right ? "" : " (missing)");
}

}  // namespace VESK::test
