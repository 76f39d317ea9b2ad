// The one-word sequence of the records' surface lists: order, copies, growth
// with an item of its own pushed, and every item destroyed exactly once.

#include <VESK/Support/Compact_vector.h>

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

using VESK::Compact_vector;
using Strings = Compact_vector<std::string>;

std::vector<std::string> items(const Strings& v) { return {v.begin(), v.end()}; }

// Long strings live on the heap: an item copied wrongly or never destroyed
// shows under the sanitizers.
std::string item(int i) { return "a surface of some length, number " + std::to_string(i); }

TEST(Compact_vector, KeepsTheOrderOfPushesAndAppends) {
  struct Case {
    const char* id;
    int pushed;
    int appended;
  };
  for (const Case& c : {Case{"empty", 0, 0}, Case{"one", 1, 0}, Case{"two appended", 0, 2},
                        Case{"one then two", 1, 2}, Case{"many", 5, 37}}) {
    Strings v;
    std::vector<std::string> expect;
    for (int i = 0; i < c.pushed; ++i) {
      v.push_back(item(i));
      expect.push_back(item(i));
    }
    std::list<std::string> more;
    for (int i = 0; i < c.appended; ++i) more.push_back(item(100 + i));
    v.append(more.begin(), more.end());
    expect.insert(expect.end(), more.begin(), more.end());
    EXPECT_EQ(items(v), expect) << c.id;
    EXPECT_EQ(v.size(), expect.size()) << c.id;
    EXPECT_EQ(v.empty(), expect.empty()) << c.id;
    if (!expect.empty()) {
      EXPECT_EQ(v.front(), expect.front()) << c.id;
    }
  }
}

TEST(Compact_vector, PushingAnItemOfItsOwnWhileGrowing) {
  Strings v;
  v.push_back(item(0));
  for (int i = 0; i < 6; ++i) v.push_back(v.front());  // grows at 1, 2 and 4 items
  EXPECT_EQ(items(v), std::vector<std::string>(7, item(0)));
}

TEST(Compact_vector, CopiesAreIndependentAndClearEmpties) {
  Strings a;
  for (int i = 0; i < 3; ++i) a.push_back(item(i));
  Strings b(a);
  Strings c;
  c.push_back(item(9));
  c = a;
  a.clear();
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.begin(), a.end());
  EXPECT_EQ(items(b), (std::vector<std::string>{item(0), item(1), item(2)}));
  EXPECT_EQ(items(c), items(b));
  Strings& same = c;
  c = same;
  EXPECT_EQ(items(c), items(b));
  a.push_back(item(5));
  EXPECT_EQ(items(a), std::vector<std::string>{item(5)});
}

}  // namespace
