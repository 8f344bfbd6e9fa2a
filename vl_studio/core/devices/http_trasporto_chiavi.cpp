#include "vl_studio/core/devices/http_trasporto_chiavi.h"

#include "vl_studio/core/devices/chiavi_eccezioni.h"

namespace vl {

HttpTrasportoChiavi::HttpTrasportoChiavi(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<RispostaChiavi> HttpTrasportoChiavi::chiedi(QString metodo, QString percorso, ApiQuery query,
                                                        std::optional<nlohmann::ordered_json> corpo)
{
    RispostaChiavi risposta = co_await chiediAlRelay(m_client, metodo, percorso, query, std::move(corpo));
    if (!risposta.risposto)
        throw ChiaviRifiutoException(QStringLiteral("rete_non_disponibile"), 0);
    co_return risposta;
}

QCoro::Task<RispostaChiavi> HttpTrasportoChiavi::deposita(nlohmann::ordered_json corpo)
{
    return chiedi(QStringLiteral("POST"), QStringLiteral("/relay/keys/wraps"), {}, std::move(corpo));
}

QCoro::Task<RispostaChiavi> HttpTrasportoChiavi::ritira(QString deviceId)
{
    return chiedi(QStringLiteral("GET"), QStringLiteral("/relay/keys/wraps"),
                  {{QStringLiteral("device_id"), deviceId}, {QStringLiteral("da_epoca"), QStringLiteral("0")}},
                  std::nullopt);
}

QCoro::Task<RispostaChiavi> HttpTrasportoChiavi::destinatari(QString deviceId)
{
    return chiedi(QStringLiteral("GET"), QStringLiteral("/relay/devices/keys"),
                  {{QStringLiteral("device_id"), deviceId}}, std::nullopt);
}

void rifiutoChiavi(const RispostaChiavi& risposta)
{
    const QString errore = risposta.errore();
    if (risposta.status == 503 && errore == u"chiavi_non_pronte")
        throw ChiaviChiuseException(MotivoChiaviChiuse::chiaviNonPronte);
    if (risposta.status == 503 && errore == u"roster_non_pronto")
        throw ChiaviChiuseException(MotivoChiaviChiuse::rosterNonPronto);
    if (risposta.status == 403 && (errore == u"dispositivo_non_attivo" || errore == u"dispositivo_revocato"))
        throw ChiaviChiuseException(MotivoChiaviChiuse::dispositivoNonAttivo, errore);
    throw ChiaviRifiutoException(errore.isEmpty() ? QStringLiteral("errore_sconosciuto") : errore, risposta.status);
}

} // namespace vl
