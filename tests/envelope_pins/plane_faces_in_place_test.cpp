// Face resolution of planes splits a face whose boundary its planes' line
// crosses twice (at vertices or inside edges), or decides a face the line
// misses, in the merged diagram itself, without the face's copy. The same inputs go through the general path alone:
// the diagrams must be the same record for record, in storage order: points
// and curves exactly (the supporting lines' own coefficients, not scaled),
// surface lists in their order, flag bits and decisions, and every link as
// an index. Run over the seeded families of Plane_families.h and in both
// input orders.

#include <VESK/Env_plane_traits_3.h>
#include <VESK/Env_surface_data_traits_3.h>
#include <VESK/Envelope_divide_and_conquer_3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "Diagram_pin.h"
#include "Plane_families.h"

namespace VESK::test {
namespace {

using Traits = Env_surface_data_traits_3<Env_plane_traits_3<Kernel>, Color, Color>;
using Diagram = Envelope_diagram_2<Traits>;

// Every record as a text, in the diagram's storage order.
std::vector<std::string> records_of(const Diagram& d) {
  std::unordered_map<const void*, std::size_t> index;
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v) index.emplace(&*v, index.size());
  for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h) index.emplace(&*h, index.size());
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f) index.emplace(&*f, index.size());
  // Records the iterators skip (the frame's) are named alike.
  auto at = [&](const void* r) {
    const auto it = index.find(r);
    return it == index.end() ? std::string("-") : std::to_string(it->second);
  };
  auto list = [](std::ostream& os, const auto& r) {
    os << " d" << int(r.decision());
    if constexpr (requires { r.flags(); }) os << " fl" << r.flags();
    os << " [";
    for (auto s = r.surfaces_begin(); s != r.surfaces_end(); ++s) os << color_id(s->data) << ' ';
    os << ']';
  };
  auto exact = [](const auto& x) { return to_mpq(x).get_str(); };
  std::vector<std::string> out;
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v) {
    std::ostringstream os;
    os << 'v';
    if (v->is_at_infinity()) os << "inf";
    else pin_detail::put_point(os, v->point());
    list(os, *v);
    out.push_back(os.str());
  }
  for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h) {
    std::ostringstream os;
    os << 'h' << at(&*h->twin()) << ' ' << at(&*h->next()) << ' ' << at(&*h->target()) << ' '
       << at(&*h->face());
    if (!h->has_null_curve()) {
      const auto& cv = h->curve();
      const auto& l = cv.supporting_line();
      os << " <" << exact(l.a()) << ',' << exact(l.b()) << ',' << exact(l.c()) << '>'
         << cv.is_directed_right() << cv.has_source() << cv.has_target();
      if (cv.has_source()) pin_detail::put_point(os, cv.source());
      if (cv.has_target()) pin_detail::put_point(os, cv.target());
      os << h->is_directed_right();
    }
    list(os, *h);
    out.push_back(os.str());
  }
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f) {
    std::ostringstream os;
    os << 'f' << f->is_fictitious() << f->is_unbounded() << ' ' << f->number_of_holes() << ' '
       << f->number_of_isolated_vertices();
    if (!f->is_fictitious()) list(os, *f);
    out.push_back(os.str());
  }
  return out;
}

std::vector<std::string> diagram_of(const std::vector<Kernel::Plane_3>& planes, bool in_place) {
  std::vector<Traits::Surface_3> in;
  for (const Kernel::Plane_3& h : planes)
    in.emplace_back(Env_plane_traits_3<Kernel>::Surface_3(h), id_color(in.size()));
  const Traits traits;
  Diagram d(&traits);
  Envelope_divide_and_conquer_3<Traits, Diagram> dc(&traits);
  dc.element_visitor().set_direct_face_resolution(in_place);
  dc.construct_envelope(in.begin(), in.end(), d);
  return records_of(d);
}

class Plane_faces_in_place : public ::testing::TestWithParam<Plane_family> {};

TEST_P(Plane_faces_in_place, SameRecordsAsThroughTheCopy) {
  std::vector<Kernel::Plane_3> planes = GetParam().planes;
  for (int order = 0; order < 2; ++order) {
    const std::vector<std::string> copied = diagram_of(planes, false);
    const std::vector<std::string> in_place = diagram_of(planes, true);
    ASSERT_EQ(copied.size(), in_place.size()) << GetParam().id << " order " << order;
    for (std::size_t i = 0; i < copied.size(); ++i)
      ASSERT_EQ(copied[i], in_place[i]) << GetParam().id << " order " << order << " record " << i;
    std::reverse(planes.begin(), planes.end());
  }
}

INSTANTIATE_TEST_SUITE_P(Seeded, Plane_faces_in_place, ::testing::ValuesIn(plane_families()),
                         [](const ::testing::TestParamInfo<Plane_family>& info) {
                           return info.param.id;
                         });

}  // namespace
}  // namespace VESK::test
