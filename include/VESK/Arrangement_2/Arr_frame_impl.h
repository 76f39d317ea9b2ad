#pragma once
// The fictitious frame of an arrangement, freeing its geometry, and the
// observer list. Included by Arrangement_2.h.

namespace VESK {

// The frame: corners bottom-left, top-left, bottom-right, top-right; four twin
// pairs A (left side), B (top), C (right), D (bottom). The outward cycle
// A1 B1 C1 D1 runs clockwise and is the fictitious face's hole; the inward cycle
// A2 D2 C2 B2 runs counterclockwise and is the outer boundary of the unbounded
// face.
template <class Traits, class Dcel_>
void Arrangement_2<Traits, Dcel_>::build_empty() {
  m_fict = m_dcel.new_face();
  m_fict->set_outer_word(1);

  static constexpr std::uint32_t flags[4] = {5, 9, 6, 10};
  for (int i = 0; i < 4; ++i) {
    m_corner[i] = m_dcel.new_vertex();
    m_corner[i]->set_boundary_flags(flags[i]);
  }
  Vertex* const bl = m_corner[BL];
  Vertex* const tl = m_corner[TL];
  Vertex* const br = m_corner[BR];
  Vertex* const tr = m_corner[TR];

  Halfedge* first[4];
  Halfedge* second[4];
  for (int i = 0; i < 4; ++i) {
    first[i] = m_dcel.new_halfedge();
    second[i] = m_dcel.new_halfedge();
    first[i]->set_twin(second[i]);
    second[i]->set_twin(first[i]);
  }
  Halfedge *a1 = first[0], *b1 = first[1], *c1 = first[2], *d1 = first[3];
  Halfedge *a2 = second[0], *b2 = second[1], *c2 = second[2], *d2 = second[3];

  Hole_record* frame = m_dcel.new_hole_record();
  Face* uf = m_dcel.new_face();
  frame->face = m_fict;

  a1->set_next(b1);
  b1->set_next(c1);
  c1->set_next(d1);
  d1->set_next(a1);
  a2->set_next(d2);
  d2->set_next(c2);
  c2->set_next(b2);
  b2->set_next(a2);

  a1->set_target(tl);
  a2->set_target(bl);
  b1->set_target(tr);
  b2->set_target(tl);
  c1->set_target(br);
  c2->set_target(tr);
  d1->set_target(bl);
  d2->set_target(br);

  for (Halfedge* h : {a1, b1, c1, d1}) h->set_hole_record(frame);
  for (Halfedge* h : {a2, b2, c2, d2}) h->set_face(uf);

  bl->set_halfedge(a2);
  tl->set_halfedge(b2);
  tr->set_halfedge(c2);
  br->set_halfedge(d2);

  for (Halfedge* h : {a1, b1, c2, d2}) h->set_directed_right(true);
  for (Halfedge* h : {a2, b2, c1, d1}) h->set_directed_right(false);

  frame->position = m_fict->add_hole(a1);
  uf->set_outer_word(reinterpret_cast<std::uintptr_t>(b2) | 1u);
  m_n_inf = 4;
}

// One walk over the records frees each one's point or curve and then the
// record. An edge's curve goes with whichever of its halfedges comes first;
// that one clears its twin's pointer, so the order of the list does not matter.
template <class Traits, class Dcel_>
void Arrangement_2<Traits, Dcel_>::free_points_and_curves() {
  m_dcel.delete_all([](Vertex* v) { delete v->point_ptr(); },
                    [](Halfedge* h) {
                      if (X_monotone_curve_2* cv = h->curve_ptr()) {
                        delete cv;
                        h->twin()->set_curve(nullptr);
                      }
                    });
}

template <class Traits, class Dcel_>
bool Arrangement_2<Traits, Dcel_>::unregister_observer(Observer* o) {
  auto it = std::find(m_observers.begin(), m_observers.end(), o);
  if (it == m_observers.end() || o == nullptr) return false;
  if (m_walks > 0) {
    *it = nullptr;
    m_observers_dirty = true;
  } else {
    m_observers.erase(it);
  }
  return true;
}

}  // namespace VESK
