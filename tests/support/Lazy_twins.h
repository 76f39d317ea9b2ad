#pragma once
// Lazy numbers of the kernel with their exact values beside them as
// mpq_class, drawn from families that stress an interval filter: random
// doubles; small integers (equal coordinates, collinear and coplanar
// points); decimals k/10 read exactly (intervals that are not points);
// magnitudes near 1e300 and 1e-300 (products overflow to infinite bounds or
// underflow towards 0); fractions with 40-digit terms; and deep expressions
// (each number a chain of a dozen lazy operations over decimals).
//
// Degenerate configurations are built from earlier twins by between(): a
// point of the line through two others, as a lazy expression, so that its
// interval is wide and only the exact values can tell that it lies on the
// line.

#include <VESK/Kernel.h>

#include <gmpxx.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

namespace VESK::test {

struct Lazy_twin {
  Kernel::FT lazy;
  mpq_class exact;
};

struct Twin_point_3 {
  Lazy_twin x, y, z;
  Kernel::Point_3 lazy() const { return Kernel::Point_3(x.lazy, y.lazy, z.lazy); }
};

enum class Twin_family { random_doubles, small_integers, decimals, extremes, huge_fractions, deep };

inline const char* family_name(Twin_family f) {
  static const char* names[] = {"random doubles", "small integers", "decimals",
                                "extremes",       "huge fractions", "deep expressions"};
  return names[static_cast<int>(f)];
}

// The name as a test-name suffix.
inline std::string family_id(Twin_family f) {
  std::string id = family_name(f);
  for (char& c : id)
    if (c == ' ') c = '_';
  return id;
}

inline constexpr Twin_family all_twin_families[] = {
    Twin_family::random_doubles, Twin_family::small_integers, Twin_family::decimals,
    Twin_family::extremes,       Twin_family::huge_fractions, Twin_family::deep};

class Lazy_twins {
 public:
  Lazy_twins(Twin_family f, unsigned seed) : family_(f), gen_(seed) {}

  Lazy_twin next() {
    switch (family_) {
      case Twin_family::random_doubles: {
        const double d = std::uniform_real_distribution<double>(-1.0, 1.0)(gen_);
        return {Kernel::FT(d), mpq_class(d)};
      }
      case Twin_family::small_integers: {
        const int i = pick(-3, 3);
        return {Kernel::FT(i), mpq_class(i)};
      }
      case Twin_family::decimals:
        return read(std::to_string(pick(-30, 30)) + "/10");
      case Twin_family::extremes: {
        static const double scales[] = {1e300, -1e300, 1e-300, -1e-300, 1.0, 3e-300, 7e299};
        const double d = scales[pick(0, 6)] * pick(1, 3);
        return {Kernel::FT(d), mpq_class(d)};
      }
      case Twin_family::huge_fractions:
        return read(digits(40) + "/" + digits(40));
      case Twin_family::deep: {
        Lazy_twin x = read(std::to_string(pick(-30, 30)) + "/10");
        for (int k = 0; k < 12; ++k) {
          const Lazy_twin y = read(std::to_string(pick(1, 9)) + "/7");
          switch (pick(0, 3)) {
            case 0: x = {x.lazy + y.lazy, x.exact + y.exact}; break;
            case 1: x = {x.lazy - y.lazy, x.exact - y.exact}; break;
            case 2: x = {x.lazy * y.lazy, x.exact * y.exact}; break;
            default: x = {x.lazy / y.lazy, x.exact / y.exact}; break;
          }
        }
        return x;
      }
    }
    return {};
  }

  // a + t (b - a) for a small rational t, as a lazy expression.
  Lazy_twin between(const Lazy_twin& a, const Lazy_twin& b, const Lazy_twin& t) {
    return {a.lazy + t.lazy * (b.lazy - a.lazy), a.exact + t.exact * (b.exact - a.exact)};
  }
  Lazy_twin ratio() { return read(std::to_string(pick(-5, 5)) + "/3"); }

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }

 private:
  static Lazy_twin read(const std::string& text) {
    std::istringstream is(text);
    Kernel::FT x;
    is >> x;
    mpq_class q(text);
    q.canonicalize();
    return {x, q};
  }
  std::string digits(int n) {
    std::string s(1, char('1' + pick(0, 8)));
    for (int i = 1; i < n; ++i) s += char('0' + pick(0, 9));
    return s;
  }

  Twin_family family_;
  std::mt19937 gen_;
};

// Whether the interval holds x; its bounds may be infinite (values beyond
// the doubles' range).
inline bool encloses(const Interval_nt<0>& i, const mpq_class& x) {
  return (std::isinf(i.inf()) ? i.inf() < 0 : mpq_class(i.inf()) <= x) &&
         (std::isinf(i.sup()) ? i.sup() > 0 : x <= mpq_class(i.sup()));
}

// The sign of an exact value, as the kernel's results give it.
inline Sign exact_sign(const mpq_class& x) { return static_cast<Sign>(sgn(x)); }

}  // namespace VESK::test
