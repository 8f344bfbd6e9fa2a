#pragma once
// What each realtime section reloads in the studio: the actions behind azioniSezioniProvider.
// They live here because this library sees every member they throw away (the shared dashboard
// data, the consent status and the merged affiliation calendars).
//
//   container = ProviderContainer({..., vl::azioniSezioniStudioOverride()});
//
// "agente", "canali" and "studio" have no action yet: their screens' providers do not exist.

#include "vl_studio/core/realtime/sezioni_tempo_reale.h"

#include "platform/state/provider_base.h"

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

// The table: "appuntamenti", "magazzino", "consenso" and "finanza".
std::shared_ptr<const AzioniSezioni> azioniSezioniStudio();

// azioniSezioniProvider filled with the table above; installed where the application's
// container is made.
velplat::ProviderOverride azioniSezioniStudioOverride();

} // namespace vl
