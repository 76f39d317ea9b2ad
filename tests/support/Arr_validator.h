/*
 * Collects the addresses of all DCEL records into sets, then tests the links between records
 * against those sets in passes over vertices, halfedges, cycles and faces. The passes share the
 * sets and one list of messages, so a failed check is noted and the remaining ones still run.
 * Tallies gathered on the way (cycles, holes, isolated vertices, vertices at infinity) are
 * compared with each other and with the arrangement's own counters. `arr_is_valid` wraps the list
 * as a gtest result, so that a test can write EXPECT_TRUE around it and stream its own context.
 */
#pragma once
// Structural validator of an arrangement's DCEL, for tests: run it after every
// operation. It checks, without trusting the arrangement's own algorithms:
// - halfedges: twin/next/prev links, sources of successive halfedges, opposite
//   direction bits on twins, one curve object per edge, twins next to each
//   other in the halfedge list, curve-less halfedges only between vertices at
//   infinity, direction bits that agree with the ends' order;
// - cycles: one face word per cycle; every cycle is the outer boundary of
//   exactly one face or exactly one hole; hole and isolated-vertex records point
//   back at their list positions; unbounded bits;
// - vertices: incident words, isolated-vertex records, no vertex left without
//   edge or record, points present exactly on finite vertices;
// - counts: the vertices at infinity, the records, and Euler's relation
//   V - E + F = 1 + holes + isolated vertices (the frame being one hole of the
//   fictitious face).

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace VESK::test {

// Returns an empty list when every check passes. The arrangement is only read.
template <class Arr>
std::vector<std::string> arr_validation_errors(const Arr& arr) {
  using Vertex = typename Arr::Vertex;
  using Halfedge = typename Arr::Halfedge;
  using Face = typename Arr::Face;
  std::vector<std::string> errors;
  auto fail = [&](const std::string& s) {
    // One broken link can fail at many records, so the list stops growing at 20 messages; it still
    // ends up non-empty, which is what decides the result.
    if (errors.size() < 20) errors.push_back(s);
  };
  const auto& dcel = arr.dcel();
  // Counts halfedges, two per edge. It also bounds the walks below, which could otherwise circle
  // forever on damaged links.
  const std::size_t nh = dcel.halfedges().size();

  // Membership is tested by address alone, so a stray pointer can be looked up here without being
  // dereferenced.
  std::set<const Vertex*> vertices;
  std::set<const Halfedge*> halfedges;
  std::set<const Face*> faces;
  std::set<const void*> hole_records, iso_records;
  for (const auto& v : dcel.vertices()) vertices.insert(&v);
  for (const auto& h : dcel.halfedges()) halfedges.insert(&h);
  for (const auto& f : dcel.faces()) faces.insert(&f);
  for (const auto& r : dcel.hole_records()) hole_records.insert(&r);
  for (const auto& r : dcel.isolated_vertex_records()) iso_records.insert(&r);

  if (arr.number_of_vertices() != vertices.size() || arr.number_of_halfedges() != nh ||
      arr.number_of_faces() != faces.size())
    fail("counts differ from the list sizes");

  // Counted from the targets alone, without next or twin, which gives the walk around each vertex
  // an independent number to match.
  std::map<const Vertex*, std::size_t> incoming;
  for (const Halfedge* h : halfedges) ++incoming[h->target()];

  // Vertices.
  std::size_t n_inf = 0;
  for (const Vertex* v : vertices) {
    if (v->has_null_point() != v->is_at_infinity()) fail("a vertex has a point iff it is finite");
    if (v->has_null_point()) ++n_inf;
    if (v->is_detached()) {
      fail("a vertex with neither edge nor isolated-vertex record");
    } else if (v->is_isolated()) {
      const auto* rec = v->isolated_record();
      // The record must be known before its face and position are read, hence the `continue` on
      // failure.
      if (!iso_records.count(rec)) {
        fail("an isolated vertex's record is not in the DCEL");
        continue;
      }
      if (!faces.count(rec->face) || static_cast<const Vertex*>(*rec->position) != v)
        fail("an isolated-vertex record does not point back at its vertex");
    } else {
      const Halfedge* first = v->halfedge();
      if (!halfedges.count(first) || first->target() != v) {
        fail("a vertex's incident halfedge does not end at it");
        continue;
      }
      std::size_t deg = 0;
      const Halfedge* h = first;
      do {
        if (h->target() != v) {
          fail("the walk around a vertex leaves it");
          break;
        }
        ++deg;
        // h ends at v, its next leaves v, and the twin of that ends at v again.
        h = h->next()->twin();
      } while (h != first && deg <= nh);
      // If four halfedges end at v but their links form two separate rings of two, the walk
      // returns to its start with deg 2 while incoming[v] is 4.
      if (deg != incoming[v]) fail("the walk around a vertex misses some of its halfedges");
    }
  }
  if (n_inf != arr.number_of_vertices_at_infinity()) fail("wrong count of vertices at infinity");
  for (int i = 0; i < 4; ++i) {
    static const std::uint32_t flags[4] = {5, 9, 6, 10};
    if (arr._corner(i)->boundary_flags() != flags[i]) fail("a frame corner has wrong flags");
  }

  // Halfedges.
  {
    // Steps through the list two at a time. An odd count fails when the second of a pair is
    // missing, and the loop stops at the first mismatch because all later pairs could be shifted.
    auto it = dcel.halfedges().begin();
    while (it != dcel.halfedges().end()) {
      const Halfedge* a = &*it;
      ++it;
      if (it == dcel.halfedges().end() || &*it != a->twin()) {
        fail("the two halfedges of an edge are not next to each other");
        break;
      }
      ++it;
    }
  }
  for (const Halfedge* h : halfedges) {
    const Halfedge* t = h->twin();
    // Set membership is tested first, so `t->twin()` is read only from a known halfedge; the
    // `continue` keeps the checks below from using a bad twin.
    if (!halfedges.count(t) || t == h || t->twin() != h) {
      fail("broken twin link");
      continue;
    }
    if (!halfedges.count(h->next()) || !halfedges.count(h->prev()) || h->next()->prev() != h ||
        h->prev()->next() != h) {
      fail("broken next/prev link");
      continue;
    }
    if (!vertices.count(h->target())) fail("a target outside the DCEL");
    if (h->next()->source() != h->target()) fail("next does not leave the target");
    if (h->is_directed_right() == t->is_directed_right()) fail("twins with equal direction bits");
    if (h->curve_ptr() != t->curve_ptr()) fail("twins with different curve objects");
    if (h->has_null_curve() && (!h->source()->is_at_infinity() || !h->target()->is_at_infinity()))
      fail("a curve-less halfedge at a finite vertex");
    // Looking at the right-directed halfedge alone covers the edge, since its twin must have the
    // opposite bit.
    if (!h->has_null_curve() && h->is_directed_right()) {
      const auto* s = h->source();
      const auto* g = h->target();
      bool ok;
      // An end at infinity has no point to compare, so its boundary signs decide: an infinite
      // source must be on the left, or at the bottom when its x sign is 0. For an upward vertical
      // ray the source is finite and the target has signs (0, +), which passes; "right" thus
      // includes straight up.
      if (!s->is_at_infinity() && !g->is_at_infinity())
        ok = arr.traits()->compare_xy(s->point(), g->point()) == SMALLER;
      else if (s->is_at_infinity())
        ok = s->x_boundary() < 0 || (s->x_boundary() == 0 && s->y_boundary() < 0);
      else
        ok = g->x_boundary() > 0 || (g->x_boundary() == 0 && g->y_boundary() > 0);
      if (!ok) fail("a direction bit disagrees with the order of the ends");
    }
  }

  // Cycles.
  std::set<const Halfedge*> seen;
  std::size_t n_cycles = 0;
  std::map<std::uintptr_t, int> cycles_per_word;
  for (const Halfedge* h : halfedges) {
    // Every halfedge of a walked cycle is marked, so each cycle is entered and counted once.
    if (seen.count(h)) continue;
    ++n_cycles;
    const std::uintptr_t w = h->face_word();
    ++cycles_per_word[w];
    const Halfedge* e = h;
    std::size_t len = 0;
    bool has_frame = false;
    do {
      seen.insert(e);
      if (e->face_word() != w) fail("a cycle with two face words");
      if (e->has_null_curve()) has_frame = true;
      e = e->next();
    } while (e != h && ++len <= nh);
    // Bit 0 of the face word tells the two kinds of boundary apart: set, the cycle is a hole and
    // is reached through its record; clear, the word is the face's address itself.
    if (w & 1u) {
      const auto* rec = h->hole_record();
      if (!hole_records.count(rec)) {
        fail("a hole record outside the DCEL");
        continue;
      }
      if (!faces.count(rec->face)) fail("a hole record's face is outside the DCEL");
      const Halfedge* rep = static_cast<const Halfedge*>(*rec->position);
      // The list may hold any halfedge of the cycle as its representative, so the face words are
      // compared and not the halfedges.
      if (rep->face_word() != w) fail("a hole record's position holds a halfedge of another cycle");
    } else {
      const Face* f = reinterpret_cast<const Face*>(w);
      if (!faces.count(f)) {
        fail("a face word outside the DCEL");
        continue;
      }
      const Halfedge* oh = f->outer_halfedge();
      if (oh == nullptr || oh->face_word() != w) fail("a face's outer halfedge is not on its cycle");
      // Halfedges without a curve belong to the frame, so a face is unbounded exactly when its
      // outer cycle contains one.
      if (f->is_unbounded() != has_frame) fail("a face's unbounded bit disagrees with its boundary");
    }
  }
  // Catches, for example, two separate cycles that both name the same face as their outer
  // boundary, which the per-cycle checks could accept.
  for (const auto& [w, n] : cycles_per_word)
    if (n != 1) fail("two cycles share one face word");

  // Faces.
  std::size_t n_fict = 0, n_holes = 0, n_iso = 0;
  for (const Face* f : faces) {
    // The hole and isolated-vertex iterators are taken from a non-const face; the loops only read
    // through them.
    Face* g = const_cast<Face*>(f);
    if (f->is_fictitious()) {
      ++n_fict;
      if (f->outer_word() != 1) fail("the fictitious face's outer word is not 1");
    }
    for (auto it = g->holes_begin(); it != g->holes_end(); ++it) {
      ++n_holes;
      const Halfedge* rep = *it;
      if (!halfedges.count(rep) || !rep->is_on_hole()) {
        fail("a hole entry that is not a hole halfedge");
        continue;
      }
      const auto* rec = rep->hole_record();
      // Stricter than the check made per cycle: the record must hold this very list position, not
      // just lead to a halfedge of the same cycle.
      if (rec->face != f || rec->position != it.base()) fail("a hole record does not point back");
    }
    for (auto it = g->isolated_vertices_begin(); it != g->isolated_vertices_end(); ++it) {
      ++n_iso;
      const Vertex* v = *it;
      if (!vertices.count(v) || !v->is_isolated()) {
        fail("an isolated-vertex entry that is not isolated");
        continue;
      }
      const auto* rec = v->isolated_record();
      if (rec->face != f || rec->position != it.base())
        fail("an isolated-vertex record does not point back");
    }
  }
  if (n_fict != 1) fail("not exactly one fictitious face");
  if (n_holes != hole_records.size() || n_holes != arr.number_of_holes())
    fail("hole lists and hole records differ in number");
  if (n_iso != iso_records.size() || n_iso != arr.number_of_isolated_vertices())
    fail("isolated-vertex lists and records differ in number");
  // Each face but the fictitious one has one outer cycle, and each hole record stands for one
  // more. A bare frame has 2 faces and 1 hole, so 2 - 1 + 1 = 2 cycles, its inner and outer side.
  if (n_cycles != faces.size() - 1 + hole_records.size())
    fail("cycles and face boundaries differ in number");
  // Signed arithmetic, since V - E can be negative. The bare frame gives 4 - 4 + 2 = 2 = 1 + 1 +
  // 0; a segment placed inside it adds two vertices, one edge and one hole, giving 6 - 5 + 2 = 3 =
  // 1 + 2 + 0.
  const long euler = long(vertices.size()) - long(nh / 2) + long(faces.size());
  if (euler != 1 + long(hole_records.size()) + long(iso_records.size()))
    fail("Euler's relation fails");
  return errors;
}

// Puts each message on its own line of the failure text, so one failed expectation shows all the
// collected errors together.
template <class Arr>
::testing::AssertionResult arr_is_valid(const Arr& arr) {
  const std::vector<std::string> errors = arr_validation_errors(arr);
  if (errors.empty()) return ::testing::AssertionSuccess();
  std::ostringstream os;
  os << "invalid arrangement:";
  for (const std::string& e : errors) os << "\n  " << e;
  return ::testing::AssertionFailure() << os.str();
}

}  // namespace VESK::test
