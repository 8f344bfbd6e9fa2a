#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_errors.h"
#include "vl_studio/core/api/origine_scrittura.h"
#include "vl_studio/core/api/versione_app.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/api/fake_clock.h"

#include <gtest/gtest.h>

namespace api_client_headers_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

vl::ApiClient::Config configFor(const veltest::FakeBackEnd& server, const veltest::FakeApiClock& clock = {})
{
    vl::ApiClient::Config config;
    config.builtInBaseUrl = server.origin();
    config.clock = clock.clock();
    return config;
}

TEST(ApiClientHeaders, EveryRequestCarriesTheApplicationSessionAndLanguageHeaders)
{
    vl::VersioneApp::leggiDa(QStringLiteral("4.0.1+77"));
    veltest::FakeBackEnd server;
    vl::ApiClient client(configFor(server));
    client.setSession(QStringLiteral("tok-1"), QStringLiteral("studio-1"), QStringLiteral("admin"));

    veltest::waitOrThrow(client.get(QStringLiteral("/stats"), {{QStringLiteral("month"), QStringLiteral("2024-05")}}));
    veltest::waitOrThrow(client.post(QStringLiteral("/support/tickets"), Json{{"a", 1}}));
    veltest::waitOrThrow(client.put(QStringLiteral("/studio"), Json{{"b", 2}}));
    veltest::waitOrThrow(client.patch(QStringLiteral("/studio"), Json{{"c", 3}}));
    veltest::waitOrThrow(client.del(QStringLiteral("/studio/x")));

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 5u);
    const std::string origin = vl::origineDiQuestoAvvio().toStdString();
    for (const auto& request : seen) {
        SCOPED_TRACE(request.method);
        EXPECT_EQ(request.header("X-App-Name"), "vl_studio");
        EXPECT_EQ(request.header("X-App-Version"), "4.0.1");
        EXPECT_EQ(request.header("X-App-Build"), "77");
        EXPECT_EQ(request.header("X-Dash-Token"), "tok-1");
        EXPECT_FALSE(request.hasHeader("X-Artist-Token"));
        EXPECT_EQ(request.header("Accept-Language"), "en");
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_EQ(request.header("X-Vel-Origine"), request.method == "GET" ? "" : origin);
        EXPECT_FALSE(request.hasHeader("Idempotency-Key"));
    }
    EXPECT_EQ(seen[0].path, "/dash/stats");
    EXPECT_EQ(seen[0].query, "month=2024-05");
    EXPECT_EQ(seen[1].body, R"({"a":1})");
    EXPECT_EQ(origin.size(), 8u);
}

TEST(ApiClientHeaders, TheSessionHeaderFollowsTheUserType)
{
    struct Case {
        const char* userType;
        const char* token;
        const char* header;
    };
    const Case cases[] = {
        {"admin", "t-a", "X-Dash-Token"},
        {"artist", "t-b", "X-Artist-Token"},
        {"admin", "", nullptr},
    };
    for (const Case& c : cases) {
        veltest::FakeBackEnd server;
        vl::ApiClient client(configFor(server));
        client.setSession(QString::fromUtf8(c.token), QStringLiteral("s"), QString::fromUtf8(c.userType));
        veltest::waitOrThrow(client.get(QStringLiteral("/a")));
        const auto request = server.seen().at(0);
        EXPECT_EQ(client.isAuthenticated(), c.header != nullptr) << c.userType;
        EXPECT_EQ(request.hasHeader("X-Dash-Token") || request.hasHeader("X-Artist-Token"), c.header != nullptr);
        if (c.header) {
            EXPECT_EQ(request.header(c.header), c.token);
        }
    }
}

TEST(ApiClientHeaders, TheSessionTokenNeverGoesToAnotherOrigin)
{
    veltest::FakeBackEnd own;
    veltest::FakeBackEnd other;
    vl::ApiClient client(configFor(own));
    client.setSession(QStringLiteral("segreto"), QStringLiteral("s"), QStringLiteral("admin"));

    veltest::waitOrThrow(client.getBytes(other.origin() + QStringLiteral("/media/1.jpg")));
    veltest::waitOrThrow(client.post(other.origin() + QStringLiteral("/upload"), Json{{"x", 1}}));
    veltest::waitOrThrow(client.get(QStringLiteral("/me")));

    for (const auto& request : other.seen()) {
        EXPECT_FALSE(request.hasHeader("X-Dash-Token")) << request.path;
        EXPECT_FALSE(request.hasHeader("X-Artist-Token")) << request.path;
    }
    EXPECT_EQ(other.seen().size(), 2u);
    EXPECT_EQ(own.seen().at(0).header("X-Dash-Token"), "segreto");
}

TEST(ApiClientHeaders, IdempotencyKeysAreReusedForTheSameWriteWithinThirtySeconds)
{
    veltest::FakeApiClock clock;
    veltest::FakeBackEnd server;
    vl::ApiClient client(configFor(server, clock));
    const Json booking{{"client", "c1"}, {"start", "2024-05-02T10:00"}};

    veltest::waitOrThrow(client.post(QStringLiteral("/bookings/manual"), booking));
    clock.advance(10s);
    veltest::waitOrThrow(client.post(QStringLiteral("/bookings/manual/"), booking));
    veltest::waitOrThrow(client.post(QStringLiteral("/bookings/manual"), Json{{"client", "c2"}}));
    clock.advance(21s);
    veltest::waitOrThrow(client.post(QStringLiteral("/bookings/manual"), booking));
    veltest::waitOrThrow(client.put(QStringLiteral("/bookings/manual"), booking));
    veltest::waitOrThrow(client.post(QStringLiteral("/bookings"), booking));

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 6u);
    const std::string first = seen[0].header("Idempotency-Key");
    EXPECT_EQ(first.size(), 36u);
    // The path with a trailing "/" is another request text, so another key.
    EXPECT_NE(seen[1].header("Idempotency-Key"), "");
    EXPECT_NE(seen[2].header("Idempotency-Key"), first);
    EXPECT_NE(seen[3].header("Idempotency-Key"), first);
    EXPECT_FALSE(seen[4].hasHeader("Idempotency-Key"));
    EXPECT_FALSE(seen[5].hasHeader("Idempotency-Key"));
}

TEST(ApiClientHeaders, TheSameWriteTwiceWithinThirtySecondsCarriesOneKey)
{
    veltest::FakeApiClock clock;
    veltest::FakeBackEnd server;
    vl::ApiClient client(configFor(server, clock));
    const Json deposit{{"booking_id", "b1"}, {"amount_cents", 5000}};
    veltest::waitOrThrow(client.post(QStringLiteral("/deposits"), deposit));
    clock.advance(29s);
    veltest::waitOrThrow(client.post(QStringLiteral("/deposits"), deposit));
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].header("Idempotency-Key").empty());
    EXPECT_EQ(seen[0].header("Idempotency-Key"), seen[1].header("Idempotency-Key"));
}

TEST(ApiClientHeaders, AnInterceptorInFrontCanAnswerWithoutTheNetwork)
{
    class Answers final : public vl::ApiInterceptor {
    public:
        explicit Answers(std::vector<std::string>* order, std::string name)
            : m_order(order)
            , m_name(std::move(name))
        {
        }
        QCoro::Task<vl::ApiResponse> intercept(vl::ApiRequest request, vl::ApiNext next) override
        {
            m_order->push_back(m_name);
            if (m_name == "front" && request.url.path() == QStringLiteral("/dash/stats"))
                co_return vl::ApiResponse::json(Json{{"answered_by", "front"}});
            co_return co_await next(std::move(request));
        }

    private:
        std::vector<std::string>* m_order;
        std::string m_name;
    };

    veltest::FakeBackEnd server([](const veltest::SeenRequest&, int) {
        return veltest::answer(200, R"({"answered_by":"server"})");
    });
    vl::ApiClient client(configFor(server));
    std::vector<std::string> order;
    client.insertFirst(std::make_shared<Answers>(&order, "second"));
    client.insertFirst(std::make_shared<Answers>(&order, "front"));

    EXPECT_EQ(veltest::waitOrThrow(client.get(QStringLiteral("/stats")))["answered_by"], "front");
    EXPECT_TRUE(server.seen().empty());
    EXPECT_EQ(veltest::waitOrThrow(client.get(QStringLiteral("/other")))["answered_by"], "server");
    EXPECT_EQ(order, (std::vector<std::string>{"front", "front", "second"}));
    EXPECT_EQ(server.seen().size(), 1u);
}

TEST(ApiClientHeaders, AnswersThatAreNotObjectsFailWithATypeError)
{
    veltest::FakeBackEnd server([](const veltest::SeenRequest& request, int) {
        if (request.path == "/dash/empty")
            return veltest::answer(204, "");
        return veltest::answer(200, "[1,2]");
    });
    vl::ApiClient client(configFor(server));
    EXPECT_EQ(veltest::waitOrThrow(client.del(QStringLiteral("/empty"))), Json::object());
    EXPECT_THROW(veltest::waitOrThrow(client.get(QStringLiteral("/list"))), vl::ApiTypeError);
    EXPECT_EQ(veltest::waitOrThrow(client.getBytes(QStringLiteral("/list"))), QByteArray("[1,2]"));
}

TEST(ApiClientHeaders, TicketsAreReadTrimmedAndGoIntoTheSocketAddressEncoded)
{
    veltest::FakeBackEnd server([](const veltest::SeenRequest& request, int) {
        if (request.path == "/dash/download-ticket")
            return veltest::answer(200, R"({"ticket":"   "})");
        return veltest::answer(200, R"({"ticket":"  a+b/c "})");
    });
    vl::ApiClient client(configFor(server));
    const QString ticket = veltest::waitOrThrow(client.createWsTicket());
    EXPECT_EQ(ticket, QStringLiteral("a+b/c"));
    try {
        veltest::waitOrThrow(client.createDownloadTicket(QStringLiteral("inv-1"), QStringLiteral("invoice")));
        ADD_FAILURE() << "an empty ticket was accepted";
    } catch (const vl::ApiStateError& error) {
        EXPECT_STREQ(error.what(), "download_ticket_missing");
    }
    EXPECT_EQ(server.seen().at(1).body, R"({"resource":"invoice","id":"inv-1"})");

    vl::ApiClient::Config config;
    config.builtInBaseUrl = QStringLiteral("https://api.velarion.studio/api");
    vl::ApiClient secure(config);
    EXPECT_EQ(secure.wsUrlWithTicket(ticket), QStringLiteral("wss://api.velarion.studio/api/dash/ws?ticket=a%2Bb%2Fc"));
    EXPECT_EQ(client.wsUrlWithTicket(QStringLiteral("t")), QStringLiteral("ws://127.0.0.1:%1/dash/ws?ticket=t").arg(server.port()));
}

} // namespace

} // namespace api_client_headers_test
