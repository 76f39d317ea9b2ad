#pragma once
// The crossing point of two lines a1 x + b1 y + c1 = 0 and a2 x + b2 y + c2 = 0
// as lazy numbers of one node per coordinate:
//   x = (b1 c2 - b2 c1) / (a1 b2 - a2 b1),  y = (a2 c1 - a1 c2) / (a1 b2 - a2 b1).
// Built operation by operation, the two coordinates cost eleven nodes, and
// every diagram vertex keeps them as long as its point lives. This node keeps
// the two lines instead (shared records, held by their curves anyway) and
// computes the same interval, in the same operations under one rounding
// guard, and on demand the same exact value from the lines' exact
// coefficients; then it lets the lines go.
//
// The caller has decided that the lines cross (a1 b2 - a2 b1 is not 0).
// The coefficients' exact values are asked for one by one, each by its own
// iterative evaluation: this adds one level of stack per crossing node
// nested below another, which the lines of a diagram never chain deeply.

#include <VESK/Cartesian/Lazy_kernel_nodes.h>
#include <VESK/Number_types/FPU.h>
#include <VESK/Number_types/Interval_nt.h>
#include <VESK/Number_types/Lazy_exact_nt.h>

namespace VESK {

// Coordinate 0 is x, 1 is y.
template <class ET, class Line, int Coordinate>
class Lazy_line_crossing final : public Lazy_exact_nt_rep<ET>,
                                 public Lazy_kernel_node_pooled<ET, Lazy_line_crossing<ET, Line, Coordinate>> {
  static_assert(Coordinate == 0 || Coordinate == 1);

 public:
  Lazy_line_crossing(const Line& l1, const Line& l2)
      : Lazy_exact_nt_rep<ET>(interval(l1, l2)), l1_(l1), l2_(l2) {
    this->check_size();
  }

 protected:
  void compute_exact() override {
    ET v = numerator(l1_.ca().exact(), l1_.cb().exact(), l1_.cc().exact(), l2_.ca().exact(),
                     l2_.cb().exact(), l2_.cc().exact());
    this->set_exact(v);
    l1_ = pruned_record<Line>();
    l2_ = pruned_record<Line>();
  }

 private:
  // The coordinate in the operations of the node-by-node form, the
  // denominator computed once.
  template <class T>
  static T numerator(const T& a1, const T& b1, const T& c1, const T& a2, const T& b2,
                     const T& c2) {
    const T d = a1 * b2 - a2 * b1;
    if constexpr (Coordinate == 0)
      return (b1 * c2 - b2 * c1) / d;
    else
      return (a2 * c1 - a1 * c2) / d;
  }

  static Interval_nt<0> interval(const Line& l1, const Line& l2) {
    Protect_FPU_rounding upward;
    return numerator(l1.ca().approx(), l1.cb().approx(), l1.cc().approx(), l2.ca().approx(),
                     l2.cb().approx(), l2.cc().approx());
  }

  Line l1_;
  Line l2_;
};

// The crossing of l1 and l2 into x and y.
template <class ET, class Line>
void lazy_line_crossing(const Line& l1, const Line& l2, Lazy_exact_nt<ET>& x,
                        Lazy_exact_nt<ET>& y) {
  x = Lazy_exact_nt<ET>(new Lazy_line_crossing<ET, Line, 0>(l1, l2));
  y = Lazy_exact_nt<ET>(new Lazy_line_crossing<ET, Line, 1>(l1, l2));
}

}  // namespace VESK
