#pragma once
// The x-monotone arcs of a random conic input in the traits and in the MPFR
// oracle, paired, for checks that hold the traits' answers against the
// oracle's.

#include "Conic_oracle.h"
#include "Conic_test_traits.h"
#include "Random_conics.h"

#include <VESK/Conic_traits_2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace vesk_test {

// A coordinate of the traits as an oracle number, to 1200 bits absolute.
inline Mpfr_real to_oracle(const Mpfr_real& x) { return x; }
inline Mpfr_real to_oracle(const KAVU::Expr& x) {
  x.rep()->approximate(KAVU::extLong(KAVU::extLong::maxValue), KAVU::extLong(1200));
  return Mpfr_real(x.approxBigFloat().toBigRat());
}

inline bool same_conic(const Conic_input& a, const Conic_input& b) {
  // Proportional coefficients.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      if (a.c[i] * b.c[j] != a.c[j] * b.c[i]) return false;
  return true;
}

// Inputs without two on one conic (which would overlap).
inline std::vector<Conic_input> distinct_conics(const std::vector<Conic_input>& in) {
  std::vector<Conic_input> out;
  for (const Conic_input& c : in)
    if (std::none_of(out.begin(), out.end(), [&](const Conic_input& o) { return same_conic(o, c); }))
      out.push_back(c);
  return out;
}

template <class Traits>
struct Paired_piece {
  typename Traits::X_monotone_curve_2 arc;
  Oracle_piece oracle;
  std::string text;
};

// The x-monotone arcs of one input: a segment's one, an ellipse's upper and
// lower halves (told apart by the traits' bulge bits).
template <class Traits>
std::vector<Paired_piece<Traits>> paired_pieces(const Conic_input& in) {
  using Arc = typename Traits::Curve_2;
  using Xarc = typename Traits::X_monotone_curve_2;
  using Alg_point = typename Arc::Alg_point_2;
  std::vector<VESK::Object> objs;
  std::vector<Paired_piece<Traits>> out;
  if (in.is_segment) {
    const Arc arc(0, 0, 0, int(in.c[3]), int(in.c[4]), int(in.c[5]), 0,
                  Alg_point(int(in.x1), int(in.y1)), Alg_point(int(in.x2), int(in.y2)));
    Traits::make_x_monotone(arc, std::back_inserter(objs));
    Xarc x;
    EXPECT_TRUE(objs.size() == 1 && objs[0].assign(x)) << in.text();
    out.push_back({x, segment_piece(in.x1, in.y1, in.x2, in.y2), in.text()});
    return out;
  }
  const auto& c = in.c;
  Traits::make_x_monotone(Arc(int(c[0]), int(c[1]), int(c[2]), int(c[3]), int(c[4]), int(c[5])),
                          std::back_inserter(objs));
  const std::vector<Oracle_piece> halves = ellipse_halves(c);
  EXPECT_EQ(objs.size(), halves.size()) << in.text();
  for (const VESK::Object& o : objs) {
    Xarc x;
    EXPECT_TRUE(o.assign(x));
    const bool up = x.has_flag(Xarc::BULGES_UP);
    out.push_back({x, halves.at(up ? 0 : 1), in.text() + (up ? " upper" : " lower")});
  }
  return out;
}

}  // namespace vesk_test
