#include "vl_studio/core/vault/esportazione_dal_server.h"

#include "vl_studio/core/api/api_client.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace esportazione_dal_server_test {

using M = vl::EsportazioneMotivo;

std::shared_ptr<vl::ApiClient> clienteEsportazione(const QString& origine)
{
    vl::ApiClient::Config config;
    config.builtInBaseUrl = origine;
    return std::make_shared<vl::ApiClient>(config);
}

TEST(LeggiRispostaEsportazione, EveryAnswerBecomesAReason)
{
    struct Caso {
        int status;
        std::optional<QByteArray> corpo;
        M motivo;
        std::optional<QString> dettaglio;
    };
    const Caso casi[] = {
        {0, QByteArray(R"({"ok":true,"dati":{}})"), M::rete, std::nullopt},
        {200, std::nullopt, M::errore, QStringLiteral("esportazione: risposta 200")},
        {200, QByteArray(), M::errore, QStringLiteral("esportazione: risposta 200")},
        {200, QByteArray("<html>"), M::errore, QStringLiteral("esportazione: il corpo non è JSON")},
        {200, QByteArray("{\"ok\":true,\"dati\":{},\"x\":\"\xff\"}"), M::errore,
         QStringLiteral("esportazione: il corpo non è JSON")},
        {200, QByteArray(R"([1,2])"), M::errore, QStringLiteral("esportazione: forma inattesa")},
        {200, QByteArray(R"({"ok":false,"dati":{}})"), M::errore, QStringLiteral("esportazione: forma inattesa")},
        {200, QByteArray(R"({"ok":true,"dati":[]})"), M::errore, QStringLiteral("esportazione: forma inattesa")},
        {401, std::nullopt, M::nonAutorizzato, std::nullopt},
        {403, QByteArray(R"({"ok":true,"dati":{}})"), M::nonAutorizzato, std::nullopt},
        {404, std::nullopt, M::rottaAssente, std::nullopt},
        {500, QByteArray(R"({"error":"x"})"), M::errore, QStringLiteral("esportazione: risposta 500")},
        {204, std::nullopt, M::errore, QStringLiteral("esportazione: risposta 204")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.status);
        SCOPED_TRACE(caso.corpo.value_or("<assente>").toStdString());
        const vl::EsportazioneEsito esito = vl::leggiRispostaEsportazione(caso.status, caso.corpo);
        EXPECT_EQ(vl::nomeDi(esito.motivo), vl::nomeDi(caso.motivo));
        EXPECT_EQ(esito.dettaglio, caso.dettaglio);
        EXPECT_FALSE(esito.corpo);
        EXPECT_FALSE(esito.generatoMs);
        EXPECT_TRUE(esito.riepilogo.isEmpty());
    }
}

TEST(LeggiRispostaEsportazione, AcceptedBodyIsKeptAsReceivedWithIntegerCountsOnly)
{
    const QByteArray corpo(
        R"({"ok": true, "studio_id": "s1", "dati": {"messaggi": []}, "generato_ms": 1700,
            "riepilogo": {"messaggi": 3, "clienti": "7", "foto": 1.5, "note": 0}, "altro": [1]})");
    const vl::EsportazioneEsito esito = vl::leggiRispostaEsportazione(200, corpo);
    EXPECT_EQ(esito.motivo, M::disponibile);
    EXPECT_EQ(esito.corpo, corpo);
    EXPECT_EQ(esito.generatoMs, 1700);
    EXPECT_EQ(esito.riepilogo, (QMap<QString, qint64>{{"messaggi", 3}, {"note", 0}}));
    EXPECT_FALSE(esito.dettaglio);

    const vl::EsportazioneEsito senzaData =
        vl::leggiRispostaEsportazione(200, QByteArray(R"({"ok":true,"dati":{},"generato_ms":"ieri","riepilogo":[1]})"));
    EXPECT_EQ(senzaData.motivo, M::disponibile);
    EXPECT_EQ(senzaData.generatoMs, 0);
    EXPECT_TRUE(senzaData.riepilogo.isEmpty());
}

TEST(EsportazioneDalServer, AsksUnderDashWithTheSessionAndReadsTheAnswer)
{
    std::string corpo = R"({"ok":true,"dati":{"messaggi":[]},"generato_ms":9})";
    int status = 200;
    veltest::FakeBackEnd server(
        [&](const veltest::SeenRequest&, int) { return veltest::answer(status, corpo); });
    const auto client = clienteEsportazione(server.origin());
    client->setSession(QStringLiteral("gettone"), QStringLiteral("s1"), QStringLiteral("admin"));
    const vl::EsportazioneDalServer esportazione(client);

    const vl::EsportazioneEsito arrivata = veltest::waitOrThrow(esportazione.esporta());
    EXPECT_EQ(arrivata.motivo, M::disponibile);
    EXPECT_EQ(arrivata.corpo, QByteArray::fromStdString(corpo));
    EXPECT_EQ(arrivata.generatoMs, 9);

    struct Caso {
        int status;
        M motivo;
    };
    for (const Caso caso : {Caso{404, M::rottaAssente}, Caso{403, M::nonAutorizzato}, Caso{500, M::errore}}) {
        status = caso.status;
        EXPECT_EQ(veltest::waitOrThrow(esportazione.esporta()).motivo, caso.motivo) << caso.status;
    }
    const std::vector<veltest::SeenRequest> viste = server.seen();
    ASSERT_EQ(viste.size(), 4u);
    EXPECT_EQ(viste[0].method, "GET");
    EXPECT_EQ(viste[0].path, "/dash/backup/esportazione");
    EXPECT_EQ(viste[0].header("X-Dash-Token"), "gettone");
}

TEST(EsportazioneDalServer, NoAnswerIsNetwork)
{
    QString origine;
    {
        veltest::FakeBackEnd spento;
        origine = spento.origin();
    }
    const vl::EsportazioneDalServer esportazione(clienteEsportazione(origine));
    const vl::EsportazioneEsito esito = veltest::waitOrThrow(esportazione.esporta());
    EXPECT_EQ(esito.motivo, M::rete);
    EXPECT_FALSE(esito.corpo);
}

} // namespace esportazione_dal_server_test
