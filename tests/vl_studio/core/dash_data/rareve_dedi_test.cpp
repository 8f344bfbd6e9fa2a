#include "vl_studio/core/dash_data/rareve_dedi.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/dash_data/dash_back_end.h"

#include <gtest/gtest.h>

namespace rareve_dedi_test {

namespace {

using Json = nlohmann::ordered_json;

TEST(RareveDediParsing, AnAnswerWithOnlyOkIsTheEmptyState)
{
    EXPECT_EQ(vl::RareveDediState::fromJson(Json{{"ok", true}}), vl::RareveDediState::vuoto());
    EXPECT_EQ(vl::RareveDediState::vuoto().sedeShare, vl::SedeShareOptions::fromJson(std::nullopt));
    EXPECT_TRUE(vl::RareveDediState::vuoto().sedeShare.phone);
    EXPECT_FALSE(vl::RareveDediState::vuoto().currentSede().has_value());
}

TEST(RareveDediParsing, OnlyExactBooleansCount)
{
    const vl::SedeShareOptions share =
        vl::SedeShareOptions::fromJson(Json{{"phone", false}, {"whatsapp", "true"}, {"google", true}});
    EXPECT_FALSE(share.phone);
    EXPECT_TRUE(share.email);
    EXPECT_FALSE(share.whatsapp) << "a text is not the value true";
    EXPECT_TRUE(share.google);
    EXPECT_EQ(share.toJson(), (Json{{"phone", false}, {"email", true}, {"whatsapp", false},
                                    {"instagram", false}, {"google", true}, {"openai", false}}));
    EXPECT_TRUE(share.copyWith(std::nullopt, std::nullopt, true).whatsapp);
    EXPECT_FALSE(share.copyWith(std::nullopt, std::nullopt, true).phone);
}

TEST(RareveDediParsing, LocationsAndTheCurrentOne)
{
    const Json risposta = Json::parse(R"({"ok":true,"multi_sede_enabled":true,"root_studio_id":"s1",
        "current_studio_id":"s2","sedi":[{"studio_id":"s1","name":"Nord","is_primary":true,"country":"IT"},
        "skip me",{"studio_id":"s2","name":"Sud","label":"Mare","is_primary":"yes"}]})");
    const vl::RareveDediState stato = vl::RareveDediState::fromJson(risposta);
    EXPECT_TRUE(stato.multiSedeEnabled);
    ASSERT_EQ(stato.sedi.size(), 2);
    EXPECT_TRUE(stato.sedi[0].isPrimary);
    EXPECT_EQ(stato.sedi[0].country, std::optional<QString>(QStringLiteral("IT")));
    EXPECT_FALSE(stato.sedi[1].isPrimary);
    EXPECT_FALSE(stato.sedi[1].region.has_value());
    EXPECT_EQ(stato.currentSede()->name, QStringLiteral("Sud"));

    vl::RareveDediState altrove = stato;
    altrove.currentStudioId = QStringLiteral("s9");
    EXPECT_EQ(altrove.currentSede()->name, QStringLiteral("Nord")) << "no match: the first location";
}

TEST(RareveDediReading, AskedForAStudioNeverForAnArtistAndEmptyOnAnyFailure)
{
    dash_back_end::DashBackEnd back;
    back.rispondi("/studio/sedi", R"({"ok":true,"current_studio_id":"s1","sedi":[{"studio_id":"s1","name":"Nord"}]})");
    auto container = back.contenitore();
    EXPECT_EQ(veltest::waitOrThrow(container->readFuture(vl::rareveDediProvider)).sedi.size(), 1);

    auto artista = back.contenitore(dash_back_end::sessioneStudio(), back.client(QStringLiteral("artist")));
    EXPECT_EQ(veltest::waitOrThrow(artista->readFuture(vl::rareveDediProvider)), vl::RareveDediState::vuoto());
    auto senza = back.contenitore(dash_back_end::sessioneStudio(), back.client(QStringLiteral("admin"), false));
    EXPECT_EQ(veltest::waitOrThrow(senza->readFuture(vl::rareveDediProvider)), vl::RareveDediState::vuoto());
    EXPECT_EQ(back.richiesteA("/studio/sedi"), 1);

    for (const auto& caso : {std::pair{R"({"ok":false,"sedi":[{"studio_id":"s1"}]})", 200},
                                                   std::pair{R"({"error":"down"})", 503}}) {
        back.rispondi("/studio/sedi", caso.first, caso.second);
        auto rifiutato = back.contenitore();
        EXPECT_EQ(veltest::waitOrThrow(rifiutato->readFuture(vl::rareveDediProvider)), vl::RareveDediState::vuoto())
            << caso.first;
    }

    back.rispondi("/studio/sedi", R"({"ok":true,"sedi":[{"studio_id":"s1"},{"studio_id":"s2"}]})");
    vl::invalidateSediProviders(*container);
    EXPECT_EQ(veltest::waitOrThrow(container->readFuture(vl::rareveDediProvider)).sedi.size(), 2);
}

} // namespace

} // namespace rareve_dedi_test
