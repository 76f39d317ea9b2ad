#pragma once
// Whole sphere envelopes for tests, over the conic traits with the MPFR
// stand-in for algebraic numbers and over the exact-real library: the
// coloured instantiation, the envelope of a set of spheres taken in a given
// order, and the diagram's counts.
//
// Sphere i of a set carries the colour (i + 1, 5, 7); at most 254 spheres.

#include <VESK/Support/Color.h>
#include <VESK/Env_surface_data_traits_3.h>
#include <VESK/Envelope_3/Env_sphere_traits_3_impl.h>
#include <VESK/Envelope_divide_and_conquer_3.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "support/Conic_test_traits.h"
#include "support/Exact_sphere_oracle.h"
#include "support/Input_orders.h"

namespace VESK::test {

inline Color sphere_tag(std::size_t i) { return Color(static_cast<std::uint8_t>(i + 1), 5, 7); }

// The sphere diagrams over one conic traits: the MPFR stand-in's or the
// exact-real library's.
template <class Traits_>
struct Sphere_kit {
  using Traits = Traits_;
  using Data_traits = Env_surface_data_traits_3<Traits, Color, Color>;
  using Diagram = Envelope_diagram_2<Data_traits>;
  using Input = typename Data_traits::Surface_3;
  using Part = typename Data_traits::Xy_monotone_surface_3;

  static int tag_of(const Part& s) { return s.data.red() - 1; }

  static typename Traits::Sphere_3 to_sphere_3(const Q_sphere& s) {
    auto r = [](const mpq_class& x) { return KAVU::BigRat(x.get_mpq_t()); };
    using Point_3 = typename Traits::Rat_kernel::Point_3;
    return typename Traits::Sphere_3(Point_3(r(s.x), r(s.y), r(s.z)), r(s.r2), POSITIVE);
  }

  // The envelope of `spheres` taken in `order` into the empty diagram d.
  static void envelope(const std::vector<Q_sphere>& spheres, const std::vector<std::size_t>& order,
                       Diagram& d) {
    std::vector<Input> in;
    for (std::size_t i : order) in.push_back(Input(to_sphere_3(spheres[i]), sphere_tag(i)));
    compute_lower_envelope(in.begin(), in.end(), d);
  }
};

using Stand_in_spheres = Sphere_kit<Env_sphere_traits_3<vesk_test::Mpfr_conic_traits>>;
using Exact_spheres = Sphere_kit<Exact_sphere_traits_3>;

struct Sphere_counts {
  std::size_t vertices, edges, faces;
  friend bool operator==(const Sphere_counts&, const Sphere_counts&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Sphere_counts& c) {
    return os << "|V|=" << c.vertices << " |E|=" << c.edges << " |F|=" << c.faces;
  }
};

// The statistics the program reports: finite vertices, edges, faces minus
// the unbounded one.
template <class Diagram>
Sphere_counts sphere_counts(const Diagram& d) {
  return {d.number_of_vertices() - d.number_of_vertices_at_infinity(),
          d.number_of_halfedges() / 2 - d.number_of_vertices_at_infinity(),
          d.number_of_faces() - 1};
}

}  // namespace VESK::test
