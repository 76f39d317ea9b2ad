// Both do_intersect tests against the exact hull oracle of the test support,
// on seeded random small-integer triangles and segments: general ones,
// coplanar ones in planes of every direction (axis-parallel planes make the
// xy and yz projections collinear), triangles with collinear or equal
// corners, segments with equal ends, and pairs that share corners.

#include "Kernels_3.h"
#include "support/Exact_hull_meet_3.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

namespace k3test {
namespace {

using vesk_test::Q3;

class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  IP point() { return {pick(-2, 2), pick(-2, 2), pick(-2, 2)}; }

  // A plane o + i·u + j·v; half of them spanned by two coordinate axes or by
  // one axis and a diagonal, so that vertical planes of each kind come up.
  void new_frame() {
    o_ = point();
    const IP axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    switch (pick(0, 3)) {
      case 0: {
        const int a = pick(0, 2);
        u_ = axes[a];
        v_ = axes[(a + pick(1, 2)) % 3];
        break;
      }
      case 1:
        u_ = axes[pick(0, 2)];
        v_ = {pick(-1, 1), pick(-1, 1), pick(-1, 1)};
        break;
      default:
        u_ = {pick(-2, 2), pick(-2, 2), pick(-2, 2)};
        v_ = {pick(-2, 2), pick(-2, 2), pick(-2, 2)};
    }
  }
  IP in_frame() {
    const int i = pick(-2, 2), j = pick(-2, 2);
    return {o_.x + i * u_.x + j * v_.x, o_.y + i * u_.y + j * v_.y, o_.z + i * u_.z + j * v_.z};
  }
  IP on_line(const IP& o, const IP& d) {
    const int i = pick(-2, 2);
    return {o.x + i * d.x, o.y + i * d.y, o.z + i * d.z};
  }

  // count corners of one kind; `other` offers corners to share.
  std::vector<IP> shape(int count, const std::vector<IP>& other) {
    std::vector<IP> v;
    switch (pick(0, 7)) {
      case 0:
      case 1:  // general
        for (int i = 0; i < count; ++i) v.push_back(point());
        break;
      case 2:
      case 3:  // in the pair's common plane
        for (int i = 0; i < count; ++i) v.push_back(in_frame());
        break;
      case 4: {  // collinear corners (possibly equal ones)
        const IP o = in_frame();
        const IP d = pick(0, 1) ? u_ : IP{pick(-1, 1), pick(-1, 1), pick(-1, 1)};
        for (int i = 0; i < count; ++i) v.push_back(on_line(o, d));
        break;
      }
      case 5: {  // corners repeated
        const IP p = pick(0, 1) ? point() : in_frame();
        for (int i = 0; i < count; ++i) v.push_back(pick(0, 2) ? p : in_frame());
        break;
      }
      default:  // corners taken from the other shape
        for (int i = 0; i < count; ++i)
          v.push_back(!other.empty() && pick(0, 1) ? other[pick(0, int(other.size()) - 1)]
                                                   : in_frame());
    }
    return v;
  }

 private:
  std::mt19937 rng_;
  IP o_{0, 0, 0}, u_{1, 0, 0}, v_{0, 1, 0};
};

std::vector<Q3> to_q(const std::vector<IP>& v) {
  std::vector<Q3> r;
  for (const IP& p : v) r.push_back({p.x, p.y, p.z});
  return r;
}

std::string show(const std::vector<IP>& a, const std::vector<IP>& b) {
  std::ostringstream os;
  for (const IP& p : a) os << p << ' ';
  os << "| ";
  for (const IP& p : b) os << p << ' ';
  return os.str();
}

constexpr unsigned seeds[] = {1u, 20261221u, 4242u};
constexpr int cases_per_seed = 4000;

// The answers of one kernel, also with the triangles swapped (the segment
// reversed); empty when all agree with the oracle.
template <class K>
std::string triangle_pair_disagreement(const std::vector<IP>& a, const std::vector<IP>& b,
                                       bool expected) {
  const bool got = VESK::do_intersect(T<K>(a[0], a[1], a[2]), T<K>(b[0], b[1], b[2]));
  const bool swapped = VESK::do_intersect(T<K>(b[0], b[1], b[2]), T<K>(a[0], a[1], a[2]));
  if (got == expected && swapped == expected) return {};
  std::ostringstream os;
  os << "do_intersect " << got << ", swapped " << swapped;
  return os.str();
}

template <class K>
std::string triangle_segment_disagreement(const std::vector<IP>& a, const std::vector<IP>& b,
                                          bool expected) {
  const bool got = VESK::do_intersect(T<K>(a[0], a[1], a[2]), S<K>(b[0], b[1]));
  const bool reversed = VESK::do_intersect(T<K>(a[0], a[1], a[2]), S<K>(b[1], b[0]));
  if (got == expected && reversed == expected) return {};
  std::ostringstream os;
  os << "do_intersect " << got << ", reversed " << reversed;
  return os.str();
}

// Runs `shape_b` corners against triangles over both kernels; every
// disagreement is reported with its seed and input.
template <class Check_lazy, class Check_double>
void cross_check(int corners_b, unsigned seed_offset, Check_lazy lazy, Check_double dbl) {
  int disagreements = 0, meeting = 0, total = 0;
  for (unsigned seed : seeds) {
    Generator g(seed + seed_offset);
    for (int n = 0; n < cases_per_seed; ++n) {
      g.new_frame();
      const std::vector<IP> a = g.shape(3, {});
      const std::vector<IP> b = g.shape(corners_b, a);
      const bool expected = vesk_test::hulls_meet(to_q(a), to_q(b));
      ++total;
      meeting += expected;
      for (const auto& [kernel, verdict] :
           {std::pair{"lazy", lazy(a, b, expected)}, std::pair{"double", dbl(a, b, expected)}}) {
        if (verdict.empty()) continue;
        if (++disagreements <= 10)
          ADD_FAILURE() << "seed " << seed + seed_offset << " case " << n << ": " << show(a, b)
                        << " oracle " << expected << ", " << kernel << " kernel: " << verdict;
      }
    }
  }
  EXPECT_EQ(disagreements, 0) << "of " << total << " pairs, " << meeting << " meeting";
}

TEST(Do_intersect_random, TriangleTriangleAgreesWithOracle) {
  cross_check(3, 0, triangle_pair_disagreement<Lazy_kernel>,
              triangle_pair_disagreement<Double_kernel>);
}

TEST(Do_intersect_random, TriangleSegmentAgreesWithOracle) {
  cross_check(2, 7, triangle_segment_disagreement<Lazy_kernel>,
              triangle_segment_disagreement<Double_kernel>);
}

}  // namespace
}  // namespace k3test
