#pragma once
// A sphere in space over kernel K: centre, squared radius and orientation,
// copy-on-write (see Round_shape.h). The surface type of the sphere diagrams.

#include <VESK/Cartesian/Point_3.h>
#include <VESK/Cartesian/Round_shape.h>

namespace VESK {

template <class K>
class Sphere_3 : public Round_shape<Point_3<K>, typename K::FT> {
  using Round_shape<Point_3<K>, typename K::FT>::Round_shape;
};

}  // namespace VESK
