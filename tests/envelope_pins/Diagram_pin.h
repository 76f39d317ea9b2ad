#pragma once
// The pin of a minimization diagram: its size and one hash of every feature
// with its surface list, for tests that hold diagrams fixed while the
// algorithms under them change.
//
// Each feature is written as a canonical text (exact coordinates as reduced
// rationals, the sorted ids of its surfaces) and hashed; the feature hashes
// are summed, so the pin depends neither on addresses nor on the order in
// which the records are stored. Described are
// - every finite vertex: its point and list;
// - every halfedge with a curve: its curve (the supporting line scaled to a
//   unit leading coefficient, and its finite ends), its target (or "at
//   infinity"), its list and the list of the face on its left;
// - every face but the fictitious one: bounded or not, its numbers of holes
//   and of isolated vertices, and its list.
// The order inside a list is left out: only which surfaces are lowest is
// part of the diagram.

#include <VESK/Support/Color.h>

#include <gmpxx.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Kernel_2_tools.h"

namespace VESK::test {

// Surface ids up to 2^24 - 1 ride in a Color's three channels.
inline Color id_color(std::size_t i) {
  return Color(std::uint8_t(i), std::uint8_t(i >> 8), std::uint8_t(i >> 16));
}
inline std::size_t color_id(const Color& c) {
  return std::size_t(c.red()) | std::size_t(c.green()) << 8 | std::size_t(c.blue()) << 16;
}

struct Diagram_pin {
  std::size_t vertices, edges, faces;  // finite vertices, edges with a curve, faces
  std::uint64_t hash;
  friend bool operator==(const Diagram_pin&, const Diagram_pin&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Diagram_pin& p) {
    return os << "{" << p.vertices << ", " << p.edges << ", " << p.faces << ", 0x" << std::hex
              << p.hash << std::dec << "}";
  }
};

namespace pin_detail {

// FNV-1a, then a finaliser, so that sums of related texts do not cancel.
inline std::uint64_t text_hash(const std::string& s) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 33);
}

inline void put_point(std::ostream& os, const Kernel::Point_2& p) {
  os << '(' << to_mpq(p.x()).get_str() << ',' << to_mpq(p.y()).get_str() << ')';
}

template <class Record>
void put_list(std::ostream& os, const Record& r) {
  std::vector<std::size_t> ids;
  for (auto it = r.surfaces_begin(); it != r.surfaces_end(); ++it) ids.push_back(color_id(it->data));
  std::sort(ids.begin(), ids.end());
  os << '[';
  for (std::size_t i : ids) os << i << ' ';
  os << ']';
}

// The line scaled so that its first non-zero of a, b is 1, then its ends:
// a segment has both, a ray one, a line none.
template <class Curve>
void put_curve(std::ostream& os, const Curve& cv) {
  const auto& l = cv.supporting_line();
  const mpq_class a = to_mpq(l.a()), b = to_mpq(l.b()), c = to_mpq(l.c());
  const mpq_class lead = a != 0 ? a : b;
  os << '<' << mpq_class(a / lead).get_str() << ',' << mpq_class(b / lead).get_str() << ','
     << mpq_class(c / lead).get_str() << '>';
  bool has_left = true, has_right = true;
  if constexpr (requires { cv.has_left(); }) has_left = cv.has_left(), has_right = cv.has_right();
  if (has_left) put_point(os, cv.left());
  else os << "-";
  if (has_right) put_point(os, cv.right());
  else os << "-";
}

}  // namespace pin_detail

template <class Diagram>
Diagram_pin diagram_pin(const Diagram& d) {
  using namespace pin_detail;
  Diagram_pin pin{0, 0, 0, 0};
  auto add = [&](const std::ostringstream& os) { pin.hash += text_hash(os.str()); };
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v) {
    if (v->is_at_infinity()) continue;
    ++pin.vertices;
    std::ostringstream os;
    os << 'v';
    put_point(os, v->point());
    put_list(os, *v);
    add(os);
  }
  for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h) {
    if (h->has_null_curve()) continue;
    std::ostringstream os;
    os << 'h';
    put_curve(os, h->curve());
    if (h->target()->is_at_infinity()) os << "inf";
    else put_point(os, h->target()->point());
    put_list(os, *h);
    put_list(os, *h->face());
    add(os);
  }
  for (auto e = d.edges_begin(); e != d.edges_end(); ++e) pin.edges += !e->has_null_curve();
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f) {
    if (f->is_fictitious()) continue;
    ++pin.faces;
    std::ostringstream os;
    os << 'f' << f->is_unbounded() << ' ' << f->number_of_holes() << ' '
       << f->number_of_isolated_vertices();
    put_list(os, *f);
    add(os);
  }
  return pin;
}

}  // namespace VESK::test
