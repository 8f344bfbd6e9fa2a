#include "vl_studio/core/affiliations/affiliazioni_ospitanti.h"

#include "vl_studio/core/affiliations/righe_ospitanti.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/api_errors.h"
#include "vl_studio/core/api/api_path.h"
#include "platform/http/http_failure.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"

namespace vl {

namespace {

using Json = nlohmann::ordered_json;
using Servizi = std::shared_ptr<const AffiliazioniServizi>;

// The zero earnings of everything (with the empty "hosts") and of one host (with "entries").
Json guadagniAZero(bool tutti)
{
    Json zero = Json::object();
    if (tutti) {
        zero["hosts"] = Json::array();
        zero["total_artist"] = 0;
        zero["total_gross"] = 0;
        zero["total_studio"] = 0;
    } else {
        zero["total_gross"] = 0;
        zero["total_artist"] = 0;
        zero["total_studio"] = 0;
        zero["entries"] = Json::array();
    }
    return zero;
}

QCoro::Task<Json> chiediOspitante(std::shared_ptr<ApiClient> client, QString path, ApiQuery query,
                                  std::optional<AffiliationApiException> rifiuto)
{
    if (rifiuto)
        throw *rifiuto;
    std::optional<AffiliationApiException> fallimento;
    try {
        Json risposta = co_await client->get(path, query);
        co_return risposta;
    } catch (const HttpFailure&) {
        fallimento = affiliationApiErrorFrom(std::current_exception());
    }
    throw *fallimento;
}

QCoro::Task<Json> elencoOspitante(QCoro::Task<Json> richiesta, const char* chiave)
{
    const Json risposta = co_await std::move(richiesta);
    co_return affiliazioniElenco(risposta, chiave);
}

QCoro::Task<Json> elencoImparato(QCoro::Task<Json> richiesta, const char* chiave)
{
    const Json risposta = co_await std::move(richiesta);
    Json righe = affiliazioniElenco(risposta, chiave);
    IndirizzoCliente::imparaDaElenco(righe);
    co_return righe;
}

QCoro::Task<Json> leggiUscenti(bool entrato, std::shared_ptr<ApiClient> client)
{
    if (!entrato)
        co_return Json::array();
    const Json risposta = co_await client->get(QStringLiteral("/affiliations/outgoing"));
    co_return affiliazioniElenco(risposta, "affiliations");
}

QCoro::Task<Json> leggiRelay(std::shared_ptr<ApiClient> client, Servizi servizi)
{
    const Json risposta = co_await client->get(QStringLiteral("/affiliations/relay-conversations"));
    Json righe = affiliazioniElenco(risposta, "conversations");
    IndirizzoCliente::imparaDaElenco(righe);
    if (servizi->aggiornaOspitanti)
        servizi->aggiornaOspitanti(righe);
    if (!servizi->componiElenco)
        co_return righe;
    const QString studio = client->studioId().value_or(QString());
    Json composte = co_await servizi->componiElenco(std::move(righe), studio);
    co_return composte;
}

ApiQuery queryDelPeriodo(const Servizi& servizi, const QString& periodo)
{
    if (!servizi->parametriPeriodo)
        throw AffiliazioniServizioMancante("finance period range not available");
    return servizi->parametriPeriodo(periodo);
}

QCoro::Task<Json> leggiGuadagniTutti(bool accesso, std::shared_ptr<ApiClient> client, Servizi servizi, QString periodo)
{
    if (!accesso)
        co_return guadagniAZero(true);
    const ApiQuery query = queryDelPeriodo(servizi, periodo);
    Json risposta = co_await client->get(QStringLiteral("/affiliations/earnings"), query);
    co_return risposta;
}

QCoro::Task<Json> leggiGuadagniOspite(std::shared_ptr<ApiClient> client, Servizi servizi, GuadagniOspiteChiave chiave)
{
    ApiQuery query{{QStringLiteral("host_studio_id"), chiave.hostStudioId}};
    query += queryDelPeriodo(servizi, chiave.period);
    const Json risposta = co_await client->get(QStringLiteral("/affiliations/earnings"), query);
    const Json hosts = affiliazioniElenco(risposta, "hosts");
    if (hosts.empty())
        co_return guadagniAZero(false);
    co_return hosts.front();
}

QCoro::Task<Json> leggiVetrina(QCoro::Task<Json> richiesta, Servizi servizi, QString host)
{
    try {
        Json risposta = co_await std::move(richiesta);
        co_return risposta;
    } catch (const AffiliationApiException& errore) {
        // The block is remembered so that the studio stops offering this host; still a failure.
        if (errore.code() == QStringLiteral("host_studio_bloccato") && servizi->imparaBlocco)
            servizi->imparaBlocco(host);
        throw;
    }
}

QCoro::Task<Json> delloOspite(QCoro::Task<Json> attesa, QString host, Servizi servizi, bool ordina)
{
    const Json righe = co_await std::move(attesa);
    Json scelte = righeDellOspite(righe, host);
    if (ordina && servizi->ordinaPerRecenza)
        servizi->ordinaPerRecenza(scelte);
    co_return scelte;
}

QCoro::Task<Json> soloOggetti(QCoro::Task<Json> richiesta, const char* chiave)
{
    const Json risposta = co_await std::move(richiesta);
    Json oggetti = Json::array();
    for (const Json& row : affiliazioniElenco(risposta, chiave)) {
        if (row.is_object())
            oggetti.push_back(row);
    }
    co_return oggetti;
}

// Guarded GET of "/affiliations/host/<id>/<rest...>".
QCoro::Task<Json> chiediAllOspite(velplat::Ref& ref, const QString& host, std::initializer_list<QString> resto,
                                  ApiQuery query = {})
{
    QString path = apiPath({QStringLiteral("affiliations"), QStringLiteral("host"), host});
    for (const QString& parte : resto)
        path += QLatin1Char('/') + apiSegment(parte);
    return affiliationApiGet(ref, ref.read(apiClientProvider), path, std::move(query));
}

} // namespace

QCoro::Task<Json> affiliationApiGet(velplat::Ref& ref, std::shared_ptr<ApiClient> client, QString path, ApiQuery query)
{
    const AuthState sessione = ref.watch(authProvider);
    std::optional<AffiliationApiException> rifiuto;
    if (!sessione.isAuthenticated || sessione.isLoading)
        rifiuto = AffiliationApiException(std::nullopt, QStringLiteral("not_authenticated"),
                                          QStringLiteral("not_authenticated"));
    else if (!client->isAuthenticated())
        rifiuto = AffiliationApiException(401, QStringLiteral("unauthorized"), QStringLiteral("unauthorized"));
    return chiediOspitante(std::move(client), std::move(path), std::move(query), std::move(rifiuto));
}

Json affiliazioniElenco(const Json& risposta, const char* chiave)
{
    if (!risposta.is_object())
        throw ApiTypeError(std::string("affiliation answer is not an object (") + chiave + ")");
    const auto it = risposta.find(chiave);
    if (it == risposta.end() || it->is_null())
        return Json::array();
    if (!it->is_array())
        throw ApiTypeError(std::string("affiliation answer: \"") + chiave + "\" is not a list");
    return *it;
}

std::pair<QString, QString> dividiChiaveCalendario(const QString& chiave)
{
    const qsizetype sbarra = chiave.indexOf(QLatin1Char('|'));
    if (sbarra < 0)
        return {chiave, QString()};
    return {chiave.left(sbarra), chiave.mid(sbarra + 1)};
}

const velplat::FutureProvider<Json> affiliationsOutgoingProvider(
    QStringLiteral("affiliations_outgoing"), [](velplat::Ref& ref) {
        return leggiUscenti(ref.watch(affiliazioniEntratoProvider), ref.read(apiClientProvider));
    });

const velplat::FutureProvider<Json> affiliationRelayConversationsProvider(
    QStringLiteral("affiliation_relay_conversations"), [](velplat::Ref& ref) {
        return leggiRelay(ref.read(apiClientProvider), ref.read(affiliazioniServiziProvider));
    });

const velplat::FutureProvider<Json> affiliationBookingsProvider(
    QStringLiteral("affiliation_bookings"), [](velplat::Ref& ref) {
        return elencoImparato(ref.read(apiClientProvider)->get(QStringLiteral("/affiliations/bookings")), "bookings");
    });

const AffiliazioniFamiglia<QString> affiliationEarningsAllHostsProvider(
    QStringLiteral("affiliation_earnings_all_hosts"), [](velplat::Ref& ref, const QString& periodo) {
        return leggiGuadagniTutti(ref.watch(hasAffiliationGuestAccessProvider), ref.read(apiClientProvider),
                                  ref.read(affiliazioniServiziProvider), periodo);
    });

const AffiliazioniFamiglia<GuadagniOspiteChiave> affiliationEarningsForHostProvider(
    QStringLiteral("affiliation_earnings_for_host"), [](velplat::Ref& ref, const GuadagniOspiteChiave& chiave) {
        return leggiGuadagniOspite(ref.read(apiClientProvider), ref.read(affiliazioniServiziProvider), chiave);
    });

const AffiliazioniFamiglia<QString> affiliationHostMeProvider(
    QStringLiteral("affiliation_host_me"),
    [](velplat::Ref& ref, const QString& host) { return chiediAllOspite(ref, host, {QStringLiteral("me")}); });

const AffiliazioniFamiglia<QString> affiliationHostShowcaseProvider(
    QStringLiteral("affiliation_host_showcase"), [](velplat::Ref& ref, const QString& host) {
        return leggiVetrina(chiediAllOspite(ref, host, {QStringLiteral("showcase")}),
                            ref.read(affiliazioniServiziProvider), host);
    });

const AffiliazioniFamiglia<QString> affiliationPendingForHostProvider(
    QStringLiteral("affiliation_pending_for_host"), [](velplat::Ref& ref, const QString& host) {
        return elencoOspitante(chiediAllOspite(ref, host, {QStringLiteral("pending")}), "clients");
    });

const AffiliazioniFamiglia<QString> affiliationBookingsForHostProvider(
    QStringLiteral("affiliation_bookings_for_host"), [](velplat::Ref& ref, const QString& host) {
        return delloOspite(ref.watchFuture(affiliationBookingsProvider), host, ref.read(affiliazioniServiziProvider),
                           false);
    });

const AffiliazioniFamiglia<QString> affiliationInventoryForHostProvider(
    QStringLiteral("affiliation_inventory_for_host"), [](velplat::Ref& ref, const QString& host) {
        return elencoOspitante(chiediAllOspite(ref, host, {QStringLiteral("inventory")}), "items");
    });

const AffiliazioniFamiglia<QString> affiliationInventoryCategoriesForHostProvider(
    QStringLiteral("affiliation_inventory_categories_for_host"), [](velplat::Ref& ref, const QString& host) {
        return elencoOspitante(chiediAllOspite(ref, host, {QStringLiteral("inventory"), QStringLiteral("categories")}),
                     "categories");
    });

const AffiliazioniFamiglia<QString> affiliationCalendarForHostProvider(
    QStringLiteral("affiliation_calendar_for_host"), [](velplat::Ref& ref, const QString& chiave) {
        const auto [host, mese] = dividiChiaveCalendario(chiave);
        ApiQuery query;
        if (!mese.isEmpty())
            query.append({QStringLiteral("month"), mese});
        return elencoOspitante(chiediAllOspite(ref, host, {QStringLiteral("calendar")}, query), "bookings");
    });

const AffiliazioniFamiglia<QString> affiliationRelayConversationsForHostProvider(
    QStringLiteral("affiliation_relay_conversations_for_host"), [](velplat::Ref& ref, const QString& host) {
        return delloOspite(ref.watchFuture(affiliationRelayConversationsProvider), host,
                           ref.read(affiliazioniServiziProvider), true);
    });

const velplat::FutureProvider<Json> rarevedMapDirectoryProvider(
    QStringLiteral("rareved_map_directory"), [](velplat::Ref& ref) {
        return soloOggetti(affiliationApiGet(ref, ref.read(apiClientProvider), QStringLiteral("/affiliations/rareved-map")),
                           "rareved");
    });

const velplat::Provider<int> calendarCompletionCountProvider(
    QStringLiteral("calendar_completion_count"), [](velplat::Ref& ref) {
        const auto servizi = ref.watch(affiliazioniServiziProvider);
        return servizi->daChiudere ? servizi->daChiudere(ref) : 0;
    });

const velplat::Provider<bool> hasCollaborationsNavProvider(
    QStringLiteral("has_collaborations_nav"), [](velplat::Ref& ref) {
        const AuthState& sessione = ref.watch(authProvider);
        if (!sessione.isAuthenticated || sessione.isArtist())
            return false;
        const bool accesso = ref.watch(hasAffiliationGuestAccessProvider);
        if (!accesso && ref.watch(acceptedAffiliationsProvider).empty())
            return false;
        return !ref.watch(unifiedAffiliationPortalProvider);
    });

} // namespace vl
