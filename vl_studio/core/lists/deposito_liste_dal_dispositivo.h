#pragma once
// Installed by the start-up: the lists shown at once take their device copy from the local
// store the session opens once per run (depositoLocaleProvider). Opening it reads the master
// key from the system's secure store, whose calls run off the UI thread; a list never waits for
// the opening longer than kAttesaDepositoListe and otherwise reads the back end.
// While the guided demo is on there is no store for the lists: the demo's lists are neither
// read from nor written to the device copies of the real sessions.

#include "platform/state/provider_base.h"

namespace vl {

velplat::ProviderOverride depositoListeDalDispositivo();

} // namespace vl
