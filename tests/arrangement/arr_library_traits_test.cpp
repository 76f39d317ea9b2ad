// The arrangement over the library's curve traits (segments of the triangle
// diagrams, linear objects of the plane diagrams, over the lazy kernel): the
// same random operation sequences as over the exact test traits must build the
// same records in the same order, and point location must name the same cells.

#include <gtest/gtest.h>

#include <map>
#include <random>

#include <VESK/Arrangement_2.h>
#include <VESK/Envelope_3/Envelope_pm_dcel.h>
#include <VESK/Kernel.h>
#include <VESK/Linear_traits_2.h>
#include <VESK/Segment_traits_2.h>

#include "support/Arr_random_arrangements.h"
#include "support/Arr_test_insertion.h"
#include "support/Arr_test_traits.h"
#include "support/Arr_validator.h"
#include "support/Recording_observer.h"

namespace VESK::test {
namespace {

using namespace VESK::test;

using K = Kernel;
using Seg_traits = Segment_traits_2<K>;
using Lin_traits = Linear_traits_2<K>;

// The rational coordinates pass through Gmpq without rounding, so both arrangements work on
// exactly the same points.
K::Point_2 to_kernel(const Qpoint& p) {
  return K::Point_2(K::FT(Gmpq(p.x.get_mpq_t())), K::FT(Gmpq(p.y.get_mpq_t())));
}

// The unnamed traits parameter only selects the overload, and with it the curve type to build.
Seg_traits::X_monotone_curve_2 to_curve(const Qcurve& c, const Seg_traits&) {
  return Seg_traits::X_monotone_curve_2(to_kernel(c.left()), to_kernel(c.right()));
}
Lin_traits::X_monotone_curve_2 to_curve(const Qcurve& c, const Lin_traits&) {
  using C = Lin_traits::X_monotone_curve_2;
  // left() and right() give two points of the curve even where that end is at infinity; has_left()
  // and has_right() tell which are real ends. A ray starts at its real end and passes through the
  // other point, so one with only a right end is built from r towards l.
  const K::Point_2 l = to_kernel(c.left()), r = to_kernel(c.right());
  if (c.has_left() && c.has_right()) return C(l, r);
  if (c.has_left()) return C(K::Ray_2(l, r));
  if (c.has_right()) return C(K::Ray_2(r, l));
  return C(K::Line_2(l, r));
}

// Positions of the records in their lists.
template <class Arr>
struct Indices {
  // Keyed by address, so an index is good only while the arrangement stays unchanged. Numbering
  // restarts at 0 for vertices, halfedges and faces, so an index means something only together
  // with the kind of record.
  std::map<const void*, long> of;
  explicit Indices(const Arr& arr) {
    long i = 0;
    for (const auto& v : arr.dcel().vertices()) of[&v] = i++;
    i = 0;
    for (const auto& h : arr.dcel().halfedges()) of[&h] = i++;
    i = 0;
    for (const auto& f : arr.dcel().faces()) of[&f] = i++;
  }
  long operator()(const void* p) const {
    auto it = of.find(p);
    // A pointer that is in none of the lists gives -1.
    return it == of.end() ? -1 : it->second;
  }
};

// Both arrangements hold the same records, linked the same way.
template <class A, class B>
void expect_same_structure(const A& a, const B& b) {
  // These checks are fatal because the loops below advance through b's lists by the length of a's.
  // A fatal failure leaves only this function, so the caller has to check for it.
  ASSERT_EQ(a.number_of_vertices(), b.number_of_vertices());
  ASSERT_EQ(a.number_of_halfedges(), b.number_of_halfedges());
  ASSERT_EQ(a.number_of_faces(), b.number_of_faces());
  ASSERT_EQ(a.number_of_holes(), b.number_of_holes());
  ASSERT_EQ(a.number_of_isolated_vertices(), b.number_of_isolated_vertices());
  const Indices<A> ia(a);
  const Indices<B> ib(b);
  auto hb = b.dcel().halfedges().begin();
  for (const auto& h : a.dcel().halfedges()) {
    // Addresses differ between the two arrangements, so links are compared by list position: if
    // halfedge 3 of a is followed by halfedge 7, so must halfedge 3 of b be.
    EXPECT_EQ(ia(h.next()), ib(hb->next()));
    EXPECT_EQ(ia(h.target()), ib(hb->target()));
    EXPECT_EQ(ia(h.face()), ib(hb->face()));
    EXPECT_EQ(h.is_on_hole(), hb->is_on_hole());
    EXPECT_EQ(h.is_directed_right(), hb->is_directed_right());
    ++hb;
  }
  auto vb = b.dcel().vertices().begin();
  for (const auto& v : a.dcel().vertices()) {
    EXPECT_EQ(v.boundary_flags(), vb->boundary_flags());
    // Vertices at infinity have no point to compare; for them the flags have to do.
    if (!v.has_null_point()) {
      EXPECT_TRUE(K::equal(to_kernel(v.point()), vb->point()));
    }
    ++vb;
  }
}

template <class A, class B>
long located_index(const A& arr, const Object& o, char& kind) {
  typename A::Vertex_const_handle v;
  typename A::Halfedge_const_handle h;
  typename A::Face_const_handle f;
  const Indices<A> idx(arr);
  // assign succeeds only for the kind of handle that the object holds. The comma expression sets
  // kind first and then returns the index.
  if (assign(v, o)) return kind = 'v', idx(A::record(v));
  if (assign(f, o)) return kind = 'f', idx(A::record(f));
  if (assign(h, o)) {
    kind = 'e';
    // Either halfedge of the edge.
    return std::min(idx(A::record(h)), idx(A::record(h)->twin()));
  }
  return kind = '?', -1;
}

template <class Real_arr>
void mirror_case(unsigned seed, const Curve_mix& mix, int n_points) {
  using Q_arr = Arrangement_2<std::conditional_t<Real_arr::Traits_adaptor_2::has_unbounded_curves,
                                                 Exact_linear_traits, Exact_segment_traits>>;
  std::mt19937 rng(seed);
  const std::vector<Qcurve> curves = random_curves(rng, mix);
  std::uniform_int_distribution<int> coord(mix.lo, mix.hi);
  std::vector<Qpoint> points;
  for (int i = 0; i < n_points; ++i) points.emplace_back(coord(rng), coord(rng));
  const std::vector<Qcurve> pieces = cut_at_crossings(curves, points);
  SCOPED_TRACE(::testing::Message() << "seed " << seed << "\n" << describe(curves, points));
  // One shuffled list mixes both kinds of operation: numbers below pieces.size() are curves, the
  // rest points. With 5 pieces and 3 points, operation 6 inserts points[1].
  std::vector<int> ops(pieces.size() + points.size());
  for (std::size_t i = 0; i < ops.size(); ++i) ops[i] = int(i);
  std::shuffle(ops.begin(), ops.end(), rng);

  Q_arr qa;
  Real_arr ra;
  const typename Real_arr::Traits_2 traits;
  for (int op : ops) {
    if (op < int(pieces.size())) {
      const Qcurve& c = pieces[op];
      std::optional<Qpoint> inner;
      std::optional<typename Real_arr::Point_2> rinner;
      // A full line has no finite end, so a point on it is passed along, the same one to both
      // arrangements. For other curves both optionals stay empty.
      if (!c.has_left() && !c.has_right()) inner = c.left(), rinner = to_kernel(c.left());
      insert_non_crossing(qa, c, inner);
      insert_non_crossing(ra, to_curve(c, traits), rinner);
    } else {
      insert_point(qa, points[op - pieces.size()]);
      insert_point(ra, to_kernel(points[op - pieces.size()]));
    }
    // Checked after each operation, so that a failure points to the step that caused it.
    ASSERT_TRUE(arr_is_valid(ra));
  }
  expect_same_structure(qa, ra);
  // Comparing cell indices makes sense only if the structures agree. HasFailure() covers the whole
  // test so far, so a failure under an earlier seed skips the queries too.
  if (::testing::Test::HasFailure()) return;

  Arr_hole_descent_point_location<Q_arr> ql(qa);
  Arr_hole_descent_point_location<Real_arr> rl(ra);
  // The queries step by one half from lo - 1 to hi + 1, so they meet the integer coordinates of
  // the input, the places midway between them and a margin outside. With lo = 0 and hi = 4, x runs
  // from -2 to 10, that is from -1 to 5.
  for (int x = 2 * mix.lo - 2; x <= 2 * mix.hi + 2; ++x)
    for (int y = 2 * mix.lo - 2; y <= 2 * mix.hi + 2; ++y) {
      mpq_class qx(x, 2), qy(y, 2);
      // GMP expects reduced fractions, and the two-argument constructor does not reduce: 4/2 must
      // become 2/1 before it is compared.
      qx.canonicalize();
      qy.canonicalize();
      const Qpoint p(qx, qy);
      char k1 = 0, k2 = 0;
      const long i1 = located_index<Q_arr, Q_arr>(qa, ql.locate(p), k1);
      const long i2 = located_index<Real_arr, Real_arr>(ra, rl.locate(to_kernel(p)), k2);
      EXPECT_EQ(k1, k2) << "query " << p;
      EXPECT_EQ(i1, i2) << "query " << p;
    }
}

TEST(Library_traits, SegmentDiagramsMatchTheExactTestTraits) {
  for (unsigned seed = 300; seed < 310; ++seed) {
    Curve_mix mix;
    mix.segments = 6;
    mirror_case<Arrangement_2<Seg_traits>>(seed, mix, 3);
    // An ASSERT inside mirror_case returns only from that function, so the loop over the seeds has
    // to stop itself.
    if (HasFatalFailure()) return;
  }
}

TEST(Library_traits, PlaneDiagramsMatchTheExactTestTraits) {
  for (unsigned seed = 400; seed < 412; ++seed) {
    Curve_mix mix;
    mix.segments = 2;
    mix.rays = 2;
    // Even seeds get one line and odd seeds two.
    mix.lines = 1 + int(seed % 2);
    mirror_case<Arrangement_2<Lin_traits>>(seed, mix, 2);
    if (HasFatalFailure()) return;
  }
}

// A minimization diagram is the arrangement over the diagram records.
TEST(Library_traits, DiagramOverTheEnvelopeRecords) {
  using Diagram = Arrangement_2<Lin_traits, Envelope_pm_dcel<Lin_traits, int>>;
  Diagram d;
  Recording_observer<Diagram> obs(d);
  using C = Lin_traits::X_monotone_curve_2;
  d.insert_in_face_interior(C(K::Line_2(K::Point_2(0, 0), K::Point_2(1, 2))), d.unbounded_face());
  ASSERT_TRUE(arr_is_valid(d));
  // Each end of the line y = 2x creates a vertex at infinity and splits the frame edge it falls
  // on, hence the two equal rounds of four notices. The edge comes last, and the face split is
  // reported inside its pair because the line cuts the unbounded face in two.
  EXPECT_EQ(obs.names(),
            (std::vector<std::string>{
                "before_create_vertex_at_infinity", "after_create_vertex_at_infinity",
                "before_split_fictitious_edge", "after_split_fictitious_edge",
                "before_create_vertex_at_infinity", "after_create_vertex_at_infinity",
                "before_split_fictitious_edge", "after_split_fictitious_edge", "before_create_edge",
                "before_split_face", "after_split_face", "after_create_edge"}));
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f) {
    EXPECT_TRUE(f->is_unbounded());
    EXPECT_EQ(f->decision(), Envelope_decision::UNDECIDED);
    f->set_single_surface(1);
  }
  // The two sides of the line and the fictitious face, which the loop above does not visit.
  EXPECT_EQ(d.number_of_faces(), 3u);
  d.clear();
  EXPECT_TRUE(arr_is_valid(d));
  // The loop gave every face it visited a surface, so this shows that clear() leaves no old data
  // on the unbounded face.
  EXPECT_FALSE(d.unbounded_face()->is_data_set());
}

}  // namespace
}  // namespace VESK::test
