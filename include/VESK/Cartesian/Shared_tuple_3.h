#pragma once
// The shared records of the spatial kernel objects and the handle that holds
// one. A record is built with count 1 and never changed afterwards; copying a
// handle adds one to the count, assignment takes the other record before it
// lets go of its own (so self-assignment is safe), and the last handle frees
// the record, whose values are destroyed last one first. A handle always
// points to a record.

#include <cstdint>
#include <utility>

namespace VESK::detail_3 {

template <class A, class B>
struct Tuple_2 {
  A first;
  B second;
  std::uint32_t count = 1;
};

template <class T>
struct Tuple_3 {
  T e[3];
  std::uint32_t count = 1;
};

template <class T>
struct Tuple_4 {
  T e[4];
  std::uint32_t count = 1;
};

// GCC 12 reports a use after free when one record is held twice in another
// record (a segment from p to p) and the two are released in a row: it does
// not see that the first release only counts down.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

template <class Rec>
class Shared_handle {
 public:
  // A new record of the given values, count 1.
  template <class... Values>
  explicit Shared_handle(std::in_place_t, Values&&... values)
      : rep_(new Rec{std::forward<Values>(values)...}) {}
  Shared_handle(const Shared_handle& other) : rep_(other.rep_) { ++rep_->count; }
  Shared_handle& operator=(const Shared_handle& other) {
    ++other.rep_->count;
    release();
    rep_ = other.rep_;
    return *this;
  }
  ~Shared_handle() { release(); }

  const Rec& rep() const { return *rep_; }
  bool identical(const Shared_handle& other) const { return rep_ == other.rep_; }
  std::uint32_t use_count() const { return rep_->count; }

 private:
  void release() {
    if (rep_->count > 1)
      --rep_->count;
    else
      delete rep_;
  }

  Rec* rep_;
};

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

}  // namespace VESK::detail_3
