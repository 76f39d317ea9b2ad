// Features decided 0 in one merge (both halves equal there, as over the
// common part of coplanar overlapping triangles) are read by the next merge
// through their own "shares" and "equal" bits. Whole envelopes of three and
// four triangles, in every input order: every merge of the recursion checked
// against the exact oracle over the triangles it holds (lists and own bits),
// the final diagram against all of them, and the inputs of the last merge
// shown to hold features that list surfaces of both of their own halves.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Envelope_test_tools.h"
#include "support/Envelope_diagram_check.h"

namespace VESK::test {
namespace {

using Diagram = Envelope_diagram_2<Data_traits>;
using Dc = Envelope_divide_and_conquer_3<Data_traits, Diagram>;
using Input = Data_traits::Surface_3;

Q_triangle QT(IP a, IP b, IP c) { return to_q_triangle(a, b, c); }

// The recursion of the envelope over non-vertical triangles (one part each,
// tagged by its input index), with every merge checked. For each merge the
// number of features of the result whose list holds surfaces of both halves
// is kept, outermost merge first.
class Checked_recursion {
 public:
  explicit Checked_recursion(const std::vector<Q_triangle>& input) : input_(input) {}

  ::testing::AssertionResult run(const std::vector<int>& order, Diagram& out) {
    std::list<Surface> parts;
    for (int i : order) parts.push_back(Surface(to_tri(input_[i]), tag(i)));
    failure_.clear();
    mixed_.clear();
    recurse(parts.begin(), parts.end(), out, 0);
    if (failure_.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << failure_;
  }

  const Data_traits* traits() const { return &traits_; }
  // mixed()[depth]: the features listing both halves, summed over the merges
  // at that depth of the recursion (0: the last merge).
  const std::vector<int>& mixed() const { return mixed_; }

 private:
  template <class It>
  void recurse(It first, It last, Diagram& out, std::size_t depth) {
    if (!failure_.empty()) return;
    if (std::next(first) == last) {
      dc_.envelope_of_one_surface(*first, out);
      check(out, first, last);
      return;
    }
    std::list<Surface> l1, l2;
    Dc::deal_alternately(first, last, l1, l2);
    Diagram d1(&traits_), d2(&traits_);
    recurse(l1.begin(), l1.end(), d1, depth + 1);
    recurse(l2.begin(), l2.end(), d2, depth + 1);
    if (!failure_.empty()) return;
    dc_.merge_two_diagrams(d1, d2, out);
    check(out, first, last);
    std::set<int> half0;
    for (const Surface& s : l1) half0.insert(tag_of(s));
    if (mixed_.size() <= depth) mixed_.resize(depth + 1, 0);
    mixed_[depth] += count_mixed(out, half0);
  }

  // Records whose list holds a surface of half0 and one of the other half.
  static int count_mixed(const Diagram& d, const std::set<int>& half0) {
    auto mixed = [&](const auto& r) {
      bool in0 = false, in1 = false;
      for (auto it = r.surfaces_begin(); it != r.surfaces_end(); ++it)
        (half0.count(tag_of(*it)) ? in0 : in1) = true;
      return in0 && in1;
    };
    int n = 0;
    for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v) n += mixed(*v);
    for (auto e = d.edges_begin(); e != d.edges_end(); ++e) n += mixed(*e);
    for (auto f = d.faces_begin(); f != d.faces_end(); ++f) n += mixed(*f);
    return n;
  }

  template <class It>
  void check(Diagram& d, It first, It last) {
    std::vector<bool> present(input_.size(), false);
    std::ostringstream where;
    where << "after the merge of {";
    for (It it = first; it != last; ++it) {
      present[tag_of(*it)] = true;
      where << ' ' << tag_of(*it);
    }
    where << " }: ";
    const ::testing::AssertionResult valid = arr_is_valid(d);
    if (!valid) {
      failure_ = where.str() + valid.message();
      return;
    }
    const std::vector<std::string> errors =
        Envelope_diagram_check<Diagram>(input_, tag_of, present).errors(d);
    if (errors.empty()) return;
    failure_ = where.str();
    for (const std::string& e : errors) failure_ += "\n  " + e;
  }

  std::vector<Q_triangle> input_;
  Data_traits traits_;
  Dc dc_{&traits_};
  std::string failure_;
  std::vector<int> mixed_;
};

struct Shares_case {
  const char* id;
  std::vector<Q_triangle> triangles;  // non-vertical
};

void PrintTo(const Shares_case& c, std::ostream* os) { *os << c.id; }

// In the pictures, the xy-plane; P is the plane z = x.
const Shares_case shares_cases[] = {
    //  (0,8)  (2,10)
    //   | \    | \         three triangles of P, each overlapping the
    //   |  \(-2,4)-\--(6,4) others; all three over a common part
    //   |   \  |    \ .
    //  (0,0)-(8,0)   (10,2)
    {"three_coplanar_overlapping",
     {QT({0, 0, 0}, {8, 0, 8}, {0, 8, 0}), QT({2, 2, 2}, {10, 2, 10}, {2, 10, 2}),
      QT({-2, 4, -2}, {6, 4, 6}, {-2, 12, -2})}},
    // A coplanar pair of P and a plane z = 2x - 3 crossing it along x = 3,
    // across their common part.
    {"coplanar_pair_crossed",
     {QT({0, 0, 0}, {8, 0, 8}, {0, 8, 0}), QT({2, 2, 2}, {10, 2, 10}, {2, 10, 2}),
      QT({-1, -1, -5}, {12, -1, 21}, {-1, 12, -5})}},
    // A coplanar pair of P above a small triangle lying in z = -1 within
    // their common part (two of its corners on the first one's long edge).
    {"coplanar_pair_over_a_lower_one",
     {QT({0, 0, 0}, {8, 0, 8}, {0, 8, 0}), QT({2, 2, 2}, {10, 2, 10}, {2, 10, 2}),
      QT({3, 3, -1}, {5, 3, -1}, {3, 5, -1})}},
    // A coplanar pair of P and a triangle of z = 2x - 4, which meets P along
    // x = 4 and lies above it beyond: it touches the common part along a
    // line and is lowest nowhere.
    {"coplanar_pair_touched_along_a_line",
     {QT({0, 0, 0}, {8, 0, 8}, {0, 8, 0}), QT({2, 2, 2}, {10, 2, 10}, {2, 10, 2}),
      QT({4, 0, 4}, {9, 3, 14}, {4, 7, 4})}},
    // A third triangle of P sharing the edge (0,0)-(0,8) of the first and
    // overlapping neither's interior, and the second overlapping both.
    {"coplanar_neighbours_and_an_overlap",
     {QT({0, 0, 0}, {8, 0, 8}, {0, 8, 0}), QT({-4, 2, -4}, {4, 2, 4}, {-4, 6, -4}),
      QT({0, 0, 0}, {0, 8, 0}, {-6, 4, -6})}},
    // Two coplanar pairs, dealt so that each half of the last merge holds a
    // pair (orders 0 2 1 3 and the like).
    {"two_coplanar_pairs",
     {QT({0, 0, 0}, {8, 0, 8}, {0, 8, 0}), QT({2, 2, 2}, {10, 2, 10}, {2, 10, 2}),
      QT({4, -2, 4}, {12, -2, 12}, {4, 6, 4}), QT({-2, 3, -2}, {7, 3, 7}, {-2, 9, -2})}},
};

class Shares_bits : public testing::TestWithParam<Shares_case> {};

struct Counts {
  std::size_t v, e, f;
  friend bool operator==(const Counts&, const Counts&) = default;
};
Counts counts(const Diagram& d) {
  return {d.number_of_vertices(), d.number_of_halfedges() / 2, d.number_of_faces()};
}

TEST_P(Shares_bits, DecidedZeroFeaturesReadByTheNextMerge) {
  const Shares_case& c = GetParam();
  std::vector<int> order(c.triangles.size());
  std::iota(order.begin(), order.end(), 0);
  std::optional<Counts> first;
  int orders_reading_zero = 0;
  do {
    std::ostringstream o;
    for (int i : order) o << i;
    SCOPED_TRACE("order " + o.str());
    Checked_recursion rec(c.triangles);
    Diagram d(rec.traits());
    const ::testing::AssertionResult ok = rec.run(order, d);
    if (!ok) {
      const std::string path = ::testing::TempDir() + "triangles_" + c.id + ".txt";
      write_triangles_file(path, c.triangles);
      FAIL() << ok.message() << "\nreplay: " << path;
    }
    // The inputs of the last merge hold features decided 0 in their own
    // merges (a merge of a single triangle has none).
    if (rec.mixed().size() > 1 && rec.mixed()[1] > 0) ++orders_reading_zero;

    // The library's own entry gives the same diagram, right for all.
    std::vector<Input> in;
    for (int i : order) in.push_back(Input(to_tri(c.triangles[i]), tag(i)));
    Diagram e(rec.traits());
    compute_lower_envelope(in.begin(), in.end(), e);
    ASSERT_TRUE(Envelope_diagram_check<Diagram>(c.triangles, tag_of).holds(e));
    ASSERT_EQ(counts(e), counts(d));
    if (!first) first = counts(e);
    EXPECT_EQ(counts(e), *first);
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_GT(orders_reading_zero, 0) << "no order reads a feature decided 0";
}

INSTANTIATE_TEST_SUITE_P(Envelope, Shares_bits, testing::ValuesIn(shares_cases),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace VESK::test
