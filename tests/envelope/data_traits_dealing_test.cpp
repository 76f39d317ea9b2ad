// Surfaces with data: the parts of a coloured surface keep its colour and
// share its vertices; a base without its own make_xy_monotone has the
// surface as its only part. Dealing a list of parts into two halves.

#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "Envelope_test_tools.h"

namespace VESK::test {
namespace {

static_assert(Envelope_surface_traits_3<Data_traits>);
static_assert(Envelope_surface_traits_3<Tri_traits>);

TEST(Envelope_data_traits, parts_keep_the_colour_and_the_vertices) {
  const Data_traits traits;
  struct Case {
    const char* id;
    Tri t;
    std::size_t parts;
  };
  const Case cases[] = {
      {"flat", triangle({0, 0, 0}, {4, 0, 1}, {0, 4, 2}), 1},
      // w0       w2   vertical, middle vertex below: two segment surfaces
      //    \   /
      //     w1
      {"vertical_v", triangle({0, 0, 2}, {2, 0, 0}, {4, 0, 2}), 2},
      {"projects_to_point", triangle({1, 1, 0}, {1, 1, 3}, {1, 1, -1}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const Data_traits::Surface_3 s(c.t, tag(41));
    std::vector<Surface> out;
    testing::internal::CaptureStderr();
    traits.make_xy_monotone(s, true, std::back_inserter(out));
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(out.size(), c.parts);
    for (const Surface& p : out) {
      EXPECT_EQ(p.data, tag(41));
      bool shares = false;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) shares = shares || p.vertex(i).identical(c.t.vertex(j));
      EXPECT_TRUE(shares);
    }
  }
  // A surface with data is used wherever the surface is: the comparisons of
  // the base take it as it is.
  const Surface low = plane_surface(0, 0, 0, 1), high = plane_surface(0, 0, 3, 2);
  EXPECT_EQ(traits.compare_z_at_point(Kernel::Point_2(1, 1), low, high), SMALLER);
}

// A base whose surfaces are their own parts (as planes are).
struct Whole {
  int id;
};
struct Whole_surface_traits {
  using Surface_3 = Whole;
  using Xy_monotone_surface_3 = Whole;
};

TEST(Envelope_data_traits, a_base_without_parts_gives_the_surface_itself) {
  using T = Env_surface_data_traits_3<Whole_surface_traits, Color, Color>;
  std::list<T::Xy_monotone_surface_3> out;
  T().make_xy_monotone(T::Surface_3(Whole{17}, tag(3)), true, std::back_inserter(out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out.front().id, 17);
  EXPECT_EQ(out.front().data, tag(3));
}

TEST(Envelope_dealing, deals_alternately) {
  using Dc = Envelope_divide_and_conquer_3<Data_traits>;
  struct Case {
    int n;
    std::vector<int> first, second;
  };
  const Case cases[] = {
      {5, {1, 3, 5}, {2, 4}},
      {3, {1, 3}, {2}},
      {2, {1}, {2}},
      {1, {1}, {}},
      {0, {}, {}},
  };
  for (const Case& c : cases) {
    std::list<int> in;
    for (int i = 1; i <= c.n; ++i) in.push_back(i);
    std::list<int> l1, l2;
    Dc::deal_alternately(in.begin(), in.end(), l1, l2);
    EXPECT_EQ(std::vector<int>(l1.begin(), l1.end()), c.first) << c.n << " parts";
    EXPECT_EQ(std::vector<int>(l2.begin(), l2.end()), c.second) << c.n << " parts";
  }
}

}  // namespace
}  // namespace VESK::test
