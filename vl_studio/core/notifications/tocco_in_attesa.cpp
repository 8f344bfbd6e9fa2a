#include "vl_studio/core/notifications/tocco_in_attesa.h"

namespace vl {

std::optional<QString> ToccoInAttesa::ricevi(const QString& payload, bool pronto)
{
    const QString trimmed = payload.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (pronto) {
        m_inAttesa.reset();
        return trimmed;
    }
    m_inAttesa = trimmed;
    return std::nullopt;
}

std::optional<QString> ToccoInAttesa::alPronto()
{
    std::optional<QString> payload = std::move(m_inAttesa);
    m_inAttesa.reset();
    return payload;
}

} // namespace vl
