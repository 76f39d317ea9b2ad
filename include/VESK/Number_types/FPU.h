#pragma once
// Control of the floating-point rounding mode for interval arithmetic.
//
// Protect_FPU_rounding switches the rounding mode for its lifetime and
// restores the mode it found, whatever that was, on every path out of its
// scope. The library runs in round-to-nearest everywhere except inside the
// constructors of lazy-number nodes, which hold one of these around a single
// interval operation; a guard that finds the mode it wants already in effect
// (an outer guard holds it) leaves the control register alone.
//
// On x86-64 the doubles are computed by SSE, whose rounding is the RC field
// of MXCSR alone: the guard reads and writes that register directly, which
// costs a few cycles where <cfenv> also rewrites the x87 control word behind
// a library call. FPU_rounding() reads the same register, so it tells the
// mode the interval arithmetic actually runs in (std::fegetround reads the
// x87 word, which the guard does not touch). Elsewhere both go through
// <cfenv>.
//
// The compiler knows nothing about the rounding mode: -frounding-math stops
// it from folding inexact operations, and FPU_barrier pins a value to a point
// of the program (it is taken as unknown there and ordered with every call
// and with the register accesses, which are volatile asm too), so that an
// operation is evaluated neither before the switch nor after the restore.

#include <cfenv>

namespace VESK {

inline void FPU_barrier(double& x) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("" : "+x"(x) : : "memory");
#else
  asm volatile("" : "+m"(x) : : "memory");
#endif
}

#if defined(__x86_64__) && defined(__SSE2__)
namespace fpu_detail {
// MXCSR's RC field is bits 13-14, in the order of the x87 field that
// <cfenv>'s FE_ constants encode at bits 10-11.
constexpr unsigned rounding_bits = 0x6000;
constexpr unsigned rounding_shift = 3;
static_assert((FE_UPWARD << rounding_shift) == 0x4000 &&
              (FE_TOWARDZERO << rounding_shift) == rounding_bits);

inline unsigned read_mxcsr() {
  unsigned csr;
  asm volatile("stmxcsr %0" : "=m"(csr) : : "memory");
  return csr;
}
inline void write_mxcsr(unsigned csr) { asm volatile("ldmxcsr %0" : : "m"(csr) : "memory"); }
}  // namespace fpu_detail

// The rounding mode of double arithmetic, as an FE_ constant.
inline int FPU_rounding() {
  return int((fpu_detail::read_mxcsr() & fpu_detail::rounding_bits) >> fpu_detail::rounding_shift);
}

class Protect_FPU_rounding {
 public:
  explicit Protect_FPU_rounding(int mode = FE_UPWARD) : saved_(fpu_detail::read_mxcsr()) {
    const unsigned wanted =
        (saved_ & ~fpu_detail::rounding_bits) | (unsigned(mode) << fpu_detail::rounding_shift);
    switched_ = wanted != saved_;
    if (switched_) fpu_detail::write_mxcsr(wanted);
  }
  // The register comes back as it was found, so the exception flags that
  // the guarded operations raised (inexact, overflow) go with it; those
  // raised before are kept.
  ~Protect_FPU_rounding() {
    if (switched_) fpu_detail::write_mxcsr(saved_);
  }
  Protect_FPU_rounding(const Protect_FPU_rounding&) = delete;
  Protect_FPU_rounding& operator=(const Protect_FPU_rounding&) = delete;

 private:
  unsigned saved_;
  bool switched_;
};
#else
inline int FPU_rounding() { return std::fegetround(); }

class Protect_FPU_rounding {
 public:
  explicit Protect_FPU_rounding(int mode = FE_UPWARD)
      : saved_(std::fegetround()), switched_(saved_ != mode) {
    if (switched_) std::fesetround(mode);
  }
  ~Protect_FPU_rounding() {
    if (switched_) std::fesetround(saved_);
  }
  Protect_FPU_rounding(const Protect_FPU_rounding&) = delete;
  Protect_FPU_rounding& operator=(const Protect_FPU_rounding&) = delete;

 private:
  int saved_;
  bool switched_;
};
#endif

}  // namespace VESK
