// Values as close to 0 as their root bounds allow: a root minus one of its
// continued-fraction convergents p/q lies within about 1/q^2 of 0, where
// the doubling search ends next to the root bound. Every sign must be
// right, and none may come out 0.

#include "Expr_test_tools.h"
#include "exact_numbers/Scratch_dir.h"

#include <VESK/KAVU/Settings.h>

#include <mpfr.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using KAVU::Expr;

constexpr mpfr_prec_t kBits = 8192;

// The convergents of x (x > 0) with denominators below 2^maxBits.
std::vector<mpq_class> convergents(mpfr_srcptr x, unsigned long maxBits) {
  std::vector<mpq_class> out;
  mpz_class p0 = 1, q0 = 0, p1, q1 = 1, a;
  mpfr_t r, f;
  mpfr_inits2(kBits, r, f, static_cast<mpfr_ptr>(nullptr));
  mpfr_set(r, x, MPFR_RNDN);
  mpfr_get_z(a.get_mpz_t(), r, MPFR_RNDD);
  p1 = a;
  while (mpz_sizeinbase(q1.get_mpz_t(), 2) < maxBits) {
    out.push_back(mpq_class(p1, q1));
    mpfr_sub_z(f, r, a.get_mpz_t(), MPFR_RNDN);
    if (mpfr_zero_p(f)) break;
    mpfr_ui_div(r, 1, f, MPFR_RNDN);
    mpfr_get_z(a.get_mpz_t(), r, MPFR_RNDD);
    mpz_class p2 = a * p1 + p0, q2 = a * q1 + q0;
    p0 = p1;
    q0 = q1;
    p1 = p2;
    q1 = q2;
  }
  mpfr_clears(r, f, static_cast<mpfr_ptr>(nullptr));
  return out;
}

struct RootCase {
  const char* id;
  int n, m;  // sqrt(n), or sqrt(n) + sqrt(m) when m > 0
};

void PrintTo(const RootCase& c, std::ostream* os) { *os << c.id; }

const RootCase rootCases[] = {
    {"sqrt2", 2, 0},          {"sqrt3", 3, 0},          {"sqrt61", 61, 0},
    {"sqrt1000003", 1000003, 0}, {"sqrt2_plus_sqrt3", 2, 3}, {"sqrt5_plus_sqrt7", 5, 7},
};

// Also with the search without doubling (one pass at the root bound).
class Convergents : public InScratchDir, public ::testing::WithParamInterface<std::tuple<RootCase, bool>> {};

TEST_P(Convergents, EverySignIsRightAndNoneIsZero) {
  const auto& [c, progressive] = GetParam();
  KAVU::progressiveEvaluation = progressive;
  mpfr_t x, t, d;
  mpfr_inits2(kBits, x, t, d, static_cast<mpfr_ptr>(nullptr));
  mpfr_sqrt_ui(x, c.n, MPFR_RNDN);
  if (c.m > 0) {
    mpfr_sqrt_ui(t, c.m, MPFR_RNDN);
    mpfr_add(x, x, t, MPFR_RNDN);
  }
  int checked = 0;
  for (const mpq_class& q : convergents(x, 400)) {
    // The error of x (2^-8000 or so) is far below |x - q| > 2^-1000.
    mpfr_sub_q(d, x, q.get_mpq_t(), MPFR_RNDN);
    int expected = mpfr_sgn(d);
    EXPECT_NE(expected, 0);
    Expr root = c.m > 0 ? sqrt(Expr(c.n)) + sqrt(Expr(c.m)) : sqrt(Expr(c.n));
    Expr leaf = Expr(KAVU::BigRat(q.get_mpq_t()));
    EXPECT_EQ(sign(root - leaf), expected) << c.id << " - " << q.get_str();
    EXPECT_EQ(leaf.compare(root), -expected) << c.id << " - " << q.get_str();
    // The root shared by both factors, the product asked first: each factor
    // needs its own degree.
    Expr shared = c.m > 0 ? sqrt(Expr(c.n)) + sqrt(Expr(c.m)) : sqrt(Expr(c.n));
    EXPECT_EQ(sign((shared - leaf) * (shared + Expr(1))), expected) << c.id << " - " << q.get_str();
    ++checked;
  }
  EXPECT_GT(checked, 10);
  EXPECT_EQ(diagnostics(), "");
  mpfr_clears(x, t, d, static_cast<mpfr_ptr>(nullptr));
  KAVU::progressiveEvaluation = true;
}

INSTANTIATE_TEST_SUITE_P(Cases, Convergents, ::testing::Combine(::testing::ValuesIn(rootCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).id) +
                                  (std::get<1>(info.param) ? "" : "_one_pass");
                         });

}  // namespace
