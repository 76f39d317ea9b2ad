#pragma once
// The constant coefficient of the line through two points p and q that are
// neither on one horizontal nor on one vertical line, as one lazy node over
// px, py and the other two coefficients a = py - qy and b = qx - px:
//   c = (-px) a - py b.
// Built operation by operation, c costs four nodes, and a diagram keeps the
// line of every edge (the boundaries of triangles are such lines). This node
// keeps its four operands instead and computes the same interval, in the
// same operations under one rounding guard, and on demand the same exact
// value from the operands' exact values; then it lets them go.
//
// The operands' exact values are asked for one by one, each by its own
// iterative evaluation: one level of stack per node nested below another,
// and point coordinates are not built from these coefficients in chains.

#include <VESK/Cartesian/Lazy_kernel_nodes.h>
#include <VESK/Number_types/FPU.h>
#include <VESK/Number_types/Interval_nt.h>
#include <VESK/Number_types/Lazy_exact_nt.h>

namespace VESK {

template <class ET>
class Lazy_line_constant final
    : public Lazy_exact_nt_rep<ET>,
      public Lazy_kernel_node_pooled<ET, Lazy_line_constant<ET>, 4> {
  using NT = Lazy_exact_nt<ET>;

 public:
  Lazy_line_constant(const NT& px, const NT& py, const NT& a, const NT& b)
      : Lazy_exact_nt_rep<ET>(interval(px, py, a, b)), px_(px), py_(py), a_(a), b_(b) {
    this->check_size();
  }

 protected:
  void compute_exact() override {
    this->set_exact(constant(px_.exact(), py_.exact(), a_.exact(), b_.exact()));
    px_ = py_ = a_ = b_ = NT();
  }

 private:
  template <class T>
  static T constant(const T& px, const T& py, const T& a, const T& b) {
    return (-px) * a - py * b;
  }

  static Interval_nt<0> interval(const NT& px, const NT& py, const NT& a, const NT& b) {
    Protect_FPU_rounding upward;
    return constant(px.approx(), py.approx(), a.approx(), b.approx());
  }

  NT px_, py_, a_, b_;
};

// The line through p and q in general position, into a, b and c.
template <class ET>
void lazy_line_through(const Lazy_exact_nt<ET>& px, const Lazy_exact_nt<ET>& py,
                       const Lazy_exact_nt<ET>& qx, const Lazy_exact_nt<ET>& qy,
                       Lazy_exact_nt<ET>& a, Lazy_exact_nt<ET>& b, Lazy_exact_nt<ET>& c) {
  a = py - qy;
  b = qx - px;
  c = Lazy_exact_nt<ET>(new Lazy_line_constant<ET>(px, py, a, b));
}

}  // namespace VESK
