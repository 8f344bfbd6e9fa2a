#include "vl_studio/core/vault/http_principale.h"

#include "vl_studio/core/api/api_client.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace http_principale_test {

using Json = nlohmann::ordered_json;

const QByteArray kIdentitaBackup = QByteArray::fromHex("00112233445566778899aabbccddeeff");

struct BancoPrincipale {
    int status = 200;
    std::string corpo = R"({"ok":true,"principale":{"sono_io":true}})";
    bool idGuasto = false;
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest&, int) { return veltest::answer(status, corpo); }};
    std::shared_ptr<vl::ApiClient> client = [this] {
        vl::ApiClient::Config config;
        config.builtInBaseUrl = server.origin();
        return std::make_shared<vl::ApiClient>(config);
    }();
    vl::HttpPrincipale principale{client,
                                  [this]() -> QCoro::Task<QString> {
                                      if (idGuasto)
                                          throw std::runtime_error("nessuno studio");
                                      co_return QStringLiteral("0123456789abcdef0123456789abcdef");
                                  },
                                  []() -> QCoro::Task<QByteArray> { co_return kIdentitaBackup; }};
};

TEST(HttpPrincipale, ChoiceAndPresencePostAtTheBaseAddressWithTheirReason)
{
    BancoPrincipale banco;
    banco.client->setSession(QStringLiteral("gettone"), QStringLiteral("s1"), QStringLiteral("admin"));
    EXPECT_TRUE(veltest::waitOrThrow(banco.principale.scegli()).sonoIo);
    EXPECT_TRUE(veltest::waitOrThrow(banco.principale.presenza()).sonoIo);

    const std::vector<veltest::SeenRequest> viste = banco.server.seen();
    ASSERT_EQ(viste.size(), 2u);
    const char* motivi[] = {"scelta", "presenza"};
    for (std::size_t i = 0; i < viste.size(); ++i) {
        SCOPED_TRACE(motivi[i]);
        EXPECT_EQ(viste[i].method, "POST");
        EXPECT_EQ(viste[i].path, "/backup/principale");
        EXPECT_EQ(viste[i].header("X-Dash-Token"), "gettone");
        EXPECT_EQ(viste[i].body, std::string(R"({"device_id":"0123456789abcdef0123456789abcdef",)")
                                     + R"("dispositivo_backup":"00112233445566778899aabbccddeeff","motivo":")"
                                     + motivi[i] + "\"}");
    }
}

TEST(HttpPrincipale, AnswersAreReadAndEveryFailureIsNotThePrincipal)
{
    struct Caso {
        const char* nome;
        int status;
        std::string corpo;
        vl::RispostaPrincipale attesa;
    };
    const Caso casi[] = {
        {"io", 200, R"({"ok":true,"principale":{"sono_io":true,"visto_ms":1700.0},"cloud_ultimo_ms":1600})",
         {true, true, 1700, 1600}},
        {"altro", 200, R"({"ok":true,"principale":{"sono_io":false,"visto_ms":"ieri"},"cloud_ultimo_ms":null})",
         {true, false, std::nullopt, std::nullopt}},
        {"nessuno", 200, R"({"ok":true,"principale":null})", {}},
        {"ok falso", 200, R"({"ok":false,"principale":{"sono_io":true}})", {}},
        {"non json", 200, "principale", {}},
        {"occupato", 503, R"({"ok":true,"principale":{"sono_io":true}})", {}},
        {"rifiutato", 403, R"({"error":"ruolo"})", {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        BancoPrincipale banco;
        banco.status = caso.status;
        banco.corpo = caso.corpo;
        const vl::RispostaPrincipale risposta = veltest::waitOrThrow(banco.principale.presenza());
        EXPECT_EQ(risposta.risposto, caso.attesa.risposto);
        EXPECT_EQ(risposta.sonoIo, caso.attesa.sonoIo);
        EXPECT_EQ(risposta.vistoMs, caso.attesa.vistoMs);
        EXPECT_EQ(risposta.cloudUltimoMs, caso.attesa.cloudUltimoMs);
    }
}

TEST(HttpPrincipale, WithoutADeviceIdOrAnAnswerNothingIsKnown)
{
    BancoPrincipale banco;
    banco.idGuasto = true;
    const vl::RispostaPrincipale senzaId = veltest::waitOrThrow(banco.principale.scegli());
    EXPECT_FALSE(senzaId.risposto);
    EXPECT_FALSE(senzaId.sonoIo);
    EXPECT_TRUE(banco.server.seen().empty());

    QString origine;
    {
        veltest::FakeBackEnd spento;
        origine = spento.origin();
    }
    vl::ApiClient::Config config;
    config.builtInBaseUrl = origine;
    const vl::HttpPrincipale irraggiungibile(
        std::make_shared<vl::ApiClient>(config), []() -> QCoro::Task<QString> { co_return QStringLiteral("id"); },
        []() -> QCoro::Task<QByteArray> { co_return kIdentitaBackup; });
    const vl::RispostaPrincipale risposta = veltest::waitOrThrow(irraggiungibile.presenza());
    EXPECT_FALSE(risposta.risposto);
    EXPECT_FALSE(risposta.sonoIo);
}

} // namespace http_principale_test
