#include "vl_studio/core/utils/file_errors.h"

namespace vl {

SystemOpenError::SystemOpenError(const QString& path)
    : std::runtime_error("the system could not open the file " + path.toStdString())
    , m_path(path)
{
}

UnsupportedOperationError::UnsupportedOperationError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

} // namespace vl
