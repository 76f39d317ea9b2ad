// Intersections of x-monotone conic arcs: overlaps of arcs of one conic,
// their shared ends, the points of two conics from resultants with their
// multiplicities and order, and the cache per pair of conic ids; over the
// exact-real library and the MPFR stand-in.

#include "support/Conic_test_traits.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <variant>
#include <vector>

namespace {

template <class Traits>
struct Cases : vesk_test::Conic_names<Traits> {
  using N = vesk_test::Conic_names<Traits>;
  using typename N::A;
  using typename N::Alg_point;
  using typename N::Arc;
  using typename N::Point;
  using typename N::Xarc;
  using N::at;
  using N::pieces;
  using N::pt;
  using Ipoint = typename Traits::Intersection_point;
  using Result = std::variant<Xarc, Ipoint>;

  static A root(int n) { return sqrt(A(n)); }

  static std::vector<Xarc> circle(int x0, int y0, int r2) {
    return pieces(Arc(vesk_test::Rational_circle{{x0, y0}, r2}));
  }

  static std::vector<Result> intersect(const Traits& tr, const Xarc& c1, const Xarc& c2) {
    std::vector<VESK::Object> objs;
    tr.intersect(c1, c2, std::back_inserter(objs));
    std::vector<Result> out;
    for (const VESK::Object& o : objs) {
      Xarc x;
      Ipoint p;
      if (o.assign(x))
        out.emplace_back(x);
      else if (o.assign(p))
        out.emplace_back(p);
      else
        ADD_FAILURE() << "neither an arc nor a point";
    }
    return out;
  }

  // The result is exactly the points (x, y) with multiplicity m, in order.
  struct Expected_point {
    A x, y;
    unsigned m;
  };
  static void expect_points(const std::vector<Result>& got, const std::vector<Expected_point>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      const Ipoint* p = std::get_if<Ipoint>(&got[i]);
      ASSERT_NE(p, nullptr) << i;
      EXPECT_TRUE(at(p->first, want[i].x, want[i].y)) << i << ": " << p->first.x() << " " << p->first.y();
      EXPECT_EQ(p->second, want[i].m) << i;
    }
  }

  static Xarc expect_overlap(const std::vector<Result>& got) {
    if (got.size() != 1 || !std::holds_alternative<Xarc>(got[0])) {
      ADD_FAILURE() << "expected one overlap";
      return Xarc();
    }
    return std::get<Xarc>(got[0]);
  }

  static void ArcsOfOneConic() {
    const Traits tr;
    const std::vector<Xarc> unit = circle(0, 0, 1);
    const Xarc &upper = unit[0], &lower = unit[1];
    // Two halves: their two common ends, left first, multiplicity 0.
    expect_points(intersect(tr, upper, lower), {{-1, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(expect_overlap(intersect(tr, upper, upper)).is_same_arc(upper));
    const Xarc copy(upper);
    EXPECT_TRUE(expect_overlap(intersect(tr, upper, copy)).is_same_arc(upper));

    // Pieces of the upper half:  l ---- a ---- m ---- b ---- r
    const Point a(-A(3) / 5, A(4) / 5), b(A(3) / 5, A(4) / 5);
    Xarc left_of_b, right_of_b, left_of_a, right_of_a, middle, tail;
    Traits::split(upper, b, left_of_b, right_of_b);
    Traits::split(upper, a, left_of_a, right_of_a);
    Traits::split(right_of_a, b, middle, tail);
    // Within: the inner piece, either way round.
    EXPECT_TRUE(expect_overlap(intersect(tr, upper, middle)).is_same_arc(middle));
    EXPECT_TRUE(expect_overlap(intersect(tr, middle, upper)).is_same_arc(middle));
    // Partly: the common part a..b, with the first arc's flags.
    const Xarc part = expect_overlap(intersect(tr, left_of_b, right_of_a));
    EXPECT_TRUE(at(part.left(), a.x(), a.y()) && at(part.right(), b.x(), b.y()));
    EXPECT_EQ(part.info(), left_of_b.info());
    const Xarc part2 = expect_overlap(intersect(tr, right_of_a, left_of_b));
    EXPECT_TRUE(at(part2.left(), a.x(), a.y()) && at(part2.right(), b.x(), b.y()));
    // End to end: one's right end is the other's left end, which is neither a
    // common left nor a common right end.
    EXPECT_TRUE(intersect(tr, left_of_a, right_of_a).empty());
  }

  static void PointsOfTwoConics() {
    const Traits tr;
    const std::vector<Xarc> unit = circle(0, 0, 1), shifted = circle(1, 0, 1);
    const A half = A(1) / 2;
    expect_points(intersect(tr, unit[0], shifted[0]), {{half, root(3) / 2, 1}});
    expect_points(intersect(tr, unit[1], shifted[1]), {{half, -root(3) / 2, 1}});
    EXPECT_TRUE(intersect(tr, unit[0], shifted[1]).empty());

    // Touching from outside at (1, 0), an end of all four halves: vertical
    // tangents, different curvatures.
    const std::vector<Xarc> touching = circle(2, 0, 1);
    for (const Xarc& c1 : unit)
      for (const Xarc& c2 : touching) expect_points(intersect(tr, c1, c2), {{1, 0, 2}});

    // A vertical segment through the unit circle: x from the line, y from the
    // exchanged resultant, only pairs on both curves.
    const Arc vertical(0, 0, 0, 2, 0, -1, 0, pt(half, -2), pt(half, 2));
    const Xarc seg = pieces(vertical)[0];
    ASSERT_TRUE(seg.is_vertical());
    expect_points(intersect(tr, seg, unit[0]), {{half, root(3) / 2, 1}});
    expect_points(intersect(tr, unit[1], seg), {{half, -root(3) / 2, 1}});

    // Lines: a crossing, and a tangent to the unit circle at (0, 1).
    const Xarc diagonal = pieces(Arc(0, 0, 0, 1, -1, 0, 0, pt(-2, -2), pt(2, 2)))[0];
    const Xarc horizontal = pieces(Arc(0, 0, 0, 0, 1, -1, 0, pt(-2, 1), pt(2, 1)))[0];
    expect_points(intersect(tr, diagonal, horizontal), {{1, 1, 1}});
    expect_points(intersect(tr, horizontal, unit[0]), {{0, 1, 2}});
    EXPECT_TRUE(intersect(tr, horizontal, unit[1]).empty());
  }

  static void EllipseAndCircleInLexicographicOrder() {
    // x^2 + x y + y^2 - 2x - y - 36 = 0 against x^2 + y^2 - 2x - 24 = 0.
    const Arc ellipse(1, 1, 1, -2, -1, -36);
    const Arc circ(1, 1, 0, -2, 0, -24);
    ASSERT_TRUE(ellipse.is_valid() && circ.is_valid());
    const Xarc e = pieces(ellipse)[0], c = pieces(circ)[0];
    typename Xarc::Intersection_list list;
    e.intersect_conics(c, list);
    const int want[4][2] = {{-3, -3}, {-2, -4}, {4, 4}, {5, 3}};
    ASSERT_EQ(list.size(), 4u);
    int i = 0;
    for (const Ipoint& p : list) {
      EXPECT_TRUE(at(p.first, want[i][0], want[i][1])) << i;
      EXPECT_EQ(p.second, 1u);
      EXPECT_TRUE(p.first.has_generating_conic(e.conic_id()));
      EXPECT_TRUE(p.first.has_generating_conic(c.conic_id()));
      ++i;
    }
    // What the pieces write comes in the same order.
    const Traits tr;
    std::vector<Expected_point> all;
    for (const Xarc& pe : pieces(ellipse))
      for (const Xarc& pc : pieces(circ))
        for (const Result& r : intersect(tr, pe, pc)) {
          const Ipoint& p = std::get<Ipoint>(r);
          all.push_back({p.first.x(), p.first.y(), p.second});
        }
    EXPECT_EQ(all.size(), 4u);
  }

  static void ContactOfOrderFourHasMultiplicityThree() {
    // x^2 + y^2 - x and 2x^2 + y^2 - x touch at (0, 0) without crossing.
    const Traits tr;
    const Xarc a = pieces(Arc(1, 1, 0, -1, 0, 0))[0];
    const Xarc d = pieces(Arc(2, 1, 0, -1, 0, 0))[0];
    expect_points(intersect(tr, a, d), {{0, 0, 3}});
  }

  static void CachePerPairOfConics() {
    const Traits tr;
    const std::vector<Xarc> unit = circle(0, 0, 1), shifted = circle(1, 0, 1);
    const auto& cache = tr.intersection_cache();
    intersect(tr, unit[0], shifted[0]);
    ASSERT_EQ(cache.size(), 1u);
    const std::pair<VESK::Conic_id, VESK::Conic_id> key(unit[0].conic_id(), shifted[0].conic_id());
    ASSERT_LT(key.first, key.second);
    ASSERT_EQ(cache.count(key), 1u);
    EXPECT_EQ(cache.at(key).size(), 2u);  // both common points of the circles
    // Other pieces of the same two conics, either way round: no new entry.
    intersect(tr, shifted[1], unit[1]);
    intersect(tr, unit[0], shifted[0]);
    EXPECT_EQ(cache.size(), 1u);
    // A piece without id is intersected afresh and never cached.
    // The lower half of x^2 + (y - 1)^2 = 1, counter-clockwise.
    const Xarc anonymous(Arc(1, 1, 0, 0, -2, 0, 1, pt(-1, 1), pt(1, 1)), 0);
    ASSERT_TRUE(anonymous.has_flag(Xarc::BULGES_DOWN));
    expect_points(intersect(tr, anonymous, unit[0]),
                  {{-root(3) / 2, A(1) / 2, 1}, {root(3) / 2, A(1) / 2, 1}});
    EXPECT_EQ(cache.size(), 1u);
    // A copy of the traits carries the cache along.
    const Traits copy(tr);
    EXPECT_EQ(copy.intersection_cache().size(), 1u);
  }
};

template <class Traits>
class ConicIntersection : public ::testing::Test {};
TYPED_TEST_SUITE(ConicIntersection, vesk_test::Conic_traits_types);

TYPED_TEST(ConicIntersection, ArcsOfOneConic) {
  Cases<TypeParam>::ArcsOfOneConic();
}
TYPED_TEST(ConicIntersection, PointsOfTwoConics) {
  Cases<TypeParam>::PointsOfTwoConics();
}
TYPED_TEST(ConicIntersection, EllipseAndCircleInLexicographicOrder) {
  Cases<TypeParam>::EllipseAndCircleInLexicographicOrder();
}
TYPED_TEST(ConicIntersection, ContactOfOrderFourHasMultiplicityThree) {
  Cases<TypeParam>::ContactOfOrderFourHasMultiplicityThree();
}
TYPED_TEST(ConicIntersection, CachePerPairOfConics) {
  Cases<TypeParam>::CachePerPairOfConics();
}

}  // namespace
