#pragma once
// The 2D part of the Cartesian kernel: the object types over kernel K and
// the kernel's 2D predicates and constructions (static members).

namespace VESK {

template <class K, class NT>
struct Cartesian_base_2 {};

}  // namespace VESK
