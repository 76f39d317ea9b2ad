// Text input and output of Gmpz and Gmpq.
//
// Digits are collected as text and converted by GMP in one go (linear in
// the number of digits up to GMP's own conversion cost), never one digit at
// a time. Powers of ten come from GMP's power function, with the exponent
// capped so that a file cannot ask for an unbounded amount of memory.

#include <VESK/Number_types/Gmpq.h>

#include <cstdlib>
#include <istream>
#include <ostream>
#include <string>

namespace VESK {
namespace {

// Larger exponents fail the read; 10^10000 is far beyond any coordinate.
constexpr long max_exponent = 10000;

// Clears skip-white-space for the reader's lifetime and restores all flags.
class Format_guard {
 public:
  explicit Format_guard(std::istream& is) : is_(is), saved_(is.flags()) {
    is.unsetf(std::ios::skipws);
  }
  ~Format_guard() { is_.flags(saved_); }

 private:
  std::istream& is_;
  std::ios::fmtflags saved_;
};

// White space of the classic locale.
bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// The next character, left in the stream; at the end of input, EOF with the
// stream's end-of-input state set. Works on the buffer: istream::peek would
// fail the stream when asked again after the end.
int peek(std::istream& is) {
  const int c = is.rdbuf()->sgetc();
  if (c == std::char_traits<char>::eof()) is.setstate(std::ios::eofbit);
  return c;
}
int get(std::istream& is) { return is.rdbuf()->sbumpc(); }

void skip_space(std::istream& is) {
  while (is_space(peek(is))) get(is);
}

void read_digits(std::istream& is, std::string& out) {
  while (is_digit(peek(is))) out.push_back(static_cast<char>(get(is)));
}

struct Mpz {
  Mpz() { mpz_init(z); }
  ~Mpz() { mpz_clear(z); }
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
  mpz_t z;
};

struct Mpq {
  Mpq() { mpq_init(q); }
  ~Mpq() { mpq_clear(q); }
  Mpq(const Mpq&) = delete;
  Mpq& operator=(const Mpq&) = delete;
  mpq_t q;
};

// digits: a non-empty run of decimal digits.
void set_digits(mpz_t z, const std::string& digits) { mpz_set_str(z, digits.c_str(), 10); }

}  // namespace

std::istream& operator>>(std::istream& is, Gmpz& target) {
  const std::istream::sentry ok(is, true);
  if (!ok) return is;
  const Format_guard guard(is);
  skip_space(is);
  bool negative = false;
  if (peek(is) == '+' || peek(is) == '-') {
    negative = get(is) == '-';
    skip_space(is);
  }
  std::string digits;
  read_digits(is, digits);
  if (digits.empty()) {
    is.setstate(std::ios::failbit);
    return is;
  }
  Mpz value;
  set_digits(value.z, digits);
  if (negative) mpz_neg(value.z, value.z);
  if (!is.fail()) target = Gmpz(value.z);
  return is;
}

std::istream& operator>>(std::istream& is, Gmpq& target) {
  const std::istream::sentry ok(is, true);
  if (!ok) return is;
  const Format_guard guard(is);
  skip_space(is);
  bool negative = false;
  bool signed_ = false;
  int c = peek(is);
  if (c == '+' || c == '-') {
    signed_ = true;
    negative = get(is) == '-';
    skip_space(is);
    c = peek(is);
  }

  std::string int_digits;
  std::string frac_digits;
  read_digits(is, int_digits);
  c = peek(is);

  // Case: the number ends at white space or at the end of input.
  if (c == std::char_traits<char>::eof() || is_space(c)) {
    if (int_digits.empty()) {
      // Case: nothing but white space before the end: only the end-of-input
      // state, so that a reader above can tell "no more numbers" from junk.
      if (c == std::char_traits<char>::eof() && !signed_) return is;
      is.setstate(std::ios::failbit);
      return is;
    }
    Mpq value;
    set_digits(mpq_numref(value.q), int_digits);
    if (negative) mpq_neg(value.q, value.q);
    target = Gmpq(value.q);
    return is;
  }

  // Case: a fraction bar and an integer denominator; no exponent follows.
  if (c == '/') {
    get(is);
    Gmpz den;
    is >> den;  // its own reader: white space and a sign allowed, a digit required
    if (is.fail()) return is;
    if (den.sign() == 0) {
      is.setstate(std::ios::failbit);
      return is;
    }
    Mpq value;
    if (!int_digits.empty()) set_digits(mpq_numref(value.q), int_digits);
    if (negative) mpz_neg(mpq_numref(value.q), mpq_numref(value.q));
    mpz_set(mpq_denref(value.q), den.mpz());
    mpq_canonicalize(value.q);
    target = Gmpq(value.q);
    return is;
  }

  // Case: a decimal point, fraction digits, an exponent, or another
  // character that ends the number.
  if (c == '.') {
    get(is);
    read_digits(is, frac_digits);
    c = peek(is);
  }
  int exponent = 0;
  if (c == 'e' || c == 'E') {
    get(is);
    is >> exponent;  // must follow at once: skip-white-space is off
  }
  if (int_digits.empty() && frac_digits.empty()) {
    is.setstate(std::ios::failbit);
    return is;
  }
  if (is.fail()) return is;
  if (std::labs(exponent) > max_exponent) {
    is.setstate(std::ios::failbit);
    return is;
  }

  Mpq value;
  set_digits(mpq_numref(value.q), int_digits + frac_digits);
  // value = digits * 10^(exponent - number of fraction digits)
  const long shift = exponent - static_cast<long>(frac_digits.size());
  Mpz power;
  if (shift >= 0) {
    mpz_ui_pow_ui(power.z, 10, static_cast<unsigned long>(shift));
    mpz_mul(mpq_numref(value.q), mpq_numref(value.q), power.z);
  } else {
    mpz_ui_pow_ui(mpq_denref(value.q), 10, static_cast<unsigned long>(-shift));
    mpq_canonicalize(value.q);
  }
  if (negative) mpq_neg(value.q, value.q);
  target = Gmpq(value.q);
  return is;
}

std::ostream& operator<<(std::ostream& os, const Gmpz& z) {
  char* text = mpz_get_str(nullptr, 10, z.mpz());
  os << text;
  void (*free_fn)(void*, size_t);
  mp_get_memory_functions(nullptr, nullptr, &free_fn);
  free_fn(text, std::char_traits<char>::length(text) + 1);
  return os;
}

std::ostream& operator<<(std::ostream& os, const Gmpq& q) {
  char* text = mpq_get_str(nullptr, 10, q.mpq());
  os << text;
  void (*free_fn)(void*, size_t);
  mp_get_memory_functions(nullptr, nullptr, &free_fn);
  free_fn(text, std::char_traits<char>::length(text) + 1);
  return os;
}

}  // namespace VESK
