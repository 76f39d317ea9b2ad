#pragma once
// An overlay data functor that records every call, and the checks every
// overlay test runs on what it recorded:
// - the structural validator on the result;
// - every finite vertex, every edge and every face of the result reported
//   exactly once (so the numbers of reports are the result's finite
//   vertices, its edges and its faces minus the fictitious one);
// - every halfedge passed for an edge runs right to left;
// - the red and blue cells reported for a cell contain a sample point of it,
//   by point location in the inputs: a vertex's point, a point inside an
//   edge, a point just inside a face next to one of its edges (the offset is
//   chosen exactly, below every other curve it could cross).
// Everything geometric in the checks is exact, over mpq_class.

#include <gtest/gtest.h>
#include <gmpxx.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <VESK/Arrangement_2/Arr_hole_descent_point_location.h>
#include <VESK/Support/Object.h>

#include "support/Arr_validator.h"
#include "support/Exact_intersecting_traits.h"
#include "support/Lazy_curves.h"

namespace VESK::test {

inline Lazy_point to_lazy_q(const Qpoint& p) {
  return Lazy_point(Kernel::FT(Gmpq(p.x.get_mpq_t())), Kernel::FT(Gmpq(p.y.get_mpq_t())));
}

// The library's curves from test curves with rational points.
inline Lazy_segment to_lazy_segment_q(const Qcurve& c) {
  return Lazy_segment(to_lazy_q(c.left()), to_lazy_q(c.right()));
}
inline Lazy_linear to_lazy_linear_q(const Qcurve& c) {
  const Lazy_point l = to_lazy_q(c.left()), r = to_lazy_q(c.right());
  if (c.is_bounded()) return Lazy_linear(Kernel::Segment_2(l, r));
  if (c.has_left()) return Lazy_linear(Kernel::Ray_2(l, r));
  if (c.has_right()) return Lazy_linear(Kernel::Ray_2(r, l));
  return Lazy_linear(Kernel::Line_2(l, r));
}

inline Qcurve to_qcurve(const Lazy_segment& c) {
  return Qcurve::segment(to_q(c.left()), to_q(c.right()));
}
inline Qcurve to_qcurve(const Lazy_linear& c) {
  if (c.has_left() && c.has_right()) return Qcurve::segment(to_q(c.left()), to_q(c.right()));
  const auto& l = c.supporting_line();
  const mpq_class a = to_mpq(l.a()), b = to_mpq(l.b()), k = to_mpq(l.c());
  // Direction (b, -a), turned to run left to right.
  Qpoint d(b, -a);
  if (d.x < 0 || (d.x == 0 && d.y < 0)) d = Qpoint(-d.x, -d.y);
  const auto plus = [&](const Qpoint& p, int s) { return Qpoint(p.x + s * d.x, p.y + s * d.y); };
  if (c.has_left()) return Qcurve::ray(to_q(c.left()), plus(to_q(c.left()), 1));
  if (c.has_right()) return Qcurve::ray(to_q(c.right()), plus(to_q(c.right()), -1));
  const Qpoint p0 = b != 0 ? Qpoint(mpq_class(0), mpq_class(-k / b)) : Qpoint(mpq_class(-k / a), mpq_class(0));
  return Qcurve::line(p0, plus(p0, 1));
}

// A point in the interior of a curve.
inline Qpoint q_inner_point(const Qcurve& c) {
  if (c.has_left() && c.has_right())
    return Qpoint((c.left().x + c.right().x) / 2, (c.left().y + c.right().y) / 2);
  if (c.has_left()) return q_step(c, c.left(), 1);
  if (c.has_right()) return q_step(c, c.right(), -1);
  return c.left();
}

template <class Red, class Blue, class Result>
class Recording_overlay_functor {
 public:
  struct Report {
    std::string form;
    Object red, blue;
    const void* cell;
  };

  void on_new_vertex(typename Red::Vertex_const_handle r, typename Blue::Vertex_const_handle b,
                     typename Result::Vertex_handle v) {
    add(vertices, "vertex vertex", r, b, v);
  }
  void on_new_vertex(typename Red::Face_const_handle r, typename Blue::Vertex_const_handle b,
                     typename Result::Vertex_handle v) {
    add(vertices, "face vertex", r, b, v);
  }
  void on_new_vertex(typename Red::Vertex_const_handle r, typename Blue::Face_const_handle b,
                     typename Result::Vertex_handle v) {
    add(vertices, "vertex face", r, b, v);
  }
  void on_new_vertex(typename Red::Halfedge_const_handle r,
                     typename Blue::Halfedge_const_handle b, typename Result::Vertex_handle v) {
    add(vertices, "halfedge halfedge", r, b, v);
  }
  void on_new_vertex(typename Red::Vertex_const_handle r, typename Blue::Halfedge_const_handle b,
                     typename Result::Vertex_handle v) {
    add(vertices, "vertex halfedge", r, b, v);
  }
  void on_new_vertex(typename Red::Halfedge_const_handle r, typename Blue::Vertex_const_handle b,
                     typename Result::Vertex_handle v) {
    add(vertices, "halfedge vertex", r, b, v);
  }
  void on_new_edge(typename Red::Halfedge_const_handle r, typename Blue::Halfedge_const_handle b,
                   typename Result::Halfedge_handle h) {
    add(edges, "halfedge halfedge", r, b, h);
  }
  void on_new_edge(typename Red::Halfedge_const_handle r, typename Blue::Face_const_handle b,
                   typename Result::Halfedge_handle h) {
    add(edges, "halfedge face", r, b, h);
  }
  void on_new_edge(typename Red::Face_const_handle r, typename Blue::Halfedge_const_handle b,
                   typename Result::Halfedge_handle h) {
    add(edges, "face halfedge", r, b, h);
  }
  void on_new_face(typename Red::Face_const_handle r, typename Blue::Face_const_handle b,
                   typename Result::Face_handle f) {
    add(faces, "face face", r, b, f);
  }

  std::vector<Report> vertices, edges, faces;
  // One line per call, in call order: "V|E|F <red form> <blue form>".
  std::vector<std::string> log;

  std::vector<std::string> forms(const std::vector<Report>& rs) const {
    std::vector<std::string> out;
    for (const Report& r : rs) out.push_back(r.form);
    return out;
  }

 private:
  template <class R, class B, class H>
  void add(std::vector<Report>& to, const char* form, R r, B b, H cell) {
    to.push_back(Report{form, make_object(r), make_object(b), Result::record(cell)});
    log.push_back(std::string(&to == &vertices ? "V " : &to == &edges ? "E " : "F ") + form);
  }
};

// Which cell of arr holds p, as a record address, and its kind.
template <class Arr>
std::pair<char, const void*> locate_cell(const Arr& arr, const Qpoint& p) {
  const Object o = Arr_hole_descent_point_location<Arr>(arr).locate(to_lazy_q(p));
  if (const auto* v = object_cast<typename Arr::Vertex_const_handle>(&o)) return {'V', Arr::record(*v)};
  if (const auto* h = object_cast<typename Arr::Halfedge_const_handle>(&o)) return {'H', Arr::record(*h)};
  const auto f = object_cast<typename Arr::Face_const_handle>(o);
  return {'F', Arr::record(f)};
}

// The cell a report names, as a record address, and its kind; a halfedge
// also by its twin, and whether it runs right to left.
template <class Arr>
struct Named_cell {
  char kind = 0;
  const void* record = nullptr;
  const void* twin = nullptr;
  bool right_to_left = true;

  explicit Named_cell(const Object& o) {
    if (const auto* v = object_cast<typename Arr::Vertex_const_handle>(&o)) {
      kind = 'V', record = Arr::record(*v);
    } else if (const auto* h = object_cast<typename Arr::Halfedge_const_handle>(&o)) {
      const auto* e = Arr::record(*h);
      kind = 'H', record = e, twin = e->twin(), right_to_left = !e->is_directed_right();
    } else {
      kind = 'F', record = Arr::record(object_cast<typename Arr::Face_const_handle>(o));
    }
  }
  bool holds(const std::pair<char, const void*>& at) const {
    return at.first == kind && (at.second == record || (kind == 'H' && at.second == twin));
  }
};

// A point just inside the face left of g, next to the middle of g's edge.
template <class Result>
Qpoint q_point_left_of(const Result& result, const typename Result::Halfedge* g) {
  const Qcurve c = to_qcurve(g->curve());
  const Qpoint m = q_inner_point(c);
  const int s = g->is_directed_right() ? 1 : -1;  // g's direction along c
  const Qpoint n(-s * c.dy(), s * c.dx());          // its left normal
  const Qcurve probe = Qcurve::segment(m, Qpoint(m.x + n.x, m.y + n.y));
  const auto along = [&](const Qpoint& p) -> mpq_class {
    return ((p.x - m.x) * n.x + (p.y - m.y) * n.y) / (n.x * n.x + n.y * n.y);
  };
  mpq_class t = 1;
  for (auto it = result.edges_begin(); it != result.edges_end(); ++it) {
    const auto* e = Result::record(it);
    if (e == g || e == g->twin()) continue;
    const Q_meet meet = q_meet(probe, to_qcurve(e->curve()));
    if (meet.kind == Q_meet::POINT && along(meet.point) > 0) t = std::min(t, along(meet.point));
    if (meet.kind == Q_meet::PIECE)
      for (const Qpoint& q : {meet.piece.left(), meet.piece.right()})
        if (along(q) > 0) t = std::min(t, along(q));
  }
  for (auto it = result.vertices_begin(); it != result.vertices_end(); ++it) {
    const auto* v = Result::record(it);
    if (v->is_at_infinity()) continue;
    const Qpoint p = to_q(v->point());
    if (q_lies_on(probe, p) && along(p) > 0) t = std::min(t, along(p));
  }
  t /= 2;
  return Qpoint(m.x + t * n.x, m.y + t * n.y);
}

// A point inside face f of the result.
template <class Result>
Qpoint q_point_in_face(const Result& result, const typename Result::Face* f) {
  std::vector<const typename Result::Halfedge*> cycles{f->outer_halfedge()};
  for (auto it = const_cast<typename Result::Face*>(f)->holes_begin();
       it != const_cast<typename Result::Face*>(f)->holes_end(); ++it)
    cycles.push_back(*it);
  for (const auto* start : cycles) {
    const auto* g = start;
    do {
      if (!g->has_null_curve()) return q_point_left_of(result, g);
      g = g->next();
    } while (g != start);
  }
  // No curve bounds f: it is the whole plane less its isolated vertices,
  // which the tests put at integer points.
  return Qpoint(mpq_class(1, 3), mpq_class(1, 7));
}

template <class Red, class Blue, class Result>
::testing::AssertionResult overlay_reports_are_sound(
    const Red& red, const Blue& blue, const Result& result,
    const Recording_overlay_functor<Red, Blue, Result>& fn) {
  using R = typename Recording_overlay_functor<Red, Blue, Result>::Report;
  std::ostringstream err;
  const auto fail = [&](const std::string& what, std::size_t i) { err << "\n  " << what << " #" << i; };
  {
    const std::vector<std::string> errors = arr_validation_errors(result);
    for (const std::string& e : errors) err << "\n  result: " << e;
  }
  const std::size_t n_inf = result.number_of_vertices_at_infinity();
  if (fn.vertices.size() != result.number_of_vertices() - n_inf) err << "\n  vertex reports != finite vertices";
  if (fn.edges.size() != result.number_of_halfedges() / 2 - n_inf) err << "\n  edge reports != edges";
  if (fn.faces.size() != result.number_of_faces() - 1) err << "\n  face reports != faces - 1";
  std::set<const void*> seen;
  for (const auto* list : {&fn.vertices, &fn.edges, &fn.faces})
    for (const R& r : *list) {
      const void* key = r.cell;
      if (list == &fn.edges) key = std::min<const void*>(key, static_cast<const typename Result::Halfedge*>(r.cell)->twin(),
                                                         std::less<const void*>());
      if (!seen.insert(key).second) err << "\n  a cell reported twice";
    }
  const auto check = [&](const R& r, const Qpoint& p, const char* what, std::size_t i) {
    const Named_cell<Red> rc(r.red);
    const Named_cell<Blue> bc(r.blue);
    if (!rc.right_to_left || !bc.right_to_left) fail(std::string(what) + ": an input halfedge runs left to right", i);
    const auto at_red = locate_cell(red, p), at_blue = locate_cell(blue, p);
    std::ostringstream where;
    where << " at " << p << " (" << r.form << ", located " << at_red.first << ' ' << at_blue.first << ")";
    if (!rc.holds(at_red)) fail(std::string(what) + ": red cell does not hold its point" + where.str(), i);
    if (!bc.holds(at_blue)) fail(std::string(what) + ": blue cell does not hold its point" + where.str(), i);
  };
  for (std::size_t i = 0; i < fn.vertices.size(); ++i) {
    const auto* v = static_cast<const typename Result::Vertex*>(fn.vertices[i].cell);
    check(fn.vertices[i], to_q(v->point()), "vertex", i);
  }
  for (std::size_t i = 0; i < fn.edges.size(); ++i) {
    const auto* h = static_cast<const typename Result::Halfedge*>(fn.edges[i].cell);
    if (h->is_directed_right()) fail("edge: the result halfedge runs left to right", i);
    check(fn.edges[i], q_inner_point(to_qcurve(h->curve())), "edge", i);
  }
  for (std::size_t i = 0; i < fn.faces.size(); ++i) {
    const auto* f = static_cast<const typename Result::Face*>(fn.faces[i].cell);
    check(fn.faces[i], q_point_in_face(result, f), "face", i);
  }
  if (err.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "overlay reports:" << err.str();
}

}  // namespace VESK::test
