#pragma once
// Whole plane envelopes for tests: the coloured instantiation, the envelope
// of a set of planes taken in a given order, the input orders of the
// metamorphic checks, and a check that the final diagram keeps nothing the
// finishing steps would remove.
//
// Plane i of a set carries the colour (i + 1, 5, 7); at most 254 planes.

#include <VESK/Env_surface_data_traits_3.h>
#include <VESK/Envelope_divide_and_conquer_3.h>
#include <VESK/Support/Color.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Plane_test_tools.h"
#include "support/Arr_validator.h"
#include "support/Input_orders.h"
#include "support/Plane_diagram_check.h"

namespace VESK::test {

using Plane_data_traits = Env_surface_data_traits_3<Plane_traits, Color, Color>;
using Plane_diagram = Envelope_diagram_2<Plane_data_traits>;
using Plane_dc = Envelope_divide_and_conquer_3<Plane_data_traits, Plane_diagram>;
using Plane_input = Plane_data_traits::Surface_3;
using Plane_part = Plane_data_traits::Xy_monotone_surface_3;

inline Color plane_tag(std::size_t i) { return Color(static_cast<std::uint8_t>(i + 1), 5, 7); }
inline int plane_tag_of(const Plane_part& s) { return s.data.red() - 1; }

inline std::vector<Plane_input> plane_inputs(const std::vector<Q_plane>& planes,
                                             const std::vector<std::size_t>& order) {
  std::vector<Plane_input> in;
  for (std::size_t i : order) in.push_back(Plane_input(surface(planes[i]), plane_tag(i)));
  return in;
}

// The envelope of `planes` taken in `order` into the empty diagram d.
inline void plane_envelope(const std::vector<Q_plane>& planes, const std::vector<std::size_t>& order,
                           Plane_diagram& d) {
  const std::vector<Plane_input> in = plane_inputs(planes, order);
  compute_lower_envelope(in.begin(), in.end(), d);
}

struct Plane_counts {
  std::size_t vertices, edges, faces;  // finite vertices, edges with a curve, faces
  friend bool operator==(const Plane_counts&, const Plane_counts&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Plane_counts& c) {
    return os << c.vertices << " vertices, " << c.edges << " edges, " << c.faces << " faces";
  }
};

inline Plane_counts plane_counts(const Plane_diagram& d) {
  std::size_t curves = 0;
  for (auto e = d.edges_begin(); e != d.edges_end(); ++e) curves += !e->has_null_curve();
  return {d.number_of_vertices() - d.number_of_vertices_at_infinity(), curves,
          d.number_of_faces() - 1};
}

// What the finishing steps should have removed from a final diagram: an
// edge whose list (as a set) equals the lists of the faces on both sides, an
// isolated vertex whose list equals its face's, and a vertex of degree 2
// between two pieces of one line whose lists equal its own.
inline std::vector<std::string> unneeded_features(const Plane_diagram& d) {
  auto set_of = [](const auto& r) {
    std::set<int> s;
    for (auto it = r.surfaces_begin(); it != r.surfaces_end(); ++it) s.insert(plane_tag_of(*it));
    return s;
  };
  auto line_of = [](const auto& h) { return to_q_line(h.curve().supporting_line()); };
  std::vector<std::string> out;
  for (auto e = d.edges_begin(); e != d.edges_end(); ++e) {
    if (e->has_null_curve()) continue;
    const std::set<int> s = set_of(*e);
    if (s == set_of(*e->face()) && s == set_of(*e->twin()->face())) {
      std::ostringstream os;
      os << "an edge on " << line_of(*e) << " separates nothing";
      out.push_back(os.str());
    }
  }
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v) {
    if (v->is_at_infinity()) continue;
    const std::set<int> s = set_of(*v);
    std::ostringstream os;
    os << to_qpoint(v->point());
    if (v->is_isolated()) {
      if (s == set_of(*v->isolated_face())) out.push_back("an isolated vertex at " + os.str() + " adds nothing");
      continue;
    }
    if (v->degree() != 2) continue;
    const auto* e1 = v->halfedge();
    const auto* e2 = e1->next()->twin();
    if (same_line(line_of(*e1), line_of(*e2)) && s == set_of(*e1) && s == set_of(*e2))
      out.push_back("a vertex at " + os.str() + " joins two pieces of one line");
  }
  return out;
}

// The envelope of `planes` in every order of `orders`: each diagram valid,
// in full agreement with the exact oracle, nothing unneeded left, and the
// counts of every order equal. A failure names `what`, prints the planes and
// writes the planes file that replays it.
inline ::testing::AssertionResult envelope_holds_in_orders(
    const std::vector<Q_plane>& planes, const std::vector<std::vector<std::size_t>>& orders,
    const std::string& what) {
  const Plane_diagram_check<Plane_diagram> check(planes, plane_tag_of);
  std::optional<Plane_counts> first;
  for (const auto& order : orders) {
    const Plane_data_traits traits;
    Plane_diagram d(&traits);
    plane_envelope(planes, order, d);
    std::vector<std::string> errors = arr_validation_errors(d);
    if (errors.empty()) errors = check.errors(d);
    if (errors.empty()) errors = unneeded_features(d);
    if (errors.empty()) {
      if (!first) first = plane_counts(d);
      if (plane_counts(d) == *first) continue;
      std::ostringstream os;
      os << "counts " << plane_counts(d) << " differ from the first order's " << *first;
      errors.push_back(os.str());
    }
    std::string file;
    for (char c : what) file += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    const std::string path = ::testing::TempDir() + "planes_" + file + ".txt";
    write_planes_file(path, planes);
    std::ostringstream os;
    os << what << ", order";
    for (std::size_t i : order) os << ' ' << i;
    os << ":";
    for (const std::string& e : errors) os << "\n  " << e;
    os << "\nplanes " << describe(planes) << "\nreplay: " << path;
    return ::testing::AssertionFailure() << os.str();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace VESK::test
