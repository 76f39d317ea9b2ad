// The exact envelope oracle of planes on hand-made cases: which planes are
// lowest at a point, and the brute-force features of an envelope.

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include "Plane_test_tools.h"

namespace VESK::test {
namespace {

// P1: z = 0, P2: z = x (below P1 for x < 0), P3 = P1 scaled, V: x = 1,
// V2: y = 0, V3 = V turned over.
//
//        y             V
//        |             |
//   P2   |   P1 (= P3) |
//  ------+-------------+---- V2 (y = 0)
//        |             |
TEST(Plane_envelope_oracle, LowestPlanesAtAPoint) {
  const Q_plane p1{0, 0, 1, 0}, p2{1, 0, -1, 0}, p3{0, 0, -2, 0};
  const Q_plane v{1, 0, 0, -1}, v2{0, 1, 0, 0}, v3{-2, 0, 0, 2};
  struct Case {
    const char* id;
    std::vector<Q_plane> planes;
    Qpoint p;
    std::vector<std::size_t> expected;
  };
  const Case cases[] = {
      {"no plane", {}, {0, 0}, {}},
      {"one plane", {p1}, {5, -3}, {0}},
      {"lower of two", {p1, p2}, {-1, 7}, {1}},
      {"where two meet", {p1, p2}, {0, 7}, {0, 1}},
      {"coincident planes tie", {p1, p2, p3}, {1, 1}, {0, 2}},
      {"vertical plane off its trace", {v}, {0, 0}, {}},
      {"vertical plane off its trace, with another", {p2, v}, {0, 0}, {0}},
      {"vertical plane on its trace is lowest", {p2, v, p1}, {1, -4}, {1}},
      {"crossing vertical planes at their common point", {v, p2, v2}, {1, 0}, {0, 2}},
      {"one of two crossing vertical planes", {v, p2, v2}, {3, 0}, {2}},
      {"equal traces", {v, v3, p1}, {1, 2}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(lowest_planes(c.planes, c.p), c.expected);
  }
}

// min(x, -x, y + 1, -y): z = x (0) and z = -x (1) meet along the segment
// x = 0, -1 <= y <= 0, whose ends are the vertices where z = y + 1 (2) and
// z = -y (3) come in; from each end two rays run off, 0-2 and 1-2 downwards,
// 0-3 and 1-3 upwards.
//
//          \  3  /
//        0  \   /  1
//            o (0, 0)
//            |
//            o (0, -1)
//           /  2  \   .
//
TEST(Plane_envelope_oracle, BruteForceFeaturesOfFourPlanes) {
  const std::vector<Q_plane> planes = {
      {1, 0, -1, 0},   // z = x
      {-1, 0, -1, 0},  // z = -x
      {0, 1, -1, 1},   // z = y + 1
      {0, -1, -1, 0},  // z = -y
  };
  ASSERT_TRUE(in_general_position(planes));
  const Plane_envelope_features f = brute_force_features(planes);
  EXPECT_EQ(f.vertices, (std::set<std::array<int, 3>>{{0, 1, 2}, {0, 1, 3}}));
  EXPECT_EQ(f.edges, (std::set<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}}));
  EXPECT_EQ(f.faces, (std::set<int>{0, 1, 2, 3}));
  for (const auto& [p, i] : std::vector<std::pair<Qpoint, std::size_t>>{
           {{-100, 0}, 0}, {{100, 0}, 1}, {{0, -100}, 2}, {{0, 100}, 3}})
    EXPECT_EQ(lowest_planes(planes, p), std::vector<std::size_t>{i});
}

TEST(Plane_envelope_oracle, BruteForceFeaturesWithoutEdges) {
  // one plane: one face
  EXPECT_EQ(brute_force_features({{1, 2, 3, 4}}).faces, std::set<int>{0});
  // two parallel planes, z = x + 5 and z = x: the lower one only
  const Plane_envelope_features f = brute_force_features({{1, 0, -1, 5}, {1, 0, -1, 0}});
  EXPECT_TRUE(f.edges.empty());
  EXPECT_EQ(f.faces, std::set<int>{1});
}

// A written case reads back through the surface reader, record by record.
TEST(Plane_envelope_oracle, WrittenPlanesFileReadsBack) {
  const std::vector<Q_plane> planes = {
      {1, 2, 3, 4}, {mpq_class(-1, 2), 0, 0, 7}, {0, 0, -5, mpq_class(2, 3)}};
  const std::string path = ::testing::TempDir() + "planes_oracle_case.txt";
  ASSERT_TRUE(write_planes_file(path, planes));
  std::ifstream is(path);
  std::size_t n = 0;
  ASSERT_TRUE(is >> n);
  ASSERT_EQ(n, planes.size());
  for (const Q_plane& h : planes) {
    Env_plane s = surface(0, 0, 1, 0);
    ASSERT_TRUE(is >> s);
    const Q_plane got = to_q_plane(s.plane());
    EXPECT_TRUE(got.a == h.a && got.b == h.b && got.c == h.c && got.d == h.d) << got;
  }
  std::remove(path.c_str());
}

}  // namespace
}  // namespace VESK::test
