// The face rules for the multiplicity of an intersection curve. Triangle
// traits give every curve multiplicity 1; the traits here report another one,
// so that the rules for 0 (each side compared on its own) and for an even
// multiplicity (both sides keep one decision) are reached.
//
//   (0,8)           A: z = 0        B: z = x - 4
//     | \           both over one footprint, crossing along x = 4:
//     |  \          A lower for x > 4, B lower for x < 4
//     | B | A
//   (0,0)--(8,0)

#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <set>
#include <vector>

#include "Envelope_test_tools.h"
#include "support/Envelope_diagram_check.h"

namespace VESK::test {
namespace {

class Multiplicity_traits : public Data_traits {
 public:
  explicit Multiplicity_traits(unsigned m) : m_(m) {}

  template <class OutputIterator>
  OutputIterator projected_intersections(const Xy_monotone_surface_3& s1,
                                         const Xy_monotone_surface_3& s2,
                                         OutputIterator out) const {
    std::list<Object> found;
    Data_traits::projected_intersections(s1, s2, std::back_inserter(found));
    for (const Object& o : found) {
      std::pair<X_monotone_curve_2, Multiplicity> k;
      if (o.assign(k)) {
        k.second = m_;
        *out++ = make_object(k);
      } else {
        *out++ = o;
      }
    }
    return out;
  }

 private:
  unsigned m_;
};

using M_diagram = Envelope_diagram_2<Multiplicity_traits>;
using Input = Data_traits::Surface_3;

const std::vector<Q_triangle> crossing = {to_q_triangle({0, 0, 0}, {8, 0, 0}, {0, 8, 0}),
                                          to_q_triangle({0, 0, -4}, {8, 0, 4}, {0, 8, -4})};

std::vector<Input> inputs() {
  std::vector<Input> in;
  for (std::size_t i = 0; i < crossing.size(); ++i)
    in.push_back(Input(to_tri(crossing[i]), tag(static_cast<int>(i))));
  return in;
}

// The lists of the bounded faces, as sets of tags.
std::vector<std::set<int>> bounded_face_lists(const M_diagram& d) {
  std::vector<std::set<int>> out;
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f) {
    if (f->is_unbounded()) continue;
    const std::vector<int> t = tags(*f);
    out.emplace_back(t.begin(), t.end());
  }
  return out;
}

TEST(Resolve_face_multiplicity, zero_compares_each_side_and_matches_the_oracle) {
  Multiplicity_traits traits(0);
  M_diagram d(&traits);
  const std::vector<Input> in = inputs();
  compute_lower_envelope(in.begin(), in.end(), d);
  ASSERT_TRUE(arr_is_valid(d));
  const Envelope_diagram_check<M_diagram> oracle(crossing, tag_of);
  EXPECT_TRUE(oracle.holds(d));
  const std::vector<std::set<int>> lists = bounded_face_lists(d);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_NE(lists[0], lists[1]);
}

TEST(Resolve_face_multiplicity, even_keeps_one_decision_on_both_sides) {
  for (unsigned m : {2u, 4u}) {
    Multiplicity_traits traits(m);
    M_diagram d(&traits);
    const std::vector<Input> in = inputs();
    compute_lower_envelope(in.begin(), in.end(), d);
    ASSERT_TRUE(arr_is_valid(d)) << m;
    // Both parts carry the same one triangle; the edge between them carries
    // both and stays.
    const std::vector<std::set<int>> lists = bounded_face_lists(d);
    ASSERT_EQ(lists.size(), 2u) << m;
    EXPECT_EQ(lists[0], lists[1]) << m;
    EXPECT_EQ(lists[0].size(), 1u) << m;
  }
}

TEST(Resolve_face_multiplicity, odd_exchanges_the_decision_across_the_curve) {
  Multiplicity_traits traits(3);
  M_diagram d(&traits);
  const std::vector<Input> in = inputs();
  compute_lower_envelope(in.begin(), in.end(), d);
  ASSERT_TRUE(arr_is_valid(d));
  const Envelope_diagram_check<M_diagram> oracle(crossing, tag_of);
  EXPECT_TRUE(oracle.holds(d));
}

}  // namespace
}  // namespace VESK::test
