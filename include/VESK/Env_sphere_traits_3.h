#pragma once
// The surface traits of the sphere diagrams: the conic curve traits plus the
// surface operations of the envelope algorithm on spheres with rational
// centres and squared radii.
//
// - A sphere is seen through the hemisphere facing the envelope: for the
//   lower envelope z = zc - sqrt(A) over its closed disc, with A = R - (x -
//   xc)² - (y - yc)². It is its own and only xy-monotone piece;
//   make_xy_monotone also records which envelope is computed (the traits are
//   reached through const pointers, so the flag is mutable).
// - A projected boundary is written as two Objects holding a Boundary_curve:
//   the lower and the upper half of the projected circle, each with the side
//   on which the disc lies, seen from the arc's left end to its right end
//   (+1 above the lower half, -1 below the upper half).
// - Projected intersections are Objects holding an Intersection_curve (an
//   x-monotone arc with multiplicity 1) or a Point_2: the projection of the
//   part of the two spheres' common circle that lies on both selected
//   hemispheres. Spheres with one centre give nothing.
// - Comparisons answer -1 when the first sphere is lower, 0 when equal, +1
//   when higher; every sign is exact. The height comparisons square instead
//   of taking roots of expressions (sign_of_a_plus_b_sqrt_c...). A height
//   asked at a point off a disc writes "A1 = " or "A2 = " and the value to
//   the standard output and goes on with the formal sign.
// - A sphere whose squared radius is not positive has no disc: its boundary
//   throws std::logic_error (the spheres file reader rejects such spheres).
//
// Template parameter: the conic traits (Conic_traits_2 over the rational and
// algebraic kernels and the number-type traits). The work is done by the
// non-template members (Envelope_3/Env_sphere_traits_3_impl.h), compiled once
// over the exact-real library in src/geometry/Env_sphere_traits_3.cpp; the
// members over output iterators only copy their results out.
//
// Not included by any header that the triangle and plane code includes.

#include <VESK/Conic_traits_2.h>
#include <VESK/Exact_real_kernels.h>
#include <VESK/KAVU/Expr.h>
#include <VESK/Support/Object.h>
#include <VESK/basic.h>

#include <utility>
#include <vector>

namespace VESK {

// The sign of a + b sqrt(c), c not negative.
template <class NT>
Sign sign_of_a_plus_b_sqrt_c(const NT& a, const NT& b, const NT& c);

// The sign of a + b sqrt(c) + d sqrt(e), c and e not negative (note the
// order of the arguments).
template <class NT>
Sign sign_of_a_plus_b_sqrt_c_plus_d_sqrt_e(const NT& a, const NT& b, const NT& d,
                                           const NT& c, const NT& e);

template <class Conic_traits>
class Env_sphere_traits_3 : public Conic_traits {
 public:
  using Base = Conic_traits;
  using Rat_kernel = typename Base::Rat_kernel;
  using Alg_kernel = typename Base::Alg_kernel;
  using Nt_traits = typename Base::Nt_traits;
  using Rational = typename Nt_traits::Rational;
  using Algebraic = typename Nt_traits::Algebraic;
  using Curve_2 = typename Base::Curve_2;
  using X_monotone_curve_2 = typename Base::X_monotone_curve_2;
  using Point_2 = typename Base::Point_2;
  using Multiplicity = typename Base::Multiplicity;
  using Boundary_curve = std::pair<X_monotone_curve_2, Sign>;
  using Intersection_curve = std::pair<X_monotone_curve_2, Multiplicity>;
  using Sphere_3 = typename Rat_kernel::Sphere_3;
  using Surface_3 = Sphere_3;
  using Xy_monotone_surface_3 = Sphere_3;

  template <class OutputIterator>
  OutputIterator make_xy_monotone(const Surface_3& s, bool is_lower, OutputIterator out) const {
    is_lower_ = is_lower;
    *out++ = s;
    return out;
  }
  bool is_lower() const { return is_lower_; }

  // The lower half-circle with side +1 and the upper one with side -1, in the
  // order the conic traits cut the circle.
  std::vector<Object> boundary_curves(const Xy_monotone_surface_3& s) const;
  template <class OutputIterator>
  OutputIterator projected_boundary(const Xy_monotone_surface_3& s, OutputIterator out) const {
    for (const Object& o : boundary_curves(s)) *out++ = o;
    return out;
  }

  std::vector<Object> projected_intersection(const Xy_monotone_surface_3& s1,
                                             const Xy_monotone_surface_3& s2) const;
  template <class OutputIterator>
  OutputIterator projected_intersections(const Xy_monotone_surface_3& s1,
                                         const Xy_monotone_surface_3& s2,
                                         OutputIterator out) const {
    for (const Object& o : projected_intersection(s1, s2)) *out++ = o;
    return out;
  }

  // The order of the lower hemispheres' heights above p, whatever the flag.
  Comparison_result compare_z_at_point(const Point_2& p, const Xy_monotone_surface_3& s1,
                                       const Xy_monotone_surface_3& s2) const;
  // At interior_point(cv); over a curve above which the spheres do not cross.
  Comparison_result compare_z_over_curve(const X_monotone_curve_2& cv,
                                         const Xy_monotone_surface_3& s1,
                                         const Xy_monotone_surface_3& s2) const;
  // Just above cv (below set: just below it; the side of smaller x, larger
  // x, of a vertical arc), for two spheres that meet along cv. Where cv runs
  // on a sphere's rim only the inside of that disc exists, and the answer
  // ignores below.
  Comparison_result compare_z_on_side_of_curve(const X_monotone_curve_2& cv,
                                               const Xy_monotone_surface_3& s1,
                                               const Xy_monotone_surface_3& s2,
                                               bool below) const;

  // A point of cv strictly between its ends, with no conic ids.
  static Point_2 interior_point(const X_monotone_curve_2& cv);
  // The height of s's selected hemisphere above p, which lies on its disc.
  Algebraic z_at_point(const Point_2& p, const Xy_monotone_surface_3& s) const;

  // The x-monotone pieces of arc: each curve as an Intersection_curve of
  // multiplicity 1, any point as a Point_2.
  template <class OutputIterator>
  static OutputIterator append_x_monotone_arcs(const Curve_2& arc, OutputIterator out) {
    std::vector<Object> pieces;
    Base::make_x_monotone(arc, std::back_inserter(pieces));
    for (const Object& o : pieces) {
      X_monotone_curve_2 xc;
      Point_2 p;
      if (o.assign(xc))
        *out++ = make_object(Intersection_curve(xc, 1));
      else if (o.assign(p))
        *out++ = make_object(p);
    }
    return out;
  }

  // For an ellipse r x² + s y² + t x y + u x + v y + w = 0 (t² < 4 r s):
  // whether it has a real point; single tells that it is one point.
  static bool conic_has_points(const Rational& r, const Rational& s, const Rational& t,
                               const Rational& u, const Rational& v, const Rational& w,
                               bool& single);

 private:
  mutable bool is_lower_ = true;
};

// The sphere diagrams' traits over the exact-real library.
using Exact_sphere_traits_3 = Env_sphere_traits_3<
    Conic_traits_2<Rational_kernel, Algebraic_kernel, KAVU_algebraic_number_traits>>;

extern template class Env_sphere_traits_3<
    Conic_traits_2<Rational_kernel, Algebraic_kernel, KAVU_algebraic_number_traits>>;
extern template Sign sign_of_a_plus_b_sqrt_c(const KAVU::Expr&, const KAVU::Expr&,
                                             const KAVU::Expr&);
extern template Sign sign_of_a_plus_b_sqrt_c_plus_d_sqrt_e(const KAVU::Expr&, const KAVU::Expr&,
                                                           const KAVU::Expr&, const KAVU::Expr&,
                                                           const KAVU::Expr&);

}  // namespace VESK
