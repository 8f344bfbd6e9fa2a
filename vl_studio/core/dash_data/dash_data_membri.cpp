// The members whose reading is one GET and a fixed unwrapping.

#include "vl_studio/core/dash_data/dash_lettura.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"

namespace vl {

namespace dash_lettura {

QCoro::Task<DashJson> leggi(std::shared_ptr<ApiClient> client, Lettura lettura)
{
    const DashJson risposta = co_await client->get(lettura.path, lettura.query);
    if (lettura.forma == Forma::Intero)
        co_return risposta;
    if (lettura.forma == Forma::Interno)
        co_return dashOggetto(risposta, lettura.primo);
    DashJson righe = dashElenco(risposta, lettura.primo, lettura.secondo);
    if (lettura.impara)
        IndirizzoCliente::imparaDaElenco(righe);
    co_return righe;
}

DashMember::Create membro(Lettura lettura)
{
    return [lettura](velplat::Ref& ref) { return leggi(ref.read(apiClientProvider), lettura); };
}

} // namespace dash_lettura

namespace {

using dash_lettura::Forma;
using dash_lettura::Lettura;
using dash_lettura::membro;

Lettura elencoDi(const char* path, const char* primo, const char* secondo = nullptr, ApiQuery query = {})
{
    return Lettura{QString::fromLatin1(path), std::move(query), Forma::Elenco, primo, secondo, false};
}

Lettura elencoCheInsegna(const char* path, const char* primo, const char* secondo = nullptr)
{
    Lettura lettura = elencoDi(path, primo, secondo);
    lettura.impara = true;
    return lettura;
}

Lettura interoDi(const char* path)
{
    return Lettura{QString::fromLatin1(path), {}, Forma::Intero, nullptr, nullptr, false};
}

Lettura internoDi(const char* path, const char* interno, ApiQuery query = {})
{
    return Lettura{QString::fromLatin1(path), std::move(query), Forma::Interno, interno, nullptr, false};
}

// A month key adds its query only when not empty.
DashMemberFamily<QString>::Create meseDi(const char* path, const char* parametro, const char* primo,
                                         const char* secondo)
{
    return [path, parametro, primo, secondo](velplat::Ref& ref, const QString& mese) {
        Lettura lettura = elencoCheInsegna(path, primo, secondo);
        if (!mese.isEmpty())
            lettura.query = {{QString::fromLatin1(parametro), mese}};
        return dash_lettura::leggi(ref.read(apiClientProvider), lettura);
    };
}

ApiQuery limite50()
{
    return {{QStringLiteral("limit"), QStringLiteral("50")}};
}

} // namespace

// Bookings and calendar.
const DashMemberFamily<QString> bookingsByMonthProvider(QStringLiteral("bookings_by_month"),
                                                        meseDi("/bookings", "gcal_month", "bookings", "rows"));
const DashMemberFamily<QString> artistCalendarProvider(QStringLiteral("artist_calendar"),
                                                       meseDi("/artist/calendar", "month", "bookings", nullptr));
const DashMember artistBookingsProvider(QStringLiteral("artist_bookings"),
                                        membro(elencoCheInsegna("/artist/bookings", "bookings")));
const DashMember artistPendingProvider(QStringLiteral("artist_pending"),
                                       membro(elencoCheInsegna("/artist/pending", "clients", "bookings")));

// Conversations and chat.
const DashMember conversationsProvider(QStringLiteral("conversations"),
                                       membro(elencoDi("/conversations", "conversations", "rows", limite50())));
const DashMember studioMessageThreadsProvider(QStringLiteral("studio_message_threads"),
                                              membro(elencoDi("/studio/chat/threads", "threads")));
const DashMember affiliationStudioChatThreadsProvider(
    QStringLiteral("affiliation_studio_chat_threads"), membro(elencoDi("/affiliations/studio-chat-threads", "threads")));

// Artist portal.
const DashMember artistMeProvider(QStringLiteral("artist_me"), membro(interoDi("/artist/me")));
const DashMember artistEarningsProvider(QStringLiteral("artist_earnings"), membro(interoDi("/artist/earnings")));
const DashMember artistInventoryProvider(QStringLiteral("artist_inventory"),
                                         membro(elencoDi("/artist/inventory", "items")));
const DashMember artistInventoryCategoriesProvider(QStringLiteral("artist_inventory_categories"),
                                                   membro(elencoDi("/artist/inventory/categories", "categories")));

// Inventory.
const DashMember inventoryItemsProvider(QStringLiteral("inventory_items"),
                                        membro(elencoDi("/inventory/items", "items", "rows")));
const DashMember inventoryKitsProvider(QStringLiteral("inventory_kits"), membro(elencoDi("/inventory/kits", "kits")));
const DashMember inventoryTransactionsProvider(QStringLiteral("inventory_transactions"),
                                               membro(elencoDi("/inventory/transactions", "transactions")));
const DashMember inventoryShoppingListProvider(QStringLiteral("inventory_shopping_list"),
                                               membro(elencoDi("/inventory/shopping-list", "items")));
const DashMember inventoryCategoriesProvider(QStringLiteral("inventory_categories"),
                                             membro(elencoDi("/inventory/categories", "categories")));

// Finance.
const DashMemberFamily<QString> financeSummaryProvider(
    QStringLiteral("finance_summary"), [](velplat::Ref& ref, const QString& periodo) {
        Lettura lettura = interoDi("/finance/summary");
        lettura.query = {{QStringLiteral("period"), periodo}};
        return dash_lettura::leggi(ref.read(apiClientProvider), lettura);
    });
const DashMember financeRevenueProvider(QStringLiteral("finance_revenue"),
                                        membro(elencoDi("/finance/revenue", "entries", "rows")));
const DashMember financeCostsProvider(QStringLiteral("finance_costs"), membro(elencoDi("/finance/costs", "costs", "rows")));
const DashMember financeDepositsProvider(QStringLiteral("finance_deposits"),
                                         membro(elencoDi("/finance/deposits", "deposits", "rows")));
const DashMember financeRoiProvider(QStringLiteral("finance_roi"), membro(interoDi("/finance/roi")));
const DashMember financeCassettoProvider(QStringLiteral("finance_cassetto"), membro(interoDi("/finance/cassetto")));
const DashMember financeInvoicesListProvider(QStringLiteral("finance_invoices"),
                                         membro(elencoDi("/finance/invoices", "invoices")));
const DashMember financeInvoiceTemplateProvider(QStringLiteral("finance_invoice_template"),
                                                membro(interoDi("/finance/invoice-template")));

// Consents.
const DashMember consentFormsProvider(QStringLiteral("consent_forms"), membro(elencoDi("/consent/forms", "forms")));
const DashMember consentSessionsProvider(QStringLiteral("consent_sessions"),
                                         membro(elencoDi("/consent/sessions", "sessions")));

// Studio, statistics and settings.
const DashMember studioProvider(QStringLiteral("studio"), membro(internoDi("/studio", "studio")));
const DashMember promosProvider(QStringLiteral("promos"), membro(elencoDi("/promos", "promos", "rows")));
const DashMember statsProvider(QStringLiteral("stats"), membro(internoDi("/stats", "stats")));
const DashMemberFamily<QString> statsByPeriodProvider(
    QStringLiteral("stats_by_period"), [](velplat::Ref& ref, const QString& periodo) {
        return dash_lettura::leggi(ref.read(apiClientProvider),
                                   internoDi("/stats", "stats", {{QStringLiteral("period"), periodo}}));
    });
const DashMemberFamily<int> tokenStatsProvider(QStringLiteral("token_stats"), [](velplat::Ref& ref, const int& giorni) {
    return dash_lettura::leggi(ref.read(apiClientProvider),
                               elencoDi("/stats/tokens", "rows", "data", {{QStringLiteral("days"), QString::number(giorni)}}));
});

} // namespace vl
