#include "vl_studio/core/api/api_client.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/api/fake_clock.h"

#include <gtest/gtest.h>

namespace api_client_byte_body_test {

namespace {

using Json = nlohmann::ordered_json;

vl::ApiClient::Config byteBodyConfig(const QString& origin, const veltest::FakeApiClock& clock)
{
    vl::ApiClient::Config config;
    config.builtInBaseUrl = origin;
    config.clock = clock.clock();
    return config;
}

// Passes every request on, noting whether it still carried its bytes.
class ByteBodyWitness final : public vl::ApiInterceptor {
public:
    QCoro::Task<vl::ApiResponse> intercept(vl::ApiRequest request, vl::ApiNext next) override
    {
        seen.append(vl::ApiClient::byteBody(request).value_or(QByteArray("<none>")));
        co_return co_await next(std::move(request));
    }
    QList<QByteArray> seen;
};

TEST(ApiClientByteBody, BytesTravelUnchangedWithTheirTypeAndLengthThroughTheChain)
{
    veltest::FakeApiClock clock;
    veltest::FakeBackEnd server([](const veltest::SeenRequest&, int) { return veltest::answer(200, R"({"ok":true})"); });
    vl::ApiClient client(byteBodyConfig(server.origin(), clock));
    client.setSession(QStringLiteral("tok"), QStringLiteral("s1"), QStringLiteral("admin"));
    auto witness = std::make_shared<ByteBodyWitness>();
    client.insertFirst(witness);

    struct Case {
        QByteArray bytes;
        QByteArray type;
    };
    // Spacing, key order and a non-ASCII character must survive: no re-encoding on the way.
    const Case cases[] = {
        {QByteArray("{ \"b\" : 1 ,\"a\":\"\xc3\xa8\"}\n"), QByteArrayLiteral("application/json")},
        {QByteArray("\x00\x01\xff raw", 8), QByteArrayLiteral("application/octet-stream")},
    };
    for (const Case& c : cases) {
        vl::ApiRequest request = client.request(QStringLiteral("POST"), QStringLiteral("/backup/ripristino-studio"));
        vl::ApiClient::setByteBody(request, c.bytes, c.type);
        const vl::ApiResponse response = veltest::waitOrThrow(client.send(std::move(request)));
        EXPECT_EQ(response.status, 200);
    }
    const std::vector<veltest::SeenRequest> seen = server.seen();
    ASSERT_EQ(seen.size(), 2u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].path, "/dash/backup/ripristino-studio");
        EXPECT_EQ(QByteArray::fromStdString(seen[i].body), cases[i].bytes);
        EXPECT_EQ(QByteArray::fromStdString(seen[i].header("Content-Type")), cases[i].type);
        EXPECT_EQ(seen[i].header("Content-Length"), std::to_string(cases[i].bytes.size()));
        EXPECT_EQ(seen[i].header("X-Dash-Token"), "tok");
    }
    EXPECT_EQ(witness->seen, (QList<QByteArray>{cases[0].bytes, cases[1].bytes}));
}

TEST(ApiClientByteBody, TheValveSeesJsonBytesDecodedAndItsRefusalKeepsThemHome)
{
    veltest::FakeApiClock clock;
    veltest::FakeBackEnd server;
    vl::ApiClient client(byteBodyConfig(server.origin(), clock));
    std::vector<Json> inspected;
    vl::ApiClientHooks hooks;
    hooks.outboundValve = [&](const QString&, const Json& body) -> std::exception_ptr {
        inspected.push_back(body);
        if (body.is_object() && body.contains("anamnesi"))
            return std::make_exception_ptr(std::runtime_error("campo sanitario"));
        return nullptr;
    };
    client.setHooks(hooks);

    vl::ApiRequest refused = client.request(QStringLiteral("POST"), QStringLiteral("/backup/ripristino-studio"));
    vl::ApiClient::setByteBody(refused, QByteArray(R"({"anamnesi":"x"})"), QByteArrayLiteral("application/json"));
    try {
        veltest::waitOrThrow(client.send(std::move(refused)));
        ADD_FAILURE() << "the request was not refused";
    } catch (const vl::HttpFailure& failure) {
        EXPECT_EQ(failure.kind(), vl::HttpFailureKind::Cancel);
        // The failure keeps the request's description but not its body.
        EXPECT_FALSE(failure.request().extra.contains(QStringLiteral("corpo_byte")));
    }
    vl::ApiRequest opaque = client.request(QStringLiteral("POST"), QStringLiteral("/upload"));
    vl::ApiClient::setByteBody(opaque, QByteArray(R"({"anamnesi":"x"})"), QByteArrayLiteral("application/octet-stream"));
    EXPECT_EQ(veltest::waitOrThrow(client.send(std::move(opaque))).status, 200);

    ASSERT_EQ(inspected.size(), 2u);
    EXPECT_EQ(inspected[0], (Json{{"anamnesi", "x"}}));
    EXPECT_TRUE(inspected[1].is_null());
    const std::vector<veltest::SeenRequest> seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/dash/upload");
}

TEST(ApiClientByteBody, ARequestWithoutBytesStillSendsItsJsonBody)
{
    veltest::FakeApiClock clock;
    veltest::FakeBackEnd server;
    vl::ApiClient client(byteBodyConfig(server.origin(), clock));
    vl::ApiRequest request = client.request(QStringLiteral("POST"), QStringLiteral("/x"));
    request.body = Json{{"a", 1}};
    EXPECT_FALSE(vl::ApiClient::byteBody(request));
    veltest::waitOrThrow(client.send(std::move(request)));
    const std::vector<veltest::SeenRequest> seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, R"({"a":1})");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
}

} // namespace

} // namespace api_client_byte_body_test
