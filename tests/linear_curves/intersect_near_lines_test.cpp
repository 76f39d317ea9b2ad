// Intersections of pieces whose end points have no exact double form, as
// the constructed vertices of a diagram have: an end lies on the other
// piece's line, a hair's breadth off it, or far from it, so the intervals
// of the numbers decide some of the pairs and cannot decide the others.
// Every answer must be the exact oracle's, for the segment and the linear
// traits alike.

#include <VESK/Linear_traits_2.h>
#include <VESK/Segment_traits_2.h>

#include "curve_checks.h"

namespace VESK {
namespace {

using K = Kernel;
using test::Linear_piece;
using test::Qpoint;

// An affine map with a non-dyadic determinant: incidences and sides stay
// what they were, no coordinate stays a double.
Qpoint mapped(const Qpoint& p) {
  return {(p.x + p.y / 3) / 7, (p.y - p.x / 5) / 3};
}

Linear_piece mapped(const Linear_piece& a) { return {a.kind, mapped(a.s), mapped(a.q)}; }

// How b's source is placed against a's line.
enum class Source { ANYWHERE, ON_LINE, JUST_OFF_LINE };

// A piece whose source is put as `where` says; its other point is random.
Linear_piece second_piece(test::Random_pieces& gen, const Linear_piece& a, Source where,
                          bool unbounded) {
  Linear_piece b = gen.piece(unbounded, false);
  if (where == Source::ANYWHERE) return b;
  static const mpq_class along[] = {mpq_class(-1), mpq_class(1, 2), mpq_class(2, 3),
                                    mpq_class(0), mpq_class(1), mpq_class(5, 2)};
  const long k = gen.grid_point().x.get_num().get_si() + 3;  // 0 to 6
  b.s = a.at(along[k % 6]);
  if (where == Source::JUST_OFF_LINE) {
    // off the line by far less than an interval of the mapped points is wide
    const mpq_class eps(1, mpz_class("1000000000000000000000000"));
    b.s = {b.s.x - eps * (a.q.y - a.s.y), b.s.y + eps * (a.q.x - a.s.x)};
  }
  if (b.s == b.q) b.q = {b.q.x + 1, b.q.y};
  return b;
}

template <class Traits, class Make>
void check_near_lines(unsigned seed, bool unbounded, Make make) {
  test::Random_pieces gen(seed, 3);
  int disagreements = 0;
  for (const Source where : {Source::ANYWHERE, Source::ON_LINE, Source::JUST_OFF_LINE}) {
    for (int i = 0; i < 3000 && disagreements <= 10; ++i) {
      const Linear_piece a = mapped(gen.piece(unbounded, false));
      const Linear_piece b = mapped(second_piece(gen, a, where, unbounded));
      const test::Oracle_answer want = test::oracle_intersect(a, b);
      const typename Traits::X_monotone_curve_2 c1 = make(a), c2 = make(b);
      const bool same_line = K::equal(c1.supporting_line(), c2.supporting_line()) ||
                             K::equal(c1.supporting_line(), c2.supporting_line().opposite());
      for (const bool swapped : {false, true}) {
        std::vector<Object> got;
        if (swapped)
          Traits::intersect(c2, c1, std::back_inserter(got));
        else
          Traits::intersect(c1, c2, std::back_inserter(got));
        const auto r = test::agrees<Traits>(got, want, same_line ? 0u : 1u);
        if (r) continue;
        ++disagreements;
        ADD_FAILURE() << "seed " << seed << " placement " << int(where) << " case " << i
                      << (swapped ? " (swapped)" : "") << ": " << a << " / " << b << " want "
                      << want << ": " << r.message();
      }
    }
  }
  EXPECT_EQ(disagreements, 0);
}

TEST(IntersectNearLines, SegmentsAgreeWithTheExactOracle) {
  using T = Segment_traits_2<K>;
  check_near_lines<T>(52011, false, [](const Linear_piece& a) {
    return T::X_monotone_curve_2(test::from_qpoint(a.s), test::from_qpoint(a.q));
  });
}

TEST(IntersectNearLines, SegmentsRaysAndLinesAgreeWithTheExactOracle) {
  using T = Linear_traits_2<K>;
  check_near_lines<T>(52021, true, test::to_linear_curve);
}

}  // namespace
}  // namespace VESK
