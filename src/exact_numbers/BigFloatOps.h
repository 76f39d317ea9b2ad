#pragma once
// Body-level operations of BigFloat, shared by its source files: each works
// on a fresh body that no other handle sees yet.

#include <VESK/KAVU/BigFloat.h>

namespace KAVU {

class BigFloatOps {
 public:
  static BigFloat fresh() { return BigFloat(new BigFloatBody); }
  static BigFloat make(const BigInt& m, std::uint32_t err, long exp) {
    BigFloat r = fresh();
    set(r, m, err, exp);
    return r;
  }
  static BigFloatBody& body(BigFloat& x) { return x.body(); }
  static void set(BigFloat& x, const BigInt& m, std::uint32_t err, long exp) {
    BigFloatBody& b = x.body();
    b.m = m;
    b.err = err;
    b.exp = static_cast<std::int32_t>(exp);
  }

  // Brings err below 2^16 by moving whole chunks out of m, then drops zero
  // chunks of an exact value.
  static void normalize(BigFloatBody& b);
  // Takes |bigErr| as the error, shifted with m into normal form.
  static void normalizeWithError(BigFloatBody& b, BigInt bigErr);
  static void dropTrailingZeroChunks(BigFloatBody& b);
};

}  // namespace KAVU
