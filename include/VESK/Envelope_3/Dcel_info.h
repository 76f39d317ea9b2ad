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
#include <utility>
#include <vector>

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
// Every record carries two origins, so an origin is 10 bytes with no
// alignment beyond 2: the value's first word, and the index of an entry that
// holds its type and its second word. The handles of one diagram's features
// share their second word (the end of the diagram's list), so a merge needs
// a few entries, shared by all its records and counted by them; an entry
// goes back when no origin uses it. Should the 65,533 entries ever run out,
// values go into Objects.
class Dcel_origin {
 public:
  Dcel_origin() = default;
  explicit Dcel_origin(const Object& o) { hold_object(o); }
  template <class T>
    requires(!std::is_same_v<T, Object> && !std::is_same_v<T, Dcel_origin>)
  explicit Dcel_origin(const T& v) {
    set(v);
  }
  Dcel_origin(const Dcel_origin& o) { copy_from(o); }
  Dcel_origin(Dcel_origin&& o) noexcept : entry_(o.entry_) {
    std::memcpy(word_, o.word_, word_size);
    o.entry_ = nothing;
  }
  Dcel_origin& operator=(const Dcel_origin& o) {
    if (this == &o) return *this;
    // The same entry (or both nothing): only the first word differs, and the
    // entry's count stays as it is.
    if (o.entry_ == entry_ && !holds_object()) {
      std::memcpy(word_, o.word_, word_size);
      return *this;
    }
    Dcel_origin copy(o);
    *this = std::move(copy);
    return *this;
  }
  Dcel_origin& operator=(Dcel_origin&& o) noexcept {
    if (this == &o) return *this;
    release();
    std::memcpy(word_, o.word_, word_size);
    entry_ = o.entry_;
    o.entry_ = nothing;
    return *this;
  }
  ~Dcel_origin() { release(); }

  // Makes this origin hold v, as assigning Dcel_origin(v) would. A merge
  // sets origin after origin to handles of one diagram: when the held entry
  // already has v's type and second word, only the first word changes.
  template <class T>
    requires(!std::is_same_v<T, Object> && !std::is_same_v<T, Dcel_origin>)
  void set(const T& v) {
    if constexpr (in_place<T>) {
      unsigned char bytes[capacity]{};
      std::memcpy(bytes, &v, sizeof(T));
      std::uint64_t high = 0;
      std::memcpy(&high, bytes + word_size, word_size);
      const Kind* kind = &kind_of<T>();
      if (entry_ > object_index) {
        const Entry& held = entries()[entry_];
        if (held.kind == kind && held.high == high) {
          std::memcpy(word_, bytes, word_size);
          return;
        }
      }
      const std::uint16_t e = intern(kind, high);
      if (e != nothing) {
        release();
        std::memcpy(word_, bytes, word_size);
        entry_ = e;
        return;
      }
    }
    hold_object(make_object(v));
  }

  bool is_empty() const { return entry_ == nothing || (holds_object() && object().is_empty()); }
  // Copies the held value into target when it is a T, as Object::assign.
  template <class T>
  bool assign(T& target) const {
    if constexpr (in_place<T>) {
      if (entry_ > object_index && entries()[entry_].kind == &kind_of<T>()) {
        unsigned char bytes[capacity];
        value_bytes(bytes);
        std::memcpy(&target, bytes, sizeof(T));
        return true;
      }
    }
    return holds_object() && object().assign(target);
  }
  // An Object holding the same value (a fresh box for a value kept in place).
  // The conversion serves copy-initialisation (`Object o = origin;`): written
  // `Object(origin)`, Object's own constructor would box the origin itself.
  Object to_object() const {
    if (entry_ == nothing) return Object();
    if (holds_object()) return object();
    unsigned char bytes[capacity];
    value_bytes(bytes);
    return entries()[entry_].kind->to_object(bytes);
  }
  operator Object() const { return to_object(); }

 private:
  static constexpr std::size_t word_size = sizeof(std::uint64_t);
  static constexpr std::size_t capacity = 2 * word_size;
  template <class T>
  static constexpr bool in_place = std::is_trivially_copyable_v<T> && sizeof(T) <= capacity;

  // The kind of a value kept in place: its type and how to box it. The type
  // is never read; it keeps two kinds with the same boxing code from being
  // folded into one object.
  struct Kind {
    const std::type_info* type;
    Object (*to_object)(const void*);
  };
  // A kind with a second word, held by `count` origins; free when kind is
  // null.
  struct Entry {
    const Kind* kind = nullptr;
    std::uint64_t high = 0;
    std::uint32_t count = 0;
  };
  static constexpr std::uint16_t nothing = 0;
  static constexpr std::uint16_t object_index = 1;
  static constexpr std::size_t max_entries = 65535;

  template <class T>
  static Object boxed(const void* p) {
    alignas(T) unsigned char v[sizeof(T)];
    std::memcpy(v, p, sizeof(T));
    return make_object(*std::launder(reinterpret_cast<const T*>(v)));
  }
  template <class T>
  static const Kind& kind_of() {
    static constexpr Kind kind{&typeid(T), &boxed<T>};
    return kind;
  }

  // Never freed, so that origins in records destroyed during static
  // destruction still find their entries.
  static std::vector<Entry>& entries() {
    static std::vector<Entry>* const table = new std::vector<Entry>(object_index + 1);
    return *table;
  }
  static std::vector<std::uint16_t>& free_entries() {
    static std::vector<std::uint16_t>* const list = new std::vector<std::uint16_t>();
    return *list;
  }
  // The last entries made or found: a merge sets origins of two diagrams
  // and three kinds of handle over and over.
  static std::uint16_t* recent() {
    static std::uint16_t last[8] = {};
    return last;
  }
  static std::uint16_t& recent_next() {
    static std::uint16_t next = 0;
    return next;
  }
  // The entry interned last, tried first: a merge sets the origins of one
  // diagram's features in runs.
  static std::uint16_t& last_hit() {
    static std::uint16_t hit = 0;
    return hit;
  }

  // The entry of (kind, high) with one more user; nothing when none is left.
  static std::uint16_t intern(const Kind* kind, std::uint64_t high) {
    std::vector<Entry>& t = entries();
    std::uint16_t& hit = last_hit();
    if (t[hit].kind == kind && t[hit].high == high) {
      ++t[hit].count;
      return hit;
    }
    const std::uint16_t* last = recent();
    for (int i = 0; i < 8; ++i) {
      Entry& e = t[last[i]];
      if (e.kind == kind && e.high == high) {
        ++e.count;
        hit = last[i];
        return hit;
      }
    }
    hit = intern_new(kind, high);
    return hit;
  }
  // Out of line: a merge finds its few entries among the recent ones.
  [[gnu::noinline]] static std::uint16_t intern_new(const Kind* kind, std::uint64_t high) {
    std::vector<Entry>& t = entries();
    std::size_t found = 0;
    for (std::size_t i = object_index + 1; i < t.size() && found == 0; ++i)
      if (t[i].kind == kind && t[i].high == high) found = i;
    if (found == 0) {
      if (!free_entries().empty()) {
        found = free_entries().back();
        free_entries().pop_back();
      } else if (t.size() < max_entries) {
        found = t.size();
        t.emplace_back();
      } else {
        return nothing;
      }
      t[found] = Entry{kind, high, 0};
    }
    ++t[found].count;
    recent()[recent_next()++ % 8] = std::uint16_t(found);
    return std::uint16_t(found);
  }
  static void drop(std::uint16_t e) {
    Entry& x = entries()[e];
    if (--x.count == 0) free_entry(e);
  }
  [[gnu::noinline]] static void free_entry(std::uint16_t e) {
    entries()[e].kind = nullptr;
    free_entries().push_back(e);
  }

  void value_bytes(unsigned char* bytes) const {
    std::memcpy(bytes, word_, word_size);
    std::memcpy(bytes + word_size, &entries()[entry_].high, word_size);
  }
  bool holds_object() const { return entry_ == object_index; }
  const Object& object() const {
    Object* o;
    std::memcpy(&o, word_, sizeof(o));
    return *o;
  }
  // Releases what was held only once the box is made.
  void hold_object(const Object& o) {
    Object* held = new Object(o);
    release();
    std::memcpy(word_, &held, sizeof(held));
    entry_ = object_index;
  }
  void copy_from(const Dcel_origin& o) {
    if (o.holds_object()) {
      hold_object(o.object());
    } else {
      std::memcpy(word_, o.word_, word_size);
      entry_ = o.entry_;
      if (entry_ != nothing) ++entries()[entry_].count;
    }
  }
  void release() {
    if (holds_object())
      delete &object();
    else if (entry_ != nothing)
      drop(entry_);
    entry_ = nothing;
  }

  unsigned char word_[word_size]{};
  std::uint16_t entry_ = nothing;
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
    origin_[i].set(h);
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
