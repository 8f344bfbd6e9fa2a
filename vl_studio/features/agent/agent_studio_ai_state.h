#pragma once
// Whether the studio's AI answers its clients, and whether it only prepares drafts. Never
// fails: a read that fails counts as the AI on and the drafts-only mode off.
//
//   const auto stato = container.read(vl::agentStudioAiStateProvider); // AsyncValue

#include "platform/state/future_provider.h"

namespace vl::agent {

struct AgentStudioAiState {
    // Also what screens show before the state is known.
    bool aiEnabled = true;
    bool aiTransparent = false;

    bool operator==(const AgentStudioAiState&) const = default;
};

// GET "/studio/ai-status" ("ai_enabled" not exactly false), then GET
// "/studio/ai-transparent-status" ("ai_transparent" exactly true). Released when nothing
// watches it.
extern const velplat::FutureProvider<AgentStudioAiState> agentStudioAiStateProvider;

} // namespace vl::agent
