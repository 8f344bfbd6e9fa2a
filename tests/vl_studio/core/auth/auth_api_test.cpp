#include "vl_studio/core/auth/auth_api.h"

#include "vl_studio/core/api/api_errors.h"
#include "vl_studio/core/api/scelta_studio_richiesta.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace auth_api_test {

namespace {

using Json = nlohmann::ordered_json;

vl::ApiClient::Config at(const QString& origin)
{
    vl::ApiClient::Config config;
    config.builtInBaseUrl = origin;
    return config;
}

TEST(AuthApi, BodiesOfTheSignInRequests)
{
    veltest::FakeBackEnd server;
    const vl::AuthApi api(std::make_shared<vl::ApiClient>(at(server.origin())));
    veltest::waitOrThrow(api.verifyEmailCode(QStringLiteral("  ab12cd "), QString()));
    veltest::waitOrThrow(api.verifyEmailCode(QStringLiteral("x1"), QStringLiteral(" Ada@Nord.IT ")));
    vl::AuthApi::RegisterStudio studio;
    studio.accountType = QStringLiteral("studio");
    studio.email = QStringLiteral("a@b.it");
    studio.studioName = QStringLiteral("Nord");
    veltest::waitOrThrow(api.registerStudio(studio));
    vl::AuthApi::RegisterStudio artist = studio;
    artist.accountType = QStringLiteral("independent_artist");
    artist.country = QStringLiteral("IT");
    veltest::waitOrThrow(api.registerStudio(artist));
    veltest::waitOrThrow(api.entraUnico(QStringLiteral("a@b.it"), QStringLiteral("pw"), std::nullopt, QString()));
    veltest::waitOrThrow(api.acceptLegal());

    const std::vector<veltest::SeenRequest> seen = server.seen();
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].path, "/dash/auth/verify-email");
    EXPECT_EQ(Json::parse(seen[0].body), (Json{{"token", "AB12CD"}}));
    EXPECT_EQ(Json::parse(seen[1].body), (Json{{"token", "X1"}, {"email", "ada@nord.it"}}));
    const Json asStudio = Json::parse(seen[2].body);
    EXPECT_FALSE(asStudio.contains("account_type"));
    EXPECT_FALSE(asStudio.contains("country"));
    EXPECT_EQ(asStudio["privacy_accepted"], true);
    EXPECT_EQ(asStudio["lang"], vl::S::current().language().toStdString()) << "the loaded text table's language";
    const Json asArtist = Json::parse(seen[3].body);
    EXPECT_EQ(asArtist["account_type"], "artist");
    EXPECT_EQ(asArtist["country"], "IT");
    EXPECT_FALSE(Json::parse(seen[4].body).contains("studio_id"));
    EXPECT_EQ(Json::parse(seen[5].body), (Json{{"privacy_version", "3.0"}, {"terms_version", "1.1"}}));
}

TEST(AuthApi, ConnectOriginOfTheBrowserSignIns)
{
    auto prefs = velplat::Preferences::inMemory();
    vl::DevicePreferences::setInstance(prefs.get());
    const std::pair<QString, QString> casi[] = {
        {QStringLiteral("https://api.velarion.studio/api"), vl::builtInApiBaseUrl()},
        {QStringLiteral("https://velarionstudio.app/api/"), vl::builtInApiBaseUrl()},
        {QStringLiteral("https://eu.velarion.studio/api"), vl::builtInApiBaseUrl()},
        {QStringLiteral("https://api.velarion.studio"), QStringLiteral("https://api.velarion.studio")},
    };
    for (const auto& [base, origin] : casi) {
        prefs->setString(QStringLiteral("vel_base_url"), base);
        auto client = std::make_shared<vl::ApiClient>();
        client->init();
        EXPECT_EQ(vl::AuthApi(client).channelConnectOrigin(), origin) << base.toStdString();
    }
    vl::DevicePreferences::setInstance(nullptr);
}

TEST(AuthApi, GoogleAnswersMustBeComplete)
{
    veltest::FakeBackEnd server([](const veltest::SeenRequest& request, int) {
        if (request.path == "/dash/auth/google/start")
            return veltest::answer(200, R"({"auth_url":"https://accounts.example/x","state":" "})");
        if (request.path == "/dash/auth/google/exchange")
            return veltest::answer(200, R"({"ok":false})");
        return veltest::answer(409, R"({"error":"multiple_rareved","email":"a@b.it","studi":[{"name":"x"},{"studio_id":" s1 ","name":""}]})");
    });
    const vl::AuthApi api(std::make_shared<vl::ApiClient>(at(server.origin())));
    try {
        veltest::waitOrThrow(api.startGoogleLogin(QStringLiteral("n"), QStringLiteral("register"), QStringLiteral(" Nord ")));
        ADD_FAILURE() << "an empty state was accepted";
    } catch (const vl::ApiStateError& error) {
        EXPECT_STREQ(error.what(), "google_login_start_incompleto");
    }
    const Json start = Json::parse(server.seen().at(0).body);
    EXPECT_EQ(start["studio_id"], "nord");
    EXPECT_EQ(start["intent"], "register");
    EXPECT_EQ(start["return_url"], "vlstudio://oauth-callback");
    try {
        veltest::waitOrThrow(api.exchangeGoogleAuthCode(QStringLiteral("n"), QStringLiteral("c")));
        ADD_FAILURE() << "a refused exchange was accepted";
    } catch (const vl::ApiStateError& error) {
        EXPECT_STREQ(error.what(), "google_exchange_rifiutato");
    }
    try {
        veltest::waitOrThrow(api.createGoogleAccount(QStringLiteral("n"), QStringLiteral("s"), QStringLiteral(" Nord ")));
        ADD_FAILURE() << "a studio choice was not asked for";
    } catch (const vl::SceltaStudioRichiesta& scelta) {
        EXPECT_EQ(scelta.studi(), (QList<vl::StudioProposto>{{QStringLiteral("s1"), QStringLiteral("s1")}}));
        EXPECT_EQ(scelta.toString(), QStringLiteral("SceltaStudioRichiesta(multiple_rareved, 1 studi)"));
    }
}

TEST(AuthApi, SignOutForgetsTheSessionEvenWhenTheServerRefuses)
{
    for (const int status : {200, 500}) {
        veltest::FakeBackEnd server([status](const veltest::SeenRequest&, int) { return veltest::answer(status, "{}"); });
        auto client = std::make_shared<vl::ApiClient>(at(server.origin()));
        client->setSession(QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("admin"));
        veltest::waitOrThrow(vl::AuthApi(client).logout());
        EXPECT_FALSE(client->isAuthenticated()) << status;
        EXPECT_FALSE(client->studioId().has_value()) << status;
        ASSERT_EQ(server.seen().size(), 1u);
        EXPECT_EQ(server.seen()[0].path, "/dash/auth/logout");
        EXPECT_EQ(server.seen()[0].header("X-Dash-Token"), "t") << "sent with the session it ends";
    }
}

} // namespace

} // namespace auth_api_test
