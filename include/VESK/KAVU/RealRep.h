#pragma once
// One number of one of five kinds behind the RealValue handle: long (0),
// double (1), BigInt (2), BigRat (3) or BigFloat (4). A representation
// answers what root bounds and precision escalation ask of a number (bit
// positions, factors of 2 and 5, exactness, error exponents), converts
// between kinds, approximates and takes square roots. It is immutable and
// reference-counted by its handles; only a BigFloat can be inexact.
//
// The long kind holds a 32-bit value; a long beyond that range is held as a
// BigInt by the handle's constructor.

#include <VESK/KAVU/BigFloat.h>
#include <VESK/KAVU/BigInt.h>
#include <VESK/KAVU/BigRat.h>
#include <VESK/KAVU/BlockPool.h>
#include <VESK/KAVU/extLong.h>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <type_traits>

namespace KAVU {

class RealValue;

class RealRep {
 public:
  explicit RealRep(const extLong& msb) : mostSignificantBit(msb) {}
  RealRep(const RealRep&) = delete;
  RealRep& operator=(const RealRep&) = delete;
  virtual ~RealRep() = default;

  virtual int kind() const = 0;
  virtual long toLong() const = 0;  // in the 32-bit range
  virtual double toDouble() const = 0;
  virtual BigInt toBigInt() const = 0;
  virtual BigRat toBigRat() const = 0;
  virtual BigFloat toBigFloat() const = 0;
  virtual BigFloat approx(const extLong& r, const extLong& a) const = 0;
  virtual RealValue negate() const = 0;
  virtual bool isExact() const = 0;
  virtual int sign() const = 0;
  virtual bool isZero() const = 0;
  virtual BigFloat sqrt(const extLong& a, const BigFloat& start) const = 0;
  virtual BigFloat sqrt(const extLong& a) const = 0;
  // Bounds of the exponents of 2 and 5 and of the logarithms of the parts
  // prime to 2 and 5, numerator and denominator side; all start at 0.
  virtual void factorBounds(extLong& u25, extLong& l25, extLong& v2p, extLong& v2m, extLong& v5p,
                            extLong& v5m) const = 0;
  virtual extLong floorLog2Error() const = 0;  // minus infinity when exact
  virtual extLong ceilLog2Error() const = 0;
  virtual int constantOne() const = 0;
  virtual long bitLengthPlusOne() const = 0;
  virtual long bitLengthAtLeastOne() const = 0;
  // Width and scientific flag matter for the BigFloat kind only.
  virtual std::string toString(unsigned long width, bool scientific) const = 0;
  virtual void print(std::ostream& os) const = 0;

  // floor(log2 |value|), minus infinity for 0.
  const extLong mostSignificantBit;
  int refCount = 1;
};

template <class T>
class Realbase_for final : public RealRep, public Pooled<Realbase_for<T>> {
  static_assert(std::is_same_v<T, long> || std::is_same_v<T, double> || std::is_same_v<T, BigInt> ||
                std::is_same_v<T, BigRat> || std::is_same_v<T, BigFloat>);

 public:
  using Value = std::conditional_t<std::is_same_v<T, long>, std::int32_t, T>;

  explicit Realbase_for(const Value& v);
  const Value& value() const { return value_; }

  int kind() const override;
  long toLong() const override;
  double toDouble() const override;
  BigInt toBigInt() const override;
  BigRat toBigRat() const override;
  BigFloat toBigFloat() const override;
  BigFloat approx(const extLong& r, const extLong& a) const override;
  RealValue negate() const override;
  bool isExact() const override;
  int sign() const override;
  bool isZero() const override;
  BigFloat sqrt(const extLong& a, const BigFloat& start) const override;
  BigFloat sqrt(const extLong& a) const override;
  void factorBounds(extLong& u25, extLong& l25, extLong& v2p, extLong& v2m, extLong& v5p,
                    extLong& v5m) const override;
  extLong floorLog2Error() const override;
  extLong ceilLog2Error() const override;
  int constantOne() const override { return 1; }
  long bitLengthPlusOne() const override;
  long bitLengthAtLeastOne() const override;
  std::string toString(unsigned long width, bool scientific) const override;
  void print(std::ostream& os) const override;

 private:
  Value value_;
};

extern template class Realbase_for<long>;
extern template class Realbase_for<double>;
extern template class Realbase_for<BigInt>;
extern template class Realbase_for<BigRat>;
extern template class Realbase_for<BigFloat>;

}  // namespace KAVU
