#pragma once
// An oriented line a*x + b*y + c = 0: a shared record of three coefficients.
// Its direction is (b, -a) and its positive side (a*x + b*y + c > 0) lies on
// its left. The line through two equal points is the null line (0, 0, 0),
// which has no direction and no points.

#include <VESK/Cartesian/Direction_2.h>
#include <VESK/Cartesian/Lazy_line_through.h>
#include <VESK/Cartesian/Planar_constructions.h>

namespace VESK {

template <class FT>
struct Coefficients_3 {
  FT a, b, c;  // released c, b, a
};

template <class K>
class Line_2 {
 public:
  using FT = typename K::FT;
  using Point = Point_2<K>;

  Line_2() : h_(FT(), FT(), FT()) {}
  Line_2(const FT& a, const FT& b, const FT& c) : h_(a, b, c) {}
  // Through p and q, oriented from p to q.
  Line_2(const Point& p, const Point& q) : h_(through(p, q)) {}
  // Through p with the given direction.
  Line_2(const Point& p, const Direction_2<K>& d)
      : h_(along(p.cx(), p.cy(), d.cdx(), d.cdy())) {}
  Line_2(const Point& p, const Vector_2<K>& v)
      : h_(along(p.cx(), p.cy(), v.cx(), v.cy())) {}

  FT a() const { return h_.value().a; }
  FT b() const { return h_.value().b; }
  FT c() const { return h_.value().c; }
  const FT& ca() const { return h_.value().a; }
  const FT& cb() const { return h_.value().b; }
  const FT& cc() const { return h_.value().c; }

  // The same points with the opposite orientation.
  Line_2 opposite() const { return Line_2(-ca(), -cb(), -cc()); }
  Direction_2<K> direction() const { return Direction_2<K>(cb(), -ca()); }
  Vector_2<K> to_vector() const { return Vector_2<K>(cb(), -ca()); }

  // The point with index i; points with consecutive indices are one
  // direction vector apart. Not defined for the null line.
  Point point(int i = 0) const {
    FT x, y;
    line_point(ca(), cb(), cc(), i, x, y);
    return Point(x, y);
  }

  bool is_vertical() const { return K::is_vertical(*this); }
  bool is_horizontal() const { return K::is_horizontal(*this); }

  bool identical(const Line_2& o) const { return h_.identical(o.h_); }
  int use_count() const { return h_.use_count(); }

 private:
  static Coefficients_3<FT> through(const Point& p, const Point& q) {
    Coefficients_3<FT> r;
    if constexpr (is_lazy_exact_nt<FT>) {
      if (!axis_parallel_line(p.cx(), p.cy(), q.cx(), q.cy(), r.a, r.b, r.c))
        lazy_line_through(p.cx(), p.cy(), q.cx(), q.cy(), r.a, r.b, r.c);
    } else {
      line_from_points(p.cx(), p.cy(), q.cx(), q.cy(), r.a, r.b, r.c);
    }
    return r;
  }
  static Coefficients_3<FT> along(const FT& px, const FT& py, const FT& dx,
                                  const FT& dy) {
    Coefficients_3<FT> r;
    line_from_point_direction(px, py, dx, dy, r.a, r.b, r.c);
    return r;
  }

  Handle_for<Coefficients_3<FT>> h_;
};

}  // namespace VESK
