#pragma once
// What the agent's functions stand on: the agent block of the tool settings, whether each
// capability is on, and the studio record. Screens of the agent page watch it; switching a
// capability, the page's reload and the realtime section "agente" throw it away.
//
//   const auto dati = container.read(vl::agentFunctionsDataProvider); // AsyncValue
//   if (dati.hasValue() && !dati.value().caps.value(QStringLiteral("booking"))) ...

#include "platform/state/future_provider.h"

#include <QMap>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <vector>

namespace vl::agent {

// The agent functions, in this order.
enum class AgentFunctionId { faqStudio, appointments, estimates, generation };

const std::vector<AgentFunctionId>& agentFunctionIds();

// The capability keys of the tool settings' "agent"."capabilities" a function stands on.
const QStringList& capabilityKeys(AgentFunctionId function);

struct AgentFunctionsData {
    nlohmann::ordered_json agentSettings = nlohmann::ordered_json::object();
    // Every capability key of every function; on unless the settings hold exactly false.
    QMap<QString, bool> caps;
    nlohmann::ordered_json studio = nlohmann::ordered_json::object();

    // From the studio record and the tool settings' "settings" object. The agent block's
    // "capabilities" wins whenever it is present and not null, even when empty; only without it
    // are the top-level "capabilities" used.
    static AgentFunctionsData daRisposte(const nlohmann::ordered_json& studio, const nlohmann::ordered_json& settings);

    bool operator==(const AgentFunctionsData&) const = default;
};

// Waits for the studio record (watched: throwing it away reads this again), then GET
// "/tool-settings"; a 404 there counts as no settings, any other failure fails the data.
// Released when nothing watches it.
extern const velplat::FutureProvider<AgentFunctionsData> agentFunctionsDataProvider;

} // namespace vl::agent
