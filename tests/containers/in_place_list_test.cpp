// Intrusive lists and the filtered iterators that hide fictitious records.

#include <VESK/Support/I_Filtered_iterator.h>
#include <VESK/Support/In_place_list.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using VESK::In_place_list;
using VESK::In_place_list_base;

// Stand-ins for the arrangement's records: just what the predicates test.
struct Vertex : In_place_list_base<Vertex> {
  // Null marks a vertex at infinity, which the filtered iterators skip. The predicate sees this
  // through has_null_point().
  const int* point = nullptr;
  int id = 0;
  bool has_null_point() const { return point == nullptr; }
};

// The halfedge has its own next and prev in another base, as a DCEL halfedge
// does; it names them so that they win over the list links.
struct Halfedge_base {
  const int* curve = nullptr;
  Halfedge_base* cycle_next = nullptr;
  Halfedge_base* next() const { return cycle_next; }
  Halfedge_base* prev() const { return nullptr; }
  virtual ~Halfedge_base() = default;
};

// Both bases have a next and a prev, functions in one and list links in the other, so without the
// using-declarations the plain names would be ambiguous. The list links remain reachable by a
// qualified name.
struct Halfedge : Halfedge_base, In_place_list_base<Halfedge> {
  using Halfedge_base::next;
  using Halfedge_base::prev;
  int id = 0;
  bool has_null_curve() const { return curve == nullptr; }
};

struct Face : In_place_list_base<Face> {
  // A face has no pointer that could be null to mark it, so it carries a flag. Unlike a vertex or
  // a halfedge, a new face therefore counts as real by default.
  bool fictitious = false;
  int id = 0;
  bool is_fictitious() const { return fictitious; }
};

// Holds nothing but an id and the links, for a list that is used without a filter.
struct Hole_record : In_place_list_base<Hole_record> {
  int id = 0;
};

using Vertex_iterator =
    VESK::I_Filtered_iterator<In_place_list<Vertex>::iterator, VESK::_Is_valid_vertex<Vertex>>;
using Vertex_const_iterator =
    VESK::I_Filtered_const_iterator<In_place_list<Vertex>::const_iterator,
                                    VESK::_Is_valid_vertex<Vertex>>;
using Halfedge_iterator = VESK::I_Filtered_iterator<In_place_list<Halfedge>::iterator,
                                                    VESK::_Is_valid_halfedge<Halfedge>>;
using Edge_iterator = VESK::I_Filtered_iterator<In_place_list<Halfedge>::iterator,
                                                VESK::_Is_valid_halfedge<Halfedge>, 2>;
using Face_iterator =
    VESK::I_Filtered_iterator<In_place_list<Face>::iterator, VESK::_Is_valid_face<Face>>;

static_assert(std::bidirectional_iterator<In_place_list<Vertex>::iterator>);
static_assert(std::bidirectional_iterator<In_place_list<Vertex>::const_iterator>);
static_assert(std::forward_iterator<Vertex_iterator>);
static_assert(std::forward_iterator<Vertex_const_iterator>);
static_assert(std::forward_iterator<Edge_iterator>);
// A const handle must not turn into a mutable one. The opposite conversion is allowed and is used
// in the last test.
static_assert(!std::is_convertible_v<Vertex_const_iterator, Vertex_iterator>);

// Only the addresses of these two are used, as non-null marks of a real record; their values are
// not read.
const int some_point = 0;
const int some_curve = 0;

// Owns records the way the DCEL does: the vector frees them, the list links them.
template <class T>
struct Records {
  // The order of these members matters: the list is destroyed first and resets the links of its
  // items, which the vector must still own at that moment.
  std::vector<std::unique_ptr<T>> owned;
  In_place_list<T> list;
  // The returned reference stays valid over later calls, because a growing vector moves the
  // unique_ptrs and not the records they own.
  T& make(int id) {
    owned.push_back(std::make_unique<T>());
    owned.back()->id = id;
    list.push_back(*owned.back());
    return *owned.back();
  }
  std::vector<int> ids() const {
    std::vector<int> r;
    for (const T& t : list) r.push_back(t.id);
    return r;
  }
  // Ring closed through the sentinel, both directions, and the count.
  void validate() const {
    // A failed ASSERT returns from validate() only, so the calling test goes on after it.
    std::size_t n = 0;
    auto it = list.begin();
    for (; it != list.end(); ++it) {
      // For the last item, after is end(), so stepping back from it also checks that the
      // sentinel's prev leads to that item.
      auto after = it;
      ++after;
      auto back = after;
      --back;
      ASSERT_TRUE(back == it) << "prev of next is not the item";
      ++n;
    }
    ASSERT_EQ(n, list.size());
    // The backward walk reads only prev links and must meet as many items as the forward one; a
    // broken prev that skips items shows here.
    std::size_t m = 0;
    auto r = list.end();
    while (r != list.begin()) {
      --r;
      ++m;
    }
    ASSERT_EQ(m, n);
  }
};

template <class Filtered, class T>
std::vector<int> visit(In_place_list<T>& list) {
  std::vector<int> r;
  // A filtered iterator takes its position and the end of the list, since it has to know where to
  // stop skipping. The end handle is therefore built from end() twice.
  for (Filtered it(list.begin(), list.end()), end(list.end(), list.end()); it != end; ++it)
    r.push_back(it->id);
  return r;
}

TEST(In_place_list, empty_list) {
  In_place_list<Vertex> list;
  EXPECT_TRUE(list.begin() == list.end());
  EXPECT_EQ(list.size(), 0u);
  // The constructor must compare with the end before it applies the predicate, as the sentinel is
  // not a record.
  Vertex_iterator it(list.begin(), list.end());
  EXPECT_TRUE(it == Vertex_iterator(list.end(), list.end()));
}

TEST(In_place_list, push_back_keeps_creation_order) {
  Records<Vertex> r;
  for (int i = 0; i < 5; ++i) r.make(i);
  EXPECT_EQ(r.ids(), (std::vector<int>{0, 1, 2, 3, 4}));
  r.validate();
}

TEST(In_place_list, erase_single_and_range) {
  struct Case {
    const char* id;
    int first, last;  // erase [first, last) of items 0..5; -1 means end()
    std::vector<int> left;
  };
  const Case cases[] = {
      {"empty-range", 2, 2, {0, 1, 2, 3, 4, 5}},
      {"front", 0, 2, {2, 3, 4, 5}},
      {"middle", 1, 4, {0, 4, 5}},
      {"to-end", 3, -1, {0, 1, 2}},
      {"all", 0, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Records<Vertex> r;
    std::vector<Vertex*> items;
    for (int i = 0; i < 6; ++i) items.push_back(&r.make(i));
    // An iterator is made directly from the address of an item, so no search through the list is
    // needed to erase it.
    auto first = In_place_list<Vertex>::iterator(items[c.first]);
    auto last = c.last < 0 ? r.list.end() : In_place_list<Vertex>::iterator(items[c.last]);
    r.list.erase(first, last);
    EXPECT_EQ(r.ids(), c.left);
    EXPECT_EQ(r.list.size(), c.left.size());
    r.validate();
    if (c.last >= 0) {
      EXPECT_NE(items[c.last]->next, nullptr) << "last stays linked";
    }
    // Null links are what tells an erased item from a linked one. In the "middle" case items 1, 2
    // and 3 must have them, while item 4, the excluded last, stays in the ring.
    for (int i = c.first; i < (c.last < 0 ? 6 : c.last); ++i)
      EXPECT_EQ(items[i]->next, nullptr) << "erased item " << i << " keeps stale links";
  }

  Records<Vertex> r;
  Vertex& a = r.make(0);
  r.make(1);
  Vertex& c = r.make(2);
  r.list.erase(a);
  // These two single erasures take the first and the last item, both neighbours of the sentinel.
  r.list.erase(c);
  EXPECT_EQ(r.ids(), (std::vector<int>{1}));
  r.validate();
  r.list.push_back(a);  // an unlinked item can be linked again
  EXPECT_EQ(r.ids(), (std::vector<int>{1, 0}));
  r.validate();
}

TEST(In_place_list, misuse_is_refused_before_it_corrupts_the_ring) {
  Records<Vertex> r;
  Vertex& a = r.make(0);
  EXPECT_THROW(r.list.push_back(a), std::logic_error) << "already linked";
  In_place_list<Vertex> other;
  // An item has one pair of links and can be in one list at a time; linking it here would tear it
  // out of the ring of the first list.
  EXPECT_THROW(other.push_back(a), std::logic_error) << "linked in another list";
  r.list.erase(a);
  EXPECT_THROW(r.list.erase(a), std::logic_error) << "erased twice";
  EXPECT_THROW(r.list.erase(r.list.end()), std::logic_error) << "the sentinel";
  EXPECT_EQ(r.list.size(), 0u);
  r.validate();
}

TEST(In_place_list, copies_and_assignments_keep_list_membership) {
  Records<Vertex> r;
  Vertex& a = r.make(0);
  Vertex& b = r.make(1);
  Vertex copy = a;
  EXPECT_EQ(copy.next, nullptr) << "a copy is in no list";
  // Had the links been copied too, a.next would become b's successor, the sentinel, and the walk
  // would pass over b.
  a = b;  // a takes b's data, not its place in the list
  // The assignment copied b's id as well; with 0 restored, the ids show again which record stands
  // where.
  a.id = 0;
  EXPECT_EQ(r.ids(), (std::vector<int>{0, 1}));
  r.validate();
}

TEST(In_place_list, destroying_a_list_unlinks_items_without_freeing_them) {
  std::vector<std::unique_ptr<Hole_record>> owned;
  {
    // The inner scope ends the list while the vector still owns the records, so their links can be
    // examined afterwards.
    In_place_list<Hole_record> list;
    for (int i = 0; i < 3; ++i) {
      owned.push_back(std::make_unique<Hole_record>());
      list.push_back(*owned.back());
    }
  }
  for (const auto& h : owned) {
    EXPECT_EQ(h->next, nullptr);
    EXPECT_EQ(h->prev, nullptr);
  }
}

TEST(Filtered_iterator, skips_fictitious_records) {
  // v: 0 and 3 at infinity;  f: 0 fictitious;  h: 2 and 3 frame halfedges.
  Records<Vertex> v;
  for (int i = 0; i < 5; ++i) v.make(i).point = (i == 0 || i == 3) ? nullptr : &some_point;
  EXPECT_EQ(visit<Vertex_iterator>(v.list), (std::vector<int>{1, 2, 4}));

  Records<Face> f;
  for (int i = 0; i < 3; ++i) f.make(i).fictitious = i == 0;
  EXPECT_EQ(visit<Face_iterator>(f.list), (std::vector<int>{1, 2}));
  Face_iterator first(f.list.begin(), f.list.end());
  EXPECT_EQ(first->id, 1) << "the face range starts at the first real face";

  Records<Halfedge> h;
  for (int i = 0; i < 6; ++i) h.make(i).curve = (i == 2 || i == 3) ? nullptr : &some_curve;
  EXPECT_EQ(visit<Halfedge_iterator>(h.list), (std::vector<int>{0, 1, 4, 5}));
  // The step of 2 goes from 0 to 2, which is rejected, and from there to 4. Halfedges 1 and 5 are
  // passed over as second of their pairs.
  EXPECT_EQ(visit<Edge_iterator>(h.list), (std::vector<int>{0, 4}));

  // The record's own next() is untouched by the list's links.
  Halfedge& first_he = *h.list.begin();
  first_he.cycle_next = h.owned[5].get();
  EXPECT_EQ(first_he.next(), h.owned[5].get());
  // The qualified name reaches the list link, which still points to item 1 although next() now
  // answers with item 5.
  EXPECT_EQ(first_he.In_place_list_base<Halfedge>::next, h.owned[1].get());
  EXPECT_EQ(visit<Halfedge_iterator>(h.list), (std::vector<int>{0, 1, 4, 5}));
}

TEST(Filtered_iterator, list_of_only_rejected_items_is_empty_at_once) {
  // An arrangement holding only its frame: 4 corners, 8 frame halfedges and
  // the fictitious face.
  Records<Vertex> v;
  // A new vertex has a null point and a new halfedge a null curve, so these are rejected as they
  // are; only the face needs its flag set.
  for (int i = 0; i < 4; ++i) v.make(i);
  Records<Halfedge> h;
  for (int i = 0; i < 8; ++i) h.make(i);
  Records<Face> f;
  f.make(0).fictitious = true;
  EXPECT_TRUE(Vertex_iterator(v.list.begin(), v.list.end()) ==
              Vertex_iterator(v.list.end(), v.list.end()));
  EXPECT_TRUE(Halfedge_iterator(h.list.begin(), h.list.end()) ==
              Halfedge_iterator(h.list.end(), h.list.end()));
  EXPECT_TRUE(Edge_iterator(h.list.begin(), h.list.end()) ==
              Edge_iterator(h.list.end(), h.list.end()));
  EXPECT_TRUE(Face_iterator(f.list.begin(), f.list.end()) ==
              Face_iterator(f.list.end(), f.list.end()));
}

TEST(Filtered_iterator, edge_iteration_visits_first_halfedge_of_each_pair) {
  // 2k halfedges, pairs (2i, 2i+1); pair i is a frame edge when i % 3 == 1.
  for (int k : {0, 1, 2, 5, 9}) {
    SCOPED_TRACE(k);
    Records<Halfedge> h;
    std::vector<int> expected;
    for (int i = 0; i < k; ++i) {
      // Both halfedges of a pair share the curve, so a pair is kept or dropped as a whole. With k
      // = 5, pairs 1 and 4 are dropped and 0, 4 and 6 are expected.
      const int* c = i % 3 == 1 ? nullptr : &some_curve;
      h.make(2 * i).curve = c;
      h.make(2 * i + 1).curve = c;
      if (c) expected.push_back(2 * i);
    }
    std::vector<int> seen = visit<Edge_iterator>(h.list);
    EXPECT_EQ(seen, expected);
    EXPECT_LE(seen.size(), static_cast<std::size_t>(k));
  }
  // An odd count (a broken pairing) still stops at the end.
  Records<Halfedge> h;
  for (int i = 0; i < 3; ++i) h.make(i).curve = i == 2 ? &some_curve : nullptr;
  EXPECT_EQ(visit<Edge_iterator>(h.list), (std::vector<int>{2}));
  // Now halfedge 0 is accepted, 1 is still rejected and 2 has no partner.
  h.list.begin()->curve = &some_curve;
  Edge_iterator it(h.list.begin(), h.list.end());
  ++it;
  EXPECT_EQ(it->id, 2);
  // From 2 one step reaches the end. In a ring a second step would lead from the sentinel back to
  // the first item, and the walk would start over.
  ++it;
  EXPECT_TRUE(it == Edge_iterator(h.list.end(), h.list.end())) << "one step, not two, to the end";
}

TEST(Filtered_iterator, handles_null_const_and_equality) {
  Vertex_iterator null_handle;
  EXPECT_EQ(null_handle.operator->(), nullptr);
  EXPECT_TRUE(null_handle == Vertex_iterator());
  // A null handle has no record to step from, so the increment must leave it alone instead of
  // following links.
  ++null_handle;
  EXPECT_TRUE(null_handle == Vertex_iterator()) << "a null handle stays null";

  Records<Vertex> v;
  for (int i = 0; i < 3; ++i) v.make(i).point = &some_point;
  Vertex_iterator a(v.list.begin(), v.list.end());
  Vertex_const_iterator ca = a;
  EXPECT_TRUE(ca == a) << "only the position identifies the record";
  EXPECT_EQ(&*ca, &*a);
  // A const list gives const iterators, so this handle is built directly and not by conversion,
  // yet it must equal the converted one.
  const In_place_list<Vertex>& cl = v.list;
  Vertex_const_iterator b(cl.begin(), cl.end());
  EXPECT_TRUE(b == ca);
  ++b;
  EXPECT_FALSE(b == ca);
  EXPECT_EQ(b->id, 1);
}

}  // namespace
