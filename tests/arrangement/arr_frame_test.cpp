// The empty arrangement, its frame, clearing, destruction and the observer
// protocol.

#include <gtest/gtest.h>

#include <VESK/Arrangement_2.h>

#include "support/Arr_test_traits.h"
#include "support/Arr_validator.h"
#include "support/Recording_observer.h"

namespace {

using namespace VESK;
using arr_test::Q_linear_traits;
using arr_test::Q_segment_traits;
using arr_test::Qcv;
using arr_test::Qpt;
using test::arr_is_valid;

template <class T>
class Frame_test : public ::testing::Test {};
using Kinds = ::testing::Types<Arrangement_2<Q_segment_traits>, Arrangement_2<Q_linear_traits>>;
TYPED_TEST_SUITE(Frame_test, Kinds);

TYPED_TEST(Frame_test, EmptyArrangementIsTheFrame) {
  TypeParam arr;
  EXPECT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(arr.number_of_vertices(), 4u);
  EXPECT_EQ(arr.number_of_halfedges(), 8u);
  EXPECT_EQ(arr.number_of_faces(), 2u);
  EXPECT_EQ(arr.number_of_vertices_at_infinity(), 4u);
  EXPECT_EQ(arr.number_of_holes(), 1u);
  EXPECT_TRUE(arr.is_empty());
  EXPECT_TRUE(arr.vertices_begin() == arr.vertices_end());
  EXPECT_TRUE(arr.halfedges_begin() == arr.halfedges_end());
  EXPECT_TRUE(arr.edges_begin() == arr.edges_end());
  auto f = arr.faces_begin();
  ASSERT_TRUE(f != arr.faces_end());
  EXPECT_TRUE(f == arr.unbounded_face());
  EXPECT_TRUE(++f == arr.faces_end());
}

}  // namespace
