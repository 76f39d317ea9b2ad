// <istream> before GMP's header: it declares its stream operators only then.
#include <istream>

#include <VESK/KAVU/BigRat.h>

namespace KAVU {

std::istream& operator>>(std::istream& is, BigRat& x) {
  mpq_t v;
  mpq_init(v);
  is >> v;
  if (!is.fail()) {
    // At the end of the input already, peek would fail the stream.
    const int next = is.eof() ? std::char_traits<char>::eof() : is.peek();
    const bool separated = next == std::char_traits<char>::eof() || next == ' ' || next == '\t' ||
                           next == '\n' || next == '\v' || next == '\f' || next == '\r';
    // GMP neither rejects a zero denominator nor notices a number that stops
    // at a character which cannot continue it.
    if (mpz_sgn(mpq_denref(v)) == 0 || !separated) {
      is.setstate(std::ios_base::failbit);
    } else {
      mpq_canonicalize(v);
      x = BigRat(v);
    }
  }
  mpq_clear(v);
  return is;
}

}  // namespace KAVU
