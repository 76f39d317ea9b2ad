#pragma once
// What the main window and its two layers know of a minimization diagram,
// and of the algorithm that computes one. The envelope's diagrams
// (Envelope_diagram_2 over the triangle and plane surface traits) implement
// Surface_diagram through one adapter per surface kind; everything above this
// header sees only this interface.
//
// A diagram is an arrangement: its counts include the fictitious frame (4
// vertices at infinity, 8 halfedges and 2 faces when nothing else is there).

#include <VESK/Exact_real_kernels.h>
#include <VESK/Kernel.h>
#include <VESK/Simple_cartesian.h>
#include <VESK/Support/Color.h>

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <utility>
#include <vector>

namespace VESK {
class Qt_widget;
}

using Double_point = VESK::Simple_cartesian<double>::Point_2;
using Polygon = std::vector<Double_point>;

// A face over which some surface lies, turned into polygons of doubles.
struct Face_picture {
  VESK::Color color;           // of the first surface in the face's list
  std::vector<Polygon> outer;  // the outer boundary; an unbounded face cut to the window
  std::vector<Polygon> holes;  // one polygon per hole, in the face's hole order
};

class Surface_diagram {
 public:
  virtual ~Surface_diagram() = default;

  virtual std::size_t number_of_vertices() const = 0;
  virtual std::size_t number_of_halfedges() const = 0;
  virtual std::size_t number_of_faces() const = 0;
  virtual std::size_t number_of_vertices_at_infinity() const = 0;

  // Only the fictitious frame.
  bool is_empty() const { return number_of_vertices() == 4 && number_of_halfedges() == 8; }
  bool has_finite_vertex() const {
    return number_of_vertices() != number_of_vertices_at_infinity();
  }

  // Back to the frame alone.
  virtual void clear() = 0;

  // The points of the finite vertices converted to doubles, in vertex order.
  virtual void for_each_finite_point(const std::function<void(double x, double y)>& f) const = 0;
  // Every face but the fictitious one whose list of surfaces is not empty, in
  // face order. Unbounded faces are cut to the widget's current world window.
  virtual void for_each_face(const VESK::Qt_widget& w,
                             const std::function<void(const Face_picture&)>& f) const = 0;
  // Every edge's curve once, every finite vertex's point, drawn with the
  // viewer's operators in the widget's current pen.
  virtual void draw_edges(VESK::Qt_widget& w) const = 0;
  virtual void draw_vertices(VESK::Qt_widget& w) const = 0;
};

using Colored_triangle = std::pair<VESK::Triangle_3<VESK::Kernel>, VESK::Color>;
using Colored_sphere = std::pair<VESK::Sphere_3<VESK::Rational_kernel>, VESK::Color>;
using Colored_plane = std::pair<VESK::Plane_3<VESK::Kernel>, VESK::Color>;

// compute_lower_envelope for each surface kind, into a new diagram. Either
// may throw; the caller then keeps what it had.
class Envelope_engine {
 public:
  virtual ~Envelope_engine() = default;

  virtual std::unique_ptr<Surface_diagram> empty_triangles_diagram() const = 0;
  virtual std::unique_ptr<Surface_diagram> empty_spheres_diagram() const = 0;
  virtual std::unique_ptr<Surface_diagram> empty_planes_diagram() const = 0;
  virtual std::unique_ptr<Surface_diagram> triangles_envelope(
      const std::list<Colored_triangle>& surfaces) const = 0;
  virtual std::unique_ptr<Surface_diagram> spheres_envelope(
      const std::list<Colored_sphere>& surfaces) const = 0;
  virtual std::unique_ptr<Surface_diagram> planes_envelope(
      const std::list<Colored_plane>& surfaces) const = 0;
};

// A new engine of this build's envelope algorithm.
std::unique_ptr<Envelope_engine> make_envelope_engine();

// The engine the program uses (at first one from make_envelope_engine);
// tests put their own in its place.
const Envelope_engine& envelope_engine();
void set_envelope_engine(std::unique_ptr<Envelope_engine> engine);
