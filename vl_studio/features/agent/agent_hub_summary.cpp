#include "vl_studio/features/agent/agent_hub_summary.h"

#include "vl_studio/features/agent/agent_functions_data.h"

namespace vl::agent {

const velplat::Provider<AgentHubSummary> agentHubSummaryProvider(
    QStringLiteral("agent_hub_summary"),
    [](velplat::Ref& ref) {
        AgentHubSummary riassunto;
        const velplat::AsyncValue<AgentStudioAiState> stato = ref.watch(agentStudioAiStateProvider);
        if (stato.valueOrNull())
            riassunto.statoAi = *stato.valueOrNull();
        const velplat::AsyncValue<AgentFunctionsData> dati = ref.watch(agentFunctionsDataProvider);
        if (!dati.hasError() && dati.valueOrNull())
            riassunto.caps = dati.valueOrNull()->caps;
        return riassunto;
    },
    velplat::ProviderLifetime::AutoDispose);

} // namespace vl::agent
