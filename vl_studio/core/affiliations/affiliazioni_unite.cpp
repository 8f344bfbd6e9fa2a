#include "vl_studio/core/affiliations/affiliazioni_unite.h"

#include "vl_studio/core/affiliations/righe_ospitanti.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/api_path.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"

#include "platform/async/exception_text.h"

#include <QDebug>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

bool uniteAttive(velplat::Ref& ref)
{
    const bool accesso = ref.watch(hasAffiliationGuestAccessProvider);
    const bool unificato = ref.watch(unifiedAffiliationPortalProvider);
    return accesso && unificato;
}

// The affiliation bookings, or none when they fail (a dropped build still ends the wait).
QCoro::Task<Json> prenotazioniAffiliazioneOVuote(QCoro::Task<Json> attesa)
{
    try {
        Json righe = co_await std::move(attesa);
        co_return righe;
    } catch (const velplat::FutureBuildDroppedError&) {
        throw;
    } catch (...) {
        co_return Json::array();
    }
}

QCoro::Task<Json> uniteChat(velplat::Ref& ref)
{
    const auto servizi = ref.watch(affiliazioniServiziProvider);
    const bool unisci = uniteAttive(ref);
    auto attesaProprie = ref.watchFuture(chatConversationsProvider);
    Json proprie = co_await std::move(attesaProprie);
    if (servizi->applicaRitocchi)
        proprie = servizi->applicaRitocchi(ref, std::move(proprie));
    Json unite;
    if (!unisci) {
        unite = proprie;
    } else {
        auto attesaRelay = ref.watchFuture(affiliationRelayConversationsProvider);
        const Json relay = co_await std::move(attesaRelay);
        unite = unisciConversazioniRelay(proprie, relay);
    }
    if (servizi->ordinaPerRecenza)
        servizi->ordinaPerRecenza(unite);
    co_return unite;
}

QCoro::Task<Json> uniteBookings(velplat::Ref& ref)
{
    const bool unisci = uniteAttive(ref);
    auto attesaProprie = ref.watchFuture(bookingsProvider);
    Json proprie = co_await std::move(attesaProprie);
    if (!unisci)
        co_return proprie;
    auto attesa = ref.watchFuture(affiliationBookingsProvider);
    auto lettura = prenotazioniAffiliazioneOVuote(std::move(attesa));
    const Json affiliazione = co_await std::move(lettura);
    Json unite = proprie.is_array() ? proprie : Json::array();
    for (const Json& row : affiliazione)
        unite.push_back(row);
    co_return unite;
}

QCoro::Task<Json> uniteMese(velplat::Ref& ref, QString mese)
{
    const bool unisci = uniteAttive(ref);
    auto attesaProprie = ref.watchFuture(bookingsByMonthProvider(mese));
    Json proprie = co_await std::move(attesaProprie);
    if (!unisci)
        co_return proprie;
    const std::vector<OspiteAccettato> ospiti = ospitiAccettati(ref.watch(acceptedAffiliationsProvider));
    // Every host calendar is asked at once; the first failure fails the month.
    std::vector<QCoro::Task<Json>> attese;
    for (const OspiteAccettato& ospite : ospiti)
        attese.push_back(ref.watchFuture(affiliationCalendarForHostProvider(affiliationHostCalendarKey(ospite.id, mese))));
    auto prenotazioni = ref.watchFuture(affiliationBookingsProvider);
    std::vector<CalendarioOspite> calendari;
    for (std::size_t i = 0; i < ospiti.size(); ++i) {
        Json righe = co_await std::move(attese[i]);
        calendari.push_back({ospiti[i], std::move(righe)});
    }
    auto lettura = prenotazioniAffiliazioneOVuote(std::move(prenotazioni));
    const Json affiliazione = co_await std::move(lettura);
    co_return unisciCalendarioMese(proprie, calendari, affiliazione);
}

QCoro::Task<Json> uniteInAttesa(velplat::Ref& ref)
{
    ref.watch(authProvider);
    if (!uniteAttive(ref))
        co_return Json::array();
    const std::vector<OspiteAccettato> ospiti = ospitiAccettati(ref.watch(acceptedAffiliationsProvider));
    std::vector<QCoro::Task<Json>> attese;
    for (const OspiteAccettato& ospite : ospiti)
        attese.push_back(ref.watchFuture(affiliationPendingForHostProvider(ospite.id)));
    Json unite = Json::array();
    for (std::size_t i = 0; i < ospiti.size(); ++i) {
        const Json clienti = co_await std::move(attese[i]);
        for (Json& row : inAttesaDellOspite(ospiti[i], clienti))
            unite.push_back(std::move(row));
    }
    co_return unite;
}

struct ConsensiOspitanti {
    const char* percorso; // "sessions" or "forms" under ".../consent/"
    const char* membro;
    bool soloAperte;
    const char* logPrefisso;
};

QCoro::Task<Json> leggiConsensiOspitanti(std::shared_ptr<ApiClient> client, std::vector<OspiteAccettato> ospiti,
                                         ConsensiOspitanti modo)
{
    Json gruppi = Json::array();
    for (const OspiteAccettato& ospite : ospiti) {
        try {
            const QString path = apiPath({QStringLiteral("affiliations"), QStringLiteral("host"), ospite.id,
                                          QStringLiteral("consent"), QString::fromLatin1(modo.percorso)});
            auto richiesta = client->get(path);
            const Json risposta = co_await std::move(richiesta);
            const Json righe = affiliazioniElenco(risposta, modo.membro);
            if (auto gruppo = gruppoConsensiOspite(ospite, righe, modo.membro, modo.soloAperte))
                gruppi.push_back(std::move(*gruppo));
        } catch (...) {
            qInfo().noquote() << QString::fromUtf8(modo.logPrefisso) + velplat::exceptionText(std::current_exception());
        }
    }
    co_return gruppi;
}

QCoro::Task<Json> uniteConsensi(velplat::Ref& ref, const ConsensiOspitanti& modo)
{
    // Off, no host is asked and the list is empty.
    std::vector<OspiteAccettato> ospiti;
    if (uniteAttive(ref))
        ospiti = ospitiAccettati(ref.watch(acceptedAffiliationsProvider));
    return leggiConsensiOspitanti(ref.read(apiClientProvider), std::move(ospiti), modo);
}

} // namespace

const velplat::FutureProvider<Json> mergedChatConversationsProvider(
    QStringLiteral("merged_chat_conversations"), [](velplat::Ref& ref) { return uniteChat(ref); });

const velplat::FutureProvider<Json> mergedBookingsProvider(
    QStringLiteral("merged_bookings"), [](velplat::Ref& ref) { return uniteBookings(ref); });

const AffiliazioniFamiglia<QString> shellBookingsByMonthProvider(
    QStringLiteral("shell_bookings_by_month"), [](velplat::Ref& ref, const QString& mese) { return uniteMese(ref, mese); });

const velplat::FutureProvider<Json> mergedAffiliationPendingProvider(
    QStringLiteral("merged_affiliation_pending"), [](velplat::Ref& ref) { return uniteInAttesa(ref); });

const velplat::FutureProvider<Json> mergedAffiliationConsentSessionsProvider(
    QStringLiteral("merged_affiliation_consent_sessions"), [](velplat::Ref& ref) {
        ref.watch(authProvider);
        return uniteConsensi(ref, {"sessions", "sessions", true,
                                   "[affiliazioni] consensi dello studio ospite non letti: "});
    });

const velplat::FutureProvider<Json> mergedAffiliationConsentFormsProvider(
    QStringLiteral("merged_affiliation_consent_forms"), [](velplat::Ref& ref) {
        return uniteConsensi(ref, {"forms", "forms", false, "[affiliazioni] moduli dello studio ospite non letti: "});
    });

} // namespace vl
