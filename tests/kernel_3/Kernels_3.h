#pragma once
// The kernels the spatial tests run over, and small helpers to build their
// objects from integers. Small integer input keeps every expression of the
// predicates exact in doubles too, so one table checks both kernels.

#include <VESK/Kernel.h>
#include <VESK/Kernel_3.h>

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace k3test {

using Double_kernel = VESK::Cartesian<double>;
using Lazy_kernel = VESK::Kernel;
using Kernels = ::testing::Types<Lazy_kernel, Double_kernel>;

struct IP {
  int x, y, z;
};
inline std::ostream& operator<<(std::ostream& os, const IP& p) {
  return os << '(' << p.x << ',' << p.y << ',' << p.z << ')';
}

template <class K>
typename K::Point_3 P(int x, int y, int z) {
  using FT = typename K::FT;
  return typename K::Point_3(FT(x), FT(y), FT(z));
}
template <class K>
typename K::Point_3 P(const IP& p) {
  return P<K>(p.x, p.y, p.z);
}
template <class K>
typename K::Triangle_3 T(const IP& a, const IP& b, const IP& c) {
  return typename K::Triangle_3(P<K>(a), P<K>(b), P<K>(c));
}
template <class K>
typename K::Segment_3 S(const IP& a, const IP& b) {
  return typename K::Segment_3(P<K>(a), P<K>(b));
}
template <class K>
typename K::Plane_3 H(int a, int b, int c, int d) {
  using FT = typename K::FT;
  return typename K::Plane_3(FT(a), FT(b), FT(c), FT(d));
}

// Exact equality of two numbers of the kernel.
template <class FT>
bool same(const FT& a, const FT& b) {
  return VESK::detail_3::compare_nt(a, b) == VESK::EQUAL;
}

// p equals (x, y, z), given as numbers of the kernel (1/2 as FT(1) / FT(2)).
template <class K>
::testing::AssertionResult point_is(const typename K::Point_3& p, const typename K::FT& x,
                                    const typename K::FT& y, const typename K::FT& z) {
  if (same(p.x(), x) && same(p.y(), y) && same(p.z(), z)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the point is not the expected one";
}

}  // namespace k3test
