// Inserting points and curves into existing arrangements: the cases of
// insert_point and insert_non_intersecting_curve, the global-change bracket
// (also when an exception escapes), the refusal of degenerate curves, the grid
// of three horizontal and three vertical segments in every insertion order, and
// random segments, rays and lines inserted through their zones in several
// orders, checked against exact brute-force oracles and taken apart again.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <VESK/Arr_insertion.h>
#include <VESK/Arrangement_2.h>
#include <VESK/Kernel.h>
#include <VESK/Linear_traits_2.h>
#include <VESK/Segment_traits_2.h>

#include "support/Arr_random_arrangements.h"
#include "support/Arr_validator.h"
#include "support/Arr_zone_test_traits.h"
#include "support/Recording_observer.h"

namespace VESK::test {
namespace {

using Seg_arr = Arrangement_2<Exact_zone_segment_traits>;
using Plane_arr = Arrangement_2<Exact_zone_linear_traits>;
using K = Kernel;
using Lazy_seg_arr = Arrangement_2<Segment_traits_2<K>>;
using Lazy_plane_arr = Arrangement_2<Linear_traits_2<K>>;

// x / 2 in canonical form (GMP compares only canonical rationals).
mpq_class half(int x) {
  mpq_class q(x, 2);
  q.canonicalize();
  return q;
}

K::Point_2 to_kernel(const Qpoint& p) {
  return K::Point_2(K::FT(Gmpq(p.x.get_mpq_t())), K::FT(Gmpq(p.y.get_mpq_t())));
}
Arr_segment_2<K> to_curve(const Qcurve& c, const Lazy_seg_arr&) {
  return Arr_segment_2<K>(to_kernel(c.left()), to_kernel(c.right()));
}
Arr_linear_object_2<K> to_curve(const Qcurve& c, const Lazy_plane_arr&) {
  using C = Arr_linear_object_2<K>;
  const K::Point_2 l = to_kernel(c.left()), r = to_kernel(c.right());
  if (c.has_left() && c.has_right()) return C(K::Segment_2(l, r));
  if (c.has_left()) return C(K::Ray_2(l, r));
  if (c.has_right()) return C(K::Ray_2(r, l));
  return C(K::Line_2(l, r));
}
const Qcurve& to_curve(const Qcurve& c, const Seg_arr&) { return c; }
const Qcurve& to_curve(const Qcurve& c, const Plane_arr&) { return c; }
K::Point_2 to_point(const Qpoint& p, const Lazy_seg_arr&) { return to_kernel(p); }
K::Point_2 to_point(const Qpoint& p, const Lazy_plane_arr&) { return to_kernel(p); }

template <class Arr>
void insert(Arr& arr, const Qcurve& c) {
  Arr_hole_descent_point_location<Arr> pl(arr);
  Arr_insertion_zone_visitor<Arr> vis;
  insert_curve_with_zone(arr, to_curve(c, arr), pl, vis);
}

template <class Arr>
typename Arr::Vertex_handle vertex_at(Arr& arr, const Qpoint& p) {
  for (auto v = arr.vertices_begin(); v != arr.vertices_end(); ++v)
    if (v->point() == p) return v;
  return {};
}

struct Counts {
  std::size_t v, he, f, holes, iso, inf;
  friend bool operator==(const Counts&, const Counts&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << "V" << c.v << " H" << c.he << " F" << c.f << " holes" << c.holes << " iso"
              << c.iso << " inf" << c.inf;
  }
};
template <class Arr>
Counts counts(const Arr& arr) {
  return {arr.number_of_vertices(),  arr.number_of_halfedges(),
          arr.number_of_faces(),     arr.number_of_holes(),
          arr.number_of_isolated_vertices(), arr.number_of_vertices_at_infinity()};
}

// ------------------------------------------------------------ insert_point

TEST(Insert_point, OnAVertexInAnEdgeInAFace) {
  Seg_arr arr;
  insert(arr, seg(0, 0, 4, 0));
  Arr_hole_descent_point_location<Seg_arr> pl(arr);
  Recording_observer<Seg_arr> obs(arr);

  // On a vertex: only the point record changes.
  auto a = vertex_at(arr, Qpoint(0, 0));
  EXPECT_EQ(insert_point(arr, Qpoint(0, 0), pl), a);
  EXPECT_EQ(obs.names(), (Lines{"before_global_change", "before_modify_vertex",
                                "after_modify_vertex", "after_global_change"}));
  obs.clear_log();

  // Inside an edge: a vertex of degree 2, the edges carry the two parts.
  auto m = insert_point(arr, Qpoint(1, 0), pl);
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(m->point(), Qpoint(1, 0));
  EXPECT_EQ(m->degree(), 2u);
  std::set<std::string> curves;
  for (auto e = arr.edges_begin(); e != arr.edges_end(); ++e) curves.insert(print_value(e->curve()));
  EXPECT_EQ(curves, (std::set<std::string>{"[(0, 0) (1, 0)]", "[(1, 0) (4, 0)]"}));
  EXPECT_EQ(obs.names().front(), "before_global_change");
  EXPECT_EQ(obs.names().back(), "after_global_change");
  obs.clear_log();

  // In a face: an isolated vertex of it.
  auto iso = insert_point(arr, Qpoint(2, 3), pl);
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_TRUE(iso->is_isolated());
  EXPECT_EQ(iso->isolated_face(), Seg_arr::record(arr.unbounded_face()));
  EXPECT_EQ(obs.names(), (Lines{"before_global_change", "before_create_vertex",
                                "after_create_vertex", "before_add_isolated_vertex",
                                "after_add_isolated_vertex", "after_global_change"}));
}

// ------------------------------------------------------------ insert_non_intersecting_curve

struct Non_crossing_case {
  const char* id;
  std::vector<Qcurve> curves;
  std::vector<Qpoint> points;
  Qcurve cv;
  bool inserted;
  std::size_t faces_after;
};
void PrintTo(const Non_crossing_case& c, std::ostream* os) { *os << c.id; }

class Insert_non_intersecting : public ::testing::TestWithParam<Non_crossing_case> {};

TEST_P(Insert_non_intersecting, Cases) {
  const Non_crossing_case& c = GetParam();
  Plane_arr arr;
  for (const Qcurve& x : c.curves) insert(arr, x);
  Arr_hole_descent_point_location<Plane_arr> pl(arr);
  for (const Qpoint& p : c.points) insert_point(arr, p, pl);
  Recording_observer<Plane_arr> obs(arr);
  auto h = insert_non_intersecting_curve(arr, c.cv);
  ASSERT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(h != Plane_arr::Halfedge_handle(), c.inserted);
  if (c.inserted) {
    EXPECT_EQ(h->curve(), c.cv);
    EXPECT_TRUE(h->is_directed_right());
  }
  EXPECT_EQ(arr.number_of_faces(), c.faces_after);
  ASSERT_FALSE(obs.names().empty());
  EXPECT_EQ(obs.names().front(), "before_global_change");
  EXPECT_EQ(obs.names().back(), "after_global_change");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Insert_non_intersecting,
    ::testing::Values(
        //   c
        //   |\       between two vertices of one boundary cycle: the face splits
        //   a-b
        Non_crossing_case{"closes_a_cycle", {seg(0, 0, 4, 0), seg(4, 0, 0, 4)}, {}, seg(0, 0, 0, 4),
                          true, 3},
        //   a----b   from an isolated vertex to a new point
        Non_crossing_case{"from_an_isolated_vertex", {}, {Qpoint(0, 0)}, seg(0, 0, 3, 1), true, 2},
        //   both ends in the unbounded face
        Non_crossing_case{"in_a_face", {seg(0, 0, 4, 0)}, {}, seg(0, 1, 4, 2), true, 2},
        //   an end inside an edge: nothing is inserted
        Non_crossing_case{"end_inside_an_edge", {seg(0, 0, 4, 0)}, {}, seg(2, 0, 3, 3), false, 2},
        //   +---+
        //   | a |  b    the ends in two different faces: nothing is inserted
        //   +---+
        Non_crossing_case{"ends_in_two_faces",
                          {seg(0, 0, 4, 0), seg(4, 0, 4, 4), seg(4, 4, 0, 4), seg(0, 4, 0, 0)},
                          {}, seg(2, 2, 6, 6), false, 3},
        //   a line in the empty plane: two unbounded faces
        Non_crossing_case{"line", {}, {}, line(0, 0, 1, 1), true, 3},
        //   a ray from an existing vertex to infinity
        Non_crossing_case{"ray_from_a_vertex", {seg(0, 0, 2, 0)}, {}, ray(2, 0, 3, 1), true, 2},
        //   a ray from infinity to a new point in a face
        Non_crossing_case{"ray_into_a_face", {line(0, 0, 1, 0)}, {}, ray(1, 3, 2, 4), true, 3},
        //   a line beside a line: three unbounded faces
        Non_crossing_case{"line_beside_a_line", {line(0, 0, 1, 0)}, {}, line(0, 2, 1, 2), true, 4}),
    [](const auto& info) { return std::string(info.param.id); });

// ------------------------------------------------------------ refusals and the global bracket

TEST(Insertion_refusals, DegenerateCurvesAreRefusedBeforeAnyNotice) {
  Plane_arr arr;
  insert(arr, seg(0, 0, 4, 0));
  Recording_observer<Plane_arr> obs(arr);
  const Qcurve point = seg(1, 1, 2, 2).with_ends(Qpoint(1, 1), true, Qpoint(1, 1), true);
  Arr_hole_descent_point_location<Plane_arr> pl(arr);
  Arr_insertion_zone_visitor<Plane_arr> vis;
  EXPECT_THROW(insert_non_intersecting_curve(arr, point), std::logic_error);
  EXPECT_THROW(insert_curve_with_zone(arr, point, pl, vis), std::logic_error);
  // The library's own curve of a single point.
  Lazy_plane_arr lazy;
  Arr_hole_descent_point_location<Lazy_plane_arr> lazy_pl(lazy);
  Arr_insertion_zone_visitor<Lazy_plane_arr> lazy_vis;
  const Arr_linear_object_2<K> lazy_point(to_kernel(Qpoint(1, 1)), to_kernel(Qpoint(1, 1)));
  EXPECT_THROW(insert_non_intersecting_curve(lazy, lazy_point), std::logic_error);
  EXPECT_THROW(insert_curve_with_zone(lazy, lazy_point, lazy_pl, lazy_vis), std::logic_error);
  EXPECT_TRUE(obs.log().empty());
  EXPECT_TRUE(arr_is_valid(arr));
  EXPECT_TRUE(lazy.is_empty());
}

// An observer that fails on the first vertex to be made: the exception reaches
// the caller, and every observer still hears the after-notice.
struct Failing_observer : Recording_observer<Seg_arr> {
  using Recording_observer<Seg_arr>::Recording_observer;
  void before_create_vertex(const Qpoint& p) override {
    Recording_observer<Seg_arr>::before_create_vertex(p);
    throw std::runtime_error("refused");
  }
};

TEST(Insertion_refusals, AnEscapingExceptionStillClosesTheGlobalChange) {
  Seg_arr arr;
  Failing_observer obs(arr);
  Recording_observer<Seg_arr> other(arr);
  Arr_hole_descent_point_location<Seg_arr> pl(arr);
  Arr_insertion_zone_visitor<Seg_arr> vis;
  EXPECT_THROW(insert_curve_with_zone(arr, seg(0, 0, 2, 0), pl, vis), std::runtime_error);
  EXPECT_THROW(insert_non_intersecting_curve(arr, seg(0, 0, 2, 0), pl), std::runtime_error);
  EXPECT_THROW(insert_point(arr, Qpoint(1, 1), pl), std::runtime_error);
  const Lines bracket{"before_global_change", "before_create_vertex", "after_global_change"};
  Lines three;
  for (int i = 0; i < 3; ++i) three.insert(three.end(), bracket.begin(), bracket.end());
  EXPECT_EQ(obs.names(), three);
  Lines other_three;
  for (int i = 0; i < 3; ++i)
    other_three.insert(other_three.end(), {"before_global_change", "after_global_change"});
  EXPECT_EQ(other.names(), other_three);
  EXPECT_TRUE(arr_is_valid(arr));
  EXPECT_TRUE(arr.is_empty());
}

// ------------------------------------------------------------ the grid in every order

//        |   |   |
//     ---+---+---+---   y = 3        three horizontal segments (x from 0 to 4)
//     ---+---+---+---   y = 2        and three vertical ones (y from 0 to 4):
//     ---+---+---+---   y = 1        21 vertices, 24 edges, 4 bounded faces
//        |   |   |
//       x=1 x=2 x=3
template <class Arr>
void grid_in_every_order(int every) {
  const std::vector<Qcurve> grid{seg(0, 1, 4, 1), seg(0, 2, 4, 2), seg(0, 3, 4, 3),
                              seg(1, 0, 1, 4), seg(2, 0, 2, 4), seg(3, 0, 3, 4)};
  std::vector<int> order{0, 1, 2, 3, 4, 5};
  int n = 0;
  do {
    if (n++ % every != 0) continue;
    std::string id;
    for (int i : order) id += char('0' + i);
    SCOPED_TRACE("order " + id);
    Arr arr;
    for (int i : order) {
      insert(arr, grid[i]);
      ASSERT_TRUE(arr_is_valid(arr));
    }
    EXPECT_EQ(arr.number_of_vertices(), 25u);
    EXPECT_EQ(arr.number_of_halfedges(), 56u);
    EXPECT_EQ(arr.number_of_faces(), 6u);
    EXPECT_EQ(arr.number_of_vertices() - arr.number_of_vertices_at_infinity(), 21u);
    EXPECT_EQ(arr.number_of_halfedges() / 2 - arr.number_of_vertices_at_infinity(), 24u);
    std::size_t bounded = 0;
    for (auto f = arr.faces_begin(); f != arr.faces_end(); ++f) bounded += !f->is_unbounded();
    EXPECT_EQ(bounded, 4u);
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(Grid, EveryInsertionOrderGivesTheSameCounts) { grid_in_every_order<Seg_arr>(1); }
TEST(Grid, EveryInsertionOrderOverTheLazyKernel) { grid_in_every_order<Lazy_seg_arr>(1); }
TEST(Grid, PlaneDiagramsToo) { grid_in_every_order<Plane_arr>(7); }

// ------------------------------------------------------------ random curves against oracles

// The expected counts of the arrangement of curves that meet only where
// cut_at_crossings cut them: vertices and edges from the pieces, faces from
// Euler's relation with the connected components counted by union-find (the
// frame and everything that reaches infinity being one component).
struct Expected {
  std::size_t finite_vertices = 0, edges = 0, at_infinity = 4, faces = 0, isolated = 0;
};

inline Expected expected_counts(const std::vector<Qcurve>& pieces,
                                const std::vector<Qpoint>& points) {
  std::vector<Qpoint> verts;
  auto id = [&](const Qpoint& p) {
    for (std::size_t i = 0; i < verts.size(); ++i)
      if (verts[i] == p) return i;
    verts.push_back(p);
    return verts.size() - 1;
  };
  std::vector<std::pair<long, long>> links;  // -1: the frame
  Expected e;
  for (const Qcurve& c : pieces) {
    const long a = c.has_left() ? long(id(c.left())) : -1;
    const long b = c.has_right() ? long(id(c.right())) : -1;
    e.at_infinity += (!c.has_left()) + (!c.has_right());
    links.emplace_back(a, b);
  }
  const std::size_t curve_vertices = verts.size();
  for (const Qpoint& p : points) id(p);
  e.finite_vertices = verts.size();
  e.isolated = verts.size() - curve_vertices;
  e.edges = pieces.size();
  std::vector<long> parent(verts.size() + 1);
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](long x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  const long frame = long(verts.size());
  for (auto [a, b] : links) parent[find(a < 0 ? frame : a)] = find(b < 0 ? frame : b);
  std::set<long> roots;
  for (long i = 0; i <= frame; ++i) roots.insert(find(i));
  // V - E + F = 1 + C over the vertices, edges and faces of the whole DCEL
  // (the frame's edges included, the fictitious face counted).
  const long V = long(e.finite_vertices + e.at_infinity);
  const long E = long(e.edges + e.at_infinity);
  e.faces = std::size_t(1 + long(roots.size()) - V + E);
  return e;
}

// Point location on the result against the exact classification of the point.
template <class Arr>
::testing::AssertionResult location_agrees(Arr& arr, const std::vector<Qcurve>& pieces,
                                           const std::vector<Qpoint>& points, const Qpoint& p) {
  Arr_hole_descent_point_location<Arr> pl(arr);
  const Object obj = pl.locate(p);
  typename Arr::Vertex_const_handle v;
  typename Arr::Halfedge_const_handle h;
  typename Arr::Face_const_handle f;
  switch (expected_cell(p, pieces, points)) {
    case Cell_kind::vertex:
      if (!assign(v, obj) || !(v->point() == p))
        return ::testing::AssertionFailure() << p << " is a vertex";
      break;
    case Cell_kind::edge:
      if (!assign(h, obj) || !h->curve().contains(p))
        return ::testing::AssertionFailure() << p << " lies inside an edge";
      break;
    case Cell_kind::face: {
      if (!assign(f, obj)) return ::testing::AssertionFailure() << p << " lies in a face";
      const auto faces = faces_containing(arr, p);
      if (faces.size() != 1 || faces[0] != Arr::record(f))
        return ::testing::AssertionFailure() << p << " located in the wrong face";
      break;
    }
  }
  return ::testing::AssertionSuccess();
}

template <class A, class B>
::testing::AssertionResult same_structure(const A& a, const B& b) {
  if (!(counts(a) == counts(b)))
    return ::testing::AssertionFailure() << counts(a) << " against " << counts(b);
  std::map<const void*, long> ia, ib;
  long i = 0;
  for (const auto& v : a.dcel().vertices()) ia[&v] = i++;
  i = 0;
  for (const auto& v : b.dcel().vertices()) ib[&v] = i++;
  auto hb = b.dcel().halfedges().begin();
  for (const auto& h : a.dcel().halfedges()) {
    if (ia[h.target()] != ib[hb->target()] || h.is_directed_right() != hb->is_directed_right())
      return ::testing::AssertionFailure() << "the halfedge lists differ";
    ++hb;
  }
  return ::testing::AssertionSuccess();
}

// Random segments, rays and lines (shared ends, vertical pieces, parallel
// lines, end-to-end collinear pieces) inserted through their zones in four
// orders: after every insertion the arrangement is valid; in the end its counts
// are those of the exact oracle in every order, point location agrees with the
// exact classification, and the library's lazy kernel builds the same records.
// Then random removals take it back to the empty frame.
template <class Arr, class Lazy_arr>
void random_stress(const Curve_mix& mix, unsigned seeds) {
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    std::mt19937 rng(seed);
    const std::vector<Qcurve> curves = random_curves(rng, mix);
    std::vector<Qpoint> points;
    std::uniform_int_distribution<int> coord(mix.lo * 2, mix.hi * 2);
    for (int i = 0; i < 3; ++i) points.emplace_back(half(coord(rng)), half(coord(rng)));
    const std::vector<Qcurve> pieces = cut_at_crossings(curves);
    // A point on a curve is no isolated vertex.
    std::vector<Qpoint> isolated;
    for (const Qpoint& p : points)
      if (expected_cell(p, pieces, {}) == Cell_kind::face &&
          std::find(isolated.begin(), isolated.end(), p) == isolated.end())
        isolated.push_back(p);
    const std::vector<Qcurve> cut = cut_at_crossings(curves, points);
    const Expected want = expected_counts(cut, isolated);
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + describe(curves, points));

    std::vector<std::size_t> order(curves.size());
    std::iota(order.begin(), order.end(), 0);
    for (int round = 0; round < 4; ++round) {
      if (round == 1) std::reverse(order.begin(), order.end());
      if (round >= 2) std::shuffle(order.begin(), order.end(), rng);
      SCOPED_TRACE("round " + std::to_string(round));
      Arr arr;
      Lazy_arr lazy;
      for (std::size_t k : order) {
        insert(arr, curves[k]);
        ASSERT_TRUE(arr_is_valid(arr)) << "after " << curves[k];
        insert(lazy, curves[k]);
      }
      Arr_hole_descent_point_location<Arr> pl(arr);
      Arr_hole_descent_point_location<Lazy_arr> lazy_pl(lazy);
      for (const Qpoint& p : points) {
        insert_point(arr, p, pl);
        insert_point(lazy, to_point(p, lazy), lazy_pl);
        ASSERT_TRUE(arr_is_valid(arr)) << "after the point " << p;
      }
      ASSERT_TRUE(arr_is_valid(lazy));
      EXPECT_EQ(arr.number_of_vertices() - arr.number_of_vertices_at_infinity(),
                want.finite_vertices);
      EXPECT_EQ(arr.number_of_halfedges() / 2 - arr.number_of_vertices_at_infinity(), want.edges);
      EXPECT_EQ(arr.number_of_vertices_at_infinity(), want.at_infinity);
      EXPECT_EQ(arr.number_of_faces(), want.faces);
      EXPECT_EQ(arr.number_of_isolated_vertices(), want.isolated);
      EXPECT_TRUE(same_structure(arr, lazy));
      for (int x = 2 * mix.lo - 2; x <= 2 * mix.hi + 2; ++x)
        for (int y = 2 * mix.lo - 2; y <= 2 * mix.hi + 2; ++y)
          ASSERT_TRUE(location_agrees(arr, cut, isolated, Qpoint(half(x), half(y))));

      if (round != 0) continue;
      std::uniform_int_distribution<int> coin(0, 1);
      while (arr.number_of_halfedges() > 8) {
        std::vector<typename Arr::Halfedge_handle> edges;
        for (auto e = arr.halfedges_begin(); e != arr.halfedges_end(); ++e) edges.push_back(e);
        auto e = edges[std::uniform_int_distribution<std::size_t>(0, edges.size() - 1)(rng)];
        arr.remove_edge(e, coin(rng) == 1, coin(rng) == 1);
        ASSERT_TRUE(arr_is_valid(arr));
      }
      while (arr.number_of_isolated_vertices() > 0) {
        arr.remove_isolated_vertex(arr.vertices_begin());
        ASSERT_TRUE(arr_is_valid(arr));
      }
      EXPECT_TRUE(arr.is_empty());
      EXPECT_EQ(arr.number_of_faces(), 2u);
    }
  }
}

// The same random curves inserted, then inserted again (each overlapping
// itself), then pieces of them (overlaps that start and end inside edges, rays
// running to infinity along rays and lines): the overlaps add only the
// vertices at the pieces' ends, as the exact oracle with those ends as extra
// cut points says, in every order.
template <class Arr>
void random_overlaps(const Curve_mix& mix, unsigned seeds) {
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    std::mt19937 rng(1000 + seed);
    const std::vector<Qcurve> curves = random_curves(rng, mix);
    // Pieces: from a point of the curve to another, or on to the curve's end.
    std::uniform_int_distribution<int> param(-8, 12);
    std::vector<Qcurve> pieces;
    std::vector<Qpoint> ends;
    for (const Qcurve& c : curves) {
      std::optional<Qpoint> a, b;
      for (int tries = 0; tries < 20 && !(a && b); ++tries) {
        mpq_class t(param(rng), 4);
        t.canonicalize();
        const Qpoint p(c.left().x + t * c.dx(), c.left().y + t * c.dy());
        if (!c.contains(p)) continue;
        if (!a) {
          a = p;
        } else if (!(p == *a)) {
          b = p;
        }
      }
      if (!a || !b) continue;
      if (q_compare_xy(*b, *a) == SMALLER) std::swap(a, b);
      ends.push_back(*a);
      const bool to_the_end = pieces.size() % 3 == 2;
      if (to_the_end) {
        pieces.push_back(q_part(c, a, q_right_end(c)));
      } else {
        ends.push_back(*b);
        pieces.push_back(q_part(c, a, b));
      }
    }
    ASSERT_GE(pieces.size(), curves.size() / 2);
    const std::vector<Qcurve> cut = cut_at_crossings(curves, ends);
    const Expected want = expected_counts(cut, {});
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + describe(curves, ends));
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      std::vector<Qcurve> all = curves;
      all.insert(all.end(), curves.begin(), curves.end());
      all.insert(all.end(), pieces.begin(), pieces.end());
      if (round == 1) std::shuffle(all.begin(), all.end(), rng);
      Arr arr;
      for (const Qcurve& c : all) {
        insert(arr, c);
        ASSERT_TRUE(arr_is_valid(arr)) << "after " << c;
      }
      EXPECT_EQ(arr.number_of_vertices() - arr.number_of_vertices_at_infinity(),
                want.finite_vertices);
      EXPECT_EQ(arr.number_of_halfedges() / 2 - arr.number_of_vertices_at_infinity(), want.edges);
      EXPECT_EQ(arr.number_of_vertices_at_infinity(), want.at_infinity);
      EXPECT_EQ(arr.number_of_faces(), want.faces);
    }
  }
}

TEST(Random_insertion, OverlapsOfSegments) {
  random_overlaps<Seg_arr>({8, 0, 0, 0, 6}, 30);
}
TEST(Random_insertion, OverlapsOfSegmentsRaysAndLines) {
  random_overlaps<Plane_arr>({6, 3, 2, 0, 6}, 30);
}

TEST(Random_insertion, Segments) {
  random_stress<Seg_arr, Lazy_seg_arr>({10, 0, 0, 0, 6}, 40);
}
TEST(Random_insertion, SegmentsRaysAndLines) {
  random_stress<Plane_arr, Lazy_plane_arr>({7, 3, 2, 0, 6}, 40);
}

}  // namespace
}  // namespace VESK::test
