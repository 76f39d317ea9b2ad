/*
 * Turns arrangement notifications into text lines that a test can compare or check for nesting. An
 * override builds its line from the name overloads and print_value, and put adds the tag and
 * appends it to whatever log() selects: the caller's vector or the observer's own. Faces get their
 * numbers from a namer that several observers may hold together, so a lookup or a reset by one
 * shows in the others. Going the other way, names() cuts the lines back to bare notice words,
 * which notice_nesting_errors then matches like brackets.
 */
#pragma once
// An arrangement observer for tests that logs every notification with its
// arguments, one line each, e.g.
//   before_create_edge [(0, 0) (2, 0)] (0, 0) (2, 0)
//   after_split_face f1 f3 hole
// Records are named by content so that logs read the same from run to run:
// a finite vertex by its point, a vertex at infinity by "~" and its boundary
// flags, a halfedge by "source>target", a face by "f" and a number given on
// first sight (the unbounded face of a new arrangement is "f0" when the
// observer first meets it; names are shared by observers that share a Namer).
// Points and curves print with operator<< when they have one.
// Several observers can write into one log, each line then opening with the
// observer's tag ("O1: before_create_vertex (0, 0)").

#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <VESK/Arrangement_2.h>

namespace VESK::test {

// A number belongs to an address, not to the content of a face, and stays with it until reset().
class Record_namer {
 public:
  std::string face(const void* f) {
    // Null returns before the map is touched, so it uses up no number.
    if (f == nullptr) return "f?";
    // The size is taken before the insertion, so the first address gets 0 and the third gets 2.
    // For a known address try_emplace inserts nothing and returns the old entry.
    auto [it, fresh] = faces_.try_emplace(f, int(faces_.size()));
    return "f" + std::to_string(it->second);
  }
  // Forgets all names (after a clear, records are new).
  void reset() { faces_.clear(); }

 private:
  std::map<const void*, int> faces_;
};

template <class T>
std::string print_value(const T& v) {
  // Decided at compile time: for a type without operator<< the streaming branch is discarded, so
  // such types still compile and print as "?".
  if constexpr (requires(std::ostream& os) { os << v; }) {
    std::ostringstream os;
    os << v;
    return os.str();
  } else {
    return "?";
  }
}

// Whether the before- and after-notices of a log (names as given by
// Recording_observer::names) pair up and nest: every after-notice closes the
// latest open before-notice of the same change. Empty when they do, else the
// first offending position.
inline std::string notice_nesting_errors(const std::vector<std::string>& names) {
  // A stack of open changes with the prefix cut off. For before_create_edge, before_split_face,
  // after_create_edge the top is split_face, so the result is "notice 2 (after_create_edge) closes
  // before_split_face".
  std::vector<std::string> open;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& n = names[i];
    // rfind with position 0 tests only the start of the string. Names with neither prefix are
    // passed over.
    if (n.rfind("before_", 0) == 0) {
      open.push_back(n.substr(7));
    } else if (n.rfind("after_", 0) == 0) {
      // The empty test must come first, since back() needs an element.
      if (open.empty() || open.back() != n.substr(6))
        return "notice " + std::to_string(i) + " (" + n + ") closes " +
               (open.empty() ? std::string("nothing") : "before_" + open.back());
      open.pop_back();
    }
  }
  // Names the innermost change still open; this message carries no index.
  return open.empty() ? "" : "before_" + open.back() + " is never closed";
}

template <class Arr>
class Recording_observer : public Arr_observer<Arr> {
  using Base = Arr_observer<Arr>;

 public:
  using Point_2 = typename Arr::Point_2;
  using X_monotone_curve_2 = typename Arr::X_monotone_curve_2;
  using Vertex_handle = typename Arr::Vertex_handle;
  using Halfedge_handle = typename Arr::Halfedge_handle;
  using Face_handle = typename Arr::Face_handle;

  // Detached; logs into its own `lines`.
  Recording_observer() = default;
  // Attached without notices.
  explicit Recording_observer(Arr& arr) : Base(arr) {}
  // Attached without notices, writing into a shared log and naming faces with a
  // shared namer.
  Recording_observer(Arr& arr, std::string tag, std::vector<std::string>* sink,
                     std::shared_ptr<Record_namer> namer)
      : Base(arr), tag_(std::move(tag)), sink_(sink), namer_(std::move(namer)) {}
  // Base is default-constructed here. A null sink falls back to `lines`, but the namer must not be
  // null, because naming a face dereferences it.
  Recording_observer(std::string tag, std::vector<std::string>* sink,
                     std::shared_ptr<Record_namer> namer)
      : tag_(std::move(tag)), sink_(sink), namer_(std::move(namer)) {}

  // Stays empty while a shared sink is set, so read through log() instead.
  std::vector<std::string> lines;
  std::vector<std::string>& log() { return sink_ != nullptr ? *sink_ : lines; }
  // Only the notification names, in order (observer tags dropped).
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const std::string& l : log()) {
      const std::size_t colon = l.find(": ");
      // The colon counts as the end of a tag only if it comes before the first space. In "O1:
      // before_create_vertex (0, 0)" the colon is at 2 and the space at 3, so the name starts at
      // 4. A ": " inside a printed value comes later and is ignored. Tags must therefore contain
      // no space.
      const std::size_t start = (colon != std::string::npos && colon < l.find(' ')) ? colon + 2 : 0;
      // For a line without arguments find gives npos, and substr then runs to the end of the line.
      out.push_back(l.substr(start, l.find(' ', start) - start));
    }
    return out;
  }
  // With a shared sink this empties the log for every observer writing to it. Face numbers are
  // kept.
  void clear_log() { log().clear(); }
  Record_namer& namer() { return *namer_; }

  // The text is read from the record at the time of the call, so a vertex whose point changes is
  // named differently afterwards.
  std::string name(Vertex_handle v) {
    if (v == Vertex_handle()) return "v?";
    if (!v->has_null_point()) return print_value(v->point());
    return "~" + std::to_string(v->boundary_flags());
  }
  // Only the end points enter the name, so two edges with the same ends but different curves read
  // alike.
  std::string name(Halfedge_handle h) {
    if (h == Halfedge_handle()) return "h?";
    // The source is found as the twin's target. A missing twin or end prints as "?" instead of
    // being dereferenced.
    auto* t = h->twin();
    const std::string src = (t == nullptr || t->target() == nullptr) ? "?" : vname(t->target());
    const std::string tgt = h->target() == nullptr ? "?" : vname(h->target());
    return src + ">" + tgt;
  }
  // Not a pure lookup: a face met for the first time takes the next free number here.
  std::string name(Face_handle f) {
    return namer_->face(f == Face_handle() ? nullptr : Arr::record(f));
  }

  void before_assign(const Arr&) override { put("before_assign"); }
  void after_assign() override { put("after_assign"); }
  void before_clear() override { put("before_clear"); }
  void after_clear(Face_handle f) override {
    // Must precede name(f), so that the face passed in becomes f0. Observers sharing a namer each
    // reset it again, and each logs f0.
    namer_->reset();
    put("after_clear " + name(f));
  }
  void before_global_change() override { put("before_global_change"); }
  void after_global_change() override { put("after_global_change"); }
  void before_attach(const Arr&) override { put("before_attach"); }
  void after_attach() override { put("after_attach"); }
  void before_detach() override { put("before_detach"); }
  void after_detach() override { put("after_detach"); }
  void before_create_vertex(const Point_2& p) override {
    put("before_create_vertex " + print_value(p));
  }
  void after_create_vertex(Vertex_handle v) override { put("after_create_vertex " + name(v)); }
  // Prints the two integers as given, while the after-notice prints the vertex's boundary flags as
  // one number.
  void before_create_vertex_at_infinity(int x, int y) override {
    put("before_create_vertex_at_infinity " + std::to_string(x) + " " + std::to_string(y));
  }
  void after_create_vertex_at_infinity(Vertex_handle v) override {
    put("after_create_vertex_at_infinity " + name(v));
  }
  void before_create_edge(const X_monotone_curve_2& c, Vertex_handle a, Vertex_handle b) override {
    put("before_create_edge " + print_value(c) + " " + name(a) + " " + name(b));
  }
  void after_create_edge(Halfedge_handle h) override { put("after_create_edge " + name(h)); }
  // Shows the point the vertex holds during the call, then the point passed in.
  void before_modify_vertex(Vertex_handle v, const Point_2& p) override {
    put("before_modify_vertex " + name(v) + " " + print_value(p));
  }
  void after_modify_vertex(Vertex_handle v) override { put("after_modify_vertex " + name(v)); }
  // The curve is printed here because the after-notice gives only the ends, where a new curve
  // between the same ends would not show.
  void before_modify_edge(Halfedge_handle h, const X_monotone_curve_2& c) override {
    put("before_modify_edge " + name(h) + " " + print_value(c));
  }
  void after_modify_edge(Halfedge_handle h) override { put("after_modify_edge " + name(h)); }
  void before_split_edge(Halfedge_handle e, Vertex_handle v, const X_monotone_curve_2& c1,
                         const X_monotone_curve_2& c2) override {
    put("before_split_edge " + name(e) + " " + name(v) + " " + print_value(c1) + " " +
        print_value(c2));
  }
  void after_split_edge(Halfedge_handle e1, Halfedge_handle e2) override {
    put("after_split_edge " + name(e1) + " " + name(e2));
  }
  void before_split_fictitious_edge(Halfedge_handle e, Vertex_handle v) override {
    put("before_split_fictitious_edge " + name(e) + " " + name(v));
  }
  void after_split_fictitious_edge(Halfedge_handle e1, Halfedge_handle e2) override {
    put("after_split_fictitious_edge " + name(e1) + " " + name(e2));
  }
  void before_split_face(Face_handle f, Halfedge_handle h) override {
    put("before_split_face " + name(f) + " " + name(h));
  }
  void after_split_face(Face_handle f, Face_handle g, bool was_hole) override {
    // The last word is written in both cases, so the line has the same fields whether the flag is
    // set or not.
    put("after_split_face " + name(f) + " " + name(g) + (was_hole ? " hole" : " outer"));
  }
  void before_split_hole(Face_handle f, Halfedge_handle a, Halfedge_handle b) override {
    put("before_split_hole " + name(f) + " " + name(a) + " " + name(b));
  }
  void after_split_hole(Face_handle f, Halfedge_handle a, Halfedge_handle b) override {
    put("after_split_hole " + name(f) + " " + name(a) + " " + name(b));
  }
  void before_add_hole(Face_handle f, Halfedge_handle h) override {
    put("before_add_hole " + name(f) + " " + name(h));
  }
  void after_add_hole(Halfedge_handle h) override { put("after_add_hole " + name(h)); }
  void before_add_isolated_vertex(Face_handle f, Vertex_handle v) override {
    put("before_add_isolated_vertex " + name(f) + " " + name(v));
  }
  void after_add_isolated_vertex(Vertex_handle v) override {
    put("after_add_isolated_vertex " + name(v));
  }
  void before_merge_edge(Halfedge_handle a, Halfedge_handle b,
                         const X_monotone_curve_2& c) override {
    put("before_merge_edge " + name(a) + " " + name(b) + " " + print_value(c));
  }
  void after_merge_edge(Halfedge_handle h) override { put("after_merge_edge " + name(h)); }
  void before_merge_fictitious_edge(Halfedge_handle a, Halfedge_handle b) override {
    put("before_merge_fictitious_edge " + name(a) + " " + name(b));
  }
  void after_merge_fictitious_edge(Halfedge_handle h) override {
    put("after_merge_fictitious_edge " + name(h));
  }
  void before_merge_face(Face_handle f1, Face_handle f2, Halfedge_handle h) override {
    put("before_merge_face " + name(f1) + " " + name(f2) + " " + name(h));
  }
  // The face keeps the number its address already had. Numbers of merged faces are not handed out
  // again: after f0 and f1, the next new address is f2 even if one of them is gone.
  void after_merge_face(Face_handle f) override { put("after_merge_face " + name(f)); }
  void before_merge_holes(Face_handle f, Halfedge_handle a, Halfedge_handle b,
                          Halfedge_handle h) override {
    put("before_merge_holes " + name(f) + " " + name(a) + " " + name(b) + " " + name(h));
  }
  void after_merge_holes(Face_handle f, Halfedge_handle h) override {
    put("after_merge_holes " + name(f) + " " + name(h));
  }
  void before_move_hole(Face_handle from, Face_handle to, Halfedge_handle h) override {
    put("before_move_hole " + name(from) + " " + name(to) + " " + name(h));
  }
  void after_move_hole(Halfedge_handle h) override { put("after_move_hole " + name(h)); }
  void before_move_isolated_vertex(Face_handle from, Face_handle to, Vertex_handle v) override {
    put("before_move_isolated_vertex " + name(from) + " " + name(to) + " " + name(v));
  }
  void after_move_isolated_vertex(Vertex_handle v) override {
    put("after_move_isolated_vertex " + name(v));
  }
  void before_remove_vertex(Vertex_handle v) override { put("before_remove_vertex " + name(v)); }
  // No handle is passed, so the line is the bare notice name; the before-notice is the one that
  // identifies the vertex.
  void after_remove_vertex() override { put("after_remove_vertex"); }
  void before_remove_vertex_at_infinity(Vertex_handle v) override {
    put("before_remove_vertex_at_infinity " + name(v));
  }
  void after_remove_vertex_at_infinity() override { put("after_remove_vertex_at_infinity"); }
  void before_remove_edge(Halfedge_handle h) override { put("before_remove_edge " + name(h)); }
  void after_remove_edge() override { put("after_remove_edge"); }
  void before_remove_hole(Face_handle f, Halfedge_handle h) override {
    put("before_remove_hole " + name(f) + " " + name(h));
  }
  void after_remove_hole(Face_handle f) override { put("after_remove_hole " + name(f)); }

 private:
  // Takes a record pointer and has no null test, so callers check first. Its text must match
  // name(Vertex_handle), so that edge ends and vertices can be compared within a log.
  template <class V>
  std::string vname(const V* v) {
    if (!v->has_null_point()) return print_value(v->point());
    return "~" + std::to_string(v->boundary_flags());
  }
  // All overrides write through here. names() relies on the ": " separator, so the two must change
  // together.
  void put(const std::string& s) { log().push_back(tag_.empty() ? s : tag_ + ": " + s); }

  std::string tag_;
  // Not owned: the vector must outlive the observer's last notice. Null selects `lines`.
  std::vector<std::string>* sink_ = nullptr;
  // By default each observer numbers faces on its own; the constructors taking a namer replace
  // this one.
  std::shared_ptr<Record_namer> namer_ = std::make_shared<Record_namer>();
};

}  // namespace VESK::test
