#pragma once
// The back end's export of the studio's data, fetched for each snapshot's index entry. Every
// answer of the back end becomes a reason; only unexpected failures of the HTTP layer reach the
// caller.

#include "vl_studio/core/vault/esportazione_esito.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {

class ApiClient;

// Requested under "/dash".
inline constexpr char kPercorsoEsportazione[] = "/backup/esportazione";

// The reading of one answer: `status` 0 when there was none, `corpo` the body bytes if any.
// A 200 is accepted only as a UTF-8 JSON object with "ok" true and an object under "dati".
EsportazioneEsito leggiRispostaEsportazione(int status, const std::optional<QByteArray>& corpo);

class EsportazioneDalServer {
public:
    explicit EsportazioneDalServer(std::shared_ptr<ApiClient> client);

    // A GET with the client's usual headers; an answer without status, or no answer at all, is
    // `rete`. Safe to drop this object while a request runs.
    QCoro::Task<EsportazioneEsito> esporta() const;

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace vl
