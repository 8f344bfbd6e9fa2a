#include "vl_studio/core/devices/secure_key_unavailable_exception.h"

namespace vl {

SecureKeyUnavailableException::SecureKeyUnavailableException(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

QString SecureKeyUnavailableException::toString() const
{
    return QStringLiteral("SecureKeyUnavailableException(") + m_message + QLatin1Char(')');
}

} // namespace vl
