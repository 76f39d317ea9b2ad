#pragma once
// A direction of the plane given by a vector (dx, dy); same record layout as
// a point. Its vector form shares the two numbers.

#include <VESK/Cartesian/Vector_2.h>

namespace VESK {

template <class K>
class Direction_2 {
 public:
  using FT = typename K::FT;

  Direction_2() : h_(FT(), FT()) {}
  Direction_2(const FT& dx, const FT& dy) : h_(dx, dy) {}
  explicit Direction_2(const Vector_2<K>& v) : h_(v.cx(), v.cy()) {}

  FT dx() const { return h_.value().x; }
  FT dy() const { return h_.value().y; }
  const FT& cdx() const { return h_.value().x; }
  const FT& cdy() const { return h_.value().y; }

  Vector_2<K> to_vector() const { return Vector_2<K>(cdx(), cdy()); }
  Direction_2 opposite() const { return Direction_2(-cdx(), -cdy()); }

 private:
  Handle_for<Coordinates_2<FT>> h_;
};

}  // namespace VESK
