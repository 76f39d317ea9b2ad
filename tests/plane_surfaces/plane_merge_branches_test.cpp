// The branches of the merge that only plane diagrams take: a face that is the
// whole plane, lines and rays of one diagram that the other's intersection
// line contains or crosses, overlaps that reach infinity, parallel and
// coincident planes, three planes through one line. Small hand-made sets
// with exact expected lists, in every input order and against the exact
// oracle; single merges of two half-diagrams through the public merge, with
// what the merged diagram's observer was told after the overlay.

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "Plane_envelope_tools.h"
#include "support/Recording_observer.h"

namespace VESK::test {
namespace {

// The planes of the pictures (z as a function of x and y).
const Q_plane A{1, 0, -1, 0};    // z = x
const Q_plane B{-1, 0, -1, 0};   // z = -x
const Q_plane C{0, 1, -1, 1};    // z = y + 1
const Q_plane D{0, 0, 1, 0};     // z = 0
const Q_plane E{0, 0, 1, -10};   // z = 10
const Q_plane F{2, 0, -1, 0};    // z = 2x
const Q_plane H{0, 1, -1, 0};    // z = y
const Q_plane A1{1, 0, -1, 1};   // z = x + 1
const Q_plane A2{-2, 0, 2, 0};   // z = x, written with the factor -2
const Q_plane V{1, 0, 0, -2};    // the vertical plane x = 2

using Tags = std::vector<int>;

// A diagram named by its lists: every finite vertex by its point and list,
// every edge and face by its list (lists and multisets sorted).
struct Named_diagram {
  std::vector<std::pair<Qpoint, Tags>> vertices;
  std::vector<Tags> edges, faces;
  friend bool operator==(const Named_diagram&, const Named_diagram&) = default;
};

std::ostream& operator<<(std::ostream& os, const Tags& t) {
  os << '{';
  for (int i : t) os << ' ' << i;
  return os << " }";
}
std::ostream& operator<<(std::ostream& os, const Named_diagram& n) {
  os << "vertices";
  for (const auto& [p, t] : n.vertices) os << ' ' << p << ' ' << t;
  os << "; edges";
  for (const Tags& t : n.edges) os << ' ' << t;
  os << "; faces";
  for (const Tags& t : n.faces) os << ' ' << t;
  return os;
}

template <class Record>
Tags sorted_tags(const Record& r) {
  Tags t;
  for (auto it = r.surfaces_begin(); it != r.surfaces_end(); ++it) t.push_back(plane_tag_of(*it));
  std::sort(t.begin(), t.end());
  return t;
}

Named_diagram named(const Plane_diagram& d) {
  Named_diagram n;
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v)
    if (!v->is_at_infinity()) n.vertices.push_back({to_qpoint(v->point()), sorted_tags(*v)});
  for (auto e = d.edges_begin(); e != d.edges_end(); ++e)
    if (!e->has_null_curve()) n.edges.push_back(sorted_tags(*e));
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f)
    if (!f->is_fictitious()) n.faces.push_back(sorted_tags(*f));
  std::sort(n.vertices.begin(), n.vertices.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::sort(n.edges.begin(), n.edges.end());
  std::sort(n.faces.begin(), n.faces.end());
  return n;
}

struct Branch_case {
  const char* id;
  std::vector<Q_plane> planes;  // plane i has tag i
  Named_diagram expected;
};

void PrintTo(const Branch_case& c, std::ostream* os) { *os << c.id; }

const Branch_case branch_cases[] = {
    //        x = 0
    //   A      |     B        z = x left of the line, z = -x right of it;
    //          |              one line edge, two unbounded faces
    {"two_crossing_planes", {A, B}, {{}, {{0, 1}}, {{0}, {1}}}},
    // z = x below z = x + 1 everywhere: one face, no curve
    {"parallel_planes", {A1, A}, {{}, {}, {{1}}}},
    // z = x twice (the second written with a negative factor): both listed
    {"coincident_planes", {A, A2}, {{}, {}, {{0, 1}}}},
    //        x = 0
    //   A      |     B        z = 0 through the same line: listed on the
    //          |              line edge only
    {"three_planes_through_one_line", {A, B, D}, {{}, {{0, 1, 2}}, {{0}, {1}}}},
    //        x = 0
    //   2x     |     0        z = 2x, z = x and z = 0 through one line: z = x
    //          |              lowest nowhere else
    {"three_planes_through_one_line_one_hidden", {A, F, D}, {{}, {{0, 1, 2}}, {{1}, {2}}}},
    //           |
    //      A    |    B        A, B, C meet at (0, -1); z = 0 contains the ray
    //          / \            x = 0 above it (listed there and at the vertex);
    //      -- o --            z = 10 is above everything
    //     /  C   \          .
    {"ray_on_an_intersection_line",
     {A, B, C, D, E},
     {{{{0, -1}, {0, 1, 2, 3}}}, {{0, 1, 3}, {0, 2}, {1, 2}}, {{0}, {1}, {2}}}},
    //      \  |
    //   A   \ |   B           z = y crosses the line edge x = 0 at the
    //        \o               origin: above it A and B are lower, below it
    //    H   / \   H          z = y is; a ray x = y and a ray y = -x go off
    //       /   \             downwards (H drawn on both sides of them)
    {"line_edge_crossed",
     {A, B, H},
     {{{{0, 0}, {0, 1, 2}}}, {{0, 1}, {0, 2}, {1, 2}}, {{0}, {1}, {2}}}},
};

class Plane_merge_branches : public testing::TestWithParam<Branch_case> {};

TEST_P(Plane_merge_branches, ExpectedListsInEveryOrder) {
  const Branch_case& c = GetParam();
  const auto orders = every_order(c.planes.size());
  ASSERT_TRUE(envelope_holds_in_orders(c.planes, orders, c.id));
  for (const auto& order : orders) {
    const Plane_data_traits traits;
    Plane_diagram d(&traits);
    plane_envelope(c.planes, order, d);
    std::string o;
    for (std::size_t i : order) o += std::to_string(i);
    ASSERT_EQ(named(d), c.expected) << "order " << o;
  }
}

INSTANTIATE_TEST_SUITE_P(Plane_envelope, Plane_merge_branches, testing::ValuesIn(branch_cases),
                         [](const auto& info) { return std::string(info.param.id); });

// ------------------------------------------------------------ single merges

// The merge of the envelopes of halves0 and halves1 of `planes`, with the
// names of the notices the merged diagram's observer got after the overlay
// (the overlay alone, run on a second diagram, tells the same prefix).
struct Recorded_merge {
  Named_diagram result;
  std::map<std::string, int> after_overlay;
  std::vector<std::string> errors;
};

Recorded_merge recorded_merge(const std::vector<Q_plane>& planes,
                              const std::vector<std::size_t>& half0,
                              const std::vector<std::size_t>& half1) {
  const Plane_data_traits traits;
  Plane_diagram d0(&traits), d1(&traits), overlay(&traits), merged(&traits);
  plane_envelope(planes, half0, d0);
  plane_envelope(planes, half1, d1);
  Recording_observer<Plane_diagram> overlay_log(overlay, "r", nullptr,
                                                std::make_shared<Record_namer>());
  Envelope_overlay_2<Plane_diagram>()(d0, d1, overlay);
  Recording_observer<Plane_diagram> merge_log(merged, "r", nullptr,
                                              std::make_shared<Record_namer>());
  Plane_dc(&traits).merge_two_diagrams(d0, d1, merged);

  Recorded_merge out;
  const std::vector<std::string> first = overlay_log.names(), all = merge_log.names();
  if (all.size() < first.size() || !std::equal(first.begin(), first.end(), all.begin()))
    out.errors.push_back("the merge does not open with the overlay's notices");
  for (std::size_t i = std::min(first.size(), all.size()); i < all.size(); ++i)
    ++out.after_overlay[all[i]];
  const std::string nesting = notice_nesting_errors(all);
  if (!nesting.empty()) out.errors.push_back(nesting);
  for (const std::string& e : arr_validation_errors(merged)) out.errors.push_back(e);
  for (const std::string& e : Plane_diagram_check<Plane_diagram>(planes, plane_tag_of).errors(merged))
    out.errors.push_back(e);
  out.result = named(merged);
  return out;
}

struct Merge_case {
  const char* id;
  std::vector<Q_plane> planes;
  std::vector<std::size_t> half0, half1;
  Named_diagram expected;
  int new_edges, face_splits, edge_splits;  // told after the overlay
};

void PrintTo(const Merge_case& c, std::ostream* os) { *os << c.id; }

const Merge_case merge_cases[] = {
    // Each half is one whole-plane face without any curve: the face is
    // copied with its frame and the line x = 0 splits it into two unbounded
    // faces with opposite decisions.
    {"whole_plane_face_split_by_the_line", {A, B}, {0}, {1}, {{}, {{0, 1}}, {{0}, {1}}}, 1, 1, 0},
    // Parallel whole-plane faces: no intersection, the face decided by the
    // comparison at the origin.
    {"whole_plane_faces_of_parallel_planes", {A1, A}, {0}, {1}, {{}, {}, {{1}}}, 0, 0, 0},
    // The trace x = 2 of a vertical plane, whose faces carry nothing, over
    // the whole-plane face of A: no intersection is written, the trace is
    // lowest along itself and A covers both sides.
    {"vertical_trace_over_a_whole_plane_face", {V, A}, {0}, {1}, {{}, {{0}}, {{1}, {1}}}, 0, 0, 0},
    // The line edge x = 0 of (A, B) lies on the intersection of A and z = 0:
    // the overlap has both ends at infinity, no split; the faces beside it
    // are compared beside the line and keep their planes.
    {"line_edge_overlapped_to_both_infinities",
     {A, B, D},
     {0, 1},
     {2},
     {{}, {{0, 1, 2}}, {{0}, {1}}},
     0,
     0,
     0},
    // The ray x = 0 above (0, -1) of (A, B, C) lies on the intersection of A
    // and z = 0, which reaches infinity beyond the ray's end: no split, the
    // ray and its finite end decided 0.
    {"ray_edge_on_the_intersection_line",
     {A, B, C, D},
     {0, 1, 2},
     {3},
     {{{{0, -1}, {0, 1, 2, 3}}}, {{0, 1, 3}, {0, 2}, {1, 2}}, {{0}, {1}, {2}}},
     0,
     0,
     0},
    // z = y crosses the line edge x = 0 at the origin: the line splits into
    // two rays, and the intersections with A and B each split a half-plane
    // face by a new ray; the lower ray of x = 0 then separates nothing.
    {"line_edge_crossed_at_the_origin",
     {A, B, H},
     {0, 1},
     {2},
     {{{{0, 0}, {0, 1, 2}}}, {{0, 1}, {0, 2}, {1, 2}}, {{0}, {1}, {2}}},
     2,
     2,
     1},
};

class Plane_single_merge : public testing::TestWithParam<Merge_case> {};

TEST_P(Plane_single_merge, ListsAndNoticesAfterTheOverlay) {
  const Merge_case& c = GetParam();
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "halves exchanged" : "halves as given");
    const Recorded_merge m =
        swapped ? recorded_merge(c.planes, c.half1, c.half0) : recorded_merge(c.planes, c.half0, c.half1);
    EXPECT_EQ(m.errors, std::vector<std::string>());
    EXPECT_EQ(m.result, c.expected);
    auto told = [&](const char* name) {
      const auto it = m.after_overlay.find(name);
      return it == m.after_overlay.end() ? 0 : it->second;
    };
    EXPECT_EQ(told("after_create_edge"), c.new_edges);
    EXPECT_EQ(told("after_split_face"), c.face_splits);
    EXPECT_EQ(told("after_split_edge"), c.edge_splits);
  }
}

INSTANTIATE_TEST_SUITE_P(Plane_envelope, Plane_single_merge, testing::ValuesIn(merge_cases),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace VESK::test
