#pragma once
// What the affiliation providers ask of other subsystems, filled from those that exist: the
// host studios' envelopes followed for the relayed conversations, the clients' records kept on
// the device merged into those rows, the finance period's query and the recency order of
// conversation lists. Installed over affiliazioniServiziProvider when the application's scope
// is made.
//
// Left empty, because their owners are not built yet: the blocked studios (imparaBlocco), the
// appointments waiting to be closed (daChiudere) and the conversation list's local touch-ups
// (applicaRitocchi); each seam says what the providers do meanwhile.

#include "platform/state/provider_base.h"

namespace vl {

velplat::ProviderOverride affiliazioniServiziOverride();

} // namespace vl
