#pragma once
// When the affiliation data is thrown away: after writes, refreshes and every change of account.
// Throwing away never updates a value in place; the next reader (or a listener, at once) asks
// again. A family is thrown away whole unless a key is named.

#include <QDate>
#include <QString>

namespace velplat {
class ProviderContainer;
}

namespace vl {

// Every affiliation member and every merged member (families whole). The session calls it on
// sign-out, when it drops the data read so far, and on location and account type switches.
void invalidateAffiliationProviders(velplat::ProviderContainer& container);

// The members of one host studio (its calendar only for the month of `oggi`; its earnings for
// every period), after the collaboration and artist portals write or refresh.
void invalidateAffiliationHostProviders(velplat::ProviderContainer& container, const QString& hostStudioId,
                                        const QDate& oggi = QDate::currentDate());

// Everything above, the studio's own bookings and months, and the merged month, pending and
// consent members again (they read the own bookings too).
void invalidateAffiliationPortalData(velplat::ProviderContainer& container);

// The conversation lists, own and relayed, and their merge.
void invalidateRelayChatListProviders(velplat::ProviderContainer& container);

// For a signed-in session that is not an artist's: nothing read under the previous account may
// survive, so everything is thrown away.
void warmAffiliationProvidersIfNeeded(velplat::ProviderContainer& container);

// The appointments screen's refresh: marks this launch's own refresh (so the realtime echo of
// it is skipped), then throws the bookings, months, affiliation bookings, merged pending and
// the count of appointments to close away.
void ricaricaElencoAppuntamenti(velplat::ProviderContainer& container);

} // namespace vl
