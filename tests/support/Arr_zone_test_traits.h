#pragma once
// The exact test traits of Exact_linear_traits.h (segments; segments, rays and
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

namespace VESK::test {

// The part of c's line from l to r, a missing end at infinity; the stored
// points keep left < right.
inline Qcurve q_part(const Qcurve& c, const std::optional<Qpoint>& l,
                     const std::optional<Qpoint>& r) {
  auto step = [&](const Qpoint& p, int s) { return Qpoint(p.x + s * c.dx(), p.y + s * c.dy()); };
  if (l && r) return c.with_ends(*l, true, *r, true);
  if (l) return c.with_ends(*l, true, step(*l, 1), false);
  if (r) return c.with_ends(step(*r, -1), false, *r, true);
  return c;
}
inline std::optional<Qpoint> q_left_end(const Qcurve& c) {
  return c.has_left() ? std::optional<Qpoint>(c.left()) : std::nullopt;
}
inline std::optional<Qpoint> q_right_end(const Qcurve& c) {
  return c.has_right() ? std::optional<Qpoint>(c.right()) : std::nullopt;
}

struct Zone_test_log {
  static inline unsigned forced_multiplicity = 0;
  static inline std::vector<Qcurve> intersected;
};

template <class Base>
class Exact_zone_traits : public Base {
 public:
  using Multiplicity = unsigned int;
  using Intersection_point = std::pair<Qpoint, Multiplicity>;

  static void split(const Qcurve& cv, const Qpoint& p, Qcurve& c1, Qcurve& c2) {
    c1 = q_part(cv, q_left_end(cv), p);
    c2 = q_part(cv, p, q_right_end(cv));
  }

  static bool is_in_x_range(const Qcurve& cv, const Qpoint& p) {
    if (cv.is_vertical()) return p.x == cv.left().x;
    return (!cv.has_left() || cv.left().x <= p.x) && (!cv.has_right() || p.x <= cv.right().x);
  }

  static bool do_x_ranges_overlap(const Qcurve& a, const Qcurve& b) {
    // Closed x-ranges with open ends at infinity.
    auto lo = [](const Qcurve& c) -> std::optional<mpq_class> {
      if (c.is_vertical() || c.has_left()) return c.left().x;
      return std::nullopt;
    };
    auto hi = [](const Qcurve& c) -> std::optional<mpq_class> {
      if (c.is_vertical() || c.has_right()) return c.is_vertical() ? c.left().x : c.right().x;
      return std::nullopt;
    };
    const auto la = lo(a), lb = lo(b), ha = hi(a), hb = hi(b);
    if (la && hb && *la > *hb) return false;
    if (lb && ha && *lb > *ha) return false;
    return true;
  }

  template <class Out>
  static Out intersect(const Qcurve& c1, const Qcurve& c2, Out out) {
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
    std::optional<Qpoint> l = q_left_end(c1), r = q_right_end(c1);
    if (auto l2 = q_left_end(c2); l2 && (!l || q_compare_xy(*l2, *l) == LARGER)) l = l2;
    if (auto r2 = q_right_end(c2); r2 && (!r || q_compare_xy(*r2, *r) == SMALLER)) r = r2;
    if (l && r) {
      const Comparison_result c = q_compare_xy(*l, *r);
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

using Exact_zone_segment_traits = Exact_zone_traits<Exact_segment_traits>;
using Exact_zone_linear_traits = Exact_zone_traits<Exact_linear_traits>;

}  // namespace VESK::test
