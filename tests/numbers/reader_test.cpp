// The number reader: value, stream state and what is left unread for each
// form of the syntax and each way of failing, the bounds on hostile input,
// and a randomized comparison with GMP's own parsing where the syntaxes
// meet.

#include <VESK/Number_types/Gmpq.h>
#include <VESK/Number_types/Lazy_exact_nt.h>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <sstream>
#include <string>

namespace {

using VESK::Gmpq;
using VESK::Gmpz;

// The value every target holds before a read, to see that a failed read
// leaves it alone.
const char* const untouched = "99/7";

// Spells the stream state in the words the tables use, so the order is fixed: failbit with eofbit
// gives "fail eof", eofbit alone gives "eof". Since fail() is also true when badbit is set, a bad
// stream reads "fail bad" or "fail eof bad".
std::string state(const std::istream& is) {
  if (is.good()) return "good";
  std::string s;
  if (is.fail()) s += "fail";
  if (is.eof()) s += s.empty() ? "eof" : " eof";
  if (is.bad()) s += " bad";
  return s;
}

// Consumes everything still unread and clears the state bits, so state() has to be called before
// it. The buffer iterator skips no white space, which is why a leftover " 5" comes back with its
// blank.
std::string rest(std::istream& is) {
  is.clear();
  return std::string(std::istreambuf_iterator<char>(is), {});
}

// One row: the input, then what must hold after a single read. The state text has to match state()
// letter for letter.
struct Read_case {
  const char* id;
  const char* text;
  const char* value;  // as GMP writes it; untouched when the read fails
  const char* state;
  const char* rest;
};

// Expected values are in lowest terms: "1.5e-3" is 15/10000, written 3/2000. The null value marks
// the row whose result is too long to spell out; the test computes that one instead.
const Read_case rational_cases[] = {
    // integers, signs, white space
    {"negative", "-12", "-12", "eof", ""},
    {"blank after sign", "- 12", "-12", "eof", ""},
    {"plus", "+7", "7", "eof", ""},
    {"leading white space", " \t\n\v\f\r5 ", "5", "good", " "},
    {"minus zero", "-0", "0", "eof", ""},
    {"leading zeros", "00012.5000", "25/2", "eof", ""},
    // fraction bar
    {"fraction", "3/4", "3/4", "eof", ""},
    {"canonical", "6/8", "3/4", "eof", ""},
    {"signed denominator", "3/ -4", "-3/4", "eof", ""},
    {"signed numerator", "-3/4", "-3/4", "eof", ""},
    {"no numerator digits", "/5", "0", "eof", ""},
    {"bar at end", "3/", untouched, "fail eof", ""},
    {"bar then letter", "3/x", untouched, "fail", "x"},
    {"zero denominator", "1/0", untouched, "fail eof", ""},
    {"zero denominator, more", "1/0 5", untouched, "fail", " 5"},
    {"zero over zero", "0/0", untouched, "fail eof", ""},
    {"bar after blank", "3 /4", "3", "good", " /4"},
    // decimal point
    {"decimal", "0.25", "1/4", "eof", ""},
    {"no integer digits", ".5", "1/2", "eof", ""},
    {"negative, no integer digits", "-.5", "-1/2", "eof", ""},
    {"no fraction digits", "1.", "1", "eof", ""},
    {"lone point", ".", untouched, "fail eof", ""},
    {"point then bar", "1.5/2", "3/2", "good", "/2"},
    {"comma ends", "1,5", "1", "good", ",5"},
    // exponent
    {"exponent", "1e3", "1000", "eof", ""},
    {"negative exponent", "1.5e-3", "3/2000", "eof", ""},
    {"capital E, plus", "2E+2", "200", "eof", ""},
    {"e then blank", "1e ", untouched, "fail", " "},
    {"e at end", "1e", untouched, "fail eof", ""},
    {"blank before e", "12 e3", "12", "good", " e3"},
    {"exponent after bar", "1/2e3", "1/2", "good", "e3"},
    {"exponent without digits", "e5", untouched, "fail eof", ""},
    {"point and exponent only", ".e5", untouched, "fail eof", ""},
    {"exponent at the cap", "-3e-10000x", nullptr, "good", "x"},
    {"exponent beyond the cap", "1e10001", untouched, "fail eof", ""},
    {"negative exponent beyond the cap", "1e-10001", untouched, "fail eof", ""},
    {"huge exponent", "1e2000000000", untouched, "fail eof", ""},
    {"exponent overflowing int", "1e99999999999", untouched, "fail eof", ""},
    // nothing to read
    {"letter", "7x", "7", "good", "x"},
    {"letter alone", "x", untouched, "fail", "x"},
    {"empty", "", untouched, "eof", ""},
    {"white space only", "  \n ", untouched, "eof", ""},
    {"sign then end", " - ", untouched, "fail eof", ""},
    {"sign alone", "-", untouched, "fail eof", ""},
    {"sign and blank", "+ ", untouched, "fail eof", ""},
    {"sign and letter", "-x", untouched, "fail", "x"},
};

TEST(GmpqReader, Table) {
  for (const Read_case& c : rational_cases) {
    std::istringstream in(c.text);
    // "99/7" is already in lowest terms, so it prints back as the same text and a failed read
    // needs no branch of its own below.
    Gmpq q = Gmpq(mpq_class(untouched).get_mpq_t());
    in >> q;
    // Taken before rest(), which clears the bits.
    const std::string st = state(in);
    EXPECT_EQ(st, c.state) << c.id << ": \"" << c.text << "\"";
    // A null pointer must not reach the string comparison, so this check comes first.
    if (c.value) {
      EXPECT_EQ(mpq_class(q.mpq()).get_str(), c.value) << c.id << ": \"" << c.text << "\"";
    } else {
      // the one case too long to write out: -3 / 10^10000
      mpz_class p;
      mpz_ui_pow_ui(p.get_mpz_t(), 10, 10000);
      EXPECT_TRUE(mpq_class(q.mpq()) == mpq_class(-3) / p) << c.id;
    }
    EXPECT_EQ(rest(in), c.rest) << c.id << ": \"" << c.text << "\"";
  }
}

// The expected value is built as an integer: 2.5 * 10^10000 = 25 * 10^9999. Reaching the end of
// the text sets just eofbit, which still lets the stream test as true.
TEST(GmpqReader, ExponentAtTheCapIsExact) {
  std::istringstream in("2.5e10000");
  Gmpq q;
  ASSERT_TRUE(in >> q);
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, 9999);
  EXPECT_EQ(mpq_class(q.mpq()), mpq_class(p * 25));
}

// Integers stop at a point, leaving ".5" of "3.5" unread. Empty input differs from the rational
// reader: here it sets failbit as well, there just eofbit.
TEST(GmpzReader, Table) {
  const Read_case cases[] = {
      {"negative", "-12", "-12", "eof", ""},
      {"blank after sign", "- 12", "-12", "eof", ""},
      {"plus", "+7", "7", "eof", ""},
      {"ends at letter", " 12x", "12", "good", "x"},
      {"point ends", "3.5", "3", "good", ".5"},
      {"letter", "x", untouched, "fail", "x"},
      {"sign alone", "-", untouched, "fail eof", ""},
      {"empty", "", untouched, "fail eof", ""},
  };
  for (const Read_case& c : cases) {
    std::istringstream in(c.text);
    Gmpz z = 99;
    in >> z;
    EXPECT_EQ(state(in), c.state) << c.id;
    // Compares addresses, not text, so rows for failed reads have to name the constant itself. It
    // is mapped to "99" because an integer target cannot hold 99/7.
    const std::string value = c.value == untouched ? "99" : c.value;
    EXPECT_EQ(mpz_class(z.mpz()).get_str(), value) << c.id;
    EXPECT_EQ(rest(in), c.rest) << c.id;
  }
}

// After the last number only white space is left: the next read leaves the
// target alone and sets only the end-of-input state, so readers above tell
// "no more numbers" apart from a malformed one; a read after that fails.
TEST(GmpqReader, ReadsInSequenceAndReportsTheEnd) {
  std::istringstream in("1 -2/3 0.5e1\n");
  std::vector<std::string> got;
  Gmpq q;
  for (int i = 0; i < 3; ++i) {
    in >> q;
    ASSERT_FALSE(in.fail()) << i;
    got.push_back(mpq_class(q.mpq()).get_str());
  }
  EXPECT_EQ(got, (std::vector<std::string>{"1", "-2/3", "5"}));
  // Three reads have stopped before the newline, so this fourth one meets nothing but white space.
  const Gmpq last = q;
  in >> q;
  EXPECT_TRUE(in.eof() && !in.fail());
  EXPECT_EQ(q.mpq(), last.mpq());
  in >> q;
  // No clear() comes between the two reads, so this one starts with eofbit already set.
  EXPECT_TRUE(in.fail());
}

// The leading blank is skipped even with skipws off, and the flag must still be off afterwards;
// then the same is checked with it on.
TEST(GmpqReader, FormatFlagsAreRestored) {
  std::istringstream in(" 5 6");
  in >> std::noskipws;
  Gmpq q;
  in >> q;
  EXPECT_EQ(mpq_class(q.mpq()), 5);
  EXPECT_FALSE(in.flags() & std::ios::skipws);
  in >> std::skipws >> q;
  EXPECT_EQ(mpq_class(q.mpq()), 6);
  EXPECT_TRUE(in.flags() & std::ios::skipws);
}

// A million digits: converted by GMP in one go (one digit at a time would
// take quadratic time).
TEST(GmpqReader, LongDigitStrings) {
  std::mt19937 gen(7);
  std::string digits(1000000, '0');
  for (char& ch : digits) ch = static_cast<char>('0' + gen() % 10);
  // A nonzero first digit keeps the number at its full million significant digits.
  digits[0] = '7';
  std::string frac(300000, '0');
  for (char& ch : frac) ch = static_cast<char>('0' + gen() % 10);

  std::istringstream in(digits + "." + frac + " ");
  Gmpq q;
  ASSERT_TRUE(in >> q);
  // Moving the point past the fraction digits gives all digits as one integer over 10^300000. The
  // fraction must then be canonicalized, because GMP's equality assumes lowest terms.
  mpz_class den;
  mpz_ui_pow_ui(den.get_mpz_t(), 10, frac.size());
  mpq_class want(mpz_class(digits + frac, 10), den);
  want.canonicalize();
  EXPECT_TRUE(mpq_class(q.mpq()) == want);
}

// The reader against GMP's parsing of "numerator/denominator": decimal
// inputs are turned into that form by moving digits in the text, so the
// oracle shares no arithmetic with the reader.
TEST(GmpqReader, RandomInputsAgreeWithGmpParsing) {
  const unsigned seed = 424242;
  std::mt19937 gen(seed);
  // Gives 0 to n - 1, so n must be positive.
  auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
  // Runs may start with zeros or consist of them. The length is 0 to max_len if empty runs are
  // allowed, otherwise 1 to max_len.
  auto digit_run = [&](int max_len, bool allow_empty) {
    std::string s;
    const int len = allow_empty ? pick(max_len + 1) : 1 + pick(max_len);
    for (int i = 0; i < len; ++i) s.push_back(static_cast<char>('0' + pick(10)));
    return s;
  };
  // No suffix begins with a character that could continue a number, such as a digit, a point, a
  // bar or an e, so each must be left unread in full.
  const char* suffixes[] = {"", " ", "\n", "x", ",", ";1"};

  for (int n = 0; n < 5000; ++n) {
    const bool negative = pick(2);
    // The sign stays out of the oracle text and is applied to the parsed value later, as GMP's
    // parser accepts no leading plus.
    const std::string sign = negative ? "-" : (pick(4) == 0 ? "+" : "");
    std::string text, oracle_text;
    switch (pick(3)) {
      case 0: {  // integer
        const std::string d = digit_run(40, false);
        text = sign + d;
        oracle_text = d;
        break;
      }
      case 1: {  // fraction bar
        const std::string num = digit_run(30, false);
        std::string den = digit_run(30, false);
        // An all-zero denominator gets a leading 1, so "000" becomes "1000"; the reader would
        // reject a zero one and canonicalize() would divide by it.
        if (mpz_class(den, 10) == 0) den = "1" + den;
        text = sign + num + "/" + den;
        oracle_text = num + "/" + den;
        break;
      }
      default: {  // decimal with optional fraction and exponent
        std::string ip = digit_run(20, true), fp = digit_run(20, true);
        // Keeps at least one digit in the text, since a lone point or exponent is malformed.
        if (ip.empty() && fp.empty()) ip = "0";
        // Fraction digits force a point; without them it appears half the time, which covers forms
        // such as "12.".
        const bool has_point = !fp.empty() || pick(2);
        const int e = pick(3) == 0 ? 0 : pick(81) - 40;
        text = sign + ip + (has_point ? "." + fp : "");
        // A zero exponent is sometimes written out too, as "e0" or "E0".
        if (e != 0 || pick(4) == 0)
          text += std::string(pick(2) ? "e" : "E") + (e > 0 && pick(2) ? "+" : "") +
                  std::to_string(e);
        // Fraction digits count against the exponent. "12.345e1" has shift 1 - 3 = -2, giving
        // "12345/100"; a shift of zero or more appends zeros to the numerator instead.
        const int shift = e - static_cast<int>(fp.size());
        std::string num = ip + fp, den = "1";
        if (num.empty()) num = "0";
        if (shift >= 0)
          num += std::string(shift, '0');
        else
          den += std::string(-shift, '0');
        oracle_text = num + "/" + den;
        break;
      }
    }
    mpq_class want;
    // Returns 0 on success and does not reduce the fraction, hence the canonicalize() that
    // follows.
    ASSERT_EQ(mpq_set_str(want.get_mpq_t(), oracle_text.c_str(), 10), 0) << oracle_text;
    want.canonicalize();
    if (negative) want = -want;

    const std::string suffix = suffixes[pick(6)];
    std::istringstream in(text + suffix);
    Gmpq q;
    in >> q;
    ASSERT_FALSE(in.fail()) << "seed " << seed << " case " << n << ": \"" << text << suffix
                            << "\"";
    ASSERT_TRUE(mpq_class(q.mpq()) == want)
        << "seed " << seed << " case " << n << ": \"" << text << suffix << "\" gave "
        << mpq_class(q.mpq()) << ", GMP reads " << want;
    // Comes last, because it drains the stream and resets its state.
    ASSERT_EQ(rest(in), suffix) << "seed " << seed << " case " << n << ": \"" << text << "\"";
  }
}

// Checks the same syntax through the lazy type, whose value is obtained with exact() before it is
// compared as text.
TEST(LazyReader, Table) {
  using L = VESK::Lazy_exact_nt<Gmpq>;
  const Read_case cases[] = {
      {"third", "1/3", "1/3", "eof", ""},
      {"decimal", " 0.1 ", "1/10", "good", " "},
      {"exponent", "-1e-30", "-1/1000000000000000000000000000000", "eof", ""},
      {"white space only", "   ", untouched, "eof", ""},
      {"empty", "", untouched, "eof", ""},
      {"letter", "x", untouched, "fail", "x"},
      {"zero denominator", "1/0", untouched, "fail eof", ""},
      {"huge exponent", "1e2000000000", untouched, "fail eof", ""},
  };
  for (const Read_case& c : cases) {
    std::istringstream in(c.text);
    L x = L(Gmpq(mpq_class(untouched).get_mpq_t()));
    // Remembers the node so that a failed read can be shown to leave the handle on it, which is
    // stricter than finding an equal value.
    const auto* before = x.ptr();
    in >> x;
    EXPECT_EQ(state(in), c.state) << c.id;
    EXPECT_EQ(mpq_class(x.exact().mpq()).get_str(), c.value) << c.id;
    if (c.value == untouched) {
      EXPECT_EQ(x.ptr(), before) << c.id;
    }
    EXPECT_EQ(rest(in), c.rest) << c.id;
  }
}

}  // namespace
