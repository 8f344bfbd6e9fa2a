#include "vl_studio/core/dispositivi/chiavi_eccezioni.h"

namespace vl {

QString nomeDi(MotivoChiaviChiuse motivo)
{
    switch (motivo) {
    case MotivoChiaviChiuse::rareveDconosciuto: return QStringLiteral("rareveDconosciuto");
    case MotivoChiaviChiuse::rosterSenzaChiaviPubbliche: return QStringLiteral("rosterSenzaChiaviPubbliche");
    case MotivoChiaviChiuse::chiaviNonPronte: return QStringLiteral("chiaviNonPronte");
    case MotivoChiaviChiuse::codaNonPronta: return QStringLiteral("codaNonPronta");
    case MotivoChiaviChiuse::rosterNonPronto: return QStringLiteral("rosterNonPronto");
    case MotivoChiaviChiuse::dispositivoNonAttivo: return QStringLiteral("dispositivoNonAttivo");
    case MotivoChiaviChiuse::scrignoAssente: return QStringLiteral("scrignoAssente");
    }
    return QString();
}

namespace {

QString testoChiuse(MotivoChiaviChiuse motivo, const QString& messaggio)
{
    QString testo = QStringLiteral("ChiaviChiuseException(") + nomeDi(motivo);
    if (!messaggio.isEmpty())
        testo += QStringLiteral(": ") + messaggio;
    return testo + QLatin1Char(')');
}

QString testoRifiutoChiavi(const QString& codice, int status)
{
    return QStringLiteral("ChiaviRifiutoException(%1, stato: %2)").arg(codice).arg(status);
}

} // namespace

ChiaviChiuseException::ChiaviChiuseException(MotivoChiaviChiuse motivo, QString messaggio)
    : std::runtime_error(testoChiuse(motivo, messaggio).toStdString())
    , m_motivo(motivo)
    , m_messaggio(std::move(messaggio))
{
}

QString ChiaviChiuseException::toString() const
{
    return testoChiuse(m_motivo, m_messaggio);
}

ChiaviRifiutoException::ChiaviRifiutoException(QString codice, int status)
    : std::runtime_error(testoRifiutoChiavi(codice, status).toStdString())
    , m_codice(std::move(codice))
    , m_status(status)
{
}

QString ChiaviRifiutoException::toString() const
{
    return testoRifiutoChiavi(m_codice, m_status);
}

} // namespace vl
