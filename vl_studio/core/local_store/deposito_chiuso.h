#pragma once
// The one failure of the encrypted local store: a reason and a message.

#include "vl_studio/core/errors/chiuso_con_motivo.h"

namespace vl {

enum class MotivoDepositoChiuso { scrignoAssente, chiaveMalformata, archivioAssente, versioneDalFuturo, altraChiaveMadre, bustaRotta };

// The reason's code: "DEPOSITO_" and its name in upper case, e.g. "DEPOSITO_BUSTAROTTA".
QString nomeDi(MotivoDepositoChiuso motivo);

// "DepositoChiuso(<code>)" or "DepositoChiuso(<code>: <message>)".
class DepositoChiuso : public ChiusoConMotivo<MotivoDepositoChiuso, "DepositoChiuso"> {
public:
    using ChiusoConMotivo::ChiusoConMotivo;
    QString codice() const { return nomeDi(motivo()); }
};

} // namespace vl
