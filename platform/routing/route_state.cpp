#include "platform/routing/route_state.h"

#include "platform/async/exception_text.h"

namespace velplat {

QString RouteState::errorMessage() const
{
    return exceptionText(error);
}

} // namespace velplat
