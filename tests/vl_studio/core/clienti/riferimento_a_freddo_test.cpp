#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"
#include "vl_studio/core/clienti/riferimento_a_freddo.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace riferimento_a_freddo_test {

namespace {

using Json = nlohmann::ordered_json;
using vl::IndirizzoCliente;
using vl::RiferimentoAFreddo;

const std::string kRef = "cli_wxyz_abcdefghijklmnopqrstuvwxyzab";

// Ids are unique per test: what the utility learns and refuses lasts for the process.
struct Banco {
    explicit Banco(veltest::FakeBackEnd::Responder responder)
        : server(std::move(responder))
    {
        vl::ApiClient::Config config;
        config.builtInBaseUrl = server.origin();
        client = std::make_shared<vl::ApiClient>(config);
        client->setSession(QStringLiteral("tok"), QStringLiteral("s1"), QStringLiteral("admin"));
        posta = [c = client](QString path, Json body) { return c->post(std::move(path), std::move(body)); };
    }

    void assicura(const QString& id, std::optional<QString> host = std::nullopt)
    {
        veltest::waitOrThrow(RiferimentoAFreddo::assicura(id, posta, std::move(host)));
    }

    veltest::FakeBackEnd server;
    std::shared_ptr<vl::ApiClient> client;
    RiferimentoAFreddo::Posta posta;
};

TEST(RiferimentoAFreddo, LearnsTheAnsweredReferenceWithItsHost)
{
    Banco banco([](const veltest::SeenRequest&, int) { return veltest::answer(200, R"({"client_ref":" )" + kRef + R"( "})"); });
    banco.assicura(QStringLiteral(" 390000000301 "), QStringLiteral(" H7 "));
    ASSERT_EQ(banco.server.seen().size(), 1u);
    EXPECT_EQ(banco.server.seen()[0].path, "/dash/chat/riferimento");
    EXPECT_EQ(Json::parse(banco.server.seen()[0].body), (Json{{"wa_user_id", "390000000301"}, {"host_studio_id", "H7"}}));
    EXPECT_EQ(IndirizzoCliente::segmento(QStringLiteral("390000000301"), QStringLiteral("H7")), QString::fromStdString(kRef));
    // Known now: no second question.
    banco.assicura(QStringLiteral("390000000301"), QStringLiteral("H7"));
    EXPECT_EQ(banco.server.seen().size(), 1u);
}

TEST(RiferimentoAFreddo, NothingIsAskedForReferencesEventIdsOrEmptyIds)
{
    Banco banco([](const veltest::SeenRequest&, int) { return veltest::FakeAnswer{}; });
    banco.assicura(QString::fromStdString(kRef));
    banco.assicura(QStringLiteral("evt_0123456789abcdef"));
    banco.assicura(QStringLiteral("   "));
    EXPECT_TRUE(banco.server.seen().empty());
}

TEST(RiferimentoAFreddo, ConcurrentCallersShareOneQuestion)
{
    Banco banco([](const veltest::SeenRequest&, int) {
        veltest::FakeAnswer made = veltest::answer(200, R"({"client_ref":")" + kRef + R"("})");
        made.delay = std::chrono::milliseconds(150);
        return made;
    });
    bool first = false;
    bool second = false;
    auto attendi = [](RiferimentoAFreddo::Posta posta, bool* done) -> QCoro::Task<> {
        co_await RiferimentoAFreddo::assicura(QStringLiteral("390000000401"), std::move(posta), std::nullopt);
        *done = true;
    };
    auto a = attendi(banco.posta, &first);
    auto b = attendi(banco.posta, &second);
    ASSERT_TRUE(veltest::waitUntil([&] { return first && second; }));
    EXPECT_EQ(banco.server.seen().size(), 1u);
    EXPECT_EQ(IndirizzoCliente::riferimentoDi(QStringLiteral("390000000401")), QString::fromStdString(kRef));
}

TEST(RiferimentoAFreddo, RefusalsAreRememberedOtherFailuresAskAgain)
{
    struct Case {
        QString id;
        int status;
        std::string body;
        size_t requestsAfterTwoCalls;
    };
    const Case cases[] = {
        {QStringLiteral("390000000501"), 404, R"({"error":"not_found"})", 1},
        {QStringLiteral("390000000502"), 400, "{}", 1},
        {QStringLiteral("390000000503"), 403, "{}", 1},
        {QStringLiteral("390000000504"), 503, "{}", 1},
        {QStringLiteral("390000000505"), 500, "{}", 2},
        {QStringLiteral("390000000506"), 200, R"({"client_ref":""})", 1},
        {QStringLiteral("390000000507"), 200, R"({"client_ref":"CLI_BAD"})", 1},
    };
    for (const Case& c : cases) {
        Banco banco([&c](const veltest::SeenRequest&, int) { return veltest::answer(c.status, c.body); });
        banco.assicura(c.id);
        banco.assicura(c.id);
        EXPECT_EQ(banco.server.seen().size(), c.requestsAfterTwoCalls) << c.id.toStdString();
        EXPECT_EQ(IndirizzoCliente::segmento(c.id), c.id);
    }
}

TEST(RiferimentoAFreddo, AFailureThatIsNotHttpLeavesTheClientFree)
{
    int calls = 0;
    RiferimentoAFreddo::Posta posta = [&calls](QString, Json) -> QCoro::Task<Json> {
        ++calls;
        throw std::runtime_error("offline");
        co_return Json{};
    };
    veltest::waitOrThrow(RiferimentoAFreddo::assicura(QStringLiteral("390000000601"), posta, std::nullopt));
    veltest::waitOrThrow(RiferimentoAFreddo::assicura(QStringLiteral("390000000601"), posta, std::nullopt));
    EXPECT_EQ(calls, 2);
}

} // namespace

} // namespace riferimento_a_freddo_test
