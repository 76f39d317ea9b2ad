#pragma once
// A zone visitor for tests that logs every call, one line each, and passes it
// on to the insertion visitor or, when built as non-inserting, answers with an
// invalid halfedge (nothing inserted), so that the walk must go on by geometry:
//   subcurve [(0,0) (2,0)] f0 lv=(0,0) lhe=- rv=- rhe=(4,1)>(4,-1)
//   overlap [(2,0) (4,0)] (2,0)>(4,0) lv=(2,0) rv=-
// Records are named as by Recording_observer: a finite vertex by its point, a
// vertex at infinity by "~" and its flags, a halfedge by "source>target", a
// face by "f" and a number given on first sight.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <VESK/Arrangement_2/Arr_insertion_zone_visitor.h>

#include "support/Recording_observer.h"  // print_value

namespace VESK::test {

template <class Arr>
class Recording_zone_visitor {
 public:
  using X_monotone_curve_2 = typename Arr::X_monotone_curve_2;
  using Vertex_handle = typename Arr::Vertex_handle;
  using Halfedge_handle = typename Arr::Halfedge_handle;
  using Face_handle = typename Arr::Face_handle;
  using Result = std::pair<Halfedge_handle, bool>;

  explicit Recording_zone_visitor(bool inserting = true) : m_inserting(inserting) {}

  std::vector<std::string> lines;
  // The faces handed to found_subcurve, in order.
  std::vector<Face_handle> faces;
  // Stop after this many calls (0: never).
  std::size_t stop_after = 0;

  void init(Arr& arr) {
    m_arr = &arr;
    m_inner.init(arr);
    lines.push_back("init");
  }

  Result found_subcurve(const X_monotone_curve_2& cv, Face_handle f, Vertex_handle lv,
                        Halfedge_handle lhe, Vertex_handle rv, Halfedge_handle rhe) {
    lines.push_back("subcurve " + print_value(cv) + " " + face_name(Arr::record(f)) +
                    " lv=" + name(lv) + " lhe=" + name(lhe) + " rv=" + name(rv) +
                    " rhe=" + name(rhe));
    faces.push_back(f);
    Result r = m_inserting ? m_inner.found_subcurve(cv, f, lv, lhe, rv, rhe)
                           : Result(Halfedge_handle(), false);
    r.second = stop_after != 0 && lines.size() > stop_after;
    return r;
  }

  Result found_overlap(const X_monotone_curve_2& cv, Halfedge_handle h, Vertex_handle lv,
                       Vertex_handle rv) {
    lines.push_back("overlap " + print_value(cv) + " " + name(h) + " lv=" + name(lv) +
                    " rv=" + name(rv));
    Result r = m_inserting ? m_inner.found_overlap(cv, h, lv, rv) : Result(Halfedge_handle(), false);
    r.second = stop_after != 0 && lines.size() > stop_after;
    return r;
  }

  // Only the call kinds, in order.
  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const std::string& l : lines) out.push_back(l.substr(0, l.find(' ')));
    return out;
  }

 private:
  template <class V>
  static std::string vname(const V* v) {
    if (!v->has_null_point()) return print_value(v->point());
    std::string s(1, '~');
    s += std::to_string(v->boundary_flags());
    return s;
  }
  static std::string name(Vertex_handle v) {
    return v == Vertex_handle() ? "-" : vname(Arr::record(v));
  }
  static std::string name(Halfedge_handle h) {
    if (h == Halfedge_handle()) return "-";
    return vname(h->source()) + ">" + vname(h->target());
  }

  std::string face_name(const void* f) {
    auto [it, fresh] = m_faces.try_emplace(f, int(m_faces.size()));
    std::string s(1, 'f');
    s += std::to_string(it->second);
    return s;
  }

  Arr* m_arr = nullptr;
  bool m_inserting;
  std::map<const void*, int> m_faces;
  Arr_insertion_zone_visitor<Arr> m_inner;
};

}  // namespace VESK::test
