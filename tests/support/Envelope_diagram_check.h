#pragma once
// Checks of a triangle minimization diagram against the exact envelope
// oracle (Exact_envelope_3.h), for tests. Surfaces are named by a tag
// (tag_of: an int per surface, the index of its input triangle).
//
// - Sample points: every finite vertex; the midpoint of every edge; for
//   every face a rational point strictly inside it, found next to the middle
//   of one of its boundary edges, short of the first edge or isolated vertex
//   in its way (exactly, whatever the coordinates' scale).
// - At each sample the set of tags of the feature's list must equal the set
//   of indices of the lowest input triangles there.
// - Structure: every feature's data are set, both halfedges of an edge carry
//   equal lists, and the own flag bits say what the lists say.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <VESK/Envelope_3/Envelope_pm_records.h>

#include "support/Envelope_check_tools.h"
#include "support/Exact_envelope_3.h"
#include "support/Kernel_2_tools.h"

namespace VESK::test {

// Whether the closed segments ab and cd meet.
inline bool q_segments_meet(const Q2& a, const Q2& b, const Q2& c, const Q2& d) {
  const int o1 = orient2(a, b, c), o2 = orient2(a, b, d);
  const int o3 = orient2(c, d, a), o4 = orient2(c, d, b);
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  return (o1 == 0 && on_segment(a, c, b)) || (o2 == 0 && on_segment(a, d, b)) ||
         (o3 == 0 && on_segment(c, a, d)) || (o4 == 0 && on_segment(c, b, d));
}

template <class Diagram>
class Envelope_diagram_check {
 public:
  using Surface = typename Diagram::Vertex::Surface;
  using Tag_of = std::function<int(const Surface&)>;

  // Triangle i of `input` is surface tag i; with `present`, only the
  // triangles marked there are in the diagram.
  Envelope_diagram_check(const std::vector<Q_triangle>& input, Tag_of tag_of,
                         std::vector<bool> present = {})
      : tag_of_(std::move(tag_of)) {
    for (std::size_t i = 0; i < input.size(); ++i)
      if (present.empty() || present[i]) {
        present_.push_back(input[i]);
        present_tag_.push_back(static_cast<int>(i));
      }
  }

  // Every mismatch and broken invariant, as text (empty when all holds).
  std::vector<std::string> errors(Diagram& d) const {
    std::vector<std::string> out;
    auto fail = [&](const std::string& s) {
      if (out.size() < 12) out.push_back(s);
    };
    std::vector<std::pair<Q2, Q2>> edges;
    for (auto e = d.edges_begin(); e != d.edges_end(); ++e)
      edges.push_back({to_q2(e->source()->point()), to_q2(e->target()->point())});

    for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v) {
      const Q2 p = to_q2(v->point());
      if (!v->is_data_set()) fail("vertex " + text(p) + ": data not set");
      compare(*v, p, "vertex", fail);
    }
    for (auto e = d.edges_begin(); e != d.edges_end(); ++e) {
      const Q2 a = to_q2(e->source()->point()), b = to_q2(e->target()->point());
      const Q2 m{(a.x + b.x) / 2, (a.y + b.y) / 2};
      const auto& h = *e;
      const auto& t = *e->twin();
      if (!h.is_data_set() || !t.is_data_set()) fail("edge at " + text(m) + ": data not set");
      if (tags(h) != tags(t)) fail("edge at " + text(m) + ": its halfedges differ");
      compare(h, m, "edge", fail);
    }
    for (auto f = d.faces_begin(); f != d.faces_end(); ++f) {
      if (!f->is_data_set()) fail("a face without data");
      const std::optional<Q2> p = inside(*f, edges);
      if (!p) {
        fail("no point found inside a face");
        continue;
      }
      compare(*f, *p, "face", fail);
    }
    check_bits(d, fail);
    return out;
  }

  ::testing::AssertionResult holds(Diagram& d) const { return as_assertion(errors(d)); }

  // The tags of a record's list, in order.
  template <class Record>
  std::vector<int> tags(const Record& r) const {
    return list_tags(r, tag_of_);
  }

 private:
  static std::string text(const Q2& p) {
    std::ostringstream os;
    os << p;
    return os.str();
  }

  template <class Record, class Fail>
  void compare(const Record& r, const Q2& p, const char* what, Fail& fail) const {
    const std::vector<int> t = tags(r);
    const std::set<int> got(t.begin(), t.end());
    std::set<int> want;
    for (std::size_t k : lowest_triangles(present_, p)) want.insert(present_tag_[k]);
    if (got == want) return;
    fail(list_mismatch(what, p, got, want));
  }

  // A point strictly inside f: next to the middle of a boundary edge, on the
  // face's side (the left of its halfedge), short of every other edge and
  // isolated vertex of the diagram that the step would meet.
  template <class Face>
  static std::optional<Q2> inside(Face& f, const std::vector<std::pair<Q2, Q2>>& edges) {
    const typename Face::Halfedge* h = nullptr;
    auto scan = [&](const typename Face::Halfedge* first) {
      const typename Face::Halfedge* e = first;
      do {
        if (!e->has_null_curve()) h = e;
        e = e->next();
      } while (h == nullptr && e != first);
    };
    if (f.outer_halfedge() != nullptr) scan(f.outer_halfedge());
    for (auto hole = f.holes_begin(); h == nullptr && hole != f.holes_end(); ++hole) scan(*hole);
    if (h == nullptr) return Q2{mpq_class(1, 7), mpq_class(2, 11)};  // the whole plane
    const Q2 a = to_q2(h->source()->point()), b = to_q2(h->target()->point());
    const Q2 m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const Q2 n{a.y - b.y, b.x - a.x};  // the left normal
    auto first_meet = [&](const Linear_piece& step) {
      std::optional<mpq_class> first;
      auto meet = [&](const Linear_piece& o) {
        const std::optional<mpq_class> t = oracle_first_meet(step, o);
        if (t && (!first || *t < *first)) first = t;
      };
      for (const auto& e : edges) {
        if ((e.first == a && e.second == b) || (e.first == b && e.second == a)) continue;
        meet(Linear_piece{Linear_piece::SEGMENT, e.first, e.second});
      }
      for (auto v = f.isolated_vertices_begin(); v != f.isolated_vertices_end(); ++v) {
        const Q2 p = to_q2((*v)->point());
        meet(Linear_piece{Linear_piece::SEGMENT, p, p});
      }
      return first;
    };
    return oracle_point_beside(m, n, first_meet);
  }

  template <class Fail>
  void check_bits(Diagram& d, Fail& fail) const {
    const auto tags_of = [&](const auto& r) { return tags(r); };
    const auto where = [](const auto& r) {
      if constexpr (requires { r.target(); })
        return "the halfedge into " + text(to_q2(r.target()->point()));
      else
        return "the isolated vertex " + text(to_q2(r.point()));
    };
    check_own_bits(d, tags_of, where, fail);
  }

  // The triangles in the diagram, and the tag of each.
  std::vector<Q_triangle> present_;
  std::vector<int> present_tag_;
  Tag_of tag_of_;
};

}  // namespace VESK::test
