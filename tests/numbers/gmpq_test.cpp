// Exact rationals: value semantics of the shared records, the operations
// GMP must not see with invalid input, and the enclosure by doubles.

#include <VESK/Number_types/Gmpq.h>
#include <VESK/Number_types/To_interval.h>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using VESK::Gmpq;
using VESK::Gmpz;

// Copies the value out, so expectations are checked by gmpxx's own equality rather than by Gmpq's
// compare.
mpq_class as_mpq(const Gmpq& q) { return mpq_class(q.mpq()); }
Gmpq from_mpq(const mpq_class& q) { return Gmpq(q.get_mpq_t()); }

TEST(Gmpq, ArithmeticIsExactAndCanonical) {
  const Gmpq a = from_mpq(mpq_class(1, 3)), b = from_mpq(mpq_class(-3, 4));
  EXPECT_EQ(as_mpq(a + b), mpq_class(-5, 12));
  EXPECT_EQ(as_mpq(a - b), mpq_class(13, 12));
  EXPECT_EQ(as_mpq(a * b), mpq_class(-1, 4));
  EXPECT_EQ(as_mpq(a / b), mpq_class(-4, 9));
  EXPECT_EQ(as_mpq(-b), mpq_class(3, 4));
  EXPECT_EQ(as_mpq(abs(b)), mpq_class(3, 4));
  EXPECT_EQ(as_mpq(abs(a)), mpq_class(1, 3));
  // A shared factor and a negative denominator at once: gmpxx equality compares numerators and
  // denominators separately, so this passes only if 6/-8 was reduced to -3/4.
  EXPECT_EQ(as_mpq(Gmpq(Gmpz(6), Gmpz(-8))), mpq_class(-3, 4));
  // Both sides hold the exact binary value of the double 0.1, which is not 1/10.
  EXPECT_EQ(as_mpq(Gmpq(0.1)), mpq_class(0.1));
  EXPECT_EQ(as_mpq(Gmpq()), 0);

  EXPECT_EQ(compare(a, b), VESK::LARGER);
  EXPECT_EQ(compare(b, a), VESK::SMALLER);
  // The mpq_class constructor does not reduce 2/6, so the operand is handed over unreduced and
  // must still equal 1/3.
  EXPECT_EQ(compare(a, from_mpq(mpq_class(2, 6))), VESK::EQUAL);
  EXPECT_EQ(sign(b), VESK::NEGATIVE);
  EXPECT_EQ(sign(Gmpq()), VESK::ZERO);
  EXPECT_TRUE((a - a).is_zero());
}

// A compound assignment rebinds its handle to a new record; copies that
// shared the old record keep their value.
TEST(Gmpq, SharedRecordsAreNeverChanged) {
  Gmpq a = 5;
  const Gmpq b = a;
  EXPECT_EQ(a.mpq(), b.mpq());  // one record
  // The value of a runs 5, 6, 12, 9, 3 while b must stay at 5.
  a += 1;
  a *= 2;
  a -= 3;
  a /= 3;
  EXPECT_EQ(as_mpq(a), 3);
  EXPECT_EQ(as_mpq(b), 5);
  a = a;
  EXPECT_EQ(as_mpq(a), 3);

  Gmpz z = 7;
  const Gmpz y = z;
  // The same for integers: z runs 7, -3, 6 and y stays at 7.
  z += -10;
  z *= -2;
  EXPECT_EQ(mpz_get_si(z.mpz()), 6);
  EXPECT_EQ(mpz_get_si(y.mpz()), 7);
  EXPECT_EQ(mpz_get_si((-(z + 4)).mpz()), -10);
  EXPECT_EQ(mpz_get_si((y * 3).mpz()), 21);
}

// GMP ends the process on these; the library throws instead.
TEST(Gmpq, InvalidOperationsThrowDomainError) {
  const Gmpq one = 1, zero = 0;
  EXPECT_THROW(one / zero, std::domain_error);
  Gmpq x = 2;
  EXPECT_THROW(x /= zero, std::domain_error);
  // The failed division must leave its left operand as it was.
  EXPECT_EQ(as_mpq(x), 2);
  EXPECT_THROW(Gmpq(Gmpz(1), Gmpz(0)), std::domain_error);
  EXPECT_THROW(Gmpq(std::numeric_limits<double>::infinity()), std::domain_error);
  EXPECT_THROW(Gmpq(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
}

TEST(ToInterval, TightestEnclosureByDoubles) {
  struct Case {
    const char* id;
    mpq_class q;
    // Whether q is exactly a double, which calls for a point interval; otherwise the bounds must
    // be adjacent doubles.
    bool is_double;
  };
  // The last case needs 61 significant bits where a double has 53, so its bounds are 2^60 and 2^60
  // + 256.
  const Case cases[] = {
      {"1/3", mpq_class(1, 3), false},
      {"-1/3", mpq_class(-1, 3), false},
      {"1/2", mpq_class(1, 2), true},
      {"0", mpq_class(0), true},
      {"0.1 as a double", mpq_class(0.1), true},
      {"1/10", mpq_class(1, 10), false},
      {"2^-1074 / 3 (below the least subnormal)", mpq_class(std::ldexp(1.0, -1074)) / 3, false},
      {"2^60 + 1", mpq_class(mpz_class(1) << 60) + 1, false},
  };
  for (const Case& c : cases) {
    const VESK::Interval_nt<0> i = VESK::to_interval(from_mpq(c.q));
    // Doubles convert to mpq_class exactly, so the containment checks involve no rounding.
    EXPECT_LE(mpq_class(i.inf()), c.q) << c.id;
    EXPECT_GE(mpq_class(i.sup()), c.q) << c.id;
    if (c.is_double)
      EXPECT_EQ(i.inf(), i.sup()) << c.id;
    else
      EXPECT_EQ(i.sup(), std::nextafter(i.inf(), INFINITY)) << c.id;
  }
  // Beyond the largest double the upper bound is infinite.
  const mpq_class huge = mpq_class(mpz_class(1) << 1100);
  // 2^1100 is checked apart from the table because an infinite bound cannot be converted to
  // mpq_class.
  const VESK::Interval_nt<0> h = VESK::to_interval(from_mpq(huge));
  EXPECT_EQ(h.inf(), DBL_MAX);
  EXPECT_EQ(h.sup(), INFINITY);
}

}  // namespace
