#include "vl_studio/core/demo/http_con_guardia.h"

#include "vl_studio/core/errors/errore_leggibile.h"
#include "vl_studio/core/demo/modalita_prova.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace http_con_guardia_test {

namespace {

using vl::ModalitaProva;

// Answers by itself, whatever the demo: the design editor's identity stands in front of the guard.
class RispondeDaSolo final : public vl::InterceptoreHttp {
public:
    QCoro::Task<velplat::HttpResponse> intercept(velplat::HttpRequest request, vl::ProssimoHttp next) override
    {
        if (!request.url.path().endsWith(QStringLiteral("/identity"))) {
            velplat::HttpResponse passed = co_await next(std::move(request));
            co_return passed;
        }
        velplat::HttpResponse answer;
        answer.status = 200;
        answer.body = "{\"ok\":true}";
        co_return answer;
    }
};

class HttpConGuardiaTest : public testing::Test {
protected:
    void TearDown() override { ModalitaProva::spegni(); }

    velplat::HttpResponse manda(vl::ClientHttp& client, const QByteArray& method, const QString& path)
    {
        velplat::HttpRequest request = client.request(method, QUrl(path));
        if (method == "POST")
            request.body = "{}";
        return veltest::waitOrThrow(client.send(std::move(request)));
    }

    veltest::FakeBackEnd server{[](const veltest::SeenRequest&, int) { return veltest::answer(202, "{\"a\":1}"); }};
};

TEST_F(HttpConGuardiaTest, WithTheDemoOffRequestsGoOutUnchanged)
{
    auto client = vl::httpConGuardia({QUrl(server.origin() + QStringLiteral("/base/")),
                                      {{"X-Client", "updates"}}, {}});
    ASSERT_EQ(client->interceptors().size(), 1u);
    const velplat::HttpResponse answer = manda(*client, "POST", QStringLiteral("manifest.json"));
    EXPECT_EQ(answer.status, 202);
    EXPECT_EQ(answer.body, QByteArray("{\"a\":1}"));
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/base/manifest.json");
    EXPECT_EQ(seen[0].header("X-Client"), "updates");
    EXPECT_EQ(seen[0].body, "{}");
}

TEST_F(HttpConGuardiaTest, WithTheDemoOnEveryRequestIsRefusedBeforeLeaving)
{
    auto client = vl::httpConGuardia({QUrl(server.origin()), {}, {}});
    ModalitaProva::accendi();
    const struct {
        const char* method;
        const char* path;
    } casi[] = {{"GET", "/manifest.json"}, {"POST", "/upload"}, {"DELETE", "/files/1"}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.path);
        try {
            manda(*client, caso.method, QString::fromLatin1(caso.path));
            ADD_FAILURE() << "the request went through";
        } catch (const vl::HttpFailure& failure) {
            EXPECT_EQ(failure.kind(), vl::HttpFailureKind::Cancel);
            EXPECT_EQ(failure.message(), vl::kProvaSoloNelTuoStudio);
            EXPECT_FALSE(failure.response().has_value());
            // The caller's readable error is a request error carrying the code.
            const vl::ErroreLeggibile leggibile = vl::leggiErrore(std::current_exception());
            EXPECT_EQ(leggibile.genere(), vl::GenereErrore::richiesta);
            EXPECT_EQ(leggibile.dettaglio(), vl::kProvaSoloNelTuoStudio);
        }
    }
    EXPECT_TRUE(server.seen().empty());

    // The guard reads the demo's state at each request.
    ModalitaProva::spegni();
    EXPECT_EQ(manda(*client, "GET", QStringLiteral("/manifest.json")).status, 202);
    EXPECT_EQ(server.seen().size(), 1u);
}

TEST_F(HttpConGuardiaTest, AnInterceptorPutInFrontOfTheGuardStillAnswersDuringTheDemo)
{
    auto client = vl::httpConGuardia({QUrl(server.origin()), {}, {}});
    client->insertFirst(std::make_shared<RispondeDaSolo>());
    ModalitaProva::accendi();
    EXPECT_EQ(manda(*client, "GET", QStringLiteral("/api/identity")).body, QByteArray("{\"ok\":true}"));
    // What it passes on meets the guard behind it.
    EXPECT_THROW(manda(*client, "GET", QStringLiteral("/api/jobs")), vl::HttpFailure);
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(HttpConGuardiaTest, ARequestThatGetsNoAnswerFailsAsTheClientsFailure)
{
    int porta = 0;
    {
        veltest::FakeBackEnd chiuso;
        porta = chiuso.port();
    }
    auto client = vl::httpConGuardia({QUrl(QStringLiteral("http://127.0.0.1:%1").arg(porta)), {}, {}});
    try {
        manda(*client, "GET", QStringLiteral("/x"));
        ADD_FAILURE() << "a closed port answered";
    } catch (const vl::HttpFailure& failure) {
        EXPECT_EQ(failure.kind(), vl::HttpFailureKind::ConnectionError);
    }
}

} // namespace

} // namespace http_con_guardia_test
