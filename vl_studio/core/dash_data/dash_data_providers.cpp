#include "vl_studio/core/dash_data/dash_data_providers.h"

#include "vl_studio/core/dash_data/dash_lettura.h"
#include "vl_studio/core/dash_data/finance_period_range.h"
#include "vl_studio/core/dash_data/freschezza_elenco.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/api_path.h"
#include "vl_studio/core/api/studio_chat_scope.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"
#include "vl_studio/core/clienti/riferimento_a_freddo.h"
#include "vl_studio/core/local_store/residenza_schede.h"
#include "vl_studio/core/lists/liste_subito.h"

#include "platform/async/exception_text.h"
#include "platform/async/with_timeout.h"

#include <QDebug>

namespace vl {

namespace {

using Json = DashJson;

std::optional<QDateTime>& lettoConversazioni()
{
    static std::optional<QDateTime> stamp;
    return stamp;
}

ApiQuery queryDaOggetto(const Json& oggetto)
{
    ApiQuery query;
    for (auto it = oggetto.begin(); it != oggetto.end(); ++it)
        query.append({QString::fromStdString(it.key()),
                      it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump())});
    return query;
}


QCoro::Task<Json> leggiChatConversazioni(velplat::Ref& ref)
{
    const std::shared_ptr<ApiClient> client = ref.read(apiClientProvider);
    const DepositoListe deposito = ref.read(depositoListeProvider);
    auto vivo = std::make_shared<bool>(true);
    ref.onDispose([vivo] { *vivo = false; });
    velplat::Ref* chiamante = &ref;
    const QString nome = QStringLiteral("conversazioni");

    std::optional<Json> copia = co_await listaDalTelefono(ref, nome);
    Json righe;
    if (copia) {
        righe = std::move(*copia);
    } else {
        const ApiQuery query{{QStringLiteral("limit"), QStringLiteral("50")}};
        const Json risposta = co_await client->get(QStringLiteral("/chat/conversations"), query);
        righe = dashElenco(risposta, "conversations");
        FreschezzaElenco::letto();
        if (*vivo)
            salvaSulTelefono(*chiamante, nome, righe);
    }
    IndirizzoCliente::imparaDaElenco(righe);
    const QString studioId = client->studioId().value_or(QString());
    Json composta = co_await componiConDeposito(deposito, std::move(righe), studioId);
    if (copia && *vivo)
        rileggiDalServerPoi(*chiamante, nome);
    co_return composta;
}

QCoro::Task<Json> leggiChatConversazioniArtista(std::shared_ptr<ApiClient> client, DepositoListe deposito)
{
    const ApiQuery query{{QStringLiteral("limit"), QStringLiteral("50")}};
    const Json risposta = co_await client->get(QStringLiteral("/artist/chat/conversations"), query);
    Json righe = dashElenco(risposta, "conversations");
    FreschezzaElenco::letto();
    IndirizzoCliente::imparaDaElenco(righe);
    const QString studioId = client->studioId().value_or(QString());
    co_return co_await componiConDeposito(std::move(deposito), std::move(righe), studioId);
}

QCoro::Task<Json> leggiMessaggi(std::shared_ptr<ApiClient> client, ChiaveMessaggi chiave)
{
    ApiQuery query{{QStringLiteral("limit"), QStringLiteral("100")}};
    if (!chiave.lingua.isEmpty())
        query.append({QStringLiteral("translate_to"), chiave.lingua});
    std::optional<QString> host;
    if (chiave.host && !chiave.host->isEmpty()) {
        host = chiave.host;
        query.append({QStringLiteral("host_studio_id"), *host});
    }
    RiferimentoAFreddo::Posta posta = [client](QString path, Json body) { return client->post(std::move(path), std::move(body)); };
    QCoro::Task<> assicura = RiferimentoAFreddo::assicura(chiave.clientId, std::move(posta), host);
    co_await std::move(assicura);
    const QString path = apiPath({QStringLiteral("chat"), QStringLiteral("messages"), IndirizzoCliente::segmento(chiave.clientId, host)});
    const Json risposta = co_await client->get(path, query);
    co_return dashElenco(risposta, "messages");
}

// The studio chat's messages of a key: the shared room, or one colleague (of a host studio).
dash_lettura::Lettura letturaMessaggiStudio(const QString& chiave)
{
    const StudioChatScope scope = parseStudioChatProviderKey(chiave);
    dash_lettura::Lettura lettura;
    lettura.primo = "messages";
    if (isStudioRoomId(scope.chatKey)) {
        lettura.path = QStringLiteral("/studio/chat/room/messages");
        return lettura;
    }
    lettura.path = apiPath({QStringLiteral("studio"), QStringLiteral("chat"), QStringLiteral("messages"), scope.chatKey});
    lettura.query = queryDaOggetto(studioChatQueryParams(scope.hostStudioId));
    return lettura;
}

QCoro::Task<Json> leggiImpostazioniStrumenti(std::shared_ptr<ApiClient> client)
{
    const Json risposta = co_await client->get(QStringLiteral("/tool-settings"));
    const auto settings = risposta.is_object() ? risposta.find("settings") : risposta.end();
    if (settings == risposta.end() || !settings->is_object())
        co_return Json::object();
    co_return *settings;
}

} // namespace

QCoro::Task<Json> leggiArtistiDelloStudio(std::shared_ptr<ApiClient> client)
{
    const Json risposta = co_await client->get(QStringLiteral("/studio"));
    const Json studio = dashOggetto(risposta, "studio");
    const auto knowledge = studio.is_object() ? studio.find("knowledge") : studio.end();
    if (knowledge == studio.end() || !knowledge->is_object())
        co_return Json::array();
    co_return dashElenco(*knowledge, "artists");
}

QCoro::Task<Json> componiConDeposito(DepositoListe deposito, Json righe, QString studioId)
{
    std::shared_ptr<DepositoLocale> store;
    if (deposito.attendi) {
        try {
            store = co_await velplat::withTimeout(deposito.attendi(), kAttesaDepositoListe);
        } catch (...) {
            qWarning().noquote() << "[liste] schede locali non lette: " + velplat::exceptionText(std::current_exception());
        }
    }
    co_return co_await LetturaScheda::componiElenco(store.get(), std::move(righe), std::move(studioId));
}

void FreschezzaElenco::letto()
{
    lettoConversazioni() = QDateTime::currentDateTime();
}

std::optional<QDateTime> FreschezzaElenco::lettoIl()
{
    return lettoConversazioni();
}

void FreschezzaElenco::azzera()
{
    lettoConversazioni().reset();
}

DashJson dashElenco(const DashJson& risposta, const char* primo, const char* secondo)
{
    const auto trova = [&risposta](const char* chiave) -> const Json* {
        if (!chiave || !risposta.is_object())
            return nullptr;
        const auto it = risposta.find(chiave);
        return it == risposta.end() || it->is_null() ? nullptr : &*it;
    };
    const Json* valore = trova(primo);
    if (!valore)
        valore = trova(secondo);
    if (!valore)
        return Json::array();
    if (!valore->is_array())
        throw DashFormaInattesa(std::string("not a list under \"") + (trova(primo) ? primo : secondo) + "\"");
    return *valore;
}

DashJson dashOggetto(const DashJson& risposta, const char* interno)
{
    if (risposta.is_object()) {
        const auto it = risposta.find(interno);
        if (it != risposta.end() && it->is_object())
            return *it;
    }
    return risposta;
}

ApiQuery artistEarningsDateParams(const QString& periodo, const QDate& oggi)
{
    // The finance period's dates, without its "period" member.
    const FinancePeriodRange range = financePeriodRange(periodo, oggi);
    if (!range.fromDate || !range.toDate)
        return {};
    return {{QStringLiteral("from_date"), *range.fromDate}, {QStringLiteral("to_date"), *range.toDate}};
}

const DashMember chatConversationsProvider(QStringLiteral("chat_conversations"), leggiChatConversazioni);
const DashMember artistChatConversationsProvider(QStringLiteral("artist_chat_conversations"), [](velplat::Ref& ref) {
    return leggiChatConversazioniArtista(ref.read(apiClientProvider), ref.read(depositoListeProvider));
});
const DashMemberFamily<ChiaveMessaggi> conversationMessagesProvider(
    QStringLiteral("conversation_messages"),
    [](velplat::Ref& ref, const ChiaveMessaggi& chiave) { return leggiMessaggi(ref.read(apiClientProvider), chiave); });
const DashMemberFamily<QString> studioMessagesProvider(
    QStringLiteral("studio_messages"), [](velplat::Ref& ref, const QString& chiave) {
        return dash_lettura::leggi(ref.read(apiClientProvider), letturaMessaggiStudio(chiave));
    });
const DashMemberFamily<QString> artistStudioMessagesProvider(
    QStringLiteral("artist_studio_messages"), [](velplat::Ref& ref, const QString& chiave) {
        return dash_lettura::leggi(ref.read(apiClientProvider), letturaMessaggiStudio(chiave));
    });
const DashMemberFamily<QString> studioArtistAppointmentsProvider(
    QStringLiteral("studio_artist_appointments"), [](velplat::Ref& ref, const QString& chiave) {
        const StudioChatScope scope = parseStudioChatProviderKey(chiave);
        dash_lettura::Lettura lettura;
        lettura.path = apiPath({QStringLiteral("studio"), QStringLiteral("chat"), QStringLiteral("appointments"), scope.chatKey});
        lettura.query = queryDaOggetto(studioChatQueryParams(scope.hostStudioId));
        lettura.primo = "appointments";
        return dash_lettura::leggi(ref.read(apiClientProvider), lettura);
    });

const velplat::NotifierProvider<ArtistEarningsPeriod> artistEarningsPeriodProvider(
    QStringLiteral("artist_earnings_period"));
const DashMember artistEarningsScopedProvider(QStringLiteral("artist_earnings_scoped"), [](velplat::Ref& ref) {
    dash_lettura::Lettura lettura;
    lettura.path = QStringLiteral("/artist/earnings");
    lettura.forma = dash_lettura::Forma::Intero;
    lettura.query = artistEarningsDateParams(ref.watch(artistEarningsPeriodProvider), QDate::currentDate());
    return dash_lettura::leggi(ref.read(apiClientProvider), lettura);
});
const velplat::Provider<bool> portaleScuolaProvider(QStringLiteral("portale_scuola"), [](velplat::Ref& ref) {
    const velplat::AsyncValue<Json> me = ref.watch(artistMeProvider);
    if (me.isLoading() || me.hasError() || !me.hasValue())
        return false;
    const Json& valore = *me.valueOrNull();
    const auto artista = valore.is_object() ? valore.find("artist") : valore.end();
    if (artista == valore.end() || !artista->is_object())
        return false;
    const auto ruolo = artista->find("ruolo_scuola");
    if (ruolo == artista->end() || !ruolo->is_string())
        return false;
    const std::string testo = ruolo->get<std::string>();
    return testo == "student" || testo == "teacher";
});

const DashMember artistsProvider(QStringLiteral("artists"), [](velplat::Ref& ref) {
    return leggiArtistiDelloStudio(ref.read(apiClientProvider));
});
const DashMember toolSettingsProvider(QStringLiteral("tool_settings"), [](velplat::Ref& ref) {
    return leggiImpostazioniStrumenti(ref.read(apiClientProvider));
});

void invalidateDashDataProviders(velplat::ProviderContainer& container)
{
    invalidateSediProviders(container);
    container.invalidate(studioProvider);
    container.invalidate(statsProvider);
    statsByPeriodProvider.invalidateAll(container);
    tokenStatsProvider.invalidateAll(container);
    container.invalidate(conversationsProvider);
    container.invalidate(chatConversationsProvider);
    conversationMessagesProvider.invalidateAll(container);
    container.invalidate(bookingsProvider);
    bookingsByMonthProvider.invalidateAll(container);
    financeSummaryProvider.invalidateAll(container);
    container.invalidate(financeRevenueProvider);
    container.invalidate(financeCostsProvider);
    container.invalidate(financeDepositsProvider);
    container.invalidate(financeRoiProvider);
    container.invalidate(financeCassettoProvider);
    container.invalidate(financeInvoicesListProvider);
    container.invalidate(financeInvoiceTemplateProvider);
    container.invalidate(inventoryItemsProvider);
    container.invalidate(inventoryKitsProvider);
    container.invalidate(inventoryTransactionsProvider);
    container.invalidate(inventoryShoppingListProvider);
    container.invalidate(promosProvider);
    container.invalidate(artistsProvider);
    container.invalidate(toolSettingsProvider);
    container.invalidate(consentSessionsProvider);
    container.invalidate(consentFormsProvider);
    container.invalidate(studioMessageThreadsProvider);
    container.invalidate(affiliationStudioChatThreadsProvider);
    studioMessagesProvider.invalidateAll(container);
    container.invalidate(artistChatConversationsProvider);
    container.invalidate(artistMeProvider);
    container.invalidate(artistBookingsProvider);
    container.invalidate(artistEarningsProvider);
    container.invalidate(artistEarningsScopedProvider);
    container.invalidate(artistPendingProvider);
    container.invalidate(artistInventoryProvider);
    container.invalidate(artistInventoryCategoriesProvider);
    container.invalidate(inventoryCategoriesProvider);
    artistCalendarProvider.invalidateAll(container);
    artistStudioMessagesProvider.invalidateAll(container);
}

} // namespace vl
