#pragma once
// What the realtime sections of the shared data reload: the actions behind azioniSezioniProvider
// whose members this library sees (the shared dashboard data, the consent status and the merged
// affiliation calendars). "agente", "canali" and "studio" throw away providers of features,
// which this library may not see: the root adds them (azioniSezioniApplicazione).
//
//   auto tabella = vl::azioniSezioniStudio();

#include "vl_studio/core/realtime/sezioni_tempo_reale.h"

#include <memory>

namespace velplat {
class ProviderContainer;
}

namespace vl {

// The bookings re-fetch with its defaults: records this launch's own refresh (its echo is then
// skipped), throws away the bookings, the months and the merged month calendar; with guest
// access also the host calendars, the affiliation bookings and the merged bookings; with the
// unified portal also the merged pending clients.
void rinfrescaAppuntamenti(velplat::ProviderContainer& container);

// Throws away the dashboard's finance members (the summary for every period).
void rinfrescaFinanza(velplat::ProviderContainer& container);

// The table of those sections: "appuntamenti", "magazzino", "consenso" and "finanza".
std::shared_ptr<const AzioniSezioni> azioniSezioniStudio();

} // namespace vl
