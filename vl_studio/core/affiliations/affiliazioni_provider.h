#pragma once
// The collaboration lists the guard and the shell need.
//
//   affiliationsIncomingProvider        GET "/affiliations/incoming" once signed in and loaded
//                                       (the empty object before)
//   acceptedAffiliationsProvider        its "accepted" list; empty while loading or failed
//   hasAffiliationGuestAccessProvider   affiliationGuestAccess of the session and that list

#include "vl_studio/core/affiliations/affiliazioni_accesso.h"

#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <nlohmann/json.hpp>

namespace vl {

// Signed in and no longer loading; dependents rebuild only when this changes.
extern const velplat::Provider<bool> affiliazioniEntratoProvider;
extern const velplat::FutureProvider<nlohmann::ordered_json> affiliationsIncomingProvider;
extern const velplat::Provider<nlohmann::ordered_json> acceptedAffiliationsProvider;
extern const velplat::Provider<bool> hasAffiliationGuestAccessProvider;

} // namespace vl
