#include "vl_studio/core/demo/server_di_prova.h"

#include "vl_studio/core/errors/errore_leggibile.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/demo/porte_prova.h"
#include "vl_studio/core/demo/stato_consenso_dai_moduli.h"
#include "vl_studio/core/demo/testo_json.h"

#include <QDebug>
#include <QRegularExpression>
#include <QUrlQuery>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

// Parameters that never decide the answer: left out when checking for a query's own answer.
const QStringList kRumore = {QStringLiteral("limit"), QStringLiteral("ids"), QStringLiteral("translate_to"),
                             QStringLiteral("offset")};

QueryProva queryDi(const QUrl& url)
{
    QueryProva query;
    const QUrlQuery parti(url);
    for (const auto& [nome, valore] : parti.queryItems(QUrl::FullyDecoded))
        query.insert(nome, valore);
    return query;
}

QueryProva senzaRumore(QueryProva query)
{
    for (const QString& nome : kRumore)
        query.remove(nome);
    return query;
}

void segnaSenzaRisposta(const QString& richiesta, const char* motivo)
{
    if (ModalitaProva::segnaSenzaRisposta(richiesta))
        qInfo().noquote() << QStringLiteral("[prova] %1: %2").arg(QLatin1String(motivo), richiesta);
}

} // namespace

QString rottaDellaProva(const QString& percorso)
{
    QString rotta;
    const qsizetype dash = percorso.indexOf(QStringLiteral("/dash/"));
    if (dash >= 0)
        rotta = percorso.mid(dash + 5);
    else if (percorso.endsWith(QStringLiteral("/dash")))
        rotta = QStringLiteral("/");
    else
        rotta = percorso;
    if (rotta.size() > 1 && rotta.endsWith(QLatin1Char('/')))
        rotta.chop(1);
    return rotta.isEmpty() ? QStringLiteral("/") : rotta;
}

void segnaGiaTradotti(Json& risposta, const QString& lingua)
{
    if (!risposta.is_object())
        return;
    const auto messaggi = risposta.find("messages");
    if (messaggi == risposta.end() || !messaggi->is_array())
        return;
    for (Json& messaggio : *messaggi) {
        if (!messaggio.is_object())
            continue;
        const std::optional<QString> contenuto = testoCampo(messaggio, "content");
        if (!contenuto || contenuto->trimmed().isEmpty())
            continue;
        Json meta = messaggio.contains("metadata") && messaggio["metadata"].is_object() ? messaggio["metadata"]
                                                                                          : Json::object();
        if (!meta.contains("admin_content") || meta["admin_content"].is_null())
            meta["admin_content"] = contenuto->toStdString();
        if (!meta.contains("admin_lang") || meta["admin_lang"].is_null())
            meta["admin_lang"] = lingua.toStdString();
        messaggio["metadata"] = std::move(meta);
    }
}

QString linguaDellaProva()
{
    const QString lingua = S::current().language();
    if (lingua.isEmpty())
        return QStringLiteral("en");
    return lingua.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0);
}

std::exception_ptr erroreDellaPorta()
{
    return std::make_exception_ptr(ErroreLeggibile(QStringLiteral("prova"), GenereErrore::richiesta, std::nullopt,
                                                   QStringLiteral("prova_studio.porta_errore")));
}

ServerDiProva::ServerDiProva()
    : m_risposte(std::make_shared<RisposteProva>())
    , m_memoria(MemoriaProva::nuova())
{
}

void ServerDiProva::setRisposte(std::shared_ptr<RisposteProva> risposte)
{
    m_risposte = risposte ? std::move(risposte) : std::make_shared<RisposteProva>();
}

void ServerDiProva::setMemoria(std::shared_ptr<MemoriaProva> memoria)
{
    m_memoria = memoria ? std::move(memoria) : MemoriaProva::nuova();
}

QCoro::Task<ApiResponse> ServerDiProva::intercept(ApiRequest request, ApiNext next)
{
    if (!ModalitaProva::attiva())
        co_return co_await next(std::move(request));
    const QString metodo = request.method.toUpper();
    const QString rotta = rottaDellaProva(request.url.path(QUrl::FullyEncoded));
    if (const std::optional<PortaProva> porta = portaDellaRotta(metodo, rotta)) {
        ModalitaProva::apriPorta(*porta);
        throw HttpFailure(HttpFailureKind::Cancel,
                          HttpFailureRequest{metodo, request.url.toString(), request.headers, request.extra},
                          std::nullopt, QStringLiteral("prova"), erroreDellaPorta());
    }
    co_return ApiResponse::json(rispondi(metodo, rotta, queryDi(request.url), request.body));
}

Json ServerDiProva::rispondi(const QString& metodoDato, const QString& rotta, const QueryProva& query,
                             const std::optional<Json>& corpo)
{
    const QString metodo = metodoDato.toUpper();
    if (metodo == QLatin1String("GET") || metodo == QLatin1String("HEAD")) {
        std::optional<Json> risposta = statoConsenso(rotta, query);
        if (!risposta)
            risposta = m_risposte->per(metodo, rotta, query);
        if (!risposta) {
            segnaSenzaRisposta(metodo + QLatin1Char(' ') + rotta, "senza risposta");
        } else if (!m_risposte->haLaSuaQuery(metodo, rotta, senzaRumore(query))) {
            segnaSenzaRisposta(RisposteProva::chiave(metodo, rotta, query), "senza la sua query");
        }
        if (!risposta)
            return {{"ok", true}};
        if (rotta.startsWith(QStringLiteral("/chat/messages/")))
            segnaGiaTradotti(*risposta, linguaDellaProva());
        return *risposta;
    }
    qInfo().noquote() << QStringLiteral("[prova] scrittura: %1 %2").arg(metodo, rotta);
    if (!scritturaDaSola(rotta)) {
        if (ModalitaProva::scrittureFinte() == 0 && !ModalitaProva::giroAperto())
            ModalitaProva::apriPorta(PortaProva::primoCambio);
        ModalitaProva::aggiungiScritturaFinta();
    }
    std::optional<Json> risposta = m_memoria->ricorda(m_risposte, metodo, rotta, corpo, linguaDellaProva());
    if (!risposta)
        risposta = m_risposte->per(metodo, rotta, query);
    if (!risposta)
        return {{"ok", true}, {"prova", true}};
    return *risposta;
}

std::optional<Json> ServerDiProva::statoConsenso(const QString& rotta, const QueryProva& query) const
{
    const QString prenotazione = query.value(QStringLiteral("booking_ref")).trimmed();
    if (rotta != QLatin1String("/consent/status") || prenotazione.isEmpty()
        || m_risposte->haLaSuaQuery(QStringLiteral("GET"), rotta, query))
        return std::nullopt;
    const std::optional<Json> moduli = m_risposte->per(QStringLiteral("GET"), QStringLiteral("/consent/forms"), {});
    Json elenco = Json::array();
    if (moduli && moduli->is_object() && moduli->contains("forms") && (*moduli)["forms"].is_array())
        elenco = (*moduli)["forms"];
    Json risposta = {{"ok", true}};
    const Json stato = statoConsensoDaiModuli(elenco, Json::array(), prenotazione);
    for (auto it = stato.begin(); it != stato.end(); ++it)
        risposta[it.key()] = it.value();
    return risposta;
}

} // namespace vl
