#include "platform/http/http_sender.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <memory>

namespace http_sender_test {

namespace {

using namespace std::chrono_literals;

velplat::HttpRequest requestTo(const QString& url, QByteArray method = "GET")
{
    velplat::HttpRequest request;
    request.method = std::move(method);
    request.url = QUrl(url);
    return request;
}

velplat::HttpTransportKind failureKind(QCoro::Task<velplat::HttpResponse> task)
{
    try {
        veltest::waitOrThrow(std::move(task));
    } catch (const velplat::HttpTransportError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "the request did not fail";
    return velplat::HttpTransportKind::Unknown;
}

TEST(HttpSender, EveryStatusIsAnAnswerWithItsHeadersAndBody)
{
    struct Case {
        int status;
        std::string body;
    };
    const Case cases[] = {{200, R"({"ok":true})"}, {404, R"({"error":"non_trovato"})"}, {500, "boom"}};
    for (const Case& c : cases) {
        veltest::FakeBackEnd server([&c](const veltest::SeenRequest&, int) {
            return veltest::answer(c.status, c.body, {{"X-Vel-Traccia", "t-1"}});
        });
        QNetworkAccessManager network;
        const velplat::HttpResponse response =
            veltest::waitOrThrow(velplat::sendHttp(network, requestTo(server.origin() + QStringLiteral("/a"))));
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body.toStdString(), c.body);
        EXPECT_EQ(response.header("x-vel-traccia").value_or(QByteArray()), QByteArray("t-1"));
    }
}

TEST(HttpSender, SendsMethodHeadersAndBody)
{
    veltest::FakeBackEnd server;
    QNetworkAccessManager network;
    velplat::HttpRequest request = requestTo(server.origin() + QStringLiteral("/dash/x?y=1"), "PATCH");
    request.headers = {{"Content-Type", "application/json"}, {"X-Prova", "valore"}};
    request.body = R"({"a":1})";
    veltest::waitOrThrow(velplat::sendHttp(network, request));

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "PATCH");
    EXPECT_EQ(seen[0].path, "/dash/x");
    EXPECT_EQ(seen[0].query, "y=1");
    EXPECT_EQ(seen[0].header("X-Prova"), "valore");
    EXPECT_EQ(seen[0].body, R"({"a":1})");
}

TEST(HttpSender, ABodyPastTheLimitIsCutOffAndOneWithinItArrives)
{
    veltest::FakeBackEnd server([](const veltest::SeenRequest& seen, int) {
        return veltest::answer(200, std::string(seen.path == "/big" ? 200'000 : 1'000, 'x'));
    });
    QNetworkAccessManager network;
    velplat::HttpRequest big = requestTo(server.origin() + QStringLiteral("/big"));
    big.maxBodyBytes = 100'000;
    EXPECT_EQ(failureKind(velplat::sendHttp(network, big)), velplat::HttpTransportKind::TooLarge);

    velplat::HttpRequest small = requestTo(server.origin() + QStringLiteral("/small"));
    small.maxBodyBytes = 1'000;
    EXPECT_EQ(veltest::waitOrThrow(velplat::sendHttp(network, small)).body.size(), 1'000);
}

TEST(HttpSender, ASlowAnswerFailsWithTheReceiveTimeout)
{
    veltest::FakeBackEnd server([](const veltest::SeenRequest&, int) {
        veltest::FakeAnswer answer;
        answer.delay = 10s;
        return answer;
    });
    QNetworkAccessManager network;
    velplat::HttpRequest request = requestTo(server.origin() + QStringLiteral("/lento"));
    request.timeouts.receive = 150ms;
    EXPECT_EQ(failureKind(velplat::sendHttp(network, request)), velplat::HttpTransportKind::ReceiveTimeout);
}

TEST(HttpSender, CancellingStopsTheRequestBeforeOrWhileItRuns)
{
    veltest::FakeBackEnd server([](const veltest::SeenRequest&, int) {
        veltest::FakeAnswer answer;
        answer.delay = 10s;
        return answer;
    });
    QNetworkAccessManager network;
    const velplat::HttpRequest request = requestTo(server.origin() + QStringLiteral("/lento"));

    velplat::HttpCancelToken early;
    early.cancel();
    EXPECT_EQ(failureKind(velplat::sendHttp(network, request, early)), velplat::HttpTransportKind::Cancelled);
    EXPECT_TRUE(server.seen().empty());

    velplat::HttpCancelToken late;
    auto task = velplat::sendHttp(network, request, late);
    ASSERT_TRUE(veltest::waitUntil([&server]() { return !server.seen().empty(); }));
    late.cancel();
    EXPECT_EQ(failureKind(std::move(task)), velplat::HttpTransportKind::Cancelled);
}

TEST(HttpSender, ARefusedConnectionIsAConnectionError)
{
    int port = 0;
    {
        veltest::FakeBackEnd closed;
        port = closed.port();
    }
    QNetworkAccessManager network;
    const auto request = requestTo(QStringLiteral("http://127.0.0.1:%1/a").arg(port));
    EXPECT_EQ(failureKind(velplat::sendHttp(network, request)), velplat::HttpTransportKind::ConnectionError);
}

TEST(HttpSender, ARedirectToAnotherOriginIsNotFollowed)
{
    veltest::FakeBackEnd elsewhere;
    veltest::FakeBackEnd server([&elsewhere](const veltest::SeenRequest&, int) {
        veltest::FakeAnswer answer;
        answer.status = 302;
        answer.headers = {{"Location", (elsewhere.origin() + QStringLiteral("/preso")).toStdString()}};
        return answer;
    });
    QNetworkAccessManager network;
    velplat::HttpRequest request = requestTo(server.origin() + QStringLiteral("/a"));
    request.headers = {{"X-Dash-Token", "segreto"}};
    try {
        veltest::waitOrThrow(velplat::sendHttp(network, request));
    } catch (const velplat::HttpTransportError&) {
    }
    EXPECT_EQ(server.seen().size(), 1u);
    EXPECT_TRUE(elsewhere.seen().empty());
}

} // namespace

} // namespace http_sender_test
