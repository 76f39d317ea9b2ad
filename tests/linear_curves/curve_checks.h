#pragma once
// Shared checks of this folder: what a traits intersection wrote, compared
// with the exact oracle's answer, alone and on random pieces.

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include <VESK/Linear_traits_2.h>

#include "support/Kernel_2_tools.h"

namespace VESK::test {

// A piece as the linear traits' curve over the lazy kernel.
inline Linear_traits_2<Kernel>::X_monotone_curve_2 to_linear_curve(const Linear_piece& a) {
  using C = Linear_traits_2<Kernel>::X_monotone_curve_2;
  const Kernel::Point_2 s = from_qpoint(a.s), q = from_qpoint(a.q);
  switch (a.kind) {
    case Linear_piece::SEGMENT: return C(Kernel::Segment_2(s, q));
    case Linear_piece::RAY: return C(Kernel::Ray_2(s, q));
    case Linear_piece::LINE: break;
  }
  return C(Kernel::Line_2(s, q));
}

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
    if (to_qpoint(ip.first) != want.point || ip.second != point_multiplicity)
      return ::testing::AssertionFailure() << "point " << to_qpoint(ip.first) << " x" << ip.second;
    return ::testing::AssertionSuccess();
  }
  if (!got[0].assign(cv)) return ::testing::AssertionFailure() << "no curve";
  auto end_matches = [](bool present, const Kernel::Point_2& p, const std::optional<Qpoint>& e) {
    return present ? (e && to_qpoint(p) == *e) : !e;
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
  return ::testing::AssertionFailure()
         << "curve from " << to_qpoint(cv.left()) << (has_left ? "" : " (missing)") << " to "
         << to_qpoint(cv.right()) << (has_right ? "" : " (missing)");
}

// Random pairs of pieces (rays and lines too where `unbounded`), the second
// on the first one's line once in `on_line_one_in`, made into curves by
// `make`, intersected by Traits and checked against the exact oracle. A single
// common point of collinear curves must have multiplicity 0. A failing case
// prints the seed, its index and both pieces.
template <class Traits, class Make>
void check_random_intersections(unsigned seed, bool unbounded, int on_line_one_in, Make make) {
  using K = typename Traits::Kernel;
  Random_pieces gen(seed, 3);
  int disagreements = 0;
  for (int i = 0; i < 20000 && disagreements <= 10; ++i) {
    Linear_piece a = gen.piece(unbounded, false);
    Linear_piece b = gen.one_in(on_line_one_in) ? gen.on_line_of(a, unbounded, false)
                                                : gen.piece(unbounded, false);
    Oracle_answer want = oracle_intersect(a, b);
    const typename Traits::X_monotone_curve_2 c1 = make(a), c2 = make(b);
    bool same_line = K::equal(c1.supporting_line(), c2.supporting_line()) ||
                     K::equal(c1.supporting_line(), c2.supporting_line().opposite());
    std::vector<Object> got;
    Traits::intersect(c1, c2, std::back_inserter(got));
    auto r = agrees<Traits>(got, want, same_line ? 0u : 1u);
    if (!r) {
      ++disagreements;
      ADD_FAILURE() << "seed " << seed << " case " << i << ": " << a << " / " << b
                    << " want " << want << ": " << r.message();
    }
  }
  EXPECT_EQ(disagreements, 0);
}

}  // namespace VESK::test
