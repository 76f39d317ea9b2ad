// Stream input of points, triangles and plane coefficients of the lazy
// kernel: valid, malformed and truncated text. A read either completes or
// leaves its target as it was with the stream failed.

#include "Kernels_3.h"

#include <VESK/Kernel_io.h>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

namespace k3test {
namespace {

using K = Lazy_kernel;
using FT = K::FT;

FT q(int n, int d = 1) { return FT(n) / FT(d); }

struct Point_case {
  const char* id;
  const char* text;
  bool ok;
  FT x, y, z;     // the result when ok
  int next = -2;  // the character left in the stream, -2: not checked
};

TEST(Kernel_io, PointReader) {
  const Point_case cases[] = {
      {"integers", "1 2 3", true, q(1), q(2), q(3)},
      {"fraction, decimal, exponent", "1/2 -0.25 3e2", true, q(1, 2), q(-1, 4), q(300)},
      {"white space of every kind", " \t1\n\r2\v\f 3 ", true, q(1), q(2), q(3), ' '},
      {"signs, a blank after one", "+7 - 8 -.5", true, q(7), q(-8), q(-1, 2)},
      {"stops after the third number", "1 2 3x", true, q(1), q(2), q(3), 'x'},
      {"letter in the middle", "1 x 3", false, {}, {}, {}},
      {"lone point", "1 2 .", false, {}, {}, {}},
      {"missing exponent", "1 2 3e", false, {}, {}, {}},
      {"two signs", "1 2 - -3", false, {}, {}, {}},
  };
  for (const Point_case& c : cases) {
    std::istringstream in(c.text);
    const K::Point_3 before = P<K>(9, 9, 9);
    K::Point_3 p = before;
    in >> p;
    EXPECT_EQ(!in.fail(), c.ok) << c.id;
    if (c.ok) {
      EXPECT_TRUE(point_is<K>(p, c.x, c.y, c.z)) << c.id;
      if (c.next != -2) {
        EXPECT_EQ(in.peek(), c.next) << c.id;
      }
    } else {
      EXPECT_TRUE(p.identical(before)) << c.id;
    }
  }
}

// Truncated text is never a point: the reader itself stops at the end of the
// input before each number, where the number reader would not fail.
TEST(Kernel_io, TruncatedPointsAndPlanesFail) {
  for (const char* text : {"", "   ", "1", "1 2", "1 2 ", "1 2\n\n", "1 2 -", "1 2 + "}) {
    std::istringstream in(text);
    const K::Point_3 before = P<K>(9, 9, 9);
    K::Point_3 p = before;
    in >> p;
    EXPECT_TRUE(in.fail()) << '"' << text << '"';
    EXPECT_TRUE(p.identical(before)) << '"' << text << '"';
  }
  for (const char* text : {"1 2 3", "1 2 3 ", "1 2 3 -", "", "1/2 x 3 4"}) {
    std::istringstream in(text);
    const K::Plane_3 before = H<K>(9, 9, 9, 9);
    K::Plane_3 h = before;
    in >> h;
    EXPECT_TRUE(in.fail()) << '"' << text << '"';
    EXPECT_TRUE(h.identical(before)) << '"' << text << '"';
  }
}

TEST(Kernel_io, AReadThatEndsAtTheEndOfTheInputSucceeds) {
  std::istringstream in("4 5 6");
  K::Point_3 p;
  in >> p;
  EXPECT_FALSE(in.fail());
  EXPECT_TRUE(in.eof());
  EXPECT_TRUE(point_is<K>(p, 4, 5, 6));
}

TEST(Kernel_io, TriangleReader) {
  {
    std::istringstream in("0 0 0  1 0 0  0 1 1/3\n");
    K::Triangle_3 t;
    in >> t;
    ASSERT_FALSE(in.fail());
    EXPECT_TRUE(point_is<K>(t.vertex(0), 0, 0, 0));
    EXPECT_TRUE(point_is<K>(t.vertex(1), 1, 0, 0));
    EXPECT_TRUE(point_is<K>(t.vertex(2), 0, 1, q(1, 3)));
  }
  for (const char* text : {"0 0 0 1 0 0 0 1 x", "0 0 0 1 0 0 0 1", "0 0 0 1 0 0", "0 0 0 1 y 0 0 1 1"}) {
    std::istringstream in(text);
    const K::Triangle_3 before = T<K>({9, 9, 9}, {8, 8, 8}, {7, 7, 7});
    K::Triangle_3 t = before;
    in >> t;
    EXPECT_TRUE(in.fail()) << text;
    EXPECT_TRUE(t.identical(before)) << text;
  }
  // Two triangles in a row: the second read starts where the first ended.
  std::istringstream in("1 1 1 2 2 2 3 3 3\n4 4 4 5 5 5 6 6 6");
  K::Triangle_3 a, b;
  in >> a >> b;
  ASSERT_FALSE(in.fail());
  EXPECT_TRUE(point_is<K>(b.vertex(2), 6, 6, 6));
}

TEST(Kernel_io, PlaneCoefficients) {
  std::istringstream in("1 -2 0.5 3e1");
  K::Plane_3 h;
  in >> h;
  ASSERT_FALSE(in.fail());
  EXPECT_TRUE(same(h.a(), q(1)));
  EXPECT_TRUE(same(h.b(), q(-2)));
  EXPECT_TRUE(same(h.c(), q(1, 2)));
  EXPECT_TRUE(same(h.d(), q(30)));
}

// Captures the error stream while alive.
class Captured_cerr {
 public:
  Captured_cerr() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
  ~Captured_cerr() { std::cerr.rdbuf(old_); }
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* old_;
};

TEST(Kernel_io, InputModeWord) {
  // Mode 2 (binary) reads the same text as mode 0.
  {
    std::istringstream in("1 2 3");
    in.iword(VESK::input_mode_index()) = 2;
    K::Point_3 p;
    Captured_cerr err;
    in >> p;
    EXPECT_FALSE(in.fail());
    EXPECT_TRUE(point_is<K>(p, 1, 2, 3));
    EXPECT_EQ(err.text(), "");
  }
  // Any other mode: nothing read, the message once per point, the origin.
  {
    std::istringstream in("1 2 3 4 5 6 7 8 9");
    in.iword(VESK::input_mode_index()) = 1;
    K::Triangle_3 t = T<K>({9, 9, 9}, {9, 9, 9}, {9, 9, 9});
    Captured_cerr err;
    in >> t;
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(in.peek(), '1');
    const std::string line = "\nStream must be in ascii or binary mode\n";
    EXPECT_EQ(err.text(), line + line + line);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(point_is<K>(t.vertex(i), 0, 0, 0));
  }
  // Planes do not look at the mode.
  {
    std::istringstream in("1 2 3 4");
    in.iword(VESK::input_mode_index()) = 1;
    K::Plane_3 h;
    in >> h;
    EXPECT_FALSE(in.fail());
    EXPECT_TRUE(same(h.d(), q(4)));
  }
}

}  // namespace
}  // namespace k3test
