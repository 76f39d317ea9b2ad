#pragma once
// The spatial predicates written once over plain coordinates of a number type
// NT. Each builds the expression it needs and ends in one filtered test of NT
// (sign, compare or <): a lazy number decides from its interval when it can and
// from its exact value otherwise; a double decides in doubles, which is exact
// only while the expression is (small integers), as in benchmarks and tests.
//
// NT: copyable, +, -, *, / and unary -, constructible from int; for a class
// type, free sign(NT) and compare(NT, NT) found by argument-dependent lookup
// (their results convert to Sign; an interval type throws where it cannot
// decide).
//
// On lazy numbers the hot forms are overloaded to decide as a whole through
// lazy_filtered (Lazy_exact_nt.h): the same formula on the operands'
// approximations, then, only where those cannot decide, on their exact
// values, without a node for any difference or product.

#include <VESK/Cartesian/Planar_predicates.h>
#include <VESK/Number_types/Uncertain.h>
#include <VESK/basic.h>

#include <type_traits>

namespace VESK::detail_3 {

template <class NT>
Sign sign_nt(const NT& x) {
  if constexpr (std::is_arithmetic_v<NT>) {
    return sign_of(x);
  } else {
    return static_cast<Sign>(sign(x));
  }
}

template <class NT>
Comparison_result compare_nt(const NT& a, const NT& b) {
  if constexpr (std::is_arithmetic_v<NT>) {
    return a < b ? SMALLER : (b < a ? LARGER : EQUAL);
  } else {
    return static_cast<Comparison_result>(compare(a, b));
  }
}

template <class NT>
bool less_nt(const NT& a, const NT& b) {
  return static_cast<bool>(a < b);
}

// The sign of the 2x2 determinant with rows (a, b) and (c, d): a·d against c·b.
template <class NT>
Sign sign_of_det2(const NT& a, const NT& b, const NT& c, const NT& d) {
  return compare_nt(NT(a * d), NT(c * b));
}

template <class ET>
Sign sign_of_det2(const Lazy_exact_nt<ET>& a, const Lazy_exact_nt<ET>& b,
                  const Lazy_exact_nt<ET>& c, const Lazy_exact_nt<ET>& d) {
  return sign_of_determinant(a, b, c, d);
}

// The 3x3 determinant with entries m00 ... m22 by rows, expanded along the
// last column.
template <class NT>
NT det3(const NT& m00, const NT& m01, const NT& m02, const NT& m10, const NT& m11,
        const NT& m12, const NT& m20, const NT& m21, const NT& m22) {
  return m22 * (m00 * m11 - m10 * m01) - m12 * (m00 * m21 - m20 * m01) +
         m02 * (m10 * m21 - m20 * m11);
}

// The turn of (p, q, r) in a coordinate plane: +1 counterclockwise.
template <class NT>
Orientation orientation_2(const NT& px, const NT& py, const NT& qx, const NT& qy,
                          const NT& rx, const NT& ry) {
  return compare_nt(NT((qx - px) * (ry - py)), NT((rx - px) * (qy - py)));
}

template <class ET>
Orientation orientation_2(const Lazy_exact_nt<ET>& px, const Lazy_exact_nt<ET>& py,
                          const Lazy_exact_nt<ET>& qx, const Lazy_exact_nt<ET>& qy,
                          const Lazy_exact_nt<ET>& rx, const Lazy_exact_nt<ET>& ry) {
  return VESK::orientation(px, py, qx, qy, rx, ry);  // the planar form
}

// The side of s against the oriented plane through p, q, r.
template <class NT>
Orientation orientation_3(const NT& px, const NT& py, const NT& pz, const NT& qx,
                          const NT& qy, const NT& qz, const NT& rx, const NT& ry,
                          const NT& rz, const NT& sx, const NT& sy, const NT& sz) {
  return sign_nt(det3<NT>(qx - px, rx - px, sx - px, qy - py, ry - py, sy - py, qz - pz,
                          rz - pz, sz - pz));
}

template <class ET>
Orientation orientation_3(const Lazy_exact_nt<ET>& px, const Lazy_exact_nt<ET>& py,
                          const Lazy_exact_nt<ET>& pz, const Lazy_exact_nt<ET>& qx,
                          const Lazy_exact_nt<ET>& qy, const Lazy_exact_nt<ET>& qz,
                          const Lazy_exact_nt<ET>& rx, const Lazy_exact_nt<ET>& ry,
                          const Lazy_exact_nt<ET>& rz, const Lazy_exact_nt<ET>& sx,
                          const Lazy_exact_nt<ET>& sy, const Lazy_exact_nt<ET>& sz) {
  return lazy_filtered(
      [](const auto& px, const auto& py, const auto& pz, const auto& qx, const auto& qy,
         const auto& qz, const auto& rx, const auto& ry, const auto& rz, const auto& sx,
         const auto& sy, const auto& sz) -> Uncertain<Sign> {
        return sign(det3(qx - px, rx - px, sx - px, qy - py, ry - py, sy - py, qz - pz, rz - pz,
                         sz - pz));
      },
      px, py, pz, qx, qy, qz, rx, ry, rz, sx, sy, sz);
}

// The side of p against the oriented plane a·x + b·y + c·z + d = 0.
template <class NT>
Oriented_side oriented_side_3(const NT& a, const NT& b, const NT& c, const NT& d, const NT& px,
                              const NT& py, const NT& pz) {
  return sign_nt(((a * px + b * py) + c * pz) + d);
}

template <class ET>
Oriented_side oriented_side_3(const Lazy_exact_nt<ET>& a, const Lazy_exact_nt<ET>& b,
                              const Lazy_exact_nt<ET>& c, const Lazy_exact_nt<ET>& d,
                              const Lazy_exact_nt<ET>& px, const Lazy_exact_nt<ET>& py,
                              const Lazy_exact_nt<ET>& pz) {
  return lazy_filtered(
      [](const auto& a, const auto& b, const auto& c, const auto& d, const auto& px,
         const auto& py, const auto& pz) -> Uncertain<Sign> {
        return sign(((a * px + b * py) + c * pz) + d);
      },
      a, b, c, d, px, py, pz);
}

// Whether q lies between p and r, ends included; the three are collinear.
// The first coordinate in which p and q differ orders the line.
template <class NT>
bool are_ordered_along_line(const NT& px, const NT& py, const NT& pz, const NT& qx,
                            const NT& qy, const NT& qz, const NT& rx, const NT& ry,
                            const NT& rz) {
  if (less_nt(px, qx)) return !less_nt(rx, qx);
  if (less_nt(qx, px)) return !less_nt(qx, rx);
  if (less_nt(py, qy)) return !less_nt(ry, qy);
  if (less_nt(qy, py)) return !less_nt(qy, ry);
  if (less_nt(pz, qz)) return !less_nt(rz, qz);
  if (less_nt(qz, pz)) return !less_nt(qz, rz);
  return true;  // p = q
}

// Same oriented plane: the normals point the same way and, at the first
// non-zero normal coefficient k, k2·d1 = k1·d2.
template <class NT>
bool equal_planes(const NT& a1, const NT& b1, const NT& c1, const NT& d1, const NT& a2,
                  const NT& b2, const NT& c2, const NT& d2) {
  if (sign_of_det2(a1, b1, a2, b2) != ZERO) return false;
  if (sign_of_det2(a1, c1, a2, c2) != ZERO) return false;
  if (sign_of_det2(b1, c1, b2, c2) != ZERO) return false;
  const Sign sa = sign_nt(a1);
  if (sa != sign_nt(a2)) return false;
  const Sign sb = sign_nt(b1);
  if (sb != sign_nt(b2)) return false;
  if (sign_nt(c1) != sign_nt(c2)) return false;
  if (sa != ZERO) return sign_of_det2(a2, d2, a1, d1) == ZERO;
  if (sb != ZERO) return sign_of_det2(b2, d2, b1, d1) == ZERO;
  return sign_of_det2(c2, d2, c1, d1) == ZERO;
}

}  // namespace VESK::detail_3
