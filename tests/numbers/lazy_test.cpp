// Lazy exact numbers: filtered tests against an exact oracle, exact values
// computed on demand and once, tightening and pruning to the shared zero,
// and the freeing of whole graphs.

#include <VESK/Number_types/Lazy_exact_nt.h>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using VESK::Gmpq;
using L = VESK::Lazy_exact_nt<Gmpq>;
using Binary = VESK::Lazy_exact_binary<Gmpq>;
using Unary = VESK::Lazy_exact_unary<Gmpq>;

L read(const char* text) {
  std::istringstream in(text);
  L x;
  in >> x;
  EXPECT_FALSE(in.fail()) << text;
  return x;
}

mpq_class exact(const L& x) { return mpq_class(x.exact().mpq()); }
bool has_exact(const L& x) { return x.ptr()->has_exact(); }
bool is_zero_node(const L& x) { return x.ptr() == L::zero(); }

// Both operands of a binary node were replaced by the shared zero.
bool pruned(const L& x) {
  const auto* b = dynamic_cast<const Binary*>(x.ptr());
  if (b) return is_zero_node(b->op1()) && is_zero_node(b->op2());
  const auto* u = dynamic_cast<const Unary*>(x.ptr());
  return u && is_zero_node(u->op());
}

TEST(Lazy, ThirdTimesThreeIsOneExactlyThenTightAndPruned) {
  const L a = read("1/3");
  const L b = a * 3;
  EXPECT_LT(b.approx().inf(), 1.0);  // the interval contains 1 but is no point
  EXPECT_GT(b.approx().sup(), 1.0);
  EXPECT_FALSE(has_exact(b));
  EXPECT_TRUE(b == 1);
  EXPECT_TRUE(has_exact(b));
  EXPECT_EQ(b.approx().inf(), 1.0);
  EXPECT_EQ(b.approx().sup(), 1.0);
  EXPECT_TRUE(pruned(b));
  EXPECT_EQ(a.ptr()->count, 1);  // only a holds its node now
  EXPECT_EQ(VESK::sign(b - 1), VESK::ZERO);
}

TEST(Lazy, SignOfCancellationIsDecidedExactly) {
  const L a = read("1e-30");
  const L b = (a + 1) - 1;
  EXPECT_EQ(VESK::sign(b.approx()).is_certain(), false);
  EXPECT_EQ(VESK::sign(b), VESK::POSITIVE);
  EXPECT_EQ(exact(b), mpq_class(1, mpz_class("1" + std::string(30, '0'), 10)));
}

// The shared zero has the interval [0, 0]: a test on a default number is
// decided, and correctly, without any exact arithmetic.
TEST(Lazy, DefaultNumberIsZero) {
  const L z;
  EXPECT_TRUE(is_zero_node(z));
  EXPECT_EQ(z.approx().inf(), 0.0);
  EXPECT_EQ(z.approx().sup(), 0.0);
  EXPECT_EQ(VESK::sign(z), VESK::ZERO);
  EXPECT_TRUE(z == 0);
  EXPECT_TRUE(z < L(1));
  EXPECT_EQ(VESK::compare(z, L(-1)), VESK::LARGER);
  EXPECT_EQ(VESK::to_double(z), 0.0);
  EXPECT_EQ(exact(z), 0);
}

TEST(Lazy, SameNodeShortCutsWithoutExactValues) {
  const L a = L(1) / L(3);
  const L b = a;
  EXPECT_FALSE(a < b);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(VESK::compare(a, b), VESK::EQUAL);
  EXPECT_FALSE(has_exact(a));
  EXPECT_EQ(a.ptr(), b.ptr());
  EXPECT_EQ(a.ptr()->count, 2);
}

TEST(Lazy, EqualValuesBuiltApartCompareEqualThroughExactValues) {
  const L a = read("0.1"), b = read("0.1");
  EXPECT_NE(a.ptr(), b.ptr());
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a < b);
  EXPECT_EQ(VESK::compare(a, b), VESK::EQUAL);
  const L c = L(2) / L(7) + L(1) / L(7), d = L(3) / L(7);
  EXPECT_FALSE(has_exact(c) || has_exact(d));
  EXPECT_EQ(VESK::compare(c, d), VESK::EQUAL);
  EXPECT_TRUE(has_exact(c) && has_exact(d));
}

// Which tests the intervals decide: the exact values are computed only for
// the undecided ones.
TEST(Lazy, FilteredTestsFallBackOnlyWhenUndecided) {
  struct Case {
    const char* id;
    std::function<L()> a, b;
    VESK::Comparison_result cmp;
    const char* undecided;  // the tests the intervals leave open
  };
  const Case cases[] = {
      {"disjoint", [] { return L(1) / L(3); }, [] { return L(1) / L(2); }, VESK::SMALLER, ""},
      {"equal points", [] { return L(2) * L(3); }, [] { return L(6); }, VESK::EQUAL, ""},
      {"equal thirds", [] { return L(1) / L(3); }, [] { return L(2) / L(6); }, VESK::EQUAL,
       "compare < > == !="},
      // [1, 1+ulp] against [1, 1]: a < b is decided (false), b < a is not
      {"1e-30 above", [] { return read("1e-30") + 1; }, [] { return L(1); }, VESK::LARGER,
       "compare > == !="},
      {"1e-300 below", [] { return L(1) - read("1e-300"); }, [] { return L(1); }, VESK::SMALLER,
       "compare < == !="},
      {"far apart", [] { return L(-1e10); }, [] { return L(1e-10) * 7; }, VESK::SMALLER, ""},
  };
  for (const Case& c : cases) {
    using Test = std::function<bool(const L&, const L&)>;
    const std::pair<const char*, Test> tests[] = {
        {"compare", [&](const L& a, const L& b) { return VESK::compare(a, b) == c.cmp; }},
        {"<", [&](const L& a, const L& b) { return (a < b) == (c.cmp == VESK::SMALLER); }},
        {">", [&](const L& a, const L& b) { return (a > b) == (c.cmp == VESK::LARGER); }},
        {"==", [&](const L& a, const L& b) { return (a == b) == (c.cmp == VESK::EQUAL); }},
        {"!=", [&](const L& a, const L& b) { return (a != b) == (c.cmp != VESK::EQUAL); }},
        {"sign", [&](const L& a, const L& b) { return VESK::sign(a - b) == c.cmp; }},
    };
    for (const auto& [name, test] : tests) {
      const L a = c.a(), b = c.b();
      EXPECT_TRUE(test(a, b)) << c.id << ", " << name;
      if (std::string(name) == "sign") continue;
      std::istringstream open(c.undecided);
      bool undecided = false;
      for (std::string t; open >> t;) undecided |= t == name;
      EXPECT_EQ(has_exact(a) || has_exact(b), undecided) << c.id << ", " << name;
    }
  }
}

TEST(Lazy, ComparisonWithIntNeverTruncatesADouble) {
  const L x = L(1) / L(3) * 3;
  EXPECT_TRUE(x == 1);
  EXPECT_TRUE(1 == x);
  EXPECT_FALSE(x != 1);
  EXPECT_FALSE(L(1) == 1.5);
  EXPECT_TRUE(L(1) != 1.5);
  EXPECT_TRUE(L(2) == 2.0);
  EXPECT_FALSE(L(2) / L(3) == 0);
}

// Every form of the arithmetic, with ints and doubles mixed in, against the
// same formulas over mpq_class.
TEST(Lazy, ArithmeticFormsAgreeWithExactArithmetic) {
  const L a = read("-7/3"), b = read("0.25");
  const mpq_class qa(-7, 3), qb(1, 4);
  struct Case {
    const char* id;
    L got;
    mpq_class want;
  };
  L c = a;
  c += b;
  L d = a;
  d -= b;
  L e = a;
  e *= b;
  L f = a;
  f /= b;
  L g = a;
  g += 2;
  g -= 5;
  g *= -3;
  g /= 4;
  const Case cases[] = {
      {"a+b", a + b, qa + qb},   {"a-b", a - b, qa - qb},       {"a*b", a * b, qa * qb},
      {"a/b", a / b, qa / qb},   {"-a", -a, -qa},               {"abs(a)", VESK::abs(a), 7_mpq / 3},
      {"abs(b)", VESK::abs(b), qb},
      {"a+=b", c, qa + qb},      {"a-=b", d, qa - qb},          {"a*=b", e, qa * qb},
      {"a/=b", f, qa / qb},      {"int forms", g, (qa + 2 - 5) * -3 / 4},
      {"a+1", a + 1, qa + 1},    {"a-1", a - 1, qa - 1},        {"1-a", 1 - a, 1 - qa},
      {"a*2", a * 2, qa * 2},    {"a/2", a / 2, qa / 2},        {"a*0.5", a * 0.5, qa / 2},
  };
  for (const Case& k : cases) {
    EXPECT_TRUE(exact(k.got) == k.want) << k.id << ": " << exact(k.got) << " vs " << k.want;
    EXPECT_TRUE(mpq_class(k.got.approx().inf()) <= k.want && k.want <= mpq_class(k.got.approx().sup()))
        << k.id;
  }
}

TEST(Lazy, HandlesShareAndSelfAssignmentIsSafe) {
  L a = L(1) / L(3);
  auto* node = a.ptr();
  L b = a;
  EXPECT_EQ(node->count, 2);
  a = a;
  EXPECT_EQ(a.ptr(), node);
  EXPECT_EQ(node->count, 2);
  b = L(5);
  EXPECT_EQ(node->count, 1);
  a += 0;  // rebinds to a new node; the old one is held by the new
  EXPECT_NE(a.ptr(), node);
  EXPECT_EQ(node->count, 1);
}

// A chain of 1000 doublings, each node used twice by the next: evaluated
// without memo this would take 2^1000 steps. Afterwards the chain below the
// top is freed, and every node kept aside has its value and lost its
// operands.
TEST(Lazy, ChainOfThousandNodesIsEvaluatedOnceAndFreed) {
  const L leaf = read("3/7");
  std::vector<L> kept;
  L x = leaf;
  for (int i = 1; i <= 1000; ++i) {
    x = x + x;
    if (i % 250 == 0 && i < 1000) kept.push_back(x);
  }
  EXPECT_EQ(leaf.ptr()->count, 3);  // leaf and both operands of the first doubling
  const mpq_class want = mpq_class(mpz_class(3) << 1000, 7);
  EXPECT_TRUE(exact(x) == want);
  const Gmpq* first = &x.exact();
  EXPECT_EQ(first, &x.exact());  // computed once, kept
  EXPECT_TRUE(pruned(x));
  for (std::size_t k = 0; k < kept.size(); ++k) {
    EXPECT_TRUE(has_exact(kept[k])) << k;
    EXPECT_TRUE(pruned(kept[k])) << k;
    EXPECT_EQ(kept[k].ptr()->count, 1) << k;  // no parent holds it any more
  }
  EXPECT_EQ(leaf.ptr()->count, 1);  // the whole chain below was freed
}

// Deep chains must neither overflow the stack when evaluated nor when freed.
TEST(Lazy, DeepChainsAreEvaluatedAndFreedWithoutRecursion) {
  const L leaf = read("1/3");
  L x = leaf;
  for (int i = 0; i < 300000; ++i) x = x + leaf;
  EXPECT_TRUE(exact(x) == 300001_mpq / 3);
  EXPECT_EQ(leaf.ptr()->count, 1);

  L y = leaf;
  for (int i = 0; i < 300000; ++i) y = -(y * 1);
  EXPECT_EQ(leaf.ptr()->count, 2);
  y = L();  // frees 600000 nodes
  EXPECT_EQ(leaf.ptr()->count, 1);
}

// Freeing a graph wider than the few nodes queued at once, with nodes shared
// inside it and nodes still held from outside: every node is released once,
// so the leaves' counts return to their outside holds, and a subgraph held
// from outside keeps its value.
TEST(Lazy, WideGraphsAreFreedOnceWhateverTheirShape) {
  struct Case {
    const char* id;
    int leaves;
    bool shared_pairs;  // every second level reuses one node on both sides
    bool keep_middle;   // one inner node is held from outside
  };
  const Case cases[] = {
      {"two leaves", 2, false, false},
      {"balanced tree of 4096 leaves", 4096, false, false},
      {"shared pairs", 1024, true, false},
      {"inner node kept", 1024, false, true},
      {"shared pairs, inner node kept", 512, true, true},
  };
  for (const Case& c : cases) {
    std::vector<L> leaves;
    std::vector<mpq_class> values;
    for (int i = 0; i < c.leaves; ++i) {
      leaves.push_back(L(Gmpq(mpq_class(i + 1, 3).get_mpq_t())));
      values.push_back(mpq_class(i + 1, 3));
    }
    std::vector<L> level = leaves;
    L kept;
    mpq_class kept_value = 0;
    int depth = 0;
    // level by level: pairwise sums, or on shared levels a node times itself
    while (level.size() > 1) {
      std::vector<L> up;
      std::vector<mpq_class> up_values;
      for (std::size_t i = 0; i + 1 < level.size(); i += 2) {
        const bool share = c.shared_pairs && depth % 2 == 1;
        up.push_back(share ? level[i] * level[i] : level[i] + level[i + 1]);
        up_values.push_back(share ? mpq_class(values[i] * values[i]) : mpq_class(values[i] + values[i + 1]));
      }
      if (c.keep_middle && depth == 2) kept = up[up.size() / 2], kept_value = up_values[up.size() / 2];
      level = std::move(up);
      values = std::move(up_values);
      ++depth;
    }
    L root = level[0];
    level.clear();
    EXPECT_EQ(root.ptr()->count, 1) << c.id;
    root = L();  // frees the whole graph but the kept part, none of it evaluated
    if (c.keep_middle) {
      EXPECT_TRUE(exact(kept) == kept_value) << c.id;
      EXPECT_TRUE(pruned(kept)) << c.id;  // which freed the graph below it
    }
    for (std::size_t i = 0; i < leaves.size(); ++i)
      ASSERT_EQ(leaves[i].ptr()->count, 1) << c.id << ", leaf " << i;
  }
}

TEST(Lazy, DivisionByZero) {
  const L q = L(1) / L(0);
  EXPECT_EQ(q.approx().inf(), -INFINITY);
  EXPECT_EQ(q.approx().sup(), INFINITY);
  EXPECT_THROW(q.exact(), std::domain_error);
  EXPECT_THROW(VESK::sign(q), std::domain_error);
  // A divisor whose interval contains 0 but whose value does not.
  const L tiny = read("1e-400");
  const L r = L(1) / tiny;
  EXPECT_FALSE(VESK::is_finite(r.approx()));
  EXPECT_TRUE(VESK::is_finite(r));
  EXPECT_TRUE(VESK::is_finite(r.approx()) || exact(r) > 0);
  EXPECT_EQ(VESK::sign(r), VESK::POSITIVE);
}

TEST(Lazy, IsFiniteTightensAnInfiniteInterval) {
  const L small = L(1e-200) * L(1e-200);  // interval [0, least subnormal]
  const L r = L(1) / small;
  EXPECT_FALSE(VESK::is_finite(r.approx()));
  EXPECT_TRUE(VESK::is_finite(r));
  EXPECT_TRUE(has_exact(r));
  // 1e400 is beyond the doubles: the tight interval is [DBL_MAX, inf].
  EXPECT_EQ(r.approx().sup(), INFINITY);
  const L s = L(1) / (L(0.5) - L(0.25) * 2 + L(1e-200) * L(1e-200));
  EXPECT_TRUE(VESK::is_finite(s));
}

TEST(Lazy, ToDouble) {
  // The interval of 1/3 is two adjacent doubles: tight already, so the
  // midpoint is returned without exact arithmetic.
  const L third = L(1) / L(3);
  const double mid = (third.approx().inf() + third.approx().sup()) * 0.5;
  EXPECT_EQ(VESK::to_double(third), mid);
  EXPECT_TRUE(mid == third.approx().inf() || mid == third.approx().sup());
  EXPECT_FALSE(has_exact(third));
  const L read_third = read("1/3");
  EXPECT_EQ(VESK::to_double(read_third), mid);
  EXPECT_EQ(VESK::to_double(L(0.1)), 0.1);
  // Cancellation leaves a wide interval: the exact value decides.
  const L wide = (read("1e-30") + 1) - 1;
  EXPECT_EQ(VESK::to_double(wide), 1e-30);
  EXPECT_TRUE(has_exact(wide));
}

// A divisor whose interval contains 0 makes the interval the whole line; the
// value is still an ordinary number, and to_double gives it. 0 times the
// whole line is the exact 0, a point.
TEST(Lazy, ToDoubleOfInfiniteIntervals) {
  // [0, 5e-24], value 1e-300
  auto tiny = [] { return read("1e-300") * read("1e-300") * L(1e300); };
  const L huge = L(1) / tiny();
  EXPECT_FALSE(VESK::is_finite(huge.approx()));
  EXPECT_EQ(VESK::to_double(huge), 1e300);

  const L zero_times_line = L(0) * (L(1) / tiny());
  EXPECT_TRUE(zero_times_line.approx().is_point());
  EXPECT_EQ(VESK::to_double(zero_times_line), 0.0);
  EXPECT_EQ(VESK::sign(L(0) * (L(1) / tiny())), VESK::ZERO);
}

// Points read as decimal text, collinear only in exact arithmetic:
//
//   y
//   0.3 |         r
//   0.2 |     q
//   0.1 p
//       +----------- x
//       0   0.1  0.2
//
// The nearest doubles of the coordinates are not collinear.
TEST(Lazy, CollinearDecimalPointsHaveDeterminantExactlyZero) {
  const L px = read("0"), py = read("0.1"), qx = read("0.1"), qy = read("0.2"), rx = read("0.2"),
          ry = read("0.3");
  // orientation(p, q, r) = sign((q - p) x (r - p))
  EXPECT_EQ(VESK::sign_of_determinant(qx - px, qy - py, rx - px, ry - py), VESK::ZERO);
  EXPECT_EQ(VESK::sign_of_determinant(qx - px, qy - py, rx - px, ry - py + read("1e-40")),
            VESK::POSITIVE);

  const mpq_class dpx(0.0), dpy(0.1), dqx(0.1), dqy(0.2), drx(0.2), dry(0.3);
  EXPECT_NE(sgn((dqx - dpx) * (dry - dpy) - (dqy - dpy) * (drx - dpx)), 0);
  EXPECT_NE(VESK::sign_of_determinant(L(0.1) - L(0.0), L(0.2) - L(0.1), L(0.2) - L(0.0),
                                      L(0.3) - L(0.1)),
            VESK::ZERO);
}

struct Value {
  L lazy;
  mpq_class exact;
  std::string text;
};

// The number of decimal text "m" or "me-k"/"me+k", read both ways.
Value from_text(const std::string& t) {
  std::istringstream in(t);
  L x;
  in >> x;
  EXPECT_FALSE(in.fail()) << t;
  const std::size_t e = t.find('e');
  mpq_class q(mpz_class(t.substr(0, e), 10));
  if (e != std::string::npos) {
    const long k = std::stol(t.substr(e + 1));
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(k < 0 ? -k : k));
    if (k < 0) q /= p;
    else q *= p;
  }
  return {x, q, t};
}

// Random expressions over a pool of values, with values built to coincide
// (x*y against y*x, (a+b)-b against a): every test agrees with the same
// expression evaluated over mpq_class. A result of more than max_bits is
// tested but not kept, so that repeated products do not grow without end.
void expect_random_expressions_agree(unsigned seed, std::mt19937& gen, std::vector<Value> pool,
                                     int steps, std::size_t max_bits = 0) {
  auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
  for (int n = 0; n < steps; ++n) {
    const Value& a = pool[pick(pool.size())];
    const Value& b = pool[pick(pool.size())];
    Value r;
    switch (pick(7)) {
      case 0: r = {a.lazy + b.lazy, a.exact + b.exact, "(" + a.text + "+" + b.text + ")"}; break;
      case 1: r = {a.lazy - b.lazy, a.exact - b.exact, "(" + a.text + "-" + b.text + ")"}; break;
      case 2: r = {a.lazy * b.lazy, a.exact * b.exact, "(" + a.text + "*" + b.text + ")"}; break;
      case 3:
        if (b.exact == 0) continue;
        r = {a.lazy / b.lazy, a.exact / b.exact, "(" + a.text + "/" + b.text + ")"};
        break;
      case 4: r = {(a.lazy + b.lazy) - b.lazy, a.exact, "((" + a.text + "+" + b.text + ")-" + b.text + ")"}; break;
      case 5: r = {b.lazy * a.lazy, a.exact * b.exact, "(" + b.text + "*" + a.text + ")"}; break;
      default: r = {-VESK::abs(a.lazy), -abs(a.exact), "-abs(" + a.text + ")"}; break;
    }
    if (r.text.size() > 200) r.text = "...";
    for (const Value& o : {a, b, r}) {
      const std::string where = "seed " + std::to_string(seed) + " case " + std::to_string(n) +
                                ": " + r.text + " vs " + o.text;
      ASSERT_EQ(VESK::compare(r.lazy, o.lazy), sgn(r.exact - o.exact)) << where;
      ASSERT_EQ(r.lazy < o.lazy, r.exact < o.exact) << where;
      ASSERT_EQ(r.lazy == o.lazy, r.exact == o.exact) << where;
      ASSERT_EQ(VESK::sign(r.lazy), sgn(r.exact)) << where;
    }
    if (max_bits && mpz_sizeinbase(r.exact.get_num_mpz_t(), 2) +
                        mpz_sizeinbase(r.exact.get_den_mpz_t(), 2) > max_bits)
      continue;
    if (pool.size() < 60 && pick(3) == 0) pool.push_back(r);
    else pool[pick(pool.size())] = r;
  }
}

// Doubles, ints and decimal text of ordinary size.
TEST(Lazy, RandomExpressionsAgreeWithExactOracle) {
  const unsigned seed = 1221;
  std::mt19937 gen(seed);
  auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
  std::vector<Value> pool;
  for (int i = 0; i < 12; ++i) {
    switch (pick(3)) {
      case 0: {
        const double d = std::ldexp(static_cast<double>(pick(2000) - 1000), pick(40) - 20);
        pool.push_back({L(d), mpq_class(d), std::to_string(d)});
        break;
      }
      case 1: {
        const int k = pick(21) - 10;
        pool.push_back({L(k), mpq_class(k), std::to_string(k)});
        break;
      }
      default:
        pool.push_back(from_text(std::to_string(pick(2000) - 1000) + "e-" + std::to_string(pick(5))));
    }
  }
  expect_random_expressions_agree(seed, gen, pool, 3000);
}

// Decimal text beyond the doubles (exponents of 300 to 400 either way, so
// that bounds reach plus and minus infinity or 0), the exact 0 as 0 times
// such a number, and ordinary values that cancel against them.
TEST(Lazy, RandomExpressionsOverHugeAndTinyOperandsAgreeWithExactOracle) {
  const unsigned seed = 1227;
  std::mt19937 gen(seed);
  auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
  auto huge_text = [&] {
    const int e = 300 + pick(101);
    return std::to_string(pick(2000) - 1000) + (pick(4) == 0 ? "e-" : "e") + std::to_string(e);
  };
  std::vector<Value> pool;
  for (int i = 0; i < 16; ++i) {
    switch (pick(4)) {
      case 0: {
        Value h = from_text(huge_text());
        pool.push_back({L(0) * h.lazy, 0, "(0*" + h.text + ")"});
        break;
      }
      case 1: pool.push_back(from_text(std::to_string(pick(2000) - 1000) + "e" + std::to_string(pick(31)))); break;
      default: pool.push_back(from_text(huge_text()));
    }
  }
  expect_random_expressions_agree(seed, gen, pool, 3000, 20000);
}

// 0 * (-1e400) has an infinite operand bound; its interval must still hold
// the exact 0, or the product below is decided false with certainty.
TEST(Lazy, ZeroTimesHugeKeepsTheFilterSound) {
  const L x = L(0) * read("-1e400");
  const L big = read("1e30");
  const L c = (big - (big + read("1e12"))) - read("1.3e14");
  EXPECT_TRUE((x + c) * c > read("1e27"));
  const mpq_class qc = mpq_class(-1000000000000) - mpq_class(130000000000000);
  EXPECT_TRUE(exact((x + c) * c) == qc * qc);
}

}  // namespace
