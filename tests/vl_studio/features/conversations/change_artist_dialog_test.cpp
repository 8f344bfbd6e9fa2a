#include "finestra_con_back_end.h"

#include "vl_studio/features/conversations/change_artist_dialog.h"

#include "vl_studio/core/dash_data/dash_data_providers.h"

#include <QComboBox>

#include <nlohmann/json.hpp>

namespace change_artist_dialog_test {

namespace {

using conversazioni_finte::FinestraConBackEnd;
using Json = nlohmann::ordered_json;
using namespace vl::conversations;

// Two visible artists (one known only by its id), one inactive and one added by hand as a guest.
const char* const kArtisti = R"([
  {"slug": "dora", "name": "Dora Ferri", "active": true},
  {"id": "luca", "display_name": "Luca Moretti"},
  {"slug": "vecchio", "name": "Non più attivo", "active": false},
  {"slug": "ospite", "name": "Ospite a mano", "guest": true}
])";

QCoro::Task<vl::DashJson> artistiCheFalliscono(velplat::Ref&)
{
    throw std::runtime_error("artists unreachable");
    co_return vl::DashJson();
}

class ChangeArtistDialogTest : public FinestraConBackEnd {
protected:
    // The studio's own list comes from the application's artist list, the portals' from the back end.
    velplat::ProviderContainer& avviaCon(int statoPatch, std::optional<Json> artistiStudio = Json::parse(kArtisti))
    {
        std::vector<velplat::ProviderOverride> altri;
        if (artistiStudio)
            altri.push_back(vl::artistsProvider.overrideWithValue(*artistiStudio));
        return avvia(
            [statoPatch](const veltest::SeenRequest& r, int) {
                if (r.method == "GET" && r.path.find("studio-artists") != std::string::npos)
                    return veltest::answer(200, std::string(R"({"artists": )") + kArtisti + "}");
                if (r.method == "PATCH")
                    return veltest::answer(statoPatch, statoPatch < 300 ? "{}" : R"({"detail": "Prenotazione bloccata"})");
                return veltest::answer(404, "{}");
            },
            std::move(altri));
    }

    QComboBox* picker() { return waitFor<QComboBox>(QStringLiteral("conversations_change_artist_picker")); }
};

TEST_F(ChangeArtistDialogTest, SendsThePickedArtistWhereTheSettingSays)
{
    const Json pagato = Json::parse(R"({"deposit_paid": true})");
    const struct {
        const char* name;
        ChangeArtistOpzioni opzioni;
        const char* lettura; // the portal's artists read, none for the studio's own list
        const char* scrittura;
        Json corpo;
    } casi[] = {
        {"studio, client paid", {.currentArtistSlug = QStringLiteral("vecchio"), .crmData = pagato}, nullptr,
         "/chat/users/a%2Fb%3Fc/relay", Json::parse(R"({"artist_slug": "luca", "already_paid": true})")},
        {"studio without crm data", {.currentArtistSlug = QStringLiteral("vecchio")}, nullptr,
         "/chat/users/a%2Fb%3Fc/relay", Json::parse(R"({"artist_slug": "luca", "already_paid": false})")},
        {"artist portal", {.currentArtistSlug = QStringLiteral("ospite"), .artistPortal = true},
         "/artist/studio-artists", "/artist/bookings/a%2Fb%3Fc/reassign",
         Json::parse(R"({"target_artist_slug": "luca"})")},
        {"host studio", {.hostStudioId = QStringLiteral("h/1?x")}, "/affiliations/host/h%2F1%3Fx/studio-artists",
         "/affiliations/host/h%2F1%3Fx/bookings/a%2Fb%3Fc/reassign", Json::parse(R"({"target_artist_slug": "luca"})")},
        {"host studio in the artist portal", {.artistPortal = true, .hostStudioId = QStringLiteral("h/1?x")},
         "/affiliations/host/h%2F1%3Fx/studio-artists", "/affiliations/host/h%2F1%3Fx/bookings/a%2Fb%3Fc/reassign",
         Json::parse(R"({"target_artist_slug": "luca"})")},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        velplat::ProviderContainer& container = avviaCon(200);
        auto esito = avvia(showChangeArtistDialog(root(), container, QStringLiteral("a/b?c"), caso.opzioni));
        QComboBox* scelta = picker();
        ASSERT_NE(scelta, nullptr);
        EXPECT_FALSE(scelta->accessibleName().isEmpty());
        ASSERT_EQ(scelta->count(), 2) << "inactive artists and manual guests are not offered";
        EXPECT_EQ(scelta->itemText(0), QStringLiteral("Dora Ferri"));
        EXPECT_EQ(scelta->itemText(1), QStringLiteral("Luca Moretti"));
        EXPECT_EQ(scelta->currentIndex(), 0) << "a current artist that is not offered starts on the first";
        scelta->setCurrentIndex(1);
        click(QStringLiteral("vel_modulo_conferma"));
        ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
        EXPECT_TRUE(*esito->value);
        if (caso.lettura) {
            const auto letture = viste("GET");
            ASSERT_EQ(letture.size(), 1u);
            EXPECT_EQ(letture.front().target, std::string("/dash") + caso.lettura);
        }
        const auto scritture = viste("PATCH");
        ASSERT_EQ(scritture.size(), 1u);
        EXPECT_EQ(scritture.front().target, std::string("/dash") + caso.scrittura);
        EXPECT_EQ(Json::parse(scritture.front().body), caso.corpo);
        EXPECT_EQ(avviso(), std::make_pair(QStringLiteral("conversations.change_artist_success"), false));
        ASSERT_TRUE(veltest::waitUntil([&] { return barriers() == 0; }));
        ferma();
    }
}

TEST_F(ChangeArtistDialogTest, StartsOnTheCurrentArtistWhenItIsOffered)
{
    velplat::ProviderContainer& container = avviaCon(200);
    auto esito = avvia(showChangeArtistDialog(root(), container, QStringLiteral("c1"),
                                              {.currentArtistSlug = QStringLiteral("luca")}));
    QComboBox* scelta = picker();
    ASSERT_NE(scelta, nullptr);
    EXPECT_EQ(scelta->currentIndex(), 1);
    click(QStringLiteral("vel_modulo_annulla"));
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
    EXPECT_FALSE(*esito->value);
    EXPECT_TRUE(viste("PATCH").empty()) << "cancelling sends nothing";
}

TEST_F(ChangeArtistDialogTest, ARefusedChangeKeepsTheDialogOpenWithTheError)
{
    velplat::ProviderContainer& container = avviaCon(409);
    auto esito = avvia(showChangeArtistDialog(root(), container, QStringLiteral("c1")));
    ASSERT_NE(picker(), nullptr);
    click(QStringLiteral("vel_modulo_conferma"));
    ASSERT_TRUE(veltest::waitUntil([] { return avviso().second; })) << "an error notice";
    EXPECT_NE(avviso().first, QStringLiteral("conversations.change_artist_success"));
    EXPECT_FALSE(esito->done);
    ASSERT_NE(picker(), nullptr) << "the dialog stays open for a retry";
    click(QStringLiteral("vel_modulo_annulla"));
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
    EXPECT_FALSE(*esito->value);
}

TEST_F(ChangeArtistDialogTest, AnArtistWithoutIdentityCannotBeConfirmed)
{
    velplat::ProviderContainer& container = avviaCon(200, Json::parse(R"([{"name": "Senza nome"}])"));
    auto esito = avvia(showChangeArtistDialog(root(), container, QStringLiteral("c1")));
    QComboBox* scelta = picker();
    ASSERT_NE(scelta, nullptr);
    EXPECT_EQ(scelta->itemText(0), QStringLiteral("Senza nome"));
    click(QStringLiteral("vel_modulo_conferma"));
    EXPECT_FALSE(esito->done);
    ASSERT_NE(picker(), nullptr) << "the dialog stays open";
    click(QStringLiteral("vel_modulo_annulla"));
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
    EXPECT_FALSE(*esito->value);
    EXPECT_TRUE(viste("PATCH").empty());
}

TEST_F(ChangeArtistDialogTest, WithoutArtistsNoDialogOpens)
{
    const struct {
        const char* name;
        std::optional<Json> studio;
        bool errore;
        QString avviso;
    } casi[] = {
        {"only hidden artists", Json::parse(R"([{"slug": "x", "active": false}, 3, "y"])"), false,
         QStringLiteral("conversations.change_artist_no_artists")},
        {"list not loaded", std::nullopt, true, {}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        std::vector<velplat::ProviderOverride> altri;
        altri.push_back(caso.studio ? vl::artistsProvider.overrideWithValue(*caso.studio)
                                    : vl::artistsProvider.overrideWith(artistiCheFalliscono));
        velplat::ProviderContainer& container =
            avvia([](const veltest::SeenRequest&, int) { return veltest::answer(404, "{}"); }, std::move(altri));
        auto esito = avvia(showChangeArtistDialog(root(), container, QStringLiteral("c1")));
        ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
        EXPECT_FALSE(*esito->value);
        EXPECT_EQ(find(QStringLiteral("conversations_change_artist_picker")), nullptr);
        EXPECT_EQ(avviso().second, caso.errore);
        if (!caso.avviso.isEmpty())
            EXPECT_EQ(avviso().first, caso.avviso);
        else
            EXPECT_FALSE(avviso().first.isEmpty());
        ferma();
    }
}

TEST_F(ChangeArtistDialogTest, APortalArtistListThatFailsShowsTheError)
{
    velplat::ProviderContainer& container =
        avvia([](const veltest::SeenRequest&, int) { return veltest::answer(500, R"({"detail": "giù"})"); });
    auto esito = avvia(showChangeArtistDialog(root(), container, QStringLiteral("c1"), {.artistPortal = true}));
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
    EXPECT_FALSE(*esito->value);
    EXPECT_TRUE(avviso().second);
    EXPECT_TRUE(viste("PATCH").empty());
}

TEST(ArtistaDaScegliere, ReadsIdentityAndShownText)
{
    const struct {
        const char* voce;
        ArtistaDaScegliere atteso;
    } casi[] = {
        {R"({"slug": "s", "id": "i", "name": "N", "display_name": "D"})", {"s", "N"}},
        {R"({"id": 7, "display_name": "D"})", {"7", "D"}},
        {R"({"slug": "s"})", {"s", "s"}},
        {R"({"name": ""})", {"", ""}},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(artistaDaScegliere(Json::parse(caso.voce)), caso.atteso) << caso.voce;
}

} // namespace

} // namespace change_artist_dialog_test
