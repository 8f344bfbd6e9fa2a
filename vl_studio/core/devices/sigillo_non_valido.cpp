#include "vl_studio/core/devices/sigillo_non_valido.h"

namespace vl {

SigilloNonValido::SigilloNonValido(const QString& codice)
    : std::runtime_error(("sigillo_non_valido:" + codice).toStdString())
    , m_codice(codice)
{
}

QString SigilloNonValido::toString() const
{
    return QStringLiteral("SigilloNonValido(sigillo_non_valido:") + m_codice + QLatin1Char(')');
}

} // namespace vl
