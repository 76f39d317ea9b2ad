#pragma once
// A description of an arrangement's faces that does not depend on how it was
// built: for every face (the fictitious one excluded) whether it is
// unbounded, its outer cycle, its holes and its isolated vertices, each cycle
// written as the sequence of its halfedges' target vertices, rotated to its
// least form; holes and isolated vertices sorted; faces sorted.
//
// A finite vertex is written as its exact point, a frame corner as its corner
// name, another vertex at infinity by its boundary codes and the curve that
// ends there.
//
// Also an independent oracle for segments: the faces of a set of segments
// that meet only at common ends (and of isolated points), traced over
// mpq_class by the angular order at each vertex and nested by exact
// point-in-polygon tests; it gives the same description.

#include <algorithm>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "support/Exact_linear_traits.h"
#include "support/Recording_sweep_visitor.h"

namespace VESK::test {

// Whether s lies on the closed segment pq of an axis-parallel side.
inline bool q_lies_on_segment(const Qpoint& p, const Qpoint& q, const Qpoint& s) {
  if (p.x == q.x) return s.x == p.x && s.y >= std::min(p.y, q.y) && s.y <= std::max(p.y, q.y);
  return s.y == p.y && s.x >= std::min(p.x, q.x) && s.x <= std::max(p.x, q.x);
}

inline std::string join_cycle(std::vector<std::string> c) {
  // Least rotation.
  std::vector<std::string> best = c;
  for (std::size_t i = 1; i < c.size(); ++i) {
    std::rotate(c.begin(), c.begin() + 1, c.end());
    if (c < best) best = c;
  }
  std::string out = "(";
  for (const std::string& s : best) out += s + " ";
  return out + ")";
}

inline std::string face_text(bool unbounded, const std::string& outer,
                             std::vector<std::string> holes, std::vector<std::string> isolated) {
  std::sort(holes.begin(), holes.end());
  std::sort(isolated.begin(), isolated.end());
  std::string out = unbounded ? "U " : "B ";
  out += "outer " + outer + " holes {";
  for (const std::string& h : holes) out += h + " ";
  out += "} isolated {";
  for (const std::string& v : isolated) out += v + " ";
  return out + "}";
}

template <class Arrangement>
class Arr_canonical {
 public:
  using Vertex = typename Arrangement::Vertex;
  using Halfedge = typename Arrangement::Halfedge;
  using Face = typename Arrangement::Face;

  // With finite_only, vertices at infinity are left out of the cycles, so
  // that the description can be matched with a clipped copy.
  explicit Arr_canonical(Arrangement& arr, bool finite_only = false)
      : m_arr(arr), m_finite_only(finite_only) {}

  std::string vertex_text(const Vertex* v) const {
    if (m_finite_only && v->has_null_point()) return "";
    for (int i = 0; i < 4; ++i)
      if (m_arr._corner(i) == v) return std::string("BL TL BR TR").substr(3 * i, 2);
    std::ostringstream os;
    if (!v->has_null_point()) {
      os << Show{v->point()};
      return os.str();
    }
    os << "inf[" << v->x_boundary() << ' ' << v->y_boundary();
    // The one curve that ends at a vertex at infinity of non-overlapping curves.
    const Halfedge* first = v->halfedge();
    const Halfedge* h = first;
    do {
      if (!h->has_null_curve()) {
        os << ' ' << Show{h->curve()};
        break;
      }
      h = h->next()->twin();
    } while (h != first);
    os << ']';
    return os.str();
  }

  std::string cycle_text(const Halfedge* start) const {
    std::vector<std::string> c;
    const Halfedge* h = start;
    do {
      std::string t = vertex_text(h->target());
      if (!t.empty()) c.push_back(std::move(t));
      h = h->next();
    } while (h != start);
    return join_cycle(c);
  }

  std::vector<std::string> faces() const {
    std::vector<std::string> out;
    for (auto it = m_arr.faces_begin(); it != m_arr.faces_end(); ++it) {
      Face* f = Arrangement::record(it);
      std::vector<std::string> holes, isolated;
      for (auto h = f->holes_begin(); h != f->holes_end(); ++h) holes.push_back(cycle_text(*h));
      for (auto v = f->isolated_vertices_begin(); v != f->isolated_vertices_end(); ++v)
        isolated.push_back(vertex_text(*v));
      out.push_back(face_text(f->is_unbounded(), cycle_text(f->outer_halfedge()), holes, isolated));
    }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  Arrangement& m_arr;
  bool m_finite_only;
};

template <class Arrangement>
std::vector<std::string> canonical_faces(Arrangement& arr, bool finite_only = false) {
  return Arr_canonical<Arrangement>(arr, finite_only).faces();
}

// A box that holds every finite point of an input; its sides, cut where the
// clipped rays and lines leave it, stand in for the frame. Its odd bounds keep
// lines through small integer points off its corners.
struct Clip_box {
  mpq_class x0{mpq_class(-3001, 3)}, x1{mpq_class(7001, 7)};
  mpq_class y0{mpq_class(-5001, 5)}, y1{mpq_class(11001, 11)};
  bool on_boundary(const Qpoint& p) const { return p.x == x0 || p.x == x1 || p.y == y0 || p.y == y1; }
};

// The faces of segments meeting only at common ends, with isolated points
// off the segments, traced independently of any arrangement code. With a
// box, the segments include the box's sides: the face outside the box is
// left out, a face inside that touches the box counts as unbounded, and the
// box's points are left out of the cycles.
inline std::vector<std::string> oracle_faces(const std::vector<Qcurve>& segments,
                                             const std::vector<Qpoint>& points,
                                             const Clip_box* box = nullptr) {
  std::vector<Qpoint> verts;
  std::map<std::string, int> index;
  const auto id = [&](const Qpoint& p) {
    std::ostringstream os;
    os << p;
    auto [it, fresh] = index.emplace(os.str(), static_cast<int>(verts.size()));
    if (fresh) verts.push_back(p);
    return it->second;
  };
  std::vector<std::pair<int, int>> edges;
  for (const Qcurve& s : segments) edges.emplace_back(id(s.left()), id(s.right()));
  const int n = static_cast<int>(verts.size());

  // Neighbours of each vertex in counterclockwise order of direction.
  std::vector<std::vector<int>> around(n);
  for (auto [a, b] : edges) {
    around[a].push_back(b);
    around[b].push_back(a);
  }
  const auto half = [&](int v, int w) {
    const mpq_class dx = verts[w].x - verts[v].x, dy = verts[w].y - verts[v].y;
    return sgn(dy) > 0 || (sgn(dy) == 0 && sgn(dx) > 0) ? 0 : 1;
  };
  for (int v = 0; v < n; ++v)
    std::sort(around[v].begin(), around[v].end(), [&](int a, int b) {
      const int ha = half(v, a), hb = half(v, b);
      if (ha != hb) return ha < hb;
      const mpq_class cross = (verts[a].x - verts[v].x) * (verts[b].y - verts[v].y) -
                              (verts[a].y - verts[v].y) * (verts[b].x - verts[v].x);
      return sgn(cross) > 0;
    });

  // Components, to keep a component's own cycles from nesting it.
  std::vector<int> comp(n);
  std::iota(comp.begin(), comp.end(), 0);
  const auto find = [&](int v) {
    while (comp[v] != v) v = comp[v] = comp[comp[v]];
    return v;
  };
  for (auto [a, b] : edges) comp[find(a)] = find(b);

  // Trace every halfedge's cycle, the face on its left: the next halfedge
  // leaves v clockwise right after the twin.
  std::map<std::pair<int, int>, bool> used;
  struct Cycle {
    std::vector<int> vs;
    mpq_class area2;
    int component;
  };
  std::vector<Cycle> cycles;
  for (auto [a0, b0] : edges)
    for (auto [u0, v0] : {std::pair{a0, b0}, std::pair{b0, a0}}) {
      if (used[{u0, v0}]) continue;
      Cycle c{{}, 0, find(u0)};
      int u = u0, v = v0;
      do {
        used[{u, v}] = true;
        c.vs.push_back(v);
        const auto& ring = around[v];
        const std::size_t i = std::find(ring.begin(), ring.end(), u) - ring.begin();
        const int w = ring[(i + ring.size() - 1) % ring.size()];
        u = v;
        v = w;
      } while (!(u == u0 && v == v0));
      for (std::size_t k = 0; k < c.vs.size(); ++k) {
        const Qpoint& p = verts[c.vs[k]];
        const Qpoint& q = verts[c.vs[(k + 1) % c.vs.size()]];
        c.area2 += p.x * q.y - q.x * p.y;
      }
      cycles.push_back(std::move(c));
    }

  // Strictly inside a counterclockwise cycle; p is never on it.
  const auto inside = [&](const Cycle& c, const Qpoint& p) {
    bool in = false;
    for (std::size_t k = 0; k < c.vs.size(); ++k) {
      const Qpoint& a = verts[c.vs[k]];
      const Qpoint& b = verts[c.vs[(k + 1) % c.vs.size()]];
      if ((a.y > p.y) == (b.y > p.y)) continue;
      const mpq_class x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x > p.x) in = !in;
    }
    return in;
  };
  // The innermost bounded face around a point of another component; -1 for
  // the unbounded face.
  const auto container = [&](const Qpoint& p, int component) {
    int best = -1;
    for (std::size_t k = 0; k < cycles.size(); ++k) {
      const Cycle& c = cycles[k];
      if (sgn(c.area2) <= 0 || c.component == component || !inside(c, p)) continue;
      if (best < 0 || c.area2 < cycles[best].area2) best = static_cast<int>(k);
    }
    return best;
  };

  const auto text = [&](const Cycle& c) {
    std::vector<std::string> s;
    for (int v : c.vs) {
      if (box != nullptr && box->on_boundary(verts[v])) continue;
      std::ostringstream os;
      os << verts[v];
      s.push_back(os.str());
    }
    return join_cycle(s);
  };
  const auto touches_box = [&](const Cycle& c) {
    if (box == nullptr) return false;
    for (int v : c.vs)
      if (box->on_boundary(verts[v])) return true;
    return false;
  };
  std::map<int, std::vector<std::string>> holes, isolated;
  for (const Cycle& c : cycles)
    if (sgn(c.area2) <= 0) holes[container(verts[c.vs.front()], c.component)].push_back(text(c));
  for (const Qpoint& p : points) {
    std::ostringstream os;
    os << p;
    isolated[container(p, -1)].push_back(os.str());
  }
  std::vector<std::string> out;
  // The frame, walked with the unbounded face on its left.
  if (box == nullptr)
    out.push_back(face_text(true, join_cycle({"BL", "BR", "TR", "TL"}), holes[-1], isolated[-1]));
  for (std::size_t k = 0; k < cycles.size(); ++k)
    if (sgn(cycles[k].area2) > 0)
      out.push_back(face_text(touches_box(cycles[k]), text(cycles[k]), holes[static_cast<int>(k)],
                              isolated[static_cast<int>(k)]));
  std::sort(out.begin(), out.end());
  return out;
}

// The faces of segments, rays and lines meeting only at common ends: each
// curve is clipped to the box, the box's sides are cut at the clipped ends,
// and the segment oracle traces the result. Its description matches the
// arrangement's with finite_only.
inline std::vector<std::string> oracle_linear_faces(const std::vector<Qcurve>& curves,
                                                    const std::vector<Qpoint>& points) {
  const Clip_box box;
  std::vector<Qcurve> segs;
  std::vector<Qpoint> on_sides;
  for (const Qcurve& c : curves) {
    if (c.is_bounded()) {
      segs.push_back(c);
      continue;
    }
    // P(t) = left + t (right - left); the range of t inside the box.
    const mpq_class dx = c.dx(), dy = c.dy();
    mpq_class lo = 0, hi = 0;
    bool first = true;
    const auto clip = [&](const mpq_class& d, const mpq_class& from, const mpq_class& a,
                          const mpq_class& b) {
      if (sgn(d) == 0) return;
      mpq_class t0 = (a - from) / d, t1 = (b - from) / d;
      if (t0 > t1) std::swap(t0, t1);
      if (first || t0 > lo) lo = t0;
      if (first || t1 < hi) hi = t1;
      first = false;
    };
    clip(dx, c.left().x, box.x0, box.x1);
    clip(dy, c.left().y, box.y0, box.y1);
    const mpq_class t0 = c.has_left() ? mpq_class(0) : lo;
    const mpq_class t1 = c.has_right() ? mpq_class(1) : hi;
    const Qpoint a(c.left().x + t0 * dx, c.left().y + t0 * dy);
    const Qpoint b(c.left().x + t1 * dx, c.left().y + t1 * dy);
    segs.push_back(Qcurve::segment(a, b));
    if (!c.has_left()) on_sides.push_back(a);
    if (!c.has_right()) on_sides.push_back(b);
  }
  // The box's sides, cut at the clipped ends.
  const Qpoint corners[4] = {Qpoint(box.x0, box.y0), Qpoint(box.x1, box.y0), Qpoint(box.x1, box.y1),
                             Qpoint(box.x0, box.y1)};
  for (int side = 0; side < 4; ++side) {
    const Qpoint& p = corners[side];
    const Qpoint& q = corners[(side + 1) % 4];
    std::vector<Qpoint> cut{p, q};
    for (const Qpoint& s : on_sides)
      if (q_lies_on_segment(p, q, s) && !(s == p) && !(s == q)) cut.push_back(s);
    std::sort(cut.begin(), cut.end(),
              [](const Qpoint& u, const Qpoint& v) { return q_compare_xy(u, v) == SMALLER; });
    for (std::size_t i = 0; i + 1 < cut.size(); ++i) segs.push_back(Qcurve::segment(cut[i], cut[i + 1]));
  }
  return oracle_faces(segs, points, &box);
}

}  // namespace VESK::test
