#pragma once
// The envelope relay's HTTP side, on the base address's "/relay/envelopes" (not under "/dash").
// Every HTTP answer comes back as it came (a 500 too); a request without any answer fails with
// BustaRifiutoException "rete_non_disponibile", status 0.

#include "vl_studio/core/devices/risposta_relay.h"

#include <memory>

namespace vl {

using RispostaBuste = RispostaRelay;

// Every page of envelopes asks for this many.
inline constexpr int kBustePerPagina = 100;

class HttpTrasportoBuste {
public:
    explicit HttpTrasportoBuste(std::shared_ptr<ApiClient> client);

    QCoro::Task<RispostaBuste> ritira(QString deviceId, qint64 dopoSeq, QString studioOspitante);
    QCoro::Task<RispostaBuste> conferma(QString deviceId, qint64 finoA, QString studioOspitante);
    QCoro::Task<RispostaBuste> accoda(nlohmann::ordered_json corpo);

private:
    QCoro::Task<RispostaBuste> chiedi(QString metodo, QString percorso, ApiQuery query,
                                      std::optional<nlohmann::ordered_json> corpo);

    std::shared_ptr<ApiClient> m_client;
};

// The refusal of an answer outside 200-299: 503 "coda_non_pronta" / "chiavi_non_pronte" and
// 403 "dispositivo_non_attivo" / "dispositivo_revocato" close the keys (ChiaviChiuseException);
// anything else is a BustaRifiutoException with the error code (or "errore_sconosciuto").
[[noreturn]] void rifiutoBuste(const RispostaBuste& risposta);

} // namespace vl
