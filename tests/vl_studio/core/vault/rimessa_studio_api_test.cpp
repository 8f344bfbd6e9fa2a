#include "vl_studio/core/vault/rimessa_studio_api.h"

#include "vl_studio/core/api/api_client.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace rimessa_studio_api_test {

using M = vl::MotivoRimessaStudio;

std::shared_ptr<vl::ApiClient> clienteRimessa(const QString& origine)
{
    vl::ApiClient::Config config;
    config.builtInBaseUrl = origine;
    auto client = std::make_shared<vl::ApiClient>(config);
    client->setSession(QStringLiteral("gettone"), QStringLiteral("s1"), QStringLiteral("admin"));
    return client;
}

TEST(RimessaStudioApi, TheIndexBytesGoUpUnchangedAsJsonUnderDash)
{
    veltest::FakeBackEnd server(
        [](const veltest::SeenRequest&, int) { return veltest::answer(200, R"({"ok":true,"tabelle":{}})"); });
    const vl::RipristinoStudioServer rimessa(vl::invioRimessaStudio(clienteRimessa(server.origin())));
    // As a snapshot holds it: spacing, key order and non-ASCII text are the back end's own.
    const QByteArray indice("{ \"studio_id\" : \"s1\",\n \"dati\": {\"clienti\": [{\"nome\": \"Nicol\xc3\xb2\"}]},\"a\":1 }");
    EXPECT_EQ(veltest::waitOrThrow(rimessa.rimetti(indice)), (vl::EsitoRimessaStudio{M::rimesso, std::nullopt}));

    const std::vector<veltest::SeenRequest> viste = server.seen();
    ASSERT_EQ(viste.size(), 1u);
    EXPECT_EQ(viste[0].method, "POST");
    EXPECT_EQ(viste[0].path, "/dash/backup/ripristino-studio");
    EXPECT_EQ(QByteArray::fromStdString(viste[0].body), indice);
    EXPECT_EQ(viste[0].header("Content-Type"), "application/json");
    EXPECT_EQ(viste[0].header("Content-Length"), std::to_string(indice.size()));
    EXPECT_EQ(viste[0].header("X-Dash-Token"), "gettone");
}

TEST(RimessaStudioApi, RefusalsAreReadAndNoAnswerIsNetwork)
{
    struct Caso {
        int status;
        std::string corpo;
        vl::EsitoRimessaStudio atteso;
    };
    const Caso casi[] = {
        {403, R"({"error":"studio_diverso"})", {M::rifiutato, QStringLiteral("studio_diverso")}},
        {403, R"({"error":"ruolo"})", {M::nonAutorizzato, QStringLiteral("ruolo")}},
        {400, R"({"error":"formato"})", {M::rifiutato, QStringLiteral("formato")}},
        {500, "", {M::errore, QStringLiteral("risposta_500")}},
        {502, "<html>bad gateway</html>", {M::errore, QStringLiteral("risposta_502")}},
        {200, "non json", {M::errore, QStringLiteral("risposta_200")}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.status);
        veltest::FakeBackEnd server([&](const veltest::SeenRequest&, int) { return veltest::answer(caso.status, caso.corpo); });
        const vl::RipristinoStudioServer rimessa(vl::invioRimessaStudio(clienteRimessa(server.origin())));
        EXPECT_EQ(veltest::waitOrThrow(rimessa.rimetti(QByteArray("{}"))), caso.atteso);
    }

    QString origine;
    {
        veltest::FakeBackEnd spento;
        origine = spento.origin();
    }
    const vl::RipristinoStudioServer irraggiungibile(vl::invioRimessaStudio(clienteRimessa(origine)));
    EXPECT_EQ(veltest::waitOrThrow(irraggiungibile.rimetti(QByteArray("{}"))),
              (vl::EsitoRimessaStudio{M::rete, std::nullopt}));
}

} // namespace rimessa_studio_api_test
