#pragma once
// The small exact algebra of the conic arcs and the sphere traits: the
// scaling of rational coefficients to integers, the two quadratic solvers,
// and the product comparison behind the conic code's line and orientation
// tests.
//
// Root orders, which the arcs rely on: solve_quadratic_equation writes two
// distinct roots in increasing order; quadratic_roots writes the "minus" root
// -(B + sqrt(D)) / (2A) first and the "plus" root (sqrt(D) - B) / (2A) second,
// whatever the sign of A (the arcs' PLUS_ROOT_ARC bit names the second).
//
// Number types: an integer and a rational type with sign() and compare()
// members (the rational with numerator() and denominator(), the integer with
// a free gcd that is never negative), and an algebraic type with sign, exact
// comparison and a free sqrt, constructible from both.

#include <VESK/Cartesian/Planar_predicates.h>
#include <VESK/basic.h>

#include <cassert>
#include <vector>

namespace VESK {

namespace conic_detail {

// The exact sign of any of the three number types.
template <class NT>
Sign number_sign(const NT& x) {
  if constexpr (requires { x.sign(); })
    return static_cast<Sign>(x.sign());
  else
    return kernel_detail::nt_sign(x);
}

template <class NT>
Comparison_result number_compare(const NT& x, const NT& y) {
  if constexpr (requires { x.compare(y); })
    return static_cast<Comparison_result>(x.compare(y));
  else
    return kernel_detail::nt_compare(x, y);
}

// The number type's own square root, found by argument lookup.
template <class NT>
NT number_sqrt(const NT& x) {
  return sqrt(x);
}

}  // namespace conic_detail

// The real roots of a x^2 + b x + c = 0 as Algebraic numbers, in increasing
// order. The discriminant is formed and tested in NT (integers for conic
// coefficients, rationals for sphere data); only the roots become Algebraic.
template <class Algebraic, class NT, class Out>
Out solve_quadratic_equation(const NT& a, const NT& b, const NT& c, Out out) {
  using conic_detail::number_sign;
  const Sign sa = number_sign(a);
  if (sa == ZERO) {
    if (number_sign(b) != ZERO) *out++ = Algebraic(-c) / Algebraic(b);
    return out;
  }
  const NT disc = b * b - NT(4) * a * c;
  const Sign sd = number_sign(disc);
  if (sd == NEGATIVE) return out;
  const Algebraic a2(a + a);
  if (sd == ZERO) {
    *out++ = Algebraic(-b) / a2;
    return out;
  }
  const Algebraic root = sqrt(Algebraic(disc));
  const Algebraic bb(b);
  // Dividing by a negative 2a swaps the order of the two numerators.
  if (sa == POSITIVE) {
    *out++ = -(bb + root) / a2;
    *out++ = (root - bb) / a2;
  } else {
    *out++ = (root - bb) / a2;
    *out++ = -(bb + root) / a2;
  }
  return out;
}

// Up to two roots of A x^2 + B x + C = 0 in x1 and x2, minus root first; both
// hold the root when there is one. Returns the number of roots.
template <class Algebraic>
int quadratic_roots(const Algebraic& A, const Algebraic& B, const Algebraic& C,
                    Algebraic& x1, Algebraic& x2) {
  using conic_detail::number_sign;
  if (number_sign(A) == ZERO) {
    if (number_sign(B) == ZERO) return 0;
    x1 = x2 = -C / B;
    return 1;
  }
  const Algebraic disc = B * B - Algebraic(4) * A * C;
  const Sign sd = number_sign(disc);
  if (sd == NEGATIVE) return 0;
  const Algebraic a2 = A + A;
  if (sd == ZERO) {
    x1 = x2 = -B / a2;
    return 1;
  }
  const Algebraic root = sqrt(disc);
  x1 = -(B + root) / a2;
  x2 = (root - B) / a2;
  return 2;
}

// Reads the rationals of [first, last) and writes integers with the same
// ratios: the rationals times L / G, with L the least common multiple of the
// denominators and G the gcd of the numerators (the first numerator, sign
// included, when every other one is 0). All zeros stay zeros. Returns the
// end of the output.
template <class Integer, class Rational_it, class Integer_out>
Integer_out to_integer_coefficients(Rational_it first, Rational_it last,
                                    Integer_out out) {
  std::vector<Integer> nums, dens;
  for (; first != last; ++first) {
    nums.push_back(first->numerator());
    dens.push_back(first->denominator());
  }
  if (nums.empty()) return out;
  Integer L = dens[0];
  Integer G = nums[0];
  for (std::size_t i = 1; i < nums.size(); ++i) {
    if (nums[i].sign() == 0) continue;
    L = L * dens[i] / gcd(L, dens[i]);
    G = gcd(G, nums[i]);
  }
  if (G.sign() == 0) {
    // Every numerator is 0: there is no ratio to keep and nothing to divide by.
    for (std::size_t i = 0; i < nums.size(); ++i) *out++ = Integer(0);
    return out;
  }
  for (std::size_t i = 0; i < nums.size(); ++i)
    *out++ = nums[i] * L / (G * dens[i]);
  return out;
}

// The sign of the determinant a d - b c, as the comparison of a d with c b.
template <class Algebraic>
Comparison_result compare_products(const Algebraic& a, const Algebraic& b,
                                   const Algebraic& c, const Algebraic& d) {
  return kernel_detail::det2_sign(a, b, c, d);
}

// equal_lines(a1, b1, c1, a2, b2, c2), equality as oriented lines, is the
// kernel's (Planar_predicates.h): the conic code calls it on its algebraic
// numbers.

// What the number-type traits of the conic code share over any three number
// types: conversion, square root and the quadratic equation. Objects carry no
// data and are made freely where an operation is needed.
template <class Integer_, class Rational_, class Algebraic_>
struct Algebraic_number_traits_base {
  using Integer = Integer_;
  using Rational = Rational_;
  using Algebraic = Algebraic_;

  static Algebraic convert(const Integer& i) { return Algebraic(i); }
  static Algebraic sqrt(const Algebraic& x) {
    return conic_detail::number_sqrt(x);
  }

  // For coefficients of type Integer, Rational or Algebraic.
  template <class NT, class Out>
  static Out solve_quadratic_equation(const NT& a, const NT& b, const NT& c,
                                      Out out) {
    return VESK::solve_quadratic_equation<Algebraic>(a, b, c, out);
  }

  // The real roots of an integer polynomial (degree() and coefficients by
  // index, lowest first), in increasing order: degrees 1 and 2 by
  // solve_quadratic_equation, higher ones by higher(p, out).
  template <class Polynomial, class Higher_roots, class Out>
  static Out polynomial_roots_by_degree(const Polynomial& p, Higher_roots higher,
                                        Out out) {
    const int d = p.degree();
    if (d < 1) return out;
    if (d == 1) return solve_quadratic_equation(Integer(0), p[1], p[0], out);
    if (d == 2) return solve_quadratic_equation(p[2], p[1], p[0], out);
    return higher(p, out);
  }
};

template <class Rational>
bool is_zero(const Rational& q) {
  return q.compare(Rational(0)) == 0;
}

template <class Rational>
bool is_positive(const Rational& q) {
  return q.compare(Rational(0)) > 0;
}

}  // namespace VESK
