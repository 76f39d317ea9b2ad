#pragma once
// Seeded random spheres for sphere-traits and envelope tests, over mpq_class
// (Q_sphere), with small rational data where the degenerate configurations
// of sphere diagrams are common. Each sphere after the first is either fresh
// or made from an earlier one (its partner):
//   touching outside or inside, nested inside it without touching, equal to
//   it, sharing its centre, sharing its z-centre (a vertical radical plane),
//   or with its centre on the same vertical line.
// Touching needs rational radii, so spheres made that way have r2 = rho²
// and are moved along rational unit directions (Pythagorean quadruples);
// fresh spheres may have any positive rational r2. Every r2 is positive.

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "support/Exact_sphere_oracle.h"

namespace VESK::test {

struct Sphere_relation {
  enum Kind { FRESH, TOUCH_OUTSIDE, TOUCH_INSIDE, NESTED, EQUAL, SAME_CENTRE, EQUAL_Z,
              VERTICAL_LINE };
  Kind kind = FRESH;
  int partner = -1;  // the earlier sphere it was made from
};

class Random_spheres {
 public:
  explicit Random_spheres(unsigned seed) : gen_(seed) {}

  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  bool one_in(int n) { return uniform(0, n - 1) == 0; }
  std::mt19937& generator() { return gen_; }

  // A rational in [lo, hi] with denominator 1 or 2.
  mpq_class small_rational(int lo, int hi) {
    mpq_class q(uniform(2 * lo, 2 * hi), 2);
    q.canonicalize();
    return q;
  }

  // Centre in [-3, 3]³ in halves, radius rho in [1/4, 3] in quarters (r2 =
  // rho²), or, one time in three, an integer r2 in [1, 9].
  Q_sphere fresh_sphere() {
    Q_sphere s{small_rational(-3, 3), small_rational(-3, 3), small_rational(-3, 3), 0};
    if (one_in(3)) {
      s.r2 = uniform(1, 9);
    } else {
      const mpq_class rho = small_rational(1, 6) / 2;
      s.r2 = rho * rho;
    }
    return s;
  }

  // A rational unit vector: a Pythagorean quadruple, permuted, with signs.
  std::array<mpq_class, 3> unit_direction() {
    static const int quads[][4] = {{0, 0, 1, 1}, {0, 3, 4, 5}, {1, 2, 2, 3},
                                   {2, 3, 6, 7}, {1, 4, 8, 9}, {4, 4, 7, 9}};
    const int* q = quads[uniform(0, 5)];
    std::array<int, 3> c{q[0], q[1], q[2]};
    std::shuffle(c.begin(), c.end(), gen_);
    std::array<mpq_class, 3> out;
    for (int i = 0; i < 3; ++i) {
      out[i] = mpq_class(one_in(2) ? -c[i] : c[i], q[3]);
      out[i].canonicalize();
    }
    return out;
  }

  // n spheres; why, when given, receives how each was made.
  std::vector<Q_sphere> spheres(int n, std::vector<Sphere_relation>* why = nullptr) {
    std::vector<Q_sphere> out;
    if (why) why->clear();
    while (static_cast<int>(out.size()) < n) {
      Sphere_relation rel;
      Q_sphere s = fresh_sphere();
      if (!out.empty() && !one_in(3)) {
        rel.partner = uniform(0, static_cast<int>(out.size()) - 1);
        rel.kind = static_cast<Sphere_relation::Kind>(uniform(1, 7));
        s = related(out[rel.partner], rel.kind);
      }
      out.push_back(s);
      if (why) why->push_back(rel);
    }
    return out;
  }

  // A rational point of the box, on the half-grid or with denominators up
  // to 6.
  Qpoint point(const Q_box& box) {
    auto coordinate = [&](const mpq_class& lo, const mpq_class& hi) {
      const int den = one_in(2) ? 2 : uniform(1, 6);
      mpq_class t(uniform(0, 24 * den), 24 * den);
      return mpq_class(lo + t * (hi - lo));
    };
    return {coordinate(box.lo.x, box.hi.x), coordinate(box.lo.y, box.hi.y)};
  }

 private:
  // The radius when r2 = rho², otherwise a rational in quarters just below
  // sqrt(r2), small enough to nest inside it.
  static mpq_class radius_below(const Q_sphere& s) {
    mpq_class rho(static_cast<long>(std::floor(std::sqrt(s.r2.get_d()) * 4)), 4);
    rho.canonicalize();
    while (rho * rho > s.r2) rho -= mpq_class(1, 4);
    return rho;
  }
  static bool rational_radius(const Q_sphere& s, mpq_class& rho) {
    rho = radius_below(s);
    return rho * rho == s.r2;
  }

  Q_sphere related(const Q_sphere& e, Sphere_relation::Kind& kind) {
    Q_sphere s = fresh_sphere();
    const std::array<mpq_class, 3> u = unit_direction();
    auto moved = [&](const mpq_class& t) {
      return Q_sphere{e.x + t * u[0], e.y + t * u[1], e.z + t * u[2], 0};
    };
    switch (kind) {
      case Sphere_relation::TOUCH_OUTSIDE:
      case Sphere_relation::TOUCH_INSIDE:
      case Sphere_relation::NESTED: {
        mpq_class rho_e;
        // Touching needs the partner's radius; any radius below it nests.
        if (!rational_radius(e, rho_e)) kind = Sphere_relation::NESTED;
        if (rho_e <= 0) {
          kind = Sphere_relation::FRESH;
          return s;
        }
        mpq_class rho = small_rational(1, 4) / 2;  // 1/4 .. 2
        if (kind != Sphere_relation::TOUCH_OUTSIDE)
          while (rho >= rho_e) rho /= 2;
        mpq_class t = rho_e - rho;
        if (kind == Sphere_relation::TOUCH_OUTSIDE) t = rho_e + rho;
        if (kind == Sphere_relation::NESTED) t /= 2;
        s = moved(t);
        s.r2 = rho * rho;
        return s;
      }
      case Sphere_relation::EQUAL:
        return e;
      case Sphere_relation::SAME_CENTRE:
        s.x = e.x;
        s.y = e.y;
        s.z = e.z;
        if (s.r2 == e.r2) s.r2 += 1;
        return s;
      case Sphere_relation::EQUAL_Z:
        s.z = e.z;
        return s;
      case Sphere_relation::VERTICAL_LINE:
        s.x = e.x;
        s.y = e.y;
        if (s.z == e.z) s.z += 1;
        return s;
      case Sphere_relation::FRESH:
        break;
    }
    return s;
  }

  std::mt19937 gen_;
};

}  // namespace VESK::test
