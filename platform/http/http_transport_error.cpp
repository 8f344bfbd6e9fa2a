#include "platform/http/http_transport_error.h"

namespace velplat {

HttpTransportError::HttpTransportError(HttpTransportKind kind, const QString& detail)
    : std::runtime_error(detail.toStdString())
    , m_kind(kind)
{
}

} // namespace velplat
