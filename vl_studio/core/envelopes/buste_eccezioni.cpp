#include "vl_studio/core/envelopes/buste_eccezioni.h"

namespace vl {

QString nomeDi(MotivoBustaChiusa motivo)
{
    switch (motivo) {
    case MotivoBustaChiusa::chiaveEpocaMancante: return QStringLiteral("chiaveEpocaMancante");
    case MotivoBustaChiusa::cifratoTroppoGrande: return QStringLiteral("cifratoTroppoGrande");
    case MotivoBustaChiusa::contenutoVuoto: break;
    }
    return QStringLiteral("contenutoVuoto");
}

} // namespace vl
