#pragma once
// A point of the plane: a shared, immutable record of two coordinates.
// Accessors hand out new handles to the stored numbers, never copies of their
// values; copying a point shares the record. A point made with new (an
// arrangement vertex's own point) comes from a pool of one-word slots.

#include <VESK/Cartesian/Handle_for.h>
#include <VESK/KAVU/BlockPool.h>

#include <type_traits>

namespace VESK {

template <class FT>
struct Coordinates_2 {
  FT x, y;  // released y first, then x
};

template <class K>
class Point_2 : public KAVU::Pooled<Point_2<K>, KAVU::SlabPool> {
 public:
  using FT = typename K::FT;

  // Both coordinates share the number type's default value.
  Point_2() : h_(FT(), FT()) {}
  Point_2(const FT& x, const FT& y) : h_(x, y) {}
  // New constant numbers from an int or a double pair.
  Point_2(int x, int y)
    requires(!std::is_arithmetic_v<FT>)
      : h_(FT(x), FT(y)) {}
  Point_2(double x, double y)
    requires(!std::is_arithmetic_v<FT>)
      : h_(FT(x), FT(y)) {}

  FT x() const { return h_.value().x; }
  FT y() const { return h_.value().y; }
  const FT& cx() const { return h_.value().x; }
  const FT& cy() const { return h_.value().y; }

  bool identical(const Point_2& o) const { return h_.identical(o.h_); }
  const void* id() const { return h_.id(); }
  int use_count() const { return h_.use_count(); }

 private:
  Handle_for<Coordinates_2<FT>> h_;
};

}  // namespace VESK
