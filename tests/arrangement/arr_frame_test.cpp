// The empty arrangement and its frame, clearing, destruction, traits ownership
// and the observer protocol.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <VESK/Arrangement_2.h>

#include "support/Arr_test_insertion.h"
#include "support/Arr_test_traits.h"
#include "support/Arr_validator.h"
#include "support/Recording_observer.h"

namespace VESK::test {
namespace {

// The fixture holds no state, so each test builds its own arrangement. The suite runs every test
// once over the segment traits and once over the linear traits, so the expectations must hold for
// both: even an arrangement of bounded segments has the full frame.
template <class T>
class Frame_test : public ::testing::Test {};
using Kinds =
    ::testing::Types<Arrangement_2<Exact_segment_traits>, Arrangement_2<Exact_linear_traits>>;
TYPED_TEST_SUITE(Frame_test, Kinds);

TYPED_TEST(Frame_test, EmptyArrangementIsTheFrame) {
  TypeParam arr;
  EXPECT_TRUE(arr_is_valid(arr));
  // The counts include the frame's own records: four corners, four sides of two halfedges each
  // (8), and two faces, the unbounded one inside the frame and the fictitious one outside it.
  EXPECT_EQ(arr.number_of_vertices(), 4u);
  EXPECT_EQ(arr.number_of_halfedges(), 8u);
  EXPECT_EQ(arr.number_of_faces(), 2u);
  EXPECT_EQ(arr.number_of_vertices_at_infinity(), 4u);
  EXPECT_EQ(arr.number_of_holes(), 1u);
  EXPECT_TRUE(arr.is_empty());
  // The iterators skip the frame's records that the counts above include, so all three ranges are
  // empty.
  EXPECT_TRUE(arr.vertices_begin() == arr.vertices_end());
  EXPECT_TRUE(arr.halfedges_begin() == arr.halfedges_end());
  EXPECT_TRUE(arr.edges_begin() == arr.edges_end());
  auto f = arr.faces_begin();
  // Fatal on failure, because the increment two lines down must not step past the end. That
  // increment also shows that the fictitious face is not visited.
  ASSERT_TRUE(f != arr.faces_end());
  EXPECT_TRUE(f == arr.unbounded_face());
  EXPECT_TRUE(++f == arr.faces_end());
}

// The unbounded face's outer boundary runs counterclockwise over the four
// corners: top-left, bottom-left, bottom-right, top-right; the fictitious face
// has outer word 1 and the frame as its one hole.
TYPED_TEST(Frame_test, FrameWalk) {
  TypeParam arr;
  auto uf = arr.unbounded_face();
  EXPECT_TRUE(uf->is_unbounded());
  std::vector<unsigned> flags;
  const auto* first = uf->outer_halfedge();
  const auto* h = first;
  // The cap of 10 ends the walk if the next links never come back to first; the comparison below
  // then fails instead of the test hanging.
  do {
    EXPECT_TRUE(h->has_null_curve());
    flags.push_back(h->target()->boundary_flags());
    h = h->next();
  } while (h != first && flags.size() < 10);
  // Each corner's flags are the sum of its two sides, with left 1, right 2, bottom 4 and top 8:
  // top-left is 8 + 1 = 9, bottom-left 4 + 1 = 5, bottom-right 4 + 2 = 6, top-right 8 + 2 = 10. As
  // 9 comes first, outer_halfedge() is the top side, directed right to left.
  EXPECT_EQ(flags, (std::vector<unsigned>{9, 5, 6, 10}));
  auto fict = arr.fictitious_face();
  EXPECT_EQ(fict->outer_word(), 1u);
  EXPECT_EQ(fict->number_of_holes(), 1u);
  // The hole's halfedge borders the fictitious face, so its twin lies on the inner side of the
  // frame, in the unbounded face.
  EXPECT_EQ((*fict->holes_begin())->twin()->face(), TypeParam::record(uf));
}

TYPED_TEST(Frame_test, ClearReturnsToTheFrameAndTellsObservers) {
  TypeParam arr;
  insert_non_crossing(arr, Qcurve::segment(Qpoint(0, 0), Qpoint(2, 1)));
  insert_non_crossing(arr, Qcurve::segment(Qpoint(2, 1), Qpoint(3, -1)));
  insert_point(arr, Qpoint(5, 5));
  // Attached only after the insertions, so the log holds nothing but what clear() sends.
  Recording_observer<TypeParam> obs(arr);
  arr.clear();
  EXPECT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(arr.number_of_vertices(), 4u);
  EXPECT_EQ(arr.number_of_halfedges(), 8u);
  EXPECT_EQ(arr.number_of_faces(), 2u);
  EXPECT_EQ(arr.number_of_vertices_at_infinity(), 4u);
  EXPECT_EQ(arr.number_of_isolated_vertices(), 0u);
  // The records that clear() drops get no notices of their own: only this pair is sent, and the
  // observer stays attached.
  EXPECT_EQ(obs.log(), (Lines{"before_clear", "after_clear f0"}));
  EXPECT_EQ(obs.name(arr.unbounded_face()), "f0");
  EXPECT_EQ(obs.arrangement(), &arr);
}

// Observers hear of the destruction first, in attachment order, while the
// records still exist: one that reads the arrangement then reads live memory.
struct Reading_observer : Recording_observer<Arrangement_2<Exact_segment_traits>> {
  using Recording_observer::Recording_observer;
  void before_detach() override {
    // The base call comes first so that its line is logged ahead of the "saw" line.
    Recording_observer::before_detach();
    auto* arr = arrangement();
    mpq_class sum = 0;
    // The iteration skips the corners, so each vertex visited has a point, while
    // number_of_vertices() counts the corners too. For the segment (1, 0) to (2, 1) this logs 4 +
    // 2 = 6 vertices and the sum 1 + 2 = 3.
    for (auto v = arr->vertices_begin(); v != arr->vertices_end(); ++v) sum += v->point().x;
    log().push_back("saw " + std::to_string(arr->number_of_vertices()) + " " + sum.get_str());
  }
};

TEST(Arrangement_life, DestructionDetachesObserversFirstInAttachmentOrder) {
  using Arr = Arrangement_2<Exact_segment_traits>;
  Lines log;
  auto namer = std::make_shared<Record_namer>();
  // Held by pointer so that the arrangement can be destroyed while both observers are still alive.
  auto arr = std::make_unique<Arr>();
  insert_non_crossing(*arr, Qcurve::segment(Qpoint(1, 0), Qpoint(2, 1)));
  Reading_observer o1(*arr, "O1", &log, namer);
  Recording_observer<Arr> o2(*arr, "O2", &log, namer);
  arr.reset();
  // Each observer gets both of its notices before the next one hears anything, unlike the nested
  // order of the notices about changes.
  EXPECT_EQ(log, (Lines{"O1: before_detach", "saw 6 3", "O1: after_detach", "O2: before_detach",
                        "O2: after_detach"}));
  // The observers outlive the arrangement here, so their link to it must have been cleared.
  EXPECT_EQ(o1.arrangement(), nullptr);
  EXPECT_EQ(o2.arrangement(), nullptr);
}

struct Counted_traits : Exact_segment_traits {
  static inline int alive = 0;
  Counted_traits() { ++alive; }
  // Written out so that copies are counted as well; an implicit copy constructor would leave alive
  // too low once the copy was destroyed.
  Counted_traits(const Counted_traits&) { ++alive; }
  ~Counted_traits() { --alive; }
};

TEST(Arrangement_life, OwnsOnlyTheTraitsItMade) {
  {
    Arrangement_2<Counted_traits> own;
    EXPECT_EQ(Counted_traits::alive, 1);
  }
  EXPECT_EQ(Counted_traits::alive, 0);
  Counted_traits traits;
  {
    Arrangement_2<Counted_traits> borrowing(&traits);
    EXPECT_EQ(borrowing.traits(), &traits);
  }
  // The count is still 1 for the local traits object; had the arrangement deleted what it was
  // lent, it would have dropped to 0.
  EXPECT_EQ(Counted_traits::alive, 1);
}

using Arr = Arrangement_2<Exact_segment_traits>;
using Obs = Recording_observer<Arr>;

TEST(Observers, BeforeNoticesInAttachmentOrderAfterNoticesReversed) {
  Arr arr;
  Lines log;
  auto namer = std::make_shared<Record_namer>();
  Obs o1(arr, "O1", &log, namer);
  Obs o2(arr, "O2", &log, namer);
  // The vertex is in no face until dcel_add_isolated_vertex puts it in one, so the validator runs
  // only after that call.
  auto v = arr.dcel_new_vertex(Qpoint(1, 1));
  EXPECT_EQ(log, (Lines{"O1: before_create_vertex (1, 1)", "O2: before_create_vertex (1, 1)",
                        "O2: after_create_vertex (1, 1)", "O1: after_create_vertex (1, 1)"}));
  log.clear();
  arr.dcel_add_isolated_vertex(arr.unbounded_face(), v);
  EXPECT_TRUE(arr_is_valid(arr));
  EXPECT_EQ(
      log,
      (Lines{"O1: before_add_isolated_vertex f0 (1, 1)", "O2: before_add_isolated_vertex f0 (1, 1)",
             "O2: after_add_isolated_vertex (1, 1)", "O1: after_add_isolated_vertex (1, 1)"}));
  log.clear();
  arr.notify_before_global_change();
  arr.notify_after_global_change();
  EXPECT_EQ(log, (Lines{"O1: before_global_change", "O2: before_global_change",
                        "O2: after_global_change", "O1: after_global_change"}));
}

TEST(Observers, AttachAndDetachNotices) {
  Arr arr, other;
  Obs built(arr);  // joins without notices
  Obs later;
  later.attach(arr);
  EXPECT_EQ(later.log(), (Lines{"before_attach", "after_attach"}));
  later.attach(other);  // already attached: nothing
  later.attach(arr);
  EXPECT_EQ(later.log().size(), 2u);
  EXPECT_EQ(later.arrangement(), &arr);
  later.detach();
  EXPECT_EQ(later.log(), (Lines{"before_attach", "after_attach", "before_detach", "after_detach"}));
  EXPECT_EQ(later.arrangement(), nullptr);
  EXPECT_FALSE(arr.unregister_observer(&later));
  insert_point(arr, Qpoint(0, 0));
  EXPECT_EQ(later.log().size(), 4u);
  // An insert_point sends four notices, before and after creating the vertex and before and after
  // adding it to its face. Hence 4 here and 8 after the second insertion.
  EXPECT_EQ(built.log().size(), 4u);
  {
    Obs gone(arr);
  }  // leaves silently
  insert_point(arr, Qpoint(1, 0));
  EXPECT_EQ(built.log().size(), 8u);
  EXPECT_TRUE(arr_is_valid(arr));
}

// An observer that detaches itself, or another one, in the middle of a notice.
struct Detaching_observer : Obs {
  using Obs::Obs;
  Arr_observer<Arr>* victim = nullptr;
  void before_create_vertex(const Qpoint& p) override {
    Obs::before_create_vertex(p);
    // The detachment happens while the arrangement is still walking its observers, after this
    // observer has logged its own line.
    if (victim != nullptr) victim->detach();
  }
};

TEST(Observers, DetachingDuringANoticeKeepsTheWalk) {
  Arr arr;
  Lines log;
  auto namer = std::make_shared<Record_namer>();
  Detaching_observer o1(arr, "O1", &log, namer);
  Obs o2(arr, "O2", &log, namer);
  Detaching_observer o3(arr, "O3", &log, namer);
  Obs o4(arr, "O4", &log, namer);
  o1.victim = &o1;  // itself
  o3.victim = &o4;  // one not yet told
  auto v1 = arr.dcel_new_vertex(Qpoint(2, 2));
  // O1 removes itself, so it gets no after notice, yet O2 is not skipped. O3 removes O4 before its
  // turn, so O4 hears only of its detachment. The after notices then go to the two that are left,
  // O3 before O2.
  EXPECT_EQ(log, (Lines{"O1: before_create_vertex (2, 2)", "O1: before_detach", "O1: after_detach",
                        "O2: before_create_vertex (2, 2)", "O3: before_create_vertex (2, 2)",
                        "O4: before_detach", "O4: after_detach", "O3: after_create_vertex (2, 2)",
                        "O2: after_create_vertex (2, 2)"}));
  log.clear();
  o3.victim = nullptr;
  auto v2 = arr.dcel_new_vertex(Qpoint(3, 3));
  // Two observers remain, each with one before and one after notice.
  EXPECT_EQ(log.size(), 4u);
  arr.dcel_add_isolated_vertex(arr.unbounded_face(), v1);
  arr.dcel_add_isolated_vertex(arr.unbounded_face(), v2);
  EXPECT_TRUE(arr_is_valid(arr));
}

// An observer that overrides nothing follows any change without effect.
TEST(Observers, SilentObserver) {
  Arr arr;
  Arr_observer<Arr> quiet(arr);
  insert_point(arr, Qpoint(1, 1));
  insert_non_crossing(arr, Qcurve::segment(Qpoint(0, 0), Qpoint(2, 0)));
  insert_non_crossing(arr, Qcurve::segment(Qpoint(2, 0), Qpoint(1, 3)));
  // This closes a triangle around the isolated vertex (1, 1): at y = 1 the triangle spans x from
  // 1/3 to 5/3. The silent observer thus also sits through a face split and the move of a vertex
  // into the new face.
  insert_non_crossing(arr, Qcurve::segment(Qpoint(0, 0), Qpoint(1, 3)));
  EXPECT_TRUE(arr_is_valid(arr));
  arr.clear();
  EXPECT_TRUE(arr_is_valid(arr));
}

}  // namespace
}  // namespace VESK::test
