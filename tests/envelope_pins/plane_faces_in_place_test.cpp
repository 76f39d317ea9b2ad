// Face resolution of planes splits a face that its planes' line crosses
// (between two crossings of its boundary, at vertices or inside edges, or,
// in an unbounded face, from a crossing to infinity or from infinity to
// infinity), or decides a face the line misses, in the merged diagram
// itself, without the face's copy. The same inputs go through the general
// path alone: the diagrams must be the same record for record, in storage
// order: points and curves exactly (the supporting lines' own coefficients,
// not scaled), surface lists in their order, flag bits and decisions, and
// every link as an index. Run over the seeded families of Plane_families.h and in both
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

// Every record as a text, in the diagram's storage order, the frame's
// included (its vertices at infinity by their place, its halfedges by their
// links).
std::vector<std::string> records_of(const Diagram& d) {
  const auto& dcel = d.dcel();
  std::unordered_map<const void*, std::size_t> index;
  for (const auto& v : dcel.vertices()) index.emplace(&v, index.size());
  for (const auto& h : dcel.halfedges()) index.emplace(&h, index.size());
  for (const auto& f : dcel.faces()) index.emplace(&f, index.size());
  // A record outside the lists (none in a valid diagram) is named alike.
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
  for (const auto& v : dcel.vertices()) {
    std::ostringstream os;
    os << 'v';
    if (v.has_null_point())
      os << "inf" << v.x_boundary() << ',' << v.y_boundary() << ' ' << at(v.halfedge());
    else
      pin_detail::put_point(os, v.point());
    list(os, v);
    out.push_back(os.str());
  }
  for (const auto& h : dcel.halfedges()) {
    std::ostringstream os;
    os << 'h' << at(h.twin()) << ' ' << at(h.next()) << ' ' << at(h.target()) << ' '
       << at(h.is_on_hole() ? h.hole_record()->face : h.face());
    if (!h.has_null_curve()) {
      const auto& cv = h.curve();
      const auto& l = cv.supporting_line();
      os << " <" << exact(l.a()) << ',' << exact(l.b()) << ',' << exact(l.c()) << '>'
         << cv.is_directed_right() << cv.has_source() << cv.has_target();
      if (cv.has_source()) pin_detail::put_point(os, cv.source());
      if (cv.has_target()) pin_detail::put_point(os, cv.target());
      os << h.is_directed_right();
      list(os, h);
    }
    out.push_back(os.str());
  }
  for (const auto& f : dcel.faces()) {
    std::ostringstream os;
    os << 'f' << f.is_fictitious() << f.is_unbounded() << ' ' << f.number_of_holes() << ' '
       << f.number_of_isolated_vertices();
    if (!f.is_fictitious()) list(os, f);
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

// Both paths on the planes, in their order and reversed.
void expect_same_records(std::vector<Kernel::Plane_3> planes, const std::string& id) {
  for (int order = 0; order < 2; ++order) {
    const std::vector<std::string> copied = diagram_of(planes, false);
    const std::vector<std::string> in_place = diagram_of(planes, true);
    ASSERT_EQ(copied.size(), in_place.size()) << id << " order " << order;
    for (std::size_t i = 0; i < copied.size(); ++i)
      ASSERT_EQ(copied[i], in_place[i]) << id << " order " << order << " record " << i;
    std::reverse(planes.begin(), planes.end());
  }
}

class Plane_faces_in_place : public ::testing::TestWithParam<Plane_family> {};

TEST_P(Plane_faces_in_place, SameRecordsAsThroughTheCopy) {
  expect_same_records(GetParam().planes, GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Seeded, Plane_faces_in_place, ::testing::ValuesIn(plane_families()),
                         [](const ::testing::TestParamInfo<Plane_family>& info) {
                           return info.param.id;
                         });

// The last merge of a few planes resolves mostly unbounded faces (whole
// lines, rays from a crossing to either end, chords between rays), and only
// the last merge's records keep the order in which they were made.
class Few_plane_faces_in_place : public ::testing::TestWithParam<Plane_batch> {};

TEST_P(Few_plane_faces_in_place, SameRecordsAsThroughTheCopy) {
  const Plane_batch& b = GetParam();
  for (std::size_t i = 0; i < b.inputs.size(); ++i) {
    expect_same_records(b.inputs[i], b.id + " input " + std::to_string(i));
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeded, Few_plane_faces_in_place,
                         ::testing::ValuesIn(few_plane_batches()),
                         [](const ::testing::TestParamInfo<Plane_batch>& info) {
                           return info.param.id;
                         });

}  // namespace
}  // namespace VESK::test
