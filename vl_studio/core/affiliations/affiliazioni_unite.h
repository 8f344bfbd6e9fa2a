#pragma once
// The studio's own lists followed by what its host studios add, for the studio's own screens.
// Merging is on while the account has guest access and the unified portal flag is set; off,
// each member gives the studio's own data (the conversation list still sorted).
//
//   mergedChatConversationsProvider          own conversations (touch-ups applied) and relayed ones
//   mergedBookingsProvider                   own bookings, then the affiliation bookings
//   shellBookingsByMonthProvider             family by "YYYY-MM": own month, then each host's calendar
//   mergedAffiliationPendingProvider         pending clients of every host
//   mergedAffiliationConsentSessionsProvider open consent sessions grouped by host
//   mergedAffiliationConsentFormsProvider    consent forms grouped by host
//
// A failing affiliation bookings list counts as empty; a failing host calendar or pending list
// fails the member; a failing host's consents are logged and that host skipped.

#include "vl_studio/core/affiliations/affiliazioni_ospitanti.h"

namespace vl {

extern const velplat::FutureProvider<AffiliazioneJson> mergedChatConversationsProvider;
extern const velplat::FutureProvider<AffiliazioneJson> mergedBookingsProvider;
extern const AffiliazioniFamiglia<QString> shellBookingsByMonthProvider;
extern const velplat::FutureProvider<AffiliazioneJson> mergedAffiliationPendingProvider;
extern const velplat::FutureProvider<AffiliazioneJson> mergedAffiliationConsentSessionsProvider;
extern const velplat::FutureProvider<AffiliazioneJson> mergedAffiliationConsentFormsProvider;

} // namespace vl
