// What one merge keeps between its resolutions: the table of projected
// intersections per pair of surfaces, and the arrangement faces are copied
// into. Neither may change a result: the table must hand out exactly the
// traits' list for the pair asked about, also after other pairs took its
// slots, and a merge that keeps both must build the very records, in the
// very order, of a merge that computes everything afresh.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Envelope_test_tools.h"
#include "support/Kernel_2_tools.h"

namespace VESK::test {
namespace {

using Diagram = Envelope_diagram_2<Data_traits>;
using Dc = Envelope_divide_and_conquer_3<Data_traits, Diagram>;
using Cache = envelope_detail::Projected_intersection_cache<Data_traits>;
using Input = Data_traits::Surface_3;
using Curve = Data_traits::X_monotone_curve_2;
using Point = Data_traits::Point_2;

static_assert(Cache::enabled, "triangles carry an identity: the table is in use for them");

std::string text(const Point& p) {
  std::ostringstream os;
  const Qpoint q = to_qpoint(p);
  os << q.x << "," << q.y;
  return os.str();
}

// Points, and curves with their multiplicity, in the list's order.
std::string text(const Data_traits& traits, const std::list<Object>& objects) {
  std::string out;
  for (const Object& o : objects) {
    Point p;
    std::pair<Curve, Data_traits::Multiplicity> k;
    if (o.assign(p))
      out += "p(" + text(p) + ") ";
    else if (o.assign(k))
      out += "c(" + text(traits.left_endpoint(k.first)) + " " +
             text(traits.right_endpoint(k.first)) + " m" + std::to_string(int(k.second)) + ") ";
    else
      out += "? ";
  }
  return out;
}

// The xy-monotone parts of seeded triangles on a small grid (coplanar,
// edge-sharing and vertical ones are common), each triangle made twice, so
// that equal surfaces of different identities stand side by side.
std::vector<Surface> grid_parts(unsigned seed, int n, const Data_traits& traits) {
  Random_triangles gen(seed, 3);
  std::vector<Surface> parts;
  for (int i = 0; i < n; ++i) {
    const Q_triangle t = gen.triangle(false);
    for (int twice = 0; twice < 2; ++twice)
      traits.make_xy_monotone(Input(to_tri(t), tag(int(parts.size()) % 200)), true,
                              std::back_inserter(parts));
  }
  return parts;
}

TEST(Projected_intersection_table, hands_out_the_traits_list_of_the_pair_asked_about) {
  const Data_traits traits;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    const std::vector<Surface> parts = grid_parts(seed, 12, traits);
    // Every ordered pair twice, shuffled: more pairs than slots, so pairs
    // that share a slot (and often one surface) take it from each other.
    std::vector<std::pair<std::size_t, std::size_t>> asks;
    for (std::size_t i = 0; i < parts.size(); ++i)
      for (std::size_t j = 0; j < parts.size(); ++j)
        if (i != j) asks.insert(asks.end(), 2, {i, j});
    ASSERT_GT(asks.size(), 2 * Cache::slots);
    std::mt19937 rng(seed);
    std::shuffle(asks.begin(), asks.end(), rng);

    Cache cache;
    int met = 0;
    for (const auto& [i, j] : asks) {
      std::list<Object> direct;
      traits.projected_intersections(parts[i], parts[j], std::back_inserter(direct));
      const std::string want = text(traits, direct);
      met += !direct.empty();
      ASSERT_EQ(text(traits, cache.get(traits, parts[i], parts[j])), want)
          << "seed " << seed << ", parts " << i << " and " << j;
    }
    EXPECT_GT(met, 0) << "seed " << seed << ": no pair of surfaces meets";
  }
}

// Every record of a diagram in list order: vertices, halfedges and faces with
// their places, decisions and surface lists (in list order).
std::string records_in_order(Diagram& d) {
  std::ostringstream os;
  auto place = [](const Diagram::Vertex* v) {
    return v->has_null_point() ? std::string("inf") : text(v->point());
  };
  auto list = [](const auto& r) {
    std::string out = "[";
    for (int t : tags(r)) out += std::to_string(t) + " ";
    return out + "]";
  };
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v)
    os << "v " << place(Diagram::record(v)) << " d" << stored(v->decision()) << " "
       << list(*v) << "\n";
  for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h)
    os << "h " << place(h->source()) << " > " << place(Diagram::record(h)->target()) << " d"
       << stored(h->decision()) << " " << list(*h) << "\n";
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f)
    os << "f " << (f->is_unbounded() ? "u" : "b") << f->number_of_holes() << " d"
       << stored(f->decision()) << " " << list(*f) << "\n";
  return os.str();
}

// The first line where two descriptions differ, with its number; empty
// when they are equal.
std::string first_difference(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string p, q;
  for (int line = 1;; ++line) {
    const bool more_x = bool(std::getline(x, p)), more_y = bool(std::getline(y, q));
    if (!more_x && !more_y) return "";
    if (!more_x || !more_y || p != q)
      return "line " + std::to_string(line) + ": '" + (more_x ? p : "(end)") + "' against '" +
             (more_y ? q : "(end)") + "'";
  }
}

// The merge's steps run without a Merge_scope: every projected intersection
// computed when asked for, every face copied into an arrangement of its own.
void merge_afresh(const Dc& dc, Diagram& a, Diagram& b, Diagram& result) {
  Envelope_overlay_2<Diagram>()(a, b, result);
  {
    Keep_edge_data_observer<Diagram> keep(result);
    std::list<Diagram::Halfedge_handle> edges;
    dc.decide_edges(result, edges);
    dc.resolve_pending_edges(edges, result);
    std::list<Diagram::Face_handle> faces;
    dc.decide_faces(result, faces);
    dc.resolve_pending_faces(faces, result);
  }
  dc.decide_vertices(result);
  dc.remove_unneeded_edges(result);
  dc.remove_unneeded_vertices(result);
  dc.compute_equal_data_flags(result);
  dc.update_envelope_data(result);
}

// Seeded inputs: triangles on the grid [-r, r]^3.
struct Merge_case {
  const char* id;
  unsigned seed;
  int triangles;
  int r;
};
void PrintTo(const Merge_case& c, std::ostream* os) { *os << c.id; }

class Kept_merge_state : public ::testing::TestWithParam<Merge_case> {};

TEST_P(Kept_merge_state, builds_the_records_of_a_merge_computed_afresh) {
  const Merge_case& c = GetParam();
  const Data_traits traits;
  Random_triangles gen(c.seed, c.r);
  std::vector<Input> in;
  for (int i = 0; i < c.triangles; ++i) in.emplace_back(to_tri(gen.triangle(false)), tag(i));
  // One object for every merge, so that a merge after the first starts from
  // whatever the first one left behind.
  Dc dc(&traits);
  for (int split = 1; split < c.triangles; split += std::max(1, c.triangles / 4)) {
    Diagram a(&traits), b(&traits);
    dc.construct_envelope(in.begin(), in.begin() + split, a);
    dc.construct_envelope(in.begin() + split, in.end(), b);
    Diagram kept(&traits), fresh(&traits);
    dc.merge_two_diagrams(a, b, kept);
    merge_afresh(dc, a, b, fresh);
    ASSERT_TRUE(arr_is_valid(kept)) << c.id << " split " << split;
    ASSERT_EQ(first_difference(records_in_order(kept), records_in_order(fresh)), "")
        << c.id << " split " << split;
  }
}

INSTANTIATE_TEST_SUITE_P(Envelope, Kept_merge_state,
                         ::testing::Values(Merge_case{"grid_small", 3, 24, 3},
                                           Merge_case{"grid", 7, 40, 5},
                                           Merge_case{"spread", 11, 30, 40}),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace VESK::test
