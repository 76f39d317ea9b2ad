#pragma once
// The data of one cell of a minimization diagram: the surfaces lowest over the
// cell, whether they were set, the decision taken for the cell while two
// diagrams are merged, and the two cells of the merged diagrams it came from.
//
// - Data not set do not count as empty; empty data are set data with no surface.
// - decision: which origin's surfaces the cell takes (Envelope_decision).
// - An origin is a vertex, halfedge or face handle of another diagram (a
//   non-owning reference), any other value given as an Object, or nothing.
//   Destroying the info releases the origins without looking at what they
//   refer to.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include <VESK/Support/Object.h>
#include <VESK/Support/Compact_vector.h>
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

// One origin of a cell, read like an Object (is_empty, assign with an exact
// type test, conversion to an Object). A handle, or any trivially copyable
// value of at most two words, is kept in place: every merged cell sets two
// origins, and an Object would allocate a box for each. Other values are kept
// in an Object.
class Dcel_origin {
 public:
  Dcel_origin() = default;
  explicit Dcel_origin(const Object& o) : kind_(&object_kind) { ::new (bytes_) Object(o); }
  template <class T>
    requires(!std::is_same_v<T, Object> && !std::is_same_v<T, Dcel_origin>)
  explicit Dcel_origin(const T& v) {
    if constexpr (in_place<T>) {
      kind_ = &kind_of<T>;
      std::memcpy(bytes_, &v, sizeof(T));
    } else {
      kind_ = &object_kind;
      ::new (bytes_) Object(make_object(v));
    }
  }

  Dcel_origin(const Dcel_origin& o) : kind_(o.kind_) {
    if (holds_object())
      ::new (bytes_) Object(o.object());
    else
      std::memcpy(bytes_, o.bytes_, sizeof(bytes_));
  }
  Dcel_origin& operator=(const Dcel_origin& o) {
    if (this == &o) return *this;
    if (holds_object()) object().~Object();
    kind_ = o.kind_;
    if (holds_object())
      ::new (bytes_) Object(o.object());
    else
      std::memcpy(bytes_, o.bytes_, sizeof(bytes_));
    return *this;
  }
  ~Dcel_origin() {
    if (holds_object()) object().~Object();
  }

  bool is_empty() const { return kind_ == nullptr || (holds_object() && object().is_empty()); }

  // Copies the held value into target when it is a T, as Object::assign.
  template <class T>
  bool assign(T& target) const {
    if constexpr (in_place<T>) {
      if (kind_ == &kind_of<T>) {
        std::memcpy(&target, bytes_, sizeof(T));
        return true;
      }
    }
    return holds_object() && object().assign(target);
  }

  // An Object holding the same value (a fresh box for a value kept in place).
  // The conversion serves copy-initialisation (`Object o = origin;`): written
  // `Object(origin)`, Object's own constructor would box the origin itself.
  Object to_object() const {
    if (kind_ == nullptr) return Object();
    if (holds_object()) return object();
    return kind_->to_object(bytes_);
  }
  operator Object() const { return to_object(); }

 private:
  static constexpr std::size_t capacity = 2 * sizeof(void*);
  template <class T>
  static constexpr bool in_place = std::is_trivially_copyable_v<T> && sizeof(T) <= capacity &&
                                   alignof(T) <= alignof(void*);

  // The kind of a value kept in place is told by the address of its type's
  // Kind: one per type in the program (the type's own type_info in it keeps
  // two kinds from ever being folded into one).
  struct Kind {
    const std::type_info* type;
    Object (*to_object)(const void*);
  };
  template <class T>
  static Object boxed(const void* p) {
    return make_object(*std::launder(static_cast<const T*>(p)));
  }
  template <class T>
  static constexpr Kind kind_of{&typeid(T), &boxed<T>};
  static constexpr Kind object_kind{&typeid(Object), nullptr};

  bool holds_object() const { return kind_ == &object_kind; }
  Object& object() { return *std::launder(reinterpret_cast<Object*>(bytes_)); }
  const Object& object() const { return *std::launder(reinterpret_cast<const Object*>(bytes_)); }

  const Kind* kind_ = nullptr;  // null: nothing
  alignas(void*) unsigned char bytes_[capacity]{};
};

template <class Surface_data>
class Dcel_info {
 public:
  using Surface = Surface_data;
  // One word in the record: most cells carry one or two surfaces, or none
  // while a merge builds them.
  using Surface_list = Compact_vector<Surface_data>;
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
  const Dcel_origin& origin(int i) const { return origin_[i]; }
  void set_origin(int i, const Dcel_origin& o) { origin_[i] = o; }
  void set_origin(int i, const Object& o) { origin_[i] = Dcel_origin(o); }
  template <class Handle>
    requires(!std::is_same_v<Handle, Object> && !std::is_same_v<Handle, Dcel_origin>)
  void set_origin(int i, const Handle& h) {
    origin_[i] = Dcel_origin(h);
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
    surfaces_.append(first, last);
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
  Dcel_origin origin_[2];
};

}  // namespace VESK
