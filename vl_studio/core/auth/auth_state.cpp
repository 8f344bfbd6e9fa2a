#include "vl_studio/core/auth/auth_state.h"

namespace vl {

const AuthState& AuthState::signedOut()
{
    static const AuthState state;
    return state;
}

} // namespace vl
