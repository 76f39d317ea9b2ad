#pragma once
// The definitions of Env_sphere_traits_3's non-template members and of its
// sign routines. Included by the one source file that instantiates them for
// the exact-real numbers, and by code that uses other number types.

#include <VESK/Cartesian/Intersections_3.h>
#include <VESK/Env_sphere_traits_3.h>

#include <iostream>
#include <stdexcept>
#include <vector>

namespace VESK {

// ----------------------------------------------------------- sign routines

template <class NT>
Sign sign_of_a_plus_b_sqrt_c(const NT& a, const NT& b, const NT& c) {
  using conic_detail::number_compare;
  using conic_detail::number_sign;
  const Sign sa = number_sign(a);
  if (number_sign(c) == ZERO) return sa;
  const Sign sb = number_sign(b);
  if (sa == sb) return sa;
  if (sa == ZERO) return sb;
  // opposite signs: |a| against |b| sqrt(c), both squared
  return sa * number_compare(a * a, b * b * c);
}

template <class NT>
Sign sign_of_a_plus_b_sqrt_c_plus_d_sqrt_e(const NT& a, const NT& b, const NT& d,
                                           const NT& c, const NT& e) {
  using conic_detail::number_sign;
  const Sign s1 = sign_of_a_plus_b_sqrt_c(a, b, c);
  if (number_sign(e) == ZERO) return s1;
  const Sign sd = number_sign(d);
  if (sd == s1 || s1 == ZERO) return sd;
  // opposite signs: (a + b sqrt(c))² - d² e = (a² + b² c - d² e) + 2 a b sqrt(c)
  return s1 * sign_of_a_plus_b_sqrt_c(a * a + b * b * c - d * d * e, NT(2) * a * b, c);
}

namespace detail_sphere {

template <class Algebraic, class Rational>
Algebraic squared_distance_xy(const Algebraic& x, const Algebraic& y, const Rational& cx,
                              const Rational& cy) {
  const Algebraic dx = x - Algebraic(cx), dy = y - Algebraic(cy);
  return dx * dx + dy * dy;
}

}  // namespace detail_sphere

// ------------------------------------------------------------ the boundary

template <class Conic_traits>
std::vector<Object> Env_sphere_traits_3<Conic_traits>::boundary_curves(
    const Xy_monotone_surface_3& s) const {
  using Circle_2 = typename Rat_kernel::Circle_2;
  const Circle_2 circle(project_xy(s.center()), s.squared_radius(), POSITIVE);
  std::vector<Object> halves;
  Base::make_x_monotone(Curve_2(circle), std::back_inserter(halves));
  X_monotone_curve_2 first, second;
  // A circle of squared radius <= 0 has no halves to write.
  if (halves.size() != 2 || !halves[0].assign(first) || !halves[1].assign(second))
    throw std::logic_error("Env_sphere_traits_3: a sphere without a disc has no boundary");
  std::vector<Object> out;
  if (first.has_flag(X_monotone_curve_2::BULGES_DOWN)) {  // first is the lower half
    out.push_back(make_object(Boundary_curve(first, POSITIVE)));
    out.push_back(make_object(Boundary_curve(second, NEGATIVE)));
  } else {
    out.push_back(make_object(Boundary_curve(first, NEGATIVE)));
    out.push_back(make_object(Boundary_curve(second, POSITIVE)));
  }
  return out;
}

// ------------------------------------------------------------ comparisons

template <class Conic_traits>
Comparison_result Env_sphere_traits_3<Conic_traits>::compare_z_at_point(
    const Point_2& p, const Xy_monotone_surface_3& s1, const Xy_monotone_surface_3& s2) const {
  using detail_sphere::squared_distance_xy;
  const auto c1 = s1.center(), c2 = s2.center();
  const Algebraic a1 = Algebraic(s1.squared_radius()) - squared_distance_xy(p.x(), p.y(), c1.x(), c1.y());
  const Algebraic a2 = Algebraic(s2.squared_radius()) - squared_distance_xy(p.x(), p.y(), c2.x(), c2.y());
  // Off a disc the comparison is only formal; say so, as the callers never
  // should ask there.
  if (conic_detail::number_sign(a1) == NEGATIVE) std::cout << "A1 = " << a1 << std::endl;
  if (conic_detail::number_sign(a2) == NEGATIVE) std::cout << "A2 = " << a2 << std::endl;
  // (z1 - sqrt(a1)) - (z2 - sqrt(a2))
  return sign_of_a_plus_b_sqrt_c_plus_d_sqrt_e(Algebraic(c1.z() - c2.z()), Algebraic(-1),
                                               Algebraic(1), a1, a2);
}

template <class Conic_traits>
typename Env_sphere_traits_3<Conic_traits>::Point_2
Env_sphere_traits_3<Conic_traits>::interior_point(const X_monotone_curve_2& cv) {
  const Point_2 m = Base::midpoint(cv.source(), cv.target());
  if (cv.is_vertical()) return m;
  return Point_2(cv.point_at_x(m));
}

template <class Conic_traits>
Comparison_result Env_sphere_traits_3<Conic_traits>::compare_z_over_curve(
    const X_monotone_curve_2& cv, const Xy_monotone_surface_3& s1,
    const Xy_monotone_surface_3& s2) const {
  return compare_z_at_point(interior_point(cv), s1, s2);
}

template <class Conic_traits>
typename Env_sphere_traits_3<Conic_traits>::Algebraic
Env_sphere_traits_3<Conic_traits>::z_at_point(const Point_2& p,
                                               const Xy_monotone_surface_3& s) const {
  const auto c = s.center();
  const Rational zc = c.z();
  // z² - 2 zc z + (|p - c|²_xy + zc² - R) = 0
  const Algebraic constant = detail_sphere::squared_distance_xy(p.x(), p.y(), c.x(), c.y()) +
                             Algebraic(zc * zc - s.squared_radius());
  std::vector<Algebraic> roots;
  solve_quadratic_equation<Algebraic>(Algebraic(1), Algebraic(Rational(-2) * zc), constant,
                                      std::back_inserter(roots));
  if (roots.empty())
    throw std::logic_error("Env_sphere_traits_3::z_at_point: the point is off the disc");
  if (roots.size() == 1) return roots.front();
  return is_lower_ ? roots.front() : roots.back();
}

template <class Conic_traits>
Comparison_result Env_sphere_traits_3<Conic_traits>::compare_z_on_side_of_curve(
    const X_monotone_curve_2& cv, const Xy_monotone_surface_3& s1,
    const Xy_monotone_surface_3& s2, bool below) const {
  using conic_detail::number_sign;
  const Point_2 p = interior_point(cv);
  const Algebraic &x = p.x(), &y = p.y();
  // The supporting conic's gradient at p.
  const Algebraic two(2);
  const Algebraic gx = two * cv.alg_r() * x + cv.alg_t() * y + cv.alg_u();
  const Algebraic gy = two * cv.alg_s() * y + cv.alg_t() * x + cv.alg_v();

  const Algebraic z = z_at_point(p, s1);  // the common height at p
  const auto c1 = s1.center(), c2 = s2.center();
  const Algebraic dz1 = z - Algebraic(c1.z()), dz2 = z - Algebraic(c2.z());
  const Sign sz1 = number_sign(dz1), sz2 = number_sign(dz2);
  // On a rim the sphere is vertical: only the inside of its disc exists, and
  // there the sphere falls away below the other.
  if (sz1 == ZERO || sz2 == ZERO) {
    if (sz1 == sz2) return EQUAL;
    return sz2 == ZERO ? LARGER : SMALLER;
  }
  // A sphere's height has the gradient -(dx, dy) / dz, so cQ is the sign of
  // the rate at which z1 - z2 grows when one leaves p along G.
  const Algebraic d1 = ((x - Algebraic(c1.x())) * gx + (y - Algebraic(c1.y())) * gy) / dz1;
  const Algebraic d2 = ((x - Algebraic(c2.x())) * gx + (y - Algebraic(c2.y())) * gy) / dz2;
  const Sign cq = number_sign(d2 - d1);
  // cw: -1 when G points to the left of the tangent run rightwards (above
  // the curve; the side of smaller x of a vertical tangent run upwards).
  Algebraic qx = x, qy = y + Algebraic(1);  // a vertical tangent
  if (number_sign(gy) != ZERO) {
    qx = x + Algebraic(1);
    qy = y - gx / gy;
  }
  const Sign cw = number_sign((gx * qy - gy * qx) - (gx * y - gy * x));
  return (below ? POSITIVE : NEGATIVE) * cw * cq;
}

// --------------------------------------------------------- the intersection

template <class Conic_traits>
bool Env_sphere_traits_3<Conic_traits>::conic_has_points(const Rational& r, const Rational& s,
                                                         const Rational& t, const Rational& u,
                                                         const Rational& v, const Rational& w,
                                                         bool& single) {
  using conic_detail::number_sign;
  // -4 times the determinant of the conic's symmetric matrix
  const Rational D = s * u * u + r * v * v + w * t * t - t * u * v - Rational(4) * r * s * w;
  single = number_sign(D) == ZERO;
  return number_sign(D) * number_sign(s) != NEGATIVE;
}

template <class Conic_traits>
std::vector<Object> Env_sphere_traits_3<Conic_traits>::projected_intersection(
    const Xy_monotone_surface_3& s1, const Xy_monotone_surface_3& s2) const {
  using conic_detail::number_compare;
  using conic_detail::number_sign;
  using Alg_point_2 = typename Alg_kernel::Point_2;
  std::vector<Object> out;
  const auto c1 = s1.center(), c2 = s2.center();
  const Rational x1 = c1.x(), y1 = c1.y(), z1 = c1.z(), R1 = s1.squared_radius();
  const Rational x2 = c2.x(), y2 = c2.y(), z2 = c2.z(), R2 = s2.squared_radius();
  const Rational a = x1 - x2, b = y1 - y2, c = z1 - z2;
  const Rational zero(0), two(2), four(4), eight(8);
  auto point = [&](const Algebraic& px, const Algebraic& py) {
    out.push_back(make_object(Point_2(px, py)));
  };
  auto segment = [&](const Rational& la, const Rational& lb, const Rational& lc,
                     const Alg_point_2& p, const Alg_point_2& q) {
    append_x_monotone_arcs(Curve_2(zero, zero, zero, la, lb, lc, 0, p, q),
                           std::back_inserter(out));
  };

  // ------------------------------------------- a vertical radical plane
  if (number_sign(c) == ZERO) {
    if (number_sign(b) != ZERO) {
      // The trace 2a x + 2b y = d' against sphere 1's section through both
      // centres; the whole lowest half of the circle projects onto the
      // segment, whichever envelope.
      const Rational dd = x1 * x1 + y1 * y1 - x2 * x2 - y2 * y2 + R2 - R1;
      const Rational A = four * a * a + four * b * b;
      const Rational B = -eight * x1 * b * b - four * dd * a + eight * y1 * a * b;
      const Rational C = four * b * b * (x1 * x1 + y1 * y1 - R1) + dd * dd - four * dd * y1 * b;
      std::vector<Algebraic> xs;
      solve_quadratic_equation<Algebraic>(A, B, C, std::back_inserter(xs));
      auto at = [&](const Algebraic& x) {
        return Alg_point_2(x, (Algebraic(-two * a) * x + Algebraic(dd)) / Algebraic(two * b));
      };
      if (xs.size() == 2)
        segment(two * a, two * b, -dd, at(xs[0]), at(xs[1]));
      else if (xs.size() == 1)
        out.push_back(make_object(Point_2(at(xs[0]))));
      return out;
    }
    if (number_sign(a) != ZERO) {
      // The vertical line x = d' / (2a).
      const Rational dd = x1 * x1 - x2 * x2 + R2 - R1;
      const Rational x0 = dd / (two * a);
      const Rational A = four * a * a, B = -eight * y1 * a * a;
      const Rational C = four * a * a * (x1 * x1 + y1 * y1 - R1) + dd * dd - four * dd * x1 * a;
      std::vector<Algebraic> ys;
      solve_quadratic_equation<Algebraic>(A, B, C, std::back_inserter(ys));
      if (ys.size() == 2)
        segment(two * a, zero, -dd, Alg_point_2(Algebraic(x0), ys[0]),
                Alg_point_2(Algebraic(x0), ys[1]));
      else if (ys.size() == 1)
        point(Algebraic(x0), ys[0]);
      return out;
    }
    return out;  // one centre: nothing, also for equal spheres
  }

  // ------------------------------------------------------ the slanted case
  const Rational d = x1 * x1 + y1 * y1 + z1 * z1 - x2 * x2 - y2 * y2 - z2 * z2 + R2 - R1;
  // The radical plane solved for z and put into sphere 1's equation, times
  // 4c²: always an ellipse.
  const Rational cc = c * c;
  const Rational r = four * cc + four * a * a, s = four * cc + four * b * b, t = eight * a * b;
  const Rational u = -eight * x1 * cc + eight * z1 * c * a - four * d * a;
  const Rational v = -eight * y1 * cc + eight * z1 * c * b - four * d * b;
  const Rational w = four * cc * (x1 * x1 + y1 * y1 + z1 * z1 - R1) - four * d * z1 * c + d * d;
  bool single = false;
  if (!conic_has_points(r, s, t, u, v, w, single)) return out;

  // L(x, y) = al x + ak y + aj >= 0 exactly where the circle's point above
  // (x, y) lies on both selected hemispheres.
  const bool lower = is_lower_;
  const Rational zm = (number_compare(z1, z2) == SMALLER) == lower ? z1 : z2;
  const Rational g = Rational((lower ? 1 : -1) * static_cast<int>(number_sign(c)));
  const Rational al = two * g * a, ak = two * g * b, aj = g * (two * c * zm - d);
  auto L = [&](const Alg_point_2& p) {
    return Algebraic(al) * p.cx() + Algebraic(ak) * p.cy() + Algebraic(aj);
  };
  auto whole_conic = [&] {
    append_x_monotone_arcs(Curve_2(r, s, t, u, v, w), std::back_inserter(out));
  };

  if (single) {  // the spheres touch at the centre of a point ellipse
    const Rational x0 = (two * s * u - t * v) / (t * t - four * r * s);
    const Rational y0 = -(t * x0 + v) / (two * s);
    if (number_sign(al * x0 + ak * y0 + aj) != NEGATIVE) point(Algebraic(x0), Algebraic(y0));
    return out;
  }
  if (number_sign(al) == ZERO && number_sign(ak) == ZERO) {
    // Centres on one vertical line: a horizontal circle, wholly on both
    // hemispheres or wholly off.
    if (number_sign(aj) != NEGATIVE) whole_conic();
    return out;
  }

  // The ellipse against the line L = 0.
  std::vector<Alg_point_2> ps;
  Rational A, B, x0;
  const bool slanted_line = number_sign(ak) != ZERO;
  if (slanted_line) {
    A = ak * ak * r + al * (al * s - ak * t);
    B = two * al * aj * s - ak * (aj * t + al * v - ak * u);
    const Rational C = s * aj * aj + ak * (ak * w - aj * v);
    std::vector<Algebraic> xs;
    solve_quadratic_equation<Algebraic>(A, B, C, std::back_inserter(xs));
    for (const Algebraic& x : xs)
      ps.emplace_back(x, -(Algebraic(al) * x + Algebraic(aj)) / Algebraic(ak));
  } else {
    x0 = -aj / al;
    std::vector<Algebraic> ys;
    solve_quadratic_equation<Algebraic>(s, t * x0 + v, (r * x0 + u) * x0 + w,
                                        std::back_inserter(ys));
    for (const Algebraic& y : ys) ps.emplace_back(Algebraic(x0), y);
  }

  const Curve_2 full(r, s, t, u, v, w);
  if (ps.size() == 2) {
    // The line cuts the ellipse: keep the arc on L's positive side, found
    // through a point of it on the chord's perpendicular through the middle.
    Alg_point_2 on[2];
    int n;
    if (slanted_line)
      n = full.points_at_x(Alg_point_2(Algebraic(-B / (two * A)), Algebraic(0)), on);
    else
      n = full.points_at_y(Alg_point_2(Algebraic(0), Algebraic(-(t * x0 + v) / (two * s))), on);
    if (n != 2) throw std::logic_error("Env_sphere_traits_3: the chord's middle is off the ellipse");
    const Alg_point_2& m = number_sign(L(on[0])) == POSITIVE ? on[0] : on[1];
    const int o = Alg_kernel::orientation(ps[0], m, ps[1]) == LEFT_TURN ? 1 : -1;
    append_x_monotone_arcs(Curve_2(r, s, t, u, v, w, o, ps[0], ps[1]), std::back_inserter(out));
    return out;
  }
  // The ellipse lies on one side of the line, touching it at ps[0] when
  // there is one root: the leftmost and rightmost points tell which side.
  Alg_point_2 tp[2];
  if (full.vertical_tangency_points(tp) != 2)
    throw std::logic_error("Env_sphere_traits_3: an ellipse without two vertical tangents");
  const Sign l1 = number_sign(L(tp[0]));
  if (l1 == POSITIVE || (l1 == ZERO && number_sign(L(tp[1])) == POSITIVE))
    whole_conic();
  else if (ps.size() == 1)
    out.push_back(make_object(Point_2(ps[0])));
  return out;
}

}  // namespace VESK
