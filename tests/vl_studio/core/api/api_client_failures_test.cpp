#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/diagnostics/diagnostics_context.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "tests/vl_studio/core/api/fake_clock.h"

#include <gtest/gtest.h>

namespace api_client_failures_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

vl::ApiClient::Config configFor(const QString& origin, const veltest::FakeApiClock& clock)
{
    vl::ApiClient::Config config;
    config.builtInBaseUrl = origin;
    config.clock = clock.clock();
    return config;
}

struct Report {
    QString code;
    QString path;
    std::optional<int> status;
};

vl::HttpFailure failureOf(QCoro::Task<Json> task)
{
    try {
        veltest::waitOrThrow(std::move(task));
    } catch (const vl::HttpFailure& failure) {
        return failure;
    }
    ADD_FAILURE() << "the call did not fail";
    return vl::HttpFailure(vl::HttpFailureKind::Unknown, {});
}

TEST(ApiClientFailures, AGetRefusedWith429WaitsRetryAfterAndIsSentOnceMore)
{
    veltest::FakeApiClock clock;
    veltest::FakeBackEnd server([](const veltest::SeenRequest&, int index) {
        if (index == 0)
            return veltest::answer(429, "{}", {{"Retry-After", "3"}});
        return veltest::answer(200, R"({"ok":true})");
    });
    vl::ApiClient client(configFor(server.origin(), clock));
    EXPECT_EQ(veltest::waitOrThrow(client.get(QStringLiteral("/stats")))["ok"], true);
    EXPECT_EQ(server.seen().size(), 2u);
    EXPECT_EQ(clock.slept(), (std::vector<std::chrono::milliseconds>{3s}));
}

TEST(ApiClientFailures, RepeatedTooManyRequestsDoubleThePauseUpToAMinute)
{
    veltest::FakeApiClock clock;
    veltest::FakeBackEnd server([](const veltest::SeenRequest&, int) { return veltest::answer(429, "{}"); });
    vl::ApiClient client(configFor(server.origin(), clock));
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(failureOf(client.get(QStringLiteral("/stats"))).status(), 429);
    // Each GET is sent twice; every request waits out the pause the previous 429 set.
    EXPECT_EQ(server.seen().size(), 6u);
    EXPECT_EQ(clock.slept(), (std::vector<std::chrono::milliseconds>{5s, 10s, 20s, 40s, 60s}));
}

TEST(ApiClientFailures, AWriteRefusedWith429IsNotSentAgainButLaterRequestsWait)
{
    veltest::FakeApiClock clock;
    veltest::FakeBackEnd server([](const veltest::SeenRequest&, int index) {
        return index == 0 ? veltest::answer(429, "{}", {{"Retry-After", "7"}})
                          : veltest::FakeAnswer{};
    });
    vl::ApiClient client(configFor(server.origin(), clock));
    EXPECT_EQ(failureOf(client.post(QStringLiteral("/support/tickets"), Json{{"a", 1}})).status(), 429);
    EXPECT_EQ(server.seen().size(), 1u);
    veltest::waitOrThrow(client.get(QStringLiteral("/stats")));
    EXPECT_EQ(clock.slept(), (std::vector<std::chrono::milliseconds>{7s}));
}

TEST(ApiClientFailures, ABusyIdempotentWriteIsResentThreeTimesWithTheSameKey)
{
    struct Case {
        const char* path;
        std::size_t sent;
    };
    const Case cases[] = {{"/bookings/manual", 4}, {"/support/tickets", 1}};
    for (const Case& c : cases) {
        veltest::FakeApiClock clock;
        veltest::FakeBackEnd server([](const veltest::SeenRequest&, int) {
            return veltest::answer(409, R"({"error":"idempotency_in_progress"})");
        });
        vl::ApiClient client(configFor(server.origin(), clock));
        const vl::HttpFailure failure = failureOf(client.post(QString::fromUtf8(c.path), Json{{"x", 1}}));
        EXPECT_EQ(failure.status(), 409) << c.path;
        EXPECT_EQ(failure.errorCode(), QStringLiteral("idempotency_in_progress"));
        const auto seen = server.seen();
        ASSERT_EQ(seen.size(), c.sent) << c.path;
        for (const auto& request : seen)
            EXPECT_EQ(request.header("Idempotency-Key"), seen[0].header("Idempotency-Key"));
        EXPECT_EQ(clock.slept(), std::vector<std::chrono::milliseconds>(c.sent - 1, 700ms)) << c.path;
    }
}

TEST(ApiClientFailures, RefusalsRaiseTheApplicationSignalsOnlyWhereTheyApply)
{
    struct Case {
        const char* path;
        int status;
        const char* body;
        int unauthorized;
        int emailToConfirm;
        std::optional<QString> tooOld;
    };
    const Case cases[] = {
        {"/auth/me", 401, "{}", 1, 0, std::nullopt},
        {"/AUTH/ME", 401, "{}", 1, 0, std::nullopt},
        {"/bookings", 401, "{}", 0, 0, std::nullopt},
        {"/auth/login", 401, "{}", 0, 0, std::nullopt},
        {"/bookings", 403, R"({"error":"email_da_confermare"})", 0, 1, std::nullopt},
        {"/bookings", 403, R"({"error":"permesso"})", 0, 0, std::nullopt},
        {"/bookings", 426, R"({"error":"app_too_old","min_version":"5.0.0"})", 0, 0, QStringLiteral("5.0.0")},
        {"/bookings", 426, "", 0, 0, QString()},
    };
    for (const Case& c : cases) {
        veltest::FakeApiClock clock;
        veltest::FakeBackEnd server([&c](const veltest::SeenRequest&, int) { return veltest::answer(c.status, c.body); });
        vl::ApiClient client(configFor(server.origin(), clock));
        int unauthorized = 0;
        int emailToConfirm = 0;
        std::optional<QString> tooOld;
        vl::ApiClientHooks hooks;
        hooks.onUnauthorized = [&]() { ++unauthorized; };
        hooks.onEmailToConfirm = [&]() { ++emailToConfirm; };
        hooks.onAppTooOld = [&](const QString& minimum) { tooOld = minimum; };
        client.setHooks(hooks);
        EXPECT_EQ(failureOf(client.get(QString::fromUtf8(c.path))).status(), c.status);
        EXPECT_EQ(unauthorized, c.unauthorized) << c.path << " " << c.status;
        EXPECT_EQ(emailToConfirm, c.emailToConfirm) << c.path << " " << c.status;
        EXPECT_EQ(tooOld, c.tooOld) << c.path << " " << c.status;
    }
}

TEST(ApiClientFailures, FailedCallsAreReportedWithTheirCodeAndTraceButNotTheirToken)
{
    vl::DiagnosticsServerTrace::reset();
    veltest::FakeApiClock clock;
    veltest::FakeBackEnd server([](const veltest::SeenRequest&, int) {
        return veltest::answer(400, R"({"error":"slot_occupato"})", {{"X-Vel-Traccia", "tr_9-A"}});
    });
    vl::ApiClient client(configFor(server.origin(), clock));
    client.setSession(QStringLiteral("segreto"), QStringLiteral("s"), QStringLiteral("admin"));
    std::vector<Report> reports;
    vl::ApiClientHooks hooks;
    hooks.onFailedCall = [&](const QString& code, const QString& path, std::optional<int> status) {
        reports.push_back({code, path, status});
    };
    client.setHooks(hooks);

    const vl::HttpFailure failure = failureOf(client.post(QStringLiteral("/bookings/b1/move"), Json{{"a", 1}}));
    failureOf(client.post(QStringLiteral("/diagnostica/app"), Json{{"rows", Json::array()}}));

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, QStringLiteral("slot_occupato"));
    EXPECT_EQ(reports[0].path, QStringLiteral("/dash/bookings/b1/move"));
    EXPECT_EQ(reports[0].status, 400);
    EXPECT_EQ(vl::DiagnosticsServerTrace::current(), QStringLiteral("tr_9-A"));
    for (const auto& [name, value] : failure.request().headers)
        EXPECT_NE(value, QByteArray("segreto")) << name.toStdString();
    EXPECT_EQ(QString::fromUtf8(failure.what()).contains(QStringLiteral("segreto")), false);
}

TEST(ApiClientFailures, MissingAnswersFailWithTheirKindAndNoStatus)
{
    int closedPort = 0;
    {
        veltest::FakeBackEnd closed;
        closedPort = closed.port();
    }
    veltest::FakeBackEnd slow([](const veltest::SeenRequest&, int) {
        veltest::FakeAnswer answer;
        answer.delay = 10s;
        return answer;
    });
    struct Case {
        QString origin;
        vl::HttpFailureKind kind;
        const char* code;
    };
    const Case cases[] = {
        {QStringLiteral("http://127.0.0.1:%1").arg(closedPort), vl::HttpFailureKind::ConnectionError, "connessione_assente"},
        {slow.origin(), vl::HttpFailureKind::ReceiveTimeout, "risposta_scaduta"},
    };
    for (const Case& c : cases) {
        veltest::FakeApiClock clock;
        vl::ApiClient::Config config = configFor(c.origin, clock);
        config.timeouts.receive = 150ms;
        vl::ApiClient client(config);
        std::vector<Report> reports;
        vl::ApiClientHooks hooks;
        hooks.onFailedCall = [&](const QString& code, const QString& path, std::optional<int> status) {
            reports.push_back({code, path, status});
        };
        client.setHooks(hooks);
        const vl::HttpFailure failure = failureOf(client.get(QStringLiteral("/stats")));
        EXPECT_EQ(failure.kind(), c.kind) << c.code;
        EXPECT_EQ(failure.status(), std::nullopt);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].code, QString::fromUtf8(c.code));
        EXPECT_EQ(reports[0].status, std::nullopt);
    }
}

TEST(ApiClientFailures, TheOutboundValveStopsABodyBeforeItLeaves)
{
    veltest::FakeApiClock clock;
    veltest::FakeBackEnd server;
    vl::ApiClient client(configFor(server.origin(), clock));
    vl::ApiClientHooks hooks;
    hooks.outboundValve = [](const QString&, const Json& body) -> std::exception_ptr {
        if (body.contains("salute"))
            return std::make_exception_ptr(std::runtime_error("special category"));
        return nullptr;
    };
    client.setHooks(hooks);
    const vl::HttpFailure failure = failureOf(client.post(QStringLiteral("/clients/c1"), Json{{"salute", "x"}}));
    EXPECT_EQ(failure.kind(), vl::HttpFailureKind::Cancel);
    EXPECT_TRUE(failure.error());
    EXPECT_TRUE(server.seen().empty());
    veltest::waitOrThrow(client.post(QStringLiteral("/clients/c1"), Json{{"nome", "x"}}));
    EXPECT_EQ(server.seen().size(), 1u);
}

TEST(ApiClientFailures, CancellingACallFailsItAsCancelled)
{
    veltest::FakeApiClock clock;
    veltest::FakeBackEnd server([](const veltest::SeenRequest&, int) {
        veltest::FakeAnswer answer;
        answer.delay = 10s;
        return answer;
    });
    vl::ApiClient client(configFor(server.origin(), clock));
    velplat::HttpCancelToken cancel;
    auto call = client.get(QStringLiteral("/slow"), {}, cancel);
    ASSERT_TRUE(veltest::waitUntil([&server]() { return !server.seen().empty(); }));
    cancel.cancel();
    EXPECT_EQ(failureOf(std::move(call)).kind(), vl::HttpFailureKind::Cancel);
}

TEST(ApiClientFailures, AStoredBaseIsUsedOnlyWhenAllowedAndKeptInNormalForm)
{
    struct Case {
        const char* stored;
        QString inForce;
        std::optional<QString> keptAfter;
    };
    const Case cases[] = {
        {"https://api.velarion.studio/", vl::builtInApiBaseUrl(), std::nullopt},
        {"https://api.velarion.studio/v2/", QStringLiteral("https://api.velarion.studio/v2"), QStringLiteral("https://api.velarion.studio/v2")},
        {"https://api.velarion.studio/v3", QStringLiteral("https://api.velarion.studio/v3"), QStringLiteral("https://api.velarion.studio/v3")},
        {"http://api.velarion.studio", vl::builtInApiBaseUrl(), std::nullopt},
        {"https://127.0.0.1:9443", vl::builtInApiBaseUrl(), std::nullopt},
        {"https://velarion.studio/api/v2", QStringLiteral("https://velarion.studio/api/v2"), QStringLiteral("https://velarion.studio/api/v2")},
        {"https://velarion.studio/altro", vl::builtInApiBaseUrl(), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto prefs = velplat::Preferences::inMemory();
        vl::DevicePreferences::setInstance(prefs.get());
        prefs->setString(QStringLiteral("vel_base_url"), QString::fromUtf8(c.stored));
        vl::ApiClient client;
        client.init();
        EXPECT_EQ(client.baseUrl(), c.inForce) << c.stored;
        EXPECT_EQ(prefs->getString(QStringLiteral("vel_base_url")), c.keptAfter) << c.stored;
        vl::DevicePreferences::setInstance(nullptr);
    }
}

} // namespace

} // namespace api_client_failures_test
