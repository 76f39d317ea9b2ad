// The sphere surface traits over the exact-real library, compiled once.

#include <VESK/Envelope_3/Env_sphere_traits_3_impl.h>

namespace VESK {

template class Env_sphere_traits_3<
    Conic_traits_2<Rational_kernel, Algebraic_kernel, KAVU_algebraic_number_traits>>;
template Sign sign_of_a_plus_b_sqrt_c(const KAVU::Expr&, const KAVU::Expr&, const KAVU::Expr&);
template Sign sign_of_a_plus_b_sqrt_c_plus_d_sqrt_e(const KAVU::Expr&, const KAVU::Expr&,
                                                    const KAVU::Expr&, const KAVU::Expr&,
                                                    const KAVU::Expr&);

}  // namespace VESK
