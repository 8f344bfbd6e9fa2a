#pragma once
// The roster's HTTP side: POSTs with JSON bodies on the base address's "/relay/devices" paths.
// Every HTTP answer is handed back as it came (a 500 too); only a request without any answer
// fails, with RosterRifiutoException "rete_non_disponibile", status 0 and the failure kind.

#include "vl_studio/core/devices/risposta_relay.h"

#include <memory>

namespace vl {

class HttpTrasportoRoster {
public:
    explicit HttpTrasportoRoster(std::shared_ptr<ApiClient> client);

    QCoro::Task<RispostaRelay> arruola(nlohmann::ordered_json corpo);
    // {"code", "autorizzante" (only when not blank)}.
    QCoro::Task<RispostaRelay> conferma(QString deviceId, QString codice, QString autorizzante);
    // {"reason": ""}: a revocation never carries a reason.
    QCoro::Task<RispostaRelay> revoca(QString deviceId);
    QCoro::Task<RispostaRelay> designaPrincipale(QString deviceId);

    ApiClient& client() const { return *m_client; }

private:
    QCoro::Task<RispostaRelay> posta(QString percorso, nlohmann::ordered_json corpo);

    std::shared_ptr<ApiClient> m_client;
};

// The join ticket's transport ("/relay/devices/invito"). Stricter than the roster's: a status
// of 500 or more counts as no answer ("rete_non_disponibile", status 0).
class HttpTrasportoBigliettoCloud {
public:
    explicit HttpTrasportoBigliettoCloud(std::shared_ptr<ApiClient> client);
    QCoro::Task<RispostaRelay> invia(nlohmann::ordered_json corpo);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace vl
