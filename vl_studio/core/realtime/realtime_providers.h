#pragma once
// The realtime service and the section refresh as application state.
//
//   wsServiceProvider          the one WsService (AuthNotifier connects and disconnects it)
//   azioniSezioniProvider      what reloading each section means (owners override it)
//   sezioniTempoRealeProvider  the section refresh; the studio shell watches it while signed in

#include "vl_studio/core/realtime/sezioni_tempo_reale.h"
#include "vl_studio/core/realtime/ws_service.h"

#include "platform/state/provider.h"

#include <memory>

namespace vl {

extern const velplat::Provider<std::shared_ptr<WsService>> wsServiceProvider;
extern const velplat::Provider<std::shared_ptr<const AzioniSezioni>> azioniSezioniProvider;
// Null while signed out or signed in as an artist: no subscription and no poll then.
extern const velplat::Provider<std::shared_ptr<RinfrescoSezioni>> sezioniTempoRealeProvider;

} // namespace vl
