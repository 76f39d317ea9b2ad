// The triangle surface traits over the lazy kernel, compiled once.

#include <VESK/Envelope_3/Env_triangle_traits_3_impl.h>

#include <iostream>

namespace VESK {

namespace detail_env {
void warn_triangle_projects_to_point() {
  std::cerr << "Env_triangle_traits_3: a triangle whose vertices project to one point has no "
               "minimization diagram and is skipped"
            << std::endl;
}
}  // namespace detail_env

template class Env_triangle_traits_3<Kernel>;
template bool intersect_in_common_plane<Kernel>(const Env_triangle_3<Kernel>&,
                                                const Env_triangle_3<Kernel>&);

}  // namespace VESK
