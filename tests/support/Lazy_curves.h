#pragma once
// The library's curves over the lazy kernel, made from the exact test
// curves, and the way back for points, so that one random input can be run
// through the library's traits and through the test traits and compared.
// Also their text form in logs, written like the test curves'.

#include <gmpxx.h>

#include <ostream>

#include <VESK/Kernel.h>
#include <VESK/Linear_traits_2.h>
#include <VESK/Segment_traits_2.h>

#include "support/Exact_linear_traits.h"
#include "support/Recording_sweep_visitor.h"

namespace VESK::test {

using Lazy_point = Kernel::Point_2;
using Lazy_segment = Arr_segment_2<Kernel>;
using Lazy_linear = Arr_linear_object_2<Kernel>;
using Lazy_segment_traits = Segment_traits_2<Kernel>;
using Lazy_linear_traits = Linear_traits_2<Kernel>;

inline mpq_class to_mpq(const Kernel::FT& v) { return mpq_class(v.exact().mpq()); }
inline Qpoint to_q(const Lazy_point& p) { return Qpoint(to_mpq(p.x()), to_mpq(p.y())); }

// Exact for any rational; small integers keep the cheap integer constant.
inline Kernel::FT to_lazy(const mpq_class& v) {
  if (v.get_den() == 1 && v.get_num().fits_sint_p())
    return Kernel::FT(static_cast<int>(v.get_num().get_si()));
  return Kernel::FT(Gmpq(v.get_mpq_t()));
}
inline Lazy_point to_lazy(const Qpoint& p) { return Lazy_point(to_lazy(p.x), to_lazy(p.y)); }

inline Lazy_segment to_lazy_segment(const Qcurve& c) {
  return Lazy_segment(to_lazy(c.left()), to_lazy(c.right()));
}

inline Lazy_linear to_lazy_linear(const Qcurve& c) {
  if (c.is_bounded())
    return Lazy_linear(Kernel::Segment_2(to_lazy(c.left()), to_lazy(c.right())));
  if (c.has_left()) return Lazy_linear(Kernel::Ray_2(to_lazy(c.left()), to_lazy(c.right())));
  if (c.has_right()) return Lazy_linear(Kernel::Ray_2(to_lazy(c.right()), to_lazy(c.left())));
  return Lazy_linear(Kernel::Line_2(to_lazy(c.left()), to_lazy(c.right())));
}

template <>
struct Text<Lazy_point> {
  static void write(std::ostream& os, const Lazy_point& p) { os << to_q(p); }
};
template <>
struct Text<Lazy_segment> {
  static void write(std::ostream& os, const Lazy_segment& c) {
    os << '[' << to_q(c.left()) << ' ' << to_q(c.right()) << ']';
  }
};
template <>
struct Text<Lazy_linear> {
  static void write(std::ostream& os, const Lazy_linear& c) {
    os << (c.has_left() ? "[" : "<") << to_q(c.left()) << ' ' << to_q(c.right())
       << (c.has_right() ? "]" : ">");
  }
};

}  // namespace VESK::test
