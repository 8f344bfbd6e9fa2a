#pragma once
// The failures of the studio key service: closed for a known reason, or refused by the relay
// (also when it could not be reached: "rete_non_disponibile", status 0).

#include "vl_studio/core/errors/chiuso_con_motivo.h"

namespace vl {

enum class MotivoChiaviChiuse {
    rareveDconosciuto,
    rosterSenzaChiaviPubbliche,
    chiaviNonPronte,
    codaNonPronta,
    rosterNonPronto,
    dispositivoNonAttivo,
    scrignoAssente,
};

QString nomeDi(MotivoChiaviChiuse motivo);

// "ChiaviChiuseException(<reason>[: <message>])".
using ChiaviChiuseException = ChiusoConMotivo<MotivoChiaviChiuse, "ChiaviChiuseException">;
// "ChiaviRifiutoException(<code>, stato: <status>)".
using ChiaviRifiutoException = RifiutoConStato<"ChiaviRifiutoException">;

} // namespace vl
