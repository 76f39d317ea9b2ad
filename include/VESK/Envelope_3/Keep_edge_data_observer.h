#pragma once
// The observer of a diagram being merged that keeps an edge's merge data
// right when the edge is split at a new vertex v: the new halfedges and v
// take the split edge's decision and origins, the new pieces its face bits,
// the piece that ends where the edge used to end its target bits, and the
// halfedges that now end at v target bits that say v lies inside the edge.

#include <VESK/Arrangement_2/Arr_observer.h>
#include <VESK/Envelope_3/Envelope_origins.h>
#include <VESK/Envelope_3/Envelope_pm_records.h>

namespace VESK {

template <class Diagram>
class Keep_edge_data_observer : public Arr_observer<Diagram> {
 public:
  using Halfedge_handle = typename Diagram::Halfedge_handle;
  using F = Envelope_pm_flags;

  explicit Keep_edge_data_observer(Diagram& d) : Arr_observer<Diagram>(d) {}

  // e1 existed before the split and now ends at v; e2 runs from v to e1's
  // former target.
  void after_split_edge(Halfedge_handle e1h, Halfedge_handle e2h) override {
    auto* e1 = Diagram::record(e1h);
    auto* e2 = Diagram::record(e2h);
    auto* t1 = e1->twin();
    auto* t2 = e2->twin();
    auto* v = e1->target();

    if (e1->decision() != Envelope_decision::UNDECIDED) {
      e2->set_decision(e1->decision());
      t2->set_decision(e1->decision());
      v->set_decision(e1->decision());
    }
    for (int i = 0; i < 2; ++i) {
      if (e1->origin(i).is_empty()) continue;
      v->set_origin(i, e1->origin(i));
      e2->set_origin(i, e1->origin(i));
      t2->set_origin(i, t1->origin(i));
    }
    for (int i = 0; i < 2; ++i) {
      for (std::uint32_t own : {F::EQUAL_TO_FACE, F::SHARES_WITH_FACE}) {
        const std::uint32_t bit = F::of_origin(own, i);
        e2->set_flag(bit, e1->get_flag(bit));
        t2->set_flag(bit, t1->get_flag(bit));
      }
      // e2 ends where e1 ended.
      for (std::uint32_t own :
           {F::EQUAL_TO_TARGET, F::SHARES_WITH_TARGET, F::TARGET_SHARES_WITH_FACE}) {
        const std::uint32_t bit = F::of_origin(own, i);
        e2->set_flag(bit, e1->get_flag(bit));
      }
    }
    // e1 and t2 now end at v, which lies inside the edge of each origin. An
    // edge without origins is a new edge of face resolution, which will take
    // the resolved face's origins (both carrying surfaces).
    for (int i = 0; i < 2; ++i) {
      const bool carries = e1->origin(i).is_empty() || !origin_is_empty<Diagram>(*e1, i);
      e1->set_flag(F::of_origin(F::EQUAL_TO_TARGET, i), true);
      e1->set_flag(F::of_origin(F::SHARES_WITH_TARGET, i), carries);
      e1->set_flag(F::of_origin(F::TARGET_SHARES_WITH_FACE, i),
                   e1->get_flag(F::of_origin(F::SHARES_WITH_FACE, i)));
      t2->set_flag(F::of_origin(F::EQUAL_TO_TARGET, i), true);
      t2->set_flag(F::of_origin(F::SHARES_WITH_TARGET, i), carries);
      t2->set_flag(F::of_origin(F::TARGET_SHARES_WITH_FACE, i),
                   t1->get_flag(F::of_origin(F::SHARES_WITH_FACE, i)));
    }
  }
};

}  // namespace VESK
