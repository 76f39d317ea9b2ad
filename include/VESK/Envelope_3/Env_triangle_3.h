#pragma once
// The surface of the triangle diagrams: a closed triangle in space with its
// supporting plane, or a segment surface (a segment in space, the degenerate
// triangle p, q, q, standing for a piece of a vertical triangle's lower or
// upper boundary).
//
// - The vertical flag says that the xy-projections of the vertices are
//   collinear; it is always set for a segment surface.
// - The plane of a segment surface is the vertical plane that contains the
//   segment, through p, q and (p.x, p.y, p.z - 1). For a segment whose ends
//   project to one point that plane is the null plane; the envelope never
//   makes such a surface.
// - Every member is a shared handle: copies and pieces share the vertices of
//   the input triangle.

#include <VESK/Cartesian/Box_3.h>
#include <VESK/Cartesian/Plane_3.h>
#include <VESK/Cartesian/Point_3.h>
#include <VESK/Cartesian/Segment_3.h>
#include <VESK/Cartesian/Triangle_3.h>
#include <VESK/Cartesian/Intersections_3.h>
#include <VESK/Kernel_io.h>

#include <istream>

namespace VESK {

template <class K>
class Env_triangle_3 {
 public:
  using FT = typename K::FT;
  using Point_3 = typename K::Point_3;
  using Plane_3 = typename K::Plane_3;
  using Segment_3 = typename K::Segment_3;
  using Triangle_3 = typename K::Triangle_3;

  // The default plane and three origins; neither vertical nor a segment.
  Env_triangle_3() = default;

  explicit Env_triangle_3(const Triangle_3& t)
      : plane_(t.vertex(0), t.vertex(1), t.vertex(2)),
        vertex_{t.vertex(0), t.vertex(1), t.vertex(2)},
        vertical_(K::orientation(project_xy(vertex_[0]), project_xy(vertex_[1]),
                                 project_xy(vertex_[2])) == COLLINEAR),
        segment_(false) {}

  // The segment surface from p to q.
  Env_triangle_3(const Point_3& p, const Point_3& q)
      : plane_(p, q, Point_3(p.x(), p.y(), p.z() - FT(1))),
        vertex_{p, q, q},
        vertical_(true),
        segment_(true) {}

  const Plane_3& plane() const { return plane_; }
  // i is 0, 1 or 2.
  const Point_3& vertex(int i) const { return vertex_[i]; }
  bool is_vertical() const { return vertical_; }
  bool is_segment() const { return segment_; }

  Triangle_3 triangle() const { return Triangle_3(vertex_[0], vertex_[1], vertex_[2]); }
  Segment_3 segment() const { return Segment_3(vertex_[0], vertex_[1]); }
  // Encloses the exact vertices (interval enclosures, nothing evaluated).
  Box_3 bbox() const { return triangle().bbox(); }

 private:
  Plane_3 plane_;
  Point_3 vertex_[3];
  bool vertical_ = false;
  bool segment_ = false;
};

// Reads a triangle (three points of three numbers each) into t. When the read
// fails the stream is failed and t becomes the triangle of three origins.
template <class K>
std::istream& operator>>(std::istream& is, Env_triangle_3<K>& t) {
  typename K::Triangle_3 read;
  is >> read;
  t = Env_triangle_3<K>(read);
  return is;
}

}  // namespace VESK
