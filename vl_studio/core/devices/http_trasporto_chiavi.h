#pragma once
// The key relay's HTTP side, on the base address's "/relay/keys" and "/relay/devices/keys"
// paths. Every HTTP answer comes back as it came (a 500 too); a request without any answer
// fails with ChiaviRifiutoException "rete_non_disponibile", status 0.

#include "vl_studio/core/devices/risposta_relay.h"

#include <memory>

namespace vl {

using RispostaChiavi = RispostaRelay;

class HttpTrasportoChiavi {
public:
    explicit HttpTrasportoChiavi(std::shared_ptr<ApiClient> client);

    QCoro::Task<RispostaChiavi> deposita(nlohmann::ordered_json corpo);
    QCoro::Task<RispostaChiavi> ritira(QString deviceId);
    QCoro::Task<RispostaChiavi> destinatari(QString deviceId);

private:
    QCoro::Task<RispostaChiavi> chiedi(QString metodo, QString percorso, ApiQuery query,
                                       std::optional<nlohmann::ordered_json> corpo);

    std::shared_ptr<ApiClient> m_client;
};

// The refusal of an answer outside 200-299: 503 "chiavi_non_pronte" / "roster_non_pronto" and
// 403 "dispositivo_non_attivo" / "dispositivo_revocato" close the keys; anything else is a
// ChiaviRifiutoException with the error code (or "errore_sconosciuto") and the status.
[[noreturn]] void rifiutoChiavi(const RispostaChiavi& risposta);

} // namespace vl
