#include "vl_studio/features/overview/providers/overview_repository.h"

#include "vl_studio/core/api/api_client.h"
#include "platform/http/http_failure.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace overview_repository_test {

namespace {

using Json = nlohmann::ordered_json;

std::shared_ptr<vl::ApiClient> clientOf(const veltest::FakeBackEnd& server)
{
    vl::ApiClient::Config config;
    config.builtInBaseUrl = server.origin();
    auto client = std::make_shared<vl::ApiClient>(config);
    client->setSession(QStringLiteral("tok"), QStringLiteral("studio-nord"), QStringLiteral("admin"));
    return client;
}

TEST(OverviewRepository, TheNoticesRequestsAndWhatTheyGiveBack)
{
    const struct {
        const char* nome;
        std::function<QCoro::Task<Json>(vl::overview::OverviewRepository&)> chiedi;
        std::string risposta;
        std::string metodo;
        std::string percorso;
        Json corpo; // null: no body
        Json atteso;
    } casi[] = {
        {"studio unwrapped", [](vl::overview::OverviewRepository& r) { return r.getStudio(); },
         R"({"studio":{"name":"Nord"}})", "GET", "/dash/studio", nullptr, {{"name", "Nord"}}},
        {"studio as it came", [](vl::overview::OverviewRepository& r) { return r.getStudio(); },
         R"({"name":"Nord"})", "GET", "/dash/studio", nullptr, {{"name", "Nord"}}},
        {"account", [](vl::overview::OverviewRepository& r) { return r.getMe(); },
         R"({"email_da_confermare":true})", "GET", "/dash/auth/me", nullptr, {{"email_da_confermare", true}}},
        {"code mailed again", [](vl::overview::OverviewRepository& r) { return r.resendVerification(QStringLiteral("a@b.it")); },
         R"({"ok":true})", "POST", "/dash/auth/resend-verification", {{"email", "a@b.it"}}, {{"ok", true}}},
        {"affiliation accepted",
         [](vl::overview::OverviewRepository& r) { return r.answerAffiliation(QStringLiteral("r1"), QStringLiteral("accept")); },
         R"({"ok":true})", "POST", "/dash/affiliations/r1/accept", nullptr, {{"ok", true}}},
    };
    for (const auto& c : casi) {
        veltest::FakeBackEnd server([&](const veltest::SeenRequest&, int) { return veltest::answer(200, c.risposta); });
        vl::overview::OverviewRepository repository(clientOf(server));
        EXPECT_EQ(veltest::waitOrThrow(c.chiedi(repository)), c.atteso) << c.nome;
        const std::vector<veltest::SeenRequest> seen = server.seen();
        ASSERT_EQ(seen.size(), 1u) << c.nome;
        EXPECT_EQ(seen[0].method, c.metodo) << c.nome;
        EXPECT_EQ(seen[0].path, c.percorso) << c.nome;
        if (c.corpo.is_null()) {
            EXPECT_TRUE(seen[0].body.empty() || Json::parse(seen[0].body).empty()) << c.nome;
        } else {
            EXPECT_EQ(Json::parse(seen[0].body), c.corpo) << c.nome;
        }
    }
}

TEST(OverviewRepository, WhatsappIsLinkedByTheChannelOrByTheStudiosOwnNumber)
{
    const struct {
        const char* nome;
        veltest::FakeAnswer canale;
        veltest::FakeAnswer delloStudio;
        bool collegato;
    } casi[] = {
        {"channel configured", veltest::answer(200, R"({"configured":true})"), veltest::answer(500, "{}"), true},
        {"studio's own configured", veltest::answer(200, R"({"configured":false})"),
         veltest::answer(200, R"({"configured":true})"), true},
        {"studio's own credentials", veltest::answer(500, "{}"), veltest::answer(200, R"({"credentials":{"id":"1"}})"),
         true},
        {"empty credentials", veltest::answer(200, "{}"), veltest::answer(200, R"({"credentials":{}})"), false},
        {"both failed", veltest::answer(500, "{}"), veltest::answer(404, "{}"), false},
    };
    for (const auto& c : casi) {
        veltest::FakeBackEnd server([&](const veltest::SeenRequest& request, int) {
            return request.path == "/dash/channels/whatsapp" ? c.canale : c.delloStudio;
        });
        vl::overview::OverviewRepository repository(clientOf(server));
        EXPECT_EQ(veltest::waitOrThrow(repository.getWhatsappLinked()), c.collegato) << c.nome;
    }
}

QCoro::Task<> tieni(QCoro::Task<Json> task, std::shared_ptr<std::optional<veltest::TaskOutcome<Json>>> esito)
{
    *esito = co_await veltest::outcomeOf(std::move(task));
}

TEST(OverviewRepository, ARequestStillRunningWhenTheRepositoryGoesEndsCancelled)
{
    // The back end would hold its answer far longer than the test waits.
    veltest::FakeBackEnd server([](const veltest::SeenRequest&, int) {
        veltest::FakeAnswer held = veltest::answer(200, R"({"ok":true})");
        held.delay = std::chrono::minutes(2);
        return held;
    });
    auto repository = std::make_unique<vl::overview::OverviewRepository>(clientOf(server));
    auto esito = std::make_shared<std::optional<veltest::TaskOutcome<Json>>>();
    QCoro::Task<> corsa = tieni(repository->resendVerification(QStringLiteral("a@b.it")), esito);

    repository.reset();
    EXPECT_FALSE(esito->has_value()) << "the caller hears of it on a later turn, not inside the destructor";
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->has_value(); }));
    ASSERT_FALSE((*esito)->value.has_value());
    EXPECT_TRUE(vl::overview::requestCancelled((*esito)->error));
    try {
        std::rethrow_exception((*esito)->error);
    } catch (const vl::HttpFailure& failure) {
        EXPECT_EQ(failure.kind(), vl::HttpFailureKind::Cancel);
        EXPECT_FALSE(failure.status().has_value());
    }
}

TEST(OverviewRepository, OnlyACancelledRequestCountsAsCancelled)
{
    const vl::HttpFailureRequest request{QStringLiteral("GET"), QStringLiteral("https://x/dash/studio"), {}, {}};
    EXPECT_TRUE(vl::overview::requestCancelled(std::make_exception_ptr(vl::HttpFailure(vl::HttpFailureKind::Cancel, request))));
    EXPECT_FALSE(vl::overview::requestCancelled(std::make_exception_ptr(vl::HttpFailure(vl::HttpFailureKind::ConnectionError, request))));
    EXPECT_FALSE(vl::overview::requestCancelled(std::make_exception_ptr(std::runtime_error("boom"))));
    EXPECT_FALSE(vl::overview::requestCancelled(nullptr));
}

} // namespace

} // namespace overview_repository_test
