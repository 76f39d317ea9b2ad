#pragma once
// Whether two closed triangles, or a closed triangle and a closed segment,
// share a point in space (touching counts). Decided by orientation and
// coplanar_orientation alone; no point is constructed.
//
// Triangles with collinear vertices stand for their collinear hull (a segment
// or a point) and segments may have equal ends. Such degenerate input makes
// every orientation against it 0, so it can only reach the branches where all
// orientations of a stage are 0; there it is recognised and handed to the
// segment and point tests below instead of the coplanar tables, which hold for
// proper triangles and segments only.

#include <VESK/Cartesian/Point_3.h>
#include <VESK/Cartesian/Predicates_3.h>
#include <VESK/Cartesian/Segment_3.h>
#include <VESK/Cartesian/Triangle_3.h>

#include <stdexcept>

namespace VESK {

namespace detail_3 {

template <class K>
bool equal_points(const Point_3<K>& p, const Point_3<K>& q) {
  return p.identical(q) || compare_xyz(p, q) == EQUAL;
}

// Two closed segments ab and cd, either of which may be a point.
template <class K>
bool segments_meet(const Point_3<K>& a, const Point_3<K>& b, const Point_3<K>& c,
                   const Point_3<K>& d) {
  if (equal_points(a, b)) return lies_between(c, a, d);
  if (equal_points(c, d)) return lies_between(a, c, b);
  if (orientation(a, b, c, d) != ZERO) return false;

  // One plane: work in it with coplanar_orientation.
  const Orientation o1 = coplanar_orientation(a, b, c);
  const Orientation o2 = coplanar_orientation(a, b, d);
  if (o1 == ZERO && o2 == ZERO)  // one line: overlap when one holds an end of the other
    return lies_between(a, c, b) || lies_between(a, d, b) || lies_between(c, a, d);
  const Orientation o3 = coplanar_orientation(c, d, a);
  const Orientation o4 = coplanar_orientation(c, d, b);
  if (o1 != o2 && o3 != o4) return true;
  // An end on the other segment's line, the lines being distinct.
  if (o1 == ZERO && are_ordered_along_line(a, c, b)) return true;
  if (o2 == ZERO && are_ordered_along_line(a, d, b)) return true;
  if (o3 == ZERO && are_ordered_along_line(c, a, d)) return true;
  if (o4 == ZERO && are_ordered_along_line(c, b, d)) return true;
  return false;
}

// A point p of the plane of the proper triangle t0 t1 t2.
template <class K>
bool coplanar_point_in_triangle(const Point_3<K>& t0, const Point_3<K>& t1,
                                const Point_3<K>& t2, const Point_3<K>& p) {
  const bool ccw = coplanar_orientation(t0, t1, t2) == POSITIVE;
  const Point_3<K>& a = t0;
  const Point_3<K>& b = ccw ? t1 : t2;
  const Point_3<K>& c = ccw ? t2 : t1;
  return coplanar_orientation(a, b, p) != NEGATIVE && coplanar_orientation(b, c, p) != NEGATIVE &&
         coplanar_orientation(c, a, p) != NEGATIVE;
}

// A proper segment s e in the plane of the proper triangle t0 t1 t2: the
// position of the triangle's corners against the line s e picks a first test
// (−1 rejects) and a final test (−1 rejects, anything else accepts).
template <class K>
bool coplanar_triangle_segment(const Point_3<K>& t0, const Point_3<K>& t1,
                               const Point_3<K>& t2, const Point_3<K>& s,
                               const Point_3<K>& e) {
  const bool ccw = coplanar_orientation(t0, t1, t2) == POSITIVE;
  const Point_3<K>& A = t0;
  const Point_3<K>& B = ccw ? t1 : t2;
  const Point_3<K>& C = ccw ? t2 : t1;
  auto cop = [](const Point_3<K>& p, const Point_3<K>& q, const Point_3<K>& r) {
    return coplanar_orientation(p, q, r);
  };
  const Orientation r = cop(s, e, A), g = cop(s, e, B), h = cop(s, e, C);

  // The first and final tests by name: AB, BC, CA against s or e.
  enum Test { AB_s, AB_e, BC_s, BC_e, CA_s, CA_e };
  auto run = [&](Test t) {
    switch (t) {
      case AB_s: return cop(A, B, s);
      case AB_e: return cop(A, B, e);
      case BC_s: return cop(B, C, s);
      case BC_e: return cop(B, C, e);
      case CA_s: return cop(C, A, s);
      case CA_e: return cop(C, A, e);
    }
    throw std::logic_error("coplanar_triangle_segment: unknown test");
  };
  auto decide = [&](Test first, Test final_test) {
    if (run(first) == NEGATIVE) return false;
    return run(final_test) != NEGATIVE;
  };

  if (r == NEGATIVE) {
    if (g == NEGATIVE) {
      if (h == NEGATIVE) return false;  // the triangle right of the line
      return decide(BC_s, CA_e);
    }
    if (g == ZERO) return h == NEGATIVE ? decide(AB_s, BC_e) : decide(AB_s, CA_e);
    return h == POSITIVE ? decide(AB_s, CA_e) : decide(AB_s, BC_e);
  }
  if (r == ZERO) {
    if (g == NEGATIVE) return h == NEGATIVE ? decide(AB_e, CA_s) : decide(AB_e, BC_s);
    if (g == ZERO) return h == POSITIVE ? decide(BC_s, CA_e) : decide(BC_e, CA_s);
    return h == POSITIVE ? decide(AB_s, CA_e) : decide(AB_s, BC_e);
  }
  if (g == NEGATIVE) return h == POSITIVE ? decide(AB_e, BC_s) : decide(AB_e, CA_s);
  if (g == ZERO) return h == POSITIVE ? decide(AB_e, BC_s) : decide(AB_e, CA_s);
  if (h == POSITIVE) return false;  // the triangle left of the line
  return decide(BC_e, CA_s);
}

// The triangle t0 t1 t2 (possibly degenerate) and the segment s e (possibly
// a point).
template <class K>
bool triangle_meets_segment(const Point_3<K>& t0, const Point_3<K>& t1, const Point_3<K>& t2,
                            const Point_3<K>& s, const Point_3<K>& e) {
  const Orientation os = orientation(t0, t1, t2, s);
  const Orientation oe = orientation(t0, t1, t2, e);
  if (os == oe && os != ZERO) return false;  // both ends on one side

  if (os == ZERO && oe == ZERO) {
    // In the triangle's plane, or the triangle has no plane.
    if (collinear(t0, t1, t2)) {
      const Segment_3<K> hull = collinear_hull(t0, t1, t2);
      return segments_meet(hull.source(), hull.target(), s, e);
    }
    if (equal_points(s, e)) return coplanar_point_in_triangle(t0, t1, t2, s);
    return coplanar_triangle_segment(t0, t1, t2, s, e);
  }

  // The segment reaches both sides of (or ends on) the plane; both the
  // triangle and the segment are proper here. Directed from its positive to
  // its negative side, its line passes through the triangle exactly when it
  // turns the same way around the three edges.
  const bool forward = os == POSITIVE || (os == ZERO && oe == NEGATIVE);
  const Point_3<K>& u = forward ? s : e;
  const Point_3<K>& w = forward ? e : s;
  if (orientation(u, w, t0, t1) == POSITIVE) return false;
  if (orientation(u, w, t1, t2) == POSITIVE) return false;
  return orientation(u, w, t2, t0) != POSITIVE;
}

// Two proper triangles of one plane.
template <class K>
bool coplanar_triangles(const Point_3<K>& p1, const Point_3<K>& p2_, const Point_3<K>& p3_,
                        const Point_3<K>& q1, const Point_3<K>& q2_, const Point_3<K>& q3_) {
  auto cop = [](const Point_3<K>& p, const Point_3<K>& q, const Point_3<K>& r) {
    return coplanar_orientation(p, q, r);
  };
  // Both counterclockwise.
  const bool ccw1 = cop(p1, p2_, p3_) != NEGATIVE;
  const bool ccw2 = cop(q1, q2_, q3_) != NEGATIVE;
  const Point_3<K>& p2 = ccw1 ? p2_ : p3_;
  const Point_3<K>& p3 = ccw1 ? p3_ : p2_;
  const Point_3<K>& q2 = ccw2 ? q2_ : q3_;
  const Point_3<K>& q3 = ccw2 ? q3_ : q2_;

  // p1 seen from the corner A of T2 with its neighbours C, A (B unused).
  auto vertex_test = [&](const Point_3<K>& A, const Point_3<K>& /*B*/, const Point_3<K>& C) {
    if (cop(C, A, p2) == NEGATIVE) {
      if (cop(C, A, p3) == NEGATIVE) return false;
      if (cop(p1, A, p3) == NEGATIVE) return false;
      if (cop(p1, p3, C) != NEGATIVE) return true;
      return cop(p2, p3, C) != NEGATIVE;
    }
    if (cop(p1, A, p2) != NEGATIVE) return cop(p1, p2, C) != NEGATIVE;
    if (cop(p2, p3, A) == NEGATIVE) return false;
    return cop(p3, p1, A) != NEGATIVE;
  };
  // p1 seen beyond the edge X Y of T2, Z the third corner.
  auto edge_test = [&](const Point_3<K>& X, const Point_3<K>& Y, const Point_3<K>& Z) {
    if (cop(Z, X, p2) != NEGATIVE) {
      if (cop(Z, Y, p2) == POSITIVE) {
        if (cop(p1, Y, p2) == POSITIVE) return false;
        if (cop(Z, Y, p3) == POSITIVE) return false;
        return cop(p2, p3, Y) != NEGATIVE;
      }
      if (cop(p1, X, p2) == POSITIVE) return cop(p1, Y, p2) != POSITIVE;
      if (cop(p1, X, p3) == NEGATIVE) return false;
      return cop(p2, p3, X) != NEGATIVE;
    }
    if (cop(Z, X, p3) == NEGATIVE) return false;
    if (cop(p2, p3, Z) != NEGATIVE) return cop(p1, X, p3) != NEGATIVE;
    if (cop(p2, p3, Y) == NEGATIVE) return false;
    return cop(Z, p3, Y) != NEGATIVE;
  };

  // Where p1 lies against the edges of T2.
  const Orientation o1 = cop(q1, q2, p1);
  const Orientation o2 = cop(q2, q3, p1);
  if (o1 == NEGATIVE) {
    if (o2 == NEGATIVE) return edge_test(q3, q1, q2);
    if (cop(q3, q1, p1) == NEGATIVE) return edge_test(q2, q3, q1);
    return vertex_test(q2, q3, q1);
  }
  const Orientation o3 = cop(q3, q1, p1);
  if (o2 == NEGATIVE) {
    if (o3 == NEGATIVE) return edge_test(q1, q2, q3);
    return vertex_test(q3, q1, q2);
  }
  if (o3 == NEGATIVE) return vertex_test(q1, q2, q3);
  return true;  // p1 in T2 or on its boundary
}

// The vertex of a sign triple that is strictly above (positive) or strictly
// below (not positive) the other two; the triple is not constant.
inline int lonely_vertex(const Sign (&s)[3], bool& positive) {
  for (int i = 0; i < 3; ++i) {
    const Sign a = s[i], b = s[(i + 1) % 3], c = s[(i + 2) % 3];
    if (a > b && a > c) {
      positive = true;
      return i;
    }
    if (a < b && a < c) {
      positive = false;
      return i;
    }
  }
  throw std::logic_error("lonely_vertex: constant sign triple");
}

}  // namespace detail_3

template <class K>
bool do_intersect(const Triangle_3<K>& t1, const Triangle_3<K>& t2) {
  using P = Point_3<K>;
  const P p[3] = {t1.vertex(0), t1.vertex(1), t1.vertex(2)};
  const P q[3] = {t2.vertex(0), t2.vertex(1), t2.vertex(2)};

  // T1 against the plane of T2.
  const Sign d[3] = {orientation(q[0], q[1], q[2], p[0]), orientation(q[0], q[1], q[2], p[1]),
                     orientation(q[0], q[1], q[2], p[2])};
  if (d[0] == d[1] && d[1] == d[2]) {
    if (d[0] != ZERO) return false;  // T1 on one side of T2's plane
    if (collinear(q[0], q[1], q[2])) {  // T2 is a segment or a point
      const Segment_3<K> h = detail_3::collinear_hull(q[0], q[1], q[2]);
      return detail_3::triangle_meets_segment(p[0], p[1], p[2], h.source(), h.target());
    }
    if (collinear(p[0], p[1], p[2])) {  // T1 is a segment or a point in T2's plane
      const Segment_3<K> h = detail_3::collinear_hull(p[0], p[1], p[2]);
      return detail_3::triangle_meets_segment(q[0], q[1], q[2], h.source(), h.target());
    }
    return detail_3::coplanar_triangles(p[0], p[1], p[2], q[0], q[1], q[2]);
  }
  bool pos1 = false;
  const int i = detail_3::lonely_vertex(d, pos1);
  const P& a = p[i];
  const P& b = p[(i + 1) % 3];
  const P& c = p[(i + 2) % 3];

  // T2 against the plane of T1.
  const Sign f[3] = {orientation(p[0], p[1], p[2], q[0]), orientation(p[0], p[1], p[2], q[1]),
                     orientation(p[0], p[1], p[2], q[2])};
  if (f[0] == f[1] && f[1] == f[2]) {
    if (f[0] != ZERO) return false;
    // All 0 although T1 is not in T2's plane: T1 has no plane of its own, it is
    // a segment crossing or touching the plane of the proper T2.
    const Segment_3<K> h = detail_3::collinear_hull(p[0], p[1], p[2]);
    return detail_3::triangle_meets_segment(q[0], q[1], q[2], h.source(), h.target());
  }
  bool pos2 = false;
  const int j = detail_3::lonely_vertex(f, pos2);
  const P& a2 = q[j];
  const P& b2 = q[(j + 1) % 3];
  const P& c2 = q[(j + 2) % 3];

  // Both triangles cross the line of the two planes; their pieces on it must
  // overlap.
  const P& u1 = pos1 ? a : c;
  const P& u2 = pos1 ? b : a;
  const P& w1 = pos1 ? c : a;
  const P& w2 = pos1 ? a : b;
  const P& x1 = pos2 ? a2 : c2;
  const P& x2 = pos2 ? b2 : a2;
  const P& y1 = pos2 ? a2 : b2;
  const P& y2 = pos2 ? c2 : a2;
  if (orientation(u1, u2, x1, x2) == POSITIVE) return false;
  return orientation(w1, w2, y1, y2) != POSITIVE;
}

template <class K>
bool do_intersect(const Triangle_3<K>& t, const Segment_3<K>& s) {
  return detail_3::triangle_meets_segment(t.vertex(0), t.vertex(1), t.vertex(2), s.source(),
                                          s.target());
}

}  // namespace VESK
