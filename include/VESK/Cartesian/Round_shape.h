#pragma once
// The record and handle shared by spheres and circles: a centre, a squared
// radius (not the radius, so that rational input stays rational) and an
// orientation.
//
// Unlike the other kernel objects these are copy-on-write: copies share one
// record, and set() changes the record in place only while no other handle
// sees it, otherwise it moves this handle to a record of its own.

#include <VESK/Cartesian/Handle_for.h>
#include <VESK/basic.h>

namespace VESK {

template <class Point, class FT>
struct Round_shape_rep {
  Point center;
  FT squared_radius;
  Sign orientation;
};

template <class Point, class FT>
class Round_shape {
 public:
  // Centre at the origin, squared radius 0.
  Round_shape() : h_(Point(), FT(), POSITIVE) {}
  // The default record first, then the values, copy-on-write.
  Round_shape(const Point& center, const FT& squared_radius, Sign orientation) : Round_shape() {
    set(center, squared_radius, orientation);
  }

  void set(const Point& center, const FT& squared_radius, Sign orientation) {
    h_.assign_values(center, squared_radius, orientation);
  }

  Point center() const { return h_.value().center; }
  FT squared_radius() const { return h_.value().squared_radius; }
  Sign orientation() const { return h_.value().orientation; }

  bool identical(const Round_shape& o) const { return h_.identical(o.h_); }
  int use_count() const { return h_.use_count(); }

 private:
  Handle_for<Round_shape_rep<Point, FT>> h_;
};

}  // namespace VESK
