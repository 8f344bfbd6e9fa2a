#include "vl_studio/core/dash_data/agenda_letta.h"

#include "vl_studio/core/dash_data/dash_data_providers.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"
#include "vl_studio/core/lists/liste_subito.h"

#include "platform/async/exception_text.h"

#include <QDebug>

#include <map>
#include <set>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

const QString kListaAppuntamenti = QStringLiteral("appuntamenti");

// A JSON value as the text the agenda compares: strings as they are, nothing as empty.
QString testoAgenda(const Json& valore)
{
    if (valore.is_null())
        return {};
    if (valore.is_string())
        return QString::fromStdString(valore.get<std::string>());
    return QString::fromStdString(valore.dump());
}

QString campoAgenda(const Json& riga, const char* chiave, const char* riserva = nullptr)
{
    auto it = riga.find(chiave);
    if ((it == riga.end() || it->is_null()) && riserva)
        it = riga.find(riserva);
    return it == riga.end() ? QString() : testoAgenda(*it).trimmed();
}

// The session's account, for telling whose agenda is remembered; and whether it reads changes.
const velplat::Provider<QString> sessioneAgendaProvider(QStringLiteral("sessione_agenda"), [](velplat::Ref& ref) {
    const AuthState& sessione = ref.watch(authProvider);
    return sessione.studioId.value_or(QString()) + QLatin1Char('|') + sessione.email.value_or(QString()) + QLatin1Char('|')
        + (sessione.isAuthenticated ? QStringLiteral("true") : QStringLiteral("false"));
});

QCoro::Task<std::optional<Json>> leggiCambiati(std::shared_ptr<ApiClient> client, QString conto,
                                               std::shared_ptr<AgendaLetta> agenda)
{
    if (agenda->chiave != conto)
        agenda->dimentica();
    ApiQuery query{{QStringLiteral("mesi_indietro"), QStringLiteral("12")}};
    if (agenda->versione)
        query.append({QStringLiteral("dal"), *agenda->versione});
    try {
        const Json risposta = co_await client->get(QStringLiteral("/bookings/cambiati"), query);
        const auto versione = risposta.is_object() ? risposta.find("versione") : risposta.end();
        const QString testoVersione = versione == risposta.end() ? QString() : testoAgenda(*versione);
        std::optional<Json> cucita = cuciRigheCambiate(agenda->righe, risposta);
        if (cucita && !testoVersione.isEmpty()) {
            agenda->chiave = conto;
            agenda->versione = testoVersione;
            agenda->righe = *cucita;
            co_return cucita;
        }
    } catch (...) {
        qWarning().noquote() << "[agenda] righe cambiate non lette, lista intera: "
                                    + velplat::exceptionText(std::current_exception());
    }
    agenda->dimentica();
    co_return std::nullopt;
}

QCoro::Task<Json> leggiAgenda(velplat::Ref& ref)
{
    const std::shared_ptr<ApiClient> client = ref.read(apiClientProvider);
    const AuthState sessione = ref.read(authProvider);
    const std::shared_ptr<AgendaLetta> agenda = ref.read(agendaLettaProvider);
    auto vivo = std::make_shared<bool>(true);
    ref.onDispose([vivo] { *vivo = false; });
    velplat::Ref* chiamante = &ref;

    if (std::optional<Json> copia = co_await listaDalTelefono(ref, kListaAppuntamenti)) {
        IndirizzoCliente::imparaDaElenco(*copia);
        rileggiDalServerPoi(ref, kListaAppuntamenti);
        co_return *copia;
    }

    std::optional<Json> risultato;
    if (sessione.isAuthenticated && sessione.role != AuthRole::artist) {
        const QString conto = sessione.studioId.value_or(QString()) + QLatin1Char('|') + sessione.email.value_or(QString());
        risultato = co_await leggiCambiati(client, conto, agenda);
    }
    if (!risultato) {
        const ApiQuery query{{QStringLiteral("mesi_indietro"), QStringLiteral("12")}};
        const Json risposta = co_await client->get(QStringLiteral("/bookings"), query);
        risultato = dashElenco(risposta, "bookings", "rows");
    }
    IndirizzoCliente::imparaDaElenco(*risultato);
    if (*vivo)
        salvaSulTelefono(*chiamante, kListaAppuntamenti, *risultato);
    co_return *risultato;
}

} // namespace

void AgendaLetta::dimentica()
{
    chiave.reset();
    versione.reset();
    righe = Json::array();
}

const velplat::Provider<std::shared_ptr<AgendaLetta>> agendaLettaProvider(QStringLiteral("agenda_letta"),
                                                                          [](velplat::Ref& ref) {
                                                                              ref.watch(sessioneAgendaProvider);
                                                                              return std::make_shared<AgendaLetta>();
                                                                          });

const DashMember bookingsProvider(QStringLiteral("bookings"), leggiAgenda);

QString chiaveRigaAgenda(const Json& riga)
{
    if (!riga.is_object())
        return QStringLiteral("||||");
    return QStringList{campoAgenda(riga, "host_studio_id"), campoAgenda(riga, "id", "event_id"),
                       campoAgenda(riga, "wa_user_id"), campoAgenda(riga, "date", "local_date"),
                       campoAgenda(riga, "time", "local_time")}
        .join(QLatin1Char('|'));
}

std::optional<Json> cuciRigheCambiate(const Json& ricordate, const Json& risposta)
{
    if (!risposta.is_object())
        return std::nullopt;
    const auto righe = risposta.find("righe");
    if (righe == risposta.end() || !righe->is_array())
        return std::nullopt;
    const auto tutto = risposta.find("tutto");
    if (tutto != risposta.end() && tutto->is_boolean() && tutto->get<bool>())
        return *righe;
    const auto tolte = risposta.find("tolte");
    if (tolte == risposta.end() || !tolte->is_array())
        return std::nullopt;

    const Json vecchie = ricordate.is_array() ? ricordate : Json::array();
    std::map<QString, int> quante;
    for (const Json& riga : vecchie)
        if (riga.is_object())
            ++quante[chiaveRigaAgenda(riga)];
    const auto ripetuta = [&quante](const QString& chiave) {
        const auto it = quante.find(chiave);
        return it != quante.end() && it->second > 1;
    };

    std::set<QString> tolteChiavi;
    for (const Json& tolta : *tolte) {
        const QString chiave = testoAgenda(tolta);
        if (chiave.contains(QLatin1Char('#')) || ripetuta(chiave))
            return std::nullopt;
        tolteChiavi.insert(chiave);
    }

    std::map<QString, Json> cambiate;
    QStringList ordineNuove;
    for (const Json& riga : *righe) {
        if (!riga.is_object())
            return std::nullopt;
        const QString chiave = chiaveRigaAgenda(riga);
        if (cambiate.count(chiave) || ripetuta(chiave))
            return std::nullopt;
        cambiate.emplace(chiave, riga);
        ordineNuove.append(chiave);
    }

    Json risultato = Json::array();
    for (const Json& riga : vecchie) {
        if (!riga.is_object())
            continue;
        const QString chiave = chiaveRigaAgenda(riga);
        if (tolteChiavi.count(chiave))
            continue;
        const auto cambiata = cambiate.find(chiave);
        if (cambiata == cambiate.end()) {
            risultato.push_back(riga);
        } else {
            risultato.push_back(std::move(cambiata->second));
            cambiate.erase(cambiata);
        }
    }
    for (const QString& chiave : ordineNuove) {
        const auto nuova = cambiate.find(chiave);
        if (nuova != cambiate.end())
            risultato.push_back(nuova->second);
    }
    return risultato;
}

} // namespace vl
