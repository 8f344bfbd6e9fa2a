#include "vl_studio/features/agent/agent_studio_ai_state.h"

#include "vl_studio/core/api/api_client_provider.h"

#include <nlohmann/json.hpp>

namespace vl::agent {

namespace {

using Json = nlohmann::ordered_json;

// The boolean `chiave` of an answer; none when it is missing or not a boolean.
std::optional<bool> booleanoDellaRisposta(const Json& risposta, const char* chiave)
{
    if (!risposta.is_object())
        return std::nullopt;
    const auto it = risposta.find(chiave);
    if (it == risposta.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

} // namespace

const velplat::FutureProvider<AgentStudioAiState> agentStudioAiStateProvider(
    QStringLiteral("agent_studio_ai_state"),
    [](velplat::Ref& ref) -> QCoro::Task<AgentStudioAiState> {
        const std::shared_ptr<ApiClient> client = ref.read(apiClientProvider);
        AgentStudioAiState stato;
        try {
            const Json risposta = co_await client->get(QStringLiteral("/studio/ai-status"));
            stato.aiEnabled = booleanoDellaRisposta(risposta, "ai_enabled") != std::optional<bool>(false);
        } catch (...) {
            stato.aiEnabled = true;
        }
        try {
            const Json risposta = co_await client->get(QStringLiteral("/studio/ai-transparent-status"));
            stato.aiTransparent = booleanoDellaRisposta(risposta, "ai_transparent") == std::optional<bool>(true);
        } catch (...) {
            stato.aiTransparent = false;
        }
        co_return stato;
    },
    velplat::ProviderLifetime::AutoDispose);

} // namespace vl::agent
