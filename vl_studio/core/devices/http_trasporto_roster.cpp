#include "vl_studio/core/devices/http_trasporto_roster.h"

#include "vl_studio/core/api/api_path.h"
#include "vl_studio/core/devices/roster_eccezioni.h"

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

const QString kRete = QStringLiteral("rete_non_disponibile");

// Ids go through the one path builder: a device id is 32 hex digits, so this changes nothing
// for a real one and keeps a forged one from adding segments.
QString percorsoDispositivo(const QString& deviceId, const char* azione)
{
    return apiPath({QStringLiteral("relay"), QStringLiteral("devices"), deviceId, QString::fromLatin1(azione)});
}

} // namespace

HttpTrasportoRoster::HttpTrasportoRoster(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<RispostaRelay> HttpTrasportoRoster::posta(QString percorso, Json corpo)
{
    RispostaRelay risposta = co_await chiediAlRelay(m_client, QStringLiteral("POST"), percorso, {}, std::move(corpo));
    if (!risposta.risposto)
        throw RosterRifiutoException(kRete, 0, risposta.guasto);
    co_return risposta;
}

QCoro::Task<RispostaRelay> HttpTrasportoRoster::arruola(Json corpo)
{
    return posta(QStringLiteral("/relay/devices/enroll"), std::move(corpo));
}

QCoro::Task<RispostaRelay> HttpTrasportoRoster::conferma(QString deviceId, QString codice, QString autorizzante)
{
    Json corpo = Json::object();
    corpo["code"] = codice.toStdString();
    const QString chi = autorizzante.trimmed();
    if (!chi.isEmpty())
        corpo["autorizzante"] = chi.toStdString();
    return posta(percorsoDispositivo(deviceId, "confirm"), std::move(corpo));
}

QCoro::Task<RispostaRelay> HttpTrasportoRoster::revoca(QString deviceId)
{
    return posta(percorsoDispositivo(deviceId, "revoke"), Json{{"reason", ""}});
}

QCoro::Task<RispostaRelay> HttpTrasportoRoster::designaPrincipale(QString deviceId)
{
    return posta(percorsoDispositivo(deviceId, "principale"), Json::object());
}

HttpTrasportoBigliettoCloud::HttpTrasportoBigliettoCloud(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<RispostaRelay> HttpTrasportoBigliettoCloud::invia(Json corpo)
{
    RispostaRelay risposta = co_await chiediAlRelay(m_client, QStringLiteral("POST"),
                                                    QStringLiteral("/relay/devices/invito"), {}, std::move(corpo));
    if (!risposta.risposto)
        throw RosterRifiutoException(kRete, 0, risposta.guasto);
    if (risposta.status >= 500)
        throw RosterRifiutoException(kRete, 0, nomeTipoGuasto(HttpFailureKind::BadResponse));
    co_return risposta;
}

} // namespace vl
