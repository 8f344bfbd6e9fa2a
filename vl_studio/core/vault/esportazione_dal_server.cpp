#include "vl_studio/core/vault/esportazione_dal_server.h"

#include "vl_studio/core/api/api_client.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <utility>

namespace vl {

namespace {

EsportazioneEsito esportazioneFallita(EsportazioneMotivo motivo, std::optional<QString> dettaglio = std::nullopt)
{
    EsportazioneEsito esito;
    esito.motivo = motivo;
    esito.dettaglio = std::move(dettaglio);
    return esito;
}

QString rispostaInattesa(int status)
{
    return QStringLiteral("esportazione: risposta %1").arg(status);
}

} // namespace

EsportazioneEsito leggiRispostaEsportazione(int status, const std::optional<QByteArray>& corpo)
{
    if (status == 0)
        return esportazioneFallita(EsportazioneMotivo::rete);
    if (status == 401 || status == 403)
        return esportazioneFallita(EsportazioneMotivo::nonAutorizzato);
    if (status == 404)
        return esportazioneFallita(EsportazioneMotivo::rottaAssente);
    if (status != 200 || !corpo || corpo->isEmpty())
        return esportazioneFallita(EsportazioneMotivo::errore, rispostaInattesa(status));

    // The parser refuses ill-formed UTF-8 as well as malformed JSON.
    const nlohmann::ordered_json json =
        nlohmann::ordered_json::parse(corpo->constBegin(), corpo->constEnd(), nullptr, false);
    if (json.is_discarded())
        return esportazioneFallita(EsportazioneMotivo::errore, QStringLiteral("esportazione: il corpo non è JSON"));
    const bool forma = json.is_object() && json.contains("ok") && json["ok"] == true && json.contains("dati")
                       && json["dati"].is_object();
    if (!forma)
        return esportazioneFallita(EsportazioneMotivo::errore, QStringLiteral("esportazione: forma inattesa"));

    EsportazioneEsito esito;
    esito.motivo = EsportazioneMotivo::disponibile;
    esito.corpo = *corpo;
    const auto generato = json.find("generato_ms");
    esito.generatoMs = generato != json.end() && generato->is_number_integer() ? generato->get<qint64>() : 0;
    const auto riepilogo = json.find("riepilogo");
    if (riepilogo != json.end() && riepilogo->is_object()) {
        for (auto voce = riepilogo->begin(); voce != riepilogo->end(); ++voce) {
            if (voce->is_number_integer())
                esito.riepilogo.insert(QString::fromStdString(voce.key()), voce->get<qint64>());
        }
    }
    return esito;
}

EsportazioneDalServer::EsportazioneDalServer(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<EsportazioneEsito> EsportazioneDalServer::esporta() const
{
    const std::shared_ptr<ApiClient> client = m_client;
    ApiRequest richiesta = client->request(QStringLiteral("GET"), QString::fromLatin1(kPercorsoEsportazione));
    int status = 0;
    std::optional<QByteArray> corpo;
    try {
        const ApiResponse risposta = co_await client->send(std::move(richiesta));
        status = risposta.status;
        corpo = risposta.body;
    } catch (const HttpFailure& guasto) {
        // Only statuses below 600 are answers; the client keeps no raw body of a refusal, and
        // no refusal needs one.
        if (!guasto.response() || guasto.response()->status >= 600) {
            qInfo() << "[backup] esportazione: nessuna risposta";
            co_return esportazioneFallita(EsportazioneMotivo::rete);
        }
        status = guasto.response()->status;
    }
    EsportazioneEsito esito = leggiRispostaEsportazione(status, corpo);
    qInfo().noquote() << "[backup] esportazione:" << nomeDi(esito.motivo);
    co_return esito;
}

} // namespace vl
