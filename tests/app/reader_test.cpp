// The readers of the surface files: what a well-formed file yields, exactly,
// with its colours, and how every malformed file stops the read with a
// message that names the surface.

#include <gtest/gtest.h>

#include <VESK/Kernel.h>
#include <VESK/Support/Random.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "Surface_files.h"

namespace {

using K = VESK::Kernel;
using NT = VESK::Lazy_exact_nt<VESK::Gmpq>;

// Chooses which reader a case goes to. Each row of read_cases carries a Kind, read_kind maps it to
// read_triangles, read_spheres or read_planes, and the parameterized test compares the message and
// the count that come back. The sample-file test takes the same path, while the tests that look at
// coordinates or colours call the readers directly, because read_kind keeps only the size of the
// list.
enum class Kind { triangles, spheres, planes };

// One input text and the outcome it must have. Rows that expect a message carry 0 surfaces even
// where whole surfaces precede the bad one, as in "missing", since the count is compared only
// after a successful read.
struct Read_case {
  const char* id;
  Kind kind;
  const char* text;
  std::size_t surfaces;  // read when the message is empty
  const char* message;   // empty: success
};

// Shown by its id in test listings.
inline void PrintTo(const Read_case& c, std::ostream* os) { *os << c.id; }

// Surfaces and their numbers are counted from 1 in the messages, and the number's position
// restarts with each surface: nine for a triangle, four for a sphere or a plane. In
// "zero-denominator" the first triangle uses up nine numbers, then 0 0 0 1/0 makes the fourth
// number of surface 2 the bad one. Ids must stay distinct, also after their dashes become
// underscores, because they name the tests.
const Read_case read_cases[] = {
    {"one-triangle", Kind::triangles, "1\n0 0 0  1 0 0  0 1 1\n", 1, ""},
    {"layout-free", Kind::triangles, "2 0 0 0 1/2 0 0\t0 -3/4 1e2\n\n0 0 0 1 0 0 0 1 0 trailing words", 2, ""},
    {"zero-count", Kind::triangles, "0", 0, ""},
    {"negative-count", Kind::triangles, "-3 not read at all", 0, ""},
    {"no-count", Kind::triangles, "", 0, "Can't read file: the surface count is missing or not a number"},
    {"word-count", Kind::triangles, "three 0 0 0", 0,
     "Can't read file: the surface count is missing or not a number"},
    {"count-overflow", Kind::triangles, "123456789012345678901234567890 0 0 0", 0,
     "Can't read file: the surface count is missing or not a number"},
    // a count that is no whole number: the integer input would stop inside it
    // and read the rest as the start of a surface
    {"fraction-count", Kind::triangles, "1.5 0 0 0 1 0 0 0 1 1", 0,
     "Can't read file: the surface count is missing or not a number"},
    {"letter-count", Kind::triangles, "2x 0 0 0 1 0 0 0 1 1  0 0 1 1 0 1 0 1 1", 0,
     "Can't read file: the surface count is missing or not a number"},
    {"bar-count", Kind::triangles, "3/1 0 0 0 1 0 0 0 1 1", 0,
     "Can't read file: the surface count is missing or not a number"},
    {"plane-fraction-count", Kind::planes, "1.5 0 0 1", 0,
     "Can't read file: the surface count is missing or not a number"},
    {"plane-letter-count", Kind::planes, "2x 0 0 1 0  1 1 1 -1", 0,
     "Can't read file: the surface count is missing or not a number"},
    {"plane-bar-count", Kind::planes, "3/1 0 0 1 0  1 1 1 -1  0 1 0 0", 0,
     "Can't read file: the surface count is missing or not a number"},
    {"count-at-end", Kind::planes, "0", 0, ""},
    {"count-before-tab", Kind::planes, "1\t0 0 1 0", 1, ""},
    {"missing", Kind::triangles, "3 0 0 0 1 0 0 0 1 1", 0,
     "Can't read file: surface 2 of 3 is missing (the file ends before it)"},
    {"truncated", Kind::triangles, "2 0 0 0 1 0 0 0 1 1  0 0 0 1", 0,
     "Can't read file: surface 2 of 2 is incomplete (the file ends inside it)"},
    {"bad-number", Kind::triangles, "1 0 0 0 1 0 0 0 1 z", 0,
     "Can't read file: surface 1 of 1 is not valid (number 9 of 9)"},
    {"two-signs", Kind::triangles, "1 0 0 0 1 0 0 --1 1 1", 0,
     "Can't read file: surface 1 of 1 is not valid (number 7 of 9)"},
    {"zero-denominator", Kind::triangles, "2 0 0 0 1 0 0 0 1 1  0 0 0 1/0 0 0 0 1 1", 0,
     "Can't read file: surface 2 of 2 is not valid (number 4 of 9)"},
    {"bad-exponent", Kind::triangles, "1 0 0 0 1 0 0 0 1 1e999999", 0,
     "Can't read file: surface 1 of 1 is not valid (number 9 of 9)"},
    // a count far beyond the file: the read ends at the file's end, nothing is
    // reserved by the count
    {"huge-count", Kind::triangles, "1000000000000 0 0 0 1 0 0 0 1 1", 0,
     "Can't read file: surface 2 of 1000000000000 is missing (the file ends before it)"},
    {"two-planes", Kind::planes, "2  0 0 1 0  1 1 1 -1", 2, ""},
    {"vertical-plane", Kind::planes, "1  1 0 0 -1/3", 1, ""},
    {"null-plane", Kind::planes, "3  0 0 1 0  0 0 0 5  1 1 1 1", 0,
     "Can't read file: surface 2 of 3 is not valid (a, b and c are all 0)"},
    {"plane-truncated", Kind::planes, "2  0 0 1 0  1 1", 0,
     "Can't read file: surface 2 of 2 is incomplete (the file ends inside it)"},
    {"plane-bad-token", Kind::planes, "1 0 0 x 1", 0,
     "Can't read file: surface 1 of 1 is not valid (number 3 of 4)"},
    {"one-sphere", Kind::spheres, "1  0 0 0 1", 1, ""},
    {"sphere-fractions", Kind::spheres, "2  1/2 -3/4 0 9/4  -1 2 5/3 1/100", 2, ""},
    {"sphere-decimal", Kind::spheres, "1  0 0 1.5 1", 0,
     "Can't read file: surface 1 of 1 is not valid (number 3 of 4)"},
    {"sphere-zero-denominator", Kind::spheres, "2  0 0 0 1  0 1/0 0 1", 0,
     "Can't read file: surface 2 of 2 is not valid (number 2 of 4)"},
    {"sphere-zero-radius", Kind::spheres, "5  0 0 0 1  1 1 1 0  2 2 2 1  3 3 3 1  4 4 4 1", 0,
     "Can't read file: surface 2 of 5 is not valid (the squared radius is not positive)"},
    {"sphere-negative-radius", Kind::spheres, "1  0 0 0 -1/4", 0,
     "Can't read file: surface 1 of 1 is not valid (the squared radius is not positive)"},
    {"sphere-truncated", Kind::spheres, "2  0 0 0 1  1 1", 0,
     "Can't read file: surface 2 of 2 is incomplete (the file ends inside it)"},
    {"sphere-huge-count", Kind::spheres, "999999999999 0 0 0 1", 0,
     "Can't read file: surface 2 of 999999999999 is missing (the file ends before it)"},
    {"sphere-bad-count", Kind::spheres, "1.5 0 0 0 1", 0,
     "Can't read file: the surface count is missing or not a number"},
};

// Reads a file of the kind; the number of surfaces read, and the message.
std::size_t read_kind(Kind kind, std::istream& in, VESK::Random& random, std::string& message) {
  // One generic body serves the three readers, whose list types differ. The list comes in empty by
  // value, the reader fills it, and only its size leaves the lambda. A reader is passed by its
  // bare name, so it has to stay a single function: an overload would leave the type of the
  // parameter undeducible.
  auto read_with = [&](auto reader, auto out) {
    message = reader(in, random, out);
    return out.size();
  };
  // There is no default label, so a compiler that checks switches over enums can point out a Kind
  // added without its reader.
  switch (kind) {
    case Kind::triangles:
      return read_with(read_triangles, std::list<Colored_triangle>());
    case Kind::spheres:
      return read_with(read_spheres, std::list<Colored_sphere>());
    case Kind::planes:
      return read_with(read_planes, std::list<Colored_plane>());
  }
  // Reached only with a value outside the three enumerators; message then keeps what the caller
  // put in it.
  return 0;
}

// The instantiated suite is called Files/Reader, so it stays apart from the suite Reader of the
// plain tests further down. GoogleTest wants one fixture class for all tests of a suite, and this
// prefix keeps the two from mixing.
class Reader : public ::testing::TestWithParam<Read_case> {};

TEST_P(Reader, ReadsOrStopsWithMessage) {
  const Read_case& c = GetParam();
  std::istringstream in(c.text);
  // The seed is arbitrary here: the readers need a generator for the colours, but this test does
  // not look at them.
  VESK::Random random(7);
  std::string message;
  const std::size_t read = read_kind(c.kind, in, random, message);
  EXPECT_EQ(message, c.message);
  // What the list holds after a stopped read is left open; a row fixes the count for a successful
  // read only.
  if (message.empty()) {
    EXPECT_EQ(read, c.surfaces);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, Reader, ::testing::ValuesIn(read_cases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter's name, so "count-before-tab" is listed as
                           // count_before_tab. The id is copied first because the table is const.
                           std::string id = info.param.id;
                           for (char& ch : id)
                             if (ch == '-') ch = '_';
                           return id;
                         });

// Compares with quotients computed in exact arithmetic. A reader that went through double would
// turn 0.1 into the nearest binary fraction, which is not 1/10, and the first comparison would
// fail.
TEST(Reader, KeepsNumbersExactly) {
  std::istringstream in("1  0.1 -3/4 2e-3  1 0 0  0 1 1");
  VESK::Random random(1);
  std::list<Colored_triangle> out;
  // An assertion rather than an expectation, because front() on the empty list of a failed read
  // would be undefined.
  ASSERT_EQ(read_triangles(in, random, out), "");
  ASSERT_EQ(out.size(), 1u);
  // The first three numbers of the text, one in each notation: a decimal, a fraction and an
  // exponent, where 2e-3 must equal 2/1000.
  const auto p = out.front().first.vertex(0);
  EXPECT_EQ(VESK::compare(p.x(), NT(1) / NT(10)), VESK::EQUAL);
  EXPECT_EQ(VESK::compare(p.y(), NT(-3) / NT(4)), VESK::EQUAL);
  EXPECT_EQ(VESK::compare(p.z(), NT(2) / NT(1000)), VESK::EQUAL);

  std::istringstream planes("2  0 0 1 0  1 1 1 -1");
  std::list<Colored_plane> hs;
  ASSERT_EQ(read_planes(planes, random, hs), "");
  // The second plane, 1 1 1 -1, so this also shows that surfaces are appended in file order.
  const auto h = hs.back().first;
  EXPECT_EQ(VESK::compare(h.a(), NT(1)), VESK::EQUAL);
  EXPECT_EQ(VESK::compare(h.c(), NT(1)), VESK::EQUAL);
  EXPECT_EQ(VESK::compare(h.d(), NT(-1)), VESK::EQUAL);

  std::istringstream spheres("1  1/2 -3/4 7 9/4");
  std::list<Colored_sphere> ss;
  ASSERT_EQ(read_spheres(spheres, random, ss), "");
  const auto& s = ss.front().first;
  using Q = KAVU::BigRat;
  EXPECT_EQ(s.center().x(), Q(KAVU::BigInt(1), KAVU::BigInt(2)));
  EXPECT_EQ(s.center().y(), Q(KAVU::BigInt(-3), KAVU::BigInt(4)));
  EXPECT_EQ(s.center().z(), Q(7));
  // The fourth number is the squared radius itself: 9/4 is stored as it stands and not squared
  // again.
  EXPECT_EQ(s.squared_radius(), Q(KAVU::BigInt(9), KAVU::BigInt(4)));
}

// The colour of each surface is drawn before the surface is read, so a file
// replays the colour sequence of its seed.
TEST(Reader, DrawsEachColourBeforeItsSurface) {
  const std::string file = "3  0 0 0 1 0 0 0 1 1  0 0 0 1 0 0 0 1 2  0 0 0 1 0 0 0 1 3";
  // The last seed lies above 2147483647, the largest signed 32-bit value, so the unsigned range is
  // covered too.
  for (std::uint32_t seed : {0u, 1u, 77u, 4000000000u}) {
    std::istringstream in(file);
    std::list<Colored_triangle> out;
    {
      VESK::Random random(seed);
      ASSERT_EQ(read_triangles(in, random, out), "");
    }
    // A fresh generator with the same seed, asked for one colour per triangle in list order. If
    // the reader drew anything more from its generator, or drew in another order, the colours
    // would shift against this sequence.
    VESK::Random replay(seed);
    for (const auto& [t, c] : out) EXPECT_EQ(c, replay.surface_color()) << "seed " << seed;
  }
}

// The sample files of the data folder read whole.
TEST(Reader, ReadsTheSampleFiles) {
  struct Sample {
    const char* name;
    Kind kind;
    std::size_t surfaces;
  };
  // The counts mirror the files in the data folder, so a surface added to or taken from a file
  // needs its row changed as well.
  const Sample samples[] = {{"triangles_few.txt", Kind::triangles, 3},
                            {"terrain.txt", Kind::triangles, 72},
                            {"triangles_crossing.txt", Kind::triangles, 4},
                            {"spheres_few.txt", Kind::spheres, 4},
                            {"spheres_many.txt", Kind::spheres, 20},
                            {"planes_few.txt", Kind::planes, 3},
                            {"planes_many.txt", Kind::planes, 20}};
  for (const Sample& s : samples) {
    std::ifstream in(std::string(VESK_DATA_DIR) + "/" + s.name);
    // Checked before reading, since a file that did not open would otherwise reach the reader as a
    // stream with nothing in it and be reported as a bad count.
    ASSERT_TRUE(in.is_open()) << s.name;
    VESK::Random random(3);
    std::string message;
    const std::size_t read = read_kind(s.kind, in, random, message);
    EXPECT_EQ(message, "") << s.name;
    EXPECT_EQ(read, s.surfaces) << s.name;
  }
}

}  // namespace
