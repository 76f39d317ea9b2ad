#pragma once
// The operation tags of the sum and difference nodes: function objects over
// any number type of the library with + and - (BigRat, RealValue).

namespace KAVU {

struct Add {
  template <class T>
  T operator()(const T& x, const T& y) const { return x + y; }
};

struct Sub {
  template <class T>
  T operator()(const T& x, const T& y) const { return x - y; }
  template <class T>
  T operator()(const T& x) const { return -x; }
};

}  // namespace KAVU
