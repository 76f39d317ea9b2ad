// Dumps of expression DAGs, as lists and as trees, at each level of detail.

#include "Expr_test_tools.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using KAVU::Expr;

// 3 * 5 with its bounds and approximations computed.
Expr product() {
  Expr p = Expr(3) * Expr(5);
  (void)p.rep()->exactSign();
  (void)p.rep()->approxValue(60, KAVU::extLong::positiveInfinity());
  // The sign and approximation are kept in the node, not in the handle, so they are still there
  // when p is returned. The val, bounds and precision figures expected below depend on both calls
  // having run first.
  return p;
}

// Runs dump and returns what it wrote to stdout. The callable runs before this returns, so lambdas
// may capture locals by reference. Calls must not be nested, since googletest allows one stdout
// capture at a time.
std::string captured(const std::function<void()>& dump) {
  ::testing::internal::CaptureStdout();
  dump();
  return ::testing::internal::GetCapturedStdout();
}

// The flag tree picks dumpTree over dumpList. depth counts the layers of nodes printed: 0 gives
// nothing, 1 the root alone, 2 the root and its operands.
struct DumpCase {
  const char* id;
  bool tree;
  int level, depth;
  const char* text;
};

// The level 3 text of the leaf 3, which also appears inside tree_level3. Both MSB figures are 1
// because 2 <= 3 < 4. For the product 15 they are 3 and 4, a bracket around the magnitude and not
// one exact figure.
const char* const kLeaf3 =
    "C[val: 3; kp:  tiny ; lMSB: 1; uMSB: 1; sign: 1; measure: 2; d_e: 1; u25: 2; l25: 0; v2p: 0; v2m: 0; "
    "v5p: 0; v5m: 0; high: 2; low: -1; lc: 0; tc: 2]";

const DumpCase dumpCases[] = {
    {"list_level0", false, 0, 5, "(, )"},
    {"list_level1", false, 1, 5, "(, )"},
    {"list_level2", false, 2, 5, "(*[val: 15.](C[val: 3]), (C[val: 5]))"},
    {"list_depth1", false, 2, 1, "(*[val: 15.], )"},
    {"list_depth0", false, 2, 0, ""},
    {"tree_level0", true, 0, 5, "|_\n    |_\n    |_\n"},
    {"tree_level2", true, 2, 5, "|_*[val: 15.]\n    |_C[val: 3]\n    |_C[val: 5]\n"},
    {"tree_depth1", true, 2, 1, "|_*[val: 15.]\n"},
    {"list_level3", false, 3, 1,
     "(*[val: 15.; kp:  tiny ; lMSB: 3; uMSB: 4; sign: 1; measure: 5; d_e: 1; u25: 5; l25: 0; v2p: 0; v2m: 0; "
     "v5p: 0; v5m: 0; high: 5; low: -3; lc: 0; tc: 5], )"},
    {"tree_level3", true, 3, 2,
     "|_*[val: 15.; kp:  tiny ; lMSB: 3; uMSB: 4; sign: 1; measure: 5; d_e: 1; u25: 5; l25: 0; v2p: 0; v2m: 0; "
     "v5p: 0; v5m: 0; high: 5; low: -3; lc: 0; tc: 5]\n"
     "    |_C[val: 3; kp:  tiny ; lMSB: 1; uMSB: 1; sign: 1; measure: 2; d_e: 1; u25: 2; l25: 0; v2p: 0; v2m: 0; "
     "v5p: 0; v5m: 0; high: 2; low: -1; lc: 0; tc: 2]\n"
     "    |_C[val: 5; kp:  tiny ; lMSB: 2; uMSB: 2; sign: 1; measure: 3; d_e: 1; u25: 3; l25: 0; v2p: 0; v2m: 0; "
     "v5p: 0; v5m: 0; high: 3; low: -2; lc: 0; tc: 3]\n"},
};

void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.id; }

class Dump : public ::testing::TestWithParam<DumpCase> {};

TEST_P(Dump, PrintsTheDag) {
  const DumpCase& c = GetParam();
  Expr p = product();
  // The two dumps order their arguments differently: dumpTree takes the starting indent between
  // level and depth, dumpList has no indent.
  std::string out = captured([&] {
    if (c.tree)
      p.rep()->dumpTree(c.level, 0, c.depth);
    else
      p.rep()->dumpList(c.level, c.depth);
  });
  EXPECT_EQ(out, c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, Dump, ::testing::ValuesIn(dumpCases),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(DumpText, LevelsOfOneNode) {
  Expr p = product();
  // The cast is valid because the root of product() is a binary node. The reference stays good
  // only while p keeps the DAG alive.
  const KAVU::ExprRep& leaf = *static_cast<KAVU::BinOpRep*>(p.rep())->first;
  EXPECT_EQ(leaf.dumpText(0), "C");
  EXPECT_EQ(leaf.dumpText(1), "3");
  EXPECT_EQ(leaf.dumpText(2), "C[val: 3]");
  EXPECT_EQ(leaf.dumpText(3), kLeaf3);
  EXPECT_EQ(leaf.dumpText(4), "");
}

// A negation shows its child only at levels 2 and 3; a shared node is
// printed each time it is reached.
TEST(DumpText, UnaryNodesAndSharedNodes) {
  Expr a = Expr(2);
  // Both operands of the sum are the same node, so the tree below has four lines for three
  // distinct nodes.
  Expr s = -(a + a);
  (void)s.rep()->exactSign();
  std::string list0 = captured([&] { s.rep()->dumpList(0, 5); });
  EXPECT_EQ(list0, "");
  // Starting at indent 1 puts the root two spaces in, and each layer below adds four more: 2, 6,
  // then 10 for both visits to a.
  std::string tree = captured([&] { s.rep()->dumpTree(0, 1, 5); });
  EXPECT_EQ(tree, "  |_\n      |_\n          |_\n          |_\n");
  // Never used exactly: the operator alone.
  Expr fresh = Expr(1) + Expr(2);
  EXPECT_EQ(fresh.rep()->dumpText(3), "+");
}

}  // namespace
