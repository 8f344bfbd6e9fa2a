#pragma once
// The agent page's summary at a glance: the studio's AI state and which capabilities are on,
// the two things its header and side navigation show. Follows the two providers it is made
// from; until they have loaded it holds the defaults (AI on, drafts off) and no capabilities.
//
//   const vl::AgentHubSummary riassunto = container.read(vl::agentHubSummaryProvider);

#include "vl_studio/features/agent/agent_studio_ai_state.h"

#include "platform/state/provider.h"

#include <QMap>
#include <QString>

namespace vl::agent {

struct AgentHubSummary {
    AgentStudioAiState statoAi;
    // Empty while the functions data is loading or has failed.
    QMap<QString, bool> caps;

    bool operator==(const AgentHubSummary&) const = default;
};

// Released when nothing watches it.
extern const velplat::Provider<AgentHubSummary> agentHubSummaryProvider;

} // namespace vl::agent
