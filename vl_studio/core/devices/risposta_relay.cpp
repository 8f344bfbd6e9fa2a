#include "vl_studio/core/devices/risposta_relay.h"

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

Json soloOggetto(Json valore)
{
    return valore.is_object() ? std::move(valore) : Json::object();
}

} // namespace

QString RispostaRelay::errore() const
{
    return testoJson(body, "error");
}

QString RispostaRelay::motivo() const
{
    return testoJson(body, "motivo");
}

QString testoJson(const Json& valore)
{
    if (valore.is_null())
        return QString();
    if (valore.is_string())
        return QString::fromStdString(valore.get<std::string>());
    return QString::fromStdString(valore.dump());
}

QString testoJson(const Json& oggetto, std::string_view chiave)
{
    if (!oggetto.is_object())
        return QString();
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end())
        return QString();
    return testoJson(*it);
}

QString nomeTipoGuasto(HttpFailureKind tipo)
{
    switch (tipo) {
    case HttpFailureKind::ConnectionTimeout: return QStringLiteral("connectionTimeout");
    case HttpFailureKind::SendTimeout: return QStringLiteral("sendTimeout");
    case HttpFailureKind::ReceiveTimeout: return QStringLiteral("receiveTimeout");
    case HttpFailureKind::BadCertificate: return QStringLiteral("badCertificate");
    case HttpFailureKind::BadResponse: return QStringLiteral("badResponse");
    case HttpFailureKind::Cancel: return QStringLiteral("cancel");
    case HttpFailureKind::ConnectionError: return QStringLiteral("connectionError");
    case HttpFailureKind::Unknown: break;
    }
    return QStringLiteral("unknown");
}

QCoro::Task<RispostaRelay> chiediAlRelay(std::shared_ptr<ApiClient> client, QString metodo, QString percorso,
                                         ApiQuery query, std::optional<Json> corpo)
{
    ApiRequest richiesta = client->request(metodo, client->baseUrl() + percorso, query);
    richiesta.body = std::move(corpo);
    RispostaRelay risposta;
    try {
        const ApiResponse arrivata = co_await client->send(std::move(richiesta));
        risposta.risposto = true;
        risposta.status = arrivata.status;
        risposta.body = soloOggetto(Json::parse(arrivata.body.constBegin(), arrivata.body.constEnd(), nullptr, false));
    } catch (const HttpFailure& guasto) {
        if (guasto.response()) {
            risposta.risposto = true;
            risposta.status = guasto.response()->status;
            risposta.body = soloOggetto(guasto.response()->body);
        } else {
            risposta.guasto = nomeTipoGuasto(guasto.kind());
        }
    }
    co_return risposta;
}

} // namespace vl
