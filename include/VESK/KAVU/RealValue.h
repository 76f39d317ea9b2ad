#pragma once
// The number of an expression leaf and of every node's approximation: a
// reference-counted handle to a RealRep. Mixed arithmetic promotes both
// operands to the cheapest common kind: two longs stay long while the result
// fits (else BigInt), a BigRat operand makes the result rational when both
// are exact, and an inexact operand makes it a BigFloat.
//
// Division is not checked for a zero divisor: the quotient node tests the
// divisor's sign first.

#include <VESK/KAVU/RealRep.h>

#include <iosfwd>

namespace KAVU {

class RealValue {
 public:
  RealValue() : RealValue(0) {}
  RealValue(int v);
  // Beyond 32 bits, a BigInt.
  RealValue(long v);
  // A non-finite double throws std::domain_error.
  RealValue(double v);
  RealValue(const BigInt& v);
  RealValue(const BigRat& v);
  RealValue(const BigFloat& v);
  // Takes over a new representation (count 1).
  explicit RealValue(RealRep* rep) : rep_(rep) {}
  RealValue(const RealValue& o) noexcept : rep_(o.rep_) { ++rep_->refCount; }
  RealValue& operator=(const RealValue& o) noexcept {
    if (rep_ == o.rep_) return *this;
    release();
    rep_ = o.rep_;
    ++rep_->refCount;
    return *this;
  }
  ~RealValue() { release(); }

  // The long 0 shared by every expression node until it has a value.
  static const RealValue& zero();

  const RealRep& rep() const { return *rep_; }
  int kind() const { return rep_->kind(); }
  int sign() const { return rep_->sign(); }
  bool isExact() const { return rep_->isExact(); }

  RealValue approx(const extLong& r, const extLong& a) const { return RealValue(rep_->approx(r, a)); }
  RealValue sqrt(const extLong& a) const { return RealValue(rep_->sqrt(a)); }
  RealValue sqrt(const extLong& a, const BigFloat& start) const { return RealValue(rep_->sqrt(a, start)); }
  // The stored bit position when exact, else that of the interval's ends.
  extLong lowerMostSignificantBit() const;
  extLong upperMostSignificantBit() const;

  RealValue operator-() const { return rep_->negate(); }

 private:
  void release() {
    if (--rep_->refCount == 0) delete rep_;
  }

  RealRep* rep_;
};

RealValue operator+(const RealValue& x, const RealValue& y);
RealValue operator-(const RealValue& x, const RealValue& y);
RealValue operator*(const RealValue& x, const RealValue& y);
// x / y to relative precision R where the quotient is a BigFloat.
RealValue divide(const RealValue& x, const RealValue& y, const extLong& R);
// The sign of x - y.
int compare(const RealValue& x, const RealValue& y);

std::ostream& operator<<(std::ostream& os, const RealValue& x);

// ceil(x log2 5) from x's value field.
extLong ceilTimesLog2Of5(const extLong& x);

}  // namespace KAVU
