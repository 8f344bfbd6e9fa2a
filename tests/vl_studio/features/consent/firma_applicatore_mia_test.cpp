#include "vl_studio/features/consent/firma_applicatore_mia.h"

#include "tests/vl_studio/features/consent/consenso_test_support.h"

namespace firma_applicatore_mia_test {

using consenso_test_support::Json;

const Json kStudioConTitolare = {
    {"studio",
     {{"knowledge",
       {{"artists",
         Json::array({{{"slug", "luca"}, {"is_owner", false}},
                      {{"slug", "marta"}, {"is_owner", true}},
                      {{"slug", "piero"}, {"is_owner", true}}})}}}}}};

class FirmaApplicatoreMiaServer : public consenso_test_support::Consenso {};

TEST(SlugApplicatoreMio, NamesTheOwnerCardForAStudioAndNothingForAnArtist)
{
    struct Caso {
        const char* nome;
        vl::AuthRole ruolo;
        Json artisti;
        std::optional<QString> slug;
    };
    const std::vector<Caso> casi{
        {"artist", vl::AuthRole::artist, Json::array({{{"slug", "marta"}, {"is_owner", true}}}), std::nullopt},
        {"first owner", vl::AuthRole::admin,
         Json::array({{{"slug", "luca"}}, {{"slug", "marta"}, {"is_owner", true}}, {{"slug", "piero"}, {"is_owner", true}}}),
         QStringLiteral("marta")},
        {"id without slug", vl::AuthRole::admin, Json::array({{{"id", 42}, {"is_owner", true}}}), QStringLiteral("42")},
        {"owner flag as text", vl::AuthRole::admin, Json::array({{{"slug", "x"}, {"is_owner", "true"}}}),
         QStringLiteral("owner")},
        {"no owner card", vl::AuthRole::admin, Json::array({{{"slug", "luca"}}}), QStringLiteral("owner")},
        {"list not loaded", vl::AuthRole::admin, Json(), QStringLiteral("owner")},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(vl::consent::slugApplicatoreMio(consenso_test_support::sessioneDi(caso.ruolo), caso.artisti), caso.slug)
            << caso.nome;
}

TEST_F(FirmaApplicatoreMiaServer, SavingForAStudioAccountNamesTheOwnersArtistCard)
{
    risposte.metti("GET /studio", kStudioConTitolare);
    risposte.metti("PUT /consent/artist-signature", Json::object());
    velplat::ProviderContainer& container = avvia(vl::AuthRole::admin);

    veltest::waitOrThrow(vl::consent::salvaFirmaApplicatoreMia(container, QStringLiteral("data:image/png;base64,AAAA")));
    const auto put = viste("PUT", "/consent/artist-signature");
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(Json::parse(put[0].body), (Json{{"artist_slug", "marta"}, {"signature_data", "data:image/png;base64,AAAA"}}));
}

TEST_F(FirmaApplicatoreMiaServer, SavingForAnArtistSendsNoSlugAndFailuresReachTheCaller)
{
    risposte.metti("PUT /consent/artist-signature", veltest::answer(500, R"({"error":"boom"})"));
    velplat::ProviderContainer& container = avvia(vl::AuthRole::artist);

    EXPECT_ANY_THROW(veltest::waitOrThrow(vl::consent::salvaFirmaApplicatoreMia(container, QStringLiteral("data:x"))));
    const auto put = viste("PUT", "/consent/artist-signature");
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(Json::parse(put[0].body), (Json{{"signature_data", "data:x"}}));
    EXPECT_TRUE(viste("GET", "/studio").empty());
}

TEST_F(FirmaApplicatoreMiaServer, TheSignatureCheckAsksForTheOwnerCardAndTrustsOnlyABooleanTrue)
{
    struct Caso {
        Json risposta;
        bool firmata;
    };
    const std::vector<Caso> casi{
        {{{"has_signature", true}}, true},
        {{{"has_signature", false}}, false},
        {{{"has_signature", "true"}}, false},
        {Json::object(), false},
    };
    risposte.metti("GET /studio", kStudioConTitolare);
    for (const Caso& caso : casi) {
        risposte.metti("GET /consent/artist-signature", caso.risposta);
        velplat::ProviderContainer& container = avvia(vl::AuthRole::admin);
        EXPECT_EQ(veltest::waitOrThrow(container.readFuture(vl::consent::firmaApplicatoreMiaProvider)), caso.firmata)
            << caso.risposta.dump();
    }
    const auto get = viste("GET", "/consent/artist-signature");
    ASSERT_FALSE(get.empty());
    EXPECT_EQ(get.back().query, "artist_slug=marta");
}

TEST_F(FirmaApplicatoreMiaServer, TheSignatureCheckOfAnArtistSendsNoQuery)
{
    risposte.metti("GET /consent/artist-signature", Json{{"has_signature", true}});
    velplat::ProviderContainer& container = avvia(vl::AuthRole::artist);
    EXPECT_TRUE(veltest::waitOrThrow(container.readFuture(vl::consent::firmaApplicatoreMiaProvider)));
    const auto get = viste("GET", "/consent/artist-signature");
    ASSERT_EQ(get.size(), 1u);
    EXPECT_EQ(get[0].query, "");
}

} // namespace firma_applicatore_mia_test
