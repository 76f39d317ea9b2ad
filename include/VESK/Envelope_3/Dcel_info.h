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
// in an Object of their own on the heap (rare: the merge sets handles).
//
// Every record carries two origins, so an origin is 17 bytes with no
// alignment: the value's bytes, copied in and out with memcpy, and the index
// of its kind in a table filled as kinds are first met.
class Dcel_origin {
 public:
  Dcel_origin() = default;
  explicit Dcel_origin(const Object& o) { hold_object(o); }
  template <class T>
    requires(!std::is_same_v<T, Object> && !std::is_same_v<T, Dcel_origin>)
  explicit Dcel_origin(const T& v) {
    if constexpr (in_place<T>) {
      kind_ = index_of<T>();
      std::memcpy(bytes_, &v, sizeof(T));
    } else {
      hold_object(make_object(v));
    }
  }
  Dcel_origin(const Dcel_origin& o) { copy_from(o); }
  Dcel_origin& operator=(const Dcel_origin& o) {
    if (this == &o) return *this;
    release();
    copy_from(o);
    return *this;
  }
  ~Dcel_origin() { release(); }

  bool is_empty() const { return kind_ == nothing || (holds_object() && object().is_empty()); }
  // Copies the held value into target when it is a T, as Object::assign.
  template <class T>
  bool assign(T& target) const {
    if constexpr (in_place<T>) {
      if (kind_ != nothing && kind_ == index_of<T>()) {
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
    if (kind_ == nothing) return Object();
    if (holds_object()) return object();
    return kinds()[kind_]->to_object(bytes_);
  }
  operator Object() const { return to_object(); }

 private:
  static constexpr std::size_t capacity = 2 * sizeof(void*);
  template <class T>
  static constexpr bool in_place = std::is_trivially_copyable_v<T> && sizeof(T) <= capacity;

  // The kind of a value kept in place: its type and how to box it.
  struct Kind {
    const std::type_info* type;
    Object (*to_object)(const void*);
  };
  static constexpr std::uint8_t nothing = 0;
  static constexpr std::uint8_t object_index = 1;
  static constexpr std::size_t max_kinds = 256;

  template <class T>
  static Object boxed(const void* p) {
    alignas(T) unsigned char v[sizeof(T)];
    std::memcpy(v, p, sizeof(T));
    return make_object(*std::launder(reinterpret_cast<const T*>(v)));
  }
  static const Kind** kinds() {
    static const Kind* table[max_kinds] = {};
    return table;
  }
  // A kind's index, given the first time the kind is met; one per type in
  // the program.
  template <class T>
  static std::uint8_t index_of() {
    static constexpr Kind kind{&typeid(T), &boxed<T>};
    static const std::uint8_t index = enter(&kind);
    return index;
  }
  static std::uint8_t enter(const Kind* k) {
    static std::size_t used = object_index + 1;
    if (used == max_kinds) throw std::logic_error("Dcel_origin: too many kinds of origin");
    kinds()[used] = k;
    return std::uint8_t(used++);
  }

  bool holds_object() const { return kind_ == object_index; }
  const Object& object() const {
    Object* o;
    std::memcpy(&o, bytes_, sizeof(o));
    return *o;
  }
  void hold_object(const Object& o) {
    Object* held = new Object(o);
    std::memcpy(bytes_, &held, sizeof(held));
    kind_ = object_index;
  }
  void copy_from(const Dcel_origin& o) {
    if (o.holds_object()) {
      hold_object(o.object());
    } else {
      std::memcpy(bytes_, o.bytes_, capacity);
      kind_ = o.kind_;
    }
  }
  void release() {
    if (holds_object()) delete &object();
    kind_ = nothing;
  }

  unsigned char bytes_[capacity]{};
  std::uint8_t kind_ = nothing;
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

  Envelope_decision decision() const { return Envelope_decision(decision_); }
  void set_decision(Envelope_decision d) { decision_ = std::int8_t(d); }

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
  // Ordered so that the unaligned origins follow the two bytes, and a
  // deriving record's flag word can take the tail padding.
  Surface_list surfaces_;
  bool is_data_set_ = false;
  std::int8_t decision_ = std::int8_t(Envelope_decision::UNDECIDED);
  Dcel_origin origin_[2];
};

}  // namespace VESK
