#pragma once
// Lazy exact numbers: exact rationals at nearly the speed of interval
// arithmetic.
//
// A Lazy_exact_nt is a handle to a reference-counted node of a DAG. Every
// operation builds a new node and computes, at once, an interval that
// encloses the exact result; the exact value (ET, a Gmpq) is computed only
// when a test cannot be decided on the intervals, or when it is asked for,
// and at most once per node. When a node gets its exact value its interval
// is tightened to the enclosure of that value and its operands are replaced
// by the shared zero node, so that the graph below can be freed.
//
// Tests (sign, compare, <, ==, ...) are filtered: the same node answers at
// once, a certain interval answer is used, and only an uncertain one falls
// back to the exact values. They are never wrong and never throw, except
// where an exact value does not exist: a quotient by exactly 0, or a number
// made from an infinite or NaN double, throws std::domain_error when its
// exact value is needed.
//
// The nodes of the operations and of the constants come from one free list
// per node type (KAVU's slab pools, plain new and delete in the sanitize
// build): a DAG is built and freed node by node, far too often for malloc.
//
// Numbers are immutable values; compound assignments rebind the handle.
// Nothing is thread-safe. Node classes are instantiated for ET = Gmpq in
// Lazy_exact_nt.cpp, where the exact evaluation and the destruction of
// graphs (both iterative, so deep chains cannot exhaust the stack) live.

#include <VESK/Number_types/Bounded_double.h>
#include <VESK/Number_types/Gmpq.h>
#include <VESK/Number_types/Interval_nt.h>
#include <VESK/KAVU/BlockPool.h>
#include <VESK/Number_types/To_interval.h>
#include <VESK/basic.h>

#include <cassert>
#include <concepts>
#include <iosfwd>
#include <type_traits>

namespace VESK {

template <class ET>
class Lazy_exact_nt;

// count: the number of handles and parent nodes holding the node.
struct Rep {
  int count = 1;
  virtual ~Rep() = default;
};

struct Depth_base {};

// A node with an approximation AT and, once computed, an exact value ET;
// E2A gives the tight approximation of an exact value.
template <class AT, class ET, class E2A>
class Lazy_rep : public Rep, public Depth_base {
 public:
  const AT& approx() const { return approx_; }
  const ET& exact() {
    if (!exact_) force_exact();
    return *exact_;
  }
  bool has_exact() const { return exact_ != nullptr; }

  // Releases one hold on r; the last one frees r and whatever only r held.
  static void release(Lazy_rep* r) noexcept {
    if (r && --r->count == 0) destroy(r);
  }

 protected:
  explicit Lazy_rep(const AT& a) : approx_(a) {}
  Lazy_rep(const AT& a, const ET& e);
  ~Lazy_rep() override;

  // Computes this node's exact value from its operands' exact values, which
  // are all present when it is called, then tightens and prunes.
  virtual void compute_exact() = 0;
  // The operand nodes (at most two, the second first).
  virtual int operands(Lazy_rep* out[2]) const;
  // Hands over the holds on the operands and leaves the operand handles
  // null; used by destroy so that freeing a deep graph needs no recursion.
  virtual int take_operands(Lazy_rep* out[2]);

  // Stores the exact value; the interval becomes the tight enclosure unless
  // it was a point already (then it is the exact value).
  void set_exact(const ET& e);

 private:
  void force_exact();
  static void destroy(Lazy_rep* r) noexcept;

  AT approx_;
  ET* exact_ = nullptr;
};

template <class ET>
using Lazy_rep_of = Lazy_rep<Interval_nt<0>, ET, To_interval<ET>>;

// The shared zero node: the default value and every pruned operand.
template <class ET>
class Lazy_rep_0 final : public Lazy_rep_of<ET> {
 public:
  Lazy_rep_0() : Lazy_rep_of<ET>(Interval_nt<0>(0)) {}

 protected:
  void compute_exact() override;
};

template <class ET>
class Lazy_exact_nt_rep : public Lazy_rep_of<ET> {
  using Base = Lazy_rep_of<ET>;

 protected:
  using Base::Base;
};

// A double d, held as its point interval [d, d].
template <class ET>
class Lazy_exact_Cst final : public Lazy_exact_nt_rep<ET>,
                             public KAVU::Pooled<Lazy_exact_Cst<ET>, KAVU::SlabPool> {
 public:
  explicit Lazy_exact_Cst(double d) : Lazy_exact_nt_rep<ET>(Interval_nt<0>(d)) {}

 protected:
  void compute_exact() override;
};

// An int i, held as its point interval [i, i].
template <class ET>
class Lazy_exact_Int_Cst final : public Lazy_exact_nt_rep<ET>,
                                 public KAVU::Pooled<Lazy_exact_Int_Cst<ET>, KAVU::SlabPool> {
 public:
  explicit Lazy_exact_Int_Cst(int i) : Lazy_exact_nt_rep<ET>(Interval_nt<0>(i)) {}

 protected:
  void compute_exact() override;
};

// An exact value, held with its tight interval.
template <class ET>
class Lazy_exact_Ex_Cst final : public Lazy_exact_nt_rep<ET>,
                                public KAVU::Pooled<Lazy_exact_Ex_Cst<ET>, KAVU::SlabPool> {
 public:
  explicit Lazy_exact_Ex_Cst(const ET& e)
      : Lazy_exact_nt_rep<ET>(To_interval<ET>()(e), e) {}

 protected:
  void compute_exact() override;
};

template <class ET>
class Lazy_exact_unary : public Lazy_exact_nt_rep<ET> {
 public:
  const Lazy_exact_nt<ET>& op() const { return op_; }

 protected:
  Lazy_exact_unary(const Interval_nt<0>& i, const Lazy_exact_nt<ET>& a)
      : Lazy_exact_nt_rep<ET>(i), op_(a) {}
  int operands(Lazy_rep_of<ET>* out[2]) const override;
  int take_operands(Lazy_rep_of<ET>* out[2]) override;
  void prune();

  Lazy_exact_nt<ET> op_;
};

template <class ET>
class Lazy_exact_binary : public Lazy_exact_nt_rep<ET> {
 public:
  const Lazy_exact_nt<ET>& op1() const { return op1_; }
  const Lazy_exact_nt<ET>& op2() const { return op2_; }

 protected:
  Lazy_exact_binary(const Interval_nt<0>& i, const Lazy_exact_nt<ET>& a,
                    const Lazy_exact_nt<ET>& b)
      : Lazy_exact_nt_rep<ET>(i), op1_(a), op2_(b) {}
  int operands(Lazy_rep_of<ET>* out[2]) const override;
  int take_operands(Lazy_rep_of<ET>* out[2]) override;
  void prune();

  Lazy_exact_nt<ET> op1_;
  Lazy_exact_nt<ET> op2_;  // released before op1_
};

template <class ET> class Lazy_exact_Opp;
template <class ET> class Lazy_exact_Abs;
template <class ET> class Lazy_exact_Add;
template <class ET> class Lazy_exact_Sub;
template <class ET> class Lazy_exact_Mul;
template <class ET> class Lazy_exact_Div;

// With VESK_COUNT_FILTER_DECISIONS defined (a build option), every test
// counts whether the approximations decided it (the intervals, or for a
// whole test the error bounds of its first stage) or the exact values had
// to; otherwise the count compiles to nothing.
struct Filter_decisions {
  long by_intervals = 0;
  long by_exact_values = 0;
  double share_by_intervals() const {
    const long all = by_intervals + by_exact_values;
    return all > 0 ? double(by_intervals) / double(all) : 1.0;
  }
};
inline Filter_decisions filter_decisions;

namespace lazy_detail {
// Passes a test's interval answer through, counted; nothing when off.
template <class T>
Uncertain<T> counted(const Uncertain<T>& r) {
#ifdef VESK_COUNT_FILTER_DECISIONS
  ++(r.is_certain() ? filter_decisions.by_intervals : filter_decisions.by_exact_values);
#endif
  return r;
}
}  // namespace lazy_detail

// Relative width below which to_double trusts an interval's midpoint.
inline double relative_precision_of_to_double = 0.00001;

template <class ET>
class Lazy_exact_nt {
 public:
  using Exact_type = ET;
  using Approximate_type = Interval_nt<0>;
  using Self_rep = Lazy_rep_of<ET>;

  // The shared zero node (never freed: handles destroyed during static
  // destruction may still release it).
  static Self_rep* zero();

  Lazy_exact_nt() : rep_(zero()) { ++rep_->count; }
  Lazy_exact_nt(int i) : rep_(new Lazy_exact_Int_Cst<ET>(i)) {}
  Lazy_exact_nt(double d) : rep_(new Lazy_exact_Cst<ET>(d)) {}
  Lazy_exact_nt(const ET& e) : rep_(new Lazy_exact_Ex_Cst<ET>(e)) {}
  // Takes over a new node (count 1).
  explicit Lazy_exact_nt(Self_rep* r) noexcept : rep_(r) {}

  Lazy_exact_nt(const Lazy_exact_nt& o) noexcept : rep_(o.rep_) { ++rep_->count; }
  Lazy_exact_nt& operator=(const Lazy_exact_nt& o) noexcept {
    ++o.rep_->count;
    Self_rep::release(rep_);
    rep_ = o.rep_;
    return *this;
  }
  ~Lazy_exact_nt() { Self_rep::release(rep_); }

  // The current interval (tight once the exact value is known).
  const Interval_nt<0>& approx() const { return rep_->approx(); }
  // The exact value, computed on the first call.
  const ET& exact() const { return rep_->exact(); }
  Self_rep* ptr() const { return rep_; }
  bool identical(const Lazy_exact_nt& o) const { return rep_ == o.rep_; }

  Lazy_exact_nt& operator+=(const Lazy_exact_nt& b) { return *this = *this + b; }
  Lazy_exact_nt& operator-=(const Lazy_exact_nt& b) { return *this = *this - b; }
  Lazy_exact_nt& operator*=(const Lazy_exact_nt& b) { return *this = *this * b; }
  Lazy_exact_nt& operator/=(const Lazy_exact_nt& b) { return *this = *this / b; }

  friend Lazy_exact_nt operator+(const Lazy_exact_nt& a, const Lazy_exact_nt& b) {
    return Lazy_exact_nt(new Lazy_exact_Add<ET>(a, b));
  }
  friend Lazy_exact_nt operator-(const Lazy_exact_nt& a, const Lazy_exact_nt& b) {
    return Lazy_exact_nt(new Lazy_exact_Sub<ET>(a, b));
  }
  friend Lazy_exact_nt operator*(const Lazy_exact_nt& a, const Lazy_exact_nt& b) {
    return Lazy_exact_nt(new Lazy_exact_Mul<ET>(a, b));
  }
  friend Lazy_exact_nt operator/(const Lazy_exact_nt& a, const Lazy_exact_nt& b) {
    return Lazy_exact_nt(new Lazy_exact_Div<ET>(a, b));
  }
  friend Lazy_exact_nt operator-(const Lazy_exact_nt& a) {
    return Lazy_exact_nt(new Lazy_exact_Opp<ET>(a));
  }

  friend bool operator<(const Lazy_exact_nt& a, const Lazy_exact_nt& b) {
    if (a.rep_ == b.rep_) return false;
    const Uncertain<bool> r = lazy_detail::counted(a.approx() < b.approx());
    if (r.is_certain()) return r.inf();
    // undecided: exact values, the second first
    const ET& eb = b.exact();
    return a.exact() < eb;
  }
  friend bool operator>(const Lazy_exact_nt& a, const Lazy_exact_nt& b) { return b < a; }
  friend bool operator<=(const Lazy_exact_nt& a, const Lazy_exact_nt& b) { return !(b < a); }
  friend bool operator>=(const Lazy_exact_nt& a, const Lazy_exact_nt& b) { return !(a < b); }
  friend bool operator==(const Lazy_exact_nt& a, const Lazy_exact_nt& b) {
    if (a.rep_ == b.rep_) return true;
    const Uncertain<bool> r = lazy_detail::counted(a.approx() == b.approx());
    if (r.is_certain()) return r.inf();
    const ET& eb = b.exact();
    return a.exact() == eb;
  }
  // Against an int, without building a node for it; only an int matches, so
  // that a double is never truncated on the way.
  template <class I>
    requires std::same_as<I, int>
  friend bool operator==(const Lazy_exact_nt& a, I i) {
    const Uncertain<bool> r = lazy_detail::counted(i == a.approx());
    if (r.is_certain()) return r.inf();
    return a.exact() == ET(i);
  }

 private:
  template <class> friend class Lazy_exact_unary;
  template <class> friend class Lazy_exact_binary;

  Self_rep* rep_;
};

// The nodes of the operations. Their constructors compute the interval at
// once, with upward rounding only around that one operation.
namespace lazy_detail {
inline Interval_nt<0> add(const Interval_nt<0>& a, const Interval_nt<0>& b) {
  Protect_FPU_rounding upward;
  return a + b;
}
inline Interval_nt<0> sub(const Interval_nt<0>& a, const Interval_nt<0>& b) {
  Protect_FPU_rounding upward;
  return a - b;
}
inline Interval_nt<0> mul(const Interval_nt<0>& a, const Interval_nt<0>& b) {
  Protect_FPU_rounding upward;
  return a * b;
}
inline Interval_nt<0> div(const Interval_nt<0>& a, const Interval_nt<0>& b) {
  Protect_FPU_rounding upward;
  return a / b;
}
}  // namespace lazy_detail

// Negation and absolute value are exact on intervals: no rounding needed.
template <class ET>
class Lazy_exact_Opp final : public Lazy_exact_unary<ET>,
                             public KAVU::Pooled<Lazy_exact_Opp<ET>, KAVU::SlabPool> {
 public:
  explicit Lazy_exact_Opp(const Lazy_exact_nt<ET>& a) : Lazy_exact_unary<ET>(-a.approx(), a) {}

 protected:
  void compute_exact() override;
};

template <class ET>
class Lazy_exact_Abs final : public Lazy_exact_unary<ET>,
                             public KAVU::Pooled<Lazy_exact_Abs<ET>, KAVU::SlabPool> {
 public:
  explicit Lazy_exact_Abs(const Lazy_exact_nt<ET>& a)
      : Lazy_exact_unary<ET>(abs(a.approx()), a) {}

 protected:
  void compute_exact() override;
};

template <class ET>
class Lazy_exact_Add final : public Lazy_exact_binary<ET>,
                             public KAVU::Pooled<Lazy_exact_Add<ET>, KAVU::SlabPool> {
 public:
  Lazy_exact_Add(const Lazy_exact_nt<ET>& a, const Lazy_exact_nt<ET>& b)
      : Lazy_exact_binary<ET>(lazy_detail::add(a.approx(), b.approx()), a, b) {}

 protected:
  void compute_exact() override;
};

template <class ET>
class Lazy_exact_Sub final : public Lazy_exact_binary<ET>,
                             public KAVU::Pooled<Lazy_exact_Sub<ET>, KAVU::SlabPool> {
 public:
  Lazy_exact_Sub(const Lazy_exact_nt<ET>& a, const Lazy_exact_nt<ET>& b)
      : Lazy_exact_binary<ET>(lazy_detail::sub(a.approx(), b.approx()), a, b) {}

 protected:
  void compute_exact() override;
};

template <class ET>
class Lazy_exact_Mul final : public Lazy_exact_binary<ET>,
                             public KAVU::Pooled<Lazy_exact_Mul<ET>, KAVU::SlabPool> {
 public:
  Lazy_exact_Mul(const Lazy_exact_nt<ET>& a, const Lazy_exact_nt<ET>& b)
      : Lazy_exact_binary<ET>(lazy_detail::mul(a.approx(), b.approx()), a, b) {}

 protected:
  void compute_exact() override;
};

template <class ET>
class Lazy_exact_Div final : public Lazy_exact_binary<ET>,
                             public KAVU::Pooled<Lazy_exact_Div<ET>, KAVU::SlabPool> {
 public:
  Lazy_exact_Div(const Lazy_exact_nt<ET>& a, const Lazy_exact_nt<ET>& b)
      : Lazy_exact_binary<ET>(lazy_detail::div(a.approx(), b.approx()), a, b) {}

 protected:
  void compute_exact() override;
};

template <class ET>
Lazy_exact_nt<ET> abs(const Lazy_exact_nt<ET>& a) {
  return Lazy_exact_nt<ET>(new Lazy_exact_Abs<ET>(a));
}

template <class ET>
Sign sign(const Lazy_exact_nt<ET>& a) {
  const Uncertain<Sign> s = lazy_detail::counted(sign(a.approx()));
  if (s.is_certain()) return s.inf();
  return sign(a.exact());
}

template <class ET>
Comparison_result compare(const Lazy_exact_nt<ET>& a,
                          const std::type_identity_t<Lazy_exact_nt<ET>>& b) {
  if (a.identical(b)) return EQUAL;
  const Uncertain<Comparison_result> r = lazy_detail::counted(compare(a.approx(), b.approx()));
  if (r.is_certain()) return r.inf();
  const ET& eb = b.exact();
  return compare(a.exact(), eb);
}

// A test of several lazy numbers at once, decided without building a node.
// form is the test written once over a number type T, returning an
// Uncertain result. It runs in three stages, each only when the one before
// cannot decide:
// - on Bounded_doubles made from the operands' intervals, in the current
//   rounding mode: no switch of the mode and no branch on the operands'
//   signs, the cheapest run; when every operand is exact (a point
//   interval, as input coordinates are) on Exact_doubles, whose first
//   operations need no propagated bounds;
// - on the intervals themselves, under one upward rounding guard held over
//   the whole formula: the very intervals that the nodes of the formula
//   would hold, so it decides every case the nodes would;
// - on the exact values, which always decide.
// Every stage is exact where it answers, so the answer is that of the
// formula built node by node. The operands get their exact values only in
// the last stage, as they would below an undecided node; the test counts
// as one decision.
namespace lazy_detail {
// The second and third stages of lazy_filtered, out of line so that the
// first one, which decides nearly every test, is small enough to be inlined
// into its caller.
template <class Form, class ET, class... More>
[[gnu::noinline]] auto filtered_by_intervals(const Form& form, const Lazy_exact_nt<ET>& x,
                                             const More&... more) {
  const auto by_intervals = [&] {
    Protect_FPU_rounding upward;
    return form(x.approx(), more.approx()...);
  }();
  if (counted(by_intervals).is_certain()) return by_intervals.inf();
  const auto by_exact_values = form(x.exact(), more.exact()...);
  assert(by_exact_values.is_certain() && "lazy_filtered: exact values must decide");
  return by_exact_values.inf();
}
}  // namespace lazy_detail

template <class Form, class ET, class... More>
  requires(std::same_as<More, Lazy_exact_nt<ET>> && ...)
auto lazy_filtered(const Form& form, const Lazy_exact_nt<ET>& x, const More&... more) {
  const auto by_bounds = [&form](const Interval_nt<0>& ix, const auto&... imore) {
    // the widths are all 0 (every operand exact) exactly when their sum is
    if (((ix.sup() - ix.inf()) + ... + (imore.sup() - imore.inf())) == 0)
      return form(Exact_double(ix.inf()), Exact_double(imore.inf())...);
    const Bounded_double bx = Bounded_double::of_unchecked(ix);
    return [&](const auto&... bmore) {
      const auto r = form(bx, bmore...);
      return Bounded_double::usable(bx, bmore...) ? r : decltype(r)::indeterminate();
    }(Bounded_double::of_unchecked(imore)...);
  }(x.approx(), more.approx()...);
  if (by_bounds.is_certain()) [[likely]]
    return lazy_detail::counted(by_bounds).inf();
  return lazy_detail::filtered_by_intervals(form, x, more...);
}

// The sign of p*s - q*r, decided as compare(p*s, r*q).
template <class ET>
Sign sign_of_determinant(const Lazy_exact_nt<ET>& p,
                         const std::type_identity_t<Lazy_exact_nt<ET>>& q,
                         const std::type_identity_t<Lazy_exact_nt<ET>>& r,
                         const std::type_identity_t<Lazy_exact_nt<ET>>& s) {
  return lazy_filtered(
      [](const auto& p, const auto& q, const auto& r, const auto& s) -> Uncertain<Sign> {
        return compare(p * s, r * q);
      },
      p, q, r, s);
}

// Always true: an infinite interval is replaced by the tight enclosure of
// the exact value first.
template <class ET>
bool is_finite(const Lazy_exact_nt<ET>& a) {
  if (!is_finite(a.approx())) a.exact();
  return true;
}

// The point of a point interval, else the midpoint, after computing the
// exact value when the interval is relatively wider than
// relative_precision_of_to_double, or not finite: the midpoint of an
// infinite interval is infinite or NaN whatever the value.
template <class ET>
double to_double(const Lazy_exact_nt<ET>& a) {
  const Interval_nt<0>& i = a.approx();
  if (i.inf() == i.sup()) return i.inf();
  if (!is_finite(i) || compare_relative_width(i, relative_precision_of_to_double) > 0) a.exact();
  return (a.approx().inf() + a.approx().sup()) * 0.5;
}

// Reads one number in the syntax of the Gmpq reader and stores it as a new
// exact leaf; on failure the stream's fail state is set and the target is
// unchanged.
template <class ET>
std::istream& operator>>(std::istream& is, Lazy_exact_nt<ET>& a);

using Lazy_exact_number = Lazy_exact_nt<Gmpq>;

extern template class Lazy_rep<Interval_nt<0>, Gmpq, To_interval<Gmpq>>;
extern template class Lazy_rep_0<Gmpq>;
extern template class Lazy_exact_nt_rep<Gmpq>;
extern template class Lazy_exact_Cst<Gmpq>;
extern template class Lazy_exact_Int_Cst<Gmpq>;
extern template class Lazy_exact_Ex_Cst<Gmpq>;
extern template class Lazy_exact_unary<Gmpq>;
extern template class Lazy_exact_binary<Gmpq>;
extern template class Lazy_exact_Opp<Gmpq>;
extern template class Lazy_exact_Abs<Gmpq>;
extern template class Lazy_exact_Add<Gmpq>;
extern template class Lazy_exact_Sub<Gmpq>;
extern template class Lazy_exact_Mul<Gmpq>;
extern template class Lazy_exact_Div<Gmpq>;
extern template class Lazy_exact_nt<Gmpq>;
extern template std::istream& operator>>(std::istream&, Lazy_exact_nt<Gmpq>&);

}  // namespace VESK
