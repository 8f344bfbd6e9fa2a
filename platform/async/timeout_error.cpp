#include "platform/async/timeout_error.h"

#include <string>

namespace velplat {

TimeoutError::TimeoutError(std::chrono::milliseconds duration)
    : std::runtime_error("Operation timed out after " + std::to_string(duration.count()) + " ms")
    , m_duration(duration)
{
}

} // namespace velplat
