// Enclosure under the optimiser (this file is built at -O2) and the rounding
// mode around lazy-number nodes: every node's interval contains the exact
// result and is not a point when the result is no double, and the mode in
// effect before a node was built is the one in effect after, whichever it
// was.

#include <VESK/Number_types/Lazy_exact_nt.h>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <string>

namespace {

using L = VESK::Lazy_exact_nt<VESK::Gmpq>;

struct Mode {
  const char* name;
  int mode;
};
const Mode modes[] = {{"to nearest", FE_TONEAREST},
                      {"downward", FE_DOWNWARD},
                      {"upward", FE_UPWARD},
                      {"toward zero", FE_TOWARDZERO}};

// Restores round-to-nearest when a test ends, passed or not.
struct Nearest_at_exit {
  ~Nearest_at_exit() { std::fesetround(FE_TONEAREST); }
};

struct Case {
  const char* id;
  std::function<L()> build;
  mpq_class exact;
};

mpq_class q(double d) { return mpq_class(d); }

// Doubles whose sums, differences, products and quotients are no doubles.
const Case cases[] = {
    {"[0.1]+[0.2]", [] { return L(0.1) + L(0.2); }, q(0.1) + q(0.2)},
    {"[1]/[3]", [] { return L(1) / L(3); }, mpq_class(1, 3)},
    {"[1e-20]-[0.7]", [] { return L(1e-20) - L(0.7); }, q(1e-20) - q(0.7)},
    {"[0.1]*[0.7]", [] { return L(0.1) * L(0.7); }, q(0.1) * q(0.7)},
    {"-[0.1]*[0.7]", [] { return -L(0.1) * L(0.7); }, -q(0.1) * q(0.7)},
    {"[-2]/[3]", [] { return L(-2) / L(3); }, mpq_class(-2, 3)},
    {"[1e-300]*[1e-300]", [] { return L(1e-300) * L(1e-300); }, q(1e-300) * q(1e-300)},
    {"[1e16]+[1]", [] { return L(1e16) + L(1); }, q(1e16) + 1},
};

bool contains(const VESK::Interval_nt<0>& i, const mpq_class& x) {
  return mpq_class(i.inf()) <= x && x <= mpq_class(i.sup());
}

TEST(Rounding, NodesEncloseTheExactResultAndRestoreTheMode) {
  const Nearest_at_exit restore;
  for (const Mode& m : modes) {
    for (const Case& c : cases) {
      ASSERT_EQ(std::fesetround(m.mode), 0);
      const L x = c.build();
      EXPECT_EQ(VESK::FPU_rounding(), m.mode) << c.id << " built in mode " << m.name;
      std::fesetround(FE_TONEAREST);
      const VESK::Interval_nt<0> i = x.approx();
      EXPECT_LT(i.inf(), i.sup()) << c.id << " built in mode " << m.name;
      EXPECT_TRUE(contains(i, c.exact)) << c.id << " built in mode " << m.name << ": ["
                                        << i.inf() << ", " << i.sup() << "]";
    }
  }
}

// The bare interval operations under a guard, as a node performs them.
TEST(Rounding, GuardSwitchesToUpwardAndRestores) {
  const Nearest_at_exit restore;
  for (const Mode& m : modes) {
    std::fesetround(m.mode);
    VESK::Interval_nt<0> s, d;
    {
      VESK::Protect_FPU_rounding upward;
      EXPECT_EQ(VESK::FPU_rounding(), FE_UPWARD);
      s = VESK::Interval_nt<0>(0.1) + VESK::Interval_nt<0>(0.2);
      d = VESK::Interval_nt<0>(1) / VESK::Interval_nt<0>(3);
    }
    EXPECT_EQ(VESK::FPU_rounding(), m.mode) << m.name;
    std::fesetround(FE_TONEAREST);
    EXPECT_LT(s.inf(), s.sup()) << m.name;
    EXPECT_TRUE(contains(s, q(0.1) + q(0.2))) << m.name;
    EXPECT_LT(d.inf(), d.sup()) << m.name;
    EXPECT_TRUE(contains(d, mpq_class(1, 3))) << m.name;
  }
}

// Exact evaluation and conversion to intervals change no mode either, and
// MPFR's enclosure does not depend on it.
TEST(Rounding, ExactEvaluationLeavesTheModeAlone) {
  const Nearest_at_exit restore;
  for (const Mode& m : modes) {
    std::fesetround(m.mode);
    const L x = L(1) / L(3) * L(3);
    const bool one = x == 1;
    const VESK::Interval_nt<0> third = VESK::to_interval(VESK::Gmpq(mpq_class(1, 3).get_mpq_t()));
    EXPECT_EQ(VESK::FPU_rounding(), m.mode) << m.name;
    std::fesetround(FE_TONEAREST);
    EXPECT_TRUE(one) << m.name;
    EXPECT_EQ(third.sup(), std::nextafter(third.inf(), 1.0)) << m.name;
    EXPECT_TRUE(contains(third, mpq_class(1, 3))) << m.name;
  }
}

}  // namespace
