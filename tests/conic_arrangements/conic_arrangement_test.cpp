// Arrangements of conic arcs built three ways — curve by curve through their
// zones, at once by the construction sweep after cutting them at their
// intersections, and as the overlay of two halves — on seeded random circles,
// ellipses and segments and on touching pairs: the validator after every
// step, equal sizes for the three, and vertices and degrees as the MPFR
// oracle finds them; over the exact-real library and the MPFR stand-in.

#include "support/Conic_oracle.h"
#include "support/Conic_test_traits.h"
#include "support/Random_conics.h"
#include "support/Recording_overlay_functor.h"
#include "support/Sweep_arrangement_checks.h"

#include <VESK/Arr_insertion.h>
#include <VESK/Conic_traits_2.h>
#include <VESK/Arrangement_2.h>
#include <VESK/Overlay_2.h>
#include <VESK/Sweep_line_2.h>
#include <VESK/Sweep_line_2/Arr_sweep_insertion_impl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <random>
#include <string>
#include <vector>

namespace {

using vesk_test::Conic_input;
using vesk_test::Mpfr_real;
using vesk_test::Oracle_piece;
using Kavu_traits = VESK::Conic_traits_2<VESK::Rational_kernel, VESK::Algebraic_kernel,
                                         VESK::KAVU_algebraic_number_traits>;

// A coordinate of the traits as an oracle number, to 1200 bits absolute.
Mpfr_real to_oracle(const Mpfr_real& x) { return x; }
Mpfr_real to_oracle(const KAVU::Expr& x) {
  x.rep()->approximate(KAVU::extLong(KAVU::extLong::maxValue), KAVU::extLong(1200));
  return Mpfr_real(x.approxBigFloat().toBigRat());
}

bool same_conic(const Conic_input& a, const Conic_input& b) {
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      if (a.c[i] * b.c[j] != a.c[j] * b.c[i]) return false;
  return true;
}

// Inputs without two on one conic (which would overlap).
std::vector<Conic_input> distinct_conics(const std::vector<Conic_input>& in) {
  std::vector<Conic_input> out;
  for (const Conic_input& c : in)
    if (std::none_of(out.begin(), out.end(), [&](const Conic_input& o) { return same_conic(o, c); }))
      out.push_back(c);
  return out;
}

struct Size {
  std::size_t v, e, f;
  friend bool operator==(const Size&, const Size&) = default;
};
std::ostream& operator<<(std::ostream& os, const Size& s) {
  return os << "V" << s.v << " E" << s.e << " F" << s.f;
}

template <class Traits>
struct Three_ways {
using Arc = typename Traits::Curve_2;
using Xarc = typename Traits::X_monotone_curve_2;
using Point = typename Traits::Point_2;
using Arr = VESK::Arrangement_2<Traits>;


struct Piece {
  Xarc arc;
  Oracle_piece oracle;
};

static std::vector<Piece> pieces_of(const Conic_input& in) {
  std::vector<VESK::Object> objs;
  std::vector<Oracle_piece> oracle;
  if (in.is_segment) {
    Traits::make_x_monotone(Arc(0, 0, 0, int(in.c[3]), int(in.c[4]), int(in.c[5]), 0,
                                typename Arc::Alg_point_2(int(in.x1), int(in.y1)),
                                typename Arc::Alg_point_2(int(in.x2), int(in.y2))),
                            std::back_inserter(objs));
    oracle.push_back(vesk_test::segment_piece(in.x1, in.y1, in.x2, in.y2));
  } else {
    const auto& c = in.c;
    Traits::make_x_monotone(Arc(int(c[0]), int(c[1]), int(c[2]), int(c[3]), int(c[4]), int(c[5])),
                            std::back_inserter(objs));
    oracle = vesk_test::ellipse_halves(c);
  }
  std::vector<Piece> out;
  EXPECT_EQ(objs.size(), oracle.size()) << in.text();
  for (std::size_t i = 0; i < objs.size() && i < oracle.size(); ++i) {
    Xarc x;
    EXPECT_TRUE(objs[i].assign(x));
    const bool lower = oracle[i].kind == Oracle_piece::upper && x.has_flag(Xarc::BULGES_DOWN);
    out.push_back({x, lower ? oracle[1] : oracle[i]});
  }
  return out;
}

struct Oracle_vertex {
  Mpfr_real x, y;
  std::size_t degree = 0;
};

static bool on_piece(const Oracle_piece& o, const Mpfr_real& x, const Mpfr_real& y, bool& is_end) {
  using vesk_test::near;
  if (o.kind == Oracle_piece::vertical) {
    if (!near(x, o.xl)) return false;
    is_end = near(y, o.yl) || near(y, o.yr);
    return is_end || (y.compare(o.yl) > 0 && y.compare(o.yr) < 0);
  }
  if (!(near(x, o.xl) || near(x, o.xr) || (x.compare(o.xl) > 0 && x.compare(o.xr) < 0))) return false;
  if (!near(y, vesk_test::oracle_y(o, x))) return false;
  is_end = near(x, o.xl) || near(x, o.xr);
  return true;
}

// The distinct ends and common points of the pieces, with their degrees.
static std::vector<Oracle_vertex> oracle_vertices(const std::vector<Piece>& pieces) {
  std::vector<std::pair<Mpfr_real, Mpfr_real>> pts;
  for (const Piece& p : pieces) {
    const Oracle_piece& o = p.oracle;
    if (o.kind == Oracle_piece::vertical) {
      pts.emplace_back(o.xl, o.yl);
      pts.emplace_back(o.xl, o.yr);
    } else {
      pts.emplace_back(o.xl, vesk_test::oracle_y(o, o.xl));
      pts.emplace_back(o.xr, vesk_test::oracle_y(o, o.xr));
    }
  }
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t j = i + 1; j < pieces.size(); ++j)
      if (!pieces[i].arc.shares_supporting_conic(pieces[j].arc))
        for (const auto& q : vesk_test::oracle_common_points(pieces[i].oracle, pieces[j].oracle))
          pts.push_back(q);
  std::vector<Oracle_vertex> out;
  for (const auto& [x, y] : pts) {
    const bool seen = std::any_of(out.begin(), out.end(), [&](const Oracle_vertex& v) {
      return vesk_test::near(v.x, x) && vesk_test::near(v.y, y);
    });
    if (seen) continue;
    Oracle_vertex v{x, y};
    for (const Piece& p : pieces) {
      bool is_end = false;
      if (on_piece(p.oracle, x, y, is_end)) v.degree += is_end ? 1 : 2;
    }
    out.push_back(v);
  }
  return out;
}

static Size size_of(const Arr& arr) {
  const std::size_t inf = arr.number_of_vertices_at_infinity();
  return {arr.number_of_vertices() - inf, arr.number_of_halfedges() / 2 - inf,
          arr.number_of_faces() - 1};
}

static void insert_by_zones(Arr& arr, const std::vector<Piece>& pieces) {
  for (const Piece& p : pieces) {
    VESK::Arr_hole_descent_point_location<Arr> pl(arr);
    VESK::Arr_insertion_zone_visitor<Arr> vis;
    VESK::insert_curve_with_zone(arr, p.arc, pl, vis);
    VESK::test::check_sweep_arrangement(arr);
  }
}

// Every piece cut at the points where it meets the others.
static std::list<Xarc> cut_at_intersections(const Traits& tr, const std::vector<Piece>& pieces) {
  std::list<Xarc> out;
  for (const Piece& p : pieces) {
    std::vector<Point> cuts;
    for (const Piece& q : pieces) {
      if (&q == &p) continue;
      std::vector<VESK::Object> objs;
      tr.intersect(p.arc, q.arc, std::back_inserter(objs));
      for (const VESK::Object& o : objs) {
        typename Traits::Intersection_point ip;
        if (!o.assign(ip)) continue;
        if (Traits::equal(ip.first, p.arc.left()) || Traits::equal(ip.first, p.arc.right())) continue;
        cuts.push_back(ip.first);
      }
    }
    std::sort(cuts.begin(), cuts.end(), [](const Point& a, const Point& b) {
      return Traits::compare_xy(a, b) == VESK::SMALLER;
    });
    Xarc rest = p.arc;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
      if (i > 0 && Traits::equal(cuts[i], cuts[i - 1])) continue;
      Xarc left, right;
      Traits::split(rest, cuts[i], left, right);
      out.push_back(left);
      rest = right;
    }
    out.push_back(rest);
  }
  return out;
}

static void check_three_ways(const std::vector<Conic_input>& inputs) {
  std::vector<Piece> pieces;
  for (const Conic_input& in : distinct_conics(inputs))
    for (const Piece& p : pieces_of(in)) pieces.push_back(p);
  std::string text;
  for (const Conic_input& in : distinct_conics(inputs)) text += in.text() + "; ";
  SCOPED_TRACE(text);

  const Traits tr;
  Arr by_zones(&tr);
  insert_by_zones(by_zones, pieces);

  Arr by_sweep(&tr);
  const std::list<Xarc> cut = cut_at_intersections(tr, pieces);
  VESK::insert_non_intersecting_curves(by_sweep, cut.begin(), cut.end());
  VESK::test::check_sweep_arrangement(by_sweep);

  Arr red(&tr), blue(&tr), overlaid(&tr);
  std::vector<Piece> red_pieces, blue_pieces;
  for (std::size_t i = 0; i < pieces.size(); ++i) (i % 2 ? blue_pieces : red_pieces).push_back(pieces[i]);
  insert_by_zones(red, red_pieces);
  insert_by_zones(blue, blue_pieces);
  VESK::test::Recording_overlay_functor<Arr, Arr, Arr> fn;
  VESK::overlay(red, blue, overlaid, fn);
  VESK::test::check_sweep_arrangement(overlaid);

  EXPECT_EQ(size_of(by_sweep), size_of(by_zones));
  EXPECT_EQ(size_of(overlaid), size_of(by_zones));

  const std::vector<Oracle_vertex> want = oracle_vertices(pieces);
  EXPECT_EQ(size_of(by_zones).v, want.size());
  for (auto v = by_zones.vertices_begin(); v != by_zones.vertices_end(); ++v) {
    if (v->is_at_infinity()) continue;
    const Mpfr_real x = to_oracle(v->point().x()), y = to_oracle(v->point().y());
    const auto it = std::find_if(want.begin(), want.end(), [&](const Oracle_vertex& w) {
      return vesk_test::near(w.x, x) && vesk_test::near(w.y, y);
    });
    ASSERT_NE(it, want.end()) << "a vertex the oracle does not know: " << x << " " << y;
    EXPECT_EQ(v->degree(), it->degree) << "at " << x << " " << y;
  }
}

};

template <class Traits>
class ConicArrangement : public ::testing::Test {};
using Traits_types = ::testing::Types<Kavu_traits, vesk_test::Mpfr_conic_traits>;
TYPED_TEST_SUITE(ConicArrangement, Traits_types);

TYPED_TEST(ConicArrangement, TouchingPairs) {
  for (const auto& [a, b] : vesk_test::touching_conic_pairs())
    Three_ways<TypeParam>::check_three_ways({a, b});
}

TYPED_TEST(ConicArrangement, RandomSets) {
  const int sizes[] = {5, 6, 8, 10, 12, 16, 24, 40};
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    Three_ways<TypeParam>::check_three_ways(vesk_test::random_conic_inputs(rng, sizes[seed - 1]));
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
