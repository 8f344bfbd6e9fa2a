#include "vl_studio/app/sezioni_applicazione.h"

#include "vl_studio/core/affiliations/sezioni_studio.h"
#include "vl_studio/core/realtime/realtime_providers.h"
#include "vl_studio/features/agent/agent_functions_data.h"
#include "vl_studio/features/agent/agent_hub_summary.h"
#include "vl_studio/features/agent/agent_studio_ai_state.h"
#include "vl_studio/features/channels/providers/stato_drive_canale.h"
#include "vl_studio/features/studio/providers/artists_providers.h"

#include "platform/state/provider_container.h"

using namespace vl::agent;
using namespace vl::channels;
using namespace vl::studio;

namespace vl {

namespace {

void rinfrescaAgente(velplat::ProviderContainer& container)
{
    container.invalidate(agentHubSummaryProvider);
    container.invalidate(agentStudioAiStateProvider);
    container.invalidate(agentFunctionsDataProvider);
}

void rinfrescaCanali(velplat::ProviderContainer& container)
{
    container.invalidate(driveCanaleProvider);
}

void rinfrescaArtisti(velplat::ProviderContainer& container)
{
    container.invalidate(artistsListProvider);
    container.invalidate(deletedArtistsProvider);
}

} // namespace

std::shared_ptr<const AzioniSezioni> azioniSezioniApplicazione()
{
    auto tabella = std::make_shared<AzioniSezioni>(*azioniSezioniStudio());
    tabella->azioni.insert(QStringLiteral("agente"), &rinfrescaAgente);
    tabella->azioni.insert(QStringLiteral("canali"), &rinfrescaCanali);
    tabella->azioni.insert(QStringLiteral("studio"), &rinfrescaArtisti);
    return tabella;
}

velplat::ProviderOverride azioniSezioniApplicazioneOverride()
{
    return azioniSezioniProvider.overrideWithValue(azioniSezioniApplicazione());
}

} // namespace vl
