#include "vl_studio/core/affiliations/sezioni_studio.h"

#include "vl_studio/core/affiliations/affiliazioni_ospitanti.h"
#include "vl_studio/core/affiliations/affiliazioni_provider.h"
#include "vl_studio/core/affiliations/affiliazioni_unite.h"
#include "vl_studio/core/dash_data/consenso_stato.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/realtime/eco_proprio.h"

#include "platform/state/provider_container.h"

namespace vl {

namespace {

void rinfrescaMagazzino(velplat::ProviderContainer& container)
{
    container.invalidate(inventoryItemsProvider);
    container.invalidate(inventoryKitsProvider);
    container.invalidate(inventoryTransactionsProvider);
    container.invalidate(inventoryShoppingListProvider);
    container.invalidate(inventoryCategoriesProvider);
}

void rinfrescaConsenso(velplat::ProviderContainer& container)
{
    container.invalidate(consentSessionsProvider);
    container.invalidate(consentFormsProvider);
    // A guest booking's status is the same status, derived from its host's forms and sessions.
    consentStatusProvider.invalidateAll(container);
    consentStatusOspiteProvider.invalidateAll(container);
}

} // namespace

void rinfrescaAppuntamenti(velplat::ProviderContainer& container)
{
    segnaRinfrescoProprio();
    container.invalidate(bookingsProvider);
    bookingsByMonthProvider.invalidateAll(container);
    shellBookingsByMonthProvider.invalidateAll(container);
    if (container.read(hasAffiliationGuestAccessProvider)) {
        affiliationCalendarForHostProvider.invalidateAll(container);
        container.invalidate(affiliationBookingsProvider);
        container.invalidate(mergedBookingsProvider);
    }
    if (container.read(unifiedAffiliationPortalProvider))
        container.invalidate(mergedAffiliationPendingProvider);
}

void rinfrescaFinanza(velplat::ProviderContainer& container)
{
    financeSummaryProvider.invalidateAll(container);
    container.invalidate(financeRevenueProvider);
    container.invalidate(financeCostsProvider);
    container.invalidate(financeDepositsProvider);
    container.invalidate(financeRoiProvider);
}

std::shared_ptr<const AzioniSezioni> azioniSezioniStudio()
{
    auto tabella = std::make_shared<AzioniSezioni>();
    tabella->azioni.insert(QStringLiteral("appuntamenti"), &rinfrescaAppuntamenti);
    tabella->azioni.insert(QStringLiteral("magazzino"), &rinfrescaMagazzino);
    tabella->azioni.insert(QStringLiteral("consenso"), &rinfrescaConsenso);
    tabella->azioni.insert(QStringLiteral("finanza"), &rinfrescaFinanza);
    return tabella;
}

} // namespace vl
