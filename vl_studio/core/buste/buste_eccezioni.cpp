#include "vl_studio/core/buste/buste_eccezioni.h"

namespace vl {

namespace {

QString nomeBreve(MotivoBustaChiusa motivo)
{
    switch (motivo) {
    case MotivoBustaChiusa::chiaveEpocaMancante: return QStringLiteral("chiaveEpocaMancante");
    case MotivoBustaChiusa::cifratoTroppoGrande: return QStringLiteral("cifratoTroppoGrande");
    case MotivoBustaChiusa::contenutoVuoto: break;
    }
    return QStringLiteral("contenutoVuoto");
}

QString testoChiusa(MotivoBustaChiusa motivo, const QString& dettaglio)
{
    QString testo = QStringLiteral("BustaChiusaException(") + nomeBreve(motivo);
    if (!dettaglio.isEmpty())
        testo += QStringLiteral(": ") + dettaglio;
    return testo + QLatin1Char(')');
}

QString testoRifiuto(const QString& codice, int status)
{
    return QStringLiteral("BustaRifiutoException(%1, stato: %2)").arg(codice).arg(status);
}

} // namespace

QString nomeDi(MotivoBustaChiusa motivo)
{
    return QStringLiteral("MotivoBustaChiusa.") + nomeBreve(motivo);
}

BustaChiusaException::BustaChiusaException(MotivoBustaChiusa motivo, QString dettaglio)
    : std::runtime_error(testoChiusa(motivo, dettaglio).toStdString())
    , m_motivo(motivo)
    , m_dettaglio(std::move(dettaglio))
{
}

QString BustaChiusaException::toString() const
{
    return testoChiusa(m_motivo, m_dettaglio);
}

BustaRifiutoException::BustaRifiutoException(QString codice, int status)
    : std::runtime_error(testoRifiuto(codice, status).toStdString())
    , m_codice(std::move(codice))
    , m_status(status)
{
}

QString BustaRifiutoException::toString() const
{
    return testoRifiuto(m_codice, m_status);
}

} // namespace vl
