#pragma once
// The drawing kernel: points, segments and rectangles over plain doubles,
// held by value, and the clipping of a segment to a rectangle. Drawing
// happens in doubles; nothing here decides geometry.

#include <VESK/Cartesian/Segment_rectangle_clip.h>
#include <VESK/Support/Object.h>

namespace VESK {

template <class NT>
struct Simple_cartesian {
  using FT = NT;

  class Point_2 {
   public:
    Point_2() = default;
    Point_2(NT x, NT y) : x_(x), y_(y) {}
    NT x() const { return x_; }
    NT y() const { return y_; }
    friend bool operator==(const Point_2&, const Point_2&) = default;

   private:
    NT x_ = 0, y_ = 0;
  };

  class Segment_2 {
   public:
    Segment_2() = default;
    Segment_2(const Point_2& s, const Point_2& t) : s_(s), t_(t) {}
    const Point_2& source() const { return s_; }
    const Point_2& target() const { return t_; }
    friend bool operator==(const Segment_2&, const Segment_2&) = default;

   private:
    Point_2 s_, t_;
  };

  // The closed rectangle [xmin, xmax] x [ymin, ymax]; its corners are given
  // as the minimum corner, then the maximum corner.
  class Iso_rectangle_2 {
   public:
    Iso_rectangle_2(const Point_2& min, const Point_2& max) : min_(min), max_(max) {}
    Iso_rectangle_2(NT xmin, NT ymin, NT xmax, NT ymax)
        : min_(xmin, ymin), max_(xmax, ymax) {}
    NT xmin() const { return min_.x(); }
    NT ymin() const { return min_.y(); }
    NT xmax() const { return max_.x(); }
    NT ymax() const { return max_.y(); }

   private:
    Point_2 min_, max_;
  };

  // The part of s inside r: a Point_2 where s only touches r, a Segment_2
  // (in s's direction), or an empty Object.
  static Object intersection(const Iso_rectangle_2& r, const Segment_2& s) {
    Segment_rectangle_clip<Simple_cartesian> clip(s, r);
    switch (clip.intersection_kind()) {
      case 1: {
        Point_2 p;
        clip.intersection_point(p);
        return make_object(p);
      }
      case 2: {
        Segment_2 out;
        clip.intersection_segment(out);
        return make_object(out);
      }
      default:
        return Object();
    }
  }
};

}  // namespace VESK
