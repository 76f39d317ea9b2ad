#pragma once
// A circle in the plane over kernel K: centre, squared radius and orientation
// (+1 for the projected outline of a sphere), copy-on-write (see
// Round_shape.h).

#include <VESK/Cartesian/Point_2.h>
#include <VESK/Cartesian/Round_shape.h>

namespace VESK {

template <class K>
class Circle_2 : public Round_shape<Point_2<K>, typename K::FT> {
  using Round_shape<Point_2<K>, typename K::FT>::Round_shape;
};

}  // namespace VESK
