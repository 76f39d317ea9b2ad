#pragma once
// A 2x2 minor of the coefficients of two planes p and q (a, b, c, d at
// indices 0 to 3), p[I] q[J] - q[I] p[J], as one lazy node. The projected
// line where two planes meet has three such minors as its coefficients;
// built operation by operation each costs three nodes, and a diagram keeps
// the line of every edge. This node keeps the two planes (shared records,
// held by their surfaces anyway) and computes the same interval, in the
// same operations under one rounding guard, and on demand the same exact
// value from the planes' exact coefficients; then it lets the planes go.
//
// The coefficients' exact values are asked for one by one, each by its own
// iterative evaluation: one level of stack per minor node nested below
// another, and plane coefficients are not built from minors.

#include <VESK/Cartesian/Lazy_kernel_nodes.h>
#include <VESK/Number_types/FPU.h>
#include <VESK/Number_types/Interval_nt.h>
#include <VESK/Number_types/Lazy_exact_nt.h>

namespace VESK {

template <class ET, class Plane, int I, int J>
class Lazy_plane_minor final : public Lazy_exact_nt_rep<ET>,
                               public Lazy_kernel_node_pooled<ET, Lazy_plane_minor<ET, Plane, I, J>> {
  static_assert(0 <= I && I < 4 && 0 <= J && J < 4 && I != J);

 public:
  Lazy_plane_minor(const Plane& p, const Plane& q)
      : Lazy_exact_nt_rep<ET>(interval(p, q)), p_(p), q_(q) {
    this->check_size();
  }

 private:
  void compute_exact() override {
    const Lazy_exact_nt<ET> pi = coefficient<I>(p_), pj = coefficient<J>(p_);
    const Lazy_exact_nt<ET> qi = coefficient<I>(q_), qj = coefficient<J>(q_);
    this->set_exact(pi.exact() * qj.exact() - qi.exact() * pj.exact());
    p_ = pruned_record<Plane>();
    q_ = pruned_record<Plane>();
  }

  template <int K>
  static Lazy_exact_nt<ET> coefficient(const Plane& h) {
    if constexpr (K == 0)
      return h.a();
    else if constexpr (K == 1)
      return h.b();
    else if constexpr (K == 2)
      return h.c();
    else
      return h.d();
  }

  static Interval_nt<0> interval(const Plane& p, const Plane& q) {
    const Lazy_exact_nt<ET> pi = coefficient<I>(p), pj = coefficient<J>(p);
    const Lazy_exact_nt<ET> qi = coefficient<I>(q), qj = coefficient<J>(q);
    Protect_FPU_rounding upward;
    return pi.approx() * qj.approx() - qi.approx() * pj.approx();
  }

  Plane p_;
  Plane q_;
};

// p[I] q[J] - q[I] p[J].
template <int I, int J, class ET, class Plane>
Lazy_exact_nt<ET> lazy_plane_minor(const Plane& p, const Plane& q) {
  return Lazy_exact_nt<ET>(new Lazy_plane_minor<ET, Plane, I, J>(p, q));
}

}  // namespace VESK
