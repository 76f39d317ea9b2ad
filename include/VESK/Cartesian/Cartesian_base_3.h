#pragma once
// The 3D part of the Cartesian kernel: the object types over kernel K and
// the kernel's 3D predicates and constructions (static members).

namespace VESK {

template <class K, class NT>
struct Cartesian_base_3 {};

}  // namespace VESK
