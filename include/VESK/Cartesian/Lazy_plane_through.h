#pragma once
// A coefficient of the plane through three points p, q, r, as one lazy node:
// with u = p - r and v = q - r,
//   a = u.y v.z - v.y u.z,  b = u.z v.x - v.z u.x,  c = u.x v.y - v.x u.y,
//   d = -a r.x - b r.y - c r.z.
// Built operation by operation the four cost 21 nodes, and every triangle
// surface keeps its plane for the whole envelope. This node keeps the three
// points (shared records, held by the triangle anyway) and computes the
// same interval, in the same operations under one rounding guard, and on
// demand the same exact value from the points' exact coordinates; then it
// lets the points go.
//
// The coordinates' exact values are asked for one by one, each by its own
// iterative evaluation: one level of stack per such node nested below
// another, and the points of a triangle are not built from plane
// coefficients.

#include <VESK/Cartesian/Lazy_kernel_nodes.h>
#include <VESK/Number_types/FPU.h>
#include <VESK/Number_types/Interval_nt.h>
#include <VESK/Number_types/Lazy_exact_nt.h>

namespace VESK {

// Coefficient 0 to 3: a, b, c, d.
template <class ET, class Point, int Coefficient>
class Lazy_plane_through final
    : public Lazy_exact_nt_rep<ET>,
      public Lazy_kernel_node_pooled<ET, Lazy_plane_through<ET, Point, Coefficient>, 3> {
  static_assert(0 <= Coefficient && Coefficient < 4);

 public:
  Lazy_plane_through(const Point& p, const Point& q, const Point& r)
      : Lazy_exact_nt_rep<ET>(interval(p, q, r)), p_(p), q_(q), r_(r) {
    this->check_size();
  }

 private:
  void compute_exact() override {
    const Lazy_exact_nt<ET> c[9] = {p_.x(), p_.y(), p_.z(), q_.x(), q_.y(),
                                    q_.z(), r_.x(), r_.y(), r_.z()};
    const ET* e[9];
    for (int i = 0; i < 9; ++i) e[i] = &c[i].exact();
    this->set_exact(coefficient(*e[0], *e[1], *e[2], *e[3], *e[4], *e[5], *e[6], *e[7], *e[8]));
    p_ = pruned_record<Point>();
    q_ = pruned_record<Point>();
    r_ = pruned_record<Point>();
  }

  // The coefficient in the operations of the node-by-node form.
  template <class T>
  static T coefficient(const T& px, const T& py, const T& pz, const T& qx, const T& qy,
                       const T& qz, const T& rx, const T& ry, const T& rz) {
    const T ux = px - rx, uy = py - ry, uz = pz - rz;
    const T vx = qx - rx, vy = qy - ry, vz = qz - rz;
    if constexpr (Coefficient == 0) {
      return uy * vz - vy * uz;
    } else if constexpr (Coefficient == 1) {
      return uz * vx - vz * ux;
    } else if constexpr (Coefficient == 2) {
      return ux * vy - vx * uy;
    } else {
      const T a = uy * vz - vy * uz, b = uz * vx - vz * ux, c = ux * vy - vx * uy;
      return -a * rx - b * ry - c * rz;
    }
  }

  static Interval_nt<0> interval(const Point& p, const Point& q, const Point& r) {
    const Lazy_exact_nt<ET> c[9] = {p.x(), p.y(), p.z(), q.x(), q.y(), q.z(), r.x(), r.y(), r.z()};
    Protect_FPU_rounding upward;
    return coefficient(c[0].approx(), c[1].approx(), c[2].approx(), c[3].approx(), c[4].approx(),
                       c[5].approx(), c[6].approx(), c[7].approx(), c[8].approx());
  }

  Point p_;
  Point q_;
  Point r_;
};

// The coefficient of the plane through p, q, r.
template <int Coefficient, class ET, class Point>
Lazy_exact_nt<ET> lazy_plane_through(const Point& p, const Point& q, const Point& r) {
  return Lazy_exact_nt<ET>(new Lazy_plane_through<ET, Point, Coefficient>(p, q, r));
}

}  // namespace VESK
