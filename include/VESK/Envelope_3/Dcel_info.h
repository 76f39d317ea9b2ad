#pragma once
// The data of one cell of a minimization diagram: the surfaces lowest over the
// cell, whether they were set, the decision taken for the cell while two
// diagrams are merged, and the two cells of the merged diagrams it came from.
//
// - Data not set do not count as empty; empty data are set data with no surface.
// - decision: which origin's surfaces the cell takes (Envelope_decision).
// - An origin is an Object holding a vertex, halfedge or face handle of another
//   diagram (a non-owning reference), or nothing. Destroying the info releases
//   the origins without looking at what they refer to.

#include <cstdint>
#include <list>
#include <stdexcept>

#include <VESK/Support/Object.h>
#include <VESK/basic.h>

namespace VESK {

// Which of the two merged diagrams is lower over a cell: FIRST_LOWER takes the
// surfaces of origin 0, SECOND_LOWER those of origin 1, BOTH those of both
// (origin 0's followed by origin 1's). The values are the ones a record stores.
enum class Envelope_decision : std::int32_t {
  FIRST_LOWER = -1,
  BOTH = 0,
  SECOND_LOWER = 1,
  UNDECIDED = 2
};

// Whether the lower or the upper envelope is computed.
enum class Envelope_type { LOWER = 1, UPPER = 2 };

// A comparison of origin 0's surface with origin 1's names the lower one; for
// the upper envelope the comparison is negated first.
constexpr Envelope_decision to_decision(Comparison_result r,
                                        Envelope_type type = Envelope_type::LOWER) {
  if (type == Envelope_type::UPPER) r = opposite(r);
  switch (r) {
    case SMALLER: return Envelope_decision::FIRST_LOWER;
    case EQUAL: return Envelope_decision::BOTH;
    case LARGER: return Envelope_decision::SECOND_LOWER;
  }
  throw std::logic_error("to_decision: not a comparison result");
}

// The decision with the two origins exchanged; BOTH and UNDECIDED stay.
constexpr Envelope_decision exchanged(Envelope_decision d) {
  switch (d) {
    case Envelope_decision::FIRST_LOWER: return Envelope_decision::SECOND_LOWER;
    case Envelope_decision::SECOND_LOWER: return Envelope_decision::FIRST_LOWER;
    default: return d;
  }
}

template <class Surface_data>
class Dcel_info {
 public:
  using Surface = Surface_data;
  using Surface_list = std::list<Surface_data>;
  using Surface_iterator = typename Surface_list::iterator;
  using Surface_const_iterator = typename Surface_list::const_iterator;

  Surface_iterator surfaces_begin() { return surfaces_.begin(); }
  Surface_iterator surfaces_end() { return surfaces_.end(); }
  Surface_const_iterator surfaces_begin() const { return surfaces_.begin(); }
  Surface_const_iterator surfaces_end() const { return surfaces_.end(); }
  std::size_t number_of_surfaces() const { return surfaces_.size(); }
  Surface_list& surfaces() { return surfaces_; }
  const Surface_list& surfaces() const { return surfaces_; }

  bool is_data_set() const { return is_data_set_; }
  void set_is_data_set(bool s) { is_data_set_ = s; }
  bool has_empty_data() const { return is_data_set_ && surfaces_.empty(); }

  Envelope_decision decision() const { return decision_; }
  void set_decision(Envelope_decision d) { decision_ = d; }

  // i is 0 or 1.
  const Object& origin(int i) const { return origin_[i]; }
  void set_origin(int i, const Object& o) { origin_[i] = o; }
  template <class Handle>
  void set_origin(int i, const Handle& h) {
    origin_[i] = make_object(h);
  }

  void set_single_surface(const Surface_data& s) {
    surfaces_.clear();
    surfaces_.push_back(s);
    is_data_set_ = true;
  }
  // Appends (without emptying first) and marks the data set, also for an empty
  // range.
  template <class Iterator>
  void add_surfaces(Iterator first, Iterator last) {
    surfaces_.insert(surfaces_.end(), first, last);
    is_data_set_ = true;
  }
  void set_empty_data() {
    surfaces_.clear();
    is_data_set_ = true;
  }

 private:
  Surface_list surfaces_;
  bool is_data_set_ = false;
  Envelope_decision decision_ = Envelope_decision::UNDECIDED;
  Object origin_[2];
};

}  // namespace VESK
