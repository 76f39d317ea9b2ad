#pragma once
// Control of the floating-point rounding mode for interval arithmetic.
//
// Protect_FPU_rounding switches the rounding mode for its lifetime and
// restores the mode it found, whatever that was. The library runs in
// round-to-nearest everywhere except inside the constructors of lazy-number
// nodes, which hold one of these around a single interval operation.
//
// The compiler knows nothing about the rounding mode: -frounding-math stops
// it from folding inexact operations, and FPU_barrier pins a value to a point
// of the program (it is taken as unknown there and ordered with every call),
// so that an operation is evaluated neither before the switch nor after the
// restore.

#include <cfenv>

namespace VESK {

inline void FPU_barrier(double& x) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("" : "+x"(x) : : "memory");
#else
  asm volatile("" : "+m"(x) : : "memory");
#endif
}

class Protect_FPU_rounding {
 public:
  explicit Protect_FPU_rounding(int mode = FE_UPWARD) : saved_(std::fegetround()) {
    std::fesetround(mode);
  }
  ~Protect_FPU_rounding() { std::fesetround(saved_); }
  Protect_FPU_rounding(const Protect_FPU_rounding&) = delete;
  Protect_FPU_rounding& operator=(const Protect_FPU_rounding&) = delete;

 private:
  int saved_;
};

}  // namespace VESK
