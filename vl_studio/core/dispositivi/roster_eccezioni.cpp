#include "vl_studio/core/dispositivi/roster_eccezioni.h"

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

QString testoChiuso(MotivoRosterChiuso motivo, const QString& messaggio)
{
    QString testo = QStringLiteral("RosterChiusoException(") + nomeDi(motivo);
    if (!messaggio.isEmpty())
        testo += QStringLiteral(": ") + messaggio;
    return testo + QLatin1Char(')');
}

QString testoRifiuto(const QString& codice, int status, const QString& motivo)
{
    return QStringLiteral("RosterRifiutoException(%1, stato: %2, motivo: %3)").arg(codice).arg(status).arg(motivo);
}

} // namespace

RosterChiusoException::RosterChiusoException(MotivoRosterChiuso motivo, QString messaggio)
    : std::runtime_error(testoChiuso(motivo, messaggio).toStdString())
    , m_motivo(motivo)
    , m_messaggio(std::move(messaggio))
{
}

QString RosterChiusoException::toString() const
{
    return testoChiuso(m_motivo, m_messaggio);
}

RosterRifiutoException::RosterRifiutoException(QString codice, int status, QString motivo)
    : std::runtime_error(testoRifiuto(codice, status, motivo).toStdString())
    , m_codice(std::move(codice))
    , m_status(status)
    , m_motivo(std::move(motivo))
{
}

QString RosterRifiutoException::toString() const
{
    return testoRifiuto(m_codice, m_status, m_motivo);
}

} // namespace vl
