#include "vl_studio/features/store/negozio_http.h"

#include "vl_studio/core/demo/testo_json.h"
#include "vl_studio/features/store/rifiuto_negozio.h"

#include <optional>

namespace vl::store {

namespace {

using Json = nlohmann::ordered_json;

Json oggettoDi(const QByteArray& corpo)
{
    Json letto = Json::parse(corpo.constBegin(), corpo.constEnd(), nullptr, false);
    if (letto.is_discarded() || !letto.is_object())
        return Json::object();
    return letto;
}

// Nothing when the key is absent or null.
std::optional<QString> codiceDi(const Json& corpo, const char* chiave)
{
    const auto valore = corpo.find(chiave);
    if (valore == corpo.end())
        return std::nullopt;
    return testoDi(*valore);
}

} // namespace

std::unique_ptr<ClientHttp> clientNegozio(std::chrono::milliseconds ricezione)
{
    OpzioniHttp opzioni;
    opzioni.headers = {{"Content-Type", "application/json"}};
    opzioni.timeouts.connect = std::chrono::seconds(20);
    opzioni.timeouts.receive = ricezione;
    return httpConGuardia(std::move(opzioni));
}

velplat::HttpRequest richiestaNegozio(const ClientHttp& client, const QString& base, const QByteArray& metodo,
                                      const QString& percorso)
{
    QString radice = base;
    while (radice.endsWith(QLatin1Char('/')))
        radice.chop(1);
    return client.request(metodo, QUrl(radice + percorso));
}

void conCorpo(velplat::HttpRequest& request, const Json& corpo)
{
    request.body = QByteArray::fromStdString(corpo.dump());
}

void conGettone(velplat::HttpRequest& request, const QString& gettone)
{
    velplat::setHeader(request.headers, "Authorization", "Bearer " + gettone.toUtf8());
}

Json corpoNegozio(const velplat::HttpResponse& risposta, LetturaRifiuto lettura)
{
    Json corpo = oggettoDi(risposta.body);
    const auto ok = corpo.find("ok");
    if (risposta.status >= 200 && risposta.status <= 299 && ok != corpo.end() && ok->is_boolean() && ok->get<bool>())
        return corpo;

    std::optional<QString> codice;
    if (lettura.codiceDaCode)
        codice = codiceDi(corpo, "code");
    if (!codice)
        codice = codiceDi(corpo, "error");
    if (!codice)
        codice = risposta.status == 401 ? QStringLiteral("accesso_richiesto") : QStringLiteral("non_disponibile");

    QStringList campi;
    const auto nominati = corpo.find("campi");
    if (lettura.conCampi && nominati != corpo.end() && nominati->is_array()) {
        for (const Json& campo : *nominati)
            campi.append(testoDi(campo).value_or(QString()));
    }
    throw RifiutoNegozio(*codice, campi);
}

} // namespace vl::store
