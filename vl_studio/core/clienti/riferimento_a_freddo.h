#pragma once
// Asks the back end, once per client, for the opaque reference of a client the application has
// not met in any list yet, so the request that follows can name it by reference. Process-wide,
// UI thread only: at most one question in flight per client and host (callers share it), and a
// client the back end refused is not asked again during the run.
//
//   co_await RiferimentoAFreddo::assicura(waUserId, posta, hostId);
//   client.get(apiPath({"chat", "messages", IndirizzoCliente::segmento(waUserId, hostId)}));

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

class RiferimentoAFreddo {
public:
    // Posts a JSON body to a dashboard path and returns the decoded answer (ApiClient::post).
    using Posta = std::function<QCoro::Task<nlohmann::ordered_json>(QString path, nlohmann::ordered_json body)>;

    // Completes when the reference is known, has been asked for, or cannot be asked for.
    // Never fails: the caller then goes on with the plain id.
    static QCoro::Task<> assicura(QString clientId, Posta posta, std::optional<QString> hostStudioId);
};

} // namespace vl
