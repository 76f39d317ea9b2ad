// Enclosure of a rational by two doubles through a 53-bit MPFR number; MPFR
// rounds as asked, whatever the rounding mode of the processor.

#include <VESK/Number_types/To_interval.h>

#include <mpfr.h>

namespace VESK {

Interval_nt<0> To_interval<Gmpq>::operator()(const Gmpq& q) const {
  mpfr_t x;
  mpfr_init2(x, 53);
  mpfr_set_q(x, q.mpq(), MPFR_RNDD);
  const double inf = mpfr_get_d(x, MPFR_RNDD);
  mpfr_set_q(x, q.mpq(), MPFR_RNDU);
  const double sup = mpfr_get_d(x, MPFR_RNDU);
  mpfr_clear(x);
  return Interval_nt<0>(inf, sup);
}

}  // namespace VESK
