// The value holder: sharing, exact type tests and the two take-out forms.

#include <VESK/Support/Object.h>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace {

using VESK::Bad_object_cast;
using VESK::make_object;
using VESK::Object;
using VESK::object_cast;

// Every instance registers itself; destroying one that is not alive (a second
// destruction) or leaving one alive is a fault the tests report.
class Counted {
 public:
  // A function-local static is one set for the whole process, so entries left by an earlier test
  // would still be counted; a test that checks sizes clears it first.
  static std::set<const Counted*>& alive() {
    static std::set<const Counted*> s;
    return s;
  }
  static int& double_destructions() {
    static int n = 0;
    return n;
  }

  explicit Counted(int v) : v_(v) { alive().insert(this); }
  // A copy has its own address and must register too, or its destruction would count as a double
  // one. Declaring this constructor also suppresses the implicit move, so a temporary passed on is
  // copied and registered here.
  Counted(const Counted& o) : v_(o.v_) { alive().insert(this); }
  // Only the value changes; both objects are already registered and stay so.
  Counted& operator=(const Counted& o) {
    v_ = o.v_;
    return *this;
  }
  ~Counted() {
    // erase returns how many entries it removed: 1 for a live instance, 0 when this address has
    // already gone.
    if (alive().erase(this) != 1) ++double_destructions();
  }
  int value() const { return v_; }

 private:
  int v_;
};

struct Base {
  int b = 1;
};
struct Derived : Base {
  int d = 2;
};

TEST(Object, counted_value_is_destroyed_exactly_once_through_copies_and_self_assignment) {
  Counted::alive().clear();
  Counted::double_destructions() = 0;
  {
    Object a = make_object(Counted(7));
    // Counted(7) and the boxed copy are both alive during the call; the temporary dies at the end
    // of that statement, which leaves 1.
    ASSERT_EQ(Counted::alive().size(), 1u) << "only the boxed copy outlives make_object";
    Object b(a);
    Object c;
    c = b;
    // Assigning a handle to itself must leave the share count as it was. One release too many
    // would destroy the value early, once b and a let go below.
    c = c;
    const Object& alias = c;
    c = alias;
    a = a;
    EXPECT_EQ(Counted::alive().size(), 1u) << "copies share the box";
    {
      Object first = make_object(Counted(8));
      Object second = first;
      first = Object();  // the copy keeps the value alive
      EXPECT_EQ(object_cast<Counted>(second).value(), 8);
      // The boxes of 7 and 8 are both alive here; leaving the scope drops second, the last handle
      // of 8, and the count returns to 1.
      EXPECT_EQ(Counted::alive().size(), 2u);
    }
    EXPECT_EQ(Counted::alive().size(), 1u);
    b = Object();
    a = Object();
    EXPECT_EQ(object_cast<Counted>(c).value(), 7);
    EXPECT_EQ(Counted::alive().size(), 1u) << "the last handle keeps the box";
    // The box of 9 exists before c lets go of 7, so two values are briefly alive; the count is
    // read after the statement, when only 9 remains.
    c = make_object(Counted(9));  // releases the box of 7
    EXPECT_EQ(Counted::alive().size(), 1u);
    EXPECT_EQ(object_cast<Counted>(c).value(), 9);
  }
  EXPECT_TRUE(Counted::alive().empty());
  EXPECT_EQ(Counted::double_destructions(), 0);
}

TEST(Object, default_object_is_empty_and_holds_nothing_else) {
  Object o;
  EXPECT_TRUE(o.is_empty());
  int i = 5;
  EXPECT_FALSE(o.assign(i));
  EXPECT_EQ(i, 5);
  EXPECT_THROW(object_cast<int>(o), Bad_object_cast);
  EXPECT_EQ(object_cast<int>(&o), nullptr);
  // Emptiness is a held type, not a missing value: a default Object answers to Object::empty.
  // Hence make_object(0) is not empty, while boxing an Object::empty gives an empty object.
  EXPECT_NE(object_cast<Object::empty>(&o), nullptr);

  EXPECT_FALSE(make_object(0).is_empty());
  EXPECT_TRUE(make_object(Object::empty()).is_empty());
  Object other;
  EXPECT_NE(object_cast<Object::empty>(&o), object_cast<Object::empty>(&other))
      << "every default Object has a box of its own";
}

TEST(Object, failed_assign_leaves_the_target_unchanged) {
  // id, held value, and what assigning it to each target must give.
  struct Case {
    const char* id;
    Object held;
    bool to_int, to_long, to_string, to_base, to_derived;
  };
  // Each row sets at most one flag, since only the exact type matches: an int does not go into a
  // long, nor a Derived into a Base.
  const Case cases[] = {
      {"empty", Object(), false, false, false, false, false},
      {"int", make_object(3), true, false, false, false, false},
      {"long", make_object(3L), false, true, false, false, false},
      {"string", make_object(std::string("abc")), false, false, true, false, false},
      {"base", make_object(Base{}), false, false, false, true, false},
      {"derived", make_object(Derived{}), false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    int i = -1;
    long l = -1;
    std::string s = "old";
    Base b;
    // Base starts with b = 1, the very value the held Base carries, so it is overwritten with -1
    // to tell a successful assign from a failed one. The same goes for d, whose default is 2.
    b.b = -1;
    Derived d;
    d.d = -1;
    EXPECT_EQ(c.held.assign(i), c.to_int);
    // The free form takes the target first and is found through its Object argument, as no using
    // declaration names it.
    EXPECT_EQ(assign(l, c.held), c.to_long);
    EXPECT_EQ(c.held.assign(s), c.to_string);
    EXPECT_EQ(c.held.assign(b), c.to_base) << "a derived value is not a base value";
    EXPECT_EQ(c.held.assign(d), c.to_derived);
    EXPECT_EQ(i, c.to_int ? 3 : -1);
    EXPECT_EQ(l, c.to_long ? 3L : -1L);
    EXPECT_EQ(s, c.to_string ? "abc" : "old");
    EXPECT_EQ(b.b, c.to_base ? 1 : -1);
    EXPECT_EQ(d.d, c.to_derived ? 2 : -1);
  }
}

// The pointer form is null exactly when the value form throws, and otherwise
// both give the held value.
template <class T>
void expect_forms_agree(const Object& o, const char* id) {
  SCOPED_TRACE(std::string(id) + " as " + typeid(T).name());
  const T* p = object_cast<T>(&o);
  bool threw = false;
  try {
    T v = object_cast<T>(o);
    // A null p here means the two forms disagree; the assertion then returns from this helper
    // before p is dereferenced.
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(v == *p);
  } catch (const Bad_object_cast&) {
    threw = true;
  }
  EXPECT_EQ(threw, p == nullptr);
}

TEST(Object, pointer_form_is_null_exactly_when_value_form_throws) {
  // The entries are near neighbours, such as 1 and 1u or a C string and a std::string, which an
  // implicit conversion would accept but an exact type test must not.
  const std::pair<const char*, Object> objects[] = {
      {"empty", Object()},
      {"int", make_object(1)},
      {"unsigned", make_object(1u)},
      {"const-char-pointer", make_object(static_cast<const char*>("x"))},
      {"string", make_object(std::string("x"))},
      {"int-unsigned-pair", make_object(std::make_pair(1, 2u))},
  };
  for (const auto& [id, o] : objects) {
    expect_forms_agree<int>(o, id);
    expect_forms_agree<unsigned>(o, id);
    expect_forms_agree<const char*>(o, id);
    expect_forms_agree<std::string>(o, id);
    expect_forms_agree<std::pair<int, unsigned>>(o, id);
    expect_forms_agree<std::pair<int, int>>(o, id);
  }
  // A null Object pointer yields null instead of being dereferenced.
  EXPECT_EQ(object_cast<int>(static_cast<const Object*>(nullptr)), nullptr);
}

TEST(Object, derived_value_does_not_match_its_base) {
  Object o = make_object(Derived{});
  EXPECT_EQ(object_cast<Base>(&o), nullptr);
  EXPECT_THROW(object_cast<Base>(o), Bad_object_cast);
  ASSERT_NE(object_cast<Derived>(&o), nullptr);
  EXPECT_EQ(object_cast<Derived>(o).d, 2);
}

TEST(Object, bad_object_cast_is_a_bad_cast_with_its_text) {
  try {
    object_cast<double>(make_object(1));
    FAIL() << "no exception";
  } catch (const std::bad_cast& e) {
    EXPECT_STREQ(e.what(), "VESK::bad_object_cast: failed conversion using VESK::object_cast");
    // The exception was caught as std::bad_cast, so the dynamic_cast checks that the thrown object
    // really is a Bad_object_cast.
    EXPECT_NE(dynamic_cast<const Bad_object_cast*>(&e), nullptr);
  }
}

TEST(Object, copies_share_one_immutable_value) {
  Object a = make_object(std::string("shared"));
  Object b = a;
  // Equal addresses show that a and b refer to one stored string, not to two equal ones.
  EXPECT_EQ(object_cast<std::string>(&a), object_cast<std::string>(&b));
  std::string taken = object_cast<std::string>(a);
  taken += "!";
  EXPECT_EQ(object_cast<std::string>(b), "shared") << "a taken copy does not write through";
}

}  // namespace
