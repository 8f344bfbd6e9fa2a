#include "vl_studio/core/affiliations/affiliazioni_invalidazione.h"

#include "vl_studio/core/affiliations/affiliazioni_unite.h"

#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/realtime/eco_proprio.h"

#include "platform/state/provider_container.h"

namespace vl {

void invalidateAffiliationProviders(velplat::ProviderContainer& container)
{
    container.invalidate(affiliationsIncomingProvider);
    container.invalidate(affiliationsOutgoingProvider);
    container.invalidate(affiliationRelayConversationsProvider);
    container.invalidate(affiliationBookingsProvider);
    affiliationEarningsAllHostsProvider.invalidateAll(container);
    affiliationHostMeProvider.invalidateAll(container);
    affiliationHostShowcaseProvider.invalidateAll(container);
    container.invalidate(rarevedMapDirectoryProvider);
    affiliationPendingForHostProvider.invalidateAll(container);
    affiliationBookingsForHostProvider.invalidateAll(container);
    affiliationEarningsForHostProvider.invalidateAll(container);
    affiliationInventoryForHostProvider.invalidateAll(container);
    affiliationInventoryCategoriesForHostProvider.invalidateAll(container);
    affiliationCalendarForHostProvider.invalidateAll(container);
    affiliationRelayConversationsForHostProvider.invalidateAll(container);
    container.invalidate(mergedChatConversationsProvider);
    container.invalidate(mergedBookingsProvider);
    shellBookingsByMonthProvider.invalidateAll(container);
    container.invalidate(mergedAffiliationPendingProvider);
    container.invalidate(mergedAffiliationConsentSessionsProvider);
    container.invalidate(mergedAffiliationConsentFormsProvider);
}

void invalidateAffiliationHostProviders(velplat::ProviderContainer& container, const QString& hostStudioId,
                                        const QDate& oggi)
{
    container.invalidate(affiliationHostMeProvider(hostStudioId));
    container.invalidate(affiliationHostShowcaseProvider(hostStudioId));
    container.invalidate(affiliationPendingForHostProvider(hostStudioId));
    container.invalidate(affiliationBookingsForHostProvider(hostStudioId));
    affiliationEarningsForHostProvider.invalidateAll(container);
    container.invalidate(affiliationInventoryForHostProvider(hostStudioId));
    container.invalidate(affiliationInventoryCategoriesForHostProvider(hostStudioId));
    const QString mese = oggi.toString(QStringLiteral("yyyy-MM"));
    container.invalidate(affiliationCalendarForHostProvider(affiliationHostCalendarKey(hostStudioId, mese)));
}

void invalidateAffiliationPortalData(velplat::ProviderContainer& container)
{
    invalidateAffiliationProviders(container);
    container.invalidate(bookingsProvider);
    bookingsByMonthProvider.invalidateAll(container);
    shellBookingsByMonthProvider.invalidateAll(container);
    container.invalidate(mergedAffiliationPendingProvider);
    container.invalidate(mergedAffiliationConsentSessionsProvider);
    container.invalidate(mergedAffiliationConsentFormsProvider);
}

void invalidateRelayChatListProviders(velplat::ProviderContainer& container)
{
    container.invalidate(chatConversationsProvider);
    container.invalidate(artistChatConversationsProvider);
    container.invalidate(affiliationRelayConversationsProvider);
    container.invalidate(mergedChatConversationsProvider);
}

void warmAffiliationProvidersIfNeeded(velplat::ProviderContainer& container)
{
    const AuthState sessione = container.read(authProvider);
    if (sessione.isAuthenticated && !sessione.isArtist())
        invalidateAffiliationProviders(container);
}

void ricaricaElencoAppuntamenti(velplat::ProviderContainer& container)
{
    segnaRinfrescoProprio();
    container.invalidate(bookingsProvider);
    bookingsByMonthProvider.invalidateAll(container);
    container.invalidate(affiliationBookingsProvider);
    container.invalidate(mergedBookingsProvider);
    container.invalidate(mergedAffiliationPendingProvider);
    container.invalidate(calendarCompletionCountProvider);
}

} // namespace vl
