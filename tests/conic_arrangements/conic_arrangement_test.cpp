// Arrangements of conic arcs built three ways — curve by curve through their
// zones, at once by the construction sweep after cutting them at their
// intersections, and as the overlay of two halves — on seeded random circles,
// ellipses and segments and on touching pairs: the validator after every
// step, equal sizes for the three, and vertices and degrees as the MPFR
// oracle finds them; over the exact-real library and the MPFR stand-in.
// Some ellipses come as three arcs, so that arcs of one conic meet end to
// end.

#include "support/Conic_oracle_pieces.h"
#include "support/Recording_overlay_functor.h"
#include "support/Sweep_arrangement_checks.h"

#include <VESK/Arr_insertion.h>
#include <VESK/Conic_traits_2.h>
#include <VESK/Arrangement_2.h>
#include <VESK/Overlay_2.h>
#include <VESK/Arr_sweep_insertion.h>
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
using vesk_test::to_oracle;

// Counts with the elements at infinity taken out, as size_of() fills them. The defaulted
// comparison needs all three to agree.
struct Size {
  std::size_t v, e, f;
  friend bool operator==(const Size&, const Size&) = default;
};
// Lets a failed comparison print counts such as V4 E4 F1 instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Size& s) {
  return os << "V" << s.v << " E" << s.e << " F" << s.f;
}

// Groups static helpers that share the types of one traits class; no object of it is made.
// check_three_ways() is the entry point and calls the others.
template <class Traits>
struct Three_ways {
using Xarc = typename Traits::X_monotone_curve_2;
using Point = typename Traits::Point_2;
using Arr = VESK::Arrangement_2<Traits>;


using Piece = vesk_test::Paired_piece<Traits>;

// Starting the degree at zero lets oracle_vertices() build a vertex from x and y alone and then
// add up its pieces.
struct Oracle_vertex {
  Mpfr_real x, y;
  std::size_t degree = 0;
};

// Sets is_end reliably only when it returns true; some early returns leave it untouched, so
// callers initialise it and read it after a true result.
static bool on_piece(const Oracle_piece& o, const Mpfr_real& x, const Mpfr_real& y, bool& is_end) {
  using vesk_test::near;
  if (o.kind == Oracle_piece::vertical) {
    if (!near(x, o.xl)) return false;
    is_end = near(y, o.yl) || near(y, o.yr);
    return is_end || (y.compare(o.yl) > 0 && y.compare(o.yr) < 0);
  }
  // The ends are tested with near() besides the ordering, so a computed point that falls a
  // rounding error outside the x-range still counts as on the piece.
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
  // Each pair is visited once. Pieces of one conic are passed over because they meet only at their
  // ends, which the loop above has already listed.
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t j = i + 1; j < pieces.size(); ++j)
      if (!pieces[i].arc.shares_supporting_conic(pieces[j].arc))
        for (const auto& q : vesk_test::oracle_common_points(pieces[i].oracle, pieces[j].oracle))
          pts.push_back(q);
  std::vector<Oracle_vertex> out;
  for (const auto& [x, y] : pts) {
    // Coordinates are rounded, so equal points are found by near() in a linear search; the first
    // copy met is kept.
    const bool seen = std::any_of(out.begin(), out.end(), [&](const Oracle_vertex& v) {
      return vesk_test::near(v.x, x) && vesk_test::near(v.y, y);
    });
    if (seen) continue;
    Oracle_vertex v{x, y};
    for (const Piece& p : pieces) {
      bool is_end = false;
      // A piece ending at the point contributes one edge, and a piece passing through contributes
      // two. Two pieces crossing inside give 2 + 2 = 4, while two arcs joined end to end give 1 +
      // 1 = 2.
      if (on_piece(p.oracle, x, y, is_end)) v.degree += is_end ? 1 : 2;
    }
    out.push_back(v);
  }
  return out;
}

// Two halfedges make an edge. As many edges as vertices at infinity are taken off, and one face:
// with 4 such vertices, 12 halfedges count as 12 / 2 - 4 = 2 edges.
static Size size_of(const Arr& arr) {
  const std::size_t inf = arr.number_of_vertices_at_infinity();
  return {arr.number_of_vertices() - inf, arr.number_of_halfedges() / 2 - inf,
          arr.number_of_faces() - 1};
}

// Inserts the pieces uncut, leaving the zone walk to split them where they meet. Validating after
// each piece ties a failure to the insertion that caused it, and the point location is rebuilt
// each time for the changed arrangement.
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
      // Compares addresses, so only the piece itself is left out, not another that happens to look
      // alike.
      if (&q == &p) continue;
      std::vector<VESK::Object> objs;
      tr.intersect(p.arc, q.arc, std::back_inserter(objs));
      for (const VESK::Object& o : objs) {
        typename Traits::Intersection_point ip;
        // The intersection results are generic objects; one that does not hold a point gives no
        // cut.
        if (!o.assign(ip)) continue;
        // A cut at the piece's own end would split off a part of no length.
        if (Traits::equal(ip.first, p.arc.left()) || Traits::equal(ip.first, p.arc.right())) continue;
        cuts.push_back(ip.first);
      }
    }
    // The splitting below works from left to right and keeps only the remainder, so each cut must
    // lie to the right of the one before.
    std::sort(cuts.begin(), cuts.end(), [](const Point& a, const Point& b) {
      return Traits::compare_xy(a, b) == VESK::SMALLER;
    });
    Xarc rest = p.arc;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
      // Several curves through one point report it once each; sorting has put the copies side by
      // side. Cuts at x = 1, 1, 3 on a piece from 0 to 4 leave three parts: 0 to 1, 1 to 3 and 3
      // to 4.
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

// Several arcs of one conic: the upper half of every other ellipse cut in
// two above the middle of its x-range.
static void cut_some_upper_halves(std::vector<Piece>& pieces) {
  std::vector<Piece> out;
  int ellipses = 0;
  for (const Piece& p : pieces) {
    // The counter advances only for upper halves, because || stops at the first true operand. The
    // first, third, fifth and so on are cut; everything else is copied.
    if (p.oracle.kind != Oracle_piece::upper || ellipses++ % 2 == 1) {
      out.push_back(p);
      continue;
    }
    const Point m(p.arc.point_at_x(Traits::midpoint(p.arc.left(), p.arc.right())));
    Xarc left, right;
    Traits::split(p.arc, m, left, right);
    Piece l{left, p.oracle, p.text + " left part"}, r{right, p.oracle, p.text + " right part"};
    // Both oracle copies still span the whole half, so the new shared end is written into each.
    // Otherwise the oracle would miss the vertex at the cut.
    l.oracle.xr = r.oracle.xl = to_oracle(m.x());
    out.push_back(l);
    out.push_back(r);
  }
  pieces = out;
}

// The zone-built arrangement is the reference: the other two are compared with it by size, and it
// alone is compared with the oracle vertex by vertex. The upper halves are cut first, so that all
// three ways and the oracle start from the same pieces.
static void check_three_ways(const std::vector<Conic_input>& inputs) {
  std::vector<Piece> pieces;
  for (const Conic_input& in : vesk_test::distinct_conics(inputs))
    for (const Piece& p : vesk_test::paired_pieces<Traits>(in)) pieces.push_back(p);
  cut_some_upper_halves(pieces);
  std::string text;
  for (const Conic_input& in : vesk_test::distinct_conics(inputs)) text += in.text() + "; ";
  SCOPED_TRACE(text);

  // Declared before the arrangements that are given its address, so it is destroyed after them.
  const Traits tr;
  Arr by_zones(&tr);
  insert_by_zones(by_zones, pieces);

  Arr by_sweep(&tr);
  // The sweep insertion used next requires curves that meet only at their ends, hence the cutting.
  const std::list<Xarc> cut = cut_at_intersections(tr, pieces);
  VESK::insert_non_intersecting_curves(by_sweep, cut.begin(), cut.end());
  VESK::test::check_sweep_arrangement(by_sweep);

  Arr red(&tr), blue(&tr), overlaid(&tr);
  std::vector<Piece> red_pieces, blue_pieces;
  // Alternate pieces go to red and blue, so the overlay has to find the crossings between
  // neighbours in the list itself.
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
    // Fatal, because the next line dereferences the iterator. It leaves only this function, so the
    // calling test carries on.
    ASSERT_NE(it, want.end()) << "a vertex the oracle does not know: " << x << " " << y;
    EXPECT_EQ(v->degree(), it->degree) << "at " << x << " " << y;
  }
}

};

template <class Traits>
class ConicArrangement : public ::testing::Test {};
TYPED_TEST_SUITE(ConicArrangement, vesk_test::Conic_traits_types);

TYPED_TEST(ConicArrangement, TouchingPairs) {
  for (const auto& [a, b] : vesk_test::touching_conic_pairs())
    Three_ways<TypeParam>::check_three_ways({a, b});
}

TYPED_TEST(ConicArrangement, RandomSets) {
  // Indexed by seed - 1, so the number of entries must match the seeds in the loop: seed 3, for
  // instance, runs with 8 conics.
  const int sizes[] = {5, 6, 8, 10, 12, 16, 24, 40};
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    Three_ways<TypeParam>::check_three_ways(vesk_test::random_conic_inputs(rng, sizes[seed - 1]));
    // Failures inside the helper do not end this loop by themselves; stopping here spares the
    // larger sets after a small one has failed.
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
