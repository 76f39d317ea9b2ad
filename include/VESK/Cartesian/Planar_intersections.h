#pragma once
// Planar intersections of the Cartesian kernel: where two lines, a segment
// or a ray and a line, or two segments meet, handed out as an Object holding
// a Point_2, the common line, segment or ray, or nothing; and the part of a
// line or ray on the non-negative side of a line (intersect_halfplane).
//
// Each pair is classified once by a small record that lives on the caller's
// stack, holds pointers to the two inputs (which must outlive it) and caches
// its kind: 0 no intersection, 1 a single point, 2 an overlap (the same
// line, a segment or ray lying on the line, or collinear segments sharing a
// piece of positive length).
//
// A point segment or point ray has the null line (0, 0, 0), which every line
// intersection would count as the same line as every line; its own point is
// tested against the other line instead.

#include <VESK/Cartesian.h>
#include <VESK/Cartesian/Lazy_line_crossing.h>
#include <VESK/Support/Object.h>

namespace VESK {

namespace kernel_detail {

// What the records share: the two inputs by pointer, and the kind and point
// that the first query caches. Rec::classify() sets kind_, point_ for kind 1,
// and whatever else its kind 2 needs.
template <class Rec, class K, class First, class Second>
class Intersection_record {
 public:
  Intersection_record(const First& a, const Second& b) : first_(&a), second_(&b) {}

  // The record keeps pointers: temporaries would dangle.
  Intersection_record(const First&&, const Second&) = delete;
  Intersection_record(const First&, const Second&&) = delete;
  Intersection_record(const First&&, const Second&&) = delete;

  int intersection_kind() {
    if (!known_) {
      known_ = true;
      static_cast<Rec*>(this)->classify();
    }
    return kind_;
  }
  bool intersection_point(Point_2<K>& out) {
    if (intersection_kind() != 1) return false;
    out = point_;
    return true;
  }

 protected:
  const First* first_;
  const Second* second_;
  int kind_ = 0;
  Point_2<K> point_;

 private:
  bool known_ = false;
};

}  // namespace kernel_detail

template <class K>
class Line_line_intersection
    : public kernel_detail::Intersection_record<Line_line_intersection<K>, K, Line_2<K>,
                                                Line_2<K>> {
  using Base = kernel_detail::Intersection_record<Line_line_intersection<K>, K, Line_2<K>,
                                                  Line_2<K>>;

 public:
  using Base::Base;

 private:
  friend Base;
  using Base::first_, Base::second_, Base::kind_, Base::point_;

  void classify() {
    using FT = typename K::FT;
    using kernel_detail::nt_sign;
    const FT &a1 = first_->ca(), &b1 = first_->cb(), &c1 = first_->cc();
    const FT &a2 = second_->ca(), &b2 = second_->cb(), &c2 = second_->cc();
    if constexpr (is_lazy_exact_nt<FT>) {
      // the signs by whole-test filters, the point as two crossing nodes
      using kernel_detail::det2_sign;
      if (det2_sign(a1, b1, a2, b2) == ZERO) {  // parallel or the same line
        kind_ = (det2_sign(a1, c1, a2, c2) == ZERO && det2_sign(b1, c1, b2, c2) == ZERO) ? 2 : 0;
        return;
      }
      FT x, y;
      lazy_line_crossing(*first_, *second_, x, y);
      kernel_detail::nt_make_finite(x);
      kernel_detail::nt_make_finite(y);
      point_ = Point_2<K>(x, y);
      kind_ = 1;
    } else {
      FT denom = a1 * b2 - a2 * b1;
      if (nt_sign(denom) == ZERO) {  // parallel or the same line
        kind_ = (nt_sign(a1 * c2 - a2 * c1) == ZERO && nt_sign(b1 * c2 - b2 * c1) == ZERO) ? 2 : 0;
        return;
      }
      FT nom1 = b1 * c2 - b2 * c1;
      FT nom2 = a2 * c1 - a1 * c2;
      kernel_detail::nt_make_finite(nom1);
      kernel_detail::nt_make_finite(nom2);
      FT x = nom1 / denom;
      FT y = nom2 / denom;
      kernel_detail::nt_make_finite(x);
      kernel_detail::nt_make_finite(y);
      point_ = Point_2<K>(x, y);
      kind_ = 1;
    }
  }
};

namespace kernel_detail {

// A segment or ray from s through t, with its supporting line, against the
// line l: 1 with the crossing of the two lines in point (which the caller
// still has to find on the piece), 2 for the same line, 0 otherwise.
template <class K>
int piece_line_kind(const Point_2<K>& s, const Point_2<K>& t, const Line_2<K>& support,
                    const Line_2<K>& l, Point_2<K>& point) {
  Line_line_intersection<K> ll(support, l);
  switch (ll.intersection_kind()) {
    case 0:
      return 0;
    case 1:
      ll.intersection_point(point);
      return 1;
    default:  // the same line, or the null line of a point piece
      if (K::equal(s, t)) return K::oriented_side(l, s) == ON_ORIENTED_BOUNDARY ? 2 : 0;
      return 2;
  }
}

}  // namespace kernel_detail

template <class K>
class Segment_line_intersection
    : public kernel_detail::Intersection_record<Segment_line_intersection<K>, K,
                                                Segment_2<K>, Line_2<K>> {
  using Base = kernel_detail::Intersection_record<Segment_line_intersection<K>, K,
                                                  Segment_2<K>, Line_2<K>>;

 public:
  using Base::Base;

 private:
  friend Base;
  using Base::first_, Base::second_, Base::kind_, Base::point_;

  void classify() {
    Point_2<K> s = first_->source(), t = first_->target();
    Line_2<K> support = first_->supporting_line();
    kind_ = kernel_detail::piece_line_kind(s, t, support, *second_, point_);
    if (kind_ == 1 && !K::are_ordered_along_line(s, point_, t)) kind_ = 0;
  }
};

template <class K>
class Ray_line_intersection
    : public kernel_detail::Intersection_record<Ray_line_intersection<K>, K, Ray_2<K>,
                                                Line_2<K>> {
  using Base = kernel_detail::Intersection_record<Ray_line_intersection<K>, K, Ray_2<K>,
                                                  Line_2<K>>;

 public:
  using Base::Base;

 private:
  friend Base;
  using Base::first_, Base::second_, Base::kind_, Base::point_;

  void classify() {
    Point_2<K> s = first_->source(), t = first_->second_point();
    Line_2<K> support(s, t);
    kind_ = kernel_detail::piece_line_kind(s, t, support, *second_, point_);
    if (kind_ == 1 && !first_->contains_collinear_point(point_)) kind_ = 0;
  }
};

template <class K>
class Segment_segment_intersection
    : public kernel_detail::Intersection_record<Segment_segment_intersection<K>, K,
                                                Segment_2<K>, Segment_2<K>> {
  using Base = kernel_detail::Intersection_record<Segment_segment_intersection<K>, K,
                                                  Segment_2<K>, Segment_2<K>>;

 public:
  using Base::Base;

  // The overlap, running in increasing main coordinate.
  bool intersection_segment(Segment_2<K>& out) {
    if (this->intersection_kind() != 2) return false;
    out = Segment_2<K>(point_, other_point_);
    return true;
  }

 private:
  friend Base;
  using Base::first_, Base::second_, Base::kind_, Base::point_;

  void classify() {
    using FT = typename K::FT;
    using P = Point_2<K>;
    if (!do_intersect(*first_, *second_)) {
      kind_ = 0;
      return;
    }
    Line_2<K> l1 = first_->supporting_line(), l2 = second_->supporting_line();
    Line_line_intersection<K> ll(l1, l2);
    switch (ll.intersection_kind()) {
      case 0:
        kind_ = 0;
        return;
      case 1:
        ll.intersection_point(point_);
        kind_ = 1;
        return;
      default:  // collinear: clamp along the main coordinate of s1
        break;
    }
    P start1 = first_->source(), end1 = first_->target();
    P start2 = second_->source(), end2 = second_->target();
    FT dx = end1.cx() - start1.cx(), dy = end1.cy() - start1.cy();
    const bool by_x = kernel_detail::nt_abs(dy) < kernel_detail::nt_abs(dx);
    auto k = [by_x](const P& p) -> const FT& { return by_x ? p.cx() : p.cy(); };
    P min = start1, max = end1;
    if (!(k(start1) < k(end1))) {
      min = end1;
      max = start1;
    }
    if (k(start2) < k(end2)) {
      if (k(min) < k(start2)) min = start2;
      if (k(end2) < k(max)) max = end2;
    } else {
      if (k(min) < k(end2)) min = end2;
      if (k(start2) < k(max)) max = start2;
    }
    if (k(max) < k(min)) {
      kind_ = 0;
    } else if (k(max) == k(min)) {
      point_ = min;
      kind_ = 1;
    } else {
      point_ = min;
      other_point_ = max;
      kind_ = 2;
    }
  }

  Point_2<K> other_point_;
};

namespace kernel_detail {

// A record's answer as an Object: kind 1 the point, kind 2 the given whole
// input, kind 0 nothing.
template <class K, class Record, class Whole>
Object point_or_whole(Record& r, const Whole& whole) {
  switch (r.intersection_kind()) {
    case 1: {
      Point_2<K> p;
      r.intersection_point(p);
      return make_object(p);
    }
    case 2:
      return make_object(whole);
    default:
      return Object();
  }
}

}  // namespace kernel_detail

// Kind 1 gives the point, kind 2 the first line (whatever the orientation of
// the second), kind 0 an empty Object.
template <class K>
Object intersection(const Line_2<K>& l1, const Line_2<K>& l2) {
  Line_line_intersection<K> r(l1, l2);
  return kernel_detail::point_or_whole<K>(r, l1);
}

// Kind 1 gives the point, kind 2 the segment, kind 0 an empty Object.
template <class K>
Object intersection(const Segment_2<K>& s, const Line_2<K>& l) {
  Segment_line_intersection<K> r(s, l);
  return kernel_detail::point_or_whole<K>(r, s);
}

template <class K>
Object intersection(const Line_2<K>& l, const Segment_2<K>& s) {
  return intersection(s, l);
}

// Kind 1 gives the point, kind 2 the ray, kind 0 an empty Object.
template <class K>
Object intersection(const Ray_2<K>& ray, const Line_2<K>& l) {
  Ray_line_intersection<K> r(ray, l);
  return kernel_detail::point_or_whole<K>(r, ray);
}

template <class K>
Object intersection(const Line_2<K>& l, const Ray_2<K>& ray) {
  return intersection(ray, l);
}

// Kind 1 gives the point, kind 2 the overlap segment in increasing main
// coordinate, kind 0 an empty Object.
template <class K>
Object intersection(const Segment_2<K>& s1, const Segment_2<K>& s2) {
  Segment_segment_intersection<K> r(s1, s2);
  switch (r.intersection_kind()) {
    case 1: {
      Point_2<K> p;
      r.intersection_point(p);
      return make_object(p);
    }
    case 2: {
      Segment_2<K> s;
      r.intersection_segment(s);
      return make_object(s);
    }
    default:
      return Object();
  }
}

// The part of line l on the non-negative side of h: a Ray_2, l itself, or
// nothing.
template <class K>
Object intersect_halfplane(const Line_2<K>& l, const Line_2<K>& h) {
  Object o = intersection(l, h);
  Point_2<K> ip;
  if (o.assign(ip)) {  // l crosses h: the ray from ip into the half-plane
    Point_2<K> q = ip + l.to_vector();
    Ray_2<K> ray(ip, q);
    if (K::oriented_side(h, q) != ON_NEGATIVE_SIDE) return make_object(ray);
    return make_object(ray.opposite());
  }
  if (!o.is_empty()) return make_object(l);  // l is h
  // parallel: all or nothing
  if (K::oriented_side(h, l.point(0)) != ON_NEGATIVE_SIDE) return make_object(l);
  return Object();
}

// The part of ray r on the non-negative side of h: r itself, a Segment_2, a
// shorter Ray_2, the source point alone, or nothing.
template <class K>
Object intersect_halfplane(const Ray_2<K>& r, const Line_2<K>& h) {
  Point_2<K> s = r.source();
  Oriented_side side = K::oriented_side(h, s);
  Object o = intersection(r, h);
  if (o.is_empty())  // the ray stays on one side
    return side == ON_NEGATIVE_SIDE ? Object() : make_object(r);
  Point_2<K> ip;
  if (o.assign(ip)) {
    switch (side) {
      case ON_POSITIVE_SIDE:  // the source inside: up to the crossing
        return make_object(Segment_2<K>(s, ip));
      case ON_NEGATIVE_SIDE:  // the source outside: from the crossing on
        return make_object(Ray_2<K>(ip, ip + r.to_vector()));
      case ON_ORIENTED_BOUNDARY: {  // the source on h: entering or leaving
        Vector_2<K> dh = h.to_vector(), dr = r.to_vector();
        if (kernel_detail::det2_sign(dh.cx(), dh.cy(), dr.cx(), dr.cy()) ==
            POSITIVE)
          return make_object(r);
        return make_object(s);
      }
    }
  }
  return make_object(r);  // r lies on h
}

}  // namespace VESK
