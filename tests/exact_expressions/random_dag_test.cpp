// Signs of seeded random DAGs of integer and rational leaves, sums,
// differences, products, quotients and square roots with shared
// sub-expressions: against signs known by construction, and against an
// interval oracle in MPFR. A failing case prints its seed and its DAG.

#include "Expr_test_tools.h"
#include "exact_numbers/Scratch_dir.h"

#include <mpfr.h>

#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using KAVU::Expr;
using namespace expr_test;

// The DAG as text, one line per node, for the message of a failing case.
class DagText {
 public:
  int add(const std::string& line) {
    out_ << "n" << count_ << " = " << line << "\n";
    return count_++;
  }
  std::string str() const { return out_.str(); }

 private:
  std::ostringstream out_;
  int count_ = 0;
};

std::string name(int i) {
  std::string s = "n";
  s += std::to_string(i);
  return s;
}

// What both generators draw from: a seeded generator, the DAG's text, and a
// count of the roots built so far (each distinct root doubles the degree).
class SeededDag {
 public:
  std::string text() const { return dag_.str(); }

 protected:
  explicit SeededDag(unsigned seed) : rng_(seed) {}
  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  std::mt19937 rng_;
  DagText dag_;
  int roots_ = 0;
};

// ---------------------------------------------------------------------------
// Signs known by construction: x and x' are one value built two ways.

struct Twin {
  Expr x, y;      // the same value, built apart
  bool positive;  // known to be > 0
  int id;
  // A sum a + b remembers its terms, so a product can be expanded over it.
  std::shared_ptr<std::pair<Twin, Twin>> terms;
};

class TwinDag : public SeededDag {
 public:
  explicit TwinDag(unsigned seed) : SeededDag(seed) {}

  Twin build(int ops) {
    for (int i = 0; i < 4; ++i) pool_.push_back(leaf());
    while (ops-- > 0) {
      Twin t = step();
      // Keeps magnitudes within a few hundred bits, as in geometry.
      double m = std::fabs(to_double(t.x));
      pool_.push_back(m > 1e80 || (m != 0.0 && m < 1e-80) ? leaf() : t);
    }
    return pool_.back();
  }

 private:

  Twin leaf() {
    if (uniform(0, 1) == 0) {
      int v = uniform(-50, 200);
      int id = dag_.add(std::to_string(v));
      return {Expr(v), Expr(KAVU::BigInt(v)), v > 0, id, nullptr};
    }
    int n = uniform(1, 1000), d = uniform(1, 97);
    if (uniform(0, 3) == 0) n = -n;
    int id = dag_.add(std::to_string(n) + "/" + std::to_string(d));
    return {rat(std::to_string(n) + "/" + std::to_string(d)), Expr(n) / Expr(d), n > 0, id, nullptr};
  }

  // An operand: mostly a recent node, sometimes an older one (shared).
  Twin pick(bool positive) {
    for (int tries = 0; tries < 20; ++tries) {
      int n = static_cast<int>(pool_.size());
      int i = uniform(0, 2) == 0 ? uniform(0, n - 1) : uniform(std::max(0, n - 4), n - 1);
      if (!positive || pool_[i].positive) return pool_[i];
    }
    Twin t = leaf();
    if (!t.positive) t = {t.x * t.x + Expr(1), Expr(1) + t.y * t.y, true, dag_.add(name(t.id) + "^2 + 1"), nullptr};
    return t;
  }

  Twin step() {
    switch (uniform(0, 9)) {
      case 0:
      case 1: {
        Twin a = pick(false), b = pick(false);
        Twin r{a.x + b.x, b.y + a.y, a.positive && b.positive, dag_.add(name(a.id) + " + " + name(b.id)), nullptr};
        r.terms = std::make_shared<std::pair<Twin, Twin>>(a, b);
        return r;
      }
      case 2: {
        Twin a = pick(false), b = pick(false);
        return {a.x - b.x, -b.y + a.y, false, dag_.add(name(a.id) + " - " + name(b.id)), nullptr};
      }
      case 3:
      case 4: {
        Twin a = pick(false), b = pick(false);
        int id = dag_.add(name(a.id) + " * " + name(b.id));
        if (b.terms) {
          const auto& [b1, b2] = *b.terms;
          return {a.x * b.x, a.y * b1.y + a.y * b2.y, a.positive && b.positive, id, nullptr};
        }
        return {a.x * b.x, b.y * a.y, a.positive && b.positive, id, nullptr};
      }
      case 5: {
        Twin a = pick(false), b = pick(true), k = pick(true);
        return {a.x / b.x, (a.y * k.y) / (k.y * b.y), a.positive,
                dag_.add(name(a.id) + " / " + name(b.id) + "  [twin * " + name(k.id) + "]"), nullptr};
      }
      case 6: {
        // a / (sqrt(p) + sqrt(q)) = a (sqrt(p) - sqrt(q)) / (p - q), over
        // the same two roots
        if (!takeRoots(2)) return leaf();
        Twin a = pick(false);
        int p = uniform(2, 30), q = uniform(31, 60);
        Expr xp = sqrt(Expr(p)), xq = sqrt(Expr(q));
        return {a.x / (xp + xq), a.y * (xp - xq) / Expr(p - q),
                a.positive,
                dag_.add(name(a.id) + " / (sqrt " + std::to_string(p) + " + sqrt " + std::to_string(q) + ")"),
                nullptr};
      }
      case 7: {
        if (!takeRoots(3)) return leaf();
        Twin a = pick(true), b = pick(true);
        return {sqrt(a.x * b.x), sqrt(a.y) * sqrt(b.y), true,
                dag_.add("sqrt(" + name(a.id) + " * " + name(b.id) + ")"), nullptr};
      }
      default:
        return leaf();
    }
  }

  // Each distinct root doubles the degree of x - x', and with it the
  // precision at which a zero is recognised: at most 6 roots per DAG.
  bool takeRoots(int n) {
    if (roots_ + n > 6) return false;
    roots_ += n;
    return true;
  }

  std::vector<Twin> pool_;
};

using KnownSigns = InScratchDir;

TEST_F(KnownSigns, ValueMinusItsTwinPlusOrMinusAPowerOfTwo) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    TwinDag dag(seed);
    Twin t = dag.build(20 + static_cast<int>(seed % 5) * 40);
    std::mt19937 rng(seed * 7919u);
    long k = std::uniform_int_distribution<long>(1, 300)(rng);
    Expr d = t.x - t.y;
    Expr tiny = dyadic(1, -k);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", k " + std::to_string(k) + ", DAG:\n" + dag.text());
    EXPECT_EQ(sign(d), 0);
    EXPECT_EQ(sign(d + tiny), 1);
    EXPECT_EQ(sign(d - tiny), -1);
    // With 2^-k inside, the last difference itself is 2^-k away from 0.
    EXPECT_EQ(sign((t.x + tiny) - t.y), 1);
    EXPECT_EQ(sign(t.x - (t.y + tiny)), -1);
    EXPECT_EQ(diagnostics(), "");
    if (HasFailure()) break;
  }
}

// ---------------------------------------------------------------------------
// An independent oracle: intervals at 4096 bits with outward rounding.

constexpr mpfr_prec_t kOracleBits = 4096;

struct Interval {
  Interval() {
    mpfr_init2(lo, kOracleBits);
    mpfr_init2(hi, kOracleBits);
  }
  Interval(const Interval&) = delete;
  Interval& operator=(const Interval&) = delete;
  ~Interval() {
    mpfr_clear(lo);
    mpfr_clear(hi);
  }
  // -1 or 1 when the interval excludes 0, else 0.
  int sign() const {
    if (mpfr_sgn(lo) > 0) return 1;
    if (mpfr_sgn(hi) < 0) return -1;
    return 0;
  }
  mpfr_t lo, hi;
};

using IntervalPtr = std::shared_ptr<Interval>;

IntervalPtr ofRational(const mpq_class& q) {
  auto r = std::make_shared<Interval>();
  mpfr_set_q(r->lo, q.get_mpq_t(), MPFR_RNDD);
  mpfr_set_q(r->hi, q.get_mpq_t(), MPFR_RNDU);
  return r;
}

IntervalPtr sum(const Interval& a, const Interval& b, bool subtract) {
  auto r = std::make_shared<Interval>();
  if (subtract) {
    mpfr_sub(r->lo, a.lo, b.hi, MPFR_RNDD);
    mpfr_sub(r->hi, a.hi, b.lo, MPFR_RNDU);
  } else {
    mpfr_add(r->lo, a.lo, b.lo, MPFR_RNDD);
    mpfr_add(r->hi, a.hi, b.hi, MPFR_RNDU);
  }
  return r;
}

// The hull of f over the four pairs of ends, each rounded outward.
template <class F>
IntervalPtr corners(const Interval& a, const Interval& b, F f) {
  auto r = std::make_shared<Interval>();
  mpfr_t t;
  mpfr_init2(t, kOracleBits);
  bool firstCorner = true;
  for (mpfr_srcptr x : {a.lo, a.hi})
    for (mpfr_srcptr y : {b.lo, b.hi}) {
      f(t, x, y, MPFR_RNDD);
      if (firstCorner || mpfr_less_p(t, r->lo)) mpfr_set(r->lo, t, MPFR_RNDD);
      f(t, x, y, MPFR_RNDU);
      if (firstCorner || mpfr_greater_p(t, r->hi)) mpfr_set(r->hi, t, MPFR_RNDU);
      firstCorner = false;
    }
  mpfr_clear(t);
  return r;
}

struct OracleNode {
  Expr x;
  IntervalPtr range;
  int id;
};

class OracleDag : public SeededDag {
 public:
  explicit OracleDag(unsigned seed) : SeededDag(seed) {}

  void build(int ops) {
    for (int i = 0; i < 4; ++i) nodes_.push_back(leaf());
    while (ops-- > 0) nodes_.push_back(step());
  }
  const std::vector<OracleNode>& nodes() const { return nodes_; }

 private:

  OracleNode leaf() {
    mpq_class q(uniform(-300, 300), uniform(1, 64));
    q.canonicalize();
    int id = dag_.add(q.get_str());
    Expr x = q.get_den() == 1 && uniform(0, 1) ? Expr(static_cast<int>(q.get_num().get_si())) : Expr(KAVU::BigRat(q.get_mpq_t()));
    return {x, ofRational(q), id};
  }

  const OracleNode& pick() {
    int n = static_cast<int>(nodes_.size());
    return nodes_[uniform(0, 2) == 0 ? uniform(0, n - 1) : uniform(std::max(0, n - 5), n - 1)];
  }

  // A rational leaf near a's value (its interval's lower end cut to a few
  // bits), so that a minus it nearly cancels.
  OracleNode nearby(const OracleNode& a) {
    mpfr_t cut;
    mpfr_init2(cut, uniform(20, 400));
    mpfr_set(cut, a.range->lo, MPFR_RNDN);
    mpq_class q;
    mpfr_get_q(q.get_mpq_t(), cut);
    mpfr_clear(cut);
    int id = dag_.add(name(a.id) + " - " + q.get_str());
    return {a.x - Expr(KAVU::BigRat(q.get_mpq_t())), sum(*a.range, *ofRational(q), true), id};
  }

  // Keeps magnitudes within a few hundred bits, as in geometry.
  OracleNode step() {
    OracleNode r = anyStep();
    for (mpfr_srcptr end : {r.range->lo, r.range->hi})
      if (!mpfr_zero_p(end) && (mpfr_get_exp(end) > 300 || mpfr_get_exp(end) < -3000)) return leaf();
    return r;
  }

  OracleNode anyStep() {
    const OracleNode a = pick();
    const OracleNode b = pick();
    switch (uniform(0, 9)) {
      case 0:
        return {a.x + b.x, sum(*a.range, *b.range, false), dag_.add(name(a.id) + " + " + name(b.id))};
      case 1:
      case 2:
        return {a.x - b.x, sum(*a.range, *b.range, true), dag_.add(name(a.id) + " - " + name(b.id))};
      case 3:
        return {a.x * b.x, corners(*a.range, *b.range, mpfr_mul), dag_.add(name(a.id) + " * " + name(b.id))};
      case 4:
        if (b.range->sign() != 0)
          return {a.x / b.x, corners(*a.range, *b.range, mpfr_div), dag_.add(name(a.id) + " / " + name(b.id))};
        return leaf();
      case 5:
      case 6:
        if (roots_ < 5 && a.range->sign() > 0) {
          ++roots_;
          auto r = std::make_shared<Interval>();
          mpfr_sqrt(r->lo, a.range->lo, MPFR_RNDD);
          mpfr_sqrt(r->hi, a.range->hi, MPFR_RNDU);
          return {sqrt(a.x), r, dag_.add("sqrt " + name(a.id))};
        }
        return nearby(a);
      case 7:
      case 8:
        return nearby(a);
      default:
        return leaf();
    }
  }

  std::vector<OracleNode> nodes_;
};

using IntervalOracle = InScratchDir;

TEST_F(IntervalOracle, SignAgreesWhereverTheIntervalExcludesZero) {
  int decided = 0;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    OracleDag dag(seed);
    dag.build(30 + static_cast<int>(seed % 5) * 60);
    const auto& nodes = dag.nodes();
    // Half the seeds ask the largest nodes first, so that bounds are
    // computed top-down through shared nodes.
    for (size_t j = 0; j < nodes.size(); ++j) {
      const OracleNode& n = seed % 2 ? nodes[j] : nodes[nodes.size() - 1 - j];
      int expected = n.range->sign();
      if (expected == 0) continue;
      ++decided;
      ASSERT_EQ(sign(n.x), expected) << "seed " << seed << ", node n" << n.id << ", DAG:\n" << dag.text();
    }
  }
  EXPECT_GT(decided, 1000);
}

}  // namespace
