#include "vl_studio/shared/motion/vel_movimento.h"

#include "platform/ui/motion.h"

namespace vl {

// The platform layer holds the one switch (set from the system's settings at start-up);
// the context is kept in the signature for callers that may one day scope it.
bool VelMovimento::ridotto(const QWidget*)
{
    return velplat::Motion::reducedMotion();
}

std::chrono::milliseconds VelMovimento::per(const QWidget*, std::chrono::milliseconds duration)
{
    return velplat::Motion::duration(duration);
}

} // namespace vl
