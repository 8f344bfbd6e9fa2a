#include "vl_studio/app/sezioni_applicazione.h"

#include "vl_studio/core/affiliations/affiliazioni_provider.h"
#include "vl_studio/core/realtime/realtime_providers.h"
#include "vl_studio/features/agent/agent_functions_data.h"
#include "vl_studio/features/agent/agent_hub_summary.h"
#include "vl_studio/features/agent/agent_studio_ai_state.h"
#include "vl_studio/features/channels/providers/stato_drive_canale.h"
#include "vl_studio/features/studio/providers/artists_providers.h"

#include "tests/support/test_support.h"
#include "tests/vl_studio/core/dash_data/dash_back_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace vl::agent;
using namespace vl::channels;
using namespace vl::studio;

namespace sezioni_applicazione_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

class CicloFermo final : public vl::CicloDiVita {
public:
    vl::StatoApp stato() const override { return vl::StatoApp::resumed; }
};

// The reads of the three feature sections, each answered by the fake back end.
const std::vector<std::string> kPercorsi = {"/channels/google/drive", "/studio", "/artists/deleted",
                                            "/tool-settings", "/studio/ai-status", "/studio/ai-transparent-status"};

struct CasoSezione {
    const char* nome;
    const char* tipo;
    Json data;
    std::set<std::string> rilette; // paths read again; every other one is not
};

void PrintTo(const CasoSezione& caso, std::ostream* os)
{
    *os << caso.nome;
}

class SezioniApplicazioneTest : public testing::TestWithParam<CasoSezione> {};

TEST_P(SezioniApplicazioneTest, AnEventMakesTheWatchedProvidersOfItsSectionReadAgain)
{
    const CasoSezione& caso = GetParam();
    dash_back_end::DashBackEnd back;
    back.rispondi("/channels/google/drive", R"({"drive_connesso":true})");
    back.rispondi("/studio", R"({"studio":{"knowledge":{"artists":[{"id":"a1"}]}}})");
    back.rispondi("/artists/deleted", R"({"artists":[]})");
    back.rispondi("/tool-settings", R"({"settings":{}})");
    back.rispondi("/studio/ai-status", R"({"ai_enabled":true})");
    back.rispondi("/studio/ai-transparent-status", R"({"ai_transparent":false})");
    const vl::AuthState sessione = dash_back_end::sessioneStudio();
    velplat::ProviderContainer container({
        vl::apiClientProvider.overrideWithValue(back.client()),
        vl::authProvider.overrideWith([sessione] { return std::make_unique<dash_back_end::SessioneFissa>(sessione); }),
        vl::hasAffiliationGuestAccessProvider.overrideWithValue(false),
        vl::azioniSezioniApplicazioneOverride(),
    });
    // What the screens would watch; the agent's summary keeps its two sources watched.
    const auto niente = [](const auto*, const auto&) {};
    auto drive = container.listen(vl::channels::driveCanaleProvider, niente);
    auto artisti = container.listen(vl::studio::artistsListProvider, niente);
    auto archiviati = container.listen(vl::studio::deletedArtistsProvider, niente);
    auto agente = container.listen(vl::agent::agentHubSummaryProvider, niente);
    const auto conti = [&] {
        std::map<std::string, int> made;
        for (const std::string& percorso : kPercorsi)
            made[percorso] = back.richiesteA(percorso);
        return made;
    };
    // Every watched value loaded, none reloading (an answer still on its way would outlive the test).
    const auto fermi = [&] {
        return !container.read(vl::channels::driveCanaleProvider).isLoading()
               && !container.read(vl::studio::artistsListProvider).isLoading()
               && !container.read(vl::studio::deletedArtistsProvider).isLoading()
               && !container.read(vl::agent::agentStudioAiStateProvider).isLoading()
               && !container.read(vl::agent::agentFunctionsDataProvider).isLoading();
    };
    ASSERT_TRUE(veltest::waitUntil([&] {
        return fermi() && container.read(vl::channels::driveCanaleProvider).hasValue()
               && container.read(vl::studio::artistsListProvider).hasValue()
               && container.read(vl::studio::deletedArtistsProvider).hasValue()
               && !container.read(vl::agent::agentHubSummaryProvider).caps.isEmpty();
    }));
    // "/studio" is read twice: by the artist list and by the studio record of the agent's data.
    const std::map<std::string, int> prima = conti();

    CicloFermo ciclo;
    vl::WsEventStream eventi;
    vl::RinfrescoSezioni::Opzioni opzioni;
    opzioni.sondaggio = 1h;
    opzioni.finestra = 10ms;
    opzioni.ciclo = &ciclo;
    vl::RinfrescoSezioni rinfresco(container, container.read(vl::azioniSezioniProvider), eventi, opzioni);
    eventi.emetti(vl::WsEvent{QString::fromUtf8(caso.tipo), caso.data});

    ASSERT_TRUE(veltest::waitUntil([&] {
        const auto ora = conti();
        return std::all_of(caso.rilette.begin(), caso.rilette.end(),
                           [&](const std::string& p) { return ora.at(p) > prima.at(p); });
    }));
    ASSERT_TRUE(veltest::waitUntil([&] { return !rinfresco.haRicarichePendenti() && fermi(); }));
    for (const auto& [percorso, n] : conti())
        EXPECT_EQ(n, prima.at(percorso) + (caso.rilette.contains(percorso) ? 1 : 0)) << percorso;
}

INSTANTIATE_TEST_SUITE_P(
    Sezioni, SezioniApplicazioneTest,
    testing::Values(
        CasoSezione{"agent", "sezione:cambiata", Json{{"sezione", "agente"}},
                    {"/tool-settings", "/studio/ai-status", "/studio/ai-transparent-status"}},
        CasoSezione{"channels", "sezione:cambiata", Json{{"sezione", "canali"}}, {"/channels/google/drive"}},
        // The studio record of the agent's data stays: only the artist lists are read again.
        CasoSezione{"studio", "sezione:cambiata", Json{{"sezione", "studio"}}, {"/studio", "/artists/deleted"}},
        CasoSezione{"catchUpOfTwo", "ws:in_pari", Json{{"tutto", false}, {"sezioni", {"canali", "studio"}}},
                    {"/channels/google/drive", "/studio", "/artists/deleted"}},
        CasoSezione{"catchUpOfEverything", "ws:in_pari", Json{{"tutto", true}},
                    {"/channels/google/drive", "/studio", "/artists/deleted", "/tool-settings", "/studio/ai-status",
                     "/studio/ai-transparent-status"}}),
    [](const testing::TestParamInfo<CasoSezione>& info) { return std::string(info.param.nome); });

TEST(SezioniApplicazione, EverySectionHasAnAction)
{
    const auto tabella = vl::azioniSezioniApplicazione();
    for (const QString& sezione : vl::sezioniTempoReale())
        EXPECT_TRUE(tabella->azioni.contains(sezione)) << sezione.toStdString();
}

} // namespace

} // namespace sezioni_applicazione_test
