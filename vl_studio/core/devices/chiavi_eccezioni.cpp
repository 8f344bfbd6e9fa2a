#include "vl_studio/core/devices/chiavi_eccezioni.h"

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

} // namespace vl
