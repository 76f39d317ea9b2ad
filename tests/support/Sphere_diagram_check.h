#pragma once
// Checks of a spheres minimization diagram (curves: x-monotone conic arcs
// with algebraic points) against the exact sphere oracle
// (Exact_sphere_oracle.h), for tests. Surfaces are named by a tag (tag_of:
// the index of its input sphere).
//
// - Sample points are rational: a grid and seeded random points over the
//   discs' bounding box, and for every face a point strictly inside it,
//   found next to the middle of one of its boundary arcs (a double estimate
//   one small step off the arc, read as the rational it is) and confirmed by
//   point location. Each sample is located in the diagram, and the located
//   vertex's, edge's or face's list must equal the set of the lowest input
//   spheres there.
// - Structure: the validator, every feature's data are set, both halfedges
//   of an edge carry equal lists, and the own flag bits say what the lists
//   say.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <VESK/Arrangement_2/Arr_hole_descent_point_location.h>
#include <VESK/Conic_traits_2/Conic_x_monotone_arc_2.h>
#include <VESK/KAVU/BigRat.h>

#include "support/Arr_validator.h"
#include "support/Envelope_check_tools.h"
#include "support/Exact_sphere_oracle.h"
#include "support/Random_spheres.h"

namespace VESK::test {

template <class Diagram>
class Sphere_diagram_check {
 public:
  using Surface = typename Diagram::Vertex::Surface;
  using Point_2 = typename Diagram::Point_2;
  using Curve = typename Diagram::X_monotone_curve_2;
  using Algebraic = typename Point_2::Algebraic;
  using Tag_of = std::function<int(const Surface&)>;

  Sphere_diagram_check(std::vector<Q_sphere> input, Tag_of tag_of, unsigned seed,
                       int grid = 9, int random_points = 40)
      : input_(std::move(input)), tag_of_(std::move(tag_of)) {
    const Q_box box = disc_bounding_box(input_);
    for (int i = 0; i <= grid; ++i)
      for (int j = 0; j <= grid; ++j)
        samples_.push_back({box.lo.x + (box.hi.x - box.lo.x) * mpq_class(i, grid),
                            box.lo.y + (box.hi.y - box.lo.y) * mpq_class(j, grid)});
    Random_spheres rnd(seed);
    for (int k = 0; k < random_points; ++k) samples_.push_back(rnd.point(box));
  }

  // Every mismatch and broken invariant, as text (empty when all holds).
  std::vector<std::string> errors(const Diagram& d) const {
    std::vector<std::string> out = arr_validation_errors(d);
    auto fail = [&](const std::string& s) {
      if (out.size() < 12) out.push_back(s);
    };
    const Arr_hole_descent_point_location<Diagram> pl(d);
    for (const Qpoint& p : samples_) compare_located(pl, p, fail);

    for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v)
      if (!v->is_at_infinity() && !v->is_data_set()) fail("vertex " + text(v->point()) + ": data not set");
    for (auto e = d.edges_begin(); e != d.edges_end(); ++e) {
      if (e->has_null_curve()) continue;
      const std::string at = "edge at " + text(middle(e->curve()));
      if (!e->is_data_set() || !e->twin()->is_data_set()) fail(at + ": data not set");
      if (tags(*e) != tags(*e->twin())) fail(at + ": its halfedges differ");
    }
    // Faces: a point beside each side of every edge, until each face has one.
    std::set<const void*> sampled;
    for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h) {
      if (h->has_null_curve() || h->face()->is_fictitious()) continue;
      const void* f = &*h->face();
      if (sampled.count(f)) continue;
      if (!h->face()->is_data_set()) fail("a face without data");
      if (const auto p = beside(pl, *h)) {
        sampled.insert(f);
        compare_located(pl, *p, fail);
      }
    }
    // Without any arc the one face is sampled by the grid.
    if (!sampled.empty())
      for (auto f = d.faces_begin(); f != d.faces_end(); ++f)
        if (!f->is_fictitious() && !sampled.count(&*f)) fail("no point found inside a face");
    check_bits(d, fail);
    return out;
  }

  ::testing::AssertionResult holds(const Diagram& d) const { return as_assertion(errors(d)); }

  template <class Record>
  std::vector<int> tags(const Record& r) const {
    return list_tags(r, tag_of_);
  }

  static Point_2 to_point(const Qpoint& p) {
    return Point_2(Algebraic(KAVU::BigRat(p.x.get_mpq_t())), Algebraic(KAVU::BigRat(p.y.get_mpq_t())));
  }

 private:
  static double dbl(const Algebraic& x) { return conic_detail::number_to_double(x); }

  static std::string text(const Point_2& p) {
    std::ostringstream os;
    os << '(' << dbl(p.x()) << ", " << dbl(p.y()) << ')';
    return os.str();
  }
  static std::string text(const Qpoint& p) {
    std::ostringstream os;
    os << p;
    return os.str();
  }

  // The arc's point above the middle of its x-range (of its y-range when
  // vertical), exactly.
  static Point_2 middle(const Curve& cv) {
    const Point_2 m((cv.left().x() + cv.right().x()) / Algebraic(2),
                    (cv.left().y() + cv.right().y()) / Algebraic(2));
    return cv.is_vertical() ? m : Point_2(cv.point_at_x(m));
  }

  // A rational point in h's face, a small step off the middle of h's arc on
  // the side of the face, confirmed by point location.
  template <class Halfedge>
  std::optional<Qpoint> beside(const Arr_hole_descent_point_location<Diagram>& pl,
                           const Halfedge& h) const {
    const Curve& cv = h.curve();
    const Point_2 m = middle(cv);
    const double x = dbl(m.x()), y = dbl(m.y());
    // The conic's gradient, normal to the arc; both directions are tried.
    const double gx = 2 * dbl(cv.alg_r()) * x + dbl(cv.alg_t()) * y + dbl(cv.alg_u());
    const double gy = 2 * dbl(cv.alg_s()) * y + dbl(cv.alg_t()) * x + dbl(cv.alg_v());
    const double norm = std::hypot(gx, gy);
    if (!(norm > 0)) return std::nullopt;
    for (double eps = 0.25; eps > 1e-12; eps /= 4)
      for (int side : {1, -1}) {
        const Qpoint p{mpq_class(x + side * eps * gx / norm), mpq_class(y + side * eps * gy / norm)};
        const Object o = pl.locate(to_point(p));
        typename Diagram::Face_const_handle f;
        if (o.assign(f) && &*f == &*h.face()) return p;
      }
    return std::nullopt;
  }

  template <class Fail>
  void compare_located(const Arr_hole_descent_point_location<Diagram>& pl, const Qpoint& p,
                       Fail& fail) const {
    const Object o = pl.locate(to_point(p));
    typename Diagram::Vertex_const_handle v;
    typename Diagram::Halfedge_const_handle e;
    typename Diagram::Face_const_handle f;
    if (o.assign(v))
      compare(*v, p, "vertex", fail);
    else if (o.assign(e))
      compare(*e, p, "edge", fail);
    else if (o.assign(f))
      compare(*f, p, "face", fail);
    else
      fail("no cell located at " + text(p));
  }

  template <class Record, class Fail>
  void compare(const Record& r, const Qpoint& p, const char* what, Fail& fail) const {
    const std::vector<int> t = tags(r);
    const std::set<int> got(t.begin(), t.end());
    std::set<int> want;
    for (std::size_t i : lowest_spheres(input_, p)) want.insert(static_cast<int>(i));
    if (got != want) fail(list_mismatch(what, p, got, want));
  }

  template <class Fail>
  void check_bits(const Diagram& d, Fail& fail) const {
    const auto tags_of = [&](const auto& r) { return tags(r); };
    const auto where = [&](const auto& r) {
      if constexpr (requires { r.target(); })
        return "the halfedge at " + text(middle(r.curve()));
      else
        return "the isolated vertex " + text(r.point());
    };
    check_own_bits(d, tags_of, where, fail);
  }

  std::vector<Q_sphere> input_;
  Tag_of tag_of_;
  std::vector<Qpoint> samples_;
};

}  // namespace VESK::test
