#include "vl_studio/core/identity/regressione_studio.h"

#include "vl_studio/core/api/api_client.h"
#include "platform/http/http_failure.h"
#include "vl_studio/core/identity/identity.h"

namespace vl {

using Json = nlohmann::ordered_json;

namespace {

std::optional<qint64> conteggio(const Json& json, const char* key)
{
    const auto it = json.find(key);
    return it == json.end() ? std::nullopt : identita::intOrNull(*it);
}

bool veroEsatto(const Json& json, const char* key)
{
    const auto it = json.find(key);
    return it != json.end() && it->is_boolean() && it->get<bool>();
}

QList<OstacoloRegressione> personeAttive(const Json& body)
{
    QList<OstacoloRegressione> persone;
    const auto list = body.find("persone_attive");
    if (list == body.end() || !list->is_array())
        return persone;
    for (const Json& element : *list) {
        if (element.is_object())
            persone.append(OstacoloRegressione::fromJson(element));
    }
    return persone;
}

// A refusal still carries its body: the blocking people are read from it.
std::optional<Json> corpoDelRifiuto(const HttpFailure& failure)
{
    if (failure.response() && failure.response()->body.is_object())
        return failure.response()->body;
    return std::nullopt;
}

} // namespace

ConteggiRegressione ConteggiRegressione::fromJson(const Json& json)
{
    ConteggiRegressione counts;
    if (!json.is_object())
        return counts;
    counts.appuntamenti = conteggio(json, "appuntamenti");
    counts.clienti = conteggio(json, "clienti");
    counts.consensiFirmati = conteggio(json, "consensi_firmati");
    counts.fatture = conteggio(json, "fatture");
    counts.vociCassa = conteggio(json, "voci_cassa");
    counts.foto = conteggio(json, "foto");
    counts.conversazioni = conteggio(json, "conversazioni");
    return counts;
}

QList<QPair<QString, std::optional<qint64>>> ConteggiRegressione::categorie() const
{
    return {{QStringLiteral("appuntamenti"), appuntamenti}, {QStringLiteral("clienti"), clienti},
            {QStringLiteral("consensi"), consensiFirmati},  {QStringLiteral("fatture"), fatture},
            {QStringLiteral("cassa"), vociCassa},           {QStringLiteral("foto"), foto},
            {QStringLiteral("conversazioni"), conversazioni}};
}

OstacoloRegressione OstacoloRegressione::fromJson(const Json& json)
{
    OstacoloRegressione person;
    person.personId = identita::testo(json, "person_id");
    person.nome = (json.contains("display_name") ? identita::testo(json, "display_name")
                                                 : identita::testo(json, "name"))
                      .trimmed();
    person.ruolo = json.contains("role_type") ? identita::testo(json, "role_type") : identita::testo(json, "role");
    return person;
}

AnteprimaRegressione AnteprimaRegressione::fromJson(const Json& body)
{
    AnteprimaRegressione preview;
    if (!body.is_object() || !veroEsatto(body, "ok"))
        return preview;
    preview.persone = personeAttive(body);
    const auto counts = body.find("conteggi");
    if (counts != body.end() && counts->is_object())
        preview.conteggi = ConteggiRegressione::fromJson(*counts);
    preview.studioId = identita::idOrNull(body, "studio_id");
    preview.bloccatoDa = identita::idOrNull(body, "bloccato_da");
    if (veroEsatto(body, "gia_indipendente"))
        preview.stato = StatoAnteprima::giaIndipendente;
    else if (veroEsatto(body, "puo_regredire"))
        preview.stato = StatoAnteprima::pronta;
    else if (preview.bloccatoDa == QStringLiteral("persone_attive") || !preview.persone.isEmpty())
        preview.stato = StatoAnteprima::bloccata;
    else
        preview.stato = StatoAnteprima::nonDisponibile;
    return preview;
}

EsitoRegressione EsitoRegressione::fromJson(const Json& body)
{
    EsitoRegressione outcome;
    if (!body.is_object())
        return outcome;
    const QList<OstacoloRegressione> persone = personeAttive(body);
    if (!persone.isEmpty()) {
        outcome.stato = StatoEsito::bloccato;
        outcome.persone = persone;
        return outcome;
    }
    if (!veroEsatto(body, "ok"))
        return outcome;
    const auto changed = body.find("changed");
    const bool unchanged = changed != body.end() && changed->is_boolean() && !changed->get<bool>();
    outcome.stato = unchanged ? StatoEsito::giaCosi : StatoEsito::fatto;
    return outcome;
}

RegressioneStudioApi::RegressioneStudioApi(ApiClient& client)
    : m_client(client)
{
}

QCoro::Task<AnteprimaRegressione> RegressioneStudioApi::anteprima()
{
    if (!m_client.isAuthenticated())
        co_return AnteprimaRegressione();
    std::optional<Json> body;
    try {
        body = co_await m_client.get(QStringLiteral("/identity/me/regression-preview"));
    } catch (const HttpFailure& failure) {
        body = corpoDelRifiuto(failure);
    } catch (const std::exception&) {
    }
    co_return body ? AnteprimaRegressione::fromJson(*body) : AnteprimaRegressione();
}

QCoro::Task<EsitoRegressione> RegressioneStudioApi::passo(QString path)
{
    if (!m_client.isAuthenticated())
        co_return EsitoRegressione();
    std::optional<Json> body;
    try {
        body = co_await m_client.post(path);
    } catch (const HttpFailure& failure) {
        body = corpoDelRifiuto(failure);
    } catch (const std::exception&) {
    }
    co_return body ? EsitoRegressione::fromJson(*body) : EsitoRegressione();
}

QCoro::Task<EsitoRegressione> RegressioneStudioApi::regredisci()
{
    return passo(QStringLiteral("/identity/me/dissolve-studio"));
}

QCoro::Task<EsitoRegressione> RegressioneStudioApi::riapri()
{
    return passo(QStringLiteral("/identity/me/reopen-studio"));
}

bool regressioneStudioConfermata(const QString& typed)
{
    return typed.trimmed().toLower() == QStringLiteral("indipendente");
}

} // namespace vl
