#include "vl_studio/core/local_store/deposito_chiuso.h"

namespace vl {

namespace {

QString nomeBreve(MotivoDepositoChiuso motivo)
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

} // namespace

QString nomeDi(MotivoDepositoChiuso motivo)
{
    return QStringLiteral("DEPOSITO_") + nomeBreve(motivo).toUpper();
}

} // namespace vl
