#include "vl_studio/core/errors/rifiuto_con_codice.h"

#include <utility>

namespace vl {

RifiutoConCodice::RifiutoConCodice(const QString& message, std::optional<int> statusCode,
                                   std::optional<QString> code)
    : std::runtime_error(message.toStdString())
    , m_statusCode(statusCode)
    , m_code(std::move(code))
{
}

} // namespace vl
