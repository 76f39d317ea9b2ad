#pragma once
// A circle in the plane over kernel K: its centre, its squared radius and an
// orientation (+1 for the projected outline of a sphere). Copy-on-write like
// Sphere_3: copies share one record until set() changes one of them.

#include <VESK/Cartesian/Handle_for.h>
#include <VESK/Cartesian/Point_2.h>
#include <VESK/basic.h>

namespace VESK {

template <class K>
struct Circle_2_rep {
  Point_2<K> center;
  typename K::FT squared_radius;
  Sign orientation;
};

template <class K>
class Circle_2 {
 public:
  using FT = typename K::FT;

  // Centre (0, 0), squared radius 0.
  Circle_2() : h_(Point_2<K>(), FT(), POSITIVE) {}
  Circle_2(const Point_2<K>& center, const FT& squared_radius, Sign orientation)
      : Circle_2() {
    set(center, squared_radius, orientation);
  }

  void set(const Point_2<K>& center, const FT& squared_radius, Sign orientation) {
    h_.assign_values(center, squared_radius, orientation);
  }

  Point_2<K> center() const { return h_.value().center; }
  FT squared_radius() const { return h_.value().squared_radius; }
  Sign orientation() const { return h_.value().orientation; }

  bool identical(const Circle_2& o) const { return h_.identical(o.h_); }
  int use_count() const { return h_.use_count(); }

 private:
  Handle_for<Circle_2_rep<K>> h_;
};

}  // namespace VESK
