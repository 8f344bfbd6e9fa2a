#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/chiamata_conio_drive.h"
#include "platform/http/http_failure.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/api/fake_clock.h"

#include <gtest/gtest.h>

namespace chiamata_conio_drive_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

struct Banco {
    explicit Banco(veltest::FakeBackEnd::Responder responder)
        : server(std::move(responder))
    {
        vl::ApiClient::Config config;
        config.builtInBaseUrl = server.origin();
        config.clock = clock.clock();
        client = std::make_shared<vl::ApiClient>(config);
        client->setSession(QStringLiteral("tok"), QStringLiteral("s1"), QStringLiteral("admin"));
        chiama = vl::chiamataConioDrive(client, [this] { return now; });
    }

    Json call() { return veltest::waitOrThrow(chiama(vl::kPercorsoGettoneDrive)); }
    std::vector<std::string> paths() const
    {
        std::vector<std::string> made;
        for (const auto& seen : server.seen())
            made.push_back(seen.method + " " + seen.path);
        return made;
    }

    veltest::FakeApiClock clock;
    veltest::FakeBackEnd server;
    std::shared_ptr<vl::ApiClient> client;
    std::chrono::milliseconds now{500000};
    vl::ChiamataConioDrive chiama;
};

const std::string kCheck = "GET /dash/channels/google/drive";
const std::string kToken = "POST /dash/channels/google/drive/token";

TEST(ChiamataConioDrive, NotConnectedAnswersRefusalAndStaysQuietForTwoMinutes)
{
    Banco banco([](const veltest::SeenRequest&, int) { return veltest::answer(200, R"({"drive_connesso":false})"); });
    EXPECT_EQ(banco.call(), (Json{{"error", "drive_non_connesso"}}));
    banco.now += 119s;
    EXPECT_EQ(banco.call(), (Json{{"error", "drive_non_connesso"}}));
    EXPECT_EQ(banco.paths(), (std::vector<std::string>{kCheck}));
    banco.now += 1s;
    EXPECT_EQ(banco.call(), (Json{{"error", "drive_non_connesso"}}));
    EXPECT_EQ(banco.paths(), (std::vector<std::string>{kCheck, kCheck}));
}

TEST(ChiamataConioDrive, ConnectedIsCheckedOnceThenOnlyTokensAreAsked)
{
    Banco banco([](const veltest::SeenRequest& request, int) {
        if (request.method == "GET")
            return veltest::answer(200, R"({"drive_connesso":true})");
        return veltest::answer(200, R"({"access_token":"at","expires_in":3600})");
    });
    EXPECT_EQ(banco.call()["access_token"], "at");
    banco.now += 600s;
    EXPECT_EQ(banco.call()["access_token"], "at");
    EXPECT_EQ(banco.paths(), (std::vector<std::string>{kCheck, kToken, kToken}));
    EXPECT_TRUE(banco.server.seen()[1].body.empty());
}

TEST(ChiamataConioDrive, AFailedCheckStillAsksForTheTokenAndChecksAgainNextTime)
{
    Banco banco([](const veltest::SeenRequest& request, int) {
        if (request.method == "GET")
            return veltest::answer(500, "oops");
        return veltest::answer(200, R"({"access_token":"at"})");
    });
    EXPECT_EQ(banco.call()["access_token"], "at");
    EXPECT_EQ(banco.call()["access_token"], "at");
    EXPECT_EQ(banco.paths(), (std::vector<std::string>{kCheck, kToken, kCheck, kToken}));
}

TEST(ChiamataConioDrive, ATokenRefusalNamingDriveAnswersTheBodyAndMarksNotConnected)
{
    Banco banco([](const veltest::SeenRequest& request, int) {
        if (request.method == "GET")
            return veltest::answer(200, R"({"drive_connesso":true})");
        return veltest::answer(400, R"({"error":"token revocato: drive_non_connesso ora","x":1})");
    });
    EXPECT_EQ(banco.call(), (Json{{"error", "token revocato: drive_non_connesso ora"}, {"x", 1}}));
    // Now "no": answered at once without any request.
    EXPECT_EQ(banco.call(), (Json{{"error", "drive_non_connesso"}}));
    EXPECT_EQ(banco.paths(), (std::vector<std::string>{kCheck, kToken}));
}

TEST(ChiamataConioDrive, OtherTokenRefusalsAreAnsweredWithoutChangingTheConnection)
{
    Banco banco([](const veltest::SeenRequest& request, int) {
        if (request.method == "GET")
            return veltest::answer(200, R"({"drive_connesso":true})");
        return veltest::answer(403, R"({"error":"quota"})");
    });
    EXPECT_EQ(banco.call(), (Json{{"error", "quota"}}));
    EXPECT_EQ(banco.call(), (Json{{"error", "quota"}}));
    EXPECT_EQ(banco.paths(), (std::vector<std::string>{kCheck, kToken, kToken}));
}

TEST(ChiamataConioDrive, ATokenFailureWithoutAJsonErrorPropagates)
{
    Banco banco([](const veltest::SeenRequest& request, int) {
        if (request.method == "GET")
            return veltest::answer(200, R"({"drive_connesso":true})");
        return veltest::answer(500, "internal error");
    });
    try {
        banco.call();
        ADD_FAILURE() << "the call did not fail";
    } catch (const vl::HttpFailure& failure) {
        EXPECT_EQ(failure.status(), 500);
    }
}

} // namespace

} // namespace chiamata_conio_drive_test
