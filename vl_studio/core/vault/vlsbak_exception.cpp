#include "vl_studio/core/vault/vlsbak_exception.h"

namespace vl {

namespace {

QString testo(const QString& codice, const std::optional<QString>& messaggio)
{
    return QStringLiteral("VlsbakException(") + codice + QStringLiteral("): ") + messaggio.value_or(codice);
}

} // namespace

VlsbakException::VlsbakException(QString codice, std::optional<QString> messaggio)
    : std::runtime_error(testo(codice, messaggio).toStdString())
    , m_codice(std::move(codice))
    , m_messaggio(std::move(messaggio))
{
}

QString VlsbakException::toString() const
{
    return testo(m_codice, m_messaggio);
}

} // namespace vl
