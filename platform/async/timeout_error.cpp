#include "platform/async/timeout_error.h"

#include <string>

namespace velplat {

TimeoutError::TimeoutError(std::chrono::milliseconds duration)
    : std::runtime_error("Operation timed out after " + std::to_string(duration.count()) + " ms")
    , m_duration(duration)
{
}

} // namespace velplat

#include "platform/async/with_timeout.h"

namespace velplat::detail {

QString describeLateFailure(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

} // namespace velplat::detail
