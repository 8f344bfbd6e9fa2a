#include "vl_studio/core/vault/rimessa_studio_api.h"

#include "vl_studio/core/api/api_client.h"

#include <utility>

namespace vl {

namespace {

QCoro::Task<std::optional<RispostaRimessaStudio>> inviaIndiceStudio(std::shared_ptr<ApiClient> client, QString percorso,
                                                                     QByteArray corpo)
{
    ApiRequest richiesta = client->request(QStringLiteral("POST"), percorso);
    ApiClient::setByteBody(richiesta, std::move(corpo), QByteArrayLiteral("application/json"));
    try {
        const ApiResponse risposta = co_await client->send(std::move(richiesta));
        co_return RispostaRimessaStudio{risposta.status, risposta.body};
    } catch (const HttpFailure& guasto) {
        if (!guasto.response() || guasto.response()->status >= 600)
            co_return std::nullopt;
        // The client keeps a refusal's body decoded; its JSON form reads the same.
        const nlohmann::ordered_json& decodificato = guasto.response()->body;
        std::optional<QByteArray> corpoRisposta;
        if (!decodificato.is_null())
            corpoRisposta = QByteArray::fromStdString(
                decodificato.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        co_return RispostaRimessaStudio{guasto.response()->status, corpoRisposta};
    }
}

} // namespace

InvioRimessaStudio invioRimessaStudio(std::shared_ptr<ApiClient> client)
{
    return [client](QString percorso, QByteArray corpo) {
        return inviaIndiceStudio(client, std::move(percorso), std::move(corpo));
    };
}

} // namespace vl
