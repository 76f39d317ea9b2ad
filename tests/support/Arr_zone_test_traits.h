#pragma once
// The exact test traits of Arr_test_traits.h (segments; segments, rays and
// lines over mpq_class) with what the zone walk needs besides: intersections
// (a point with multiplicity 1, or 0 for collinear curves that only share an
// end; or the overlapping curve), x-range tests and splitting at a point.
//
// For protocol tests the multiplicity reported for crossing points can be
// forced (`forced_multiplicity`, 0 = the true one), and every intersect call
// records the value of its first curve (the edge's curve) in `intersected`.

#include <gmpxx.h>

#include <optional>
#include <vector>

#include <VESK/Support/Object.h>

#include "support/Arr_random_arrangements.h"
#include "support/Arr_test_traits.h"

namespace VESK::arr_test {

// The part of c's line from l to r, a missing end at infinity; the stored
// points keep left < right.
inline Qcv q_part(const Qcv& c, const std::optional<Qpt>& l, const std::optional<Qpt>& r) {
  auto step = [&](const Qpt& p, int s) { return Qpt(p.x + s * c.dx(), p.y + s * c.dy()); };
  if (l && r) return c.with_ends(*l, true, *r, true);
  if (l) return c.with_ends(*l, true, step(*l, 1), false);
  if (r) return c.with_ends(step(*r, -1), false, *r, true);
  return c;
}
inline std::optional<Qpt> q_left_end(const Qcv& c) {
  return c.has_left() ? std::optional<Qpt>(c.left()) : std::nullopt;
}
inline std::optional<Qpt> q_right_end(const Qcv& c) {
  return c.has_right() ? std::optional<Qpt>(c.right()) : std::nullopt;
}

struct Zone_test_log {
  static inline unsigned forced_multiplicity = 0;
  static inline std::vector<Qcv> intersected;
};

template <class Base>
class Q_zone_traits : public Base {
 public:
  using Multiplicity = unsigned int;
  using Intersection_point = std::pair<Qpt, Multiplicity>;

  static void split(const Qcv& cv, const Qpt& p, Qcv& c1, Qcv& c2) {
    c1 = q_part(cv, q_left_end(cv), p);
    c2 = q_part(cv, p, q_right_end(cv));
  }

  static bool is_in_x_range(const Qcv& cv, const Qpt& p) {
    if (cv.is_vertical()) return p.x == cv.left().x;
    return (!cv.has_left() || cv.left().x <= p.x) && (!cv.has_right() || p.x <= cv.right().x);
  }

  static bool do_x_ranges_overlap(const Qcv& a, const Qcv& b) {
    // Closed x-ranges with open ends at infinity.
    auto lo = [](const Qcv& c) -> std::optional<mpq_class> {
      if (c.is_vertical() || c.has_left()) return c.left().x;
      return std::nullopt;
    };
    auto hi = [](const Qcv& c) -> std::optional<mpq_class> {
      if (c.is_vertical() || c.has_right()) return c.is_vertical() ? c.left().x : c.right().x;
      return std::nullopt;
    };
    const auto la = lo(a), lb = lo(b), ha = hi(a), hb = hi(b);
    if (la && hb && *la > *hb) return false;
    if (lb && ha && *lb > *ha) return false;
    return true;
  }

  template <class Out>
  static Out intersect(const Qcv& c1, const Qcv& c2, Out out) {
    Zone_test_log::intersected.push_back(c1);
    if (!same_line(c1, c2)) {
      const auto p = line_intersection(c1, c2);
      if (p && c1.contains(*p) && c2.contains(*p)) {
        const unsigned m = Zone_test_log::forced_multiplicity ? Zone_test_log::forced_multiplicity : 1;
        *out++ = make_object(Intersection_point(*p, m));
      }
      return out;
    }
    // The same line: from the larger left end to the smaller right end.
    std::optional<Qpt> l = q_left_end(c1), r = q_right_end(c1);
    if (auto l2 = q_left_end(c2); l2 && (!l || qcmp_xy(*l2, *l) == LARGER)) l = l2;
    if (auto r2 = q_right_end(c2); r2 && (!r || qcmp_xy(*r2, *r) == SMALLER)) r = r2;
    if (l && r) {
      const Comparison_result c = qcmp_xy(*l, *r);
      if (c == LARGER) return out;
      if (c == EQUAL) {
        *out++ = make_object(Intersection_point(*l, 0u));
        return out;
      }
    }
    *out++ = make_object(q_part(c1, l, r));
    return out;
  }
};

using Q_zone_segment_traits = Q_zone_traits<Q_segment_traits>;
using Q_zone_linear_traits = Q_zone_traits<Q_linear_traits>;

}  // namespace VESK::arr_test
