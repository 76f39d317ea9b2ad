#pragma once
// Checks of a planes minimization diagram (curves: segments, rays and lines)
// against the exact plane oracle (Exact_plane_oracle.h), for tests. Surfaces
// are named by a tag (tag_of: the index of its input plane).
//
// - Sample points: every finite vertex; an interior point of every edge (a
//   segment's midpoint, one direction step from a ray's end, a point of a
//   line); for every face a rational point strictly inside it, a shrinking
//   step to the left of one of its boundary halfedges, checked exactly
//   against every other edge; the whole plane when no curve bounds the face.
// - At each sample the set of tags of the feature's list must equal the set
//   of indices of the lowest input planes there.
// - Structure: every feature's data are set, both halfedges of an edge carry
//   equal lists, and the own flag bits say what the lists say (bits towards
//   a vertex at infinity, which carries no list, are not checked).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <VESK/Envelope_3/Envelope_pm_records.h>

#include "support/Envelope_check_tools.h"
#include "support/Exact_linear_oracle.h"
#include "support/Exact_plane_oracle.h"
#include "support/Kernel_2_tools.h"

namespace VESK::test {

// An interior point of a linear curve, its direction from its smaller to its
// larger end, and the curve as an oracle piece.
struct Linear_curve_sample {
  Q2 inner;
  Q2 dir;
  Linear_piece piece;
};

template <class Curve>
Linear_curve_sample linear_curve_sample(const Curve& cv) {
  const auto& l = cv.supporting_line();
  Q2 dir{to_mpq(l.b()), -to_mpq(l.a())};
  if (!(Q2{0, 0} < dir)) dir = {-dir.x, -dir.y};
  auto plus = [](const Q2& p, const Q2& v, int k) { return Q2{p.x + k * v.x, p.y + k * v.y}; };
  Linear_curve_sample s;
  s.dir = dir;
  if (cv.has_left() && cv.has_right()) {  // a segment
    const Q2 a = to_q2(cv.left()), b = to_q2(cv.right());
    s.inner = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    s.piece = {Linear_piece::SEGMENT, a, b};
  } else if (cv.has_left()) {  // a ray to the larger side
    const Q2 a = to_q2(cv.left());
    s.inner = plus(a, dir, 1);
    s.piece = {Linear_piece::RAY, a, s.inner};
  } else if (cv.has_right()) {  // a ray to the smaller side
    const Q2 b = to_q2(cv.right());
    s.inner = plus(b, dir, -1);
    s.piece = {Linear_piece::RAY, b, s.inner};
  } else {  // a whole line: its stored points lie on it
    s.inner = to_q2(cv.source());
    s.piece = {Linear_piece::LINE, s.inner, plus(s.inner, dir, 1)};
  }
  return s;
}

// The features of a diagram of non-vertical planes in general position, named
// by their lists as the brute force and the dual hull name them: a finite
// vertex by its three planes, an edge by its two, a face by its one. A list of
// another size is entered as -1 followed by its size, and so shows as a
// mismatch.
template <class Diagram, class Tag_of>
Plane_envelope_features diagram_features(const Diagram& d, Tag_of tag_of) {
  auto sorted_tags = [&](const auto& r, std::size_t size) {
    std::vector<int> t;
    for (auto it = r.surfaces_begin(); it != r.surfaces_end(); ++it) t.push_back(tag_of(*it));
    std::sort(t.begin(), t.end());
    if (t.size() != size) t = {-1, static_cast<int>(t.size()), -1};
    t.resize(3, -1);
    return t;
  };
  Plane_envelope_features out;
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v) {
    if (v->is_at_infinity()) continue;
    const std::vector<int> t = sorted_tags(*v, 3);
    out.vertices.insert({t[0], t[1], t[2]});
  }
  for (auto e = d.edges_begin(); e != d.edges_end(); ++e) {
    if (e->has_null_curve()) continue;
    const std::vector<int> t = sorted_tags(*e, 2);
    out.edges.insert({t[0], t[1]});
  }
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f)
    if (!f->is_fictitious()) out.faces.insert(sorted_tags(*f, 1)[0]);
  return out;
}

template <class Diagram>
class Plane_diagram_check {
 public:
  using Surface = typename Diagram::Vertex::Surface;
  using Tag_of = std::function<int(const Surface&)>;

  Plane_diagram_check(std::vector<Q_plane> input, Tag_of tag_of)
      : input_(std::move(input)), tag_of_(std::move(tag_of)) {}

  // Every mismatch and broken invariant, as text (empty when all holds).
  std::vector<std::string> errors(const Diagram& d) const {
    std::vector<std::string> out;
    auto fail = [&](const std::string& s) {
      if (out.size() < 12) out.push_back(s);
    };
    // One sample per curve: the exact values of lazy points are dear.
    Samples samples;
    std::vector<Boxed_piece> pieces;
    for (auto e = d.edges_begin(); e != d.edges_end(); ++e)
      if (!e->has_null_curve()) {
        const Linear_curve_sample& s =
            samples.emplace(e->curve_ptr(), linear_curve_sample(e->curve())).first->second;
        pieces.push_back(Boxed_piece(e->curve_ptr(), s.piece));
      }

    for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v) {
      if (v->is_at_infinity()) continue;
      const Q2 p = to_q2(v->point());
      if (!v->is_data_set()) fail("vertex " + text(p) + ": data not set");
      compare(*v, p, "vertex", fail);
    }
    for (auto e = d.edges_begin(); e != d.edges_end(); ++e) {
      if (e->has_null_curve()) continue;
      const Q2 m = samples.at(e->curve_ptr()).inner;
      if (!e->is_data_set() || !e->twin()->is_data_set())
        fail("edge at " + text(m) + ": data not set");
      if (tags(*e) != tags(*e->twin())) fail("edge at " + text(m) + ": its halfedges differ");
      compare(*e, m, "edge", fail);
    }
    for (auto f = d.faces_begin(); f != d.faces_end(); ++f) {
      if (f->is_fictitious()) continue;
      if (!f->is_data_set()) fail("a face without data");
      const std::optional<Q2> p = inside(*f, pieces, samples);
      if (!p) {
        fail("no point found inside a face");
        continue;
      }
      compare(*f, *p, "face", fail);
    }
    check_bits(d, samples, fail);
    return out;
  }

  ::testing::AssertionResult holds(const Diagram& d) const { return as_assertion(errors(d)); }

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
    for (std::size_t i : lowest_planes(input_, p)) want.insert(static_cast<int>(i));
    if (got == want) return;
    fail(list_mismatch(what, p, got, want));
  }

  using Samples = std::unordered_map<const void*, Linear_curve_sample>;

  // An edge's piece with its exact bounding box (a missing bound is infinite),
  // so that the search for a face point tests exactly only the pieces whose
  // box meets the step's.
  struct Boxed_piece {
    const void* cv;
    Linear_piece piece;
    std::optional<mpq_class> lo[2], hi[2];  // x, then y

    Boxed_piece(const void* c, const Linear_piece& p) : cv(c), piece(p) {
      const mpq_class from[2] = {p.s.x, p.s.y}, to[2] = {p.q.x, p.q.y};
      for (int i = 0; i < 2; ++i) {
        const mpq_class step = to[i] - from[i];
        auto at = [&](const std::optional<mpq_class>& t) -> std::optional<mpq_class> {
          if (!t) return std::nullopt;
          return from[i] + *t * step;
        };
        if (step == 0) {
          lo[i] = hi[i] = from[i];
        } else if (step > 0) {
          lo[i] = at(p.lo());
          hi[i] = at(p.hi());
        } else {
          lo[i] = at(p.hi());
          hi[i] = at(p.lo());
        }
      }
    }
    // Whether the box meets the box [amin, amax] (x, then y).
    bool box_meets(const mpq_class (&amin)[2], const mpq_class (&amax)[2]) const {
      for (int i = 0; i < 2; ++i)
        if ((lo[i] && *lo[i] > amax[i]) || (hi[i] && *hi[i] < amin[i])) return false;
      return true;
    }
  };

  // A point strictly inside f, to the left of one of its boundary halfedges
  // (a face lies to the left of the halfedges of its boundary), short of the
  // first other edge in its way, whatever the coordinates' scale.
  template <class Face>
  static std::optional<Q2> inside(const Face& f, const std::vector<Boxed_piece>& pieces,
                                  const Samples& samples) {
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
    const Linear_curve_sample& s = samples.at(h->curve_ptr());
    const Q2 t = h->is_directed_right() ? s.dir : Q2{-s.dir.x, -s.dir.y};
    const Q2 n{-t.y, t.x};  // the left normal
    auto first_meet = [&](const Linear_piece& step) {
      const mpq_class amin[2] = {std::min(step.s.x, step.q.x), std::min(step.s.y, step.q.y)};
      const mpq_class amax[2] = {std::max(step.s.x, step.q.x), std::max(step.s.y, step.q.y)};
      std::optional<mpq_class> first;
      for (const Boxed_piece& b : pieces) {
        if (b.cv == h->curve_ptr() || !b.box_meets(amin, amax)) continue;
        const std::optional<mpq_class> at = oracle_first_meet(step, b.piece);
        if (at && (!first || *at < *first)) first = at;
      }
      return first;
    };
    return oracle_point_beside(s.inner, n, first_meet);
  }

  template <class Fail>
  void check_bits(const Diagram& d, const Samples& samples, Fail& fail) const {
    const auto tags_of = [&](const auto& r) { return tags(r); };
    const auto where = [&](const auto& r) {
      if constexpr (requires { r.target(); })
        return "the halfedge with " + text(samples.at(r.curve_ptr()).inner);
      else
        return "the isolated vertex " + text(to_q2(r.point()));
    };
    check_own_bits(d, tags_of, where, fail);
  }


  std::vector<Q_plane> input_;
  Tag_of tag_of_;
};

}  // namespace VESK::test
