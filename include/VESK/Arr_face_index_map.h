#pragma once
// A numbering of the faces of one arrangement (the fictitious face outside the
// frame excluded) by 0 .. n-1, kept dense while faces are split and merged.
//
// - Invariant while attached: the faces have the indices 0 .. n-1, n being the
//   face count minus one; index(reverse(i)) = i for i < n; the reverse table
//   has at least n entries, entries from n on are null handles.
// - The map is an observer: it is numbered anew on construction, attachment,
//   clearing and assignment of the arrangement; a split gives the new face the
//   next index; a merge hands the index of the vanishing face to the face with
//   the last index. After a detach it knows no face (n = 0).
// - The reverse table doubles when it overflows and halves (never below 32
//   entries, and only from 64 on) when less than half of it is in use.
// - Copying a map attaches a new observer and renumbers every face; algorithms
//   that copy property maps get the light reference `Arr_face_index_map_ref`.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include <VESK/Arrangement_2.h>
#include <VESK/Support/Handle_hash_map.h>

namespace VESK {

template <class Arrangement>
class Arr_face_index_map : public Arr_observer<Arrangement> {
  using Base = Arr_observer<Arrangement>;

 public:
  using Arrangement_2 = Arrangement;
  using Face_handle = typename Arrangement::Face_handle;
  using Halfedge_handle = typename Arrangement::Halfedge_handle;
  using Index_table = Handle_hash_map<Face_handle, unsigned>;

  explicit Arr_face_index_map(Arrangement& arr) : Base(arr), m_index(new Index_table(512)) {
    renumber_all_faces();
  }

  // Attached to the other map's arrangement and numbered anew; a copy of a
  // detached map is detached.
  Arr_face_index_map(const Arr_face_index_map& other) : Base(), m_index(new Index_table(512)) {
    if (other.arrangement() != nullptr) this->attach(*other.arrangement());
  }

  Arr_face_index_map& operator=(const Arr_face_index_map& other) {
    if (this == &other) return *this;
    this->detach();
    if (other.arrangement() != nullptr) this->attach(*other.arrangement());
    return *this;
  }

  ~Arr_face_index_map() override = default;

  // 0 for a face the map has never seen.
  unsigned index(Face_handle f) const { return m_index->lookup(f); }
  unsigned operator[](Face_handle f) const { return index(f); }
  // i < number_of_faces().
  Face_handle face(unsigned i) const { return m_reverse[i]; }
  unsigned number_of_faces() const { return m_n; }
  std::size_t reverse_table_size() const { return m_reverse.size(); }

  void renumber_all_faces() {
    Arrangement* arr = this->arrangement();
    if (arr == nullptr) return;
    m_n = static_cast<unsigned>(arr->number_of_faces() - 1);
    m_reverse.assign(std::max<std::size_t>(m_n, 32), Face_handle());
    m_index.reset(new Index_table(512));
    unsigned i = 0;
    for (auto f = arr->faces_begin(); f != arr->faces_end(); ++f, ++i) {
      (*m_index)[f] = i;
      m_reverse[i] = f;
    }
  }

  void after_assign() override { renumber_all_faces(); }
  void after_clear(Face_handle) override { renumber_all_faces(); }
  void after_attach() override { renumber_all_faces(); }
  void after_detach() override {
    m_n = 0;
    m_index.reset(new Index_table(512));
  }

  void after_split_face(Face_handle, Face_handle new_face, bool) override {
    ++m_n;
    if (m_n > m_reverse.size()) m_reverse.resize(2 * std::size_t(m_n), Face_handle());
    (*m_index)[new_face] = m_n - 1;
    m_reverse[m_n - 1] = new_face;
  }

  // The face that vanishes is f2, unless e's twin lies on a hole of f2: then
  // f2 survives and f1 goes (the edge removal keeps the face that has the edge
  // on a hole).
  void before_merge_face(Face_handle f1, Face_handle f2, Halfedge_handle e) override {
    const Face_handle gone = e->twin()->is_on_hole() ? f1 : f2;
    --m_n;
    if (2 * std::size_t(m_n) < m_reverse.size() && m_reverse.size() >= 64)
      m_reverse.resize(m_reverse.size() / 2);
    const unsigned a = index(gone);
    if (a == m_n) {
      m_reverse[m_n] = Face_handle();
      return;
    }
    const Face_handle g = m_reverse[m_n];
    (*m_index)[g] = a;
    m_reverse[a] = g;
    m_reverse[m_n] = Face_handle();
  }

 private:
  unsigned m_n = 0;
  // Behind a pointer: the table is reset by replacing it.
  std::unique_ptr<Index_table> m_index;
  std::vector<Face_handle> m_reverse;
};

// A reference to one index map, cheap to copy: what property-map algorithms
// get instead of the map itself. The map must outlive it.
template <class Arrangement>
class Arr_face_index_map_ref {
 public:
  using Map = Arr_face_index_map<Arrangement>;
  using key_type = typename Arrangement::Face_handle;
  using value_type = unsigned;
  using reference = unsigned;

  Arr_face_index_map_ref() = default;
  explicit Arr_face_index_map_ref(const Map& m) : m_map(&m) {}

  unsigned operator[](const key_type& f) const { return m_map->index(f); }
  const Map& map() const { return *m_map; }

 private:
  const Map* m_map = nullptr;
};

template <class Arrangement>
unsigned get(const Arr_face_index_map_ref<Arrangement>& m,
             const typename Arrangement::Face_handle& f) {
  return m[f];
}
template <class Arrangement>
unsigned get(const Arr_face_index_map<Arrangement>& m,
             const typename Arrangement::Face_handle& f) {
  return m.index(f);
}

}  // namespace VESK
