// The one-word sequence of the records' surface lists: order, copies, growth
// with an item of its own pushed, and every item destroyed exactly once.

#include <VESK/Support/Compact_vector.h>

#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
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

// Refilling from two ranges: the items of both in order over whatever was
// there, the block kept only when it has exactly the slots needed.
TEST(Compact_vector, AssignFromTwoRanges) {
  struct Case {
    const char* id;
    int before;  // pushed first: 1, 2 or 4 fill a block exactly, 3 does not
    int first;
    int second;
  };
  for (const Case& c : {Case{"empty to empty", 0, 0, 0}, Case{"empty to two", 0, 1, 1},
                        Case{"one to none", 1, 0, 0}, Case{"one over one", 1, 0, 1},
                        Case{"two over two", 2, 2, 0}, Case{"two to three", 2, 1, 2},
                        Case{"three to two", 3, 1, 1}, Case{"four over four", 4, 3, 1},
                        Case{"four to one", 4, 1, 0}}) {
    Strings v;
    for (int i = 0; i < c.before; ++i) v.push_back(item(i));
    std::vector<std::string> a, b;
    for (int i = 0; i < c.first; ++i) a.push_back(item(100 + i));
    for (int i = 0; i < c.second; ++i) b.push_back(item(200 + i));
    const std::string* old_block = v.empty() ? nullptr : &v.front();
    const bool exact = c.before == 1 || c.before == 2 || c.before == 4;
    v.assign(a.cbegin(), a.cend(), b.cbegin(), b.cend());
    std::vector<std::string> expect = a;
    expect.insert(expect.end(), b.begin(), b.end());
    EXPECT_EQ(items(v), expect) << c.id;
    EXPECT_EQ(v.size(), expect.size()) << c.id;
    if (exact && c.before == c.first + c.second) {
      EXPECT_EQ(v.empty() ? nullptr : &v.front(), old_block) << c.id << ": the block moved";
    }
    v.push_back(item(9));  // the capacity it was left with still holds
    expect.push_back(item(9));
    EXPECT_EQ(items(v), expect) << c.id;
  }
}

// An item that counts the live ones and throws at a chosen copy.
struct Counted {
  static inline int alive = 0;
  static inline int copies_left = 0;
  int value;
  explicit Counted(int v) : value(v) { ++alive; }
  Counted(const Counted& o) : value(o.value) {
    if (copies_left-- == 0) throw std::runtime_error("copy");
    ++alive;
  }
  Counted& operator=(const Counted& o) {
    if (copies_left-- == 0) throw std::runtime_error("copy");
    value = o.value;
    return *this;
  }
  ~Counted() { --alive; }
};

// A copy that throws while a list is refilled leaves a list whose items are
// all alive and all destroyed once.
TEST(Compact_vector, AssignThatThrowsLeaksNothing) {
  for (int fail_at = 0; fail_at < 4; ++fail_at) {
    {
      Counted::copies_left = 100;
      const std::vector<Counted> a{Counted(1), Counted(2)}, b{Counted(3), Counted(4)};
      for (int before : {0, 2, 4}) {
        Compact_vector<Counted> v;
        Counted::copies_left = 100;
        for (int i = 0; i < before; ++i) v.push_back(Counted(10 + i));
        Counted::copies_left = fail_at;
        EXPECT_THROW(v.assign(a.begin(), a.end(), b.begin(), b.end()), std::runtime_error)
            << fail_at << " " << before;
        Counted::copies_left = 100;
        EXPECT_LE(v.size(), std::size_t(4)) << fail_at << " " << before;
      }
      EXPECT_EQ(Counted::alive, 4) << "after failing at copy " << fail_at;
    }
    EXPECT_EQ(Counted::alive, 0) << "after failing at copy " << fail_at;
  }
}

}  // namespace
