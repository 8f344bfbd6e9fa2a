#pragma once
// One request to the back end's relay and its answer. The relay paths lie on the base address
// itself (not under "/dash") and go through the shared client, so the session headers apply.
// Every HTTP answer, whatever its status, comes back as an answer; only a request that got no
// answer at all comes back without one, naming the failure kind.

#include "vl_studio/core/api/api_client.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string_view>

namespace vl {

struct RispostaRelay {
    // False when no HTTP answer arrived; `status` is then 0.
    bool risposto = false;
    int status = 0;
    // The JSON body when it is an object, otherwise an empty object.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // Without an answer: the name of the HTTP client's failure kind ("connectionError", ...).
    QString guasto;

    bool riuscita() const { return status >= 200 && status < 300; }
    // The body's "error" / "motivo" as text, empty when missing.
    QString errore() const;
    QString motivo() const;
};

// A JSON value as text: a string as it stands, null or missing as the empty text, anything
// else in its JSON form ("5", "true").
QString testoJson(const nlohmann::ordered_json& oggetto, std::string_view chiave);
QString testoJson(const nlohmann::ordered_json& valore);

// "connectionTimeout", "sendTimeout", "receiveTimeout", "badCertificate", "badResponse",
// "cancel", "connectionError", "unknown".
QString nomeTipoGuasto(HttpFailureKind tipo);

// `percorso` begins with "/relay/" (or another path of the base address itself). Failures other
// than the HTTP client's own pass through.
QCoro::Task<RispostaRelay> chiediAlRelay(std::shared_ptr<ApiClient> client, QString metodo, QString percorso,
                                         ApiQuery query = {},
                                         std::optional<nlohmann::ordered_json> corpo = std::nullopt);

} // namespace vl
