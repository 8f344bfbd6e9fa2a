#include "vl_studio/features/store/negozio_api.h"

#include "vl_studio/core/demo/testo_json.h"
#include "vl_studio/features/store/negozio_http.h"

namespace vl::store {

namespace {

using Json = nlohmann::ordered_json;

const LetturaRifiuto kLettura{.codiceDaCode = false, .conCampi = true};

PaeseNegozio paeseDa(const Json& voce)
{
    PaeseNegozio paese;
    paese.codice = testoCampo(voce, "codice").value_or(QString());
    if (voce.is_object()) {
        const auto valute = voce.find("valute");
        if (valute != voce.end() && valute->is_array()) {
            for (const Json& valuta : *valute)
                paese.valute.append(testoDi(valuta).value_or(QString()));
        }
    }
    return paese;
}

} // namespace

AccessoNegozio AccessoNegozio::daRisposta(const Json& risposta)
{
    AccessoNegozio accesso;
    accesso.gettone = testoCampo(risposta, "gettone").value_or(QString());
    accesso.dati = NegozioDati::daJson(risposta);
    return accesso;
}

NegozioApiHttp::NegozioApiHttp(QString base)
    : m_base(std::move(base))
    , m_client(clientNegozio(std::chrono::seconds(30)))
{
}

NegozioApiHttp::~NegozioApiHttp() = default;

QCoro::Task<Json> NegozioApiHttp::chiedi(QByteArray metodo, QString percorso, std::optional<QString> gettone,
                                         std::optional<Json> corpo)
{
    const std::shared_ptr<ClientHttp> client = m_client;
    velplat::HttpRequest request = richiestaNegozio(*client, m_base, metodo, percorso);
    if (gettone)
        conGettone(request, *gettone);
    if (corpo)
        conCorpo(request, *corpo);
    const velplat::HttpResponse risposta = co_await client->send(std::move(request));
    co_return corpoNegozio(risposta, kLettura);
}

QCoro::Task<NegozioDati> NegozioApiHttp::io(QString gettone)
{
    const Json risposta = co_await chiedi("GET", QStringLiteral("/dash/negozio/io"), gettone, std::nullopt);
    co_return NegozioDati::daJson(risposta);
}

QCoro::Task<AccessoNegozio> NegozioApiHttp::accesso(QString email, QString password)
{
    const Json corpo{{"email", email.toStdString()}, {"password", password.toStdString()}};
    const Json risposta = co_await chiedi("POST", QStringLiteral("/dash/negozio/accesso"), std::nullopt, corpo);
    co_return AccessoNegozio::daRisposta(risposta);
}

QCoro::Task<AccessoNegozio> NegozioApiHttp::iscrizione(Json dati)
{
    const Json risposta = co_await chiedi("POST", QStringLiteral("/dash/negozio/iscrizione"), std::nullopt,
                                          std::move(dati));
    co_return AccessoNegozio::daRisposta(risposta);
}

QCoro::Task<QList<PaeseNegozio>> NegozioApiHttp::paesi()
{
    const Json risposta = co_await chiedi("GET", QStringLiteral("/dash/negozio/paesi"), std::nullopt, std::nullopt);
    QList<PaeseNegozio> paesi;
    const auto elenco = risposta.find("paesi");
    if (elenco != risposta.end() && elenco->is_array()) {
        for (const Json& voce : *elenco)
            paesi.append(paeseDa(voce));
    }
    co_return paesi;
}

QCoro::Task<NegozioDati> NegozioApiHttp::modifica(QString gettone, Json modifiche)
{
    const Json risposta = co_await chiedi("PATCH", QStringLiteral("/dash/negozio/io"), gettone, std::move(modifiche));
    co_return NegozioDati::daJson(risposta);
}

QCoro::Task<QString> NegozioApiHttp::controllaPartitaIva(QString gettone)
{
    const Json risposta = co_await chiedi("POST", QStringLiteral("/dash/negozio/partita-iva/controlla"), gettone,
                                          Json::object());
    co_return testoCampo(risposta, "esito").value_or(QStringLiteral("non_disponibile"));
}

QCoro::Task<> NegozioApiHttp::elimina(QString gettone, QString password)
{
    const Json corpo{{"password", password.toStdString()}};
    co_await chiedi("POST", QStringLiteral("/dash/negozio/elimina"), gettone, corpo);
}

QCoro::Task<> NegozioApiHttp::uscita(QString gettone)
{
    const std::shared_ptr<ClientHttp> client = m_client;
    velplat::HttpRequest request = richiestaNegozio(*client, m_base, "POST", QStringLiteral("/dash/negozio/uscita"));
    conGettone(request, gettone);
    conCorpo(request, Json::object());
    // The answer is not judged: the local sign-out happens whatever the back end says.
    co_await client->send(std::move(request));
}

} // namespace vl::store
