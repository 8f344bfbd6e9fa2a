#include "vl_studio/features/studio/providers/artists_providers.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/dash_data/dash_back_end.h"

#include <gtest/gtest.h>

namespace artists_providers_test {

namespace {

using Json = nlohmann::ordered_json;

struct CasoElenco {
    const char* nome;
    const velplat::FutureProvider<Json>* provider;
    std::string path;
    int status;
    std::string corpo;
    std::optional<Json> atteso; // none: the list fails
};

class ArtistsListReading : public testing::TestWithParam<CasoElenco> {};

TEST_P(ArtistsListReading, TheListIsUnwrappedOrTheReadFails)
{
    const CasoElenco& caso = GetParam();
    dash_back_end::DashBackEnd back;
    back.rispondi(caso.path, caso.corpo, caso.status);
    velplat::ProviderContainer container({vl::apiClientProvider.overrideWithValue(back.client())});

    const auto esito = QCoro::waitFor(veltest::outcomeOf(container.readFuture(*caso.provider)));

    ASSERT_EQ(esito.value.has_value(), caso.atteso.has_value());
    if (caso.atteso) {
        EXPECT_EQ(*esito.value, *caso.atteso);
    }
    EXPECT_EQ(back.richiesteA(caso.path), 1);
}

const Json kDue = Json::array({Json{{"id", "a1"}, {"slug", "ada"}}, Json{{"id", "b2"}}});

INSTANTIATE_TEST_SUITE_P(
    Elenchi, ArtistsListReading,
    testing::Values(
        CasoElenco{"studioWrapped", &vl::studio::artistsListProvider, "/studio", 200,
                   Json{{"studio", {{"name", "Nord"}, {"knowledge", {{"artists", kDue}}}}}}.dump(), kDue},
        CasoElenco{"answerIsTheStudio", &vl::studio::artistsListProvider, "/studio", 200,
                   Json{{"knowledge", {{"artists", kDue}}}}.dump(), kDue},
        CasoElenco{"noKnowledge", &vl::studio::artistsListProvider, "/studio", 200, R"({"studio":{"name":"Nord"}})",
                   Json::array()},
        CasoElenco{"noArtists", &vl::studio::artistsListProvider, "/studio", 200, R"({"studio":{"knowledge":{}}})",
                   Json::array()},
        CasoElenco{"artistsNotAList", &vl::studio::artistsListProvider, "/studio", 200,
                   R"({"studio":{"knowledge":{"artists":{"id":"a1"}}}})", std::nullopt},
        CasoElenco{"studioRefused", &vl::studio::artistsListProvider, "/studio", 500, R"({"error":"giu"})", std::nullopt},
        CasoElenco{"deleted", &vl::studio::deletedArtistsProvider, "/artists/deleted", 200, Json{{"artists", kDue}}.dump(),
                   kDue},
        CasoElenco{"deletedMissing", &vl::studio::deletedArtistsProvider, "/artists/deleted", 200, R"({"ok":true})",
                   Json::array()},
        CasoElenco{"deletedNotAList", &vl::studio::deletedArtistsProvider, "/artists/deleted", 200, R"({"artists":"a1"})",
                   std::nullopt},
        CasoElenco{"deletedRefused", &vl::studio::deletedArtistsProvider, "/artists/deleted", 403, R"({"error":"no"})",
                   std::nullopt}),
    [](const testing::TestParamInfo<CasoElenco>& info) { return std::string(info.param.nome); });

TEST(ArtistsScope, ThrowingTheScopeAwayReadsEveryArtistViewAgainAndNothingElse)
{
    dash_back_end::DashBackEnd back;
    back.rispondi("/studio", Json{{"studio", {{"knowledge", {{"artists", kDue}}}}}}.dump());
    back.rispondi("/artists/deleted", R"({"artists":[]})");
    back.rispondi("/tool-settings", R"({"settings":{}})");
    velplat::ProviderContainer container({vl::apiClientProvider.overrideWithValue(back.client())});
    const auto leggiTutti = [&] {
        veltest::waitOrThrow(container.readFuture(vl::studio::artistsListProvider));
        veltest::waitOrThrow(container.readFuture(vl::artistsProvider));
        veltest::waitOrThrow(container.readFuture(vl::studioProvider));
        veltest::waitOrThrow(container.readFuture(vl::studio::deletedArtistsProvider));
        veltest::waitOrThrow(container.readFuture(vl::toolSettingsProvider));
    };
    leggiTutti();
    leggiTutti();
    ASSERT_EQ(back.richiesteA("/studio"), 3); // kept: the list, the application's list, the studio
    ASSERT_EQ(back.richiesteA("/artists/deleted"), 1);

    vl::studio::invalidateArtistsScope(container);
    leggiTutti();

    EXPECT_EQ(back.richiesteA("/studio"), 6);
    EXPECT_EQ(back.richiesteA("/artists/deleted"), 2);
    EXPECT_EQ(back.richiesteA("/tool-settings"), 1);
}

} // namespace

} // namespace artists_providers_test
