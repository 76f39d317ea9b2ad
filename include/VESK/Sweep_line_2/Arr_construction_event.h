#pragma once
// The event and subcurve records of the sweeps that build arrangements
// (construction, addition, overlay).
//
// Event: besides the sweep's fields, one flag per right curve counted from
// the topmost one (flag 0 the topmost), set once that right curve has its
// edge; the predecessor halfedge whose target is the event's vertex, from
// which the next curve at that vertex is inserted; and the number of right
// curves attached and not yet inserted (raised by the sweep as it attaches
// them, lowered by the visitor as it inserts them).
//
// Subcurve: the event where its part not yet in the arrangement begins, the
// index it was given as the topmost right curve of a finite event without
// left curves (0 for none), and the indices of components whose leftmost
// point saw it directly above.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <list>
#include <stdexcept>
#include <vector>

#include <VESK/Sweep_line_2/Sweep_event.h>
#include <VESK/Sweep_line_2/Sweep_line_subcurve.h>

namespace VESK {

template <class Traits_, class Subcurve_, class Halfedge_handle_>
class Arr_construction_event : public Sweep_event<Traits_, Subcurve_> {
 public:
  using Base = Sweep_event<Traits_, Subcurve_>;
  using Traits = Traits_;
  using Subcurve = Subcurve_;
  using Halfedge_handle = Halfedge_handle_;
  using typename Base::Subcurve_iterator;

  Arr_construction_event() = default;

  // As the sweep's insertion, and counts a curve that was inserted.
  std::pair<bool, Subcurve_iterator> add_curve_to_right(Subcurve* s, const Traits* traits) {
    const auto res = Base::add_curve_to_right(s, traits);
    if (!res.first) ++m_pending_right_curves;
    return res;
  }

  std::pair<bool, Subcurve_iterator> append_right_pair(Subcurve* a, Subcurve* b) {
    m_pending_right_curves += 2;
    return Base::append_right_pair(a, b);
  }

  Halfedge_handle halfedge() const { return m_halfedge; }
  void set_halfedge(Halfedge_handle h) { m_halfedge = h; }

  int pending_right_curves() const { return m_pending_right_curves; }
  // Returns the count left.
  int decrement_pending_right_curves() { return --m_pending_right_curves; }

  // One flag per right curve: those already there keep theirs, new ones
  // start unset, those beyond the count are dropped.
  void resize_inserted_right_curves() {
    const std::size_t n = this->m_right_curves.size();
    for (std::size_t k = n; k < m_flag_count; ++k)
      flag_word(k) &= ~(std::uint64_t(1) << (k % word_bits));
    m_flag_count = static_cast<std::uint32_t>(n);
    m_more_flags.resize(n > word_bits ? (n - 1) / word_bits : 0, 0);
  }
  void set_inserted(std::size_t k) {
    if (k >= m_flag_count) throw std::out_of_range("sweep event: no flag for that right curve");
    flag_word(k) |= std::uint64_t(1) << (k % word_bits);
  }
  bool is_inserted(std::size_t k) const {
    return k < m_flag_count && ((flag_word(k) >> (k % word_bits)) & 1) != 0;
  }

  // Clockwise steps around the vertex from the event's halfedge to the
  // incoming halfedge after which sc is linked; sets sc's flag. With left
  // curves the event's halfedge is the topmost left curve's, and the i
  // inserted right curves above sc are passed. Without, it is the topmost
  // inserted right curve's: i - 1 steps reach the lowest inserted curve above
  // sc, and when none is above, n - 1 steps reach the lowest inserted curve
  // (-1 when nothing is inserted yet).
  int halfedge_jump_count(const Subcurve* sc) {
    int n = std::popcount(m_flags);
    for (std::uint64_t w : m_more_flags) n += std::popcount(w);
    int i = 0;
    std::size_t k = 0;
    for (auto it = this->m_right_curves.rbegin(); it != this->m_right_curves.rend(); ++it, ++k) {
      if (*it == sc) {
        set_inserted(k);
        break;
      }
      if (is_inserted(k)) ++i;
    }
    if (this->has_left_curves()) return i;
    return i > 0 ? i - 1 : n - 1;
  }

  // Whether no right curve above sc has its edge yet (sc's own flag is not
  // consulted).
  bool is_topmost_inserted(const Subcurve* sc) const {
    std::size_t k = 0;
    for (auto it = this->m_right_curves.rbegin(); it != this->m_right_curves.rend(); ++it, ++k) {
      if (*it == sc) return true;
      if (is_inserted(k)) return false;
    }
    return true;
  }

 protected:
  static constexpr std::size_t word_bits = 64;

  std::uint64_t& flag_word(std::size_t k) {
    return k < word_bits ? m_flags : m_more_flags[k / word_bits - 1];
  }
  std::uint64_t flag_word(std::size_t k) const {
    return k < word_bits ? m_flags : m_more_flags[k / word_bits - 1];
  }

  // The flags of the 64 topmost right curves sit in one word; a crowded
  // vertex keeps the rest in the vector.
  std::uint64_t m_flags = 0;
  std::vector<std::uint64_t> m_more_flags;
  std::uint32_t m_flag_count = 0;
  int m_pending_right_curves = 0;
  Halfedge_handle m_halfedge{};
};

template <class Traits_, class Event_, class Subcurve_>
class Arr_construction_curve_base : public Sweep_line_subcurve<Traits_, Event_, Subcurve_> {
 public:
  using Base = Sweep_line_subcurve<Traits_, Event_, Subcurve_>;
  using Event = Event_;

  Arr_construction_curve_base() = default;

  // The left event is also where the part not yet inserted begins.
  void set_left_event(Event* e) {
    Base::set_left_event(e);
    m_last_event = e;
  }

  Event* last_event() const { return m_last_event; }
  void set_last_event(Event* e) { m_last_event = e; }

  unsigned index() const { return m_index; }
  void set_index(unsigned i) { m_index = i; }
  bool has_valid_index() const { return m_index != 0; }

  std::list<unsigned>& indices_below() { return m_indices_below; }

 protected:
  Event* m_last_event = nullptr;
  unsigned m_index = 0;
  std::list<unsigned> m_indices_below;
};

// The records of a construction or addition sweep over Traits for an
// arrangement whose halfedge handle is Halfedge_handle.
template <class Traits, class Halfedge_handle>
class Arr_construction_curve;

template <class Traits, class Halfedge_handle>
using Arr_construction_event_of =
    Arr_construction_event<Traits, Arr_construction_curve<Traits, Halfedge_handle>,
                           Halfedge_handle>;

template <class Traits, class Halfedge_handle>
class Arr_construction_curve
    : public Arr_construction_curve_base<Traits, Arr_construction_event_of<Traits, Halfedge_handle>,
                                         Arr_construction_curve<Traits, Halfedge_handle>> {};

}  // namespace VESK
