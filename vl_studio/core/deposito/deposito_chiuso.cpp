#include "vl_studio/core/deposito/deposito_chiuso.h"

namespace vl {

namespace {

QString nome(MotivoDepositoChiuso motivo)
{
    switch (motivo) {
    case MotivoDepositoChiuso::scrignoAssente: return QStringLiteral("scrignoAssente");
    case MotivoDepositoChiuso::chiaveMalformata: return QStringLiteral("chiaveMalformata");
    case MotivoDepositoChiuso::archivioAssente: return QStringLiteral("archivioAssente");
    case MotivoDepositoChiuso::versioneDalFuturo: return QStringLiteral("versioneDalFuturo");
    case MotivoDepositoChiuso::altraChiaveMadre: return QStringLiteral("altraChiaveMadre");
    case MotivoDepositoChiuso::bustaRotta: return QStringLiteral("bustaRotta");
    }
    return QString();
}

QString testo(MotivoDepositoChiuso motivo, const QString& messaggio)
{
    QString result = QStringLiteral("DepositoChiuso(DEPOSITO_") + nome(motivo).toUpper();
    if (!messaggio.isEmpty())
        result += QStringLiteral(": ") + messaggio;
    return result + QLatin1Char(')');
}

} // namespace

DepositoChiuso::DepositoChiuso(MotivoDepositoChiuso motivo, QString messaggio)
    : std::runtime_error(testo(motivo, messaggio).toStdString())
    , m_motivo(motivo)
    , m_messaggio(std::move(messaggio))
{
}

QString DepositoChiuso::codice() const
{
    return QStringLiteral("DEPOSITO_") + nome(m_motivo).toUpper();
}

QString DepositoChiuso::toString() const
{
    return testo(m_motivo, m_messaggio);
}

} // namespace vl
