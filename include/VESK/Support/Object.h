#pragma once
// A shared, immutable holder of one value of any copyable type, for results
// whose type is only known at run time (an intersection that is a point, a
// segment or nothing; a located vertex, edge or face).
//
// - Every `Object` points at a box (a `Wrapper` of the held type) that is never
//   null; a default `Object` holds a box of its own with an `Object::empty`.
// - Copies share the box; the last handle to let go deletes it, and the held
//   value dies with it. The held value never changes.
// - Type tests are exact: a box holding a class derived from T does not hold a
//   T. All take-out operations test with one dynamic cast of the box.
// - Single-threaded: the share count is a plain int.

#include <type_traits>
#include <typeinfo>

namespace VESK {

// The base of every box. `count` is the number of handles sharing it.
class Ref_counted_virtual {
 public:
  Ref_counted_virtual() = default;
  Ref_counted_virtual(const Ref_counted_virtual&) = delete;
  Ref_counted_virtual& operator=(const Ref_counted_virtual&) = delete;

  virtual const std::type_info& type() const { return typeid(void); }
  virtual const void* value_ptr() const { return nullptr; }
  virtual ~Ref_counted_virtual() = default;

  void add_reference() { ++count; }
  // True when this was the last reference; the caller then deletes the box.
  bool remove_reference() { return --count == 0; }
  bool is_shared() const { return count > 1; }

 private:
  int count = 1;
};

template <class T>
class Wrapper : public Ref_counted_virtual {
  static_assert(std::is_same_v<T, std::remove_cv_t<T>> && !std::is_reference_v<T>,
                "a Wrapper holds a plain value type");

 public:
  explicit Wrapper(const T& value) : value_(value) {}

  const std::type_info& type() const override { return typeid(T); }
  const void* value_ptr() const override { return &value_; }

  T get() const { return value_; }

 private:
  T value_;
};

class Object;
template <class T>
const T* object_cast(const Object* o);

class Object {
 public:
  struct empty {};

  Object() : box_(new Wrapper<empty>(empty())) {}

  // Holds a copy of v. Explicit, so that no value turns into an Object unseen.
  template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Object>)
  explicit Object(const T& v) : box_(new Wrapper<std::remove_cv_t<T>>(v)) {}

  Object(const Object& o) : box_(o.box_) { box_->add_reference(); }

  // The other box gains its reference before this one loses its own, so that
  // self-assignment never deletes the box it keeps.
  Object& operator=(const Object& o) {
    o.box_->add_reference();
    release();
    box_ = o.box_;
    return *this;
  }

  ~Object() { release(); }

  // Copies the held value into `target` and returns true when it is a T;
  // otherwise returns false and leaves `target` as it was.
  template <class T>
  bool assign(T& target) const {
    const Wrapper<T>* w = checked_cast<T>();
    if (w == nullptr) return false;
    target = *static_cast<const T*>(w->value_ptr());
    return true;
  }

  bool is_empty() const { return checked_cast<empty>() != nullptr; }

 private:
  template <class T>
  friend const T* object_cast(const Object* o);

  // The cast runs under a catch-all: a run-time type test that raises means the
  // program was built without usable type information, and nothing can go on.
  template <class T>
  const Wrapper<T>* checked_cast() const {
    try {
      return dynamic_cast<const Wrapper<T>*>(box_);
    } catch (...) {
      rtti_failure();
    }
  }

  // Writes "ERROR : YOUR COMPILER MUST SUPPORT RTTI" to the error stream and aborts.
  [[noreturn]] static void rtti_failure();

  void release() {
    if (box_->remove_reference()) delete box_;
  }

  Ref_counted_virtual* box_;
};

template <class T>
Object make_object(const T& v) {
  return Object(v);
}

template <class T>
bool assign(T& target, const Object& o) {
  return o.assign(target);
}

class Bad_object_cast : public std::bad_cast {
 public:
  ~Bad_object_cast() override = default;
  const char* what() const noexcept override {
    return "VESK::bad_object_cast: failed conversion using VESK::object_cast";
  }
};

// The held T, or null when the Object holds another type (or o is null).
template <class T>
const T* object_cast(const Object* o) {
  if (o == nullptr) return nullptr;
  const Wrapper<T>* w = dynamic_cast<const Wrapper<T>*>(o->box_);
  if (w == nullptr) return nullptr;
  return static_cast<const T*>(w->value_ptr());
}

// A copy of the held T; throws Bad_object_cast when the Object holds another type.
template <class T>
T object_cast(const Object& o) {
  const T* p = object_cast<T>(&o);
  if (p == nullptr) throw Bad_object_cast();
  return *p;
}

}  // namespace VESK
