#include "vl_studio/features/agent/agent_functions_data.h"
#include "vl_studio/features/agent/agent_hub_summary.h"
#include "vl_studio/features/agent/agent_studio_ai_state.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "tests/vl_studio/core/dash_data/dash_back_end.h"

#include <gtest/gtest.h>

#include <set>

namespace agent_providers_test {

namespace {

using Json = nlohmann::ordered_json;

const std::set<QString> kNove = {"faq", "studio", "booking", "calendar", "secretary", "email", "estimate", "vision",
                                 "generation"};

// The capabilities that are off; every one of the nine keys must be there.
std::set<QString> spente(const QMap<QString, bool>& caps)
{
    EXPECT_EQ(std::set<QString>(caps.keyBegin(), caps.keyEnd()), kNove);
    std::set<QString> off;
    for (auto it = caps.cbegin(); it != caps.cend(); ++it)
        if (!it.value())
            off.insert(it.key());
    return off;
}

struct CasoFunzioni {
    const char* nome;
    int statusStudio;
    int statusImpostazioni;
    std::string impostazioni;
    std::optional<std::set<QString>> spente; // none: the data fails
};

class AgentFunctionsDataReading : public testing::TestWithParam<CasoFunzioni> {};

TEST_P(AgentFunctionsDataReading, CapabilitiesAreOnUnlessExactlyFalse)
{
    const CasoFunzioni& caso = GetParam();
    dash_back_end::DashBackEnd back;
    back.rispondi("/studio", R"({"studio":{"name":"Nord"}})", caso.statusStudio);
    back.rispondi("/tool-settings", caso.impostazioni, caso.statusImpostazioni);
    velplat::ProviderContainer container({vl::apiClientProvider.overrideWithValue(back.client())});

    const auto esito = QCoro::waitFor(veltest::outcomeOf(container.readFuture(vl::agent::agentFunctionsDataProvider)));

    ASSERT_EQ(esito.value.has_value(), caso.spente.has_value());
    if (caso.spente) {
        EXPECT_EQ(spente(esito.value->caps), *caso.spente);
        EXPECT_EQ(esito.value->studio, Json({{"name", "Nord"}}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Impostazioni, AgentFunctionsDataReading,
    testing::Values(
        CasoFunzioni{"onlyBookingOff", 200, 200, R"({"settings":{"agent":{"capabilities":{"booking":false}}}})",
                     std::set<QString>{"booking"}},
        CasoFunzioni{"agentBlockWinsEvenEmpty", 200, 200,
                     R"({"settings":{"agent":{"capabilities":{}},"capabilities":{"faq":false}}})", std::set<QString>{}},
        CasoFunzioni{"topLevelWithoutAgentCapabilities", 200, 200,
                     R"({"settings":{"agent":{"tone":"calmo"},"capabilities":{"faq":false,"vision":"false"}}})",
                     std::set<QString>{"faq"}},
        CasoFunzioni{"nullAgentCapabilitiesFallBack", 200, 200,
                     R"({"settings":{"agent":{"capabilities":null},"capabilities":{"generation":false}}})",
                     std::set<QString>{"generation"}},
        CasoFunzioni{"allNineOff", 200, 200,
                     R"({"settings":{"agent":{"capabilities":{"faq":false,"studio":false,"booking":false,
                         "calendar":false,"secretary":false,"email":false,"estimate":false,"vision":false,
                         "generation":false}}}})",
                     kNove},
        CasoFunzioni{"noToolSettings", 200, 404, R"({"error":"not_found"})", std::set<QString>{}},
        CasoFunzioni{"toolSettingsFail", 200, 500, R"({"error":"giu"})", std::nullopt},
        CasoFunzioni{"studioFails", 500, 200, R"({"settings":{}})", std::nullopt}),
    [](const testing::TestParamInfo<CasoFunzioni>& info) { return std::string(info.param.nome); });

TEST(AgentFunctionsData, KeepsTheAgentBlockAndFollowsTheStudioRecord)
{
    dash_back_end::DashBackEnd back;
    back.rispondi("/studio", R"({"name":"Nord"})");
    back.rispondi("/tool-settings", R"({"settings":{"agent":{"tone":"calmo","fallback_lang":"en"}}})");
    velplat::ProviderContainer container({vl::apiClientProvider.overrideWithValue(back.client())});
    auto tieni = container.listen(vl::agent::agentFunctionsDataProvider, [](const auto*, const auto&) {});

    const vl::agent::AgentFunctionsData dati = veltest::waitOrThrow(container.readFuture(vl::agent::agentFunctionsDataProvider));
    EXPECT_EQ(dati.agentSettings, Json({{"tone", "calmo"}, {"fallback_lang", "en"}}));
    EXPECT_EQ(dati.studio, Json({{"name", "Nord"}}));

    // Throwing the studio record away reads the settings again too.
    container.invalidate(vl::studioProvider);
    ASSERT_TRUE(veltest::waitUntil([&] {
        const auto ora = container.read(vl::agent::agentFunctionsDataProvider);
        return back.richiesteA("/tool-settings") == 2 && !ora.isLoading() && ora.hasValue();
    }));
    EXPECT_EQ(back.richiesteA("/studio"), 2);
}

struct CasoStatoAi {
    const char* nome;
    int statusAi;
    std::string ai;
    int statusTrasparente;
    std::string trasparente;
    vl::agent::AgentStudioAiState atteso;
};

class AgentStudioAiStateReading : public testing::TestWithParam<CasoStatoAi> {};

TEST_P(AgentStudioAiStateReading, FailuresCountAsOnAndNotTransparent)
{
    const CasoStatoAi& caso = GetParam();
    dash_back_end::DashBackEnd back;
    back.rispondi("/studio/ai-status", caso.ai, caso.statusAi);
    back.rispondi("/studio/ai-transparent-status", caso.trasparente, caso.statusTrasparente);
    velplat::ProviderContainer container({vl::apiClientProvider.overrideWithValue(back.client())});

    EXPECT_EQ(veltest::waitOrThrow(container.readFuture(vl::agent::agentStudioAiStateProvider)), caso.atteso);
    EXPECT_EQ(back.richiesteA("/studio/ai-status"), 1);
    EXPECT_EQ(back.richiesteA("/studio/ai-transparent-status"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stati, AgentStudioAiStateReading,
    testing::Values(
        CasoStatoAi{"offAndTransparent", 200, R"({"ai_enabled":false})", 200, R"({"ai_transparent":true})",
                    {false, true}},
        CasoStatoAi{"bothFail", 500, R"({"error":"giu"})", 503, R"({"error":"giu"})", {true, false}},
        CasoStatoAi{"textsDoNotCount", 200, R"({"ai_enabled":"false"})", 200, R"({"ai_transparent":"true"})",
                    {true, false}},
        CasoStatoAi{"missingKeys", 200, R"({})", 200, R"({"ai_transparent":false})", {true, false}},
        CasoStatoAi{"transparentFails", 200, R"({"ai_enabled":true})", 404, R"({"error":"not_found"})",
                    {true, false}}),
    [](const testing::TestParamInfo<CasoStatoAi>& info) { return std::string(info.param.nome); });

TEST(AgentHubSummary, DefaultsUntilLoadedThenTheStateAndCapabilities)
{
    dash_back_end::DashBackEnd back;
    back.rispondi("/studio", R"({"studio":{}})");
    back.rispondi("/tool-settings", R"({"settings":{"agent":{"capabilities":{"email":false}}}})");
    back.rispondi("/studio/ai-status", R"({"ai_enabled":false})");
    back.rispondi("/studio/ai-transparent-status", R"({"ai_transparent":true})");
    velplat::ProviderContainer container({vl::apiClientProvider.overrideWithValue(back.client())});
    vl::agent::AgentHubSummary ultimo;
    auto tieni = container.listen(
        vl::agent::agentHubSummaryProvider, [&](const vl::agent::AgentHubSummary*, const vl::agent::AgentHubSummary& s) { ultimo = s; },
        true);

    EXPECT_EQ(ultimo, vl::agent::AgentHubSummary{});
    ASSERT_TRUE(veltest::waitUntil([&] { return !ultimo.caps.isEmpty() && !ultimo.statoAi.aiEnabled; }));
    EXPECT_TRUE(ultimo.statoAi.aiTransparent);
    EXPECT_EQ(spente(ultimo.caps), std::set<QString>{"email"});
}

TEST(AgentHubSummary, FailedFunctionsDataLeavesNoCapabilities)
{
    dash_back_end::DashBackEnd back;
    back.rispondi("/studio", R"({"studio":{}})");
    back.rispondi("/tool-settings", R"({"error":"giu"})", 500);
    back.rispondi("/studio/ai-status", R"({"ai_enabled":false})");
    back.rispondi("/studio/ai-transparent-status", R"({})");
    velplat::ProviderContainer container({vl::apiClientProvider.overrideWithValue(back.client())});
    auto tieni = container.listen(vl::agent::agentHubSummaryProvider, [](const auto*, const auto&) {});

    ASSERT_TRUE(veltest::waitUntil([&] {
        return container.read(vl::agent::agentFunctionsDataProvider).hasError()
               && !container.read(vl::agent::agentHubSummaryProvider).statoAi.aiEnabled;
    }));
    EXPECT_TRUE(container.read(vl::agent::agentHubSummaryProvider).caps.isEmpty());
}

} // namespace

} // namespace agent_providers_test
