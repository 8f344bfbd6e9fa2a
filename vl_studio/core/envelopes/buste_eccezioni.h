#pragma once
// The failures of writing and exchanging envelopes: an envelope that cannot be sealed (closed
// before anything is sent, with a detail as its message), or a refusal by the relay (also
// "rete_non_disponibile", status 0, when it could not be reached).

#include "vl_studio/core/errors/chiuso_con_motivo.h"

namespace vl {

enum class MotivoBustaChiusa { chiaveEpocaMancante, cifratoTroppoGrande, contenutoVuoto };

QString nomeDi(MotivoBustaChiusa motivo);

// "BustaChiusaException(<reason>[: <detail>])".
using BustaChiusaException = ChiusoConMotivo<MotivoBustaChiusa, "BustaChiusaException">;
// "BustaRifiutoException(<code>, stato: <status>)".
using BustaRifiutoException = RifiutoConStato<"BustaRifiutoException">;

} // namespace vl
