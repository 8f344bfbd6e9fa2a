#include "vl_studio/core/vault/http_custodia_server.h"

#include <QDebug>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

std::optional<QString> campoTesto(const Json& oggetto, const char* chiave)
{
    if (!oggetto.is_object() || !oggetto.contains(chiave) || !oggetto[chiave].is_string())
        return std::nullopt;
    return QString::fromStdString(oggetto[chiave].get<std::string>());
}

} // namespace

std::optional<CustodiaRemota> CustodiaRemota::daJson(const nlohmann::ordered_json& valore)
{
    const std::optional<QString> codice = campoTesto(valore, "codice");
    const std::optional<QString> vaultStudioId = campoTesto(valore, "vault_studio_id");
    if (!codice || codice->size() != 48 || !vaultStudioId || vaultStudioId->size() != 32)
        return std::nullopt;
    return CustodiaRemota{*codice, *vaultStudioId};
}

QString CustodiaRemota::toString() const
{
    return QStringLiteral("CustodiaRemota(codice non stampato, vault %1)").arg(vaultStudioId);
}

HttpCustodiaServer::HttpCustodiaServer(InvioCustodia invia, IdDispositivoCustodia idDispositivo)
    : m_invia(std::move(invia))
    , m_idDispositivo(std::move(idDispositivo))
{
}

QCoro::Task<RispostaCustodia> HttpCustodiaServer::leggi() const
{
    return chiedi(QStringLiteral("GET"), Json::object());
}

QCoro::Task<RispostaCustodia> HttpCustodiaServer::deposita(CustodiaRemota custodia) const
{
    Json corpo = Json::object();
    corpo["codice"] = custodia.codice.toStdString();
    corpo["vault_studio_id"] = custodia.vaultStudioId.toStdString();
    return chiedi(QStringLiteral("POST"), std::move(corpo));
}

QCoro::Task<RispostaCustodia> HttpCustodiaServer::chiedi(QString metodo, nlohmann::ordered_json dati) const
{
    // Copies first: the caller may drop this object while the request runs.
    const InvioCustodia invia = m_invia;
    const IdDispositivoCustodia idDispositivo = m_idDispositivo;
    QString id;
    try {
        id = co_await idDispositivo();
    } catch (const std::exception&) {
        qInfo() << "[backup] custodia: nessun id del dispositivo, richiesta non inviata";
        co_return RispostaCustodia::nessunaRisposta();
    }
    Json richiesta = Json::object();
    richiesta["device_id"] = id.toStdString();
    for (auto it = dati.begin(); it != dati.end(); ++it)
        richiesta[it.key()] = it.value();

    const std::optional<RispostaHttpCustodia> risposta =
        co_await invia(metodo, QString::fromLatin1(kPercorsoCustodia), std::move(richiesta));
    if (!risposta)
        co_return RispostaCustodia::nessunaRisposta();
    const Json& corpo = risposta->corpo;
    if (risposta->status == 200 && corpo.is_object() && corpo.contains("ok") && corpo["ok"] == true) {
        const Json custodia = corpo.contains("custodia") ? corpo["custodia"] : Json();
        co_return RispostaCustodia{true, true, CustodiaRemota::daJson(custodia)};
    }
    std::optional<QString> codiceErrore;
    if (corpo.is_object() && corpo.contains("error") && !corpo["error"].is_null()) {
        const Json& errore = corpo["error"];
        codiceErrore = QString::fromStdString(errore.is_string() ? errore.get<std::string>() : errore.dump());
    }
    qInfo() << "[backup] custodia non riuscita: stato" << risposta->status.value_or(0);
    if (risposta->status && *risposta->status != 401 && codiceErrore != QStringLiteral("dispositivo_sconosciuto"))
        co_return RispostaCustodia::rifiutata();
    co_return RispostaCustodia::nessunaRisposta();
}

} // namespace vl
