// The plane surface traits over the lazy kernel, compiled once.

#include <VESK/Envelope_3/Env_plane_traits_3_impl.h>

namespace VESK {

template class Env_plane_traits_3<Kernel>;

}  // namespace VESK
