#include "platform/sqlite/sqlite_error.h"

namespace velplat {

SqliteError::SqliteError(QString operation, int code, int extendedCode, QString message)
    : std::runtime_error(QStringLiteral("sqlite %1 failed (%2): %3").arg(operation).arg(extendedCode).arg(message).toStdString())
    , m_operation(std::move(operation))
    , m_code(code)
    , m_extendedCode(extendedCode)
    , m_message(std::move(message))
{
}

} // namespace velplat
