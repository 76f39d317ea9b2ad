// The merge functor's walk around an input vertex: for (u, f) it answers the
// last halfedge into u with face f, met stepping from u's incident halfedge
// to the twin of each one's next, whether the walk is made or remembered.
//
//   (0,8)---------(8,8)     The square with an antenna from (0,0) to (3,2)
//     |              |      and one from (8,8) to (5,5): (0,0) and (8,8)
//     |      (5,5)   |      each have two halfedges in the inner face, the
//     |  (3,2)       |      antenna tips one, every vertex one outside.
//   (0,0)---------(8,0)

#include <gtest/gtest.h>

#include <VESK/Arr_insertion.h>
#include <VESK/Envelope_3/Envelope_overlay_functor.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Envelope_test_tools.h"

namespace VESK::test {
namespace {

using Diagram = Envelope_diagram_2<Data_traits>;
using Functor = Envelope_overlay_functor<Diagram>;

// The answer by its definition, or null when no halfedge into u has face f.
Diagram::Halfedge* last_in_face(Diagram::Vertex* u, Diagram::Face* f) {
  Diagram::Halfedge* answer = nullptr;
  Diagram::Halfedge* e = u->halfedge();
  do {
    if (e->face() == f) answer = e;
    e = e->next()->twin();
  } while (e != u->halfedge());
  return answer;
}

TEST(OverlayFunctorWalk, RememberedWalksGiveTheLastHalfedgeInTheFace) {
  Data_traits traits;
  Diagram d(&traits), other(&traits), result(&traits);
  const int sides[][4] = {{0, 0, 8, 0}, {8, 0, 8, 8}, {8, 8, 0, 8}, {0, 8, 0, 0},
                          {0, 0, 3, 2}, {8, 8, 5, 5}};
  for (const auto& s : sides)
    insert_non_intersecting_curve(d, seg<Diagram>(s[0], s[1], s[2], s[3]));
  ASSERT_TRUE(arr_is_valid(d));

  std::vector<std::pair<Diagram::Vertex*, Diagram::Face*>> asks;
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v)
    for (auto f = d.faces_begin(); f != d.faces_end(); ++f)
      asks.emplace_back(Diagram::record(v), Diagram::record(f));
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::shuffle(asks.begin(), asks.end(), rng);
    Functor functor(d, other, result);
    int two_in_one_face = 0;
    // Each pair twice: the second answer comes from the remembered walk.
    for (int round = 0; round < 2; ++round) {
      for (const auto& [u, f] : asks) {
        Diagram::Halfedge* expected = last_in_face(u, f);
        if (expected == nullptr) {
          EXPECT_THROW(functor.halfedge_around_vertex_in_face(u, f), std::logic_error);
          continue;
        }
        EXPECT_EQ(functor.halfedge_around_vertex_in_face(u, f), expected);
        int in_f = 0;
        for (Diagram::Halfedge* e = u->halfedge();;) {
          in_f += e->face() == f;
          e = e->next()->twin();
          if (e == u->halfedge()) break;
        }
        two_in_one_face += in_f > 1;
      }
    }
    // The antenna feet, in both rounds.
    EXPECT_EQ(two_in_one_face, 4);
  }
}

}  // namespace
}  // namespace VESK::test
