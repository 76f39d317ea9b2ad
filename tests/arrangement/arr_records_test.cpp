// DCEL records and their container, and the minimization-diagram records.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <VESK/Arrangement_2.h>
#include <VESK/Envelope_3/Envelope_pm_dcel.h>

#include "support/Arr_test_insertion.h"
#include "support/Arr_test_traits.h"
#include "support/Arr_validator.h"

namespace VESK::test {
namespace {

using Plain_dcel = Arr_default_dcel<Exact_segment_traits>;
using Diagram_dcel = Envelope_pm_dcel<Exact_segment_traits, int>;

// Each typed test below runs once for the plain container and once for the one whose records also
// carry envelope data, so the shared record behaviour has to hold for both.
template <class T>
class Dcel_test : public ::testing::Test {};
using Dcels = ::testing::Types<Plain_dcel, Diagram_dcel>;
TYPED_TEST_SUITE(Dcel_test, Dcels);

TYPED_TEST(Dcel_test, FreshRecordsAreEmpty) {
  TypeParam dcel;
  auto* v = dcel.new_vertex();
  EXPECT_EQ(v->incident_word(), 0u);
  EXPECT_TRUE(v->has_null_point());
  EXPECT_EQ(v->boundary_flags(), 0u);
  // One call makes one record, not a pair: the twin stays null and the halfedge count below is 1.
  // Whoever creates an edge makes two records and links them.
  auto* h = dcel.new_halfedge();
  EXPECT_EQ(h->twin(), nullptr);
  EXPECT_EQ(h->next(), nullptr);
  EXPECT_EQ(h->prev(), nullptr);
  EXPECT_EQ(h->target_word(), 0u);
  EXPECT_EQ(h->face_word(), 0u);
  EXPECT_TRUE(h->has_null_curve());
  auto* f = dcel.new_face();
  EXPECT_EQ(f->outer_word(), 0u);
  EXPECT_EQ(f->number_of_holes(), 0u);
  EXPECT_EQ(f->number_of_isolated_vertices(), 0u);
  auto* r = dcel.new_hole_record();
  EXPECT_EQ(r->face, nullptr);
  EXPECT_EQ(dcel.size_of_vertices(), 1u);
  EXPECT_EQ(dcel.size_of_halfedges(), 1u);
  EXPECT_EQ(dcel.size_of_faces(), 1u);
  EXPECT_EQ(dcel.size_of_holes(), 1u);
}

TYPED_TEST(Dcel_test, DeleteEdgeRemovesBothTwinsAndDeleteAllKeepsTheListsUsable) {
  TypeParam dcel;
  auto* a = dcel.new_halfedge();
  auto* b = dcel.new_halfedge();
  // Twins have to be linked in both directions before the deletion, because delete_edge gets only
  // one halfedge and has to reach the other through it.
  a->set_twin(b);
  b->set_twin(a);
  auto* c = dcel.new_halfedge();
  auto* d = dcel.new_halfedge();
  c->set_twin(d);
  d->set_twin(c);
  dcel.new_vertex();
  dcel.new_isolated_vertex_record();
  dcel.delete_edge(a);
  EXPECT_EQ(dcel.size_of_halfedges(), 2u);
  // Four halfedges less one pair leaves two, and finding c at the front shows that the pair
  // removed was a and b, not merely that the count is right.
  EXPECT_EQ(&*dcel.halfedges().begin(), c);
  dcel.delete_all();
  for (auto n : {dcel.size_of_vertices(), dcel.size_of_halfedges(), dcel.size_of_faces(),
                 dcel.size_of_holes(), dcel.size_of_isolated_vertices()})
    EXPECT_EQ(n, 0u);
  // The counts must start again from zero after delete_all: one new vertex and one new face give 1
  // each, whatever was there before.
  dcel.new_vertex();
  dcel.new_face();
  EXPECT_EQ(dcel.size_of_vertices(), 1u);
  EXPECT_EQ(dcel.size_of_faces(), 1u);
}

TYPED_TEST(Dcel_test, AssignCopiesOnlyThePointAndFlagsOrTheCurve) {
  TypeParam dcel;
  Qpoint p(1, 2);
  Qcurve cv = Qcurve::segment(Qpoint(0, 0), Qpoint(1, 1));
  auto* u = dcel.new_vertex();
  auto* v = dcel.new_vertex();
  auto* h = dcel.new_halfedge();
  auto* g = dcel.new_halfedge();
  u->set_point(&p);
  u->set_boundary_flags(6);
  // u has no incident halfedge, so if assign copied that word too, v would lose h. Setting it
  // first makes such a copy visible.
  v->set_halfedge(h);
  v->assign(*u);
  EXPECT_EQ(v->point_ptr(), &p);
  EXPECT_EQ(v->boundary_flags(), 6u);
  EXPECT_EQ(v->halfedge(), h);  // incident word kept

  h->set_curve(&cv);
  // Copying the links as well would make g its own successor, since h's next is g. The null next
  // checked below rules that out.
  h->set_next(g);
  g->assign(*h);
  EXPECT_EQ(g->curve_ptr(), &cv);
  EXPECT_EQ(g->next(), nullptr);

  auto* f1 = dcel.new_face();
  auto* f2 = dcel.new_face();
  // f1 gets an outer boundary so that the zero word expected in f2 means something: assigning a
  // face carries no boundary over.
  f1->set_outer_halfedge(h);
  f2->assign(*f1);
  EXPECT_EQ(f2->outer_word(), 0u);
  u->set_point(nullptr);
  // Both halfedges hold the address of cv, a local declared after dcel and therefore destroyed
  // before it. Clearing them leaves no curve pointer to a dead object when dcel goes.
  h->set_curve(nullptr);
  g->set_curve(nullptr);
}

// The minimization-diagram records.
TEST(Diagram_records, NewRecordsAreUndecidedWithoutData) {
  Diagram_dcel dcel;
  auto* v = dcel.new_vertex();
  auto* h = dcel.new_halfedge();
  auto* f = dcel.new_face();
  EXPECT_EQ(v->decision(), Envelope_decision::UNDECIDED);
  EXPECT_EQ(h->decision(), Envelope_decision::UNDECIDED);
  EXPECT_EQ(f->decision(), Envelope_decision::UNDECIDED);
  // Data that was never set is a state of its own: a new record reports neither set data nor empty
  // data. SurfaceListOperations shows the other state, set but empty.
  EXPECT_FALSE(v->is_data_set());
  EXPECT_FALSE(h->has_empty_data());
  EXPECT_EQ(v->flags(), 0u);
  EXPECT_EQ(h->flags(), 0u);
  EXPECT_TRUE(h->origin(0).is_empty());
  EXPECT_TRUE(f->origin(1).is_empty());
}

TEST(Diagram_records, SurfaceListOperations) {
  Diagram_dcel dcel;
  auto* f = dcel.new_face();
  const std::vector<int> three{1, 2, 3}, none;
  f->add_surfaces(three.begin(), three.end());
  // Setting a single surface replaces the list instead of extending it: 1, 2, 3 becomes just 7, so
  // the count is 1 and not 4.
  f->set_single_surface(7);
  ASSERT_EQ(f->number_of_surfaces(), 1u);
  EXPECT_EQ(*f->surfaces_begin(), 7);

  auto* g = dcel.new_face();
  // Adding an empty range still counts as setting the data. Callers can thus tell a record that
  // was given no surfaces from one that was never given data.
  g->add_surfaces(none.begin(), none.end());
  EXPECT_TRUE(g->is_data_set());
  EXPECT_TRUE(g->has_empty_data());
}

TEST(Diagram_records, FlagBitsAndTheirOriginForms) {
  using F = Envelope_pm_flags;
  // of_origin turns a general flag and an origin index, 0 or 1, into the flag for that origin. The
  // three checks tie the computed values to the named constants.
  EXPECT_EQ(F::of_origin(F::EQUAL_TO_FACE, 0), F::EQUAL_TO_FACE_0);
  EXPECT_EQ(F::of_origin(F::SHARES_WITH_TARGET, 1), F::SHARES_WITH_TARGET_1);
  EXPECT_EQ(F::of_origin(F::TARGET_SHARES_WITH_FACE, 1), F::TARGET_SHARES_WITH_FACE_1);
  Diagram_dcel dcel;
  auto* h = dcel.new_halfedge();
  h->set_flag(F::TARGET_SHARES_WITH_FACE_1, true);
  h->set_flag(F::EQUAL_TO_FACE, true);
  // Clearing a flag may touch only its own bits. The whole word is compared afterwards, so a lost
  // or leftover bit of another flag would show.
  h->set_flag(F::EQUAL_TO_FACE, false);
  EXPECT_EQ(h->flags(), F::TARGET_SHARES_WITH_FACE_1);
}

TEST(Diagram_records, AssignBetweenHalfedgesCopiesTheCurveOnly) {
  Diagram_dcel dcel;
  Qcurve cv = Qcurve::segment(Qpoint(0, 0), Qpoint(1, 0));
  auto* a = dcel.new_halfedge();
  auto* b = dcel.new_halfedge();
  a->set_curve(&cv);
  // The two records differ in every property checked: a keeps its fresh decision, flags and
  // origins, while b gets its own. If assign copied more than the curve, b's surface would turn
  // from 2 into 1 or its other values would fall back to those of a new record.
  a->set_single_surface(1);
  b->set_single_surface(2);
  b->set_decision(Envelope_decision::FIRST_LOWER);
  b->set_flags(0x40);
  b->set_origin(0, make_object(5));
  b->assign(*a);
  EXPECT_EQ(b->curve_ptr(), &cv);
  EXPECT_EQ(*b->surfaces_begin(), 2);
  EXPECT_EQ(b->decision(), Envelope_decision::FIRST_LOWER);
  EXPECT_EQ(b->flags(), 0x40u);
  EXPECT_FALSE(b->origin(0).is_empty());
  a->set_curve(nullptr);
  b->set_curve(nullptr);
}

// Origins are non-owning handles into another diagram; releasing them after that
// diagram is gone must not touch it (the sanitizer run checks this).
TEST(Diagram_records, OriginsIntoADestroyedDiagramAreReleasedSafely) {
  using Diagram = Arrangement_2<Exact_segment_traits, Diagram_dcel>;
  // Declared outside the block, so that it outlives source and still holds origins into it when
  // source is destroyed at the closing brace.
  Diagram result;
  {
    auto source = std::make_unique<Diagram>();
    auto h = insert_non_crossing(*source, Qcurve::segment(Qpoint(0, 0), Qpoint(2, 1)));
    ASSERT_TRUE(arr_is_valid(*source));
    auto g = insert_non_crossing(result, Qcurve::segment(Qpoint(0, 0), Qpoint(2, 1)));
    g->set_origin(0, h);
    g->set_origin(1, source->unbounded_face());
    // Together the three origins cover a halfedge, a face and a vertex handle, stored on an edge
    // record and on a face record.
    result.unbounded_face()->set_origin(0, h->target());
  }
  // This removes the edge whose origins refer to the destroyed diagram. Any origin still left is
  // released at the latest when result itself is destroyed, which is also after source.
  result.clear();
  EXPECT_TRUE(arr_is_valid(result));
}

// Records whose data own heap memory: a record destroyed twice or never shows
// under the sanitizers; surviving records keep their data through deletions
// of their neighbours, the slots they free being reused.
TEST(Diagram_records, RecordsWithOwningDataThroughDeletionAndReuse) {
  using String_dcel = Envelope_pm_dcel<Exact_segment_traits, std::string>;
  // The text is long enough not to fit the small buffer that strings usually have, so each value
  // owns heap memory and a missed or repeated destruction can be detected.
  auto text = [](int i) { return "a surface named at length, number " + std::to_string(i); };
  String_dcel dcel;
  // The second round fills the same container again after delete_all, so records are also created
  // after a complete clearing and not only after single deletions.
  for (int round = 0; round < 2; ++round) {
    std::vector<String_dcel::Face*> faces;
    for (int i = 0; i < 600; ++i) {
      auto* f = dcel.new_face();
      f->set_single_surface(text(i));
      f->set_origin(0, make_object(text(-i)));
      faces.push_back(f);
    }
    // Every third face goes, 200 of the 600, so that each freed record has surviving neighbours.
    // The next loop makes 200 new ones, which brings the count back to 600.
    for (int i = 0; i < 600; i += 3) dcel.delete_face(faces[i]);
    for (int i = 0; i < 600; i += 3) {
      faces[i] = dcel.new_face();
      // The new faces get two surfaces, the first being text(i) again, so one check of the first
      // surface serves old and new faces alike. They get no origin, so one left over from a
      // deleted face would be noticed.
      const std::vector<std::string> two{text(i), text(i + 1)};
      faces[i]->add_surfaces(two.begin(), two.end());
    }
    for (int i = 0; i < 600; ++i) {
      ASSERT_EQ(*faces[i]->surfaces_begin(), text(i)) << "face " << i;
      std::string o;
      // Only survivors have an origin. Face 4 must give the text for -4, while for face 3, which
      // was replaced, assign must fail; o is therefore compared only where a value is expected.
      EXPECT_EQ(faces[i]->origin(0).assign(o), i % 3 != 0) << "face " << i;
      if (i % 3 != 0) {
        EXPECT_EQ(o, text(-i));
      }
    }
    EXPECT_EQ(dcel.size_of_faces(), 600u);
    dcel.delete_all();
  }
}

// An origin reads like the Object it stands for, whether it holds a handle in
// place or a value in an Object.
TEST(Diagram_records, OriginsReadLikeObjects) {
  using Diagram = Arrangement_2<Exact_segment_traits, Diagram_dcel>;
  Diagram source;
  auto h = insert_non_crossing(source, Qcurve::segment(Qpoint(0, 0), Qpoint(2, 1)));
  ASSERT_TRUE(arr_is_valid(source));
  Diagram_dcel dcel;
  auto* r = dcel.new_face();
  struct Case {
    const char* id;
    Dcel_origin origin;
    // Each row sets exactly one of these, naming the only reading that may succeed. All readings
    // are tried on every row, so an origin that answers to a wrong type fails too.
    bool empty, halfedge, face, number;
  };
  const Case cases[] = {
      {"nothing", Dcel_origin(), true, false, false, false},
      {"empty object", Dcel_origin(Object()), true, false, false, false},
      {"halfedge", Dcel_origin(h), false, true, false, false},
      {"face", Dcel_origin(source.unbounded_face()), false, false, true, false},
      {"halfedge in an object", Dcel_origin(make_object(h)), false, true, false, false},
      {"number in an object", Dcel_origin(make_object(5)), false, false, false, true},
  };
  for (const Case& c : cases) {
    // The same record r serves every case, so the second way also replaces the origin of the case
    // before.
    for (int way = 0; way < 3; ++way) {
      // as given, through a record, and through an Object made of it
      if (way == 1) r->set_origin(1, c.origin);
      const Dcel_origin o = way == 0 ? c.origin
                            : way == 1 ? r->origin(1)
                                       : Dcel_origin(c.origin.to_object());
      // Fresh targets for each pass, so that a value read in an earlier pass cannot satisfy the
      // equality checks below.
      Diagram::Halfedge_handle g;
      Diagram::Face_handle f;
      int n = 0;
      EXPECT_EQ(o.is_empty(), c.empty) << c.id << " " << way;
      EXPECT_EQ(o.assign(g), c.halfedge) << c.id << " " << way;
      EXPECT_EQ(o.assign(f), c.face) << c.id << " " << way;
      EXPECT_EQ(o.assign(n), c.number) << c.id << " " << way;
      if (c.halfedge) {
        EXPECT_EQ(g, h) << c.id << " " << way;
      }
      if (c.face) {
        EXPECT_EQ(f, source.unbounded_face()) << c.id << " " << way;
      }
      if (c.number) {
        EXPECT_EQ(n, 5) << c.id << " " << way;
      }
      const Object as_object = o;
      EXPECT_EQ(as_object.is_empty(), c.empty) << c.id << " " << way;
      EXPECT_EQ(as_object.assign(g), c.halfedge) << c.id << " " << way;
    }
  }
  // Assigning over an origin of the other form.
  Dcel_origin o(make_object(std::string(40, 'x')));
  // The string held so far has to be released when a handle takes its place. The assignment
  // further down goes the opposite way, from a handle to an owned value.
  o = Dcel_origin(h);
  Diagram::Halfedge_handle g;
  EXPECT_TRUE(o.assign(g));
  o = Dcel_origin(make_object(std::string(40, 'y')));
  std::string text;
  EXPECT_TRUE(o.assign(text) && !o.assign(g));
  EXPECT_EQ(text, std::string(40, 'y'));
}

// Origins keep a handle's second word in an entry shared by the handles of
// one diagram: handles of many diagrams, held, copied, dropped and taken
// again in rounds (so that entries are shared, freed and reused), must read
// back exactly, the end of their diagram's list included.
TEST(Diagram_records, OriginsOfManyDiagramsReadBackExactly) {
  using Diagram = Arrangement_2<Exact_segment_traits, Diagram_dcel>;
  constexpr int diagrams = 300;
  std::vector<std::unique_ptr<Diagram>> sources;
  std::vector<Diagram::Halfedge_handle> edges;
  for (int i = 0; i < diagrams; ++i) {
    // The diagrams are held by pointer, so they stay where they are when the vector grows and the
    // handles collected in edges remain valid.
    sources.push_back(std::make_unique<Diagram>());
    edges.push_back(insert_non_crossing(*sources.back(), Qcurve::segment(Qpoint(0, i), Qpoint(1, 0))));
  }
  struct Held {
    // Index into both sources and edges; face tells which of the two handles of that diagram the
    // origin must give back.
    int diagram;
    bool face;
    Dcel_origin origin;
  };
  std::vector<Held> held;
  auto check = [&](const Held& x) {
    Diagram::Halfedge_handle g;
    Diagram::Face_handle f;
    if (x.face) {
      ASSERT_TRUE(x.origin.assign(f)) << x.diagram;
      ASSERT_FALSE(x.origin.assign(g)) << x.diagram;
      const Diagram::Face_handle want = sources[x.diagram]->unbounded_face();
      EXPECT_EQ(f, want) << x.diagram;
      // The list end is compared separately, since equal handles need not prove it: an entry taken
      // over by another diagram could still yield the right record, but with the wrong end.
      EXPECT_EQ(f.end_iterator(), want.end_iterator()) << x.diagram;
    } else {
      ASSERT_TRUE(x.origin.assign(g)) << x.diagram;
      EXPECT_EQ(g, edges[x.diagram]) << x.diagram;
      EXPECT_EQ(g.end_iterator(), edges[x.diagram].end_iterator()) << x.diagram;
      // Converting to an Object has to rebuild the complete handle, list end included, from the
      // origin's compact form.
      Object o = x.origin;
      Diagram::Halfedge_handle boxed;
      ASSERT_TRUE(o.assign(boxed));
      EXPECT_EQ(boxed.end_iterator(), edges[x.diagram].end_iterator()) << x.diagram;
    }
  };
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Even rounds take the even diagrams and odd rounds the odd ones, 150 each, so a diagram
    // dropped in one round may come back in a later one.
    for (int i = round % 2; i < diagrams; i += 2) {
      held.push_back({i, false, Dcel_origin(edges[i])});
      held.push_back({i, true, Dcel_origin(sources[i]->unbounded_face())});
      held.push_back(held[held.size() - 2]);  // a copy shares the entry
    }
    for (const Held& x : held) check(x);
    // drop every other origin, the last users of some entries among them
    std::vector<Held> kept;
    // Round 0 keeps even positions. Of diagram 2, at positions 3 to 5, only the face at 4 stays,
    // and moves to position 2. Round 1 keeps odd positions, so diagram 2 is then held nowhere,
    // until round 2 adds it again.
    for (std::size_t k = 0; k < held.size(); ++k)
      if ((k + round) % 2 == 0) kept.push_back(held[k]);
    // A copy, not a move: kept still shares the entries during the check below and gives them up
    // only at the end of the round. The first check of the next round then sees the counts after
    // that release.
    held = kept;
    for (const Held& x : held) check(x);
  }
}

// Setting an origin over one of the same diagram keeps its entry, and copies
// and moves hand entries over without recounting them: a count off by one
// frees an entry still in use, and the handles of a later diagram then take
// it over. Random sets, copies and moves over many diagrams, against a plain
// model, must read back exactly every time.
TEST(Diagram_records, OriginsSetCopiedAndMovedKeepTheirEntries) {
  using Diagram = Arrangement_2<Exact_segment_traits, Diagram_dcel>;
  constexpr int diagrams = 40;
  std::vector<std::unique_ptr<Diagram>> sources;
  std::vector<Diagram::Halfedge_handle> edges;
  for (int i = 0; i < diagrams; ++i) {
    sources.push_back(std::make_unique<Diagram>());
    edges.push_back(insert_non_crossing(*sources.back(), Qcurve::segment(Qpoint(0, i), Qpoint(1, 0))));
  }
  // What a slot should hold: nothing, the edge or the unbounded face of a
  // diagram, or a number in an Object.
  enum class Held { NOTHING, EDGE, FACE, NUMBER };
  // value is the diagram's index for EDGE and FACE and the step number for NUMBER; for NOTHING it
  // is not read.
  struct Model {
    Held held = Held::NOTHING;
    int value = 0;
  };
  constexpr unsigned seed = 20261227;
  std::mt19937 random(seed);
  // Gives 0 to n - 1, for positive n. The generator's sequence is fixed by the standard, while the
  // results of the library's distributions are not, so a plain remainder lets a reported seed,
  // round and step be replayed anywhere.
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  for (int round = 0; round < 3; ++round) {
    // A new container for each round, so all its origins are released at the end of the round
    // while the source diagrams live on.
    Diagram_dcel dcel;
    std::vector<Diagram_dcel::Face*> records;
    for (int k = 0; k < 16; ++k) records.push_back(dcel.new_face());
    std::vector<Model> model(2 * records.size());
    // Two slots for each of the 16 records, 32 in all: slot 7 is origin 1 of record 3. It returns
    // a reference to the stored origin, not a copy.
    auto slot = [&](int s) -> const Dcel_origin& { return records[s / 2]->origin(s % 2); };
    for (int step = 0; step < 3000; ++step) {
      const int s = pick(int(model.size()));
      const int t = pick(int(model.size()));
      // few diagrams at a time, so that sets often meet their own entry
      const int diagram = (round * 7 + pick(3) + step / 200) % diagrams;
      auto* r = records[s / 2];
      switch (pick(7)) {
        case 0:
        case 1:
          r->set_origin(s % 2, edges[diagram]);
          model[s] = {Held::EDGE, diagram};
          break;
        case 2:
          r->set_origin(s % 2, sources[diagram]->unbounded_face());
          model[s] = {Held::FACE, diagram};
          break;
        case 3:  // a copy, possibly of itself
          // With s equal to t, set_origin is handed a reference to the very origin it is about to
          // overwrite, and the value must survive that.
          r->set_origin(s % 2, slot(t));
          model[s] = model[t];
          break;
        case 4: {  // through moves, which leave their sources empty
          Dcel_origin copy(slot(t));
          Dcel_origin moved(std::move(copy));
          Dcel_origin last;
          last = std::move(moved);
          // Reading the moved-from origins is intended: they must be empty, because a source that
          // kept its entry would release it a second time when destroyed.
          ASSERT_TRUE(copy.is_empty() && moved.is_empty());
          r->set_origin(s % 2, last);
          model[s] = model[t];
          break;
        }
        case 5:
          r->set_origin(s % 2, make_object(step));
          model[s] = {Held::NUMBER, step};
          break;
        default:
          r->set_origin(s % 2, Dcel_origin());
          model[s] = {};
          break;
      }
      // s was just written and t may have been read from, so t must come out unchanged. Damage to
      // other slots shows once they are picked, which saves checking all 32 at every step.
      for (int u : {s, t}) {
        const Dcel_origin& o = slot(u);
        const Model& m = model[u];
        Diagram::Halfedge_handle g;
        Diagram::Face_handle f;
        // No step has this number, so a read that claims success without storing anything cannot
        // match the model.
        int n = -1;
        const std::string where = "seed " + std::to_string(seed) + " round " +
                                  std::to_string(round) + " step " + std::to_string(step);
        ASSERT_EQ(o.is_empty(), m.held == Held::NOTHING) << where;
        ASSERT_EQ(o.assign(g), m.held == Held::EDGE) << where;
        ASSERT_EQ(o.assign(f), m.held == Held::FACE) << where;
        ASSERT_EQ(o.assign(n), m.held == Held::NUMBER) << where;
        if (m.held == Held::EDGE) {
          ASSERT_EQ(g, edges[m.value]) << where;
          ASSERT_EQ(g.end_iterator(), edges[m.value].end_iterator()) << where;
        } else if (m.held == Held::FACE) {
          ASSERT_EQ(f, sources[m.value]->unbounded_face()) << where;
          ASSERT_EQ(f.end_iterator(), sources[m.value]->unbounded_face().end_iterator()) << where;
        } else if (m.held == Held::NUMBER) {
          ASSERT_EQ(n, m.value) << where;
        }
      }
    }
  }
}

}  // namespace
}  // namespace VESK::test
