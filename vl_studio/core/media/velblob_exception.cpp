#include "vl_studio/core/media/velblob_exception.h"

namespace vl {

VelblobException::VelblobException(QString code, QString message)
    : std::runtime_error((code + QStringLiteral(": ") + message).toStdString())
    , m_code(std::move(code))
    , m_message(std::move(message))
{
}

QString VelblobException::toString() const
{
    return QStringLiteral("VelblobException(") + m_code + QStringLiteral("): ") + m_message;
}

} // namespace vl
