#include "vl_studio/core/devices/roster_eccezioni.h"

namespace vl {

QString nomeDi(MotivoRosterChiuso motivo)
{
    switch (motivo) {
    case MotivoRosterChiuso::scrignoAssente: return QStringLiteral("scrignoAssente");
    case MotivoRosterChiuso::rareveDconosciuto: return QStringLiteral("rareveDconosciuto");
    case MotivoRosterChiuso::registroNonPronto: return QStringLiteral("registroNonPronto");
    }
    return QString();
}

namespace {

QString testoRifiutoRoster(const QString& codice, int status, const QString& motivo)
{
    return QStringLiteral("RosterRifiutoException(%1, stato: %2, motivo: %3)").arg(codice).arg(status).arg(motivo);
}

} // namespace

RosterRifiutoException::RosterRifiutoException(QString codice, int status, QString motivo)
    : std::runtime_error(testoRifiutoRoster(codice, status, motivo).toStdString())
    , m_codice(std::move(codice))
    , m_status(status)
    , m_motivo(std::move(motivo))
{
}

QString RosterRifiutoException::toString() const
{
    return testoRifiutoRoster(m_codice, m_status, m_motivo);
}

} // namespace vl
