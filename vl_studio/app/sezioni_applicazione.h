#pragma once
// The whole table of what each realtime section reloads: the studio's own sections
// (azioniSezioniStudio) and those whose providers belong to features, which only the root
// sees: "agente", "canali" and "studio".
//
//   container = ProviderContainer({..., vl::azioniSezioniApplicazioneOverride()});

#include "vl_studio/core/realtime/sezioni_tempo_reale.h"

#include "platform/state/provider_base.h"

#include <memory>

namespace vl {

std::shared_ptr<const AzioniSezioni> azioniSezioniApplicazione();

// azioniSezioniProvider filled with the table above; installed where the application's
// container is made.
velplat::ProviderOverride azioniSezioniApplicazioneOverride();

} // namespace vl
