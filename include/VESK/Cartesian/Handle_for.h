#pragma once
// A shared, reference-counted, immutable record: the representation of every
// planar kernel object. The handle always points to a record (there is no
// null object); the record holds the values followed by an int count.
//
// Copying shares the record (count + 1). Assignment takes the other record
// first (count + 1) and only then releases its own, so self-assignment is
// safe. Releasing at count 1 destroys the values (in reverse order of
// declaration) and frees the record. There is no move: a moved-from handle
// would have no record, so moves are copies.
//
// Counts are plain ints: the system has one thread. Records come from one
// slab pool per record type (KAVU/BlockPool.h): a point or a line is made
// for nearly every vertex and edge, and the heap's header and rounding would
// add a third to each.

#include <VESK/KAVU/BlockPool.h>

#include <type_traits>
#include <utility>

namespace VESK {

// GCC 12 reports -Wuse-after-free where several handles of one record are
// released in one function after inlining: it cannot see that the count was
// at least 2 for all but the last.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

template <class T>
class Handle_for {
  struct Rep : KAVU::Pooled<Rep, KAVU::SlabPool> {
    T value;
    int count;
    template <class... A>
    explicit Rep(A&&... a) : value{std::forward<A>(a)...}, count(1) {}
  };

 public:
  template <class... A>
    requires(!(sizeof...(A) == 1 &&
               (std::is_same_v<std::remove_cvref_t<A>, Handle_for> && ...)))
  explicit Handle_for(A&&... a) : rep_(new Rep(std::forward<A>(a)...)) {}

  Handle_for(const Handle_for& o) : rep_(o.rep_) { ++rep_->count; }

  Handle_for& operator=(const Handle_for& o) {
    ++o.rep_->count;
    release();
    rep_ = o.rep_;
    return *this;
  }

  ~Handle_for() { release(); }

  const T& value() const { return rep_->value; }

  // Copy-on-write assignment of freshly computed values: in place when no
  // other handle sees the record, else into a new record of count 1.
  template <class... A>
  void assign_values(A&&... a) {
    if (rep_->count < 2) {
      rep_->value = T{std::forward<A>(a)...};
    } else {
      Rep* fresh = new Rep(std::forward<A>(a)...);
      --rep_->count;
      rep_ = fresh;
    }
  }

  bool identical(const Handle_for& o) const { return rep_ == o.rep_; }
  const void* id() const { return rep_; }
  int use_count() const { return rep_->count; }

 private:
  void release() {
    if (--rep_->count == 0) delete rep_;
  }

  Rep* rep_;
};

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

}  // namespace VESK
