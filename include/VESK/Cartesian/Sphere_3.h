#pragma once
// A sphere in space over kernel K: its centre, its squared radius (not the
// radius, so that rational input stays rational) and an orientation.
//
// Unlike the other kernel objects a sphere is copy-on-write: copies share one
// record, and set() changes the record in place only while no other handle
// sees it, otherwise it moves this handle to a record of its own.

#include <VESK/Cartesian/Handle_for.h>
#include <VESK/Cartesian/Point_3.h>
#include <VESK/basic.h>

namespace VESK {

template <class K>
struct Sphere_3_rep {
  Point_3<K> center;
  typename K::FT squared_radius;
  Sign orientation;
};

template <class K>
class Sphere_3 {
 public:
  using FT = typename K::FT;

  // Centre (0, 0, 0), squared radius 0.
  Sphere_3() : h_(Point_3<K>(), FT(), POSITIVE) {}
  Sphere_3(const Point_3<K>& center, const FT& squared_radius, Sign orientation)
      : Sphere_3() {
    set(center, squared_radius, orientation);
  }

  void set(const Point_3<K>& center, const FT& squared_radius, Sign orientation) {
    h_.assign_values(center, squared_radius, orientation);
  }

  Point_3<K> center() const { return h_.value().center; }
  FT squared_radius() const { return h_.value().squared_radius; }
  Sign orientation() const { return h_.value().orientation; }

  bool identical(const Sphere_3& o) const { return h_.identical(o.h_); }
  int use_count() const { return h_.use_count(); }

 private:
  Handle_for<Sphere_3_rep<K>> h_;
};

}  // namespace VESK
