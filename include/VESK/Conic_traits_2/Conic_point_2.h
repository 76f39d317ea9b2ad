#pragma once
// The point of the conic arcs: an algebraic point (a shared handle of two
// exact coordinates) with the ids of the conics it is known to lie on, so
// that a later membership test on one of those conics needs no arithmetic.
//
// Conic ids name supporting conics; 0 means none and is never stored. They
// are 64-bit so that the global counter never wraps back to 0. A list may
// hold an id twice; lists only grow. The list records what is known about
// the point, not its value: it grows also through const references (a
// predicate that finds the point on a conic by arithmetic notes it there).

#include <algorithm>
#include <cstdint>
#include <list>

namespace VESK {

using Conic_id = std::uint64_t;

template <class Alg_kernel>
class _Conic_point_2 {
 public:
  using Point_2 = typename Alg_kernel::Point_2;
  using Algebraic = typename Alg_kernel::FT;

  _Conic_point_2() : point_(Algebraic(0), Algebraic(0)) {}
  explicit _Conic_point_2(const Point_2& p) : point_(p) {}
  _Conic_point_2(const Algebraic& x, const Algebraic& y) : point_(x, y) {}

  const Point_2& point() const { return point_; }
  const Algebraic& x() const { return point_.cx(); }
  const Algebraic& y() const { return point_.cy(); }

  void add_generating_conic(Conic_id id) const {
    if (id != 0) generating_conics_.push_back(id);
  }
  bool has_generating_conic(Conic_id id) const {
    if (id == 0) return false;
    return std::find(generating_conics_.begin(), generating_conics_.end(),
                     id) != generating_conics_.end();
  }
  const std::list<Conic_id>& generating_conics() const {
    return generating_conics_;
  }

 private:
  Point_2 point_;
  mutable std::list<Conic_id> generating_conics_;
};

}  // namespace VESK
