// Whole envelopes of triangles: hand-made cases (crossing ones included),
// seeded random terrains with vertical triangles standing on them, layers of
// overlapping triangles, and random sets of crossing triangles in general
// position and on a small grid, merges checked against the exact oracle and
// the structural invariants; metamorphic checks over the input order.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <list>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Envelope_test_tools.h"
#include "support/Envelope_diagram_check.h"

namespace VESK::test {
namespace {

using Diagram = Envelope_diagram_2<Data_traits>;
using Dc = Envelope_divide_and_conquer_3<Data_traits, Diagram>;
using Input = Data_traits::Surface_3;

struct Counts {
  std::size_t v, e, f;
  friend bool operator==(const Counts&, const Counts&) = default;
};
Counts counts(const Diagram& d) {
  return {d.number_of_vertices() - d.number_of_vertices_at_infinity(),
          d.number_of_halfedges() / 2 - 4,
          d.number_of_faces() - 1};
}

// The recursion of the envelope run by hand, so that every merge's result is
// checked: against the oracle over the triangles it holds, the validator,
// and the criteria of the finishing steps (nothing left to remove).
class Checked_envelope {
 public:
  Checked_envelope(const std::vector<Q_triangle>& input) : input_(input) {}

  // Parts are named by their index in the list of parts; part_of_[k] is the
  // input triangle of part k.
  // With every_merge false only the final diagram is checked.
  ::testing::AssertionResult run(const std::vector<int>& order, Diagram& out,
                                 bool every_merge = true) {
    every_merge_ = every_merge;
    std::vector<Surface> cut;
    parts_q_.clear();
    part_of_.clear();
    for (int i : order) {
      std::vector<Surface> pieces;
      testing::internal::CaptureStderr();
      traits_.make_xy_monotone(Input(to_tri(input_[i]), tag(i)), true, std::back_inserter(pieces));
      testing::internal::GetCapturedStderr();
      for (const Surface& p : pieces) {
        cut.push_back(Surface(p, tag(static_cast<int>(part_of_.size()))));
        parts_q_.push_back(to_q_triangle(p));
        part_of_.push_back(i);
      }
    }
    std::list<Surface> parts(cut.begin(), cut.end());
    failure_.clear();
    recurse(parts.begin(), parts.end(), out);
    if (failure_.empty() && !parts.empty()) {
      // The whole diagram against the input triangles themselves.
      const Envelope_diagram_check<Diagram> oracle(
          input_, [this](const Surface& s) { return part_of_[tag_of(s)]; });
      for (const std::string& e : oracle.errors(out)) failure_ += "\n  " + e;
    }
    if (failure_.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << failure_;
  }

  const Data_traits* traits() const { return &traits_; }

 private:
  template <class It>
  void recurse(It first, It last, Diagram& out) {
    if (first == last || !failure_.empty()) return;
    if (std::next(first) == last) {
      dc_.envelope_of_one_surface(*first, out);
      check(out, first, last);
      return;
    }
    std::list<Surface> l1, l2;
    Dc::deal_alternately(first, last, l1, l2);
    Diagram d1(&traits_), d2(&traits_);
    recurse(l1.begin(), l1.end(), d1);
    recurse(l2.begin(), l2.end(), d2);
    if (!failure_.empty()) return;
    dc_.merge_two_diagrams(d1, d2, out);
    check(out, first, last);
  }

  template <class It>
  void check(Diagram& d, It first, It last) {
    if (!every_merge_) return;
    std::vector<bool> present(parts_q_.size(), false);
    std::ostringstream os;
    os << "after the merge of parts {";
    for (It it = first; it != last; ++it) {
      present[tag_of(*it)] = true;
      os << ' ' << tag_of(*it);
    }
    os << " }: ";
    const std::string where = os.str();
    const ::testing::AssertionResult valid = arr_is_valid(d);
    if (!valid) {
      failure_ = where + valid.message();
      return;
    }
    const Envelope_diagram_check<Diagram> oracle(parts_q_, tag_of, present);
    const std::vector<std::string> errors = oracle.errors(d);
    if (!errors.empty()) {
      failure_ = where;
      for (const std::string& e : errors) failure_ += "\n  " + e;
      return;
    }
    if (std::distance(first, last) < 2) return;
    for (auto e = d.edges_begin(); e != d.edges_end(); ++e)
      if (dc_.can_remove_edge(d.handle(Diagram::record(e)))) {
        failure_ = where + "an edge that separates nothing is left";
        return;
      }
    for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v)
      if (v->is_isolated() && dc_.can_remove_isolated_vertex(v)) {
        failure_ = where + "an isolated vertex that adds nothing is left";
        return;
      }
  }

  std::vector<Q_triangle> input_;
  std::vector<Q_triangle> parts_q_;
  std::vector<int> part_of_;
  Data_traits traits_;
  Dc dc_{&traits_};
  std::string failure_;
  bool every_merge_ = true;
};

std::vector<int> identity(std::size_t n) {
  std::vector<int> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<int>(i);
  return v;
}

Q_triangle QT(IP a, IP b, IP c) { return to_q_triangle(a, b, c); }

struct Envelope_case {
  const char* id;
  std::vector<Q_triangle> triangles;
};

// Triangles are given by their corners; pictures show the xy-plane.
const std::vector<Envelope_case>& envelope_cases() {
  static const std::vector<Envelope_case> cases = {
      {"one_triangle", {QT({0, 0, 1}, {4, 0, 2}, {0, 4, 3})}},
      // two triangles apart, and three
      {"apart", {QT({0, 0, 1}, {4, 0, 2}, {0, 4, 3}), QT({10, 0, 0}, {14, 0, 0}, {10, 4, 0})}},
      {"three_apart",
       {QT({0, 0, 1}, {4, 0, 2}, {0, 4, 3}), QT({10, 0, 0}, {14, 0, 0}, {10, 4, 0}),
        QT({0, 10, 5}, {4, 10, 5}, {0, 14, 5})}},
      // (0,4)        sharing the edge (0,0)-(4,4) in space: the edge lists both
      //  |  \  B
      //  | A  (4,4)
      // (0,0)-(4,0)
      {"shared_edge_in_space",
       {QT({0, 0, 0}, {4, 4, 4}, {0, 4, 2}), QT({0, 0, 0}, {4, 0, 1}, {4, 4, 4})}},
      // the same edge in projection, A higher along it: the edge is B's
      {"shared_edge_in_projection",
       {QT({0, 0, 1}, {4, 4, 5}, {0, 4, 3}), QT({0, 0, 0}, {4, 0, 1}, {4, 4, 4})}},
      // the edge in projection, crossing in space at its middle
      {"shared_edge_crossing",
       {QT({0, 0, 0}, {4, 4, 4}, {0, 4, 2}), QT({0, 0, 2}, {4, 0, 1}, {4, 4, 2})}},
      // meeting at one vertex, at different heights
      {"touching_vertices",
       {QT({0, 0, 0}, {4, 0, 0}, {0, 4, 0}), QT({4, 0, -1}, {8, 0, 0}, {8, 4, 0})}},
      // a vertical triangle alone, and standing on a triangle: its lower edge
      // over the triangle's interior, the triangle lower there, and its tip
      // dipping below the triangle
      {"vertical_alone", {QT({0, 0, 2}, {2, 1, 0}, {4, 2, 2})}},
      {"vertical_above", {QT({0, 0, 0}, {8, 0, 0}, {0, 8, 0}), QT({1, 1, 1}, {3, 2, 4}, {5, 3, 1})}},
      {"vertical_dipping",
       {QT({0, 0, 0}, {8, 0, 0}, {0, 8, 0}), QT({1, 1, 1}, {3, 2, -2}, {5, 3, 1})}},
      // a vertical triangle across an edge of the triangle and beyond it
      {"vertical_across_edge",
       {QT({0, 0, 0}, {8, 0, 0}, {0, 8, 0}), QT({2, -2, -1}, {2, 6, -1}, {2, 2, 5})}},
      // a vertical triangle standing along the triangle's edge
      {"vertical_on_edge",
       {QT({0, 0, 0}, {8, 0, 0}, {0, 8, 0}), QT({2, 0, 0}, {6, 0, 0}, {4, 0, 3})}},
      // two vertical triangles crossing in projection, one above the other
      {"verticals_crossing",
       {QT({0, 0, 0}, {4, 4, 0}, {2, 2, 3}), QT({0, 4, 1}, {4, 0, 1}, {2, 2, 5})}},
      // overlapping projections without intersection in space: stacked,
      // partly overlapping, nested (a hole in the lower one's face), three
      // layers, and coplanar overlapping triangles (both listed over the
      // common part)
      {"stacked", {QT({0, 0, 0}, {8, 0, 0}, {0, 8, 0}), QT({1, 1, 5}, {9, 1, 6}, {1, 9, 7})}},
      {"stacked_upper_first",
       {QT({1, 1, 5}, {9, 1, 6}, {1, 9, 7}), QT({0, 0, 0}, {8, 0, 0}, {0, 8, 0})}},
      {"nested", {QT({0, 0, 3}, {8, 0, 3}, {0, 8, 3}), QT({1, 1, 1}, {3, 1, 1}, {1, 3, 2})}},
      {"three_layers",
       {QT({0, 0, 0}, {8, 0, 0}, {0, 8, 0}), QT({2, -2, 4}, {6, 5, 4}, {-1, 6, 4}),
        QT({3, 3, -5}, {9, 3, -5}, {3, 9, -4})}},
      {"coplanar_overlap",
       {QT({0, 0, 0}, {8, 0, 8}, {0, 8, 0}), QT({2, 2, 2}, {10, 2, 10}, {2, 10, 2})}},
      {"coplanar_pair_and_one_above",
       {QT({0, 0, 0}, {8, 0, 8}, {0, 8, 0}), QT({2, 2, 2}, {10, 2, 10}, {2, 10, 2}),
        QT({1, 1, 20}, {5, 1, 20}, {1, 5, 20})}},
      // crossing in space: over one common footprint (the face split along
      // x = 4), partly overlapping with the crossing running from edge to
      // edge of the common part, one piercing the other (the intersection
      // ends on the smaller one's edges), and a vertex touching the other
      // triangle from above
      {"crossing_over_footprint",
       {QT({0, 0, 0}, {8, 0, 0}, {0, 8, 0}), QT({0, 0, -4}, {8, 0, 4}, {0, 8, -4})}},
      {"crossing_partly",
       {QT({0, 0, 0}, {8, 0, 0}, {0, 8, 0}), QT({2, -2, -3}, {10, 2, 3}, {2, 6, 3})}},
      {"piercing",
       {QT({0, 0, 0}, {12, 0, 0}, {0, 12, 0}), QT({2, 2, -2}, {6, 2, 2}, {2, 6, -2})}},
      {"vertex_touching_from_above",
       {QT({0, 0, 0}, {8, 0, 0}, {0, 8, 0}), QT({2, 2, 0}, {6, 2, 3}, {2, 6, 3})}},
      // three mutually crossing triangles over one region
      {"three_crossing",
       {QT({0, 0, 0}, {8, 0, 0}, {0, 8, 0}), QT({0, 0, -4}, {8, 0, 4}, {0, 8, -4}),
        QT({-1, -1, 3}, {9, -1, 3}, {-1, 9, -5})}},
      // a face whose outer boundary has an antenna ending in a loop: in
      // the last merge (halves {0, 2} and {1, 3}) the face over 2 and 1 is
      // bounded by 2's outline, by the trace of the vertical 0 running in
      // from 2's left edge to (-1, -1), and there by a loop of 3's edge
      // y = -1 and the crossing of 1 and 3; 1 and 2 cross inside the face
      //
      //   (-2,2)
      //     | \     1 x 2
      //     |   \            .
      //     o--o<>  (0,0)    o--o: the antenna, <>: the loop
      //     |   /
      //   (-1,-2)
      {"antenna_to_a_loop",
       {QT({1, 0, 2}, {-1, -1, -1}, {-3, -2, -1}), QT({-2, -2, 1}, {-2, 2, -1}, {2, -2, 0}),
        QT({-2, 2, 0}, {0, 0, -1}, {-1, -2, 0}), QT({1, 0, 2}, {-1, -1, -1}, {0, -1, 2})}},
      // a huge triangle with two lower ones over all of it but a sliver 1
      // high along its bottom edge, 2 * 10^300 long: the sliver's three
      // edges are all long
      //
      //              (0,X)
      //          L1    |    L2
      //   (-X,0)------(0,1)------(X,0)     the upper one's face: A, C, B
      //   A-------------------------B
      {"sliver_along_a_huge_edge",
       {Q_triangle{{Q3{-q_power_of_ten(300), 0, 0}, Q3{q_power_of_ten(300), 0, 0},
                    Q3{0, q_power_of_ten(300), 0}}},
        Q_triangle{{Q3{-q_power_of_ten(300), 0, -1}, Q3{0, 1, -1}, Q3{0, q_power_of_ten(300), -1}}},
        Q_triangle{{Q3{0, 1, -1}, Q3{q_power_of_ten(300), 0, -1}, Q3{0, q_power_of_ten(300), -1}}}}},
      // a triangle projecting to a point is skipped
      {"point_triangle", {QT({0, 0, 0}, {4, 0, 0}, {0, 4, 0}), QT({1, 1, 0}, {1, 1, 3}, {1, 1, 9})}},
  };
  return cases;
}

void PrintTo(const Envelope_case& c, std::ostream* os) { *os << c.id; }

class Envelope_table : public testing::TestWithParam<Envelope_case> {};

TEST_P(Envelope_table, every_merge_against_the_oracle) {
  const Envelope_case& c = GetParam();
  Checked_envelope env(c.triangles);
  std::vector<int> order = identity(c.triangles.size());
  Diagram d(env.traits());
  ASSERT_TRUE(env.run(order, d));
  const Counts first = counts(d);
  std::reverse(order.begin(), order.end());
  Diagram r(env.traits());
  ASSERT_TRUE(env.run(order, r)) << "reversed";
  EXPECT_EQ(counts(r), first) << "reversed";

  // The library's own entry gives the same diagram.
  std::vector<Input> in;
  for (std::size_t i = 0; i < c.triangles.size(); ++i)
    in.push_back(Input(to_tri(c.triangles[i]), tag(static_cast<int>(i))));
  Diagram e(env.traits());
  testing::internal::CaptureStderr();
  compute_lower_envelope(in.begin(), in.end(), e);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(counts(e), first);
}

INSTANTIATE_TEST_SUITE_P(Envelope, Envelope_table, testing::ValuesIn(envelope_cases()),
                         [](const auto& info) { return std::string(info.param.id); });

// Far from the unit scale: every case with space scaled by 10^300, 10^-300
// and 10^500, and scaled and shifted by 200-digit fractions. Each merge
// agrees with the oracle and the diagram has the counts of the case itself.
struct Moved {
  const char* id;
  mpq_class scale, shift;
};

const std::vector<Moved>& moves() {
  static const std::vector<Moved> m = {
      {"times_1e300", q_power_of_ten(300), 0},
      {"times_1e_minus_300", q_power_of_ten(-300), 0},
      {"times_1e500", q_power_of_ten(500), 0},
      {"long_fractions", q_long_fraction("31415", "27182"), q_long_fraction("-14142", "17320")},
  };
  return m;
}

using Moved_param = std::tuple<Envelope_case, Moved>;

void PrintTo(const Moved_param& p, std::ostream* os) {
  *os << std::get<0>(p).id << ' ' << std::get<1>(p).id;
}

class Envelope_moved : public testing::TestWithParam<Moved_param> {};

TEST_P(Envelope_moved, every_merge_against_the_oracle) {
  const auto& [c, move] = GetParam();
  std::vector<Q_triangle> moved = c.triangles;
  for (Q_triangle& t : moved)
    for (Q3& p : t.v)
      for (mpq_class* x : {&p.x, &p.y, &p.z}) *x = *x * move.scale + move.shift;
  Checked_envelope plain(c.triangles), far(moved);
  Diagram d(plain.traits()), e(far.traits());
  ASSERT_TRUE(plain.run(identity(c.triangles.size()), d, false));
  ASSERT_TRUE(far.run(identity(moved.size()), e));
  EXPECT_EQ(counts(e), counts(d));
}

INSTANTIATE_TEST_SUITE_P(Envelope, Envelope_moved,
                         testing::Combine(testing::ValuesIn(envelope_cases()),
                                          testing::ValuesIn(moves())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).id) + "_" +
                                  std::get<1>(info.param).id;
                         });

TEST(Envelope_entry, ranges_without_parts_leave_the_diagram_as_it_was) {
  Data_traits traits;
  Diagram d(&traits);
  d.insert_in_face_interior(seg<Diagram>(0, 0, 1, 1), d.unbounded_face());
  std::vector<Input> none;
  compute_lower_envelope(none.begin(), none.end(), d);
  EXPECT_EQ(d.number_of_halfedges(), 10u);
  std::vector<Input> point_only = {Input(triangle({1, 1, 0}, {1, 1, 3}, {1, 1, 9}), tag(0))};
  testing::internal::CaptureStderr();
  compute_lower_envelope(point_only.begin(), point_only.end(), d);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(d.number_of_halfedges(), 10u);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

// ------------------------------------------------------------------ random terrains

// A terrain over an n x n grid of unit cells, each cut along one diagonal,
// with small integer heights (shared vertices and edges everywhere, many
// coplanar neighbours), and vertical triangles standing on grid points and
// along grid lines and diagonals.
std::vector<Q_triangle> random_terrain(unsigned seed, int& verticals) {
  std::mt19937 gen(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  const int n = pick(1, 4);
  std::vector<std::vector<int>> z(n + 1, std::vector<int>(n + 1));
  for (auto& row : z)
    for (int& h : row) h = pick(0, 2);
  std::vector<Q_triangle> out;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const IP a{i, j, z[i][j]}, b{i + 1, j, z[i + 1][j]}, c{i + 1, j + 1, z[i + 1][j + 1]},
          d{i, j + 1, z[i][j + 1]};
      if (pick(0, 1)) {
        out.push_back(to_q_triangle(a, b, c));
        out.push_back(to_q_triangle(a, c, d));
      } else {
        out.push_back(to_q_triangle(a, b, d));
        out.push_back(to_q_triangle(b, c, d));
      }
    }
  verticals = pick(0, 4);
  for (int k = 0; k < verticals; ++k) {
    // ends on grid points, direction along an axis or a diagonal
    const int dx = pick(-1, 1), dy = pick(-1, 1) | (dx == 0 ? 1 : 0);
    const int x0 = pick(0, n), y0 = pick(0, n), len = pick(1, 2);
    const int m = pick(0, 2 * len);
    const IP p{x0, y0, pick(-1, 3)}, q{x0 + 2 * len * dx, y0 + 2 * len * dy, pick(-1, 3)};
    const IP r{x0 + m * dx, y0 + m * dy, pick(-2, 4)};
    out.push_back(to_q_triangle(p, r, q));
  }
  return out;
}

// Triangles on a few planes far apart in z (none meets another in space;
// those on one plane are coplanar and overlap freely), with vertical
// triangles among them.
std::vector<Q_triangle> random_layers(unsigned seed) {
  std::mt19937 gen(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  const int planes = pick(1, 3);
  std::vector<std::array<int, 3>> plane(planes);
  for (int k = 0; k < planes; ++k) plane[k] = {pick(-1, 1), pick(-1, 1), 40 * k};
  const int n = pick(2, 8);
  std::vector<Q_triangle> out;
  while (static_cast<int>(out.size()) < n) {
    const auto& h = plane[pick(0, planes - 1)];
    IP c[3];
    for (IP& p : c) {
      p.x = pick(-3, 3);
      p.y = pick(-3, 3);
      p.z = h[0] * p.x + h[1] * p.y + h[2];
    }
    if (orient2({c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}) == 0) continue;
    out.push_back(to_q_triangle(c[0], c[1], c[2]));
  }
  for (int k = pick(0, 2); k > 0; --k) {
    const int x0 = pick(-3, 3), y0 = pick(-3, 3), dx = pick(1, 2), dy = pick(-1, 1);
    out.push_back(to_q_triangle({x0, y0, pick(-60, 60)}, {x0 + dx, y0 + dy, pick(-60, 60)},
                                {x0 + 2 * dx, y0 + 2 * dy, pick(-60, 60)}));
  }
  return out;
}

// Triangles that cross one another freely: in general position (corners
// spread over a large range), or on a small integer grid, where shared
// corners and edges, coplanar and vertical triangles and triangles that
// touch at a corner are common. Sizes run from 2 to 50.
std::vector<Q_triangle> random_crossing(unsigned seed, bool grid) {
  std::mt19937 gen(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  const int n = seed == 5 ? 50 : pick(2, 12);
  const int r = grid ? 4 : 100;
  std::vector<Q_triangle> out;
  while (static_cast<int>(out.size()) < n) {
    IP c[3];
    for (IP& p : c) {
      p.x = pick(0, r);
      p.y = pick(0, r);
      p.z = grid ? pick(0, 3) : pick(-r, r);
    }
    const int o = orient2({c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y});
    // Degenerate projections only on the grid (vertical triangles), never a
    // point.
    if (o == 0 && (!grid || (c[0].x == c[1].x && c[0].y == c[1].y && c[1].x == c[2].x &&
                             c[1].y == c[2].y)))
      continue;
    out.push_back(to_q_triangle(c[0], c[1], c[2]));
  }
  return out;
}

class Envelope_crossing : public testing::TestWithParam<bool> {};

TEST_P(Envelope_crossing, random_sets_in_many_orders) {
  const bool grid = GetParam();
  for (unsigned seed = 1; seed <= 10; ++seed) {
    const std::vector<Q_triangle> ts = random_crossing(seed, grid);
    const std::string file = std::string("envelope_failure_crossing_") + (grid ? "grid_" : "") +
                             std::to_string(seed) + ".txt";
    auto report = [&](const std::string& what, const ::testing::AssertionResult& ok) {
      write_triangles_file(file, ts);
      return ::testing::AssertionFailure()
             << "seed " << seed << ' ' << what << " (triangles in " << file << ")" << ok.message();
    };
    Checked_envelope env(ts);
    std::vector<int> order = identity(ts.size());
    Diagram d(env.traits());
    // Every merge is checked on the smaller sets, the final diagram on all.
    const bool every_merge = ts.size() <= 12;
    ::testing::AssertionResult ok = env.run(order, d, every_merge);
    if (!ok) FAIL() << report("in input order", ok).message();
    const Counts first = counts(d);
    std::reverse(order.begin(), order.end());
    Diagram rev(env.traits());
    ok = env.run(order, rev, false);
    if (!ok) FAIL() << report("reversed", ok).message();
    EXPECT_EQ(counts(rev), first) << "seed " << seed << " reversed";
    // Ten shuffles of the smaller sets, one of the large one.
    std::mt19937 shuffler(seed);
    const int shuffles = every_merge ? 10 : 1;
    for (int k = 0; k < shuffles; ++k) {
      std::shuffle(order.begin(), order.end(), shuffler);
      Diagram s(env.traits());
      ok = env.run(order, s, false);
      if (!ok) FAIL() << report("shuffle " + std::to_string(k), ok).message();
      EXPECT_EQ(counts(s), first) << "seed " << seed << " shuffle " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Envelope, Envelope_crossing, testing::Values(false, true),
                         [](const auto& info) {
                           return std::string(info.param ? "grid" : "general_position");
                         });

// The envelope of ts in input order and in ten shuffles of it (every merge
// checked in input order and in the first shuffle), each against the oracle
// and with the counts of the first; a failure in input order writes the
// triangles to `file`. `first` receives the counts.
void check_in_shuffles(const std::vector<Q_triangle>& ts, unsigned seed, const std::string& file,
                       Counts& first) {
  Checked_envelope env(ts);
  std::vector<int> order = identity(ts.size());
  Diagram d(env.traits());
  const ::testing::AssertionResult ok = env.run(order, d);
  if (!ok) {
    write_triangles_file(file, ts);
    FAIL() << "seed " << seed << " (triangles in " << file << ")" << ok.message();
  }
  first = counts(d);
  std::mt19937 shuffler(seed);
  for (int k = 0; k < 10; ++k) {
    std::shuffle(order.begin(), order.end(), shuffler);
    Diagram s(env.traits());
    ASSERT_TRUE(env.run(order, s, k == 0)) << "seed " << seed << " shuffle " << k;
    EXPECT_EQ(counts(s), first) << "seed " << seed << " shuffle " << k;
  }
}

TEST(Envelope_random, layers_of_overlapping_triangles_in_many_orders) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    Counts first{};
    check_in_shuffles(random_layers(seed), seed,
                      "envelope_failure_layers_" + std::to_string(seed) + ".txt", first);
    if (HasFatalFailure()) return;
  }
}

TEST(Envelope_random, terrains_with_vertical_triangles_in_many_orders) {
  int total_verticals = 0;
  for (unsigned seed = 1; seed <= 14; ++seed) {
    int verticals = 0;
    const std::vector<Q_triangle> ts = random_terrain(seed, verticals);
    total_verticals += verticals;
    Counts first{};
    check_in_shuffles(ts, seed, "envelope_failure_" + std::to_string(seed) + ".txt", first);
    if (HasFatalFailure()) return;
    // A copy of a terrain triangle joins the lists of the original (the
    // oracle lists both); a triangle high above, inside the terrain's
    // footprint, changes nothing. The diagram keeps its counts.
    std::vector<Q_triangle> more = ts;
    more.push_back(ts[0]);
    const int n = static_cast<int>(std::lround(std::sqrt(double(ts.size() - verticals) / 2)));
    more.push_back(to_q_triangle({0, 0, 100}, {n, 0, 101}, {0, n, 102}));
    Checked_envelope env2(more);
    Diagram m(env2.traits());
    ASSERT_TRUE(env2.run(identity(more.size()), m, false)) << "seed " << seed << " with copy";
    EXPECT_EQ(counts(m), first) << "seed " << seed << " with a copy and a triangle above";
  }
  EXPECT_GT(total_verticals, 14);
}

}  // namespace
}  // namespace VESK::test
