#pragma once
// The shared data providers the studio's screens (and the artist portal) watch for their main
// lists. Each asks the back end once and keeps the answer until thrown away; nothing is updated
// in place. Values are the back end's JSON as it arrives: a list of rows, or one object.
//
// A list member takes its first key, else its second key, else the empty list; a value of
// another kind fails the member. Families make one member per key (DashFamily).
//
// invalidateDashDataProviders throws every member away when the data read so far may belong to
// another account, location or session.

#include "vl_studio/core/dash_data/agenda_letta.h"
#include "vl_studio/core/dash_data/consenso_stato.h"
#include "vl_studio/core/dash_data/dash_family.h"
#include "vl_studio/core/dash_data/rareve_dedi.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/lists/liste_subito.h"

#include "platform/state/future_provider.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <tuple>

namespace velplat {
class ProviderContainer;
}

namespace vl {

using DashJson = nlohmann::ordered_json;
using DashMember = velplat::FutureProvider<DashJson>;
template<class Arg>
using DashMemberFamily = DashFamily<DashJson, Arg>;

// An answer whose list key holds something that is not a list.
class DashFormaInattesa : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The key of a conversation's messages.
struct ChiaveMessaggi {
    QString clientId;
    QString lingua;              // translation language; empty for none
    std::optional<QString> host; // host studio id of a guest conversation
    bool operator==(const ChiaveMessaggi&) const = default;
    bool operator<(const ChiaveMessaggi& o) const
    {
        return std::tie(clientId, lingua, host) < std::tie(o.clientId, o.lingua, o.host);
    }
};

// Bookings and calendar.
extern const DashMember bookingsProvider;                          // list; changed-rows reading
extern const DashMemberFamily<QString> bookingsByMonthProvider;    // key: "YYYY-MM" or empty
extern const DashMemberFamily<QString> artistCalendarProvider;     // key: month or empty
extern const DashMember artistBookingsProvider;
extern const DashMember artistPendingProvider;
extern const DashMemberFamily<QString> studioArtistAppointmentsProvider; // key: studio-chat key

// Conversations and chat.
extern const DashMember chatConversationsProvider;
extern const DashMember artistChatConversationsProvider;
extern const DashMember conversationsProvider;
extern const DashMemberFamily<ChiaveMessaggi> conversationMessagesProvider;
extern const DashMember studioMessageThreadsProvider;
extern const DashMember affiliationStudioChatThreadsProvider;
extern const DashMemberFamily<QString> studioMessagesProvider;       // key: studio-chat key
extern const DashMemberFamily<QString> artistStudioMessagesProvider; // key: studio-chat key

// Artist portal.
extern const DashMember artistMeProvider;
extern const DashMember artistEarningsProvider;
// The earnings period chosen by the earnings tab: "day", "month" (initially) or "year".
class ArtistEarningsPeriod : public velplat::Notifier<QString> {
public:
    QString build(velplat::Ref&) override { return QStringLiteral("month"); }
    void imposta(const QString& periodo) { setState(periodo); }
};
extern const velplat::NotifierProvider<ArtistEarningsPeriod> artistEarningsPeriodProvider;
extern const DashMember artistEarningsScopedProvider;
extern const DashMember artistInventoryProvider;
extern const DashMember artistInventoryCategoriesProvider;
extern const velplat::Provider<bool> portaleScuolaProvider;

// Inventory.
extern const DashMember inventoryItemsProvider;
extern const DashMember inventoryKitsProvider;
extern const DashMember inventoryTransactionsProvider;
extern const DashMember inventoryShoppingListProvider;
extern const DashMember inventoryCategoriesProvider;

// Finance.
extern const DashMemberFamily<QString> financeSummaryProvider; // key: period
extern const DashMember financeRevenueProvider;
extern const DashMember financeCostsProvider;
extern const DashMember financeDepositsProvider;
extern const DashMember financeRoiProvider;
extern const DashMember financeCassettoProvider;
// The raw "/finance/invoices" list; the finance screen keeps its own state in
// financeInvoicesProvider (features/finance), so the two must not share a name.
extern const DashMember financeInvoicesListProvider;
extern const DashMember financeInvoiceTemplateProvider;

// Consents (the status of one booking: consenso_stato.h).
extern const DashMember consentFormsProvider;
extern const DashMember consentSessionsProvider;

// Studio, statistics and settings (the locations: rareve_dedi.h).
extern const DashMember studioProvider;
extern const DashMember artistsProvider;
extern const DashMember toolSettingsProvider;
extern const DashMember promosProvider;
extern const DashMember statsProvider;
extern const DashMemberFamily<QString> statsByPeriodProvider; // key: period
extern const DashMemberFamily<int> tokenStatsProvider;        // key: number of days

// The list under `primo`, else under `secondo`, else empty; throws DashFormaInattesa when the value
// found is not a list.
DashJson dashElenco(const DashJson& risposta, const char* primo, const char* secondo = nullptr);
// The object under `interno` when it is one, else the whole answer.
DashJson dashOggetto(const DashJson& risposta, const char* interno);

// The studio's artists: GET "/studio", its "studio" object (else the answer), its "knowledge",
// its "artists"; empty when the knowledge or the list is missing, DashFormaInattesa when the
// list is not a list. The artists' repository reads the same way.
QCoro::Task<DashJson> leggiArtistiDelloStudio(std::shared_ptr<ApiClient> client);

// Conversation rows merged with the clients' records kept on the device, for the studio id. The
// store is waited for at most 2 s; without one the rows come back as they are.
QCoro::Task<DashJson> componiConDeposito(DepositoListe deposito, DashJson righe, QString studioId);

// The query of an earnings period on the local date `oggi`; empty for an unknown period.
ApiQuery artistEarningsDateParams(const QString& periodo, const QDate& oggi);

// Throws away the locations, then every member above but the period, the school flag and the
// consent status families.
void invalidateDashDataProviders(velplat::ProviderContainer& container);

} // namespace vl
